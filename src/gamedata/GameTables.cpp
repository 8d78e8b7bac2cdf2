#include "GameTables.h"

#include "gamedata/Installation.h"

QList<MonsterEntry> monsterTable(MonsterCount);
QList<NpcEntry> npcTable(NpcCount);

namespace {

zor::DataFileLoad loadTableFile(const zor::DataFileInfo& info)
{
    zor::removeLeftoverIni(info);
    return zor::loadDataFile(info, zor::installedPath(info.path));
}

bool hasText(const zor::DataFileLoad& load)
{
    return load.status == zor::DataFileStatus::Loaded || load.status == zor::DataFileStatus::NoContent;
}

} // namespace

QString loadMonsterTable(const zor::DataFileInfo& info)
{
    const zor::DataFileLoad load = loadTableFile(info);
    monsterTable = QList<MonsterEntry>(MonsterCount);
    if (hasText(load)) {
        for (int n = 1; n <= MonsterCount; ++n) {
            const QString section = QStringLiteral("monster%1").arg(n);
            MonsterEntry& entry = monsterTable[n - 1];
            entry.name = load.ini.value(section, u"Name");
            entry.drops = load.ini.value(section, u"Drop");
        }
    }
    return zor::dataFileMessage(info, load);
}

QString loadNpcTable(const zor::DataFileInfo& info)
{
    const zor::DataFileLoad load = loadTableFile(info);
    npcTable = QList<NpcEntry>(NpcCount);
    if (hasText(load)) {
        for (int n = 1; n <= NpcCount; ++n) {
            const QString section = QStringLiteral("npc%1").arg(n);
            NpcEntry& entry = npcTable[n - 1];
            entry.name = load.ini.value(section, u"name");
            entry.x = load.ini.value(section, u"x");
            entry.y = load.ini.value(section, u"y");
        }
    }
    return zor::dataFileMessage(info, load);
}
