// The Pub of the Giant Bird, the Temporary Fort and the City of Priest.

#include "TownProps.h"

#include <cmath>

namespace art {

using namespace town;

namespace {

// The pub's sign: a great carved bird with spread wings on the ridge of the roof.
void drawGiantBird(QPainter& p, QPointF c, double span)
{
    // Everything below is drawn in the bird's own coordinates, with c as the origin, the beak
    // towards negative y and the tail towards positive y. The translation comes before the
    // scaling, so c itself stays in map units.
    p.save();
    p.translate(c);
    // The wings are drawn 35 units to either side, 70 in all, so this factor makes the tips span
    // exactly the requested width. A span of 78 gives about 1.11, and the pen widths grow with it.
    const double s = span / 70.0;
    p.scale(s, s);
    const QColor body(172, 72, 40), wingIn(196, 96, 44), wingOut(236, 182, 70), dark(70, 30, 18);
    // One outline serves both wings: every x is multiplied by side, so -1 mirrors it. The gradient
    // is mirrored in the same way and runs from the body out to the tip.
    for (int side : {-1, 1}) {
        QPainterPath wing;
        wing.moveTo(side * 4, -4);
        wing.cubicTo(side * 14, -14, side * 26, -13, side * 35, -6);
        // ragged trailing edge of flight feathers
        for (int k = 0; k < 6; ++k) {
            const double x0 = side * (35 - k * 5.2), x1 = side * (32.5 - k * 5.2);
            wing.lineTo(x0, 2 + k * 0.9);
            wing.lineTo(x1, -1 + k * 0.9);
        }
        wing.lineTo(side * 4, 6);
        wing.closeSubpath();
        QLinearGradient g(0, 0, side * 35, 0);
        g.setColorAt(0, wingIn);
        g.setColorAt(1, wingOut);
        p.setPen(QPen(dark, 0.9));
        p.setBrush(g);
        p.drawPath(wing);
        p.setPen(QPen(shade(wingIn, 0.7), 0.6));
        // Five shafts are drawn on each wing. The first starts at x 12.4 and the last at x 30, so
        // they stay between the body and the tip.
        for (int k = 1; k < 6; ++k)
            p.drawLine(QPointF(side * (8 + k * 4.4), -3.5 - k * 0.6), QPointF(side * (6 + k * 4.6), 4));
    }
    // The tail is drawn before the body because its root at y 8 lies under the body ellipse, which
    // reaches down to y 11. The wing roots at x 4 are hidden in the same way.
    QPainterPath tail;
    tail.moveTo(-3, 8);
    tail.lineTo(-7, 20);
    tail.lineTo(0, 17);
    tail.lineTo(7, 20);
    tail.lineTo(3, 8);
    tail.closeSubpath();
    p.setPen(QPen(dark, 0.9));
    p.setBrush(shade(body, 0.9));
    p.drawPath(tail);
    QRadialGradient bg(QPointF(-2, -4), 12);
    bg.setColorAt(0, shade(body, 1.35));
    bg.setColorAt(1, shade(body, 0.8));
    p.setBrush(bg);
    p.drawEllipse(QPointF(0, 1), 5.5, 10);
    p.setBrush(shade(body, 1.2));
    // The head reaches from y -15.2 to -6.8 and overlaps the top of the body at -9, so the two
    // join. The beak's base at -14 sits within the head.
    p.drawEllipse(QPointF(0, -11), 4.2, 4.2);
    QPainterPath beak;
    beak.moveTo(-2, -14);
    beak.lineTo(0, -20);
    beak.lineTo(2, -14);
    beak.closeSubpath();
    p.setBrush(QColor(246, 200, 60));
    p.drawPath(beak);
    // The outline is switched off for the eyes: a pen of 0.9 around a radius of 0.8 would swallow
    // them.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 16, 12));
    p.drawEllipse(QPointF(-1.8, -12), 0.8, 0.8);
    p.drawEllipse(QPointF(1.8, -12), 0.8, 0.8);
    p.restore();
}

// Paints three discs from the largest down, with radii 3.2, 2.2 and 1.2 in red, cream and red. The
// order matters, since a larger disc drawn later would cover the smaller ones. The footprint of
// 3.4 leaves a narrow margin around the outer ring.
void archeryTarget(Town& t, QPointF c)
{
    t.prop(1, ellipsePath(c, 3.4, 3.4), M_Prop, 0.9, [c](QPainter& p) {
        p.save();
        p.setPen(QPen(QColor(60, 44, 28), 0.6));
        for (int k = 0; k < 3; ++k) {
            p.setBrush(k % 2 ? QColor(236, 228, 206) : QColor(190, 48, 40));
            p.drawEllipse(c, 3.2 - k * 1.0, 3.2 - k * 1.0);
        }
        p.restore();
    });
}

// The angle goes straight to QPainter::rotate and is therefore in degrees, clockwise on screen,
// with the head at the positive x end. The footprint is a plain circle of radius 3.5 that ignores
// the angle; head and tail reach beyond it, to 5.8 in front and 5.2 behind.
void horse(Town& t, QPointF c, double angle, QColor coat)
{
    QPainterPath foot;
    foot.addEllipse(c, 3.5, 3.5);
    t.prop(1, foot, M_Prop, 0.8, [c, angle, coat](QPainter& p) {
        p.save();
        // Translate first, then rotate: the other way round, the horse would swing about the map's
        // origin instead of its own centre.
        p.translate(c);
        p.rotate(angle);
        p.setPen(QPen(shade(coat, 0.45), 0.6));
        p.setBrush(coat);
        p.drawEllipse(QPointF(0, 0), 3.6, 1.8);
        p.drawEllipse(QPointF(4.2, 0), 1.6, 1.0);
        p.setPen(QPen(shade(coat, 0.4), 0.8));
        p.drawLine(QPointF(-3.4, 0), QPointF(-5.2, 0.6));
        p.restore();
    });
}

} // namespace

// A crossroads hamlet grown around a famous pub; its sign is a giant bird.
AreaMap buildPubTown()
{
    Town t(QStringLiteral("stadt4"), 400, 400, 4404, M_Grass);
    const QPolygonF fence(
        {{44, 62}, {200, 48}, {340, 56}, {370, 200}, {352, 356}, {200, 368}, {62, 362}, {30, 220}});
    t.area(pathOf(QPolygonF({{0, 0}, {80, 0}, {60, 40}, {0, 50}})), M_Field);
    t.area(pathOf(QPolygonF({{340, 380}, {400, 350}, {400, 400}, {330, 400}})), M_Field);
    // The pond's centre and radii are repeated as plain numbers by the plants around it, and the
    // ducks have fixed places on it. Moving the water means moving those as well.
    t.area(ellipsePath({296, 312}, 34, 20), M_Water);

    t.street(QPolygonF({{-6, 236}, {40, 236}}), 11, M_Road);
    t.street(QPolygonF({{364, 232}, {406, 232}}), 11, M_Road);
    t.street(QPolygonF({{170, -6}, {170, 58}}), 11, M_Road);
    t.street(QPolygonF({{172, 360}, {174, 406}}), 11, M_Road);
    // The fence is set after the four outer road stubs and before the two through roads, which
    // cross its line again and overlap the stubs.
    t.wall(fence, true, 5);
    t.street(QPolygonF({{34, 236}, {170, 236}, {366, 232}}), 11, M_Road);
    t.street(QPolygonF({{170, 50}, {170, 236}, {172, 364}}), 11, M_Road);
    // The little square is centred on the crossing of the two main roads at (170, 236).
    t.area(ellipsePath({170, 236}, 16, 14), M_Plaza);
    t.street(QPolygonF({{70, 120}, {170, 118}}), 7, M_Road);
    t.street(QPolygonF({{170, 300}, {250, 300}, {256, 350}}), 7, M_Road);
    t.street(QPolygonF({{96, 236}, {96, 340}}), 7, M_Road);

    // the pub with the bird on its roof and the beer garden in front
    t.area(pathOf(QPolygonF({{206, 186}, {300, 186}, {300, 226}, {206, 226}})), M_Yard);
    t.building(Building::make({252, 158}, 44, 24, Roof::Wood, 0, QStringLiteral("pub"), 1.8));
    // At a span of 78 the wings reach from x 213 to 291 and the tail ends near y 178, above the
    // beer garden that begins at 186. The empty path and M_None mean that the sign brings no
    // footprint of its own.
    t.prop(2, QPainterPath(), M_None, 0, [](QPainter& p) { drawGiantBird(p, {252, 156}, 78); });
    for (QPointF c :
         {QPointF(222, 198), QPointF(250, 200), QPointF(280, 197), QPointF(230, 216), QPointF(268, 216)})
        table(t, c);
    // The guests' spots are set in the free space between the two rows of tables, still within the
    // garden's outline.
    for (QPointF s : {QPointF(236, 207), QPointF(262, 207), QPointF(290, 210), QPointF(214, 208)})
        t.spot(s, QStringLiteral("pub"), {1, 0});
    t.lantern({232, 186}, 12);
    t.lantern({272, 186}, 12);
    // the giant bird's little brother: a signpost at the crossroads
    t.prop(1, ellipsePath({158, 224}, 2.5, 2.5), M_Prop, 1.4, [](QPainter& p) {
        p.save();
        p.setPen(QPen(QColor(60, 40, 22), 0.7));
        p.setBrush(QColor(120, 86, 50));
        p.drawEllipse(QPointF(158, 224), 1.6, 1.6);
        p.setBrush(QColor(190, 150, 96));
        p.drawRect(QRectF(152, 220, 12, 3));
        p.restore();
    });
    well(t, {178, 226});

    // stable and paddock
    t.building(Building::make({96, 154}, 28, 10, Roof::Thatch, 0, QStringLiteral("stable"), 1.2));
    t.area(pathOf(QPolygonF({{62, 172}, {140, 172}, {140, 222}, {62, 222}})), M_Meadow);
    t.prop(0, QPainterPath(), M_None, 0, [](QPainter& p) {
        p.save();
        p.setPen(QPen(QColor(112, 80, 46), 1.0));
        p.setBrush(Qt::NoBrush);
        // An open polyline and not a polygon, so that the side facing the stable keeps a gap from
        // x 90 to 112. The stable spot at (100, 178) lies just inside this opening. The other
        // corners follow the meadow's outline.
        p.drawPolyline(QPolygonF({{90, 172}, {62, 172}, {62, 222}, {140, 222}, {140, 172}, {112, 172}}));
        p.restore();
    });
    horse(t, {80, 190}, 20, QColor(120, 76, 44));
    horse(t, {118, 200}, -30, QColor(60, 46, 36));
    horse(t, {96, 210}, 80, QColor(200, 180, 150));
    haystack(t, {132, 182}, 5);
    haystack(t, {52, 150}, 6);
    t.spot({100, 178}, QStringLiteral("stable"), {1, 0});

    // the duck pond
    for (QPointF d : {QPointF(288, 308), QPointF(304, 318), QPointF(296, 302)}) {
        // The ducks pass an empty path and M_None, so they are painted over the pond without a
        // footprint. The position is captured by value, which gives each painter its own duck.
        t.prop(2, QPainterPath(), M_None, 0, [d](QPainter& p) {
            p.save();
            p.setPen(QPen(QColor(60, 60, 50), 0.4));
            p.setBrush(QColor(240, 240, 230));
            p.drawEllipse(d, 1.6, 1.1);
            p.setBrush(QColor(40, 110, 60));
            p.drawEllipse(d + QPointF(1.4, -0.2), 0.7, 0.7);
            p.restore();
        });
    }
    // Fourteen steps of 0.45 make 6.3 radians, almost exactly a full circle, so the plants close
    // the ring evenly around the pond. The radii 37 and 23 are the water's 34 and 20 plus 3, which
    // keeps them on the bank. Change the count and the step together.
    for (int i = 0; i < 14; ++i) {
        const double a = i * 0.45 + 2.2;
        t.tree(QPointF(296 + std::cos(a) * 37, 312 + std::sin(a) * 23), 2.4, 3, QColor(96, 130, 60));
    }

    // The pub, the paddock and the pond are in place before the houses, gardens and inner trees
    // are requested for this region.
    const QPainterPath inside = pathOf(fence);
    t.houses(inside, {Roof::Thatch, Roof::Thatch, Roof::Tiles, Roof::Wood, Roof::Red}, 12, 18, 10, 13, 0.8);
    t.shop({150, 236}, QStringLiteral("merchant"));
    t.shop({190, 250}, QStringLiteral("smith"));
    t.shop({120, 236}, QStringLiteral("armorer"));
    t.shop({170, 150}, QStringLiteral("merchant"));
    t.shop({320, 232}, QStringLiteral("inn"));
    t.shop({170, 320}, QStringLiteral("teacher"));
    t.shop({96, 300}, QStringLiteral("storage"));
    t.gardens(inside, 8);
    t.forest(inside, 22, 3.5, 6, {0, 0, 3}, 0.7);
    t.forest(outside(fence, 400, 400), 260, 5, 9, {0, 0, 0, 1, 3}, 0.62);
    t.streetSpots(24);
    return t.finish();
}

// The army's fort before Geum-Ohee Castle: a palisade with watchtowers, rows of
// tents, the command tent with its flags, barracks, drill ground and depot.
AreaMap buildFort()
{
    // The fort asks for no generated houses, gardens or inner forest: everything within the
    // palisade is placed by hand. The size 400 by 339 returns in the outside() call for the trees
    // beyond it.
    Town t(QStringLiteral("stadt5"), 400, 339, 5505, M_Grass);
    const QPolygonF fence({{28, 26}, {372, 26}, {374, 312}, {26, 314}});
    t.area(pathOf(fence), M_Dirt);
    t.street(QPolygonF({{200, -6}, {200, 40}}), 10, M_Road);
    t.street(QPolygonF({{200, 300}, {200, 345}}), 10, M_Road);
    t.street(QPolygonF({{-6, 172}, {40, 172}}), 10, M_Road);
    t.wall(fence, true, 7);
    t.street(QPolygonF({{200, 30}, {200, 172}, {200, 310}}), 10, M_Road);
    t.street(QPolygonF({{30, 172}, {200, 172}, {368, 172}}), 10, M_Road);

    // command tent on the parade ground, flags at its corners
    t.area(pathOf(QPolygonF({{160, 44}, {240, 44}, {240, 118}, {160, 118}})), M_Gravel);
    tent(t, {200, 78}, 26, 16, 0, QColor(196, 76, 60), QStringLiteral("command"));
    for (QPointF f : {QPointF(168, 56), QPointF(226, 56), QPointF(168, 106), QPointF(226, 106)})
        flag(t, f, QColor(200, 40, 40));
    for (QPointF s : {QPointF(188, 108), QPointF(212, 108), QPointF(176, 114), QPointF(224, 114)})
        t.spot(s, QStringLiteral("command"), {1, 0});

    // rows of soldiers' tents
    const QColor canvas[] = {{214, 204, 176}, {196, 186, 150}, {186, 190, 160}};
    int k = 0;
    // The condition fails only at (60, 140), where the prison is built further down. That leaves
    // 11 tents here, so the eastern block starts with k at 11 and takes the third shade.
    for (double y : {60.0, 100.0, 140.0})
        for (double x : {60.0, 90.0, 120.0, 150.0})
            if (x > 60 || y < 140) tent(t, {x, y}, 9.5, 7, 0, canvas[k++ % 3], QStringLiteral("tent"));
    for (double y : {60.0, 100.0, 140.0})
        for (double x : {256.0, 286.0, 316.0, 346.0})
            tent(t, {x, y}, 9.5, 7, 0, canvas[k++ % 3], QStringLiteral("tent"));

    // barracks and the field hospital to the south-west
    t.building(Building::make({100, 206}, 52, 11, Roof::Wood, 0, QStringLiteral("barracks"), 1.3));
    t.building(Building::make({100, 246}, 52, 11, Roof::Wood, 0, QStringLiteral("barracks"), 1.3));
    tent(t, {58, 286}, 16, 10, 0, QColor(236, 232, 220), QStringLiteral("healer"));
    tent(t, {100, 288}, 10, 8, 0, QColor(226, 222, 196), QStringLiteral("priest"));
    flag(t, {80, 278}, QColor(230, 230, 230));
    tent(t, {144, 288}, 14, 9, 0, QColor(186, 160, 110), QStringLiteral("inn"));
    // the stockade for prisoners at the end of the tent rows
    t.building(Building::make({58, 140}, 10, 8, Roof::Slate, 2, QStringLiteral("prison"), 1.2));

    // drill ground, archery range, the forge and the supply depot to the south-east
    t.area(pathOf(QPolygonF({{218, 186}, {356, 186}, {356, 246}, {218, 246}})), M_Dirt);
    trainingYard(t, QRectF(226, 192, 60, 48));
    // The targets and the archers' spots in the next loop share the same three heights, one lane
    // each, 36 units apart. The training yard ends at x 286 and so leaves the archers at 310 room.
    for (double y : {198.0, 214.0, 230.0})
        archeryTarget(t, {346, y});
    for (QPointF s : {QPointF(310, 198), QPointF(310, 214), QPointF(310, 230)})
        t.spot(s, QStringLiteral("archery"), {0, 1});
    tent(t, {240, 272}, 14, 9, 0, QColor(150, 120, 90), QStringLiteral("smith"));
    // The light sits at the centre of the smith's tent and stands in for the forge fire. It has to
    // move with the tent.
    t.lantern({240, 272}, 14, QColor(255, 140, 60), 0.35);
    tent(t, {282, 272}, 12, 9, 0, QColor(120, 130, 110), QStringLiteral("armorer"));
    tent(t, {324, 272}, 12, 9, 0, QColor(176, 150, 100), QStringLiteral("merchant"));
    crates(t, {344, 286}, 6, 11);
    crates(t, {214, 292}, 3, 12);
    cart(t, {176, 296}, 1.4, true, QColor(150, 120, 70));
    cart(t, {160, 256}, 0.2, true, QColor(110, 100, 90));
    // The sum gives (44, 42), 16 units in from the palisade's north-western corner on both axes.
    t.tree({36 + 8, 34 + 8}, 5, 3);
    t.forest(outside(fence, 400, 339), 240, 5, 9, {0, 0, 1, 3}, 0.6);
    t.streetSpots(18);
    return t.finish();
}

// The City of Priest: a white-walled temple city, the great temple on its
// terrace with two pagodas, the processional way lined with stone lanterns,
// the lotus pond and blossom gardens.
AreaMap buildPriestCity()
{
    Town t(QStringLiteral("stadt6"), 400, 400, 6606, M_Grass);
    const QPolygonF wall(
        {{30, 40}, {200, 30}, {370, 40}, {382, 200}, {370, 370}, {200, 382}, {30, 370}, {18, 200}});
    // The pond's eastern rim is at 76 + 36 = 112, exactly where the temple terrace begins, so the
    // two touch without overlapping.
    t.area(ellipsePath({76, 128}, 36, 24), M_Water);

    t.street(QPolygonF({{200, 368}, {200, 406}}), 14, M_Road);
    t.street(QPolygonF({{-6, 250}, {26, 250}}), 9, M_Road);
    t.street(QPolygonF({{372, 250}, {406, 250}}), 9, M_Road);
    t.wall(wall, false, 7);
    // the terrace and the processional way
    t.area(pathOf(QPolygonF({{112, 50}, {288, 50}, {288, 150}, {112, 150}})), M_Plaza);
    // The processional way starts at the terrace's lower edge, y 150, and runs to 376, where it
    // overlaps the outer road that begins at 368.
    t.street(QPolygonF({{200, 150}, {200, 376}}), 16, M_Plaza);
    t.street(QPolygonF({{22, 250}, {200, 250}, {378, 250}}), 9);
    t.street(QPolygonF({{40, 192}, {112, 190}, {200, 190}, {288, 190}, {362, 192}}), 7);
    t.street(QPolygonF({{40, 320}, {120, 322}, {200, 322}, {280, 322}, {362, 320}}), 7);
    t.street(QPolygonF({{112, 150}, {112, 190}, {110, 250}, {112, 322}, {116, 360}}), 7);
    t.street(QPolygonF({{288, 150}, {288, 190}, {290, 250}, {288, 322}, {284, 360}}), 7);

    t.building(Building::make({200, 84}, 48, 24, Roof::Gold, 0, QStringLiteral("temple"), 2.2));
    // The pagodas stand 68 units to either side of the temple's axis at x 200. The building call
    // provides the lowest storey, and the prop adds what rises above it.
    for (double x : {132.0, 268.0}) {
        t.building(Building::make({x, 76}, 11, 11, Roof::Teal, -1, QString(), 2.4));
        const QPointF c(x, 76);
        t.prop(2, QPainterPath(), M_None, 0, [c](QPainter& p) {
            // the upper tiers of the pagoda
            p.save();
            for (int tier = 1; tier <= 2; ++tier) {
                // The upper tiers have half widths of 7.6 and 4.2 above a base of 11, and each is
                // painted lighter than the one below. They go from large to small so that the
                // smaller tier stays visible.
                const double r = 11.0 - tier * 3.4;
                p.setPen(QPen(QColor(30, 60, 58), 0.8));
                p.setBrush(shade(QColor(58, 112, 108), 1.0 + 0.12 * tier));
                p.drawRect(QRectF(c - QPointF(r, r), QSizeF(2 * r, 2 * r)));
            }
            p.setBrush(QColor(226, 186, 80));
            p.drawEllipse(c, 1.6, 1.6);
            p.restore();
        });
    }
    statue(t, {200, 130}, 5);
    t.lantern({200, 130}, 14, QColor(255, 190, 110), 0.35);
    for (QPointF s :
         {QPointF(182, 118), QPointF(218, 118), QPointF(160, 134), QPointF(240, 134), QPointF(200, 145)})
        t.spot(s, QStringLiteral("temple"), {1, 0});
    for (double y = 170; y < 360; y += 30) {
        // Leaves out lanterns that would stand in a cross street. Of the heights 170, 200, 230,
        // 260, 290, 320 and 350, the test drops 260, which is 10 from the street at 250, and 320,
        // which is 2 from the one at 322. Five pairs remain. If a cross street moves, its number
        // here must follow.
        if (std::fabs(y - 250) < 12 || std::fabs(y - 190) < 8 || std::fabs(y - 322) < 8) continue;
        // The pair stands 14 units to either side of the axis at x 200, beyond the edge of the
        // processional way.
        stoneLantern(t, {186, y});
        stoneLantern(t, {214, y});
    }
    t.building(Building::make({330, 100}, 24, 13, Roof::Teal, 3, QStringLiteral("teacher"), 1.4));
    // the little shrine on its island in the lotus pond
    t.area(ellipsePath({66, 122}, 12, 9), M_Grass);
    // The pond's southern shore is near y 151 at x 66 and the island ends at 131. A bridge from
    // 156 to 129 therefore rests on land at both ends.
    t.bridge({66, 156}, {66, 129}, 5);
    t.building(Building::make({66, 120}, 6, 5, Roof::Red, 0, QStringLiteral("temple"), 1.3));

    const QPainterPath inside = pathOf(wall);
    t.houses(inside, {Roof::Tiles, Roof::Tiles, Roof::Slate, Roof::Teal}, 12, 19, 10, 13, 0.85);
    t.shop({150, 250}, QStringLiteral("merchant"));
    t.shop({250, 250}, QStringLiteral("merchant"));
    t.shop({60, 250}, QStringLiteral("smith"));
    t.shop({340, 250}, QStringLiteral("armorer"));
    t.shop({250, 190}, QStringLiteral("temple"));
    t.shop({150, 190}, QStringLiteral("temple"));
    t.shop({250, 322}, QStringLiteral("inn"));
    t.shop({150, 322}, QStringLiteral("bank"));
    t.shop({112, 290}, QStringLiteral("storage"));
    t.shop({290, 300}, QStringLiteral("healer"));
    // With 60 requested, this is the densest planting inside any of the towns; the others ask for
    // 12 to 36 or, in the fort, none.
    t.forest(inside, 60, 3.5, 6, {2, 2, 0, 3}, 0.85);
    t.forest(outside(wall, 400, 400), 240, 5, 9, {0, 1, 2, 3}, 0.62);
    t.streetSpots(22);
    // finish() hands back the completed AreaMap, so whatever belongs to the town has to be added
    // before this call.
    return t.finish();
}

} // namespace art
