#pragma once

#include "gamedata/DataFile.h"

#include <QList>
#include <QString>

// The game tables loaded at start-up and only read afterwards.

struct MonsterEntry {
    QString name;
    QString drops; // comma-separated drop list
};

struct NpcEntry {
    QString name;
    QString x; // pixel position as decimal text
    QString y;
};

inline constexpr int MonsterCount = 170;
inline constexpr int NpcCount = 188;

// Entry n (1-based, as the game data numbers them) is monsterTable[n - 1].
// Before loading, and after a load that found a missing or changed file,
// every text is empty; a key missing from a good file reads "Default".
extern QList<MonsterEntry> monsterTable;
extern QList<NpcEntry> npcTable;

// Entry n by its 1-based number; n must lie in 1 .. MonsterCount / NpcCount.
inline const MonsterEntry& monsterEntry(int n)
{
    return monsterTable.at(n - 1);
}
inline const NpcEntry& npcEntry(int n)
{
    return npcTable.at(n - 1);
}

// Load "data/monster.tbr" and "data/npc.tbr" of the installation in use
// (gamedata/Installation.h) into the tables. Each returns the message the player must see, or an empty text
// when the table loaded. A file whose text is not the expected INI still fills
// the table with what it holds (mostly "Default") and returns its message.
// No plain copy of a data file is written, and a leftover one is removed.
// Tests pass a description of their own.
QString loadMonsterTable(const zor::DataFileInfo& info = zor::monsterDataFile());
QString loadNpcTable(const zor::DataFileInfo& info = zor::npcDataFile());
