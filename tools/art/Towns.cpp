// Narootuh and the Jook-Suh Cargo Station.

#include "TownProps.h"

namespace art {

using namespace town;

namespace {

// Wraps a braced point list in a QPolygonF, so that outlines and street lines can be written
// inline as arguments. The anonymous namespace keeps it local; the other town builders construct
// QPolygonF themselves.
QPolygonF poly(std::initializer_list<QPointF> pts)
{
    return QPolygonF(pts);
}

// Narootuh: the walled capital of the plain, four gates, a fountain square with
// the market, the town hall, the shrine, the inn and a river at the east gate.
AreaMap narootuh()
{
    // The size given here, 480 by 385, is written out again in the outside() call further down.
    // Change both together, or the outer forest is worked out for a different map size.
    Town t(QStringLiteral("stadt1"), 480, 385, 1101, M_Grass);
    const QPolygonF wall = poly({{34, 40},
                                 {130, 26},
                                 {240, 22},
                                 {350, 26},
                                 {420, 44},
                                 {438, 120},
                                 {440, 250},
                                 {422, 338},
                                 {330, 358},
                                 {240, 362},
                                 {140, 356},
                                 {52, 338},
                                 {28, 250},
                                 {26, 130}});
    // fields and the river outside
    t.area(pathOf(poly({{0, 300}, {40, 292}, {44, 385}, {0, 385}})), M_Field);
    t.area(pathOf(poly({{380, 358}, {446, 330}, {452, 385}, {372, 385}})), M_Field);
    // The river starts at y -6 and ends at y 391 on a map 385 high, so both ends lie beyond the
    // edge and no cut end shows.
    t.river(poly({{466, -6}, {462, 60}, {468, 130}, {464, 210}, {470, 290}, {462, 391}}), 12);

    // roads leave the four gates; inside they are paved
    t.street(poly({{-6, 200}, {40, 199}}), 10, M_Road);
    t.street(poly({{426, 190}, {486, 188}}), 10, M_Road);
    t.street(poly({{238, -6}, {238, 34}}), 10, M_Road);
    t.street(poly({{241, 352}, {242, 391}}), 10, M_Road);
    // The river's centre line passes x 465 at this height, so a bridge from 455 to 476 reaches
    // about ten units to either side of it.
    t.bridge({455, 189}, {476, 189}, 11);
    t.wall(wall, false, 7);
    t.street(poly({{30, 199}, {120, 197}, {236, 194}, {330, 192}, {437, 190}}), 10);
    t.street(poly({{238, 24}, {237, 100}, {236, 194}, {238, 260}, {241, 360}}), 10);
    t.area(pathOf(poly({{200, 162},
                        {272, 162},
                        {284, 178},
                        {284, 212},
                        {272, 228},
                        {200, 228},
                        {188, 212},
                        {188, 178}})),
           M_Plaza);
    t.street(poly({{46, 112}, {140, 104}, {237, 100}, {336, 104}, {424, 114}}), 7);
    t.street(poly({{42, 290}, {140, 287}, {240, 285}, {340, 285}, {424, 288}}), 7);
    t.street(poly({{128, 42}, {124, 110}, {122, 197}, {124, 287}, {132, 344}}), 7);
    t.street(poly({{346, 36}, {348, 104}, {350, 192}, {348, 285}, {340, 346}}), 7);
    t.street(poly({{160, 197}, {176, 240}, {190, 285}}), 6, M_Road);

    // landmarks
    fountain(t, {236, 195}, 9);
    // The sum of the coordinates serves as the seed and gives 379, 437, 425 and 483, so no two
    // stalls share one. Moving a stall also changes its seed.
    for (QPointF s : {QPointF(207, 172), QPointF(265, 172), QPointF(207, 218), QPointF(265, 218)})
        marketStall(t, s, int(s.x() + s.y()));
    t.building(Building::make({178, 146}, 22, 14, Roof::Slate, 0, QStringLiteral("hall"), 1.6));
    // This strip reaches the square's left edge at x 188 and so joins the town hall to the paving.
    // The strip below the shrine does the same down to the street near y 102.
    t.area(pathOf(poly({{168, 161}, {188, 161}, {190, 192}, {166, 192}})), M_Plaza);
    t.building(Building::make({298, 62}, 15, 11, Roof::Red, 0, QStringLiteral("temple"), 1.5));
    t.area(pathOf(poly({{292, 74}, {304, 74}, {305, 101}, {291, 101}})), M_Plaza);
    t.building(Building::make({300, 240}, 20, 13, Roof::Wood, 1, QStringLiteral("inn"), 1.4));
    t.building(Building::make({74, 160}, 20, 11, Roof::Slate, 0, QStringLiteral("barracks")));
    t.building(Building::make({72, 318}, 15, 8, Roof::Thatch, 1, QStringLiteral("stable")));
    haystack(t, {96, 322}, 4.5);
    // The two piers lie between the wall and the river, one on either side of the road at y 189,
    // and their directions point away from it.
    t.spot({449, 176}, QStringLiteral("pier"), {0, -1});
    t.spot({449, 203}, QStringLiteral("pier"), {0, 1});
    trainingYard(t, QRectF(54, 216, 52, 50));
    well(t, {180, 255});
    well(t, {300, 140});

    // The wall outline is turned into a region once and shared by the houses, the inner trees and
    // the gardens. They come after the streets and landmarks placed by hand.
    const QPainterPath inside = pathOf(wall);
    t.houses(inside, {Roof::Tiles, Roof::Tiles, Roof::Slate, Roof::Thatch, Roof::Red}, 12, 20, 10, 14, 0.85);
    // Shops are given as points on the streets, not as building centres: all nine lie within two
    // units of a street's centre line. When a street is moved, its shops have to move along.
    t.shop({215, 194}, QStringLiteral("merchant"));
    t.shop({260, 194}, QStringLiteral("merchant"));
    t.shop({236, 235}, QStringLiteral("bank"));
    t.shop({236, 155}, QStringLiteral("storage"));
    t.shop({70, 199}, QStringLiteral("smith"));
    t.shop({90, 199}, QStringLiteral("armorer"));
    t.shop({350, 150}, QStringLiteral("teacher"));
    t.shop({380, 190}, QStringLiteral("merchant"));
    t.shop({238, 120}, QStringLiteral("merchant"));

    t.forest(inside, 36, 3.5, 5.5, {0, 0, 3, 2}, 0.8);
    t.gardens(inside, 10);
    t.forest(outside(wall, 480, 385), 320, 5, 9, {0, 0, 1, 3}, 0.62);
    for (QPointF l : {QPointF(214, 186), QPointF(258, 186), QPointF(214, 204), QPointF(258, 204)})
        t.lantern(l, 10);
    t.streetSpots(22);
    return t.finish();
}

} // namespace

// Defined in the other town sources. They must stay outside the anonymous namespace, which would
// give them internal linkage and leave the calls below without a definition to link to.
AreaMap buildCargoStation();
AreaMap buildMineTown();
AreaMap buildPubTown();
AreaMap buildFort();
AreaMap buildPriestCity();

// Picks the builder by exact, case-sensitive comparison. The last town has no test of its own:
// "stadt6" reaches it by falling through, and so does a key that matches nothing, so a mistyped
// key yields the City of Priest and not an error.
AreaMap buildTown(const QString& key)
{
    if (key == QLatin1String("stadt1")) return narootuh();
    if (key == QLatin1String("stadt2")) return buildCargoStation();
    if (key == QLatin1String("stadt3")) return buildMineTown();
    if (key == QLatin1String("stadt4")) return buildPubTown();
    if (key == QLatin1String("stadt5")) return buildFort();
    return buildPriestCity();
}

} // namespace art
