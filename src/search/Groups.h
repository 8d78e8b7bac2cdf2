#pragma once

#include <QString>

#include <array>

// The built-in groups of the search panel. Each group is a consecutive run of
// table numbers (1-based); together the runs of one category cover its whole
// table once, in order. The data files supply only the names.
struct GroupRun {
    QString caption;
    int first = 0; // first table number of the run
    int count = 0;

    int last() const { return first + count - 1; }
    bool holds(int number) const { return number >= first && number <= last(); }
};

inline constexpr int MonsterGroupCount = 18;
inline constexpr int NpcGroupCount = 7;

// "Low Classes Demon" 1-9 ... "Quest Monster" 161-170.
const std::array<GroupRun, MonsterGroupCount>& monsterGroups();

// "Narootuh" 1-35 ... "Outside of town" 176-188; the run also decides on which
// map an NPC is marked.
const std::array<GroupRun, NpcGroupCount>& npcGroups();

// Index of the group whose run holds the table number, or -1 outside every run.
int monsterGroupOf(int number);
int npcGroupOf(int number);
