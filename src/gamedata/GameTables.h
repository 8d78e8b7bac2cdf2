#pragma once

#include <QList>
#include <QString>

// The game tables loaded at start-up and only read afterwards.

struct MonsterEntry {
    QString Name;
    QString Drop; // comma-separated drop list
};

struct NpcEntry {
    QString name;
    QString x; // pixel position as decimal text
    QString y;
};

inline constexpr int MonsterCount = 170;
inline constexpr int NpcCount = 188;

// Entry n (1-based, as the game data numbers them) is MonsterTable[n - 1].
extern QList<MonsterEntry> MonsterTable;
extern QList<NpcEntry> NpcTable;
