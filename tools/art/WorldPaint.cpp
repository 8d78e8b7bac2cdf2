// The world map picture, assets/world.jpg: painted ground with relief
// shading, seas with shallows and foam, rivers, roads, forests, the places,
// the lettering and the cartouche of the southern sea.

#include "WorldPaint.h"

#include "Art.h"

#include <QElapsedTimer>
#include <QRadialGradient>
#include <QTextStream>

#include <algorithm>
#include <array>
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

// What the ground painter knows of one spot of the map: the model's fields
// there, read straight from a pixel or interpolated between pixels.
struct Spot {
    std::uint8_t water;
    double seaDist; // land: to the sea; sea: minus the distance to land
    double lakeDist;
    double waterDist;
    double mountain, relief, forest;
    float reliefDx, reliefDy;     // relief differences across the spot ...
    int spanX, spanY;             // ... taken this many pixels apart
    double riverAlpha, lavaAlpha; // 0 .. 255
    bool marsh;
};

struct Palette {
    Rgb sand = rgb(QColor(216, 198, 148));
    Rgb rock = rgb(QColor(138, 130, 118));
    Rgb darkRock = rgb(QColor(78, 68, 66));
    Rgb snow = rgb(QColor(238, 242, 248));
    Rgb deep = rgb(QColor(30, 66, 112));
    Rgb open = rgb(QColor(44, 96, 142));
    Rgb shallow = rgb(QColor(78, 150, 170));
    Rgb lagoon = rgb(QColor(128, 188, 184));
    Rgb lakeDeep = rgb(QColor(40, 92, 120));
    Rgb lakeShallow = rgb(QColor(86, 146, 150));
    Rgb river = rgb(QColor(60, 118, 156));
    Rgb lavaCore = rgb(QColor(255, 170, 60));
    Rgb foam = rgb(QColor(236, 244, 240));
};

// Light from the north-west, as on every painted map.
double hillshade(const Spot& s, double strength)
{
    const double dx = s.reliefDx * strength / s.spanX;
    const double dy = s.reliefDy * strength / s.spanY;
    const double lx = -0.55, ly = -0.62, lz = 0.56;
    const double nl = (-dx * lx - dy * ly + lz) / std::sqrt(dx * dx + dy * dy + 1.0);
    return nl / lz;
}

// Sea and lakes at map position (x, y).
QRgb waterColour(const Palette& k, const Spot& s, double x, double y)
{
    if (s.water == WaterSea) {
        const double d = -s.seaDist;
        Rgb c = lerp(k.open, k.deep, smoothstep(20, 120, d));
        c = lerp(k.shallow, c, smoothstep(3, 24, d));
        c = lerp(k.lagoon, c, smoothstep(0.5, 6, d));
        const double swell = fbm(x / 26.0, y / 9.0, 1701, 3);
        c = scale(c, 0.94 + 0.12 * swell);
        // ripple lines along the coast and foam on the beach
        const double ripple =
            std::exp(-std::pow(d - 8.0, 2) / 1.4) * 0.22 + std::exp(-std::pow(d - 15.0, 2) / 1.8) * 0.1;
        c = lerp(c, k.foam, ripple * (0.6 + 0.8 * valueNoise(x / 7.0, y / 7.0, 1702)));
        c = lerp(c, k.foam, 0.75 * (1.0 - smoothstep(0.0, 2.2, d)));
        return pack(c);
    }
    const double d = s.lakeDist;
    Rgb c = lerp(k.lakeShallow, k.lakeDeep, smoothstep(2, 22, d));
    c = scale(c, 0.95 + 0.1 * fbm(x / 14.0, y / 6.0, 1711, 3));
    c = lerp(c, k.foam, 0.55 * (1.0 - smoothstep(0.0, 2.0, d)));
    return pack(c);
}

// Land at map position (x, y), with the region weights there; `fineGrain`
// adds the next octave of the grain where the picture has the pixels for it.
QRgb landColour(const Palette& k, const Spot& s, double x, double y,
                const std::array<float, RegionCount>& weights, bool fineGrain)
{
    const auto& tones = regionTones();
    const double t1 = fbm(x / 22.0, y / 22.0, 1801, 4);
    const double t2 = fbm(x / 80.0, y / 80.0, 1802, 3);
    const double stroke = fbm(x / 34.0, y / 8.0, 1804, 3);
    const double tex = std::clamp(0.5 + (t1 - 0.5) * 1.8 + (t2 - 0.5) * 1.4 + (stroke - 0.5) * 0.8, 0.0, 1.0);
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
    if (s.marsh) {
        c = lerp(c, rgb(QColor(76, 100, 78)), 0.5);
        c = lerp(c, rgb(QColor(70, 112, 122)), smoothstep(0.6, 0.66, fbm(x / 7.0, y / 7.0, 1810, 3)));
    }
    // meadow patches, heather on the moor, flecks of scrub
    const double patch = smoothstep(0.52, 0.66, fbm(x / 46.0, y / 46.0, 1805, 3));
    c = lerp(c, scale(c, 0.86), patch * 0.8);
    c = lerp(c, rgb(QColor(128, 96, 120)),
             weights[RegionGhostMoor] * 0.35 * smoothstep(0.5, 0.7, fbm(x / 16.0, y / 16.0, 1806, 3)));
    c = lerp(c, rgb(QColor(150, 76, 54)),
             weights[RegionDoggebiBadlands] * 0.4 * smoothstep(0.55, 0.7, fbm(x / 28.0, y / 9.0, 1807, 3)));
    c = lerp(c, rgb(QColor(60, 40, 38)),
             weights[RegionAshenWastes] * 0.4 * smoothstep(0.55, 0.72, fbm(x / 18.0, y / 18.0, 1808, 3)));
    if (valueNoise(x / 2.2, y / 2.2, 1809) > 0.86) c = scale(c, 0.86);
    // mountains: rock where the ground is steep, snow on the high crests
    const double mount = s.mountain, rel = s.relief;
    const double ash = weights[RegionAshenWastes];
    const Rgb stone = lerp(k.rock, k.darkRock, ash);
    const double slope = std::hypot(s.reliefDx, s.reliefDy);
    const double lowHills = 1.0 - weights[RegionDoggebiBadlands];
    const double rocky = std::max(smoothstep(0.012, 0.03, slope) * smoothstep(0.08, 0.3, mount) *
                                      (1.0 - lowHills * (1.0 - smoothstep(0.3, 0.46, mount))),
                                  smoothstep(0.35, 0.7, mount));
    c = lerp(c, stone, rocky * 0.9);
    c = lerp(c, k.snow,
             smoothstep(0.66, 0.86, rel) * (1.0 - ash) * smoothstep(0.45, 0.7, mount) *
                 (1.0 - weights[RegionDoggebiBadlands]));
    // beaches along the sea, a damp darker rim along lakes and rivers
    const double sd = s.seaDist;
    c = lerp(c, k.sand, (1.0 - smoothstep(2.0, 6.5, sd)) * (1.0 - smoothstep(0.2, 0.45, mount)));
    c = scale(c, 1.0 - 0.12 * (1.0 - smoothstep(1.0, 5.0, s.waterDist)));
    // fine grain, then the light
    double grain = valueNoise(x / 1.7, y / 1.7, 1803);
    if (fineGrain) grain = 0.6 * grain + 0.4 * valueNoise(x / 0.85, y / 0.85, 1812);
    c = scale(c, 0.95 + 0.1 * grain);
    const double shade = std::clamp(hillshade(s, 90.0), 0.15, 1.7);
    c = scale(c, 0.36 + 0.64 * shade);
    // forest floor is darker under the canopy
    c = scale(c, 1.0 - 0.18 * s.forest);
    // dark edge along the sea
    c = lerp(c, rgb(QColor(74, 66, 52)), 0.55 * (1.0 - smoothstep(0.0, 1.3, sd)));
    if (s.water == WaterRiver) {
        const double a = s.riverAlpha / 255.0;
        c = lerp(c, k.river, a);
    } else if (s.riverAlpha > 0) {
        c = lerp(c, k.river, s.riverAlpha / 255.0);
    }
    if (s.lavaAlpha > 0) c = lerp(c, k.lavaCore, s.lavaAlpha / 255.0);
    return pack(c);
}

// The model's fields at pixel (x, y), as they are.
Spot spotAt(const Model& m, int x, int y)
{
    const int i = idx(x, y);
    const int xl = std::max(0, x - 1), xr = std::min(W - 1, x + 1);
    const int yu = std::max(0, y - 1), yd = std::min(H - 1, y + 1);
    Spot s;
    s.water = m.water[i];
    s.seaDist = m.seaDist[i];
    s.lakeDist = m.lakeDist[i];
    s.waterDist = m.waterDist[i];
    s.mountain = m.mountain[i];
    s.relief = m.relief[i];
    s.forest = m.forest[i];
    s.reliefDx = m.relief[idx(xr, y)] - m.relief[idx(xl, y)];
    s.reliefDy = m.relief[idx(x, yd)] - m.relief[idx(x, yu)];
    s.spanX = xr - xl;
    s.spanY = yd - yu;
    s.riverAlpha = m.riverAlpha[i];
    s.lavaAlpha = m.lavaAlpha[i];
    s.marsh = m.terrain.constScanLine(y)[x] == TerrainMarsh;
    return s;
}

void paintGroundAtMapScale(QImage& map)
{
    const Model& m = model();
    const Palette k;
    std::array<float, RegionCount> weights{};
    for (int y = 0; y < H; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(map.scanLine(y));
        for (int x = 0; x < W; ++x) {
            const Spot s = spotAt(m, x, y);
            if (s.water == WaterSea || s.water == WaterLake) {
                line[x] = waterColour(k, s, x, y);
                continue;
            }
            regionWeights(x, y, weights);
            line[x] = landColour(k, s, x, y, weights, false);
        }
    }
}

// Bilinear interpolation of a field of the model between its pixel centres.
struct Bilinear {
    int i00, i10, i01, i11;
    double fx, fy;
    template <typename T> double operator()(const std::vector<T>& f) const
    {
        const double top = double(f[i00]) + (double(f[i10]) - double(f[i00])) * fx;
        const double bottom = double(f[i01]) + (double(f[i11]) - double(f[i01])) * fx;
        return top + (bottom - top) * fy;
    }
};

// A distance interpolated between pixel centres, as the pixel painter reads
// it: pixels next to an edge lie half a pixel from it but count 1, so within
// one pixel of the edge the distance is mapped from 0 .. 1 onto 0.5 .. 1.
double edgeDistance(double d)
{
    return d >= 1.0 ? d : 0.5 + 0.5 * d;
}

// `a` and `b` mixed, `t` of `b`.
QRgb blend(QRgb a, QRgb b, double t)
{
    if (t <= 0) return a;
    if (t >= 1) return b;
    auto ch = [t](int u, int v) { return int(std::lround(u + (v - u) * t)); };
    return qRgb(ch(qRed(a), qRed(b)), ch(qGreen(a), qGreen(b)), ch(qBlue(a), qBlue(b)));
}

bool marshGround(Terrain t)
{
    return t == TerrainOpen || t == TerrainForest || t == TerrainHills || t == TerrainMarsh ||
           t == TerrainShore;
}

// The ground `scale` times finer than the model: every picture pixel reads
// the fields at its centre in map coordinates, interpolated between the
// model's pixels, the noise at the same spot, and coasts, lake shores, rivers
// and lava from their own outlines rather than from the model's pixels.
void paintGroundFiner(QImage& map, int scale)
{
    const Model& m = model();
    const FineWater fine = fineWater(scale);
    const Palette k;
    std::vector<float> reliefDx(std::size_t(W) * H), reliefDy(std::size_t(W) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const Spot s = spotAt(m, x, y);
            reliefDx[idx(x, y)] = s.reliefDx * 2.0f / float(s.spanX);
            reliefDy[idx(x, y)] = s.reliefDy * 2.0f / float(s.spanY);
        }
    std::array<float, RegionCount> weights{};
    const int w = W * scale, h = H * scale;
    for (int py = 0; py < h; ++py) {
        QRgb* line = reinterpret_cast<QRgb*>(map.scanLine(py));
        const double y = (py + 0.5) / scale - 0.5;
        const int y0 = std::clamp(int(std::floor(y)), 0, H - 2);
        const double fy = std::clamp(y - y0, 0.0, 1.0);
        const int yn = std::clamp(int(std::lround(y)), 0, H - 1);
        for (int px = 0; px < w; ++px) {
            const double x = (px + 0.5) / scale - 0.5;
            const int x0 = std::clamp(int(std::floor(x)), 0, W - 2);
            const double fx = std::clamp(x - x0, 0.0, 1.0);
            const int xn = std::clamp(int(std::lround(x)), 0, W - 1);
            const Bilinear at{idx(x0, y0), idx(x0 + 1, y0), idx(x0, y0 + 1), idx(x0 + 1, y0 + 1), fx, fy};
            const std::size_t fi = std::size_t(py) * std::size_t(w) + std::size_t(px);
            Spot s;
            s.lakeDist = std::max(0.5, at(m.lakeDist));
            s.waterDist = at(m.waterDist);
            s.mountain = at(m.mountain);
            s.relief = at(m.relief);
            s.forest = at(m.forest);
            s.reliefDx = float(at(reliefDx));
            s.reliefDy = float(at(reliefDy));
            s.spanX = s.spanY = 2;
            s.riverAlpha = fine.riverAlpha[fi];
            s.lavaAlpha = fine.lavaAlpha[fi];
            s.marsh = false;
            // How much of the pixel is land: the interpolated distance runs
            // from -1 to 1 between the centres of a sea and a land pixel.
            const double sea = at(m.seaDist);
            const double landCover = std::clamp(0.5 + sea * scale / 2.0, 0.0, 1.0);
            QRgb seaSide = 0, landSide = 0;
            if (landCover < 1) {
                Spot t = s;
                t.water = WaterSea;
                t.seaDist = -edgeDistance(std::max(0.0, -sea));
                seaSide = waterColour(k, t, x, y);
            }
            if (landCover > 0) {
                s.seaDist = edgeDistance(std::max(0.0, sea));
                // lake shores from the lakes' own outline, smoothed over the pixel
                const double level = lakeLevel(x, y);
                double lakeCover = level > 0 ? 1 : 0;
                if (std::abs(level) < 0.08) {
                    const double e = 0.5 / scale;
                    const double gx = (lakeLevel(x + e, y) - lakeLevel(x - e, y)) / (2 * e);
                    const double gy = (lakeLevel(x, y + e) - lakeLevel(x, y - e)) / (2 * e);
                    const double across = std::max(1e-6, std::hypot(gx, gy) / scale);
                    lakeCover = std::clamp(0.5 + level / across, 0.0, 1.0);
                }
                QRgb lakeSide = 0, groundSide = 0;
                if (lakeCover > 0) {
                    Spot t = s;
                    t.water = WaterLake;
                    lakeSide = waterColour(k, t, x, y);
                }
                if (lakeCover < 1) {
                    s.water = s.riverAlpha >= 110 ? WaterRiver : s.lavaAlpha >= 110 ? WaterLava : WaterNone;
                    regionWeights(x, y, weights);
                    const auto region = std::max_element(weights.begin(), weights.end()) - weights.begin();
                    s.marsh = region == RegionDragonFen && s.water == WaterNone && s.waterDist >= 2.5 &&
                              s.waterDist < 40 && marshGround(Terrain(m.terrain.constScanLine(yn)[xn])) &&
                              fbm(x / 20.0, y / 20.0, 444, 3) > 0.5;
                    groundSide = landColour(k, s, x, y, weights, true);
                }
                landSide = blend(groundSide, lakeSide, lakeCover);
            }
            line[px] = blend(seaSide, landSide, landCover);
        }
    }
}

} // namespace

void paintGround(QImage& map, int scale)
{
    if (scale == 1)
        paintGroundAtMapScale(map);
    else
        paintGroundFiner(map, scale);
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

namespace {

QImage paintWorld(int scale)
{
    QElapsedTimer timer;
    timer.start();
    model();
    QImage map(W * scale, H * scale, QImage::Format_RGB32);
    paintGround(map, scale);
    {
        QPainter p(&map);
        p.setRenderHint(QPainter::Antialiasing);
        if (scale != 1) p.scale(scale, scale);
        paintRivers(p);
        paintDetails(p);
        paintRoads(p);
        paintTrees(p);
        paintPlaces(p);
        paintLettering(p);
        paintDecoration(p);
    }
    paintFinish(map, scale);
    QTextStream(stderr) << "  world: painted at " << scale << "x in " << timer.elapsed() << " ms\n";
    return map;
}

// The larger picture shrunk by `scale` (each pixel the mean of its block).
QImage shrink(const QImage& large, int scale)
{
    QImage small(large.width() / scale, large.height() / scale, QImage::Format_RGB32);
    const int n = scale * scale;
    for (int y = 0; y < small.height(); ++y) {
        QRgb* out = reinterpret_cast<QRgb*>(small.scanLine(y));
        for (int x = 0; x < small.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (int j = 0; j < scale; ++j) {
                const QRgb* in = reinterpret_cast<const QRgb*>(large.constScanLine(y * scale + j));
                for (int i = 0; i < scale; ++i) {
                    r += qRed(in[x * scale + i]);
                    g += qGreen(in[x * scale + i]);
                    b += qBlue(in[x * scale + i]);
                }
            }
            out[x] = qRgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n);
        }
    }
    return small;
}

double meanDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return 255;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qRed(pa[x]) - qRed(pb[x])) + std::abs(qGreen(pa[x]) - qGreen(pb[x])) +
                   std::abs(qBlue(pa[x]) - qBlue(pb[x]));
    }
    return sum / (3.0 * a.width() * a.height());
}

} // namespace

const QImage& worldPicture(int scale)
{
    if (scale == 2) {
        static const QImage large = paintWorld(2);
        return large;
    }
    static const QImage picture = paintWorld(1);
    return picture;
}

namespace {

// How far the large picture, shrunk to the map's size, may stray from the
// map's own picture: mean difference per channel, in 0 .. 255. The two differ
// by about 1.7 (finer grain and edges); a large picture one map pixel out of
// place differs by about 6.
constexpr double MostLargeDifference = 3.0;

bool generateWorld(const Context& context)
{
    QTextStream err(stderr);
    if (!checkWorld(err)) return false;
    const QImage& map = worldPicture();
    const QImage& large = worldPicture(2);
    const double difference = meanDifference(shrink(large, 2), map);
    err << "  world: the 2x picture halved differs from the 1x picture by "
        << QString::number(difference, 'f', 2) << " per channel on average\n";
    if (difference > MostLargeDifference) {
        err << "  world: the 2x picture does not match the 1x picture (at most " << MostLargeDifference
            << " allowed)\n";
        return false;
    }
    if (!saveJpeg(map, context.root.filePath(QStringLiteral("assets/world.jpg")), 87) ||
        !saveJpeg(large, context.root.filePath(QStringLiteral("assets/world@2x.jpg")), 87))
        return false;
    // The tiles of the map view: the small sizes are the picture's pixel
    // means, the 200 % level is the large picture itself.
    const zor::TilePyramid pyramid{context.root.filePath(QStringLiteral("assets/world")), map.size()};
    const std::array<QImage, zor::TilePyramid::LevelCount> levels{shrink(map, 4), shrink(map, 2), map, large};
    for (int level = 0; level < zor::TilePyramid::LevelCount; ++level)
        if (!saveTiles(levels[level], pyramid, level, 87)) return false;
    return true;
}
} // namespace

ART_GENERATOR("world", 10, generateWorld);

} // namespace art::world
