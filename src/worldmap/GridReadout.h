#pragma once

#include <QString>

namespace zor {

// The grid cell under a map position, by the row and column tables of the
// grid picture (the cells are not all the same size). "-" outside the grid.
QString gridRowAt(int y);
QString gridColumnAt(int x);

// The status bar's readout for a map position: four blanks, row, "/", column.
QString gridReadoutText(int x, int y);

// The cell under a map position as players name it, row and column: "E/5";
// empty outside the grid.
QString gridCellText(int x, int y);

// Boundaries of the grid cells, for drawing the grid picture: the first map
// coordinate of each row (25) and column (19), followed by the end.
extern const int GridRowStarts[26];
extern const int GridColumnStarts[20];

} // namespace zor
