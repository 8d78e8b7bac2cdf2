// Trees of the world map: leafy crowns in the heartlands and the wood,
// pines on the highlands and under the mountains, bare trees in the wastes
// and on the moor, willows in the fen, scrub in the steppe and the badlands.

#include "WorldPaint.h"

#include "Art.h"

#include <algorithm>
#include <cmath>

namespace art::world {

namespace {

// Scatters trees over the map by giving each cell of a coarse grid one candidate and keeping it
// with a chance set by the forest density there. The region, the mountain value and a generator of
// the tree's own then settle its kind, size and colour. The trees are collected first and drawn
// only after sorting from north to south, so nearer crowns overlap those behind.
enum class TreeKind { Leafy, Pine, Bare, Willow, Scrub, Palm };

// One kept tree, held until the sort; `at` is the point its shape is built around, not the foot of
// its trunk.
struct Tree {
    QPointF at;
    double size;
    TreeKind kind;
    QColor colour;
};

TreeKind kindFor(Region region, double mountain, Rng& rng)
{
    switch (region) {
    case RegionPriestHighlands:
        return rng.chance(0.75) ? TreeKind::Pine : TreeKind::Leafy;
    case RegionIronPeaks:
        return TreeKind::Pine;
    case RegionAshenWastes:
        return TreeKind::Bare;
    case RegionGhostMoor:
        return rng.chance(0.7) ? TreeKind::Bare : TreeKind::Pine;
    case RegionDragonFen:
        return rng.chance(0.7) ? TreeKind::Willow : TreeKind::Leafy;
    case RegionGoldenSteppe:
    case RegionDoggebiBadlands:
        return rng.chance(0.6) ? TreeKind::Scrub : TreeKind::Leafy;
    case RegionWhisperingWood:
        // The condition groups as (mountain or chance), so high ground gives pines for certain and
        // lower ground in 15 of 100 cases.
        return mountain > 0.2 || rng.chance(0.15) ? TreeKind::Pine : TreeKind::Leafy;
    default:
        return mountain > 0.2 ? TreeKind::Pine : TreeKind::Leafy;
    }
}

QColor colourFor(TreeKind kind, Region region, Rng& rng)
{
    // One value shifts all channels together, so trees of a kind differ in lightness more than in
    // hue. A pine with v = 0.5 becomes 39, 89, 60.
    const double v = rng.uniform(-1, 1);
    switch (kind) {
    case TreeKind::Pine:
        return QColor(36 + int(6 * v), 84 + int(10 * v), 56 + int(8 * v));
    case TreeKind::Bare:
        return region == RegionAshenWastes ? QColor(44, 34, 32) : QColor(70, 62, 58);
    case TreeKind::Willow:
        return QColor(108 + int(10 * v), 140 + int(10 * v), 72);
    case TreeKind::Scrub:
        return QColor(112 + int(10 * v), 122 + int(10 * v), 64);
    case TreeKind::Palm:
        return QColor(58 + int(10 * v), 130 + int(12 * v), 52);
    case TreeKind::Leafy:
        if (region == RegionWhisperingWood)
            return QColor(44 + int(8 * v), 104 + int(12 * v), 70 + int(8 * v));
        return QColor(62 + int(10 * v), 122 + int(14 * v), 50 + int(8 * v));
    }
    return Qt::darkGreen;
}

void drawTree(QPainter& p, const Tree& t)
{
    const double s = t.size;
    const QPointF c = t.at;
    switch (t.kind) {
    case TreeKind::Leafy:
    case TreeKind::Willow:
    case TreeKind::Scrub: {
        // Scrub gets a smaller crown: at size 6 its radius is 1.92 instead of 3. The lighter
        // ellipses shrink towards the upper left, where the light comes from.
        const double r = t.kind == TreeKind::Scrub ? s * 0.32 : s * 0.5;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 30, 10, 70));
        p.drawEllipse(c + QPointF(r * 0.45, r * 0.5), r * 1.05, r * 0.85);
        p.setBrush(shade(t.colour, 0.7));
        p.drawEllipse(c, r, r);
        p.setBrush(t.colour);
        p.drawEllipse(c + QPointF(-r * 0.18, -r * 0.2), r * 0.78, r * 0.74);
        p.setBrush(shade(t.colour, 1.3));
        p.drawEllipse(c + QPointF(-r * 0.38, -r * 0.42), r * 0.36, r * 0.32);
        break;
    }
    case TreeKind::Pine: {
        // w is half the width. At size 8 the pine is 10 tall, from 6 above its point to 4 below,
        // and 8 wide.
        const double h = s * 1.25, w = s * 0.5;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 30, 10, 70));
        const QPolygonF shadow(
            {c + QPointF(-w * 0.4, h * 0.4), c + QPointF(w * 1.4, h * 0.2), c + QPointF(w * 0.6, h * 0.55)});
        p.drawPolygon(shadow);
        const QPointF top = c + QPointF(0, -h * 0.6), left = c + QPointF(-w, h * 0.4),
                      right = c + QPointF(w, h * 0.4);
        const QPointF mid = c + QPointF(0, h * 0.4);
        p.setBrush(shade(t.colour, 1.25));
        p.drawPolygon(QPolygonF({top, left, mid}));
        p.setBrush(shade(t.colour, 0.78));
        p.drawPolygon(QPolygonF({top, mid, right}));
        break;
    }
    case TreeKind::Palm: {
        p.setPen(QPen(QColor(20, 30, 10, 70), 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(0, s * 0.5), c + QPointF(s * 0.6, s * 0.7));
        p.setPen(QPen(QColor(110, 80, 50), 0.9, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(0, s * 0.5), c + QPointF(s * 0.1, -s * 0.2));
        const QPointF top = c + QPointF(s * 0.1, -s * 0.2);
        for (int k = 0; k < 5; ++k) {
            // Fronds fan out 0.9 radians apart round straight up. The 0.6 added to y makes them
            // droop, so the outer two hang below the top.
            const double a = -M_PI / 2 + (k - 2) * 0.9;
            p.setPen(QPen(k % 2 ? t.colour : shade(t.colour, 1.3), 1.3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(top, top + QPointF(std::cos(a), std::sin(a) + 0.6) * s * 0.45);
        }
        break;
    }
    case TreeKind::Bare: {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(t.colour, 0.9, Qt::SolidLine, Qt::RoundCap));
        const QPointF base = c + QPointF(0, s * 0.5), top = c + QPointF(0, -s * 0.5);
        p.drawLine(base, top);
        p.drawLine(c + QPointF(0, -s * 0.05), c + QPointF(-s * 0.35, -s * 0.4));
        p.drawLine(c + QPointF(0, s * 0.12), c + QPointF(s * 0.38, -s * 0.22));
        p.setPen(QPen(QColor(20, 20, 20, 50), 1.0));
        p.drawLine(base, base + QPointF(s * 0.5, s * 0.15));
        break;
    }
    }
}

} // namespace

void paintTrees(QPainter& p)
{
    const Model& m = model();
    Rng rng(0x7EE5);
    std::vector<Tree> trees;
    const int cell = 5;
    for (int cy = 0; cy < WorldHeight; cy += cell)
        for (int cx = 0; cx < WorldWidth; cx += cell) {
            const double x = cx + rng.uniform(0, cell), y = cy + rng.uniform(0, cell);
            // Both numbers are drawn even for cells that stay empty, so a change to the forest in
            // one place does not move the trees elsewhere.
            const double roll = rng.uniform(), pick = rng.uniform();
            const int xi = std::clamp(int(x), 0, WorldWidth - 1), yi = std::clamp(int(y), 0, WorldHeight - 1);
            const double density = m.forest[idx(xi, yi)];
            // Density 0 gives no trees, and full density still leaves about 5 cells in 100 bare.
            if (roll >= density * 0.95) continue;
            const Region region = Region(m.region[idx(xi, yi)]);
            // Kinds use up different amounts of random numbers; a separate generator per tree
            // keeps that from affecting the next cells.
            Rng local(std::uint64_t(pick * 1e9) + 17);
            // South of row 1770 the region is ignored and only palms and leafy trees grow.
            const TreeKind kind = yi > 1770 ? (local.chance(0.45) ? TreeKind::Palm : TreeKind::Leafy)
                                            : kindFor(region, m.mountain[idx(xi, yi)], local);
            trees.push_back({{x, y}, local.uniform(5.0, 8.0), kind, colourFor(kind, region, local)});
        }
    // Trees with equal y keep the order of the grid, so the overlaps do not depend on the
    // library's sort.
    std::stable_sort(trees.begin(), trees.end(),
                     [](const Tree& a, const Tree& b) { return a.at.y() < b.at.y(); });
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (const Tree& t : trees)
        drawTree(p, t);
    p.restore();
}

} // namespace art::world
