// E-Mok Island: surf and beach around a jungle island, a lagoon, a landing
// pier, and the overgrown ruins of an old temple in the middle.

#include "TownProps.h"

#include <QLineF>

#include <cmath>

namespace art {

using namespace town;

namespace {

// Shared by the coastline, the palms and the beach regions, which all work outward or inward along
// rays from this point.
const QPointF kCentre(202, 200);

// A run of weathered, moss-grown stone blocks, broken where `gaps` says.
void ruinWall(Town& t, QPointF a, QPointF b, double thick)
{
    // The ends must differ, since the direction is divided by the length. d runs along the wall
    // and n across it, both one unit long.
    const double len = QLineF(a, b).length();
    const QPointF d = (b - a) / len, n(-d.y(), d.x());
    std::vector<std::pair<double, double>> runs;
    double s = 0;
    Rng& rng = t.rng();
    // Stretches of 10 to 26 alternate with breaks of 5 to 11, drawn at random. The last stretch is
    // cut at the wall's end and may be shorter than 10.
    while (s < len) {
        const double run = std::min(len - s, rng.uniform(10, 26));
        runs.push_back({s, s + run});
        s += run + rng.uniform(5, 11);
    }
    for (auto [s0, s1] : runs) {
        const QPointF p0 = a + d * s0, p1 = a + d * s1;
        // The footprint is half a pixel wider than the stones on both sides, so a wall 5 thick
        // covers 6 and takes in the outlines.
        QPainterPath foot;
        foot.addPolygon(QPolygonF({p0 - n * (thick / 2 + 0.5), p1 - n * (thick / 2 + 0.5),
                                   p1 + n * (thick / 2 + 0.5), p0 + n * (thick / 2 + 0.5)}));
        foot.closeSubpath();
        // One draw per stretch seeds a separate generator inside the lambda, so painting gives the
        // same stones each time it runs and takes nothing from the town's generator. The captures
        // are copies because the locals end with this loop pass.
        const std::uint32_t seed = std::uint32_t(rng.next());
        t.prop(1, foot, M_RuinWall, 1.0, [p0, p1, d, n, thick, seed](QPainter& p) {
            Rng r(seed);
            p.save();
            const double l = QLineF(p0, p1).length();
            // Stones are 4 long with 0.2 between them. The last is shortened to fit: a stretch of
            // 12 ends with one of 3.6. Stopping 0.5 early avoids a sliver.
            for (double u = 0; u < l - 0.5; u += 4.2) {
                const double w = std::min(4.0, l - u);
                const QPointF c = p0 + d * (u + w / 2);
                QPolygonF block({c - d * (w / 2) - n * (thick / 2), c + d * (w / 2) - n * (thick / 2),
                                 c + d * (w / 2) + n * (thick / 2), c - d * (w / 2) + n * (thick / 2)});
                const double k = r.uniform(0.8, 1.15);
                p.setPen(QPen(QColor(60, 62, 50), 0.6));
                p.setBrush(shade(QColor(158, 154, 132), k));
                p.drawPolygon(block);
                if (r.chance(0.45)) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(QColor(84, 118, 60, 200));
                    p.drawEllipse(c + n * r.uniform(-1, 1), r.uniform(1.0, 2.2), r.uniform(0.8, 1.8));
                }
            }
            p.restore();
        });
    }
}

// A round stump lit from the upper left with a crack across its top; as with the walls, its
// footprint is half a pixel larger than the drawing.
void brokenPillar(Town& t, QPointF c, double r)
{
    t.prop(1, ellipsePath(c, r + 0.5, r + 0.5), M_RuinWall, 1.2, [c, r](QPainter& p) {
        p.save();
        QRadialGradient g(c - QPointF(r * 0.4, r * 0.4), r * 1.4);
        g.setColorAt(0, QColor(196, 192, 170));
        g.setColorAt(1, QColor(112, 108, 92));
        p.setPen(QPen(QColor(60, 58, 48), 0.7));
        p.setBrush(g);
        p.drawEllipse(c, r, r);
        p.setPen(QPen(QColor(96, 92, 78), 0.5));
        p.drawLine(c + QPointF(-r * 0.6, -r * 0.1), c + QPointF(r * 0.5, r * 0.3));
        p.restore();
    });
}

} // namespace

// Materials come first, then ruins and pier, then trees, which are placed by testing the finished
// materials, and last the regions. Moving a step can change where later things fit.
AreaMap buildIsland()
{
    Town t(QStringLiteral("emokisland"), 400, 400, 7707, M_JungleFloor);
    QImage& m = t.mat();
    // the island's outline and the sea around it
    QImage land(400, 400, QImage::Format_Grayscale8);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            // Stretching y by 1.04 makes the island about 4 percent shorter from north to south
            // than from east to west.
            const double dx = x - kCentre.x(), dy = (y - kCentre.y()) * 1.04;
            const double a = std::atan2(dy, dx);
            // The noise is sampled along a circle, through the cosine and sine of the angle, so
            // the coast meets itself without a jump where the angle wraps round.
            const double radius =
                164 + 44 * (fbm(std::cos(a) * 1.3 + 7, std::sin(a) * 1.3 + 7, 7712, 4) - 0.5) * 2;
            // the lagoon bites into the east coast
            const double lagoon = std::hypot(x - 338.0, y - 220.0);
            land.scanLine(y)[x] = (std::hypot(dx, dy) < radius && lagoon > 34) ? 255 : 0;
        }
    // Two distance maps, one from the shore inland and one out to sea, from the mask and its
    // inverse.
    const std::vector<float> inland = distanceInside(land);
    QImage sea = land;
    sea.invertPixels();
    const std::vector<float> offshore = distanceInside(sea);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            const std::size_t i = std::size_t(y * 400 + x);
            Mat v;
            // The beach is 12 wide plus up to 7 of noise. Offshore, the bands change at 12 and 40.
            if (land.constScanLine(y)[x])
                v = inland[i] < 12 + 7 * valueNoise(x / 20.0, y / 20.0, 7713) ? M_Beach : M_JungleFloor;
            else
                v = offshore[i] < 12 ? M_Shallow : (offshore[i] < 40 ? M_Water : M_Deep);
            setMatPixel(m, x, y, v);
        }

    // the ruins of the old temple
    const QRectF plaza(160, 112, 90, 74);
    QPainterPath plazaPath;
    plazaPath.addRect(plaza);
    // Has to follow the loop above, which writes a material to each pixel and would wipe the
    // ruins' floor.
    t.area(plazaPath, M_RuinFloor);
    const QPointF heart = plaza.center();
    // The main path runs from the plaza down to the pier, overlapping its boards between y 360 and
    // 372.
    t.street(QPolygonF({{heart.x(), plaza.bottom()}, {200, 240}, {182, 300}, {190, 352}, {189, 372}}), 8,
             M_Sand);
    t.street(QPolygonF({{plaza.right(), 150}, {290, 160}, {326, 170}}), 7, M_Sand);
    t.street(QPolygonF({{plaza.left(), 150}, {110, 162}, {62, 186}}), 7, M_Sand);
    t.street(QPolygonF({{200, 240}, {256, 262}, {290, 270}}), 6, M_Sand);
    t.street(QPolygonF({{182, 300}, {130, 262}, {104, 252}}), 6, M_Sand);
    t.street(QPolygonF({{heart.x(), plaza.top()}, {206, 80}, {214, 48}}), 6, M_Sand);
    // The walls stand 5 outside the plaza. Their openings match the streets: 16 wide to the north
    // and 20 to the south around the centre line, and y 140 to 160 on both sides, where the
    // streets leave at 150.
    const double l = plaza.left() - 5, r = plaza.right() + 5, top = plaza.top() - 5,
                 bottom = plaza.bottom() + 5;
    ruinWall(t, {l, top}, {heart.x() - 8, top}, 5);
    ruinWall(t, {heart.x() + 8, top}, {r, top}, 5);
    ruinWall(t, {r, top}, {r, 140}, 5);
    ruinWall(t, {r, 160}, {r, bottom}, 5);
    ruinWall(t, {l, top}, {l, 140}, 5);
    ruinWall(t, {l, 160}, {l, bottom}, 5);
    ruinWall(t, {l, bottom}, {heart.x() - 10, bottom}, 5);
    ruinWall(t, {heart.x() + 10, bottom}, {r, bottom}, 5);
    // Gives x = 174, 194, 214 and 234, four pillars in each of two rows.
    for (double x = plaza.left() + 14; x <= plaza.right() - 13; x += 20) {
        brokenPillar(t, {x, plaza.top() + 11}, 3.2);
        brokenPillar(t, {x, plaza.bottom() - 11}, 3.2);
    }
    // the sunken shrine at the heart of the ruins, where the island's masters wait
    t.prop(0, QPainterPath(), M_None, 0, [heart](QPainter& p) {
        p.save();
        // Three stacked slabs, 40 x 30, 28 x 21 and 16 x 12, lighter toward the top.
        for (int k = 0; k < 3; ++k) {
            const double rr = 20 - k * 6;
            p.setPen(QPen(QColor(90, 88, 70), 0.8));
            p.setBrush(shade(QColor(170, 164, 136), 0.85 + 0.1 * k));
            p.drawRect(QRectF(heart - QPointF(rr, rr * 0.75), QSizeF(2 * rr, 1.5 * rr)));
        }
        p.restore();
    });
    statue(t, heart + QPointF(0, -5), 4);
    t.lantern(heart + QPointF(0, -5), 22, QColor(120, 255, 190), 0.3);

    // landing pier and boat at the south shore
    t.area(
        [] {
            QPainterPath p;
            p.addRect(QRectF(185, 360, 9, 34));
            return p;
        }(),
        M_Boards);
    t.prop(1, ellipsePath({212, 386}, 12, 5), M_Prop, 0.6, [](QPainter& p) {
        p.save();
        QPainterPath hull;
        hull.moveTo(198, 386);
        hull.quadTo(204, 380, 222, 382);
        hull.quadTo(226, 386, 222, 390);
        hull.quadTo(204, 392, 198, 386);
        p.setPen(QPen(QColor(60, 38, 20), 0.8));
        p.setBrush(QColor(150, 96, 50));
        p.drawPath(hull);
        p.setBrush(QColor(120, 76, 40));
        p.drawRect(QRectF(206, 384, 10, 4));
        p.restore();
    });

    // the jungle: a closed canopy around the clearings, palms along the beach
    const QPointF clearings[] = {{112, 250}, {272, 272}, {116, 96}, {292, 92}, {72, 178}, {250, 330}};
    QPainterPath jungle;
    jungle.addRect(0, 0, 400, 400);
    QPainterPath clear;
    for (QPointF c : clearings)
        clear.addEllipse(c, 25, 21);
    // None of these shapes overlap. QPainterPath fills odd-even by default, so an area covered
    // twice would count as outside and grow trees again.
    clear.addRect(plaza.adjusted(-12, -12, 12, 12));
    jungle = jungle.subtracted(clear);
    t.forest(jungle, 1600, 6, 10, {0, 0, 0, 4}, 1.0, true);
    t.forest(jungle, 600, 3, 5, {3, 0}, 1.0, true);
    Rng& rng = t.rng();
    for (int i = 0; i < 110; ++i) {
        const double a = rng.uniform(0, 6.2832);
        // Walks inward from the sea to the first beach pixel and tries a palm 10 further inland.
        // The ray ends there whether or not the palm fits, so there may be fewer than 110. The
        // start at 210 can lie beyond the map, at x = 412 for an eastward ray.
        for (double rr = 210; rr > 60; rr -= 1.0) {
            const QPointF c = kCentre + QPointF(std::cos(a), std::sin(a)) * rr;
            if (matPixel(m, int(c.x()), int(c.y())) != M_Beach) continue;
            const QPointF in = c - QPointF(std::cos(a), std::sin(a)) * 10;
            QPainterPath foot;
            foot.addEllipse(in, 4, 4);
            if (pathOnly(m, foot, {M_JungleFloor, M_Beach})) t.tree(in, rng.uniform(5, 7), 4);
            break;
        }
    }
    // Forty single tries; points that miss the shallows or come too near their edge are dropped,
    // not drawn again.
    for (int i = 0; i < 40; ++i) {
        const QPointF c(rng.uniform(10, 390), rng.uniform(10, 390));
        if (matPixel(m, int(c.x()), int(c.y())) == M_Shallow) {
            QPainterPath foot;
            foot.addEllipse(c, 5, 5);
            if (pathOnly(m, foot, {M_Shallow})) t.tree(c, rng.uniform(3, 5), 5);
        }
    }

    // where the island's monsters roam
    AreaMap& a = t.area();
    a.regions.push_back({QStringLiteral("ruins"), plaza.adjusted(6, 6, -6, -6).toRect(), 0});
    a.regions.push_back(
        {QStringLiteral("heart"), QRectF(heart - QPointF(22, 18), QSizeF(44, 36)).toRect(), 0});
    // Boxes of 48 x 40 over ellipses of 50 x 42, so their corners reach past the clearing into the
    // trees.
    for (QPointF c : clearings)
        a.regions.push_back(
            {QStringLiteral("clearing"), QRectF(c - QPointF(24, 20), QSizeF(48, 40)).toRect(), 0});
    // beach stretches: boxes on the shore ring, one per compass direction
    for (int k = 0; k < 8; ++k) {
        // Steps of 45 degrees, turned by 0.3 radians off the axes.
        const double ang = k * 0.7854 + 0.3;
        QPointF best;
        for (double rr = 210; rr > 40; rr -= 1.0) {
            const QPointF c = kCentre + QPointF(std::cos(ang), std::sin(ang)) * rr;
            if (matPixel(m, int(c.x()), int(c.y())) == M_Beach) {
                best = c - QPointF(std::cos(ang), std::sin(ang)) * 5;
                break;
            }
        }
        // A null point means the ray met no beach and gets no region. A real hit can't be null, as
        // the map's origin is some 284 from the centre and the rays reach 210.
        if (!best.isNull())
            a.regions.push_back(
                {QStringLiteral("beach"), QRectF(best - QPointF(28, 28), QSizeF(56, 56)).toRect(), 0});
    }
    return t.finish();
}

} // namespace art
