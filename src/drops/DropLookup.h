#pragma once

#include "gamedata/GameTables.h"

#include <QList>
#include <QStringList>

// The three lookups of the drop generator, apart from its widgets. Monster
// numbers are 1-based, as the game data numbers them.

// The drop generator shows and paints only the monsters up to this number; the
// quest monsters after it can be listed by the item search but have no drop
// list or spawn display there.
inline constexpr int DropDisplayLast = 160;

// The drop list of one monster as rows: the Drop text cut at every comma, each
// piece exactly as stored (blanks kept, empty pieces as empty rows). An empty
// Drop text gives no row.
QStringList splitDropList(const QString& drop);

// The monsters 1..170 whose Drop text contains `item` (nameContains over the
// whole text, commas included), in table order, each at most once.
QList<int> monstersDropping(const QList<MonsterEntry>& table, const QString& item);

// The run of monster numbers of drop-generator group `row` (0..16), in
// table order; no number for any other row.
QList<int> groupMembers(int row);

// The group names in row order, as the "Monster" list shows them.
QStringList monsterGroupNames();

// The monsters 1..`last` whose Name is exactly `name` (case counts), in table
// order.
QList<int> monstersNamed(const QList<MonsterEntry>& table, const QString& name, int last = DropDisplayLast);
