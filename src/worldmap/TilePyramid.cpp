/*
 * Does the arithmetic of the tile pyramid: a scale picks a level, the level gives a picture size,
 * and the tile counts, rectangles and ranges are all clipped to that size.
 */
#include "TilePyramid.h"

#include <cmath>

namespace zor {

int TilePyramid::levelFor(double scale)
{
    // Levels run from coarse to fine, so the first match is the smallest that suffices: 0.5 gives
    // level 1, 0.6 level 2. The tolerance absorbs rounding in a computed scale.
    for (int level = 0; level < LevelCount; ++level)
        if (scale <= factor(level) + 1e-9) return level;
    return LevelCount - 1;
}

QSize TilePyramid::levelSize(int level) const
{
    return QSize(int(std::lround(mapSize.width() * factor(level))),
                 int(std::lround(mapSize.height() * factor(level))));
}

QSize TilePyramid::tileCount(int level) const
{
    const QSize size = levelSize(level);
    // Rounds up, so 257 pixels need two tiles.
    return QSize((size.width() + TileSize - 1) / TileSize, (size.height() + TileSize - 1) / TileSize);
}

QRect TilePyramid::tileRect(int level, QPoint tile) const
{
    return QRect(tile * TileSize, QSize(TileSize, TileSize)) & QRect(QPoint(), levelSize(level));
}

QRect TilePyramid::tilesCovering(int level, const QRect& levelArea) const
{
    const QRect area = levelArea & QRect(QPoint(), levelSize(level));
    if (area.isEmpty()) return QRect();
    const QPoint first(area.left() / TileSize, area.top() / TileSize);
    // QRect's right and bottom are inclusive: an area ending at pixel 255 stays in column 0.
    const QPoint last(area.right() / TileSize, area.bottom() / TileSize);
    return QRect(first, last);
}

QString TilePyramid::tilePath(int level, QPoint tile) const
{
    return QStringLiteral("%1/%2/%3-%4.jpg").arg(folder).arg(Percents[level]).arg(tile.x()).arg(tile.y());
}

} // namespace zor
