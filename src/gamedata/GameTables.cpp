/*
 * Fills the monster and NPC tables from their data files. Both loads take the same steps: remove a
 * leftover copy, load the file, reset the table, copy the texts if there are any, and turn the
 * status into the player's message.
 */
#include "GameTables.h"

#include "gamedata/Installation.h"

namespace {

zor::DataFileLoad loadTableFile(const zor::DataFileInfo& info, const zor::Installation& installation)
{
    // Done before the load, so the copy goes even when the load then fails.
    zor::removeLeftoverIni(info, installation);
    return zor::loadDataFile(info, installation.dataPath(info.path));
}

bool hasText(const zor::DataFileLoad& load)
{
    return load.status == zor::DataFileStatus::Loaded || load.status == zor::DataFileStatus::NoContent;
}

} // namespace

QString loadMonsterTable(QList<MonsterEntry>& table, const zor::Installation& installation,
                         const zor::DataFileInfo& info)
{
    const zor::DataFileLoad load = loadTableFile(info, installation);
    // A new list of empty entries, so a failed reload keeps nothing from an earlier one.
    table = QList<MonsterEntry>(MonsterCount);
    if (hasText(load)) {
        for (int n = 1; n <= MonsterCount; ++n) {
            const QString section = QStringLiteral("monster%1").arg(n);
            MonsterEntry& entry = table[n - 1];
            entry.name = load.ini.value(section, u"Name");
            entry.drops = load.ini.value(section, u"Drop");
        }
    }
    return zor::dataFileMessage(info, load);
}

QString loadNpcTable(QList<NpcEntry>& table, const zor::Installation& installation,
                     const zor::DataFileInfo& info)
{
    const zor::DataFileLoad load = loadTableFile(info, installation);
    table = QList<NpcEntry>(NpcCount);
    if (hasText(load)) {
        for (int n = 1; n <= NpcCount; ++n) {
            const QString section = QStringLiteral("npc%1").arg(n);
            NpcEntry& entry = table[n - 1];
            entry.name = load.ini.value(section, u"name");
            // Positions stay text: a missing coordinate arrives as "Default", not as a number.
            entry.x = load.ini.value(section, u"x");
            entry.y = load.ini.value(section, u"y");
        }
    }
    return zor::dataFileMessage(info, load);
}
