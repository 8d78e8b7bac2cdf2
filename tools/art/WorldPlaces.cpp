// The six towns and four dungeon entrances of the world map, each drawn
// round the spot its marker pin points at.

#include "WorldPaint.h"

#include "Art.h"

#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace art::world {

namespace {

// Draws each settlement as layered vector shapes in map coordinates, where later shapes cover
// earlier ones, so the order of calls decides what lies on top. paintPlaces draws the hamlets
// first, then the places, choosing one painter per place by its style. Those painters share the
// small helpers above them for houses, towers, walls, fields and flags. Random layouts come from
// generators seeded with fixed numbers, so a town keeps its look from run to run. Most helpers
// leave their own pen and brush on the painter, so code that draws after them has to set both
// again.
const QColor Ink(52, 40, 32);

// A small house seen from above at an angle: shadow, two roof halves, ridge.
void house(QPainter& p, QPointF c, double w, double h, const QColor& roof)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRect(QRectF(c.x() - w / 2 + 1, c.y() - h / 2 + 1, w, h));
    // The halves meet at c.y(), and the change of tone there is the ridge; no line is drawn for
    // it.
    p.setBrush(shade(roof, 1.18));
    p.drawRect(QRectF(c.x() - w / 2, c.y() - h / 2, w, h / 2));
    p.setBrush(shade(roof, 0.78));
    p.drawRect(QRectF(c.x() - w / 2, c.y(), w, h / 2));
    p.setPen(QPen(shade(roof, 0.5), 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(c.x() - w / 2, c.y() - h / 2, w, h));
}

void roundTower(QPainter& p, QPointF c, double r, const QColor& stone, const QColor& roof)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawEllipse(c + QPointF(1.2, 1.2), r, r);
    p.setPen(QPen(Ink, 0.7));
    p.setBrush(stone);
    p.drawEllipse(c, r, r);
    // The light spot sits 0.4 r up and left of the centre. The far rim of the roof is about 0.57 r
    // + 0.72 r = 1.29 r away from it, so a radius of 1.3 r brings the darkest tone just to the
    // lower right edge.
    QRadialGradient g(c - QPointF(r * 0.4, r * 0.4), r * 1.3);
    g.setColorAt(0, shade(roof, 1.35));
    g.setColorAt(1, shade(roof, 0.7));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // The roof covers only 0.72 of the radius, so a ring of stone stays visible round it: about
    // 0.64 wide for the 2.3 towers of wallRing.
    p.drawEllipse(c, r * 0.72, r * 0.72);
}

// A stone wall round an ellipse, with towers and gaps for the gates.
void wallRing(QPainter& p, QPointF c, double rx, double ry, const QColor& stone, const QColor& roof,
              int towers, std::initializer_list<double> gates)
{
    // Angles are in radians from east and, as y grows downwards, run clockwise: M_PI / 2 is south.
    // The loop includes the last step, which repeats the first point and so closes the ring when
    // no gate lies at east.
    QPainterPath path;
    const int steps = 90;
    bool drawing = false;
    for (int i = 0; i <= steps; ++i) {
        const double a = 2 * M_PI * i / steps;
        // The remainder folds the difference into -pi to pi, so negative gate angles work and a
        // gate at 0 also catches the points just below 2 pi. A step is 0.07 radians, so such a
        // gate drops the steps -2 to 2 and leaves an opening of six steps, 24 degrees.
        bool gap = false;
        for (double gate : gates)
            gap = gap || std::abs(std::remainder(a - gate, 2 * M_PI)) < 0.16;
        const QPointF q = c + QPointF(rx * std::cos(a), ry * std::sin(a));
        // Clearing the flag makes the next kept point start a new subpath; otherwise a straight
        // wall would be drawn across the gate.
        if (gap) {
            drawing = false;
            continue;
        }
        if (!drawing)
            path.moveTo(q);
        else
            path.lineTo(q);
        drawing = true;
    }
    p.setBrush(Qt::NoBrush);
    // Flat caps end the wall exactly at the gate, where square or round ones would reach into the
    // opening. The 1.8 stone stroke over the 3.0 ink one leaves a dark edge of 0.6 on both sides.
    p.setPen(QPen(QColor(0, 0, 0, 80), 3.6, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(path.translated(1, 1));
    p.setPen(QPen(Ink, 3.0, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(path);
    p.setPen(QPen(stone, 1.8, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(path);
    for (int i = 0; i < towers; ++i) {
        // The half step turns the towers away from due east: with 8 of them they stand at 22.5,
        // 67.5, 112.5 degrees and so on.
        const double a = 2 * M_PI * (i + 0.5) / towers;
        roundTower(p, c + QPointF(rx * std::cos(a), ry * std::sin(a)), 2.3, stone, roof);
    }
}

void plaza(QPainter& p, QPointF c, double rx, double ry, const QColor& ground)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    p.drawEllipse(c, rx, ry);
}

// Houses scattered inside an ellipse, keeping a free centre.
void houses(QPainter& p, QPointF c, double rx, double ry, double inner, int count,
            const std::vector<QColor>& roofs, std::uint64_t seed)
{
    // The centres stay inside the ellipse but half a house can stick out, so callers pass radii a
    // few units smaller than the town's.
    Rng rng(seed);
    std::vector<QRectF> placed;
    // The limit of 30 tries per house ends the loop when the ellipse is too full, and then fewer
    // than `count` houses are drawn. For 34 houses it gives up after 1020 tries.
    for (int tries = 0; tries < count * 30 && int(placed.size()) < count; ++tries) {
        // `inner` is a fraction of the radii. Drawing the square of r evenly and taking the root
        // spreads houses evenly over the area; an even r would crowd them towards the middle. With
        // inner 0.4, the square runs from 0.16 to 1 and r from 0.4 to 1.
        const double a = rng.uniform(0, 2 * M_PI), r = std::sqrt(rng.uniform(inner * inner, 1.0));
        const QPointF at = c + QPointF(rx * r * std::cos(a), ry * r * std::sin(a));
        const double w = rng.uniform(3.5, 5.5), h = rng.uniform(3.0, 4.2);
        // The box is the house plus 0.6 on each side, so two boxes that just touch still leave 1.2
        // between their houses.
        const QRectF box(at.x() - w / 2 - 0.6, at.y() - h / 2 - 0.6, w + 1.2, h + 1.2);
        bool free = true;
        for (const QRectF& other : placed)
            free = free && !other.intersects(box);
        if (!free) continue;
        placed.push_back(box);
        // The roof is drawn from the generator only for a house that is kept, so a change to the
        // spacing or sizes also alters the houses after it. `roofs` needs at least one colour.
        house(p, at, w, h, roofs[std::size_t(rng.range(0, int(roofs.size()) - 1))]);
    }
}

// `base` is the foot of the pole, which rises 8 units north; the cloth flies 6 units to the east.
void flag(QPainter& p, QPointF base, const QColor& cloth)
{
    p.setPen(QPen(Ink, 0.8));
    p.drawLine(base, base + QPointF(0, -8));
    p.setPen(Qt::NoPen);
    p.setBrush(cloth);
    p.drawPolygon(QPolygonF({base + QPointF(0.4, -8), base + QPointF(6, -6.6), base + QPointF(0.4, -5)}));
}

void fields(QPainter& p, QPointF c, double angle, double w, double h, int strips, std::uint64_t seed)
{
    Rng rng(seed);
    // The strips are laid out round the origin and the painter moves and turns them, `angle` being
    // in degrees clockwise. The restore at the end also brings back the caller's pen and brush.
    p.save();
    p.translate(c);
    p.rotate(angle);
    const QColor crops[] = {QColor(196, 180, 96), QColor(150, 172, 84), QColor(176, 150, 90),
                            QColor(128, 156, 70)};
    // Each strip is drawn 0.6 narrower than its share, so the ground shows between them: 34 wide
    // in 5 strips gives 6.8 each, of which 6.2 is painted. `strips` must be above zero.
    const double sw = w / strips;
    for (int i = 0; i < strips; ++i) {
        QColor crop = crops[rng.range(0, 3)];
        crop.setAlpha(215);
        p.setPen(Qt::NoPen);
        p.setBrush(crop);
        p.drawRect(QRectF(-w / 2 + i * sw, -h / 2, sw - 0.6, h));
        p.setPen(QPen(QColor(90, 80, 40, 60), 0.5));
        // Furrows run across the strip every 2 units and stop 0.2 short of its painted edge. A
        // height of 20 gives ten of them, from -8.5 to 9.5.
        for (double y = -h / 2 + 1.5; y < h / 2; y += 2.0)
            p.drawLine(QPointF(-w / 2 + i * sw, y), QPointF(-w / 2 + (i + 1) * sw - 0.8, y));
    }
    p.setPen(QPen(QColor(92, 76, 44, 120), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(-w / 2, -h / 2, w, h));
    p.restore();
}

void narootuh(QPainter& p, const PlaceDef& d)
{
    const QPointF c = d.centre;
    // The fields go down first so that the town's ground and wall cover any part of them that
    // reaches inside.
    fields(p, c + QPointF(-40, 26), -14, 34, 20, 5, 11);
    fields(p, c + QPointF(-8, 38), 6, 28, 14, 4, 12);
    fields(p, c + QPointF(-48, -4), 80, 22, 16, 3, 13);
    plaza(p, c, d.rx, d.ry, QColor(196, 178, 138));
    // The free centre of 0.4 leaves room for the keep. The widest house reaches 2.75 from its
    // middle, within the 3.2 taken off the radii, and the wall is drawn later over any overlap.
    houses(p, c, d.rx - 3.2, d.ry - 3.2, 0.4, 34,
           {QColor(176, 74, 52), QColor(160, 90, 60), QColor(186, 102, 64), QColor(150, 64, 48)}, 101);
    // the keep
    house(p, c + QPointF(0, -1), 8, 6.5, QColor(92, 104, 150));
    roundTower(p, c + QPointF(3.6, -3.6), 2.0, QColor(210, 200, 180), QColor(92, 104, 150));
    // The gates open a little north of east, a little south of west, and due south.
    wallRing(p, c, d.rx, d.ry, QColor(214, 204, 182), QColor(168, 72, 50), 7, {-0.35, 2.8, M_PI / 2});
    flag(p, c + QPointF(3.6, -4.5), QColor(200, 40, 40));
}

void cargoStation(QPainter& p, const PlaceDef& d)
{
    const QPointF c = d.centre;
    fields(p, c + QPointF(-30, -26), 20, 26, 16, 4, 21);
    // docks out to the river on the east side, with boats
    p.setPen(QPen(QColor(96, 66, 40), 2.4, Qt::SolidLine, Qt::FlatCap));
    // Each dock is stroked twice, wide and dark, then narrow and light, which leaves a dark edge
    // along the planks. The docks start 2 units inside the rim, so the ground drawn afterwards
    // hides their inner ends.
    p.drawLine(c + QPointF(d.rx - 2, -4), c + QPointF(d.rx + 13, -5));
    p.drawLine(c + QPointF(d.rx - 2, 5), c + QPointF(d.rx + 13, 6));
    p.setPen(QPen(QColor(150, 110, 70), 1.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(c + QPointF(d.rx - 2, -4), c + QPointF(d.rx + 13, -5));
    p.drawLine(c + QPointF(d.rx - 2, 5), c + QPointF(d.rx + 13, 6));
    for (const QPointF at : {c + QPointF(d.rx + 16, 0.5), c + QPointF(d.rx + 17, 12)}) {
        p.setPen(QPen(Ink, 0.6));
        p.setBrush(QColor(120, 80, 48));
        p.drawEllipse(at, 1.4, 3.6);
        p.setBrush(QColor(236, 226, 200));
        p.drawRect(QRectF(at.x() - 0.6, at.y() - 2.5, 1.2, 3));
    }
    plaza(p, c, d.rx, d.ry, QColor(186, 164, 120));
    // warehouses in rows
    const QColor roofs[] = {QColor(132, 86, 56), QColor(112, 74, 50), QColor(150, 100, 62)};
    int k = 0;
    // The grid has rows at -7, -1.8 and 3.4 and columns at -11, -2.5 and 6, so at most nine
    // warehouses.
    for (double y = -7; y <= 7; y += 5.2)
        for (double x = -11; x <= 11; x += 8.5) {
            // Slots whose centre falls outside a slightly smaller ellipse are skipped. They do not
            // advance k, so the three roof colours keep their rotation over the houses actually
            // drawn.
            if (std::pow(x / (d.rx - 3), 2) + std::pow(y / (d.ry - 2), 2) > 1.0) continue;
            house(p, c + QPointF(x, y), 7.2, 3.6, roofs[k++ % 3]);
        }
    // a wooden palisade
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(70, 48, 30), 2.6));
    p.drawEllipse(c, d.rx, d.ry);
    // Light dots over the solid dark line read as the tops of single stakes.
    p.setPen(QPen(QColor(150, 108, 66), 1.4, Qt::DotLine));
    p.drawEllipse(c, d.rx, d.ry);
    // a crane by the docks
    p.setPen(QPen(Ink, 1.0));
    p.drawLine(c + QPointF(d.rx + 4, -4), c + QPointF(d.rx + 8, -14));
    p.drawLine(c + QPointF(d.rx + 8, -14), c + QPointF(d.rx + 14, -10));
    flag(p, c + QPointF(-2, -6), QColor(40, 100, 190));
}

void mine(QPainter& p, const PlaceDef& d)
{
    const QPointF c = d.centre;
    // rock face with the mine's mouth to the north of the houses
    QPolygonF rockFace;
    // Heights of the ridge above the centre, one for each of the eleven points 3.4 apart from -17
    // to 17. The loop below counts to 10, so the two must change together.
    const double jag[] = {-8, -14, -18, -15, -22, -19, -23, -17, -20, -13, -9};
    for (int k = 0; k <= 10; ++k)
        rockFace << c + QPointF(-17 + k * 3.4, jag[k]);
    rockFace << c + QPointF(17, -7) << c + QPointF(-17, -7);
    p.setPen(QPen(QColor(60, 52, 46), 0.8));
    QLinearGradient g(c + QPointF(-10, -22), c + QPointF(8, -6));
    g.setColorAt(0, QColor(176, 166, 150));
    g.setColorAt(1, QColor(88, 80, 72));
    p.setBrush(g);
    p.drawPolygon(rockFace);
    p.setPen(QPen(QColor(70, 62, 56), 0.6));
    p.drawLine(c + QPointF(-11, -16), c + QPointF(-8, -9));
    p.drawLine(c + QPointF(9, -18), c + QPointF(12, -10));
    p.setPen(QPen(Ink, 0.8));
    p.setBrush(QColor(20, 16, 14));
    // Angles here are in sixteenths of a degree, so this is the upper half of the ellipse. The box
    // runs from -16 to -4, which puts the flat foot of the mouth at -10, where the props and the
    // track begin.
    p.drawChord(QRectF(c.x() - 4, c.y() - 16, 8, 12), 0, 180 * 16);
    p.setPen(QPen(QColor(122, 84, 50), 1.2));
    p.drawLine(c + QPointF(-4, -10), c + QPointF(-4, -14));
    p.drawLine(c + QPointF(4, -10), c + QPointF(4, -14));
    p.drawLine(c + QPointF(-4.5, -14.5), c + QPointF(4.5, -14.5));
    // spoil heaps and the cart track
    for (const QPointF at : {c + QPointF(-19, 2), c + QPointF(19, 4)}) {
        QRadialGradient heap(at - QPointF(1.5, 1.5), 5);
        heap.setColorAt(0, QColor(150, 140, 130));
        heap.setColorAt(1, QColor(84, 78, 72));
        p.setPen(Qt::NoPen);
        p.setBrush(heap);
        p.drawEllipse(at, 4.5, 3.5);
    }
    // The ground comes after the rock and the heaps and covers whatever of them reaches into the
    // village; the track and then the houses go on top.
    plaza(p, c + QPointF(0, 2), d.rx - 1, d.ry - 2, QColor(170, 156, 130));
    p.setPen(QPen(QColor(60, 50, 44), 1.0, Qt::DashLine));
    p.drawLine(c + QPointF(0, -10), c + QPointF(0, 10));
    houses(p, c + QPointF(0, 3), d.rx - 2.5, d.ry - 3.5, 0.35, 14,
           {QColor(96, 100, 112), QColor(112, 116, 124), QColor(130, 92, 64)}, 303);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(70, 48, 30), 1.6, Qt::DotLine));
    p.drawEllipse(c + QPointF(0, 2), d.rx, d.ry - 1);
    flag(p, c + QPointF(6, -2), QColor(220, 180, 40));
}

void pub(QPainter& p, const PlaceDef& d)
{
    const QPointF c = d.centre;
    plaza(p, c, d.rx, d.ry, QColor(184, 166, 126));
    // fence round the yard
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(110, 78, 46), 1.0, Qt::DashLine));
    p.drawEllipse(c, d.rx, d.ry);
    house(p, c + QPointF(-1, 1), 12, 7, QColor(168, 104, 56));
    house(p, c + QPointF(7, 5), 5, 4, QColor(140, 96, 60));
    house(p, c + QPointF(-8, 5), 4, 3.5, QColor(150, 90, 58));
    // the giant bird perched on the roof, wings spread
    p.save();
    p.translate(c + QPointF(-1, -3));
    QPainterPath bird;
    // The outline goes from the neck along the left wing to its tip at -12, back to the tail, and
    // returns by the right wing. The right side mirrors the left point for point, so a change to
    // one wing needs the same change in the other.
    bird.moveTo(0, -1);
    bird.cubicTo(-4, -6, -9, -6, -12, -3);
    bird.cubicTo(-8, -3, -5, -1, -2, 1);
    bird.lineTo(-1, 4);
    bird.lineTo(1, 4);
    bird.lineTo(2, 1);
    bird.cubicTo(5, -1, 8, -3, 12, -3);
    bird.cubicTo(9, -6, 4, -6, 0, -1);
    p.setPen(QPen(QColor(40, 20, 8), 0.9));
    p.setBrush(QColor(150, 76, 30));
    p.drawPath(bird);
    p.setBrush(QColor(236, 200, 80));
    p.drawEllipse(QPointF(0, -2.2), 1.4, 1.4);
    p.restore();
}

void fort(QPainter& p, const PlaceDef& d)
{
    const QPointF c = d.centre;
    // The fort is a rectangle, set 2 units inside the place's extent on every side; the tents,
    // walls, towers and gate are all measured from it.
    const QRectF box(c.x() - d.rx + 2, c.y() - d.ry + 2, 2 * d.rx - 4, 2 * d.ry - 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 150, 110));
    p.drawRect(box);
    // tents in rows and the commander's pavilion
    Rng rng(505);
    for (double y = box.top() + 4; y < box.bottom() - 2; y += 6)
        for (double x = box.left() + 4; x < box.right() - 2; x += 6.5) {
            // Slots within 5 units of the centre in both directions stay empty for the pavilion,
            // whose radii are 3.6 and 3.2.
            if (std::abs(x - c.x()) < 5 && std::abs(y - c.y()) < 5) continue;
            // Only x is shifted, so the rows stay level while the columns lose their stiffness.
            const QPointF at(x + rng.uniform(-0.6, 0.6), y);
            p.setPen(QPen(QColor(80, 70, 56), 0.5));
            p.setBrush(QColor(232, 222, 196));
            p.drawPolygon(
                QPolygonF({at + QPointF(-2.4, 1.8), at + QPointF(0, -2.2), at + QPointF(2.4, 1.8)}));
            p.setBrush(QColor(176, 164, 140));
            // A darker triangle over the right part of the tent makes its shaded side.
            p.drawPolygon(QPolygonF({at + QPointF(0, -2.2), at + QPointF(2.4, 1.8), at + QPointF(0.6, 1.8)}));
        }
    p.setPen(QPen(Ink, 0.6));
    p.setBrush(QColor(176, 46, 40));
    p.drawEllipse(c, 3.6, 3.2);
    p.setBrush(QColor(220, 80, 64));
    p.drawEllipse(c + QPointF(-0.8, -0.8), 1.6, 1.4);
    // palisade of stakes and corner towers
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 80), 3.2));
    p.drawRect(box.translated(1, 1));
    p.setPen(QPen(QColor(74, 50, 30), 2.8));
    p.drawRect(box);
    p.setPen(QPen(QColor(160, 118, 72), 1.4, Qt::DotLine));
    p.drawRect(box);
    for (const QPointF corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        p.setPen(QPen(Ink, 0.7));
        p.setBrush(QColor(130, 92, 56));
        p.drawRect(QRectF(corner.x() - 2.6, corner.y() - 2.6, 5.2, 5.2));
        p.setBrush(QColor(170, 128, 80));
        p.drawRect(QRectF(corner.x() - 1.6, corner.y() - 1.6, 3.2, 3.2));
    }
    // the south gate
    p.setPen(QPen(QColor(170, 150, 110), 3.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(c.x() - 2.5, box.bottom()), QPointF(c.x() + 2.5, box.bottom()));
    flag(p, c + QPointF(0, -3), QColor(200, 40, 40));
}

void priestCity(QPainter& p, const PlaceDef& d)
{
    const QPointF c = d.centre;
    plaza(p, c, d.rx, d.ry, QColor(212, 204, 184));
    houses(p, c, d.rx - 3, d.ry - 3, 0.45, 30,
           {QColor(74, 96, 146), QColor(86, 110, 160), QColor(64, 84, 128)}, 606);
    // the cathedral: a cross of white halls round a golden dome
    p.setPen(QPen(Ink, 0.6));
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRect(QRectF(c.x() - 8 + 1, c.y() - 2.5 + 1, 16, 5));
    p.setBrush(QColor(236, 232, 222));
    p.drawRect(QRectF(c.x() - 8, c.y() - 2.5, 16, 5));
    // The second hall's outline cuts across the first one, but the dome hides the crossing: its
    // corners lie 2.5 out both ways, about 3.54 from the centre, and the dome's radius is 3.6.
    p.drawRect(QRectF(c.x() - 2.5, c.y() - 7, 5, 14));
    QRadialGradient gold(c - QPointF(1.5, 1.5), 5);
    gold.setColorAt(0, QColor(255, 240, 160));
    gold.setColorAt(0.6, QColor(216, 170, 60));
    gold.setColorAt(1, QColor(150, 104, 30));
    p.setBrush(gold);
    p.drawEllipse(c, 3.6, 3.6);
    // The gates open due east, slightly west of south, and slightly west of north.
    wallRing(p, c, d.rx, d.ry, QColor(240, 236, 226), QColor(74, 96, 146), 8,
             {0.0, M_PI * 0.55, -M_PI * 0.6});
}

void cave(QPainter& p, const PlaceDef& d)
{
    const QPointF c = d.centre;
    // The mound has a fixed size; only the place's centre is used here, not its radii.
    QPainterPath mound;
    mound.moveTo(c + QPointF(-15, 8));
    mound.cubicTo(c + QPointF(-16, -8), c + QPointF(-6, -16), c + QPointF(4, -14));
    mound.cubicTo(c + QPointF(14, -12), c + QPointF(18, -2), c + QPointF(15, 8));
    mound.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawPath(mound.translated(2, 2));
    QLinearGradient g(c + QPointF(-10, -14), c + QPointF(10, 8));
    g.setColorAt(0, QColor(176, 164, 148));
    g.setColorAt(1, QColor(86, 76, 68));
    p.setPen(QPen(Ink, 0.9));
    p.setBrush(g);
    p.drawPath(mound);
    p.setPen(QPen(QColor(60, 52, 46), 0.6));
    p.drawLine(c + QPointF(-9, -6), c + QPointF(-4, -1));
    p.drawLine(c + QPointF(6, -9), c + QPointF(10, -3));
    // the dark mouth with torches either side
    p.setPen(QPen(Ink, 0.8));
    p.setBrush(QColor(14, 10, 10));
    // The upper half of a 12 by 16 ellipse: the arch starts 4 above the centre and its flat foot
    // lies 4 below it.
    p.drawChord(QRectF(c.x() - 6, c.y() - 4, 12, 16), 0, 180 * 16);
    for (const QPointF at : {c + QPointF(-8.5, 2), c + QPointF(8.5, 2)}) {
        // The glow fades to fully transparent at radius 4, the radius of the circle it fills, so
        // no rim shows.
        QRadialGradient glow(at, 4);
        glow.setColorAt(0, QColor(255, 220, 120, 230));
        glow.setColorAt(1, QColor(255, 120, 20, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(at, 4, 4);
    }
}

void ruin(QPainter& p, const PlaceDef& d)
{
    const QPointF c = d.centre;
    // a paved floor, cracked and grown over
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawEllipse(c + QPointF(1.2, 1.2), d.rx, d.ry);
    p.setBrush(QColor(168, 160, 140));
    p.drawEllipse(c, d.rx, d.ry);
    p.setBrush(QColor(92, 130, 70, 170));
    p.drawEllipse(c + QPointF(-4, 3), 4, 3);
    p.drawEllipse(c + QPointF(5, -4), 3, 2.4);
    // broken walls round it, with gaps
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 5; ++k) {
        // Five arcs of 44 degrees, one every 72, leave gaps of 28. drawArc counts sixteenths of a
        // degree anticlockwise from east, the opposite direction to the angles in wallRing.
        const double a0 = k * 72.0 + 10, span = 44.0;
        const QRectF ring(c.x() - d.rx + 1, c.y() - d.ry + 1, 2 * d.rx - 2, 2 * d.ry - 2);
        p.setPen(QPen(Ink, 2.6, Qt::SolidLine, Qt::FlatCap));
        p.drawArc(ring, int(a0 * 16), int(span * 16));
        p.setPen(QPen(QColor(222, 214, 196), 1.5, Qt::SolidLine, Qt::FlatCap));
        p.drawArc(ring, int(a0 * 16), int(span * 16));
    }
    // stairs down into the dark
    p.setPen(QPen(Ink, 0.6));
    p.setBrush(QColor(16, 14, 16));
    p.drawRect(QRectF(c.x() - 3.5, c.y() - 3, 7, 6.5));
    p.setPen(QPen(QColor(190, 182, 164), 0.8));
    // Three step edges, at 2.3, 0.6 and -1.1 from the centre, all inside the pit.
    for (int k = 0; k < 3; ++k)
        p.drawLine(QPointF(c.x() - 3.5, c.y() + 2.3 - k * 1.7), QPointF(c.x() + 3.5, c.y() + 2.3 - k * 1.7));
    // fallen stones and two standing pillars
    Rng rng(707);
    for (int i = 0; i < 6; ++i) {
        // Stones may fall up to 3 units beyond the floor's extent, so some can lie outside the
        // ring of walls.
        const QPointF at = c + QPointF(rng.uniform(-d.rx - 3, d.rx + 3), rng.uniform(-d.ry - 3, d.ry + 3));
        p.setPen(QPen(Ink, 0.4));
        p.setBrush(QColor(196, 188, 170));
        p.drawRect(QRectF(at.x() - 0.9, at.y() - 0.7, 1.8, 1.4));
    }
    for (const QPointF at : {c + QPointF(-6.5, -5), c + QPointF(6.5, 4.5)}) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 80));
        p.drawRect(QRectF(at.x() - 0.5, at.y() - 0.5, 4.5, 2.2));
        p.setPen(QPen(Ink, 0.5));
        p.setBrush(QColor(232, 226, 210));
        p.drawRect(QRectF(at.x() - 1.2, at.y() - 4.5, 2.4, 5));
    }
}

void tower(QPainter& p, const PlaceDef& d)
{
    // The tower stands on the pin's tip and rises to the north.
    const QPointF base = QPointF(d.tip);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    // The shadow stretches far to the south-east to suggest height, and is drawn first so that the
    // tower's foot covers its near end.
    p.drawPolygon(QPolygonF(
        {base + QPointF(-5, 0), base + QPointF(5, 0), base + QPointF(22, 10), base + QPointF(14, 13)}));
    p.setBrush(QColor(90, 80, 96));
    p.drawEllipse(base, 6.5, 2.5);
    // Shading from light on the left to dark on the right makes the flat rectangle look like a
    // round shaft.
    QLinearGradient body(base + QPointF(-5, 0), base + QPointF(5, 0));
    body.setColorAt(0, QColor(150, 132, 162));
    body.setColorAt(0.45, QColor(112, 96, 124));
    body.setColorAt(1, QColor(58, 48, 66));
    p.setPen(QPen(Ink, 0.8));
    p.setBrush(body);
    p.drawRect(QRectF(base.x() - 5, base.y() - 19, 10, 19));
    p.drawEllipse(base + QPointF(0, 0), 5, 1.6);
    // windows lit from inside
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 210, 100));
    for (int k = 0; k < 3; ++k)
        p.drawRect(QRectF(base.x() - 0.8, base.y() - 16 + k * 5, 1.6, 2.4));
    // the pointed roof
    QLinearGradient roof(base + QPointF(-6, -20), base + QPointF(6, -20));
    roof.setColorAt(0, QColor(170, 60, 70));
    roof.setColorAt(1, QColor(90, 24, 36));
    p.setPen(QPen(Ink, 0.8));
    p.setBrush(roof);
    // The eaves reach 2 units past the shaft on both sides, and the tip stands 31 north of the
    // pin's tip.
    p.drawPolygon(QPolygonF({base + QPointF(-7, -19), base + QPointF(0, -31), base + QPointF(7, -19)}));
}

void demonBase(QPainter& p, const PlaceDef& d)
{
    const QPointF c = d.centre;
    QRadialGradient glow(c, d.rx * 1.7);
    glow.setColorAt(0, QColor(255, 60, 20, 120));
    glow.setColorAt(1, QColor(255, 40, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, d.rx * 1.7, d.ry * 1.7);
    // a moat of fire
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 110, 30, 220), 2.2));
    p.drawEllipse(c, d.rx, d.ry);
    p.setPen(QPen(QColor(255, 220, 120, 200), 0.7));
    p.drawEllipse(c, d.rx, d.ry);
    // jagged black walls
    QPolygonF wall;
    const int spikes = 22;
    // 44 points, about 8.2 degrees apart, alternate between 0.8 and the full radius, which gives
    // 22 spikes. The 3 taken off the radii keeps the spikes inside the moat.
    for (int i = 0; i < spikes * 2; ++i) {
        const double a = M_PI * i / spikes;
        const double r = i % 2 ? 1.0 : 0.8;
        wall << c + QPointF((d.rx - 3) * r * std::cos(a), (d.ry - 3) * r * std::sin(a));
    }
    p.setPen(QPen(QColor(20, 10, 10), 1.0));
    p.setBrush(QColor(46, 30, 32));
    p.drawPolygon(wall);
    p.setBrush(QColor(70, 50, 52));
    // A lighter court covers the middle of the star, leaving the dark spikes as a ring. The
    // place's radii must be larger than 8 and 7 for it to have any size.
    p.drawEllipse(c, d.rx - 8, d.ry - 7);
    // the keep with its horns
    p.setBrush(QColor(28, 18, 20));
    p.drawPolygon(
        QPolygonF({c + QPointF(-6, 4), c + QPointF(-7, -8), c + QPointF(-3, -3), c + QPointF(0, -13),
                   c + QPointF(3, -3), c + QPointF(7, -8), c + QPointF(6, 4)}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 70, 30));
    p.drawRect(QRectF(c.x() - 3, c.y() - 1, 1.6, 2.2));
    p.drawRect(QRectF(c.x() + 1.4, c.y() - 1, 1.6, 2.2));
    p.setBrush(QColor(255, 170, 60));
    // The lit gate's flat foot is at 4 below the centre, level with the foot of the keep.
    p.drawChord(QRectF(c.x() - 2, c.y() + 1, 4, 6), 0, 180 * 16);
}

void hamlet(QPainter& p, QPointF c, std::uint64_t seed)
{
    // This generator, the field and the houses use seed, seed + 1 and seed + 2, so hamlet seeds
    // must be at least 3 apart to share none.
    Rng rng(seed);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(176, 160, 118, 140));
    p.drawEllipse(c, HamletRadius - 1.5, HamletRadius - 2.5);
    fields(p, c + QPointF(rng.uniform(-14, 14), 14), rng.uniform(-20, 20), 16, 10, 3, seed + 1);
    houses(p, c, HamletRadius - 2.5, HamletRadius - 3, 0.0, rng.range(3, 5),
           {QColor(168, 96, 60), QColor(150, 84, 56), QColor(120, 100, 80)}, seed + 2);
}

} // namespace

void paintPlaces(QPainter& p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The seed grows by 10 before each use, so the first hamlet gets 4010. It depends on the
    // position in the list: a hamlet inserted in the middle changes the look of all those after
    // it.
    std::uint64_t seed = 4000;
    for (const QPointF& at : geography().hamlets)
        hamlet(p, at, seed += 10);
    for (const PlaceDef& d : geography().places) {
        // There is no default, so a new style draws nothing until it gets a case here.
        switch (d.style) {
        case PlaceStyle::Narootuh:
            narootuh(p, d);
            break;
        case PlaceStyle::CargoStation:
            cargoStation(p, d);
            break;
        case PlaceStyle::Mine:
            mine(p, d);
            break;
        case PlaceStyle::Pub:
            pub(p, d);
            break;
        case PlaceStyle::Fort:
            fort(p, d);
            break;
        case PlaceStyle::PriestCity:
            priestCity(p, d);
            break;
        case PlaceStyle::Cave:
            cave(p, d);
            break;
        case PlaceStyle::Ruin:
            ruin(p, d);
            break;
        case PlaceStyle::Tower:
            tower(p, d);
            break;
        case PlaceStyle::DemonBase:
            demonBase(p, d);
            break;
        }
    }
    p.restore();
}

} // namespace art::world
