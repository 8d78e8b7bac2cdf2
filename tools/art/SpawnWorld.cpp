// Spawn dots on the world map: each group in clusters in its own region of the
// map, away from roads and towns, on open ground and inside the row's view.

#include "SpawnDots.h"
#include "Viewport.h"

#include "Areas.h"
#include "World.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// The region each monster group of the open country belongs to.
int homeRegion(int row)
{
    // The limits are tested in rising order, so each line covers only the rows left over by the
    // one before: 25 to 28 belong to the third. A result of -1 means no home, and the row's
    // cluster centres then get no bonus for a region.
    if (row <= 9) return RegionHeartlands;
    if (row <= 24) return RegionGoldenSteppe;
    if (row <= 28) return RegionDragonFen;
    if (row <= 42) return RegionGhostMoor;
    if (row <= 49) return -1;
    if (row <= 56) return RegionDoggebiBadlands;
    if (row <= 64) return RegionWhisperingWood;
    if (row <= 78) return RegionAshenWastes;
    return -1;
}

// Tests the point against each footprint grown by gap on all four sides.
bool nearTown(QPointF c, double gap)
{
    for (const WorldPlace& p : worldPlaces())
        if (QRectF(p.footprint).adjusted(-gap, -gap, gap, gap).contains(c)) return true;
    return false;
}

// Looks at a full square rather than a circle: r = 6 means 13 x 13 pixels around the point.
bool nearRoad(int x, int y, int r)
{
    for (int yy = y - r; yy <= y + r; ++yy)
        for (int xx = x - r; xx <= x + r; ++xx)
            if (worldTerrainAt(xx, yy) == TerrainRoad) return true;
    return false;
}

} // namespace

// The bounds are tested for the box itself, while the margin pixels go straight to worldWalkable.
// A 5 x 5 box with margin 1 needs 7 x 7 walkable pixels.
bool worldBoxOpen(int x1, int y1, int x2, int y2, int margin)
{
    if (x1 < 0 || y1 < 0 || x2 > WorldWidth || y2 > WorldOverlayHeight) return false;
    for (int y = y1 - margin; y < y2 + margin; ++y)
        for (int x = x1 - margin; x < x2 + margin; ++x)
            if (!worldWalkable(x, y)) return false;
    return true;
}

// First chooses cluster centres by score, then scatters the dots around them in turn. The dots are
// collected in a local list and appended at the end, so a failure leaves out untouched.
bool makeWorldRow(const SpawnRowShape& s, std::vector<SpawnBoxOut>& out, QString* error)
{
    QRect view = safeView(s.viewV, s.viewH).intersected(QRect(0, 0, WorldWidth, WorldOverlayHeight - 2));
    Rng rng(std::uint64_t(s.row) * 6151 + 17);
    const int home = homeRegion(s.row);
    int count = s.total();
    const bool tall = s.row == 10 || s.row == 11;
    // The tall box is placed by hand below and is not part of the random dots.
    if (tall) --count;

    // cluster centres: open, in the group's region, off the roads and away from towns
    const int clusters = std::clamp((count + 8) / 9, 1, 4);
    std::vector<QPointF> centres;
    // One centre for every nine dots begun, at most four: 10 dots get 2, and 45 dots would get 5
    // but are held to 4.
    for (int k = 0; k < clusters; ++k) {
        double best = -1e9;
        QPointF pick;
        for (int t = 0; t < 2500; ++t) {
            const QPointF c(rng.uniform(view.left() + 10, view.right() - 10),
                            rng.uniform(view.top() + 10, view.bottom() - 10));
            if (!worldBoxOpen(int(c.x()) - 6, int(c.y()) - 6, int(c.x()) + 6, int(c.y()) + 6, 0)) continue;
            // Open ground is a must, the rest is weighed. A random part below 1 separates equals;
            // a spot at home near a road gets 3 - 2 = 1 or more and still beats a free spot
            // outside, while one at home near a town drops below it.
            double score = rng.uniform(0, 1);
            if (home >= 0 && worldRegionAt(int(c.x()), int(c.y())) == home) score += 3;
            if (nearRoad(int(c.x()), int(c.y()), 6)) score -= 2;
            if (nearTown(c, 18)) score -= 4;
            for (const QPointF& o : centres)
                if (QLineF(o, c).length() < 70) score -= 5;
            if (score > best) {
                best = score;
                pick = c;
            }
        }
        // No candidate was on open ground, so the row makes do with the centres found so far.
        if (best < -1e8) break;
        centres.push_back(pick);
    }
    if (centres.empty()) {
        if (error) *error = QStringLiteral("row %1: no open ground in its view").arg(s.row);
        return false;
    }
    std::vector<SpawnBoxOut> dots;
    if (tall) dots.push_back({0, tallSpawnBox().x1, tallSpawnBox().y1, tallSpawnBox().x2, tallSpawnBox().y2});
    // Fuller clusters spread wider so that their dots find room: 18 dots in 2 clusters give 5 + 4
    // * 3 = 17 pixels. The result is held between 8 and 22.
    const double sigma = std::clamp(5.0 + 4.0 * std::sqrt(double(count) / clusters), 8.0, 22.0);
    for (int i = 0; i < count; ++i) {
        bool done = false;
        for (int attempt = 0; attempt < 6000 && !done; ++attempt) {
            const QPointF c = centres[std::size_t(i % int(centres.size()))];
            // The spread grows with every failed attempt and has doubled by attempt 1500, so a
            // crowded cluster reaches for ground further out.
            const double spread = sigma * (1.0 + attempt / 1500.0);
            // A random angle with this radius gives a normal distribution around the centre, dense
            // in the middle and thin outside. The lower limit of 1e-9 keeps the logarithm away
            // from zero.
            const double a = rng.uniform(0, 6.2832),
                         r = spread * std::sqrt(-2.0 * std::log(std::max(1e-9, rng.uniform())));
            // Taking off 2.5 puts the middle of the 5 pixel dot, not its corner, at the drawn
            // point.
            const int x = int(std::lround(c.x() + std::cos(a) * r - 2.5)),
                      y = int(std::lround(c.y() + std::sin(a) * r - 2.5));
            if (!dotInView(x, y, x + 5, y + 5, s.viewV, s.viewH)) continue;
            if (!worldBoxOpen(x, y, x + 5, y + 5, 1)) continue;
            bool clear = true;
            // A distance of 7 between corners leaves at least two free pixels between 5 x 5 dots
            // along one axis.
            for (const SpawnBoxOut& d : dots)
                if (std::abs(d.x1 - x) < 7 && std::abs(d.y1 - y) < 7) clear = false;
            if (!clear) continue;
            dots.push_back({0, x, y, x + 5, y + 5});
            done = true;
        }
        if (!done) {
            if (error)
                *error = QStringLiteral("row %1: no room for dot %2 in its view").arg(s.row).arg(i + 1);
            return false;
        }
    }
    // the tall dot sits among the others rather than first
    if (tall && dots.size() > 4) std::rotate(dots.begin(), dots.begin() + 1, dots.begin() + 4);
    out.insert(out.end(), dots.begin(), dots.end());
    return true;
}

} // namespace art
