#pragma once

// The world map painter's parts: ground and water, trees and roads, the
// places, and the lettering and decoration.

#include "WorldModel.h"
#include "worldmap/TilePyramid.h"

#include <QImage>
#include <QPainter>
#include <QTextStream>

namespace art::world {

// The finished world map, painted once per run at `scale` times the map's
// size (1 or 2): the same drawing, the larger one with every feature at
// `scale` times its map coordinates.
const QImage& worldPicture(int scale = 1);

// The pixel painters fill a picture `scale` times the map's size; the
// QPainter parts draw in map coordinates, the painter scaled as needed.
void paintGround(QImage& map, int scale = 1);
void paintRivers(QPainter& p);
void paintDetails(QPainter& p);
void paintRoads(QPainter& p);
void paintTrees(QPainter& p);
void paintPlaces(QPainter& p);
void paintLettering(QPainter& p);
void paintDecoration(QPainter& p);
void paintFinish(QImage& map, int scale = 1);

// Writes `picture`, the map at the pyramid's `level`, as that level's tiles.
bool saveTiles(const QImage& picture, const zor::TilePyramid& pyramid, int level, int quality);

// Reports on `err` and returns false when the map breaks a promise the
// program relies on (fixed spawn dots on walkable ground, pins on places).
bool checkWorld(QTextStream& err);

// Fonts for the lettering: DejaVu Sans and Serif from fonts-dejavu-core (in
// scripts/deps.sh), regular and bold only, so the bytes of
// the pictures do not depend on the machine's font choices.
QFont serifFont(double pixelSize, bool bold = false, bool italic = false);
QFont sansFont(double pixelSize, bool bold = false);
// Text with a light halo, centred on `centre`.
void haloText(QPainter& p, const QPointF& centre, const QString& text, const QFont& font, const QColor& ink,
              const QColor& halo, double haloWidth = 2.6, double letterSpacing = 0);

} // namespace art::world
