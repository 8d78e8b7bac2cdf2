#pragma once

#include "FindIndex.h"

#include <QList>

class GameData;

// The find box's names of the search panels and the maps. Each name is
// listed once per kind; entries of the data file that hold no name, or the
// data file's "Default", are left out.

// The monsters, each with the groups it belongs to, and the NPCs, each with
// its town or "outside of town".
QList<FindEntry> monsterFindEntries(const GameData& data);
QList<FindEntry> npcFindEntries(const GameData& data);

// The six towns, the four dungeons with the floors of Dungeon 3 and the caves
// of Dungeon 4, and E-Mok Island.
QList<FindEntry> placeFindEntries();
