// Checks that the world map keeps its promises before it is written: the
// fixed spawn dots stand on walkable ground, every pin points at its place,
// and every stored world view of the spawn table shows ground to stand on.

#include "WorldPaint.h"

#include <QTextStream>

namespace art::world {

namespace {

// Spawn dots given in full in the spawn table (rows 1 and 71), top-left corners.
constexpr QPoint FixedDots[] = {{712, 1023}, {718, 1014}, {729, 1021}, {698, 1015},
                                {673, 1026}, {672, 1011}, {747, 1067}, {40, 467}};

// The world views of the spawn table's world rows (vertical, horizontal).
constexpr QPoint Views[] = {{827, 408},  {735, 408},  {723, 539},  {513, 505},  {680, 530},  {773, 531},
                            {1060, 517}, {1187, 480}, {1183, 417}, {1214, 417}, {1252, 473}, {1352, 473},
                            {1421, 473}, {1221, 599}, {1221, 674}, {1321, 818}, {272, 284},  {165, 0},
                            {120, 0},    {100, 0},    {804, 543},  {1221, 422}, {1221, 444}, {1321, 618}};

// What the viewport shows of the map in the normal layout, scroll bars aside.
constexpr int ViewWidth = 567;
constexpr int ViewHeight = 484;

} // namespace

bool checkWorld(QTextStream& err)
{
    bool ok = true;
    for (const QPoint dot : FixedDots)
        if (!worldDotFits(dot.x(), dot.y())) {
            err << "  world: the spawn dot at " << dot.x() << ", " << dot.y()
                << " is not on walkable ground\n";
            ok = false;
        }
    for (const WorldPlace& place : worldPlaces())
        if (worldTerrainAt(place.tip.x(), place.tip.y()) != TerrainBuilding) {
            err << "  world: the pin of " << place.name << " points beside the place\n";
            ok = false;
        }
    if (emokIsland().top() < WorldOverlayHeight) {
        err << "  world: E-Mok Island reaches into the spawn overlay\n";
        ok = false;
    }
    for (const QPoint view : Views) {
        const int left = std::min(view.y(), WorldWidth - ViewWidth);
        const int top = std::min(view.x(), WorldHeight - ViewHeight);
        int fits = 0, all = 0;
        for (int y = top; y < std::min(top + ViewHeight, WorldOverlayHeight) - 6; y += 6)
            for (int x = left; x < left + ViewWidth - 6; x += 6) {
                ++all;
                fits += worldDotFits(x, y);
            }
        if (fits < all / 4) {
            err << "  world: the view " << view.x() << " / " << view.y() << " has little walkable ground ("
                << fits << " of " << all << " spots)\n";
            ok = false;
        }
    }
    return ok;
}

} // namespace art::world
