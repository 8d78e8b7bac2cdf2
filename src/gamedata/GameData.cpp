/*
 * Creates the tables at full size, so that entry lookups work before any load, and passes each
 * load on to its table's loader.
 */
#include "GameData.h"

GameData::GameData()
    : m_monsters(MonsterCount)
    , m_npcs(NpcCount)
    , m_quests(QuestCount)
{}

// Rows given to setSpawnRows() beforehand are kept and returned here.
const SpawnRows& GameData::spawnRows() const
{
    // Parsed on first use: the start does not wait for it.
    if (!m_spawnRows) m_spawnRows = builtInSpawnTable();
    return *m_spawnRows;
}

QString GameData::loadMonsters(const zor::Installation& installation)
{
    return loadMonsterTable(m_monsters, installation);
}

QString GameData::loadNpcs(const zor::Installation& installation)
{
    return loadNpcTable(m_npcs, installation);
}

QString GameData::loadQuests(const zor::Installation& installation)
{
    return loadQuestTextTable(m_quests, installation);
}
