#pragma once

#include "gamedata/Area.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// Where each monster spawns: one row per monster table entry (1..170), built
// into the program. A row names its map, the floor brought to the front for the
// two multi-level dungeons, the world map view to scroll to, and its dots.

struct SpawnBox {
    int layer = 0; // floor or cave for Dungeon 3 and Dungeon 4, else 0
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const SpawnBox&) const = default;
};

struct SpawnRow {
    // The area map the dots lie on; none for the world map.
    std::optional<Area> area;
    int frontFloor = 0; // 0 when the target has a single map
    int viewV = 0;
    int viewH = 0;
    std::vector<SpawnBox> dots;
};

inline constexpr int SpawnRowCount = 170;
using SpawnRows = std::array<SpawnRow, SpawnRowCount>;

// Reads the table's text form: one line per row,
//   <row> <target> <front> <viewV> <viewH> <box> <box> ...
// with target world, dungeon1, dungeon2, dungeon3, dungeon4 or emokisland, and a
// box "x1,y1,x2,y2" or "L:x1,y1,x2,y2" (L the floor of Dungeon 3 or Dungeon 4).
// Lines starting with '#' are comments. Every row 1..170 must be present once.
std::optional<SpawnRows> parseSpawnTable(const QByteArray& text, QString* error = nullptr);

// The program's own table, compiled in. A table that does not parse is a
// fault of the build: the program then shows no spawns rather than wrong ones
// (every row empty, and a warning).
SpawnRows builtInSpawnTable();
