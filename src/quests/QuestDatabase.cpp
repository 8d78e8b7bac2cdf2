/*
 * Fills one global table of quest texts from an INI data file; record numbers and section names
 * count from 1, table indexes from 0. Each load replaces the whole table before looking at the
 * status, so a failed load drops the earlier texts, and a reference from step() must not be kept
 * across a load.
 */
#include "QuestDatabase.h"

QList<QuestTextRecord> QuestTextTable(QuestCount);

const QString& QuestTextRecord::step(int n) const
{
    switch (n) {
    case 1:
        return aufg1text;
    case 2:
        return aufg2text;
    case 3:
        return aufg3text;
    case 4:
        return aufg4text;
    default:
        return aufg5text;
    }
}

QString questSectionName(int record)
{
    // With 59 normal quests, record 59 is "Quest59" and record 60 is "EventQuest1".
    return record <= NormalQuestCount ? QStringLiteral("Quest%1").arg(record)
                                      : QStringLiteral("EventQuest%1").arg(record - NormalQuestCount);
}

QString loadQuestTextTable(const zor::DataFileInfo& info)
{
    zor::removeLeftoverIni(info);
    const zor::DataFileLoad load = zor::loadDataFile(info);
    QuestTextTable = QList<QuestTextRecord>(QuestCount);
    // A file without content runs through the loop too and gets value()'s result for missing keys;
    // with any other status the records stay as constructed.
    if (load.status == zor::DataFileStatus::Loaded || load.status == zor::DataFileStatus::NoContent) {
        for (int n = 1; n <= QuestCount; ++n) {
            const QString section = questSectionName(n);
            QuestTextRecord& record = QuestTextTable[n - 1];
            record.aufg1text = load.ini.value(section, u"aufg1text");
            record.aufg2text = load.ini.value(section, u"aufg2text");
            record.aufg3text = load.ini.value(section, u"aufg3text");
            record.aufg4text = load.ini.value(section, u"aufg4text");
            record.aufg5text = load.ini.value(section, u"aufg5text");
            record.lvl = load.ini.value(section, u"lvl");
            record.reward = load.ini.value(section, u"reward");
        }
    }
    return zor::dataFileMessage(info, load);
}
