#pragma once

// The shape of the monster spawn table: for each of the 170 rows its map, front
// floor, world view and how many dots lie on which level; and the rows whose
// dots are fixed. SpawnDots.cpp fills in the dots and checks the result.

#include <QRect>
#include <QString>

#include <utility>
#include <vector>

namespace art {

struct SpawnBoxOut {
    int level = 0; // floor or cave, 0 for single-map targets
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const SpawnBoxOut&) const = default;
};

struct SpawnRowShape {
    int row = 0;
    QString target; // world, dungeon1, dungeon2, dungeon3, dungeon4, islandWindow
    int front = 0;
    int viewV = 0, viewH = 0;
    std::vector<std::pair<int, int>> counts; // (level, dots) in order; level 0 for single maps
    int total() const
    {
        int n = 0;
        for (auto [l, c] : counts)
            n += c;
        return n;
    }
};

// The 170 row shapes, row 1 first.
const std::vector<SpawnRowShape>& spawnShapes();
// The rows whose boxes are fixed, exactly as they must appear.
const std::vector<std::pair<int, std::vector<SpawnBoxOut>>>& fixedSpawnRows();
// The one box that is 5 x 6, shared by rows 10 and 11.
inline SpawnBoxOut tallSpawnBox()
{
    return {0, 861, 817, 866, 823};
}
// Groups of rows that hold the same dots.
const std::vector<std::vector<int>>& identicalSpawnRows();

// The area key of a level of a target: "dungeon3/4", "emokisland" ...
QString spawnAreaKey(const QString& target, int level);

} // namespace art
