#pragma once

#include <QString>

#include <array>

// The search panel's built-in groups: consecutive runs of table numbers. The
// game data supplies only the names; which entries form a group is fixed here.
struct TableRun {
    const char* caption;
    int first; // first entry number (1-based)
    int count;
    int last() const { return first + count - 1; }
};

// 18 monster groups covering the monster table's numbers 1..170 exactly once, in order.
extern const std::array<TableRun, 18> monsterGroups;
// 7 NPC groups covering the NPC table's numbers 1..188 exactly once, in order. The same runs
// decide on which map an NPC is marked.
extern const std::array<TableRun, 7> npcGroups;

// The group of an entry number, or -1.
int monsterGroupOf(int number);
int npcGroupOf(int number);
