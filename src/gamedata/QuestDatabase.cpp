/*
 * Fills the table of quest texts from the quest data file, one INI section for each record. The
 * record number ties the parts together: questSectionName() turns it into the section to read, and
 * the record lands at that number minus one.
 */
#include "QuestDatabase.h"

#include "gamedata/Installation.h"

const QString& QuestTextRecord::step(int n) const
{
    // A number outside 1 to 4, even 0, gives step 5, so the reference is always valid.
    switch (n) {
    case 1:
        return step1Text;
    case 2:
        return step2Text;
    case 3:
        return step3Text;
    case 4:
        return step4Text;
    default:
        return step5Text;
    }
}

QString questSectionName(int record)
{
    // Record 59 gives "Quest59", record 60 "EventQuest1" and record 68 "EventQuest9".
    return record <= NormalQuestCount ? QStringLiteral("Quest%1").arg(record)
                                      : QStringLiteral("EventQuest%1").arg(record - NormalQuestCount);
}

QString loadQuestTextTable(QList<QuestTextRecord>& table, const zor::Installation& installation,
                           const zor::DataFileInfo& info)
{
    zor::removeLeftoverIni(info, installation);
    const zor::DataFileLoad load = zor::loadDataFile(info, installation.dataPath(info.path));
    // Replaced whatever the load gave, so after a failure no old texts remain and indexes up to
    // QuestCount - 1 stay valid.
    table = QList<QuestTextRecord>(QuestCount);
    if (load.status == zor::DataFileStatus::Loaded || load.status == zor::DataFileStatus::NoContent) {
        for (int n = 1; n <= QuestCount; ++n) {
            const QString section = questSectionName(n);
            QuestTextRecord& record = table[n - 1];
            record.step1Text = load.ini.value(section, u"aufg1text");
            record.step2Text = load.ini.value(section, u"aufg2text");
            record.step3Text = load.ini.value(section, u"aufg3text");
            record.step4Text = load.ini.value(section, u"aufg4text");
            record.step5Text = load.ini.value(section, u"aufg5text");
            record.level = load.ini.value(section, u"lvl");
            record.reward = load.ini.value(section, u"reward");
        }
    }
    return zor::dataFileMessage(info, load);
}
