#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// Where each monster spawns: one row per monsterTable entry (1..170), built
// into the program. A row names its map, the floor brought to the front for the
// two multi-level dungeons, the world map view to scroll to, and its dots.

enum class SpawnTarget { World, Dungeon1, Dungeon2, Dungeon3, Dungeon4, EmokIsland };

struct SpawnBox {
    int layer = 0; // floor or cave for Dungeon 3 and Dungeon 4, else 0
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const SpawnBox&) const = default;
};

struct SpawnRow {
    SpawnTarget target = SpawnTarget::World;
    int frontFloor = 0; // 0 when the target has a single map
    int viewV = 0;
    int viewH = 0;
    std::vector<SpawnBox> dots;
};

inline constexpr int SpawnRowCount = 170;
using SpawnRows = std::array<SpawnRow, SpawnRowCount>;

// Reads the table's text form: one line per row,
//   <row> <target> <front> <viewV> <viewH> <box> <box> ...
// with target world, dungeon1, dungeon2, dungeon3, dungeon4 or islandWindow, and a
// box "x1,y1,x2,y2" or "L:x1,y1,x2,y2" (L the floor of Dungeon 3 or Dungeon 4).
// Lines starting with '#' are comments. Every row 1..170 must be present once.
std::optional<SpawnRows> parseSpawnTable(const QByteArray& text, QString* error = nullptr);

// The program's table (compiled in); parsed on first use.
const SpawnRows& spawnTable();

// Row n (1..170).
inline const SpawnRow& spawnRow(int n)
{
    return spawnTable()[std::size_t(n - 1)];
}
