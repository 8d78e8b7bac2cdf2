#pragma once

#include "gamedata/DataFile.h"

#include <QList>
#include <QString>

// The monster and NPC tables of the game data (data/monster.tbr and
// data/npc.tbr). The program keeps them in its GameData.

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

// Each load fills `table` with MonsterCount / NpcCount entries, entry n
// (1-based, as the game data numbers them) at index n - 1, from the data file
// of `installation`. Each returns the message the player must see, or an
// empty text when the table loaded. After a missing or changed file every
// text is empty; a file whose text is not the expected INI still fills the
// table with what it holds (mostly "Default") and returns its message; a key
// missing from a good file reads "Default". No plain copy of a data file is
// written, and a leftover one is removed. Tests pass a description of their
// own.
QString loadMonsterTable(QList<MonsterEntry>& table, const zor::Installation& installation,
                         const zor::DataFileInfo& info = zor::monsterDataFile());
QString loadNpcTable(QList<NpcEntry>& table, const zor::Installation& installation,
                     const zor::DataFileInfo& info = zor::npcDataFile());
