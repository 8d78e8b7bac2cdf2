#pragma once

#include "gamedata/GameTables.h"
#include "gamedata/QuestDatabase.h"
#include "gamedata/SpawnTable.h"

#include <QList>
#include <QString>

#include <optional>

namespace zor {
struct Installation;
}

// The game's tables: the monsters with their drops, the NPCs with their
// places, the quest texts and the monsters' spawn rows. Start-up loads them
// once and owns them; every window and lookup reads them through a const
// reference. Entry numbers are 1-based, as the game data numbers them.
class GameData {
public:
    // Tables of the program's sizes with every text empty (as after a failed
    // load), and the program's built-in spawn table.
    GameData();

    const QList<MonsterEntry>& monsters() const { return m_monsters; }
    const QList<NpcEntry>& npcs() const { return m_npcs; }
    const QList<QuestTextRecord>& quests() const { return m_quests; }
    // Entry n, 1 <= n <= the table's size.
    const MonsterEntry& monster(int n) const { return m_monsters.at(n - 1); }
    const NpcEntry& npc(int n) const { return m_npcs.at(n - 1); }
    const QuestTextRecord& quest(int n) const { return m_quests.at(n - 1); }

    // The spawn rows, one per monster number 1..SpawnRowCount; read from the
    // program the first time they are asked for.
    const SpawnRows& spawnRows() const;
    const SpawnRow& spawnRow(int n) const { return spawnRows()[std::size_t(n - 1)]; }

    // Start-up: each loads its table from the installation's data file and
    // returns the message the player must see, or an empty text (see
    // GameTables.h and QuestDatabase.h).
    QString loadMonsters(const zor::Installation& installation);
    QString loadNpcs(const zor::Installation& installation);
    QString loadQuests(const zor::Installation& installation);

    // Tables of one's own, for tests and tools: any number of entries.
    void setMonsters(QList<MonsterEntry> monsters) { m_monsters = std::move(monsters); }
    void setNpcs(QList<NpcEntry> npcs) { m_npcs = std::move(npcs); }
    void setQuests(QList<QuestTextRecord> quests) { m_quests = std::move(quests); }
    void setSpawnRows(const SpawnRows& rows) { m_spawnRows = rows; }

private:
    QList<MonsterEntry> m_monsters;
    QList<NpcEntry> m_npcs;
    QList<QuestTextRecord> m_quests;
    mutable std::optional<SpawnRows> m_spawnRows;
};
