// `zor-art SOURCE world-fields`: pictures of the world model for checking the
// map's data by eye (terrain codes in false colours, relief), written to the
// system's temporary folder. Runs only when named.

#include "Art.h"
#include "WorldModel.h"

#include <QTextStream>

namespace art::world {

namespace {

bool dumpFields(const Context& context)
{
    if (context.only != QLatin1String("world-fields")) return true;
    const Model& m = model();
    static const QRgb codes[TerrainCount] = {
        qRgb(20, 40, 120), qRgb(40, 90, 200),   qRgb(60, 140, 255),  qRgb(255, 80, 0),
        qRgb(90, 80, 80),  qRgb(0, 0, 0),       qRgb(240, 220, 150), qRgb(150, 200, 100),
        qRgb(30, 110, 40), qRgb(170, 150, 110), qRgb(100, 140, 120), qRgb(250, 250, 250),
    };
    QImage terrain(WorldWidth, WorldHeight, QImage::Format_RGB32);
    QImage relief(WorldWidth, WorldHeight, QImage::Format_RGB32);
    for (int y = 0; y < WorldHeight; ++y)
        for (int x = 0; x < WorldWidth; ++x) {
            terrain.setPixel(x, y, codes[worldTerrainAt(x, y)]);
            const int v = std::clamp(int(m.relief[idx(x, y)] * 200), 0, 255);
            relief.setPixel(x, y, qRgb(v, v, v));
        }
    const QString dir = QDir::tempPath();
    QTextStream(stderr) << "  fields written to " << dir << "/world-terrain.png and world-relief.png\n";
    return savePng(terrain, dir + QStringLiteral("/world-terrain.png")) &&
           savePng(relief, dir + QStringLiteral("/world-relief.png"));
}

} // namespace

ART_GENERATOR("world-fields", 900, dumpFields);

} // namespace art::world
