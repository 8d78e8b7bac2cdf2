// Dungeon 1, the crypt under the plain, and Dungeon 2, the flooded caverns.

#include "DungeonDecor.h"

#include <cmath>

namespace art {

using namespace dungeon;

namespace {

// A 5 x 5 spawn box with a ring of floor around it.
QRect spawnKeep(int x, int y)
{
    // Three pixels of margin on each side of the box make 3 + 5 + 3 = 11. The point (204, 326)
    // keeps x 201 to 211 and y 323 to 333.
    return QRect(x - 3, y - 3, 11, 11);
}

AreaMap crypt()
{
    Dungeon d(QStringLiteral("dungeon1"), 380, 380, 7101);
    // the entrance hall at the foot of the stairs holds the first spawn points
    for (QPoint p : {QPoint(204, 326), QPoint(191, 358), QPoint(145, 300), QPoint(201, 273)})
        d.keep(spawnKeep(p.x(), p.y()));
    d.room(QRectF(126, 258, 102, 114), QStringLiteral("hall"));
    // This rectangle surrounds the stairs placed at (142, 356) further down, so the two have to
    // move together.
    d.keep(QRect(130, 340, 24, 26));
    d.roundRoom({84, 92}, 40, QStringLiteral("crypt"));
    d.room(QRectF(250, 40, 96, 64), QStringLiteral("gallery"));
    d.room(QRectF(262, 250, 80, 90), QStringLiteral("ossuary"));
    d.room(QRectF(150, 140, 70, 60), QStringLiteral("chapel"));
    d.scatterRooms(7, 34, 62, 14, QRectF(12, 12, 356, 356), QStringLiteral("cell"));
    d.connect(10, 3, false);
    d.ensureConnected(10, false);
    d.walls(5);

    d.stairs({142, 356}, 2, false);
    pillarHall(d, QRectF(140, 272, 74, 84), 24, 3.5);
    pillarHall(d, QRectF(262, 52, 72, 40), 20, 3);
    // Repeats the centre given to roundRoom above and hides the function's own name from here on.
    const QPointF crypt(84, 92);
    // Six places 60 degrees apart (1.0472 radians), 25 from the centre. The corners of an 18 x 18
    // box reach at most 25 + 12.7 = 37.7 out, under the 40 given to roundRoom. Numbers 0 and 3 get
    // the true flag.
    for (int k = 0; k < 6; ++k) {
        const double a = k * 1.0472 + 0.5;
        const QPointF c = crypt + QPointF(std::cos(a), std::sin(a)) * 25;
        if (d.areaFree(QRectF(c - QPointF(9, 9), QSizeF(18, 18)), 2)) sarcophagus(d, c, k % 3 == 0);
    }
    altar(d, crypt, QColor(120, 200, 160));
    for (double x : {276.0, 300.0, 324.0})
        if (d.areaFree(QRectF(x - 9, 300, 18, 18), 2)) sarcophagus(d, {x, 309}, true);
    if (d.areaFree(QRectF(175, 155, 20, 14), 2)) altar(d, {185, 162}, QColor(255, 160, 90));
    litter(d, 38, QColor(150, 142, 128), true);
    d.torches(46);
    Theme t;
    t.floorColour = QColor(120, 114, 104);
    t.wallColour = QColor(150, 140, 124);
    t.voidColour = QColor(24, 22, 24);
    t.tile = 10;
    t.darkness = 0.22;
    return d.finish(t);
}

AreaMap caverns()
{
    Dungeon d(QStringLiteral("dungeon2"), 380, 380, 7202);
    // A reference to the dungeon's own generator, so adding or removing a draw shifts the random
    // values of everything after it.
    Rng& rng = d.rng();
    const QPointF lake(250, 200);
    d.chamber(lake, 58, 0.22, QStringLiteral("lake"));
    const QPointF chambers[] = {{70, 70},  {190, 60},  {320, 70},  {60, 190},
                                {90, 310}, {200, 320}, {320, 320}, {150, 190}};
    for (const QPointF& c : chambers)
        d.chamber(c + QPointF(rng.uniform(-8, 8), rng.uniform(-8, 8)), rng.uniform(30, 42), 0.3,
                  QStringLiteral("cave"));
    // Starts at y = -12, above the top edge, so the passage runs off the map instead of ending
    // inside it.
    d.tunnel({190, -12}, {190, 60}, 16);
    d.keep(QRect(180, 4, 20, 22));
    d.connect(15, 3, true);
    d.smoothCaves(2);
    d.ensureConnected(14, true);
    // moss where water seeps
    for (int y = 0; y < 380; ++y)
        for (int x = 0; x < 380; ++x)
            if (d.mat().constScanLine(y)[x] == M_CaveFloor && fbm(x / 22.0, y / 22.0, 900, 3) > 0.6)
                setMatPixel(d.mat(), x, y, M_Moss);
    // The crystal search below looks for M_CaveWall, so the walls have to be laid before it.
    d.walls(4, M_CaveWall);
    d.stairs({190, 12}, 3, false);
    d.pool(lake + QPointF(6, 4), 26, 18);
    // This pool and the next use fixed points, while the chambers around them were shifted by up
    // to 8 in x and y.
    d.pool({90, 310}, 12, 8);
    d.pool({320, 72}, 10, 7);
    for (int i = 0; i < 40; ++i) {
        const QPointF c(rng.uniform(10, 370), rng.uniform(10, 370));
        if (d.areaFree(QRectF(c - QPointF(3, 3), QSizeF(6, 6)), 5)) stalagmite(d, c, rng.uniform(1.8, 3.2));
    }
    const QColor crystalColours[] = {{110, 210, 255}, {170, 130, 255}, {110, 255, 200}};
    // Stops at 14 crystals or after 1500 tries, so a crowded map may end up with fewer.
    for (int i = 0, placed = 0; i < 1500 && placed < 14; ++i) {
        const QPointF c(rng.uniform(10, 370), rng.uniform(10, 370));
        if (!d.areaFree(QRectF(c - QPointF(4, 4), QSizeF(8, 8)), 3)) continue;
        // crystals grow at the cave walls
        bool nearWall = false;
        // Samples 16 directions, 22.5 degrees apart, at distances 8 to 13. One wall pixel among
        // them is enough.
        for (int k = 0; k < 16; ++k)
            for (double r = 8; r <= 13; r += 1)
                if (matPixel(d.mat(), int(c.x() + std::cos(k * 0.3927) * r),
                             int(c.y() + std::sin(k * 0.3927) * r)) == M_CaveWall)
                    nearWall = true;
        if (!nearWall) continue;
        // Indexed by crystals placed, not by tries, so the colours take strict turns.
        crystal(d, c, crystalColours[placed % 3]);
        ++placed;
    }
    litter(d, 18, QColor(140, 130, 116), false);
    Theme t;
    t.floor = FloorStyle::Cave;
    t.floorColour = QColor(118, 110, 98);
    t.wallColour = QColor(112, 104, 96);
    t.voidColour = QColor(16, 16, 20);
    t.brickWalls = false;
    t.darkness = 0.25;
    return d.finish(t);
}

} // namespace

// Declared outside the unnamed namespace to keep external linkage; both signatures must match
// their definitions in art.
AreaMap buildTowerFloor(int floor);
AreaMap buildBaseCave(int cave);

AreaMap buildDungeon(const QString& key)
{
    if (key == QLatin1String("dungeon1")) return crypt();
    if (key == QLatin1String("dungeon2")) return caverns();
    // Takes the number after the slash: "dungeon3/4" gives 4. Without a slash indexOf returns -1,
    // the whole key is parsed, and text that is no number gives 0.
    const int level = key.mid(key.indexOf(QLatin1Char('/')) + 1).toInt();
    if (key.startsWith(QLatin1String("dungeon3/"))) return buildTowerFloor(level);
    return buildBaseCave(level);
}

} // namespace art
