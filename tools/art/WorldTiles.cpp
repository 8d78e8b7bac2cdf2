// assets/world/<percent>/<column>-<row>.jpg: the world map cut into tiles at
// four sizes, so the program decodes only the part of the map in view.

#include "Art.h"
#include "WorldPaint.h"

#include <QDir>

namespace art::world {

bool saveTiles(const QImage& picture, const zor::TilePyramid& pyramid, int level, int quality)
{
    if (picture.size() != pyramid.levelSize(level)) return false;
    const QSize count = pyramid.tileCount(level);
    for (int row = 0; row < count.height(); ++row)
        for (int column = 0; column < count.width(); ++column) {
            const QPoint tile(column, row);
            if (!saveJpeg(picture.copy(pyramid.tileRect(level, tile)), pyramid.tilePath(level, tile),
                          quality))
                return false;
        }
    return true;
}

} // namespace art::world
