// The world's per-pixel fields, computed once from the geography: land and
// sea, lakes, rivers, lava, relief, regions, roads, places and forests, and
// from them the terrain codes that decide where spawn dots may stand.

#include "WorldModel.h"

#include "Art.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace art::world {

namespace {

constexpr int W = WorldWidth;
constexpr int H = WorldHeight;
constexpr int N = W * H;

// Squared distance transform of one line (Felzenszwalb and Huttenlocher).
void distance1d(const double* f, int n, double* d, int* v, double* z)
{
    // Builds the lower envelope of the parabolas f[q] + (x - q)², one per sample. v lists the
    // samples whose parabola is lowest somewhere, and z[k] is where v[k] takes over, so z needs n
    // + 1 entries.
    int k = 0;
    v[0] = 0;
    z[0] = -1e30;
    z[1] = 1e30;
    // For f = {0, 1e12, 1e12, 0}, samples 1 and 2 are pushed on and then dropped again; only 0 and
    // 3 remain, meeting at (9 - 0) / 6 = 1.5, and the result is {0, 1, 1, 0}.
    for (int q = 1; q < n; ++q) {
        double s = ((f[q] + double(q) * q) - (f[v[k]] + double(v[k]) * v[k])) / (2.0 * q - 2.0 * v[k]);
        // A crossing at or left of the last takeover means that parabola is never lowest, so it is
        // dropped. The -1e30 in z[0] stops this at k = 0.
        while (s <= z[k]) {
            --k;
            s = ((f[q] + double(q) * q) - (f[v[k]] + double(v[k]) * v[k])) / (2.0 * q - 2.0 * v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = 1e30;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q)
            ++k;
        d[q] = double(q - v[k]) * (q - v[k]) + f[v[k]];
    }
}

// Euclidean distance of every pixel to the nearest pixel where `target` holds.
template <typename Pred> std::vector<float> distanceTo(Pred target)
{
    // Large but finite: with a true infinity, the crossing of two missing samples would be
    // infinity minus infinity, which is not a number.
    const double inf = 1e12;
    std::vector<double> grid(N);
    for (int i = 0; i < N; ++i)
        grid[i] = target(i) ? 0.0 : inf;
    const int longest = std::max(W, H);
    std::vector<double> f(longest), d(longest), z(longest + 1);
    std::vector<int> v(longest);
    // Squared distances separate by axis, so a pass down the columns followed by one along the
    // rows over its results gives the exact two-dimensional distance. The rows must read the
    // column results, not the original grid.
    for (int x = 0; x < W; ++x) {
        for (int y = 0; y < H; ++y)
            f[y] = grid[idx(x, y)];
        distance1d(f.data(), H, d.data(), v.data(), z.data());
        for (int y = 0; y < H; ++y)
            grid[idx(x, y)] = d[y];
    }
    std::vector<float> out(N);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x)
            f[x] = grid[idx(x, y)];
        // The root is taken only after this second pass, since both passes add squares. With no
        // target anywhere, the cap makes the answer 100000 for every pixel.
        distance1d(f.data(), W, d.data(), v.data(), z.data());
        for (int x = 0; x < W; ++x)
            out[idx(x, y)] = float(std::sqrt(std::min(d[x], 1e10)));
    }
    return out;
}

// Draws with `paint` on a transparent picture `scale` times the map's size
// (the painter in map coordinates) and returns its alpha channel, row by row.
template <typename Paint>
std::vector<std::uint8_t> rasterize(Paint paint, bool antialias = true, int scale = 1)
{
    const int w = W * scale, h = H * scale;
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixels are read. Pen widths are in map units
        // too, so a larger scale gives the same shapes with finer edges.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, antialias);
        if (scale != 1) p.scale(scale, scale);
        paint(p);
    }
    std::vector<std::uint8_t> alpha(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[std::size_t(y) * std::size_t(w) + std::size_t(x)] = std::uint8_t(qAlpha(line[x]));
    }
    return alpha;
}

// The lake's outline: an ellipse frayed by noise; above 0 inside the lake.
double lakeLevel(const LakeDef& l, double ca, double sa, double x, double y)
{
    const double dx = x - l.centre.x(), dy = y - l.centre.y();
    // Turns the point into the lake's own axes and divides by the radii, so r is 1 on the bare
    // ellipse. The caller passes the cosine and sine so that a loop over pixels computes them once
    // per lake.
    const double u = (dx * ca + dy * sa) / l.rx, v = (-dx * sa + dy * ca) / l.ry;
    const double r = std::sqrt(u * u + v * v);
    return 1.0 - r + 0.55 * (fbm(x / 46.0, y / 46.0, 777, 4) - 0.5);
}

// The part of the map a lake may cover.
QRect lakeReach(const LakeDef& l)
{
    // The same radius serves both directions, so a turned lake still fits as long as that radius
    // is the longer one. Dragon Lake, 124 wide at x 712, gets columns 513 to 910.
    const int x0 = std::max(0, int(l.centre.x() - l.rx * 1.6)),
              x1 = std::min(W - 1, int(l.centre.x() + l.rx * 1.6));
    const int y0 = std::max(0, int(l.centre.y() - l.rx * 1.6)),
              y1 = std::min(H - 1, int(l.centre.y() + l.rx * 1.6));
    return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

// A line whose width grows from `w0` at its start to `w1` at its end.
void strokeTapered(QPainter& p, const QPolygonF& line, double w0, double w1, const QColor& colour)
{
    const int n = int(line.size());
    // A pen has one width, so each segment is drawn on its own and the round caps close the
    // joints. Five points from 2 to 6 give segments of 2, 3, 4 and 5; the end width is approached
    // but not reached.
    for (int i = 0; i + 1 < n; ++i) {
        const double t = n > 1 ? double(i) / (n - 1) : 0.0;
        p.setPen(QPen(colour, w0 + (w1 - w0) * t, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(line[i], line[i + 1]);
    }
}

// Sharp crests from value noise: 1 on a crest, falling off both sides.
double ridged(double x, double y, std::uint32_t seed)
{
    double sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < 5; ++i) {
        // The fold peaks at 1 where the noise crosses 0.5, and squaring narrows that peak.
        // Dividing by norm keeps the sum of the five octaves on the scale of a single one.
        const double n = 1.0 - std::abs(2.0 * valueNoise(x, y, seed + std::uint32_t(i) * 31u) - 1.0);
        sum += amp * n * n;
        norm += amp;
        amp *= 0.5;
        x *= 2.03;
        y *= 2.03;
    }
    return sum / norm;
}

// Eases from 0 at a to 1 at b and stays flat beyond; a and b must differ. With 4 and 9, an x of
// 5.25 gives t = 0.25 and a result of about 0.16.
double smoothstep(double a, double b, double x)
{
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// How rugged a mountain spot is: the crest strength times its rock detail.
// Above CliffLevel it is too steep to walk.
constexpr double CliffLevel = 0.42;

// Each step reads fields filled by the ones before: water, then relief, regions, roads and places,
// forests, and last the terrain codes. It runs while model() is still initialising its static, so
// nothing called from here may call model().
Model build()
{
    const Geography& g = geography();
    Model m;

    // Land and sea: the outline, pushed in and out by noise into a natural coast.
    const std::vector<std::uint8_t> outline = rasterize(
        [&](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawPolygon(g.continent);
            for (const QPolygonF& island : g.islands)
                p.drawPolygon(island);
        },
        false);
    // Each field is zero on its own target, so inside is useful only on land and outside only at
    // sea. Together they give a signed distance to the outline, positive on land.
    const std::vector<float> inside = distanceTo([&](int i) { return outline[i] < 128; });
    const std::vector<float> outside = distanceTo([&](int i) { return outline[i] >= 128; });
    std::vector<std::uint8_t> land(N);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int i = idx(x, y);
            double s = outline[i] >= 128 ? inside[i] : -outside[i];
            // With noise in 0 to 1 the push is at most 80, so pixels 130 or more from the outline
            // cannot change side and skip it. A sea pixel 30 out with noise 0.7 gets -30 + 32 = 2
            // and becomes land.
            if (std::abs(s) < 130) {
                // Below y 1764 there are only the small islands, some about 20 across, which a
                // push of 80 could wipe out or swell beyond recognition.
                const double amp = y > 1764 ? 16.0 : 80.0;
                s += amp * 2.0 * (fbm(x / 150.0, y / 150.0, 501, 7) - 0.5);
            }
            land[i] = s > 0;
        }

    // Lakes, rivers and lava.
    std::vector<std::uint8_t> lake(N, 0);
    for (const LakeDef& l : g.lakes) {
        const double a = l.angle * M_PI / 180.0, ca = std::cos(a), sa = std::sin(a);
        const QRect reach = lakeReach(l);
        for (int y = reach.top(); y <= reach.bottom(); ++y)
            for (int x = reach.left(); x <= reach.right(); ++x)
                if (lakeLevel(l, ca, sa, x, y) > 0) lake[idx(x, y)] = 1;
    }
    // The seed follows the river's place in the list, so reordering rivers changes their bends;
    // roads and ridges work the same way. The finished lines are kept because fineWater() draws
    // them again.
    for (std::size_t r = 0; r < g.rivers.size(); ++r)
        m.riverLines.push_back(smoothLine(g.rivers[r].line, 2.0, 14.0, 70.0, 900 + std::uint32_t(r)));
    m.riverAlpha = rasterize([&](QPainter& p) {
        for (std::size_t r = 0; r < g.rivers.size(); ++r)
            strokeTapered(p, m.riverLines[r], g.rivers[r].sourceWidth, g.rivers[r].mouthWidth, Qt::white);
    });
    m.lavaAlpha = rasterize([&](QPainter& p) {
        for (std::size_t r = 0; r < g.lava.size(); ++r)
            strokeTapered(p, smoothLine(g.lava[r].line, 2.0, 8.0, 40.0, 950 + std::uint32_t(r)),
                          g.lava[r].sourceWidth, g.lava[r].mouthWidth, Qt::white);
    });
    m.water.assign(N, WaterNone);
    // The order settles overlaps: sea beats lake, lake beats river, river beats lava. A river
    // drawn past the coast or through a lake therefore leaves those pixels as they were.
    for (int i = 0; i < N; ++i) {
        if (!land[i])
            m.water[i] = WaterSea;
        else if (lake[i])
            m.water[i] = WaterLake;
        else if (m.riverAlpha[i] >= 110)
            m.water[i] = WaterRiver;
        else if (m.lavaAlpha[i] >= 110)
            m.water[i] = WaterLava;
    }
    const std::vector<float> toSea = distanceTo([&](int i) { return m.water[i] == WaterSea; });
    const std::vector<float> toLand = distanceTo([&](int i) { return m.water[i] != WaterSea; });
    m.seaDist.resize(N);
    // Positive on land and negative at sea, and never zero, since the nearest pixel of the other
    // kind is at least 1 away.
    for (int i = 0; i < N; ++i)
        m.seaDist[i] = m.water[i] == WaterSea ? -toLand[i] : toSea[i];
    // Zero on water and growing with distance from it. Lava counts as water here, so lava banks
    // also become shore and stay free of trees.
    m.waterDist = distanceTo([&](int i) { return m.water[i] != WaterNone; });
    // This one runs the other way: zero everywhere outside the lakes and growing from the bank
    // towards a lake's middle.
    m.lakeDist = distanceTo([&](int i) { return m.water[i] != WaterLake; });

    // Relief: gentle hills everywhere, mountains along the ridges. Each ridge
    // is shaped in its own frame (along the crest, across it), so its side
    // valleys run down from the crest as they do in real ranges.
    struct Frame {
        std::vector<double> at; // arc length at each point
        QRectF reach;
    };
    std::vector<Frame> frames;
    // frames keeps the order of g.ridges, because the pixel loop uses one index for both.
    for (const Ridge& r : g.ridges) {
        Frame f;
        f.at.push_back(0);
        for (std::size_t k = 1; k < r.line.size(); ++k)
            f.at.push_back(f.at.back() +
                           std::hypot(r.line[k].x() - r.line[k - 1].x(), r.line[k].y() - r.line[k - 1].y()));
        // Covers the furthest pixel a ridge can touch when noise stays in 0 to 1: the width varies
        // up to 1.4 times, and the warp shifts a point by up to 22 each way, within the 30. A
        // ridge of width 120 gets 198.
        const double margin = r.width * 1.4 + 30;
        f.reach = QPolygonF(QList<QPointF>(r.line.begin(), r.line.end()))
                      .boundingRect()
                      .adjusted(-margin, -margin, margin, margin);
        frames.push_back(f);
    }
    m.mountain.assign(N, 0.f);
    m.relief.assign(N, 0.f);
    std::vector<float> crag(N, 0.f);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int i = idx(x, y);
            double mount = 0, rock = 0;
            // Most of the noise below is needed only near a ridge, so pixels outside every reach
            // skip it.
            bool near = false;
            for (const Frame& f : frames)
                near = near || f.reach.contains(x, y);
            if (near) {
                // Distances are measured from this shifted point, which bends the straight ridge
                // segments into irregular crests.
                const double wx = x + 44.0 * (fbm(x / 110.0, y / 110.0, 61, 3) - 0.5);
                const double wy = y + 44.0 * (fbm(x / 110.0, y / 110.0, 62, 3) - 0.5);
                const double widthVar = 0.7 + 0.7 * (fbm(x / 70.0, y / 70.0, 63, 3) - 0.5) * 2.0;
                for (std::size_t ri = 0; ri < g.ridges.size(); ++ri) {
                    const Ridge& r = g.ridges[ri];
                    if (!frames[ri].reach.contains(x, y)) continue;
                    double d = 1e9, along = 0, side = 1;
                    if (r.line.size() == 1) {
                        d = std::hypot(wx - r.line[0].x(), wy - r.line[0].y());
                        // A single-point ridge has no crest to run along, so the angle stands in
                        // for arc length and the spurs radiate from the peak. A quarter turn
                        // counts as about 47 pixels.
                        along = std::atan2(wy - r.line[0].y(), wx - r.line[0].x()) * 30.0;
                    }
                    for (std::size_t k = 0; k + 1 < r.line.size(); ++k) {
                        const QPointF a = r.line[k], ab = r.line[k + 1] - a, ap = QPointF(wx, wy) - a;
                        const double len2 = QPointF::dotProduct(ab, ab);
                        // Clamping keeps the nearest point on the segment. Neighbouring ridge
                        // points must differ, or len2 is zero.
                        const double t = std::clamp(QPointF::dotProduct(ap, ab) / len2, 0.0, 1.0);
                        const QPointF q = ap - ab * t;
                        const double dk = std::sqrt(QPointF::dotProduct(q, q));
                        if (dk < d) {
                            d = dk;
                            along = frames[ri].at[k] + t * std::sqrt(len2);
                            // The sign of the cross product tells the flanks apart. It goes into
                            // the spur noise below, so the valleys on one side are not a mirror
                            // image of the other.
                            side = ab.x() * ap.y() - ab.y() * ap.x() >= 0 ? 1 : -1;
                        }
                    }
                    // 0 on the crest and 1 at the foot, beyond which this ridge adds nothing.
                    const double tt = d / (r.width * widthVar);
                    if (tt >= 1) continue;
                    const std::uint32_t seed = 700 + std::uint32_t(ri) * 17u;
                    const double peaks = 0.68 + 0.55 * valueNoise(along / 64.0, 0.5, seed);
                    // Full height on the crest and zero at the foot, with an extra drop over the
                    // outer 40 percent. With height and peaks both 1, halfway down gives 0.5 to
                    // the power 1.35, about 0.39.
                    const double base =
                        r.height * peaks * std::pow(1 - tt, 1.35) * (1.0 - smoothstep(0.6, 1.0, tt) * 0.6);
                    // The noise runs faster along the crest (15) than down the slope (36), which
                    // stretches its features into spurs and valleys that lead downhill.
                    const double spurs = ridged(along / 15.0 + 0.9 * fbm(x / 30.0, y / 30.0, seed + 1, 2),
                                                side * d / 36.0, seed + 2);
                    const double detail = 0.3 + 0.5 * spurs + 0.3 * ridged(x / 42.0, y / 42.0, 71);
                    double e = base * detail;
                    if (r.line.size() == 1 && d < 12)
                        e -= r.height * 0.5 * (1 - d / 12) * (1 - d / 12); // crater
                    // The strongest ridge wins instead of the sum, so crossing ranges do not pile
                    // up. mount stays smooth while rock carries the detail; both start at 0, so
                    // the crater cannot push rock below it.
                    mount = std::max(mount, base);
                    rock = std::max(rock, e);
                }
            }
            const double hills = fbm(x / 150.0, y / 150.0, 81, 4);
            crag[i] = float(rock);
            m.mountain[i] = float(std::min(1.0, mount));
            m.relief[i] = float(0.2 * hills + rock * 1.1);
            // Water is flattened to plain hills so that no crag stands in a river or lake. Lava
            // keeps its slope, and mountain keeps its value even under water.
            if (m.water[i] != WaterNone && m.water[i] != WaterLava) {
                crag[i] = 0;
                m.relief[i] = float(0.2 * hills);
            }
        }

    // Regions.
    m.region.resize(N);
    std::array<float, RegionCount> weights{};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            regionWeights(x, y, weights);
            // Sea pixels also get the nearest land region here, so readers must check water first,
            // as worldRegionAt() does. On a tie the lower region number wins.
            m.region[idx(x, y)] =
                std::uint8_t(std::max_element(weights.begin(), weights.end()) - weights.begin());
        }

    // Roads and places.
    for (std::size_t r = 0; r < g.roads.size(); ++r)
        m.roads.push_back(smoothLine(g.roads[r], 2.0, 5.0, 50.0, 1200 + std::uint32_t(r)));
    m.roadAlpha = rasterize([&](QPainter& p) {
        p.setPen(QPen(Qt::white, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const QPolygonF& road : m.roads)
            p.drawPolyline(road);
    });
    m.builtAlpha = rasterize([&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        for (const PlaceDef& place : g.places)
            p.drawEllipse(place.blockedArea());
        for (const QPointF& hamlet : g.hamlets)
            p.drawEllipse(hamlet, HamletRadius, HamletRadius);
    });
    // The cutoff of 100 is the one the terrain codes use, so trees keep their distance from
    // exactly the pixels coded as road or building.
    const std::vector<float> toRoad = distanceTo([&](int i) { return m.roadAlpha[i] >= 100; });
    const std::vector<float> toBuilt = distanceTo([&](int i) { return m.builtAlpha[i] >= 100; });

    // Forests: hand-placed stands, broken up by noise, kept off roads and towns.
    m.forest.assign(N, 0.f);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int i = idx(x, y);
            if (m.water[i] != WaterNone || crag[i] > CliffLevel * 0.9) continue;
            double f = 0;
            for (const ForestDef& fd : g.forests) {
                const double u = (x - fd.centre.x()) / fd.rx, v = (y - fd.centre.y()) / fd.ry;
                const double r2 = u * u + v * v;
                // Full density out to about 0.7 of the radii, fading to nothing at about 1.26. At
                // r2 = 1.05 the fade is half done, so a density of 0.95 gives 0.475.
                if (r2 < 1.6) f = std::max(f, fd.density * (1.0 - smoothstep(0.5, 1.6, r2)));
            }
            // a few lone trees and copses everywhere else
            static constexpr double scattered[RegionCount] = {0.05, 0.08, 0.12, 0.04, 0.07,
                                                              0.04, 0.03, 0.08, 0.06, 0};
            // The table is indexed by region number, so its order must follow the enum.
            f = std::max(f, scattered[m.region[i]] * (m.water[i] == WaterNone ? 1.0 : 0.0));
            if (f <= 0) continue;
            const double n = fbm(x / 38.0, y / 38.0, 333, 4);
            // Dense stands need less noise to grow: at f = 0.95 trees start above n = 0.28, while
            // at f = 0.05 they start above 0.44. That leaves clearings in woods and only rare
            // copses elsewhere.
            f *= smoothstep(0.36, 0.56, n + 0.18 * (f - 0.5));
            // No trees within 4 pixels of a road or 6 of a building, with full growth from 9 and
            // 16.
            f *= smoothstep(4.0, 9.0, toRoad[i]) * smoothstep(6.0, 16.0, toBuilt[i]);
            f *= smoothstep(1.0, 4.0, m.waterDist[i]);
            m.forest[i] = float(f);
        }

    // Terrain codes.
    m.terrain = QImage(W, H, QImage::Format_Grayscale8);
    for (int y = 0; y < H; ++y) {
        uchar* line = m.terrain.scanLine(y);
        for (int x = 0; x < W; ++x) {
            const int i = idx(x, y);
            Terrain t = TerrainOpen;
            const bool road = m.roadAlpha[i] >= 100;
            // The first match wins. Roads come before lakes and rivers, so a road over a river
            // stays walkable as a bridge, but sea beats even roads and buildings. Forest comes
            // before hills, so a wooded slope counts as forest.
            if (m.water[i] == WaterSea)
                t = TerrainSea;
            else if (m.builtAlpha[i] >= 100)
                t = TerrainBuilding;
            else if (road)
                t = TerrainRoad;
            else if (m.water[i] == WaterLake)
                t = TerrainLake;
            else if (m.water[i] == WaterRiver)
                t = TerrainRiver;
            else if (m.water[i] == WaterLava)
                t = TerrainLava;
            else if (crag[i] > CliffLevel)
                t = TerrainCliff;
            else if (m.waterDist[i] < 2.5f)
                t = TerrainShore;
            else if (m.region[i] == RegionDragonFen && m.waterDist[i] < 40 &&
                     fbm(x / 20.0, y / 20.0, 444, 3) > 0.5)
                t = TerrainMarsh;
            else if (m.forest[i] > 0.3f)
                t = TerrainForest;
            else if (crag[i] > 0.22)
                t = TerrainHills;
            line[x] = uchar(t);
        }
    }
    return m;
}

} // namespace

// Runs a Catmull-Rom curve through all the points, then shifts it sideways by noise. Both ends
// stay exactly where they were given, so roads that share an end point still meet. The step must
// be above zero.
QPolygonF smoothLine(const Line& pts, double step, double wander, double wanderScale, std::uint32_t seed)
{
    QPolygonF out;
    const int n = int(pts.size());
    if (n < 2) {
        for (const QPointF& p : pts)
            out << p;
        return out;
    }
    for (int i = 0; i + 1 < n; ++i) {
        // The end points are repeated where a neighbour is missing.
        const QPointF p0 = pts[std::max(0, i - 1)], p1 = pts[i], p2 = pts[i + 1],
                      p3 = pts[std::min(n - 1, i + 2)];
        const double len = std::hypot(p2.x() - p1.x(), p2.y() - p1.y());
        const int steps = std::max(1, int(std::ceil(len / step)));
        // Stops short of t = 1, because the next segment starts there; the very last point is
        // added after the loop. A length of 5 with step 2 gives three samples, at 0, 1/3 and 2/3.
        for (int s = 0; s < steps; ++s) {
            const double t = double(s) / steps, t2 = t * t, t3 = t2 * t;
            out << 0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                          (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
        }
    }
    out << pts.back();
    if (wander <= 0) return out;
    double total = 0;
    std::vector<double> at(out.size(), 0.0);
    for (int i = 1; i < out.size(); ++i)
        at[i] = total += std::hypot(out[i].x() - out[i - 1].x(), out[i].y() - out[i - 1].y());
    // The shifts go into a copy, so each direction is taken from the unshifted curve and one shift
    // does not feed into the next.
    QPolygonF moved = out;
    for (int i = 1; i + 1 < out.size(); ++i) {
        const QPointF dir = out[i + 1] - out[i - 1];
        const double len = std::hypot(dir.x(), dir.y());
        if (len <= 0) continue;
        const QPointF normal(-dir.y() / len, dir.x() / len);
        const double taper = smoothstep(0.0, 60.0, at[i]) * smoothstep(0.0, 60.0, total - at[i]);
        const double offset = wander * taper * 2.0 * (fbm(at[i] / wanderScale, seed * 0.173, seed, 3) - 0.5);
        moved[i] = out[i] + normal * offset;
    }
    return moved;
}

double lakeLevel(double x, double y)
{
    // -1 is both the answer away from all lakes and the lowest value returned. The reach test
    // matches the one in build(), so the lakes end at the same limits in both.
    double level = -1;
    for (const LakeDef& l : geography().lakes) {
        const QRect reach = lakeReach(l);
        if (x < reach.left() || y < reach.top() || x > reach.right() || y > reach.bottom()) continue;
        const double a = l.angle * M_PI / 180.0;
        level = std::max(level, lakeLevel(l, std::cos(a), std::sin(a), x, y));
    }
    return level;
}

FineWater fineWater(int scale)
{
    const Geography& g = geography();
    const Model& m = model();
    FineWater fine;
    // Uses the model's stored river lines, so the fine rivers lie exactly over the coarse ones.
    // Because it calls model(), build() cannot use it.
    fine.riverAlpha = rasterize(
        [&](QPainter& p) {
            for (std::size_t r = 0; r < g.rivers.size(); ++r)
                strokeTapered(p, m.riverLines[r], g.rivers[r].sourceWidth, g.rivers[r].mouthWidth, Qt::white);
        },
        true, scale);
    fine.lavaAlpha = rasterize(
        [&](QPainter& p) {
            for (std::size_t r = 0; r < g.lava.size(); ++r)
                strokeTapered(p, smoothLine(g.lava[r].line, 2.0, 8.0, 40.0, 950 + std::uint32_t(r)),
                              g.lava[r].sourceWidth, g.lava[r].mouthWidth, Qt::white);
        },
        true, scale);
    return fine;
}

void regionWeights(double x, double y, std::array<float, RegionCount>& weights)
{
    const Geography& g = geography();
    // Shifting the point by broad and fine noise before measuring turns the straight borders
    // between seeds into ragged ones.
    const double wx =
        x + 150.0 * (fbm(x / 210.0, y / 210.0, 11, 3) - 0.5) + 40.0 * (fbm(x / 40.0, y / 40.0, 13, 3) - 0.5);
    const double wy =
        y + 150.0 * (fbm(x / 210.0, y / 210.0, 12, 3) - 0.5) + 40.0 * (fbm(x / 40.0, y / 40.0, 14, 3) - 0.5);
    std::array<double, RegionCount> best;
    // Stays at 1e9 for a region without seeds, such as the sea, which then gets weight 0.
    best.fill(1e9);
    for (const RegionSeed& s : g.seeds)
        best[s.region] = std::min(best[s.region], std::hypot(wx - s.at.x(), wy - s.at.y()));
    // Subtracting the nearest distance gives the nearest region weight 1, so the sum cannot be
    // zero. Distances of 100 and 107 give 1 and 0.37, which become 0.73 and 0.27.
    const double nearest = *std::min_element(best.begin(), best.end());
    double sum = 0;
    for (int r = 0; r < RegionCount; ++r) {
        const double w = best[r] < 1e8 ? std::exp(-(best[r] - nearest) / 7.0) : 0.0;
        weights[r] = float(w);
        sum += w;
    }
    for (float& w : weights)
        w = float(w / sum);
}

const Model& model()
{
    // The first call pays for the whole computation; later calls return the same object, so
    // references into it stay valid.
    static const Model m = build();
    return m;
}

} // namespace art::world

namespace art {

using namespace world;

const QImage& worldTerrain()
{
    return model().terrain;
}

Terrain worldTerrainAt(int x, int y)
{
    // Anything off the map reads as sea, and so as not walkable.
    if (x < 0 || y < 0 || x >= WorldWidth || y >= WorldHeight) return TerrainSea;
    return Terrain(model().terrain.constScanLine(y)[x]);
}

bool worldWalkable(int x, int y)
{
    // the map's frame
    if (x < 4 || y < 4 || x >= WorldWidth - 4) return false;
    // Shore, cliffs, water, lava and buildings fall to the default, as does everything below the
    // map's bottom edge.
    switch (worldTerrainAt(x, y)) {
    case TerrainOpen:
    case TerrainForest:
    case TerrainHills:
    case TerrainMarsh:
    case TerrainRoad:
        return true;
    default:
        return false;
    }
}

bool worldDotFits(int x1, int y1, int w, int h)
{
    // The far edges are included in the test, so a width of 6 covers 7 columns and x1 + w is the
    // last one read. That is why the comparison is >= and not >.
    if (x1 < 0 || y1 < 0 || x1 + w >= WorldWidth || y1 + h >= WorldOverlayHeight) return false;
    for (int y = y1; y <= y1 + h; ++y)
        for (int x = x1; x <= x1 + w; ++x)
            if (!worldWalkable(x, y)) return false;
    return true;
}

Region worldRegionAt(int x, int y)
{
    if (x < 0 || y < 0 || x >= WorldWidth || y >= WorldHeight) return RegionSea;
    // Only the sea overrides the region; lakes, rivers and lava belong to the region around them.
    if (model().water[idx(x, y)] == WaterSea) return RegionSea;
    return Region(model().region[idx(x, y)]);
}

const char* regionName(Region region)
{
    // Has no default, so compilers that check enum switches can point out a new region without a
    // name.
    switch (region) {
    case RegionAshenWastes:
        return "Ashen Wastes";
    case RegionPriestHighlands:
        return "Priest Highlands";
    case RegionWhisperingWood:
        return "Whispering Wood";
    case RegionIronPeaks:
        return "Iron Peaks";
    case RegionHeartlands:
        return "Narootuh Heartlands";
    case RegionGoldenSteppe:
        return "Golden Steppe";
    case RegionDoggebiBadlands:
        return "Doggebi Badlands";
    case RegionDragonFen:
        return "Dragon Fen";
    case RegionGhostMoor:
        return "Ghost Moor";
    case RegionSea:
        return "Sea";
    case RegionCount:
        break;
    }
    return "";
}

const std::vector<QPolygonF>& worldRoads()
{
    return model().roads;
}

const std::vector<WorldPlace>& worldPlaces()
{
    // Rounds each blocked area outwards to whole pixels, so no part of it is lost. The list keeps
    // the order of the geography's places.
    static const std::vector<WorldPlace> places = [] {
        std::vector<WorldPlace> out;
        for (const PlaceDef& p : geography().places) {
            out.push_back({p.name, p.tip, p.blockedArea().toAlignedRect(), p.town});
        }
        return out;
    }();
    return places;
}

QRect emokIsland()
{
    // Relies on this island being the first in the list. The box is that of the hand-drawn
    // outline, before noise moves the coast.
    return geography().islands.front().boundingRect().toAlignedRect();
}

} // namespace art
