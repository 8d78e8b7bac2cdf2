// The NPCs outside of town: beside the world's roads, each where its trade
// belongs (ferrymen at the rivers, hermits in the hills, the fisherman at the
// coast), spread over the map, and inside the view the program scrolls to.

#include "NpcPlaces.h"
#include "Viewport.h"

#include "World.h"

#include <QLineF>

#include <cmath>

namespace art {

namespace {

// The view for an outside NPC: V = y - 150, H = 548.
constexpr int NpcViewH = 548;

// Samples a disc on a 2-pixel grid and stops at the first hit, so a feature one pixel wide can be
// missed. The squared distance drops the corners of the square.
bool nearTerrain(int cx, int cy, int radius, std::initializer_list<Terrain> wanted)
{
    for (int y = cy - radius; y <= cy + radius; y += 2)
        for (int x = cx - radius; x <= cx + radius; x += 2) {
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > radius * radius) continue;
            const Terrain t = worldTerrainAt(x, y);
            for (Terrain w : wanted)
                if (t == w) return true;
        }
    return false;
}

// Searches a full square in steps of 3. Sea does not count as a neighbour, so a coast alone is no
// border.
bool nearBorder(int cx, int cy, int radius)
{
    const Region here = worldRegionAt(cx, cy);
    for (int y = cy - radius; y <= cy + radius; y += 3)
        for (int x = cx - radius; x <= cx + radius; x += 3) {
            const Region r = worldRegionAt(x, y);
            if (r != here && r != RegionSea) return true;
        }
    return false;
}

// Distance to the nearest edge of a footprint, 0 inside one. For a footprint spanning x 100 to 140
// and y 200 to 230, the point (150, 254) gives dx 10, dy 24 and distance 26.
double townDistance(QPointF c)
{
    double best = 1e9;
    for (const WorldPlace& p : worldPlaces()) {
        const QRectF f(p.footprint);
        const double dx = std::max({f.left() - c.x(), 0.0, c.x() - f.right()});
        const double dy = std::max({f.top() - c.y(), 0.0, c.y() - f.bottom()});
        best = std::min(best, std::hypot(dx, dy));
    }
    return best;
}

// How well a spot beside the road suits the NPC's trade.
double affinity(const NpcRole& npc, QPoint c)
{
    const QString& n = npc.name;
    // Candidates are box corners; adding 2 gives the middle pixel of the 5 x 5 dot.
    const int x = c.x() + 2, y = c.y() + 2;
    if (npc.role == QLatin1String("ferryman"))
        return nearTerrain(x, y, 14, {TerrainRiver, TerrainLake}) ? 1 : 0;
    if (n.contains(QLatin1String("Fisherman"))) return nearTerrain(x, y, 18, {TerrainSea}) ? 1 : 0;
    if (npc.role == QLatin1String("hermit"))
        return nearTerrain(x, y, 16, {TerrainHills, TerrainCliff}) ? 1 : 0;
    if (n.contains(QLatin1String("Woodcutter"))) return nearTerrain(x, y, 8, {TerrainForest}) ? 1 : 0;
    if (n.contains(QLatin1String("Border"))) return nearBorder(x, y, 24) ? 1 : 0;
    if (n.contains(QLatin1String("Shrine")))
        return nearTerrain(x, y, 10, {TerrainForest, TerrainHills}) ? 1 : 0;
    if (n.contains(QLatin1String("Road Guard"))) {
        // A ring around the towns: near one, but not at its edge.
        const double d = townDistance(QPointF(x, y));
        return d > 25 && d < 90 ? 1 : 0;
    }
    // merchants, smiths and travellers keep to the open road between the towns
    return townDistance(QPointF(x, y)) > 60 ? 0.6 : 0.2;
}

} // namespace

bool worldNpcVisible(int x, int y)
{
    return dotInView(x, y, x + 5, y + 5, y - 150, NpcViewH);
}

std::vector<QPoint> placeWorldNpcs(const std::vector<NpcRole>& npcs, QString* error)
{
    // candidate spots: a few pixels to either side of every road
    std::vector<QPoint> candidates;
    for (const QPolygonF& road : worldRoads()) {
        // Carries the 6-pixel spacing across road corners. A segment of length 20 is sampled at 0,
        // 6, 12 and 18; the next sample is due at 24, so the following segment starts at 4.
        double carry = 0;
        for (int i = 0; i + 1 < road.size(); ++i) {
            const QPointF a = road[i], b = road[i + 1];
            const double len = QLineF(a, b).length();
            // Repeated points would make the division below divide by zero; carry stays as it was.
            if (len < 1e-6) continue;
            const QPointF d = (b - a) / len, nrm(-d.y(), d.x());
            for (double t = carry; t < len; t += 6) {
                for (double side : {-1.0, 1.0}) {
                    const QPointF c = a + d * t + nrm * side * 6.5;
                    const QPoint box(int(std::lround(c.x() - 2.5)), int(std::lround(c.y() - 2.5)));
                    if (!worldNpcVisible(box.x(), box.y())) continue;
                    if (box.y() + 5 > WorldOverlayHeight - 4) continue;
                    // Tests 7 x 7 pixels, the dot plus one pixel on each side.
                    if (!worldDotFits(box.x() - 1, box.y() - 1, 7, 7)) continue;
                    if (townDistance(c) < 12) continue;
                    candidates.push_back(box);
                }
            }
            carry = std::fmod(carry - len, 6.0);
            if (carry < 0) carry += 6.0;
        }
    }
    std::vector<QPoint> placed;
    for (const NpcRole& npc : npcs) {
        double best = -1e9;
        QPoint pick;
        for (const QPoint& c : candidates) {
            // Distance to the nearest NPC already placed, starting at 400 so that the first NPC
            // sees every candidate as equally free.
            double spread = 400;
            for (const QPoint& q : placed)
                spread = std::min(spread, std::hypot(double(q.x() - c.x()), double(q.y() - c.y())));
            // A hard limit: closer than 40 is refused however well the spot suits.
            if (spread < 40) continue;
            const double jitterScore = double(hash2(c.x(), c.y(), std::uint32_t(npc.n)) & 1023) / 1023.0;
            // Trade weighs up to 400, distance up to 260 and jitter up to 30. A fitting spot only
            // 40 away scores at least 440 and beats an unfitting one, which reaches 290 at most.
            // For merchants, 0.6 against 0.2 is a lead of 160, which distance can overturn.
            const double score = affinity(npc, c) * 400 + std::min(spread, 260.0) + jitterScore * 30;
            if (score > best) {
                best = score;
                pick = c;
            }
        }
        // Real scores are at least 40, so this holds only when no candidate was left.
        if (best < -1e8) {
            if (error) *error = QStringLiteral("no road spot left for NPC %1 (%2)").arg(npc.n).arg(npc.name);
            return {};
        }
        // Later NPCs must keep their distance from this one, so list order affects the result.
        placed.push_back(pick);
    }
    return placed;
}

} // namespace art
