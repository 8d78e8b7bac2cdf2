/*
 * Holds the fixed group tables and finds the group of an entry number. The index returned is the
 * position in the table, which the search panel also uses as the id of the group's radio button.
 */
#include "Groups.h"

// Each run starts where the one before ends: 1 + 9 = 10, 10 + 4 = 14. Changing a count therefore
// moves the first number of all runs after it.
const std::array<TableRun, 18> monsterGroups = {{
    {"Low Classes Demon", 1, 9},
    {"Big Handed", 10, 4},
    {"Troop Of Demon", 14, 11},
    {"Demon Water Dragon", 25, 4},
    {"Ghost", 29, 7},
    {"Devil Soldier", 36, 7},
    {"Devil Troop", 43, 7},
    {"Doggebi", 50, 7},
    {"Spirit", 57, 8},
    {"Traitor", 65, 7},
    {"Gigantic Species", 72, 7},
    {"Dungeon 1", 79, 14},
    {"Dungeon 2", 93, 18},
    {"Dungeon 3", 111, 19},
    {"Dungeon 4", 130, 14},
    {"E-Mok Island", 144, 11},
    {"Boss Monster", 155, 6},
    {"Quest Monster", 161, 10},
}};

const std::array<TableRun, 7> npcGroups = {{
    {"Narootuh", 1, 35},
    {"Cargo Station", 36, 22},
    {"Geum Oh-Mine", 58, 22},
    {"Pub of the Giant Bird", 80, 17},
    {"Temporary Fort", 97, 52},
    {"City of Priest", 149, 27},
    {"Outside of town", 176, 13},
}};

namespace {
// NPC 60 lies in 58 to 79, the third run, and gives 2; 0 and 189 lie in no run and give -1.
template <std::size_t N> int groupOf(const std::array<TableRun, N>& groups, int number)
{
    for (std::size_t i = 0; i < N; ++i)
        if (number >= groups[i].first && number <= groups[i].last()) return int(i);
    return -1;
}
} // namespace

int monsterGroupOf(int number)
{
    return groupOf(monsterGroups, number);
}

int npcGroupOf(int number)
{
    return groupOf(npcGroups, number);
}
