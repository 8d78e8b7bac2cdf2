#pragma once

#include "SpawnRows.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace art {

// The dots of a row on a dungeon or the island, in the row's level order.
bool makeAreaRow(const SpawnRowShape& s, std::vector<SpawnBoxOut>& out, QString* error);
// The dots of a row on the world map.
bool makeWorldRow(const SpawnRowShape& s, std::vector<SpawnBoxOut>& out, QString* error);
// True when every pixel of the box (right and bottom edges excluded), grown by
// `margin`, is open ground of the world map.
bool worldBoxOpen(int x1, int y1, int x2, int y2, int margin);

// All 170 rows: the fixed ones as they stand, the others laid out.
bool buildSpawnRows(std::vector<std::vector<SpawnBoxOut>>& rows, QString* error);
// The text of src/gamedata/SpawnTable.txt for rows 1..170.
QByteArray spawnTableText(const std::vector<std::vector<SpawnBoxOut>>& rows);
// Reads the text back and checks every rule of the table; returns the faults.
QStringList checkSpawnTable(const QByteArray& text);

} // namespace art
