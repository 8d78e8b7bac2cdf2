// The world map picture, assets/world.jpg: painted ground with relief
// shading, seas with shallows and foam, rivers, roads, forests, the places,
// the lettering and the cartouche of the southern sea.

#include "WorldPaint.h"

#include "Art.h"

#include <QElapsedTimer>
#include <QRadialGradient>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace art::world {

namespace {

constexpr int W = WorldWidth;
constexpr int H = WorldHeight;

struct Tones {
    QColor low, high;
};

// Ground colours of the regions: a darker and a lighter tone mixed by noise.
const std::array<Tones, RegionCount>& regionTones()
{
    static const std::array<Tones, RegionCount> tones = {{
        {QColor(86, 74, 68), QColor(124, 100, 84)},    // Ashen Wastes
        {QColor(122, 138, 78), QColor(158, 162, 102)}, // Priest Highlands
        {QColor(70, 112, 62), QColor(98, 134, 78)},    // Whispering Wood
        {QColor(118, 126, 96), QColor(146, 146, 114)}, // Iron Peaks
        {QColor(112, 158, 74), QColor(150, 184, 96)},  // Heartlands
        {QColor(178, 164, 96), QColor(206, 188, 120)}, // Golden Steppe
        {QColor(170, 114, 74), QColor(204, 150, 98)},  // Doggebi Badlands
        {QColor(88, 114, 80), QColor(118, 134, 92)},   // Dragon Fen
        {QColor(104, 100, 96), QColor(136, 128, 114)}, // Ghost Moor
        {QColor(40, 80, 120), QColor(40, 80, 120)},    // Sea (unused on land)
    }};
    return tones;
}

struct Rgb {
    double r, g, b;
};
Rgb rgb(const QColor& c)
{
    return {double(c.red()), double(c.green()), double(c.blue())};
}
Rgb lerp(const Rgb& a, const Rgb& b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb scale(const Rgb& a, double f)
{
    return {a.r * f, a.g * f, a.b * f};
}
QRgb pack(const Rgb& c)
{
    auto ch = [](double v) { return int(std::clamp(std::lround(v), 0L, 255L)); };
    return qRgb(ch(c.r), ch(c.g), ch(c.b));
}
double smoothstep(double a, double b, double x)
{
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Light from the north-west, as on every painted map.
double hillshade(const Model& m, int x, int y, double strength)
{
    const int xl = std::max(0, x - 1), xr = std::min(W - 1, x + 1);
    const int yu = std::max(0, y - 1), yd = std::min(H - 1, y + 1);
    const double dx = (m.relief[idx(xr, y)] - m.relief[idx(xl, y)]) * strength / (xr - xl);
    const double dy = (m.relief[idx(x, yd)] - m.relief[idx(x, yu)]) * strength / (yd - yu);
    const double lx = -0.55, ly = -0.62, lz = 0.56;
    const double nl = (-dx * lx - dy * ly + lz) / std::sqrt(dx * dx + dy * dy + 1.0);
    return nl / lz;
}

} // namespace

void paintGround(QImage& map)
{
    const Model& m = model();
    const Rgb sand = rgb(QColor(216, 198, 148));
    const Rgb rock = rgb(QColor(138, 130, 118));
    const Rgb darkRock = rgb(QColor(78, 68, 66));
    const Rgb snow = rgb(QColor(238, 242, 248));
    const Rgb deep = rgb(QColor(30, 66, 112));
    const Rgb open = rgb(QColor(44, 96, 142));
    const Rgb shallow = rgb(QColor(78, 150, 170));
    const Rgb lagoon = rgb(QColor(128, 188, 184));
    const Rgb lakeDeep = rgb(QColor(40, 92, 120));
    const Rgb lakeShallow = rgb(QColor(86, 146, 150));
    const Rgb river = rgb(QColor(60, 118, 156));
    const Rgb lavaCore = rgb(QColor(255, 170, 60));
    const Rgb foam = rgb(QColor(236, 244, 240));
    std::array<float, RegionCount> weights{};
    const auto& tones = regionTones();
    for (int y = 0; y < H; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(map.scanLine(y));
        for (int x = 0; x < W; ++x) {
            const int i = idx(x, y);
            const std::uint8_t water = m.water[i];
            if (water == WaterSea) {
                const double d = -m.seaDist[i];
                Rgb c = lerp(open, deep, smoothstep(20, 120, d));
                c = lerp(shallow, c, smoothstep(3, 24, d));
                c = lerp(lagoon, c, smoothstep(0.5, 6, d));
                const double swell = fbm(x / 26.0, y / 9.0, 1701, 3);
                c = scale(c, 0.94 + 0.12 * swell);
                // ripple lines along the coast and foam on the beach
                const double ripple = std::exp(-std::pow(d - 8.0, 2) / 1.4) * 0.22 +
                                      std::exp(-std::pow(d - 15.0, 2) / 1.8) * 0.1;
                c = lerp(c, foam, ripple * (0.6 + 0.8 * valueNoise(x / 7.0, y / 7.0, 1702)));
                c = lerp(c, foam, 0.75 * (1.0 - smoothstep(0.0, 2.2, d)));
                line[x] = pack(c);
                continue;
            }
            if (water == WaterLake) {
                const double d = m.lakeDist[i];
                Rgb c = lerp(lakeShallow, lakeDeep, smoothstep(2, 22, d));
                c = scale(c, 0.95 + 0.1 * fbm(x / 14.0, y / 6.0, 1711, 3));
                c = lerp(c, foam, 0.55 * (1.0 - smoothstep(0.0, 2.0, d)));
                line[x] = pack(c);
                continue;
            }
            regionWeights(x, y, weights);
            const double t1 = fbm(x / 22.0, y / 22.0, 1801, 4);
            const double t2 = fbm(x / 80.0, y / 80.0, 1802, 3);
            const double stroke = fbm(x / 34.0, y / 8.0, 1804, 3);
            const double tex =
                std::clamp(0.5 + (t1 - 0.5) * 1.8 + (t2 - 0.5) * 1.4 + (stroke - 0.5) * 0.8, 0.0, 1.0);
            Rgb c{0, 0, 0};
            for (int r = 0; r < RegionCount; ++r) {
                if (weights[r] < 0.002f) continue;
                const Rgb tone = lerp(rgb(tones[r].low), rgb(tones[r].high), tex);
                c.r += tone.r * weights[r];
                c.g += tone.g * weights[r];
                c.b += tone.b * weights[r];
            }
            // E-Mok Island: jungle green
            if (x > 960 && y > 1770) {
                const Rgb jungle = lerp(rgb(QColor(74, 134, 60)), rgb(QColor(112, 164, 70)), tex);
                c = lerp(c, jungle, smoothstep(1770, 1786, y));
            }
            // the fen's wet ground and its pools
            if (m.terrain.constScanLine(y)[x] == TerrainMarsh) {
                c = lerp(c, rgb(QColor(76, 100, 78)), 0.5);
                c = lerp(c, rgb(QColor(70, 112, 122)), smoothstep(0.6, 0.66, fbm(x / 7.0, y / 7.0, 1810, 3)));
            }
            // meadow patches, heather on the moor, flecks of scrub
            const double patch = smoothstep(0.52, 0.66, fbm(x / 46.0, y / 46.0, 1805, 3));
            c = lerp(c, scale(c, 0.86), patch * 0.8);
            c = lerp(c, rgb(QColor(128, 96, 120)),
                     weights[RegionGhostMoor] * 0.35 *
                         smoothstep(0.5, 0.7, fbm(x / 16.0, y / 16.0, 1806, 3)));
            c = lerp(c, rgb(QColor(150, 76, 54)),
                     weights[RegionDoggebiBadlands] * 0.4 *
                         smoothstep(0.55, 0.7, fbm(x / 28.0, y / 9.0, 1807, 3)));
            c = lerp(c, rgb(QColor(60, 40, 38)),
                     weights[RegionAshenWastes] * 0.4 *
                         smoothstep(0.55, 0.72, fbm(x / 18.0, y / 18.0, 1808, 3)));
            if (valueNoise(x / 2.2, y / 2.2, 1809) > 0.86) c = scale(c, 0.86);
            // mountains: rock where the ground is steep, snow on the high crests
            const double mount = m.mountain[i], rel = m.relief[i];
            const double ash = weights[RegionAshenWastes];
            const Rgb stone = lerp(rock, darkRock, ash);
            const double slope =
                std::hypot(m.relief[idx(std::min(W - 1, x + 1), y)] - m.relief[idx(std::max(0, x - 1), y)],
                           m.relief[idx(x, std::min(H - 1, y + 1))] - m.relief[idx(x, std::max(0, y - 1))]);
            const double lowHills = 1.0 - weights[RegionDoggebiBadlands];
            const double rocky = std::max(smoothstep(0.012, 0.03, slope) * smoothstep(0.08, 0.3, mount) *
                                              (1.0 - lowHills * (1.0 - smoothstep(0.3, 0.46, mount))),
                                          smoothstep(0.35, 0.7, mount));
            c = lerp(c, stone, rocky * 0.9);
            c = lerp(c, snow,
                     smoothstep(0.66, 0.86, rel) * (1.0 - ash) * smoothstep(0.45, 0.7, mount) *
                         (1.0 - weights[RegionDoggebiBadlands]));
            // beaches along the sea, a damp darker rim along lakes and rivers
            const double sd = m.seaDist[i];
            c = lerp(c, sand, (1.0 - smoothstep(2.0, 6.5, sd)) * (1.0 - smoothstep(0.2, 0.45, mount)));
            c = scale(c, 1.0 - 0.12 * (1.0 - smoothstep(1.0, 5.0, m.waterDist[i])));
            // fine grain, then the light
            c = scale(c, 0.95 + 0.1 * valueNoise(x / 1.7, y / 1.7, 1803));
            const double shade = std::clamp(hillshade(m, x, y, 90.0), 0.15, 1.7);
            c = scale(c, 0.36 + 0.64 * shade);
            // forest floor is darker under the canopy
            c = scale(c, 1.0 - 0.18 * m.forest[i]);
            // dark edge along the sea
            c = lerp(c, rgb(QColor(74, 66, 52)), 0.55 * (1.0 - smoothstep(0.0, 1.3, sd)));
            if (water == WaterRiver) {
                const double a = m.riverAlpha[i] / 255.0;
                c = lerp(c, river, a);
            } else if (m.riverAlpha[i] > 0) {
                c = lerp(c, river, m.riverAlpha[i] / 255.0);
            }
            if (m.lavaAlpha[i] > 0) c = lerp(c, lavaCore, m.lavaAlpha[i] / 255.0);
            line[x] = pack(c);
        }
    }
}

void paintRivers(QPainter& p)
{
    // A lighter current down the middle of the wider rivers.
    const Model& m = model();
    const Geography& g = geography();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (std::size_t r = 0; r < g.rivers.size(); ++r) {
        const QPolygonF& line = m.riverLines[r];
        const int n = int(line.size());
        for (int i = 0; i + 1 < n; ++i) {
            const double t = double(i) / (n - 1);
            const double w = g.rivers[r].sourceWidth + (g.rivers[r].mouthWidth - g.rivers[r].sourceWidth) * t;
            if (w < 3.5) continue;
            p.setPen(QPen(QColor(120, 176, 200, 90), w * 0.35, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(line[i], line[i + 1]);
        }
    }
    // Lava glows.
    for (std::size_t r = 0; r < g.lava.size(); ++r) {
        const QPolygonF line = smoothLine(g.lava[r].line, 2.0, 8.0, 40.0, 950 + std::uint32_t(r));
        p.setPen(QPen(QColor(255, 90, 20, 50), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(line);
        p.setPen(QPen(QColor(255, 220, 120, 200), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(line);
    }
    // The smoking crater of the mountain the lava comes from.
    const QPointF crater = g.volcano;
    QRadialGradient glow(crater, 18);
    glow.setColorAt(0, QColor(255, 150, 50, 190));
    glow.setColorAt(1, QColor(255, 60, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(crater, 18, 14);
    p.setPen(QPen(QColor(30, 16, 12), 1.0));
    p.setBrush(QColor(52, 28, 22));
    p.drawEllipse(crater, 9, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 128, 36));
    p.drawEllipse(crater + QPointF(0.5, 0.8), 5, 3);
    p.setBrush(QColor(255, 220, 120));
    p.drawEllipse(crater + QPointF(0.5, 0.8), 2, 1.2);
    for (int k = 1; k <= 5; ++k) {
        const double r = 4 + k * 2.2;
        p.setBrush(QColor(70, 64, 62, 110 - k * 16));
        p.drawEllipse(crater + QPointF(k * 9.0 + 3 * std::sin(k * 1.7), -k * 8.0), r, r * 0.8);
    }
    p.restore();
}

void paintRoads(QPainter& p)
{
    const Model& m = model();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(92, 70, 46, 170), 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QPolygonF& road : m.roads)
        p.drawPolyline(road);
    p.setPen(QPen(QColor(226, 204, 150), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QPolygonF& road : m.roads)
        p.drawPolyline(road);
    // Bridges where a road crosses running water.
    for (const QPolygonF& road : m.roads) {
        for (int i = 1; i + 1 < road.size(); ++i) {
            const QPoint at = road[i].toPoint();
            if (at.x() < 0 || at.y() < 0 || at.x() >= W || at.y() >= H) continue;
            if (m.water[idx(at.x(), at.y())] != WaterRiver) continue;
            const QPoint before = road[i - 1].toPoint();
            if (m.water[idx(before.x(), before.y())] == WaterRiver) continue; // one bridge per crossing
            int j = i;
            while (j + 1 < road.size() &&
                   m.water[idx(road[j].toPoint().x(), road[j].toPoint().y())] == WaterRiver)
                ++j;
            const QPointF a = road[std::max(0, i - 3)], b = road[std::min(int(road.size()) - 1, j + 2)];
            p.setPen(QPen(QColor(70, 48, 30), 5.0, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(a, b);
            p.setPen(QPen(QColor(168, 124, 78), 3.2, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(a, b);
            i = j;
        }
    }
    p.restore();
}

const QImage& worldPicture()
{
    static const QImage picture = [] {
        QElapsedTimer timer;
        timer.start();
        model();
        QImage map(W, H, QImage::Format_RGB32);
        paintGround(map);
        {
            QPainter p(&map);
            p.setRenderHint(QPainter::Antialiasing);
            paintRivers(p);
            paintDetails(p);
            paintRoads(p);
            paintTrees(p);
            paintPlaces(p);
            paintLettering(p);
            paintDecoration(p);
        }
        paintFinish(map);
        QTextStream(stderr) << "  world: painted in " << timer.elapsed() << " ms\n";
        return map;
    }();
    return picture;
}

namespace {
bool generateWorld(const Context& context)
{
    QTextStream err(stderr);
    if (!checkWorld(err)) return false;
    return saveJpeg(worldPicture(), context.root.filePath(QStringLiteral("assets/world.jpg")), 87);
}
} // namespace

ART_GENERATOR("world", 10, generateWorld);

} // namespace art::world
