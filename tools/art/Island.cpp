// E-Mok Island: surf and beach around a jungle island, a lagoon, a landing
// pier, and the overgrown ruins of an old temple in the middle.

#include "TownProps.h"

#include <QLineF>

#include <cmath>

namespace art {

using namespace town;

namespace {

const QPointF kCentre(202, 200);

QPainterPath ellipsePath(QPointF c, double rx, double ry) {
    QPainterPath p;
    p.addEllipse(c, rx, ry);
    return p;
}

// A run of weathered, moss-grown stone blocks, broken where `gaps` says.
void ruinWall(Town& t, QPointF a, QPointF b, double thick) {
    const double len = QLineF(a, b).length();
    const QPointF d = (b - a) / len, n(-d.y(), d.x());
    std::vector<std::pair<double, double>> runs;
    double s = 0;
    Rng& rng = t.rng();
    while (s < len) {
        const double run = std::min(len - s, rng.uniform(10, 26));
        runs.push_back({s, s + run});
        s += run + rng.uniform(5, 11);
    }
    for (auto [s0, s1] : runs) {
        const QPointF p0 = a + d * s0, p1 = a + d * s1;
        QPainterPath foot;
        foot.addPolygon(QPolygonF({p0 - n * (thick / 2 + 0.5), p1 - n * (thick / 2 + 0.5),
                                   p1 + n * (thick / 2 + 0.5), p0 + n * (thick / 2 + 0.5)}));
        foot.closeSubpath();
        const std::uint32_t seed = std::uint32_t(rng.next());
        t.prop(1, foot, M_RuinWall, 1.0, [p0, p1, d, n, thick, seed](QPainter& p) {
            Rng r(seed);
            p.save();
            const double l = QLineF(p0, p1).length();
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

void brokenPillar(Town& t, QPointF c, double r) {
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

AreaMap buildIsland() {
    Town t(QStringLiteral("emokisland"), 400, 400, 7707, M_JungleFloor);
    QImage& m = t.mat();
    // the island's outline and the sea around it
    QImage land(400, 400, QImage::Format_Grayscale8);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            const double dx = x - kCentre.x(), dy = (y - kCentre.y()) * 1.05;
            const double a = std::atan2(dy, dx);
            const double radius =
                150 + 58 * (fbm(std::cos(a) * 1.3 + 7, std::sin(a) * 1.3 + 7, 7712, 4) - 0.5) * 2;
            // the lagoon bites into the east coast
            const double lagoon = std::hypot(x - 330.0, y - 214.0);
            land.scanLine(y)[x] = (std::hypot(dx, dy) < radius && lagoon > 38) ? 255 : 0;
        }
    const std::vector<float> inland = distanceInside(land);
    QImage sea = land;
    sea.invertPixels();
    const std::vector<float> offshore = distanceInside(sea);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            const std::size_t i = std::size_t(y * 400 + x);
            Mat v;
            if (land.constScanLine(y)[x])
                v = inland[i] < 13 + 6 * valueNoise(x / 20.0, y / 20.0, 7713) ? M_Beach : M_JungleFloor;
            else
                v = offshore[i] < 12 ? M_Shallow : (offshore[i] < 46 ? M_Water : M_Deep);
            setMatPixel(m, x, y, v);
        }

    // the ruins of the old temple
    const QRectF plaza(150, 118, 108, 86);
    QPainterPath plazaPath;
    plazaPath.addRect(plaza);
    t.area(plazaPath, M_RuinFloor);
    t.street(QPolygonF({{204, 204}, {200, 250}, {180, 300}, {188, 352}}), 8, M_Sand);
    t.street(QPolygonF({{258, 160}, {300, 170}, {330, 174}}), 7, M_Sand);
    t.street(QPolygonF({{150, 150}, {100, 160}, {64, 186}}), 7, M_Sand);
    ruinWall(t, {144, 112}, {264, 112}, 5);
    ruinWall(t, {264, 112}, {264, 210}, 5);
    ruinWall(t, {144, 112}, {144, 210}, 5);
    ruinWall(t, {144, 210}, {190, 210}, 5);
    ruinWall(t, {218, 210}, {264, 210}, 5);
    for (double x = 166; x <= 246; x += 20) {
        brokenPillar(t, {x, 132}, 3.4);
        brokenPillar(t, {x, 190}, 3.4);
    }
    // the sunken shrine at the heart of the ruins, guarded by the island's masters
    const QPointF heart(204, 160);
    t.prop(0, QPainterPath(), M_None, 0, [heart](QPainter& p) {
        p.save();
        for (int k = 0; k < 3; ++k) {
            const double r = 22 - k * 6;
            p.setPen(QPen(QColor(90, 88, 70), 0.8));
            p.setBrush(shade(QColor(170, 164, 136), 0.85 + 0.1 * k));
            p.drawRect(QRectF(heart - QPointF(r, r * 0.75), QSizeF(2 * r, 1.5 * r)));
        }
        p.restore();
    });
    statue(t, heart + QPointF(0, -4), 4);
    t.lantern(heart + QPointF(0, -4), 20, QColor(120, 255, 190), 0.3);

    // landing pier and boat at the south shore
    t.area(
        [] {
            QPainterPath p;
            p.addRect(QRectF(184, 344, 10, 44));
            return p;
        }(),
        M_Boards);
    t.prop(1, ellipsePath({212, 378}, 12, 5), M_Prop, 0.6, [](QPainter& p) {
        p.save();
        QPainterPath hull;
        hull.moveTo(198, 378);
        hull.quadTo(204, 372, 222, 374);
        hull.quadTo(226, 378, 222, 382);
        hull.quadTo(204, 384, 198, 378);
        p.setPen(QPen(QColor(60, 38, 20), 0.8));
        p.setBrush(QColor(150, 96, 50));
        p.drawPath(hull);
        p.setBrush(QColor(120, 76, 40));
        p.drawRect(QRectF(206, 376, 10, 4));
        p.restore();
    });

    // the jungle: a dense canopy with clearings, palms along the beach
    QPainterPath jungle;
    jungle.addRect(0, 0, 400, 400);
    QPainterPath clear;
    for (QPointF c :
         {QPointF(110, 250), QPointF(270, 270), QPointF(120, 100), QPointF(290, 90), QPointF(80, 180)})
        clear.addEllipse(c, 26, 22);
    clear.addRect(plaza.adjusted(-10, -10, 10, 10));
    jungle = jungle.subtracted(clear);
    t.forest(jungle, 900, 5, 9, {0, 0, 0, 4}, 0.95);
    t.forest(jungle, 500, 3, 5, {3, 0}, 0.95);
    Rng& rng = t.rng();
    for (int i = 0; i < 90; ++i) {
        const double a = rng.uniform(0, 6.2832);
        for (double r = 200; r > 60; r -= 1.0) {
            const QPointF c = kCentre + QPointF(std::cos(a), std::sin(a)) * r;
            const std::uint8_t here = matPixel(m, int(c.x()), int(c.y()));
            if (here != M_JungleFloor) continue;
            QPainterPath foot;
            foot.addEllipse(c, 7, 7);
            if (pathOnly(m, foot, {M_JungleFloor, M_Beach})) t.tree(c, rng.uniform(5, 7), 4);
            break;
        }
    }
    for (int i = 0; i < 30; ++i) {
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
    a.regions.push_back({QStringLiteral("heart"), QRect(184, 144, 40, 34), 0});
    for (QPointF c :
         {QPointF(110, 250), QPointF(270, 270), QPointF(120, 100), QPointF(290, 90), QPointF(80, 180)})
        a.regions.push_back(
            {QStringLiteral("clearing"), QRectF(c - QPointF(24, 20), QSizeF(48, 40)).toRect(), 0});
    // beach stretches: boxes on the shore ring, one per compass direction
    for (int k = 0; k < 8; ++k) {
        const double ang = k * 0.7854;
        QPointF best;
        for (double r = 210; r > 40; r -= 1.0) {
            const QPointF c = kCentre + QPointF(std::cos(ang), std::sin(ang)) * r;
            if (matPixel(m, int(c.x()), int(c.y())) == M_Beach) {
                best = c;
                break;
            }
        }
        if (!best.isNull())
            a.regions.push_back(
                {QStringLiteral("beach"), QRectF(best - QPointF(30, 30), QSizeF(60, 60)).toRect(), 0});
    }
    return t.finish();
}

} // namespace art
