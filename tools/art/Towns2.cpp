// The Jook-Suh Cargo Station and the Geum Oh-Mine.

#include "TownProps.h"

#include <cmath>

namespace art {

using namespace town;

// A fenced freight town on the main line: two tracks with wagons, the station
// with its platforms, a water tower, warehouses and the cargo yard.
AreaMap buildCargoStation()
{
    // The map is 400 by 393. The outside() call near the end repeats these numbers and has to
    // follow if the size changes.
    Town t(QStringLiteral("stadt2"), 400, 393, 2202, M_Grass);
    const QPolygonF fence(
        {{22, 34}, {200, 28}, {380, 36}, {384, 200}, {378, 366}, {200, 372}, {18, 364}, {16, 200}});
    // The dirt floor goes down before the streets, platforms and gravel yard that lie on it. Its
    // corners keep roughly to the fence line.
    t.area(pathOf(QPolygonF({{24, 36}, {378, 38}, {380, 362}, {22, 362}})), M_Dirt);
    t.area(pathOf(QPolygonF({{0, 0}, {60, 0}, {40, 30}, {0, 24}})), M_Field);
    t.river(QPolygonF({{-6, 387}, {120, 385}, {260, 387}, {406, 385}}), 10);

    // the main line runs right through; the roads cross it
    t.rails(QPolygonF({{-8, 150}, {408, 150}}));
    // Both main tracks run from x -8 to 408 on a map 400 wide, so they leave it on either side.
    // They are laid before the fence, which they cross.
    t.rails(QPolygonF({{-8, 170}, {408, 170}}));
    // The siding branches off the lower track at (120, 170), a point on that line, and levels out
    // near y 190. A change to the main track's height has to be carried over to this first point.
    t.rails(QPolygonF({{120, 170}, {160, 184}, {200, 190}, {340, 191}}));
    t.street(QPolygonF({{200, -6}, {200, 40}}), 10, M_Road);
    t.street(QPolygonF({{200, 360}, {200, 378}}), 10, M_Road);
    // The river's centre line lies near y 386 at x 200, so the bridge from 377 to 396 covers it
    // and runs on past the lower map edge at 393.
    t.bridge({200, 377}, {200, 396}, 10);
    // the river wharf where the ferries land
    t.area(pathOf(QPolygonF({{226, 375}, {300, 375}, {300, 385}, {226, 385}})), M_Boards);
    // The landing spots sit at y 380, midway across the boards, which reach from 375 to 385.
    for (double x : {240.0, 262.0, 284.0})
        t.spot({x, 380}, QStringLiteral("pier"), {1, 0});
    // The two ferries float just off the wharf. With the centre at y 389.5 and a half height of
    // 3.2, a footprint covers 386.3 to 392.7: clear of the boards that end at 385 and barely
    // inside the map height of 393.
    for (double x : {246.0, 282.0}) {
        const QPointF b(x, 389.5);
        // The first lambda is called on the spot and yields the footprint path; the second is the
        // painter. It captures the centre by value, so it holds its own copy and does not depend
        // on the loop variable.
        t.prop(
            1,
            [&] {
                QPainterPath p;
                p.addEllipse(b, 9, 3.2);
                return p;
            }(),
            M_Prop, 0.5,
            [b](QPainter& p) {
                // Each painter brackets its work with save and restore, so that pen, brush and
                // transform do not carry over into whatever is painted next with the same
                // QPainter.
                p.save();
                p.setPen(QPen(QColor(60, 38, 20), 0.7));
                p.setBrush(QColor(146, 96, 52));
                p.drawEllipse(b, 9, 3);
                p.setBrush(QColor(110, 72, 40));
                p.drawRect(QRectF(b - QPointF(3, 1.2), QSizeF(6, 2.4)));
                p.restore();
            });
    }
    t.street(QPolygonF({{-6, 280}, {30, 280}}), 9, M_Road);
    t.wall(fence, true, 6);
    // This street and the next are laid after the fence and cross its line, so they overlap the
    // short outer stubs laid before it.
    t.street(QPolygonF({{200, 32}, {200, 120}, {201, 200}, {200, 368}}), 10, M_Road);
    t.street(QPolygonF({{20, 280}, {120, 279}, {201, 278}, {300, 276}, {372, 276}}), 8, M_Road);
    t.street(QPolygonF({{30, 80}, {110, 82}, {200, 84}, {290, 82}, {372, 80}}), 7, M_Road);
    // The two lanes start on the cross street above, near y 280 at x 100 and at y 276 at x 300, so
    // they join it without a gap.
    t.street(QPolygonF({{100, 280}, {98, 330}, {96, 356}}), 6, M_Road);
    t.street(QPolygonF({{300, 276}, {304, 330}, {306, 356}}), 6, M_Road);

    // station building with its platforms along the tracks
    t.area(pathOf(QPolygonF({{120, 134}, {290, 134}, {290, 143}, {120, 143}})), M_Boards);
    // The platform between the two tracks is split in two. The gap from x 190 to 212 lets the main
    // street through at x 200.
    t.area(pathOf(QPolygonF({{120, 157}, {190, 157}, {190, 163}, {120, 163}})), M_Boards);
    t.area(pathOf(QPolygonF({{212, 157}, {290, 157}, {290, 163}, {212, 163}})), M_Boards);
    t.building(Building::make({160, 118}, 34, 13, Roof::Red, 0, QStringLiteral("station"), 1.5));
    t.building(Building::make({250, 120}, 22, 10, Roof::Red, 0, QStringLiteral("merchant"), 1.3));
    // Waiting spots run along the middle of the boards: 138.5 is halfway between 134 and 143, and
    // 160 in the next loop halfway between 157 and 163. That loop's x values also keep clear of
    // the gap for the street.
    for (double x : {132.0, 172.0, 232.0, 272.0})
        t.spot({x, 138.5}, QStringLiteral("platform"), {1, 0});
    for (double x : {140.0, 180.0, 240.0, 280.0})
        t.spot({x, 160}, QStringLiteral("platform"), {1, 0});
    // water tower
    const QPointF tower(310, 116);
    // The tower is seen from above, so it is drawn as nested circles. Footprint and painted disc
    // both use radius 9 and have to be changed together.
    t.prop(
        1,
        [&] {
            QPainterPath p;
            p.addEllipse(tower, 9, 9);
            return p;
        }(),
        M_Prop, 2.0,
        [tower](QPainter& p) {
            p.save();
            p.setPen(QPen(QColor(50, 34, 20), 1.0));
            // The gradient's centre lies 3 units up and left of the tower's, which puts the light
            // on that side. The opposite rim is about 13.2 away from it, beyond the gradient
            // radius of 12, and so takes the darkest colour.
            QRadialGradient g(tower - QPointF(3, 3), 12);
            g.setColorAt(0, QColor(176, 126, 76));
            g.setColorAt(1, QColor(96, 62, 34));
            p.setBrush(g);
            p.drawEllipse(tower, 9, 9);
            p.setPen(QPen(QColor(60, 60, 64), 0.8));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(tower, 6.5, 6.5);
            p.setBrush(QColor(70, 74, 80));
            p.drawEllipse(tower, 2.5, 2.5);
            p.restore();
        });
    // wagons waiting on the line and on the siding
    wagon(t, {40, 170}, 0, QColor(150, 70, 48), true);
    wagon(t, {66, 170}, 0, QColor(96, 110, 70), false);
    wagon(t, {92, 170}, 0, QColor(150, 70, 48), true);
    wagon(t, {330, 150}, 0, QColor(80, 96, 130), true);
    wagon(t, {356, 150}, 0, QColor(130, 104, 70), false);
    wagon(t, {270, 191}, 0, QColor(130, 104, 70), false);

    // warehouses and the cargo yard south of the tracks
    t.area(pathOf(QPolygonF({{40, 200}, {180, 200}, {180, 262}, {40, 262}})), M_Gravel);
    t.building(Building::make({300, 226}, 34, 14, Roof::Wood, 1, QStringLiteral("storage"), 1.5));
    t.building(Building::make({110, 318}, 26, 14, Roof::Wood, 2, QStringLiteral("storage"), 1.4, 0.0));
    t.building(Building::make({250, 320}, 22, 13, Roof::Slate, 3, QStringLiteral("bank"), 1.3));
    // The stacks take the seeds 1 to 4, so each has its own, and all four centres lie on the
    // gravel, which reaches from (40, 200) to (180, 262).
    crates(t, {52, 208}, 6, 1);
    crates(t, {80, 212}, 5, 2);
    crates(t, {136, 238}, 6, 3);
    crates(t, {48, 240}, 4, 4);
    cart(t, {120, 214}, 0.3, true, QColor(120, 110, 96));
    cart(t, {160, 246}, -0.2, true, QColor(150, 112, 60));
    cart(t, {104, 250}, 1.4, false);
    for (QPointF s : {QPointF(115, 230), QPointF(90, 250), QPointF(150, 225)})
        t.spot(s, QStringLiteral("yard"), {1, 0});

    // The fence outline bounds the houses, gardens and inner trees, while outside() derives the
    // surrounding forest from the same polygon. Reshaping the fence therefore moves all of them.
    const QPainterPath inside = pathOf(fence);
    t.houses(inside, {Roof::Tiles, Roof::Thatch, Roof::Wood, Roof::Red, Roof::Tiles}, 12, 18, 10, 13, 0.9);
    t.shop({190, 60}, QStringLiteral("merchant"));
    t.shop({215, 100}, QStringLiteral("inn"));
    t.shop({180, 290}, QStringLiteral("smith"));
    t.shop({220, 290}, QStringLiteral("armorer"));
    t.shop({330, 80}, QStringLiteral("teacher"));
    t.shop({60, 80}, QStringLiteral("merchant"));
    well(t, {214, 240});
    t.gardens(inside, 6);
    t.forest(inside, 14, 3.5, 5, {0, 3}, 0.7);
    t.forest(outside(fence, 400, 393), 260, 5, 9, {0, 0, 1, 1, 3}, 0.62);
    t.streetSpots(24);
    return t.finish();
}

// The mining town under the mountain: the mine mouth in the cliff, a cart
// track down to the ore yard and the smelter, miners' huts behind a fence.
AreaMap buildMineTown()
{
    // The height of 462 returns in the outside() call for the forest, and the road to the south
    // runs to y 468 to pass the edge.
    Town t(QStringLiteral("stadt3"), 400, 462, 3303, M_Grass);
    // the mountain across the top
    QPolygonF rock({{-10, -10},
                    {410, -10},
                    {410, 96},
                    {370, 118},
                    {330, 110},
                    {290, 128},
                    {250, 120},
                    {226, 132},
                    {176, 132},
                    {150, 118},
                    {110, 130},
                    {70, 112},
                    {30, 124},
                    {-10, 110}});
    // The outline overshoots the top and sides by 10 units, so no strip of grass is left at the
    // map edge. Two later steps depend on it: the forest region has the outline subtracted, and
    // the boulders search the material map for M_Cliff.
    t.area(pathOf(rock), M_Cliff);
    const QPolygonF fence(
        {{24, 150}, {200, 142}, {378, 150}, {384, 300}, {376, 440}, {200, 446}, {22, 440}, {16, 300}});
    t.area(pathOf(QPolygonF({{26, 138}, {376, 138}, {380, 438}, {24, 438}})), M_Dirt);
    // The trodden yard bridges the ground between the cliff and the fence. It overlaps the rock's
    // foot, which reaches down to y 132 here.
    t.area(pathOf(QPolygonF({{170, 128}, {232, 128}, {240, 150}, {162, 150}})), M_Yard);

    t.street(QPolygonF({{200, 436}, {200, 468}}), 10, M_Road);
    t.street(QPolygonF({{-6, 330}, {30, 330}}), 8, M_Road);
    t.street(QPolygonF({{372, 250}, {406, 248}}), 8, M_Road);
    t.street(QPolygonF({{176, 130}, {176, 150}}), 9, M_Road);
    // The track comes in two pieces around the wall call. This one ends at y 152 and the inner one
    // starts at 150, so they overlap just inside the fence, which passes x 206 near y 142.
    t.rails(QPolygonF({{206, 118}, {206, 152}}), true);
    t.wall(fence, true, 6);
    t.rails(QPolygonF({{206, 150}, {210, 196}, {236, 220}, {290, 226}}), true);
    t.street(QPolygonF({{176, 140}, {184, 200}, {196, 270}, {200, 340}, {200, 442}}), 10, M_Road);
    t.street(QPolygonF({{20, 330}, {110, 332}, {200, 334}, {290, 330}, {378, 326}}), 8, M_Road);
    t.street(QPolygonF({{192, 250}, {290, 250}, {376, 248}}), 8, M_Road);
    t.street(QPolygonF({{30, 200}, {110, 204}, {192, 206}}), 7, M_Road);
    t.street(QPolygonF({{100, 204}, {96, 280}, {104, 332}, {100, 420}}), 7, M_Road);
    t.street(QPolygonF({{300, 330}, {304, 380}, {300, 425}}), 7, M_Road);
    t.area(pathOf(QPolygonF({{170, 270}, {230, 270}, {236, 300}, {166, 300}})), M_Plaza);

    // the mine mouth: timbered portal into the dark
    const QPointF mouth(200, 122);
    // The footprint covers x 185 to 215 and y 106 to 120 and is marked M_Void, not M_Prop as for
    // the water tower.
    t.prop(
        1,
        [&] {
            QPainterPath p;
            p.addRect(QRectF(mouth - QPointF(15, 16), QSizeF(30, 14)));
            return p;
        }(),
        M_Void, 0,
        [mouth](QPainter& p) {
            p.save();
            QRadialGradient dark(mouth + QPointF(0, -8), 16);
            dark.setColorAt(0, QColor(6, 6, 8));
            dark.setColorAt(1, QColor(40, 34, 30));
            p.setPen(Qt::NoPen);
            p.setBrush(dark);
            QPainterPath hole;
            hole.moveTo(mouth + QPointF(-12, -2));
            hole.lineTo(mouth + QPointF(-12, -10));
            // The control point lies at y 102, but a quadratic curve rises only halfway to it:
            // from 112 at the sides the arch peaks at 107. That is the lintel's upper edge, so the
            // beam from 107 to 111 covers the crown.
            hole.quadTo(mouth + QPointF(0, -20), mouth + QPointF(12, -10));
            hole.lineTo(mouth + QPointF(12, -2));
            hole.closeSubpath();
            p.drawPath(hole);
            p.setPen(QPen(QColor(60, 40, 22), 1.0));
            p.setBrush(QColor(138, 98, 56));
            // The posts reach inward to 11.5 while the hole is 12 wide on either side, so they
            // overlap its edge and leave no sliver of cliff between. The lintel is drawn last and
            // overhangs them by one unit.
            p.drawRect(QRectF(mouth + QPointF(-15, -12), QSizeF(3.5, 11)));
            p.drawRect(QRectF(mouth + QPointF(11.5, -12), QSizeF(3.5, 11)));
            p.drawRect(QRectF(mouth + QPointF(-16, -15), QSizeF(32, 4)));
            p.restore();
        });
    // The lights and the torches painted below use the same two offsets from the mouth. Move them
    // as pairs, or a glow will shine where no torch stands.
    t.lantern(mouth + QPointF(-17, -2), 12, QColor(255, 170, 80), 0.5);
    t.lantern(mouth + QPointF(17, -2), 12, QColor(255, 170, 80), 0.5);
    t.prop(2, QPainterPath(), M_None, 0, [mouth](QPainter& p) {
        drawTorch(p, mouth + QPointF(-17, -2));
        drawTorch(p, mouth + QPointF(17, -2));
    });
    // The spots work out to (188, 134), (228, 138) and (176, 140): on the yard between cliff and
    // fence, and off the track at x 206.
    t.spot(mouth + QPointF(-12, 12), QStringLiteral("mine"), {-1, 0});
    t.spot(mouth + QPointF(28, 16), QStringLiteral("mine"), {1, 0});
    t.spot(mouth + QPointF(-24, 18), QStringLiteral("mine"), {-1, 0});
    // Both carts stand on the track and are turned along it. Here it runs almost straight down,
    // and 1.57 is a quarter turn in radians; at the second cart it falls 6 units over 54, which
    // gives about 0.11.
    cart(t, {208, 172}, 1.57, true, QColor(104, 96, 90));
    cart(t, {250, 223}, 0.1, true, QColor(150, 120, 70));

    // ore yard and smelter at the end of the track
    t.area(pathOf(QPolygonF({{240, 190}, {360, 186}, {364, 236}, {300, 238}, {244, 232}})), M_Gravel);
    ore(t, {320, 206}, 9, QColor(112, 100, 92));
    ore(t, {344, 214}, 7, QColor(150, 110, 70));
    ore(t, {300, 204}, 6, QColor(96, 92, 100));
    t.building(Building::make({330, 172}, 22, 10, Roof::Slate, 0, QStringLiteral("smith"), 1.6));
    const QPointF chimney(346, 168);
    // The chimney stands on the smelter's roof, so its prop passes an empty path and M_None in
    // place of a footprint. The lantern after it uses the same point to make the stack glow.
    t.prop(2, QPainterPath(), M_None, 0, [chimney](QPainter& p) {
        p.save();
        p.setPen(QPen(QColor(50, 40, 34), 0.8));
        p.setBrush(QColor(120, 74, 56));
        p.drawRect(QRectF(chimney - QPointF(3, 3), QSizeF(6, 6)));
        p.setBrush(QColor(30, 20, 16));
        p.drawRect(QRectF(chimney - QPointF(1.6, 1.6), QSizeF(3.2, 3.2)));
        p.restore();
    });
    t.lantern(chimney, 16, QColor(255, 140, 60), 0.4);
    for (QPointF s : {QPointF(280, 210), QPointF(330, 230), QPointF(262, 205)})
        t.spot(s, QStringLiteral("mine"), {1, 0});

    // The statue stands at the centre of the small plaza, whose upper and lower edges are y 270
    // and 300.
    statue(t, {200, 285}, 5);
    const QPainterPath inside = pathOf(fence);
    t.houses(inside, {Roof::Thatch, Roof::Thatch, Roof::Wood, Roof::Tiles}, 11, 17, 9, 13, 0.9);
    t.shop({200, 300}, QStringLiteral("merchant"));
    t.shop({170, 334}, QStringLiteral("inn"));
    t.shop({230, 334}, QStringLiteral("armorer"));
    t.shop({200, 380}, QStringLiteral("bank"));
    t.shop({200, 400}, QStringLiteral("storage"));
    t.shop({60, 330}, QStringLiteral("teacher"));
    t.shop({300, 380}, QStringLiteral("healer"));
    t.shop({150, 206}, QStringLiteral("merchant"));
    well(t, {150, 300});
    t.gardens(inside, 5);
    t.forest(inside, 12, 3.5, 5, {1, 3}, 0.7);
    // The mountain lies outside the fence and so belongs to the outside region. Without the
    // subtraction the forest would be offered the rock face as ground.
    QPainterPath out = outside(fence, 400, 462).subtracted(pathOf(rock));
    t.forest(out, 220, 5, 8, {1, 1, 0, 3}, 0.62);
    // fallen rocks along the foot of the mountain
    Rng rocks(33);
    // Each pass picks a column and climbs from y 150 until it meets the first cliff pixel, the
    // foot of the rock. At x 290 that is near y 128, which puts the boulder between about 131 and
    // 134. The break limits a column to one try, and rejected places are not replaced, so 40 is an
    // upper limit.
    for (int i = 0; i < 40; ++i) {
        const double x = rocks.uniform(10, 390);
        for (double y = 150; y > 90; y -= 1) {
            if (matPixel(t.mat(), int(x), int(y)) != M_Cliff) continue;
            const QPointF c(x, y + rocks.uniform(3, 6));
            // The tested circle of radius 3.5 is larger than the biggest boulder at 3.2. A place
            // that touches anything but grass, dirt or cliff, such as the yard before the mine, is
            // refused.
            QPainterPath foot;
            foot.addEllipse(c, 3.5, 3.5);
            if (pathOnly(t.mat(), foot, {M_Grass, M_Dirt, M_Cliff})) t.tree(c, rocks.uniform(2, 3.2), 5);
            break;
        }
    }
    t.streetSpots(24);
    return t.finish();
}

} // namespace art
