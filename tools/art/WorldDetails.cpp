// Small touches that give each region its own character: reeds in the fen,
// graves and mist on the moor, cracks and boulders in the badlands, glowing
// fissures in the Ashen Wastes, tufts of grass on the steppe.

#include "WorldPaint.h"

#include "Art.h"

#include <QRadialGradient>

#include <cmath>

namespace art::world {

namespace {

// Scatters small painted marks over the map, region by region. paintDetails hands one random
// stream to five painters in turn; most walk a jittered grid, keep the points whose region or
// terrain suits them, and roll for what to draw there. Because the stream is shared, an extra draw
// or a changed order in one painter moves the marks of those after it. openGround keeps marks off
// roads, water, shores, cliffs and buildings.
bool openGround(int x, int y)
{
    const Terrain t = worldTerrainAt(x, y);
    return t == TerrainOpen || t == TerrainHills || t == TerrainMarsh || t == TerrainForest;
}

// One point in every cell of a grid, at a random spot inside the cell.
std::vector<QPoint> jitteredGrid(Rng& rng, int cell)
{
    // The whole grid is drawn from the stream before the caller rolls for its points. Cells that
    // would cross the right or bottom limit are left out: cell 9 gives 142 columns, ending at
    // 1278.
    std::vector<QPoint> points;
    for (int y = 0; y + cell <= WorldOverlayHeight; y += cell)
        for (int x = 0; x + cell <= WorldWidth; x += cell)
            points.emplace_back(x + rng.range(0, cell - 1), y + rng.range(0, cell - 1));
    return points;
}

// A crooked line wandering from `start`, for cracks and fissures.
QPolygonF crack(Rng& rng, QPointF start, int steps, double step)
{
    QPolygonF line;
    line << start;
    double heading = rng.uniform(0, 2 * M_PI);
    for (int k = 0; k < steps; ++k) {
        // Each turn adds to the last heading, by at most 0.9 radians (about 52 degrees), so the
        // line wanders.
        heading += rng.uniform(-0.9, 0.9);
        line << line.back() + QPointF(std::cos(heading), std::sin(heading)) * step;
    }
    return line;
}

// Tests the line's points, not the stretches between them, which the callers keep to 3 pixels.
// Points off the map count as sea and reject the line.
bool inside(const QPolygonF& line)
{
    for (const QPointF& q : line)
        if (!openGround(int(q.x()), int(q.y()))) return false;
    return true;
}

void reeds(QPainter& p, Rng& rng)
{
    for (const QPoint at : jitteredGrid(rng, 4)) {
        const int x = at.x(), y = at.y();
        if (worldTerrainAt(x, y) != TerrainMarsh || !rng.chance(0.45)) continue;
        const QColor ink = rng.chance(0.5) ? QColor(70, 84, 40, 200) : QColor(120, 128, 60, 200);
        p.setPen(QPen(ink, 0.7, Qt::SolidLine, Qt::RoundCap));
        // The outer stalks lean from 1.2 to 1.8 pixels aside, and the middle one stands 0.8
        // taller.
        for (int s = -1; s <= 1; ++s)
            p.drawLine(QPointF(x + s * 1.2, y + 1.5), QPointF(x + s * 1.8, y - 2.2 + std::abs(s) * 0.8));
        if (rng.chance(0.25)) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(70, 110, 120, 150));
            p.drawEllipse(QPointF(x + 3, y + 2), 2.0, 1.0);
        }
    }
}

void moor(QPainter& p, Rng& rng, QPointF graveyard)
{
    // drifting mist
    for (int k = 0; k < 160; ++k) {
        const int x = rng.range(0, WorldWidth - 1), y = rng.range(0, WorldOverlayHeight - 1);
        if (worldRegionAt(x, y) != RegionGhostMoor) continue;
        const double r = rng.uniform(14, 34);
        QRadialGradient mist(QPointF(x, y), r);
        mist.setColorAt(0, QColor(226, 224, 236, 80));
        mist.setColorAt(1, QColor(226, 224, 236, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(mist);
        // The mist fades out at r, inside the ellipse's half width of 1.6 r, so its sides are
        // soft; above and below it is cut at 0.7 r, which makes a flat bank.
        p.drawEllipse(QPointF(x, y), r * 1.6, r * 0.7);
    }
    // the old graveyard where the moor road ends
    p.setPen(QPen(QColor(80, 70, 64), 1.2));
    p.setBrush(QColor(150, 140, 120, 120));
    p.drawEllipse(graveyard, 13, 9);
    for (int k = 0; k < 22; ++k) {
        const QPointF at = graveyard + QPointF(rng.uniform(-10, 10), rng.uniform(-6, 6));
        // Skips spots outside an 11 by 7 ellipse, which keeps graves off the rim of the plot. The
        // offset (10, 6) gives about 1.56 and is dropped, so there can be fewer than 22.
        if (std::pow((at.x() - graveyard.x()) / 11, 2) + std::pow((at.y() - graveyard.y()) / 7, 2) > 1)
            continue;
        p.setPen(QPen(QColor(40, 36, 36), 0.6));
        if (rng.chance(0.5)) {
            p.drawLine(at + QPointF(0, -2), at + QPointF(0, 1.6));
            p.drawLine(at + QPointF(-1, -1), at + QPointF(1, -1));
        } else {
            p.setBrush(QColor(196, 190, 180));
            p.drawRoundedRect(QRectF(at.x() - 1, at.y() - 1.6, 2, 2.8), 0.8, 0.8);
        }
    }
    // lone headstones and standing stones across the moor
    for (const QPoint at : jitteredGrid(rng, 9)) {
        const int x = at.x(), y = at.y();
        if (worldRegionAt(x, y) != RegionGhostMoor || !openGround(x, y) || !rng.chance(0.12)) continue;
        p.setPen(QPen(QColor(50, 44, 44), 0.5));
        p.setBrush(QColor(176, 170, 162));
        p.drawRoundedRect(QRectF(x - 0.9, y - 1.8, 1.8, 2.8), 0.7, 0.7);
    }
}

void badlands(QPainter& p, Rng& rng)
{
    for (const QPoint at : jitteredGrid(rng, 7)) {
        const int x = at.x(), y = at.y();
        if (worldRegionAt(x, y) != RegionDoggebiBadlands || !openGround(x, y)) continue;
        // The second roll happens only if the first fails, so boulders get 0.88 * 0.3, about 26
        // per cent of the suitable points. A crack that leaves open ground is dropped and its cell
        // stays empty.
        if (rng.chance(0.12)) {
            const QPolygonF line = crack(rng, QPointF(x, y), rng.range(3, 7), 3.0);
            if (!inside(line)) continue;
            p.setPen(QPen(QColor(110, 60, 36, 150), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(line);
        } else if (rng.chance(0.3)) {
            // Shadow to the lower right, then the body, then a highlight to the upper left: the
            // order builds a stone lit from the upper left.
            const double r = rng.uniform(0.9, 1.8);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(40, 20, 10, 70));
            p.drawEllipse(QPointF(x + r * 0.5, y + r * 0.5), r, r * 0.8);
            p.setBrush(QColor(150, 112, 88));
            p.drawEllipse(QPointF(x, y), r, r * 0.8);
            p.setBrush(QColor(206, 170, 136));
            p.drawEllipse(QPointF(x - r * 0.3, y - r * 0.3), r * 0.45, r * 0.35);
        }
    }
}

void ashenWastes(QPainter& p, Rng& rng)
{
    for (const QPoint at : jitteredGrid(rng, 7)) {
        const int x = at.x(), y = at.y();
        if (worldRegionAt(x, y) != RegionAshenWastes || !openGround(x, y)) continue;
        if (rng.chance(0.011)) {
            const QPolygonF line = crack(rng, QPointF(x, y), rng.range(2, 6), 3.0);
            if (!inside(line)) continue;
            p.setBrush(Qt::NoBrush);
            // The wide, faint stroke is the glow and must lie under the narrow bright one.
            p.setPen(QPen(QColor(255, 80, 20, 60), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(line);
            p.setPen(QPen(QColor(255, 170, 70, 220), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(line);
        } else if (rng.chance(0.25)) {
            const double r = rng.uniform(0.9, 2.0);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(20, 10, 10, 80));
            p.drawEllipse(QPointF(x + r * 0.5, y + r * 0.5), r, r * 0.8);
            p.setBrush(QColor(62, 54, 52));
            p.drawEllipse(QPointF(x, y), r, r * 0.8);
            p.setBrush(QColor(120, 108, 100));
            p.drawEllipse(QPointF(x - r * 0.3, y - r * 0.3), r * 0.4, r * 0.3);
        }
    }
}

void steppe(QPainter& p, Rng& rng)
{
    for (const QPoint at : jitteredGrid(rng, 8)) {
        const int x = at.x(), y = at.y();
        const Region r = worldRegionAt(x, y);
        // Rolled before the region test, so this painter makes the same random calls whatever the
        // map holds, and changed ground here does not shift the painters after it.
        if (!rng.chance(0.3)) continue;
        if ((r != RegionGoldenSteppe && r != RegionPriestHighlands && r != RegionHeartlands) ||
            !openGround(x, y))
            continue;
        const QColor ink = r == RegionGoldenSteppe ? QColor(140, 120, 56, 170) : QColor(70, 110, 46, 150);
        p.setPen(QPen(ink, 0.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, y + 1), QPointF(x - 1.2, y - 1.4));
        p.drawLine(QPointF(x, y + 1), QPointF(x + 0.2, y - 2));
        p.drawLine(QPointF(x, y + 1), QPointF(x + 1.4, y - 1.2));
    }
}

} // namespace

void paintDetails(QPainter& p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The fixed seed keeps the marks in place from one run to the next.
    Rng rng(0xDE7A115);
    steppe(p, rng);
    reeds(p, rng);
    badlands(p, rng);
    ashenWastes(p, rng);
    // The moor comes last, so its mist also veils marks of neighbouring regions that it drifts
    // over.
    moor(p, rng, geography().graveyard);
    p.restore();
}

} // namespace art::world
