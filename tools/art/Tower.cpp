// Dungeon 3, the Doggebi Tower: nine octagonal floors joined by stairs, and
// Dungeon 4, the demons' Advance Base: six caves joined by passages. The stairs
// down from one level stand exactly where the stairs up of the next one are.

#include "DungeonDecor.h"

#include <QLineF>

#include <cmath>

namespace art {

using namespace dungeon;

namespace {

// Middle of the 380 x 380 floor picture; the octagon is measured from here.
const QPointF kCentre(190, 190);
// Distance from the centre to the straight sides, so the floor runs from 190 - 168 = 22 to 358.
// The rectangle handed to TowerSplitter has the same limits and must follow a change here.
constexpr double kApothem = 168;

// Stairs between floor k and floor k + 1 (index k), and the way their steps run.
const QPointF kTowerStairs[] = {{},         {298, 292}, {84, 292}, {90, 94}, {290, 90},
                                {296, 290}, {86, 288},  {92, 96},  {288, 92}};
const int kTowerStairDir[] = {0, 0, 2, 2, 0, 0, 2, 2, 0};
// Entry k joins cave k and cave k + 1, and entry 0 is a filler, as with the tower stairs above.
// Both caves read the same entry, which keeps the two ends in one place.
const QPointF kCaveStairs[] = {{}, {52, 246}, {246, 56}, {240, 236}, {58, 56}, {246, 246}};
const int kCaveStairDir[] = {0, 2, 0, 0, 2, 0};

// The first two tests give a square, the third cuts its corners. A regular octagon would allow dx
// + dy up to 1.4142 times the apothem; the factor 0.92 cuts deeper, to about 218.6 for 168, so a
// point 120 across and 100 down lies outside.
bool inOctagon(QPointF p, double apothem)
{
    const double dx = std::fabs(p.x() - kCentre.x()), dy = std::fabs(p.y() - kCentre.y());
    return dx <= apothem && dy <= apothem && dx + dy <= apothem * 1.4142 * 0.92;
}

// Reserves the 5 x 5 dot whose left upper corner is x,y with 3 pixels on every side, 11 x 11 in
// all.
QRect spawnKeep(int x, int y)
{
    return QRect(x - 3, y - 3, 11, 11);
}

// Reserves 30 x 26 pixels centred on the stairs.
QRect stairKeep(QPointF c)
{
    return QRect(int(c.x()) - 15, int(c.y()) - 13, 30, 26);
}

// Divides a floor into rooms by cutting rectangles in two again and again. Each cut draws a wall,
// opens doors in it and hands both halves on; a rectangle that is not cut further is recorded as a
// room region. Walls keep clear of the reserved rectangles and of doors made earlier.
class TowerSplitter {
public:
    TowerSplitter(Dungeon& d, std::vector<QRect> kept)
        : m_d(d)
        , m_kept(std::move(kept))
    {}

    void split(const QRectF& r, int depth)
    {
        // A room is finished when both sides are below 96, at the fourth level of cuts, or by a
        // chance of one in four from the second level on. This gives rooms of mixed sizes, at most
        // 16 on a floor.
        const bool small = r.width() < 96 && r.height() < 96;
        if (small || depth >= 4 || (depth >= 2 && m_d.rng().chance(0.25))) {
            m_d.area().regions.push_back(
                {QStringLiteral("room"), r.adjusted(5, 5, -5, -5).toRect(), level()});
            return;
        }
        // A rectangle more than 15 percent longer one way is cut across its long side; a nearly
        // square one is decided by chance. This prevents ever thinner strips.
        const bool vertical =
            r.width() > r.height() * 1.15 || (r.width() * 1.15 >= r.height() && m_d.rng().chance(0.5));
        // Up to 16 positions in the middle third or so are tried until a wall is not blocked.
        for (int attempt = 0; attempt < 16; ++attempt) {
            const double t = m_d.rng().uniform(0.34, 0.66);
            const double pos = std::round(vertical ? r.left() + r.width() * t : r.top() + r.height() * t);
            const QRectF wall = vertical ? QRectF(pos - 2.5, r.top(), 5, r.height())
                                         : QRectF(r.left(), pos - 2.5, r.width(), 5);
            if (blocked(wall)) continue;
            // The wall goes in before its doors, because the doors are cut by painting floor over
            // it.
            fillMatRect(m_d.mat(), wall, M_Void);
            const double len = vertical ? r.height() : r.width();
            // A long wall gets two doors, one in each half: for k = 0 the door lies at 10 to 40
            // percent of the length, for k = 1 at 60 to 90 percent.
            const int doors = len > 190 ? 2 : 1;
            for (int k = 0; k < doors; ++k) {
                for (int tries = 0; tries < 20; ++tries) {
                    const double along =
                        (vertical ? r.top() : r.left()) + len * (k + m_d.rng().uniform(0.2, 0.8)) / doors;
                    const QPointF door = vertical ? QPointF(pos, along) : QPointF(along, pos);
                    // The rectangles reach beyond the slanted sides of the octagon, so a door
                    // there would lead nowhere; another spot along the wall is drawn, up to 20
                    // times.
                    if (!inOctagon(door, kApothem - 14)) continue;
                    // The opening is 12 pixels wide and 8 deep, 1.5 more than the 5 pixel wall on
                    // either face, so no sliver of wall stays behind.
                    fillMatRect(m_d.mat(),
                                vertical ? QRectF(pos - 4, along - 6, 8, 12)
                                         : QRectF(along - 6, pos - 4, 12, 8),
                                M_Floor);
                    m_doors.push_back(door);
                    break;
                }
            }
            // The halves begin 2.5 pixels from the wall's middle line, so neither of them includes
            // the wall. The first half is finished entirely, doors included, before the second
            // starts.
            if (vertical) {
                split(QRectF(r.left(), r.top(), pos - 2.5 - r.left(), r.height()), depth + 1);
                split(QRectF(pos + 2.5, r.top(), r.right() - pos - 2.5, r.height()), depth + 1);
            } else {
                split(QRectF(r.left(), r.top(), r.width(), pos - 2.5 - r.top()), depth + 1);
                split(QRectF(r.left(), pos + 2.5, r.width(), r.bottom() - pos - 2.5), depth + 1);
            }
            return;
        }
        // No wall fitted in 16 attempts, so the rectangle stays one room even though it is large.
        m_d.area().regions.push_back({QStringLiteral("room"), r.adjusted(5, 5, -5, -5).toRect(), level()});
    }

private:
    // Reads the number behind the slash of the area key: dungeon3/4 gives 4.
    int level() const { return m_d.area().key.mid(m_d.area().key.indexOf(QLatin1Char('/')) + 1).toInt(); }
    // The wall is grown on all sides before the test, its ends included. That keeps it 6 pixels
    // off the reserved rectangles and stops a later wall from running up against a door, for which
    // it must stay 11 pixels from the door's middle.
    bool blocked(const QRectF& wall) const
    {
        for (const QRect& k : m_kept)
            if (wall.adjusted(-6, -6, 6, 6).intersects(QRectF(k))) return true;
        for (const QPointF& door : m_doors)
            if (wall.adjusted(-11, -11, 11, 11).contains(door)) return true;
        return false;
    }

    // Held by reference, so the Dungeon must outlive the splitter; buildTowerFloor uses the
    // splitter as a temporary within one statement.
    Dungeon& m_d;
    std::vector<QRect> m_kept;
    std::vector<QPointF> m_doors;
};

// Three looks for floors 1 to 3, 4 to 6 and 7 to 9. Fields that a branch does not set keep the
// defaults of Theme.
Theme towerTheme(int floor)
{
    Theme t;
    if (floor <= 3) {
        t.floor = FloorStyle::Flagstones;
        t.floorColour = QColor(132, 126, 114);
        t.wallColour = QColor(160, 150, 132);
        t.voidColour = QColor(22, 26, 34);
        t.tile = 11;
    } else if (floor <= 6) {
        t.floor = FloorStyle::Planks;
        t.floorColour = QColor(150, 108, 68);
        t.wallColour = QColor(136, 64, 48);
        t.pillarColour = QColor(176, 52, 40);
        t.voidColour = QColor(20, 16, 22);
        t.brickWalls = false;
        t.accent = QColor(150, 36, 40);
    } else {
        t.floor = FloorStyle::Tiles;
        t.floorColour = QColor(92, 86, 108);
        t.wallColour = QColor(110, 100, 132);
        t.voidColour = QColor(12, 10, 20);
        t.light = QColor(120, 170, 255);
        t.accent = QColor(110, 40, 120);
        t.tile = 12;
        t.darkness = 0.26;
    }
    return t;
}

} // namespace

// The steps build on each other: stairs and the fixed dot are reserved first, then come the
// octagon, its inner walls and the connections, and after these the outer walls, stairs and
// furniture. Floors run from 1 to 9.
AreaMap buildTowerFloor(int floor)
{
    // Each floor has its own seed, so a change to the random choices on one floor leaves the
    // others as they are.
    Dungeon d(QStringLiteral("dungeon3/%1").arg(floor), 380, 380, 8300 + std::uint32_t(floor) * 17);
    std::vector<QRect> kept;
    // Records the rectangle twice: in kept for TowerSplitter, which has to steer its walls around
    // it, and in the Dungeon itself.
    auto keep = [&](const QRect& r) {
        kept.push_back(r);
        d.keep(r);
    };
    // Floor 4 reads entries 3 and 4, floor 5 reads 4 and 5. The shared entry is what makes the
    // stairs of neighbouring floors meet. The lowest and the highest floor have one flight each.
    if (floor > 1) keep(stairKeep(kTowerStairs[floor - 1]));
    if (floor < 9) keep(stairKeep(kTowerStairs[floor]));
    // This is the left upper corner of the fixed box of spawn row 155.
    if (floor == 9) keep(spawnKeep(186, 145));
    // the floor of the tower, then its inner walls
    for (int y = 0; y < 380; ++y)
        for (int x = 0; x < 380; ++x)
            if (inOctagon(QPointF(x + 0.5, y + 0.5), kApothem)) setMatPixel(d.mat(), x, y, M_Floor);
    if (floor == 9) {
        // the top floor: the throne hall of the Doggebi king, walled, with a door on each
        // side, and the chambers of his guard around it
        const QRectF hall(112, 112, 156, 150);
        // The line runs 3 pixels outside the hall and is 6 wide, so the wall fills the 6 pixels
        // around the hall and takes nothing from its floor.
        QPainterPath ring;
        ring.addRect(hall.adjusted(-3, -3, 3, 3));
        strokeMat(d.mat(), ring, 6, M_Void, false);
        // Three walls run outward from the corners. The right upper corner has none, so the
        // chambers above and to the right of the hall are open to each other there.
        const QPointF corners[] = {hall.topLeft(), hall.bottomLeft(), hall.bottomRight()};
        const QPointF outward[] = {{-1, -1}, {-1, 1}, {1, 1}};
        for (int k = 0; k < 3; ++k) {
            QPainterPath spoke;
            spoke.moveTo(corners[k]);
            spoke.lineTo(corners[k] + outward[k] * 200);
            strokeMat(d.mat(), spoke, 5, M_Void, false);
            // A round patch of floor 24 pixels out along both axes breaks through the wall as a
            // passage between the chambers.
            fillMatEllipse(d.mat(), corners[k] + outward[k] * 24, 7, 7, M_Floor);
        }
        // Each door is 16 x 16 and centred on the middle of the 6 pixel wall, so it cuts right
        // through.
        for (QPointF door :
             {QPointF(hall.center().x(), hall.top() - 3), QPointF(hall.center().x(), hall.bottom() + 3),
              QPointF(hall.left() - 3, hall.center().y()), QPointF(hall.right() + 3, hall.center().y())})
            fillMatRect(d.mat(), QRectF(door - QPointF(8, 8), QSizeF(16, 16)), M_Floor);
        // The kind throne is the one preferredKinds asks for in spawn row 129; renaming it here
        // would silently drop that preference.
        d.area().regions.push_back({QStringLiteral("throne"), hall.adjusted(8, 8, -8, -8).toRect(), 9});
        d.area().regions.push_back({QStringLiteral("room"), QRect(130, 36, 110, 56), 9});
        d.area().regions.push_back({QStringLiteral("room"), QRect(130, 284, 110, 56), 9});
        d.area().regions.push_back({QStringLiteral("room"), QRect(34, 130, 60, 110), 9});
        d.area().regions.push_back({QStringLiteral("room"), QRect(286, 130, 60, 110), 9});
    } else {
        TowerSplitter(d, kept).split(QRectF(22, 22, 336, 336), 0);
    }
    if (floor == 1) {
        // The corridor ends at y = 392, beyond the picture's height of 380, so it runs out through
        // the lower edge.
        d.corridor({190, 300}, {190, 392}, 20, false);
        d.keep(QRect(180, 350, 20, 30));
    }
    for (const QRect& k : kept)
        d.keep(k);
    d.ensureConnected(12, false);
    d.walls(6);
    if (floor > 1) d.stairs(kTowerStairs[floor - 1], kTowerStairDir[floor - 1], false);
    if (floor < 9) d.stairs(kTowerStairs[floor], kTowerStairDir[floor], true);

    const Theme theme = towerTheme(floor);
    // A copy, so the loops below do not depend on the list inside the Dungeon while they furnish
    // it.
    const auto regions = d.area().regions;
    for (const SpawnRegion& r : regions) {
        const QRectF box(r.box);
        // Pillars go only into rooms of the middle floors that exceed 90 pixels both ways, and
        // start 14 pixels in from the room's edge.
        if (box.width() > 90 && box.height() > 90 && floor >= 4 && floor <= 6)
            pillarHall(d, box.adjusted(14, 14, -14, -14), 30, 3.2);
    }
    if (floor == 9) {
        // The carpet spans x = 176 to 204, so its middle is in line with the altar at x = 190.
        d.carpet(QRectF(176, 170, 28, 100));
        pillarHall(d, QRectF(124, 124, 132, 128), 44, 4.0);
        altar(d, {190, 128}, QColor(120, 160, 255));
        for (QPointF c : {QPointF(150, 190), QPointF(230, 190)})
            brazier(d, c, QColor(110, 160, 255));
    } else if (floor >= 4 && floor <= 6) {
        // runners down the middle of the long rooms
        for (const SpawnRegion& r : regions) {
            const QRectF b(r.box);
            if (!d.rng().chance(0.5)) continue;
            // The runner follows the longer side, 14 pixels wide and ending 8 pixels short of the
            // room at both ends. Rooms with no side over 70 get none.
            if (b.height() >= b.width() && b.height() > 70)
                d.carpet(QRectF(b.center().x() - 7, b.top() + 8, 14, b.height() - 16));
            else if (b.width() > 70)
                d.carpet(QRectF(b.left() + 8, b.center().y() - 7, b.width() - 16, 14));
        }
    }
    int fires = 0;
    // At most 60 draws for 3 or 6 braziers, so a crowded floor may end up with fewer. The two
    // beside the throne hall's carpet are not counted.
    for (int i = 0; i < 60 && fires < (floor >= 7 ? 6 : 3); ++i) {
        const SpawnRegion& r = regions[std::size_t(d.rng().range(0, int(regions.size()) - 1))];
        const QPointF c(d.rng().uniform(r.box.left(), r.box.right()),
                        d.rng().uniform(r.box.top(), r.box.bottom()));
        if (!d.areaFree(QRectF(c - QPointF(4, 4), QSizeF(8, 8)), 8)) continue;
        brazier(d, c, floor >= 7 ? QColor(110, 160, 255) : QColor(255, 150, 60));
        ++fires;
    }
    litter(d, 14 + floor, QColor(150, 140, 126), true);
    d.torches(floor >= 7 ? 70 : 50);
    return d.finish(theme);
}

// Chambers are opened around the fixed dots and the stairs first and random ones fill the space
// between. Then come the connecting ways, smoothing, lava, walls and stairs, and at last the camp,
// which has to find free floor. Caves run from 1 to 6.
AreaMap buildBaseCave(int cave)
{
    Dungeon d(QStringLiteral("dungeon4/%1").arg(cave), 300, 300, 9400 + std::uint32_t(cave) * 29);
    // A reference to the Dungeon's own generator, not a copy, so adding or removing a draw changes
    // the random choices that follow it in this cave.
    Rng& rng = d.rng();
    // Indexed by cave number, with entry 0 as a filler. The points are the corners of the boxes of
    // spawn rows 156 and 157 in fixedSpawnRows and must match them; cave 6 holds one of each row.
    static const std::vector<std::vector<QPoint>> fixed = {
        {}, {{227, 115}}, {{244, 266}}, {{77, 122}}, {{85, 145}}, {{149, 203}}, {{151, 138}, {96, 199}}};
    for (const QPoint& p : fixed[std::size_t(cave)]) {
        d.keep(spawnKeep(p.x(), p.y()));
        // Adding 2,2 moves from the corner of the 5 x 5 dot to its middle pixel, so the chamber is
        // centred on the dot.
        d.chamber(QPointF(p) + QPointF(2, 2), rng.uniform(30, 38), 0.25, QStringLiteral("den"));
    }
    auto stairAt = [&](QPointF c) {
        d.keep(stairKeep(c));
        d.chamber(c, 24, 0.2, QStringLiteral("passage"));
    };
    if (cave > 1) stairAt(kCaveStairs[cave - 1]);
    if (cave < 6) stairAt(kCaveStairs[cave]);
    // Adds up to five chambers whose centres lie at least 66 pixels from the centres of the
    // regions so far, dens and passages included. The 400 draws limit the search in a cave that is
    // already full.
    for (int i = 0, placed = 0; i < 400 && placed < 5; ++i) {
        const QPointF c(rng.uniform(36, 264), rng.uniform(36, 264));
        bool far = true;
        for (const SpawnRegion& r : d.area().regions)
            if (QLineF(QRectF(r.box).center(), c).length() < 66) far = false;
        if (!far) continue;
        d.chamber(c, rng.uniform(26, 36), 0.3, QStringLiteral("cave"));
        ++placed;
    }
    if (cave == 1) {
        // Starts at x = -12, outside the picture, so the tunnel opens through the left edge; the
        // extra stairs of cave 1 are set in it further down.
        d.tunnel({-12, 150}, {40, 150}, 16);
        d.keep(QRect(0, 142, 24, 18));
    }
    d.connect(13, 2, true);
    // Smoothing alters the outline of the rock, so the connection is made sure of afterwards.
    d.smoothCaves(2);
    d.ensureConnected(13, true);
    // the deeper caves glow with pools of lava
    if (cave >= 3) {
        int pools = 0;
        // Walks over a copy of the regions. Only chambers of kind cave get lava, which spares
        // those opened for fixed dots and for stairs; the limit is 2 pools, or 3 from cave 5 on.
        for (const SpawnRegion& r : std::vector<SpawnRegion>(d.area().regions)) {
            if (r.kind != QLatin1String("cave") || pools >= (cave >= 5 ? 3 : 2)) continue;
            d.pool(QRectF(r.box).center(), r.box.width() * 0.3, r.box.height() * 0.28, M_Lava);
            ++pools;
        }
        // The pools were laid over finished floor and may have cut a way, so this has to run once
        // more.
        d.ensureConnected(13, true);
    }
    d.walls(4, M_CaveWall);
    if (cave > 1) d.stairs(kCaveStairs[cave - 1], kCaveStairDir[cave - 1], false);
    if (cave < 6) d.stairs(kCaveStairs[cave], kCaveStairDir[cave], true);
    if (cave == 1) d.stairs({10, 150}, 2, false);

    // the demons' camp: barricades, banners, red fires, and the altar of the deepest cave
    const auto regions = d.area().regions;
    int fires = 0;
    // Draws a random spot in a random region up to 80 times and stops at four fires; a spot
    // without 8 x 8 free pixels is skipped.
    for (int i = 0; i < 80 && fires < 4; ++i) {
        const SpawnRegion& r = regions[std::size_t(rng.range(0, int(regions.size()) - 1))];
        const QPointF c(rng.uniform(r.box.left(), r.box.right()), rng.uniform(r.box.top(), r.box.bottom()));
        if (!d.areaFree(QRectF(c - QPointF(4, 4), QSizeF(8, 8)), 8)) continue;
        brazier(d, c, QColor(255, 90, 40));
        ++fires;
    }
    for (int i = 0, placed = 0; i < 100 && placed < 3; ++i) {
        const QPointF a(rng.uniform(30, 270), rng.uniform(30, 270));
        // The second end lies up to 14 pixels away in any direction, so it can be left of or above
        // the first; the rectangle is normalized below for that reason.
        const QPointF b = a + QPointF(rng.uniform(-14, 14), rng.uniform(-14, 14));
        if (!d.areaFree(QRectF(a, b).normalized().adjusted(-3, -3, 3, 3), 6)) continue;
        barricade(d, a, b);
        ++placed;
    }
    // Stands 18 pixels above the upper edge of the fixed dot at 151,138.
    if (cave == 6) altar(d, {151, 120}, QColor(255, 60, 40));
    // war banners of the demon host hang along the cave walls
    for (int i = 0, placed = 0; i < 800 && placed < 5; ++i) {
        const QPointF c(rng.uniform(10, 290), rng.uniform(10, 290));
        if (!d.areaFree(QRectF(c - QPointF(3, 3), QSizeF(6, 6)), 1)) continue;
        // The spot itself must be free and the pixel 6 above its middle must be cave wall, so a
        // banner is placed only at the foot of a wall that faces down the picture.
        if (matPixel(d.mat(), int(c.x()), int(c.y()) - 6) != M_CaveWall) continue;
        banner(d, c - QPointF(0, 2), QColor(140, 20, 30));
        ++placed;
    }
    // Makes 25 draws and keeps those that land on free floor, so the number of stalagmites varies
    // from cave to cave.
    for (int i = 0; i < 25; ++i) {
        const QPointF c(rng.uniform(10, 290), rng.uniform(10, 290));
        if (d.areaFree(QRectF(c - QPointF(3, 3), QSizeF(6, 6)), 6)) stalagmite(d, c, rng.uniform(1.6, 2.8));
    }
    litter(d, 16, QColor(130, 100, 90), cave >= 4);
    Theme t;
    t.floor = FloorStyle::Cave;
    t.floorColour = QColor(112, 86, 74);
    t.wallColour = QColor(100, 74, 66);
    t.voidColour = QColor(22, 12, 12);
    t.light = QColor(255, 110, 60);
    t.accent = QColor(120, 24, 30);
    t.brickWalls = false;
    t.darkness = 0.24;
    return d.finish(t);
}

} // namespace art
