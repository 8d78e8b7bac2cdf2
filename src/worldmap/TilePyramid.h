#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <array>

namespace zor {

// A large map picture cut into square tiles at a few fixed sizes, as map
// viewers keep theirs: a view decodes only the tiles it shows. The picture
// generator writes the tiles and the map view reads them, both through this
// one description, so their names and sizes cannot drift apart.
//
// Level `n` holds the map at Percents[n] % of its size; its tiles are named
// "<folder>/<percent>/<column>-<row>.jpg", TileSize pixels square except in
// the last column and row, which hold what is left of the picture.
struct TilePyramid {
    static constexpr int TileSize = 256;
    static constexpr int LevelCount = 4;
    static constexpr std::array<int, LevelCount> Percents{25, 50, 100, 200};

    QString folder; // ":/assets/world", or a folder on disk
    QSize mapSize;  // the map's size at 100 %

    // Level pixels per map pixel.
    static double factor(int level) { return Percents[level] / 100.0; }
    // The coarsest level that shows `scale` device pixels per map pixel with
    // at least that many picture pixels, or the finest level.
    static int levelFor(double scale);

    QSize levelSize(int level) const;
    // Columns and rows of tiles at `level`.
    QSize tileCount(int level) const;
    // The level pixels a tile holds, clipped to the level's picture.
    QRect tileRect(int level, QPoint tile) const;
    // The tiles that hold a part of `levelArea` (level pixels), clipped to
    // the picture: columns x .. x + w - 1 and rows y .. y + h - 1.
    QRect tilesCovering(int level, const QRect& levelArea) const;
    QString tilePath(int level, QPoint tile) const;
};

} // namespace zor
