/*
 * Places ready-made furniture in a town, from fountains and stalls to wagons and training dummies.
 * Most functions hand Town::prop a layer, a footprint for the material map, a height and a closure
 * that paints the piece, and some also add spots or a light. The closures run only when the
 * picture is painted, so they capture by value and need nothing from the calling function to stay
 * alive. Each one saves and restores the painter, which keeps pens, brushes and transforms from
 * leaking into the next piece. Because footprints are written as pieces are added, the order of
 * calls decides what later pieces find taken, and everything must be added before Town::finish().
 */
#include "TownProps.h"

#include <cmath>

namespace art::town {

namespace {

// Takes half sizes and an angle in radians, with the same u and v axes as Building. With angle 0,
// hw 5.5 and hd 3.6 the corners lie at c ± 5.5 across and c ± 3.6 down.
QPainterPath rotatedRect(QPointF c, double hw, double hd, double angle)
{
    const QPointF u(std::cos(angle), std::sin(angle)), v(-std::sin(angle), std::cos(angle));
    QPainterPath p;
    p.addPolygon(
        QPolygonF({c - u * hw - v * hd, c + u * hw - v * hd, c + u * hw + v * hd, c - u * hw + v * hd}));
    p.closeSubpath();
    return p;
}

} // namespace

// The rings are painted from the outside in, each covering the middle of the one before, so their
// order matters. The rim is lit from the upper left while the water is brightest at the lower
// right, which makes the basin look sunken.
void fountain(Town& t, QPointF c, double r)
{
    t.prop(1, circlePath(c, r), M_Prop, 0.6, [c, r](QPainter& p) {
        p.save();
        p.setPen(QPen(QColor(84, 80, 74), 1.0));
        QRadialGradient rim(c - QPointF(r * 0.4, r * 0.4), r * 1.5);
        rim.setColorAt(0, QColor(214, 208, 194));
        rim.setColorAt(1, QColor(140, 134, 122));
        p.setBrush(rim);
        p.drawEllipse(c, r, r);
        QRadialGradient water(c + QPointF(r * 0.2, r * 0.2), r);
        water.setColorAt(0, QColor(120, 186, 206));
        water.setColorAt(1, QColor(44, 104, 140));
        p.setBrush(water);
        p.setPen(QPen(QColor(70, 70, 66), 0.6));
        p.drawEllipse(c, r * 0.74, r * 0.74);
        p.setPen(QPen(QColor(220, 240, 246, 160), 0.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, r * 0.5, r * 0.5);
        p.setPen(QPen(QColor(90, 86, 80), 0.6));
        p.setBrush(QColor(196, 190, 178));
        p.drawEllipse(c, r * 0.24, r * 0.24);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 250, 255));
        p.drawEllipse(c - QPointF(0.5, 0.5), r * 0.1, r * 0.1);
        p.restore();
    });
    // Eight places to stand in a ring, an eighth of a turn apart. The 0.39 radians turn the ring
    // by about half a step, so none lies straight along an axis. The ring is 5.5 outside the rim
    // to stay off the footprint: with r = 10 the spots are 15.5 from the centre, facing outwards.
    for (int k = 0; k < 8; ++k) {
        const double a = k * 3.14159265 / 4 + 0.39;
        t.spot(c + QPointF(std::cos(a), std::sin(a)) * (r + 5.5), QStringLiteral("square"),
               QPointF(std::cos(a), std::sin(a)));
    }
}

// The seed only picks one of four colour pairs, so seeds 1 and 5 look alike. It must not be
// negative, because the remainder is used directly as an array index.
void marketStall(Town& t, QPointF c, int seed)
{
    static const QColor stripes[][2] = {{{196, 58, 48}, {236, 226, 206}},
                                        {{58, 120, 78}, {232, 214, 120}},
                                        {{52, 86, 150}, {230, 226, 214}},
                                        {{214, 140, 40}, {246, 236, 200}}};
    const QColor a = stripes[seed % 4][0], b = stripes[seed % 4][1];
    const QRectF r(c - QPointF(5, 3.5), QSizeF(10, 7));
    t.prop(1, rectPath(r), M_Prop, 0.9, [r, a, b](QPainter& p) {
        p.save();
        p.setPen(Qt::NoPen);
        // Five stripes, each 2 wide on the 10 wide awning. Even ones take colour a and odd ones b,
        // so both outer edges show a.
        for (int i = 0; i < 5; ++i) {
            const QRectF s(r.left() + i * r.width() / 5, r.top(), r.width() / 5, r.height());
            QLinearGradient g(s.topLeft(), s.bottomLeft());
            const QColor c0 = i % 2 ? b : a;
            g.setColorAt(0, shade(c0, 1.12));
            g.setColorAt(1, shade(c0, 0.82));
            p.setBrush(g);
            p.drawRect(s);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(shade(a, 0.45), 0.7));
        p.drawRect(r);
        p.restore();
    });
    // The awning ends 3.5 below the centre, so this spot is 3.5 clear of its lower edge.
    t.spot(c + QPointF(0, 7), QStringLiteral("merchant-stall"), QPointF(1, 0));
}

void well(Town& t, QPointF c)
{
    t.prop(1, circlePath(c, 4.2), M_Prop, 0.7, [c](QPainter& p) {
        p.save();
        p.setPen(QPen(QColor(70, 66, 60), 0.8));
        p.setBrush(QColor(170, 164, 150));
        p.drawEllipse(c, 4, 4);
        p.setBrush(QColor(30, 40, 48));
        p.drawEllipse(c, 2.3, 2.3);
        p.setPen(QPen(QColor(96, 66, 38), 1.2));
        p.drawLine(c + QPointF(-4.5, 0), c + QPointF(4.5, 0));
        p.restore();
    });
}

// The yard's ground is laid first so that the dummies' footprints land on top of it. The fence and
// the three spots are placed as fractions of r and scale with the yard.
void trainingYard(Town& t, const QRectF& r)
{
    QPainterPath yard;
    yard.addRoundedRect(r, 4, 4);
    t.area(yard, M_Yard);
    // a rail fence with an opening to the upper side
    for (int i = 0; i < 4; ++i) {
        // Four dummies in a zigzag: they stand at 20, 40, 60 and 80 percent of the width,
        // alternating between 42 and 62 percent of the height.
        const QPointF c(r.left() + r.width() * (0.2 + 0.2 * i), r.top() + r.height() * (i % 2 ? 0.62 : 0.42));
        t.prop(1, circlePath(c, 2.0), M_Prop, 0.9, [c](QPainter& p) {
            p.save();
            p.setPen(QPen(QColor(96, 70, 40), 1.2));
            p.drawLine(c + QPointF(-2.6, -0.6), c + QPointF(2.6, -0.6));
            p.setPen(QPen(QColor(60, 44, 26), 0.6));
            p.setBrush(QColor(214, 186, 110));
            p.drawEllipse(c, 1.9, 1.9);
            p.setBrush(QColor(196, 150, 100));
            p.drawEllipse(c - QPointF(0, 0.4), 1.0, 1.0);
            p.restore();
        });
    }
    // The fence is paint only: an empty footprint with M_None takes no ground, and layer 0 keeps
    // it beneath the dummies.
    t.prop(0, QPainterPath(), M_None, 0, [r](QPainter& p) {
        p.save();
        p.setPen(QPen(QColor(110, 80, 48), 1.0));
        p.setBrush(Qt::NoBrush);
        QPainterPath fence;
        // Runs from 40 percent of the top edge round the yard to 60 percent, leaving a gap of a
        // fifth of the width, 10 on a yard 50 wide. The path must stay open, since closing it
        // would draw a line across the entrance.
        fence.moveTo(r.left() + r.width() * 0.4, r.top());
        fence.lineTo(r.left(), r.top());
        fence.lineTo(r.left(), r.bottom());
        fence.lineTo(r.right(), r.bottom());
        fence.lineTo(r.right(), r.top());
        fence.lineTo(r.left() + r.width() * 0.6, r.top());
        p.drawPath(fence);
        p.restore();
    });
    t.spot(r.center() + QPointF(0, -r.height() * 0.1), QStringLiteral("training"), QPointF(1, 0));
    t.spot(r.center() + QPointF(-r.width() * 0.28, r.height() * 0.26), QStringLiteral("training"),
           QPointF(1, 0));
    t.spot(r.center() + QPointF(r.width() * 0.28, r.height() * 0.26), QStringLiteral("training"),
           QPointF(1, 0));
}

// c is the corner where the pile starts, not its middle; rows of three grow right and down from
// there. The local generator repeats a pile for the same seed and leaves the town's own random
// sequence untouched. A count of zero adds nothing.
void crates(Town& t, QPointF c, int count, int seed)
{
    Rng rng(std::uint64_t(seed) * 31 + 7);
    for (int i = 0; i < count; ++i) {
        // Column is i % 3 and row is i / 3, so i = 4 starts at (4.6, 4.6) before the jitter of up
        // to 0.5 each way.
        const QPointF q = c + QPointF((i % 3) * 4.6, (i / 3) * 4.6) +
                          QPointF(rng.uniform(-0.5, 0.5), rng.uniform(-0.5, 0.5));
        const bool barrel = rng.chance(0.3);
        const QRectF r(q, QSizeF(4.2, 4.2));
        t.prop(1, rectPath(r.adjusted(-0.5, -0.5, 0.5, 0.5)), M_Prop, 0.8, [r, barrel](QPainter& p) {
            if (barrel)
                drawBarrel(p, r.center(), 2.1);
            else
                drawCrate(p, r);
        });
    }
}

// Goes in as a Building rather than a prop, so it is handled with the houses. Door side 0 is +v,
// which at angle 0 faces down the picture.
void tent(Town& t, QPointF c, double hw, double hd, double angle, QColor canvas, const QString& kind)
{
    Building b;
    b.c = c;
    b.hw = hw;
    b.hd = hd;
    b.angle = angle;
    b.roof = Roof::Canvas;
    b.colour = canvas;
    b.doorSide = 0;
    b.kind = kind;
    b.gable = true;
    b.height = 1.0;
    t.building(b);
}

void cart(Town& t, QPointF c, double angle, bool loaded, QColor load)
{
    t.prop(1, rotatedRect(c, 5.5, 3.6, angle), M_Prop, 0.8, [c, angle, loaded, load](QPainter& p) {
        p.save();
        p.translate(c);
        // QPainter turns in degrees while the footprint uses radians. Translating first makes the
        // cart turn about c, so the painting lines up with rotatedRect.
        p.rotate(angle * 180 / 3.14159265);
        p.setPen(QPen(QColor(40, 30, 22), 0.7));
        p.setBrush(QColor(50, 46, 44));
        // Wheels come before the body, which then hides all but their outer 1.0 on either side.
        p.drawRect(QRectF(-4.2, -4.0, 2.2, 8.0));
        p.drawRect(QRectF(2.0, -4.0, 2.2, 8.0));
        p.setBrush(QColor(140, 98, 56));
        p.drawRect(QRectF(-5.0, -3.0, 10.0, 6.0));
        if (loaded) {
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 6; ++i) {
                p.setBrush(shade(load, 0.8 + 0.08 * i));
                // Six heaps in two rows of three, brightening from 0.8 to 1.2 of the load colour;
                // i = 4 lands at (-0.2, 1.2).
                p.drawEllipse(QPointF(-3.2 + (i % 3) * 3.0, -1.2 + (i / 3) * 2.4), 1.5, 1.3);
            }
        } else {
            p.setBrush(QColor(92, 64, 36));
            p.drawRect(QRectF(-4.0, -2.0, 8.0, 4.0));
        }
        p.restore();
    });
}

void wagon(Town& t, QPointF c, double angle, QColor body, bool covered)
{
    t.prop(1, rotatedRect(c, 11.5, 4.6, angle), M_Prop, 1.0, [c, angle, body, covered](QPainter& p) {
        p.save();
        p.translate(c);
        p.rotate(angle * 180 / 3.14159265);
        p.setPen(QPen(QColor(30, 26, 22), 0.8));
        p.setBrush(QColor(40, 38, 36));
        // The undercarriage is 24 long under a 22 long body, so 1 shows at both ends.
        p.drawRect(QRectF(-12, -3.2, 24, 6.4));
        QLinearGradient g(0, -4.5, 0, 4.5);
        g.setColorAt(0, shade(body, 1.2));
        g.setColorAt(1, shade(body, 0.75));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(-11, -4.5, 22, 9), covered ? 3 : 1, covered ? 3 : 1);
        p.setPen(QPen(shade(body, 0.6), 0.6));
        if (covered) {
            // Roof ribs at x = -8, -4, 0, 4 and 8.
            for (double x = -8; x < 10; x += 4)
                p.drawLine(QPointF(x, -4.3), QPointF(x, 4.3));
        } else {
            p.setBrush(QColor(70, 62, 56));
            p.drawRect(QRectF(-9.5, -3, 19, 6));
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 8; ++i) {
                p.setBrush(shade(QColor(130, 110, 90), 0.8 + 0.05 * i));
                p.drawEllipse(QPointF(-7.5 + i * 2.2, (i % 2) ? 1.0 : -1.0), 1.6, 1.4);
            }
        }
        p.restore();
    });
}

// Only the pole takes ground. The cloth reaches 8 to the right of it on layer 2, above the
// buildings, without marking what lies beneath.
void flag(Town& t, QPointF c, QColor colour)
{
    t.prop(2, circlePath(c, 1.5), M_Prop, 2.0, [c, colour](QPainter& p) {
        p.save();
        p.setPen(QPen(QColor(40, 32, 24), 0.8));
        p.setBrush(QColor(120, 100, 70));
        p.drawEllipse(c, 1.1, 1.1);
        QPainterPath cloth;
        cloth.moveTo(c);
        cloth.quadTo(c + QPointF(4, -2.5), c + QPointF(8, -1.0));
        cloth.quadTo(c + QPointF(6.5, 1.2), c + QPointF(8, 3.0));
        cloth.quadTo(c + QPointF(4, 1.0), c + QPointF(0, 2.6));
        cloth.closeSubpath();
        p.setPen(QPen(shade(colour, 0.5), 0.5));
        p.setBrush(colour);
        p.drawPath(cloth);
        p.restore();
    });
}

void statue(Town& t, QPointF c, double r)
{
    t.prop(1, circlePath(c, r), M_Prop, 1.4, [c, r](QPainter& p) {
        p.save();
        p.setPen(QPen(QColor(80, 76, 70), 0.8));
        p.setBrush(QColor(176, 170, 158));
        p.drawRect(QRectF(c - QPointF(r, r), QSizeF(2 * r, 2 * r)));
        QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r);
        g.setColorAt(0, QColor(150, 190, 170));
        g.setColorAt(1, QColor(60, 100, 86));
        p.setBrush(g);
        p.drawEllipse(c, r * 0.62, r * 0.62);
        p.restore();
    });
}

void stoneLantern(Town& t, QPointF c)
{
    t.prop(1, circlePath(c, 2.2), M_Prop, 1.0, [c](QPainter& p) {
        p.save();
        p.setPen(QPen(QColor(70, 66, 60), 0.7));
        p.setBrush(QColor(166, 160, 148));
        p.drawRect(QRectF(c - QPointF(2.2, 2.2), QSizeF(4.4, 4.4)));
        p.setBrush(QColor(255, 214, 130));
        p.drawRect(QRectF(c - QPointF(1.0, 1.0), QSizeF(2.0, 2.0)));
        p.restore();
    });
    // The painted glow is just a bright square; the light itself is registered separately, smaller
    // and weaker than the lantern defaults.
    t.lantern(c, 9, QColor(255, 200, 120), 0.35);
}

void haystack(Town& t, QPointF c, double r)
{
    t.prop(1, circlePath(c, r), M_Prop, 0.8, [c, r](QPainter& p) {
        p.save();
        QRadialGradient g(c - QPointF(r * 0.35, r * 0.35), r * 1.3);
        g.setColorAt(0, QColor(236, 206, 128));
        g.setColorAt(1, QColor(160, 124, 60));
        p.setPen(QPen(QColor(120, 92, 44), 0.6));
        p.setBrush(g);
        p.drawEllipse(c, r, r);
        p.restore();
    });
}

void ore(Town& t, QPointF c, double r, QColor colour)
{
    t.prop(1, circlePath(c, r), M_Prop, 0.7, [c, r, colour](QPainter& p) {
        // Created inside the closure and seeded from the position, so painting the heap again
        // scatters the same lumps; a generator kept outside would move on between paintings. A
        // heap at (12.5, 30) gets seed 12530.
        Rng rng(std::uint64_t(c.x() * 1000 + c.y()));
        p.save();
        p.setPen(Qt::NoPen);
        QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.2);
        g.setColorAt(0, shade(colour, 1.25));
        g.setColorAt(1, shade(colour, 0.6));
        p.setBrush(g);
        p.drawEllipse(c, r, r * 0.9);
        // The number of lumps grows with the radius: r = 5 gives 10, and below 0.5 there are none.
        // Their centres stay within 0.7 r across and 0.6 r down, inside the flattened heap.
        for (int i = 0; i < int(r * 2); ++i) {
            const QPointF q = c + QPointF(rng.uniform(-r * 0.7, r * 0.7), rng.uniform(-r * 0.6, r * 0.6));
            p.setBrush(rng.chance(0.3) ? QColor(236, 198, 86) : shade(colour, rng.uniform(0.7, 1.3)));
            p.drawEllipse(q, 0.9, 0.8);
        }
        p.restore();
    });
}

void table(Town& t, QPointF c)
{
    // The footprint is wider than the table top because it includes the seats, which reach 5.9
    // from the centre on both sides.
    t.prop(1, rectPath(QRectF(c - QPointF(6.2, 2.4), QSizeF(12.4, 4.8))), M_Prop, 0.6, [c](QPainter& p) {
        p.save();
        p.setPen(QPen(QColor(70, 48, 28), 0.6));
        p.setBrush(QColor(166, 122, 74));
        p.drawRect(QRectF(c - QPointF(3.5, 2.2), QSizeF(7, 4.4)));
        p.setBrush(QColor(120, 84, 50));
        for (double dx : {-4.8, 4.8})
            p.drawEllipse(c + QPointF(dx, 0), 1.1, 1.1);
        p.restore();
    });
}

} // namespace art::town
