/*
 * Furnishes dungeon levels with small objects, from bones and rubble to altars and pillars. Most
 * functions hand Dungeon::prop an outline, a material and a lambda that paints the object; loose
 * decoration passes an empty path and M_None, solid pieces a real outline with a blocked material.
 * The lambdas capture their values by copy, so they do not depend on the caller's variables when
 * they run. Two functions place things in bulk, pillarHall on a grid and litter at random, and
 * both ask areaFree before each placement.
 */
#include "DungeonDecor.h"

#include <cmath>

namespace art::dungeon {

void bones(Dungeon& d, QPointF c)
{
    // Drawn here and not in the lambda, so painting again turns the bones the same way and takes
    // nothing more from the level's generator. The factor 57.3 below converts radians to the
    // degrees QPainter expects.
    const double a = d.rng().uniform(0, 3.14);
    d.prop(
        QPainterPath(), M_None,
        [c, a](QPainter& p) {
            p.save();
            p.translate(c);
            p.rotate(a * 57.3);
            p.setPen(QPen(QColor(222, 214, 190), 0.9, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(-2.5, -0.6), QPointF(2.5, 0.6));
            p.drawLine(QPointF(-1.5, 1.8), QPointF(1.8, -1.0));
            p.setPen(QPen(QColor(80, 70, 60), 0.4));
            p.setBrush(QColor(228, 220, 196));
            p.drawEllipse(QPointF(2.6, 2.0), 1.3, 1.1);
            p.restore();
        },
        false);
}

void rubble(Dungeon& d, QPointF c, QColor stone)
{
    // Seeded from the position, so the stones do not use up numbers of the level's own generator.
    // At (100.5, 20) the seed is 98208.
    Rng rng(std::uint64_t(c.x() * 977 + c.y()));
    d.prop(
        QPainterPath(), M_None,
        [c, stone, seed = rng](QPainter& p) {
            // the same stones each time the level is painted, at any scale
            Rng rng = seed;
            p.save();
            for (int i = 0; i < 5; ++i) {
                const QPointF q = c + QPointF(rng.uniform(-3, 3), rng.uniform(-3, 3));
                p.setPen(QPen(shade(stone, 0.4), 0.4));
                p.setBrush(shade(stone, rng.uniform(0.8, 1.2)));
                p.drawEllipse(q, rng.uniform(0.6, 1.4), rng.uniform(0.5, 1.1));
            }
            p.restore();
        },
        false);
}

void sarcophagus(Dungeon& d, QPointF c, bool vertical)
{
    // The stone is 8 x 16 or 16 x 8 around c, and the outline given to prop is one pixel larger on
    // each side. An upright one at (50, 40) is drawn from (46, 32) to (54, 48) and claims (45, 31)
    // to (55, 49).
    const QRectF r =
        vertical ? QRectF(c - QPointF(4, 8), QSizeF(8, 16)) : QRectF(c - QPointF(8, 4), QSizeF(16, 8));
    d.prop(rectPath(r.adjusted(-1, -1, 1, 1)), M_Prop, [r, vertical](QPainter& p) {
        p.save();
        p.setPen(QPen(QColor(40, 38, 36), 0.8));
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, QColor(186, 180, 166));
        g.setColorAt(1, QColor(110, 104, 94));
        p.setBrush(g);
        p.drawRoundedRect(r, 1.5, 1.5);
        p.setPen(QPen(QColor(90, 84, 76), 0.7));
        p.drawRoundedRect(r.adjusted(1.6, 1.6, -1.6, -1.6), 1, 1);
        const QPointF m = r.center();
        if (vertical) {
            p.drawLine(m + QPointF(0, -4), m + QPointF(0, 3));
            p.drawLine(m + QPointF(-2, -2), m + QPointF(2, -2));
        } else {
            p.drawLine(m + QPointF(-4, 0), m + QPointF(3, 0));
            p.drawLine(m + QPointF(-2, -2), m + QPointF(-2, 2));
        }
        p.restore();
    });
}

void crystal(Dungeon& d, QPointF c, QColor colour)
{
    d.prop(circlePath(c, 3.5), M_Prop, [c, colour](QPainter& p) {
        p.save();
        for (int i = 0; i < 4; ++i) {
            // The four shards point at -2.2, -1.3, -0.4 and 0.5 radians. As y grows downwards, the
            // first three lean up and the last slightly down; each is lighter than the one before.
            const double a = -2.2 + i * 0.9;
            const QPointF tip = c + QPointF(std::cos(a), std::sin(a)) * 4.5;
            // A quarter turn from the shard's direction, giving half the width of its base.
            const QPointF side(std::cos(a + 1.57) * 1.2, std::sin(a + 1.57) * 1.2);
            QPolygonF shard({c + side, tip, c - side});
            p.setPen(QPen(shade(colour, 0.5), 0.5));
            p.setBrush(shade(colour, 0.9 + 0.15 * i));
            p.drawPolygon(shard);
        }
        p.restore();
    });
    d.glow(c, 16, colour, 0.35);
}

void brazier(Dungeon& d, QPointF c, QColor flame)
{
    d.prop(circlePath(c, 3.4), M_Prop, [c, flame](QPainter& p) {
        p.save();
        p.setPen(QPen(QColor(30, 26, 24), 0.8));
        p.setBrush(QColor(70, 64, 60));
        p.drawEllipse(c, 3.2, 3.2);
        QRadialGradient g(c, 2.6);
        g.setColorAt(0, QColor(255, 250, 220));
        g.setColorAt(0.5, flame);
        g.setColorAt(1, shade(flame, 0.5));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        // Smaller than the bowl of radius 3.2, so a dark rim remains around the fire.
        p.drawEllipse(c, 2.4, 2.4);
        p.restore();
    });
    d.glow(c, 30, flame, 0.4);
}

// The point c lies just below the rod, not in the middle of the cloth, which hangs to 5 below c
// with a notch cut up to 3.5.
void banner(Dungeon& d, QPointF c, QColor colour)
{
    d.prop(QPainterPath(), M_None, [c, colour](QPainter& p) {
        p.save();
        p.setPen(QPen(shade(colour, 0.4), 0.5));
        p.setBrush(colour);
        QPolygonF b({c + QPointF(-2.5, -1), c + QPointF(2.5, -1), c + QPointF(2.5, 5), c + QPointF(0, 3.5),
                     c + QPointF(-2.5, 5)});
        p.drawPolygon(b);
        p.setPen(QPen(QColor(230, 200, 90), 0.6));
        p.drawLine(c + QPointF(-3, -1), c + QPointF(3, -1));
        p.restore();
    });
}

void barricade(Dungeon& d, QPointF a, QPointF b)
{
    QPainterPath line;
    line.moveTo(a);
    line.lineTo(b);
    // A bare line encloses no area, so the stroker turns it into an outline 4 wide that prop can
    // use as a footprint.
    QPainterPathStroker s;
    s.setWidth(4);
    d.prop(s.createStroke(line), M_Prop, [a, b](QPainter& p) {
        p.save();
        const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
        // The points a and b must differ, since this divides by their distance. The normal n sets
        // the direction of the cross slats.
        const QPointF dir = (b - a) / len, n(-dir.y(), dir.x());
        p.setPen(QPen(QColor(70, 46, 26), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
        p.setPen(QPen(QColor(130, 92, 52), 1.0, Qt::SolidLine, Qt::RoundCap));
        // Slats start 1 from a and repeat every 3: a barricade 10 long gets them at 1, 4 and 7.
        for (double t = 1; t < len; t += 3) {
            const QPointF q = a + dir * t;
            p.drawLine(q - n * 2.2, q + n * 2.2);
        }
        p.restore();
    });
}

void altar(Dungeon& d, QPointF c, QColor glowColour)
{
    // The outline is half a pixel taller than the drawn block at top and bottom.
    d.prop(rectPath(QRectF(c - QPointF(7, 4.5), QSizeF(14, 9))), M_Prop, [c, glowColour](QPainter& p) {
        p.save();
        p.setPen(QPen(QColor(30, 24, 28), 0.8));
        QLinearGradient g(c - QPointF(7, 4), c + QPointF(7, 4));
        g.setColorAt(0, QColor(120, 100, 110));
        g.setColorAt(1, QColor(54, 40, 50));
        p.setBrush(g);
        p.drawRect(QRectF(c - QPointF(7, 4), QSizeF(14, 8)));
        p.setBrush(glowColour);
        p.drawEllipse(c, 2, 2);
        p.restore();
    });
    d.glow(c, 28, glowColour, 0.45);
}

void chest(Dungeon& d, QPointF c)
{
    d.prop(rectPath(QRectF(c - QPointF(3.5, 2.5), QSizeF(7, 5))), M_Prop, [c](QPainter& p) {
        p.save();
        p.setPen(QPen(QColor(50, 30, 14), 0.7));
        p.setBrush(QColor(140, 90, 40));
        p.drawRect(QRectF(c - QPointF(3.2, 2.2), QSizeF(6.4, 4.4)));
        p.setPen(QPen(QColor(220, 180, 70), 0.8));
        p.drawLine(c + QPointF(-3.2, 0), c + QPointF(3.2, 0));
        p.restore();
    });
}

void stalagmite(Dungeon& d, QPointF c, double r)
{
    d.prop(circlePath(c, r + 0.5), M_Pillar, [c, r](QPainter& p) {
        p.save();
        // The gradient is centred up and to the left of c, which lights the cone from the upper
        // left like the other objects.
        QRadialGradient g(c - QPointF(r * 0.4, r * 0.4), r * 1.4);
        g.setColorAt(0, QColor(176, 164, 146));
        g.setColorAt(1, QColor(80, 70, 62));
        p.setPen(QPen(QColor(40, 34, 30), 0.6));
        p.setBrush(g);
        p.drawEllipse(c, r, r);
        p.restore();
    });
}

void pillarHall(Dungeon& d, const QRectF& r, double spacing, double radius)
{
    // The 0.1 keeps the last row and column when repeated addition overshoots the edge by a
    // rounding error. A width of 100 with spacing 25 gives five columns. Spacing must be positive
    // or the loops do not end. Centres may lie on the edge of r, so pillars can reach beyond it by
    // their radius.
    for (double y = r.top(); y <= r.bottom() + 0.1; y += spacing)
        for (double x = r.left(); x <= r.right() + 0.1; x += spacing) {
            const QRectF foot(x - radius, y - radius, 2 * radius, 2 * radius);
            // Points without room are left out and the rest keep their grid positions.
            if (d.areaFree(foot, 7)) d.pillar({x, y}, radius);
        }
}

void litter(Dungeon& d, int count, QColor stone, bool chests)
{
    const auto& regions = d.area().regions;
    // Without regions the pick below would call range(0, -1), a modulo by zero.
    if (regions.empty()) return;
    // Only a placed object advances i, while every attempt counts towards the limit. For a count
    // of 10 the loop gives up after 300 attempts, so a crowded level may get fewer objects.
    for (int i = 0, tries = 0; i < count && tries < count * 30; ++tries) {
        // Regions are equally likely whatever their size, so small ones tend to be littered more
        // densely.
        const SpawnRegion& r = regions[std::size_t(d.rng().range(0, int(regions.size()) - 1))];
        const QPointF c(d.rng().uniform(r.box.left(), r.box.right()),
                        d.rng().uniform(r.box.top(), r.box.bottom()));
        if (!d.areaFree(QRectF(c - QPointF(4, 4), QSizeF(8, 8)), 3)) continue;
        // With chests the odds are two in six for bones, three in six for rubble, one of those
        // darker, and one in six for a chest. Without them kind stops at 4, leaving two in five
        // for bones and three in five for rubble.
        const int kind = d.rng().range(0, chests ? 5 : 4);
        if (kind <= 1)
            bones(d, c);
        else if (kind <= 3)
            rubble(d, c, stone);
        else if (kind == 4)
            rubble(d, c, shade(stone, 0.8));
        else
            chest(d, c);
        ++i;
    }
}

} // namespace art::dungeon
