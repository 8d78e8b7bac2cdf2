// Outdoor ground of the towns and the island: grass, earth, roads, paving,
// sand, water, fields and rock. Colours are sampled at map points, so the
// picture at twice the size, scaled down by half, has the tones of the 1x
// picture and every road, shore and field edge lies where it lies at 1x.

#include "Areas.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Leaves out M_Road, which callers add where they want it, because roads get frayed borders and a
// fainter kerb.
bool paved(std::uint8_t m)
{
    return m == M_Cobble || m == M_Plaza;
}

// Also the test behind the water mask, so depth is measured from the shore and not from the line
// where shallow water meets deep.
bool isWater(std::uint8_t m)
{
    return m == M_Water || m == M_Shallow || m == M_Deep;
}

// Slabs of `size` map pixels in rows, odd rows shifted by half a slab so the joints don't line up.
// With size 9, the point (3, 10) is in row 1, shifted to 7.5, hence column 0; fy is 1, just past
// the gap and on the lit edge.
QColor flagstones(double x, double y, std::uint32_t seed, int size, QColor base, QColor gap)
{
    const int row = int(std::floor(y / double(size)));
    const double ox = (row & 1) ? size / 2.0 : 0.0;
    const int col = int(std::floor((x + ox) / size));
    const double fx = posMod(x + ox, double(size)), fy = posMod(y, double(size));
    if (fx < 1.0 || fy < 1.0) return gap;
    // Hashed from column and row, so all pixels of a slab share one tone at either scale.
    const double t = double(hash2(col, row, seed) & 255) / 255.0;
    QColor c = jitter(base, 0.12, t);
    // each slab lit on its upper left edge
    if (fx < 2.0 || fy < 2.0) c = shade(c, 1.08);
    return c;
}

// The ground colour of material m at map point (x, y); (px, py) is the
// pixel, for the grain.
QColor groundColourAt(std::uint8_t m, double x, double y, int px, int py, std::uint32_t seed)
{
    // Three grades of variation: broad patches about 48 map pixels wide, mottling about 6 wide,
    // and grain hashed per output pixel. The grain therefore stays one pixel in size whatever the
    // scale.
    const double big = fbm(x / 48.0, y / 48.0, seed + 1, 4);
    const double mid = valueNoise(x / 6.0, y / 6.0, seed + 2);
    const double fine = double(hash2(px, py, seed + 3) & 1023) / 1023.0;
    switch (m) {
    case M_Meadow: {
        // The factor and offset widen the contrast about the middle: 0.5 stays 0.5, while 0.3
        // drops to 0.22. Other materials do the same with their own numbers.
        QColor c = mix(QColor(124, 142, 66), QColor(160, 164, 86), big * 1.4 - 0.2);
        c = jitter(c, 0.08, mid);
        // Flowers replace the ground colour outright. Of the 1024 grain values, 9 give yellow and
        // 7 give pink, under one percent each.
        if (fine > 0.992) return QColor(236, 226, 132);
        if (fine < 0.006) return QColor(224, 160, 176);
        return c;
    }
    case M_Dirt: {
        QColor c = mix(QColor(132, 106, 74), QColor(166, 136, 96), big * 1.3 - 0.15);
        c = jitter(c, 0.1, mid);
        if (fine > 0.985) c = shade(c, 1.25);
        return c;
    }
    case M_Road: {
        QColor c = mix(QColor(166, 136, 94), QColor(190, 162, 116), big * 1.3 - 0.15);
        c = jitter(c, 0.07, mid);
        if (fine > 0.98) c = shade(c, 0.84);
        return c;
    }
    case M_Yard: {
        QColor c = mix(QColor(160, 136, 98), QColor(178, 154, 112), big);
        return jitter(c, 0.05, mid);
    }
    case M_Cobble: {
        // f1 and f2 are the distances to the nearest and second nearest cell points. They are
        // almost equal along a cell border, which makes the joint, and a small f1 marks the middle
        // of a stone. The id gives each stone its tone.
        const Cell cell = worley(x / 3.3, y / 3.3, seed + 9);
        if (cell.f2 - cell.f1 < 0.17) return QColor(98, 92, 84);
        QColor c = jitter(QColor(164, 156, 142), 0.16, double(cell.id & 255) / 255.0);
        c = shade(c, 0.94 + 0.12 * big);
        if (cell.f1 < 0.22) c = shade(c, 1.08);
        return c;
    }
    case M_Plaza:
        return shade(flagstones(x, y, seed + 11, 9, QColor(182, 174, 160), QColor(122, 114, 104)),
                     0.95 + 0.1 * big);
    case M_RuinFloor:
        return shade(flagstones(x, y, seed + 12, 8, QColor(150, 146, 128), QColor(96, 96, 80)),
                     0.85 + 0.25 * big);
    case M_Sand:
    case M_Beach: {
        QColor c = mix(QColor(210, 188, 140), QColor(230, 212, 164), big * 1.3 - 0.1);
        c = jitter(c, 0.05, mid);
        if (fine > 0.99) c = shade(c, 0.86);
        return c;
    }
    case M_Gravel: {
        QColor c = jitter(QColor(146, 140, 128), 0.22, fine);
        return shade(c, 0.92 + 0.12 * big);
    }
    case M_Boards:
    case M_Bridge: {
        // Planks repeat every 3 map pixels, two of wood and one of gap: y = 5 is plank 1 with
        // remainder 2, so gap. Along x the tone changes every 17, shifted by 7 per plank to
        // stagger the ends.
        const int plank = int(std::floor(y / 3.0));
        if (posMod(y, 3.0) >= 2.0) return QColor(84, 60, 36);
        QColor c =
            jitter(QColor(156, 116, 70), 0.16,
                   double(hash2(plank, int(std::floor((x + plank * 7) / 17.0)), seed + 5) & 255) / 255.0);
        return jitter(c, 0.06, mid);
    }
    case M_Field: {
        // Slanting bands about 5.5 map pixels apart; the part of the wave above 0.1 is crop and
        // the rest bare earth.
        const double stripe = std::sin((x * 0.5 + y * 0.9) * 1.1);
        QColor c = stripe > 0.1 ? mix(QColor(150, 150, 64), QColor(176, 164, 80), big) : QColor(124, 100, 62);
        return jitter(c, 0.08, mid);
    }
    case M_JungleFloor: {
        QColor c = mix(QColor(74, 92, 44), QColor(104, 112, 56), big * 1.3 - 0.1);
        c = jitter(c, 0.12, mid);
        if (fine > 0.97) c = QColor(120, 90, 56);
        return c;
    }
    case M_Moss: {
        QColor c = mix(QColor(82, 104, 58), QColor(108, 124, 70), big);
        return jitter(c, 0.1, mid);
    }
    case M_Rock:
    case M_Cliff: {
        // paintOutdoorGround paints M_Cliff in a branch of its own, so from there this case serves
        // M_Rock. Cracks follow the cell borders.
        const Cell cell = worley(x / 9.0, y / 9.0, seed + 21);
        QColor c = mix(QColor(112, 104, 94), QColor(146, 136, 120), big * 1.4 - 0.2);
        c = jitter(c, 0.12, double(cell.id & 255) / 255.0);
        if (cell.f2 - cell.f1 < 0.08) c = shade(c, 0.62);
        return jitter(c, 0.06, mid);
    }
    case M_Grass:
    // A material without a case of its own is drawn as grass.
    default: {
        QColor c = mix(QColor(80, 118, 52), QColor(128, 158, 74), big * 1.4 - 0.2);
        c = jitter(c, 0.08, mid);
        if (fine > 0.975)
            c = shade(c, 1.16);
        else if (fine < 0.025)
            c = shade(c, 0.84);
        return c;
    }
    }
}

} // namespace

QImage paintOutdoorGround(const QImage& mat, std::uint32_t seed, Mat under, int scale)
{
    // pixel (X, Y) shows map point (X / s, Y / s); distances are turned into map pixels
    const int s = scale;
    // The material map already has the output size, so nothing is multiplied by the scale here; s
    // only converts pixels and distances back to map units.
    const int w = mat.width(), h = mat.height();
    QImage img(w, h, QImage::Format_RGB32);
    const QImage waterMask = maskOf(mat, isWater);
    const std::vector<float> depth = distanceInside(waterMask);
    const QImage cliffMask = maskOf(mat, [](std::uint8_t m) { return m == M_Cliff; });
    const std::vector<float> cliff = distanceInside(cliffMask);
    // mountains: height grows away from the foot, broken up by noise, lit from the upper left
    auto cliffHeight = [&](int px, int py) {
        // The slope below asks for points one map pixel away, which fall outside the image along
        // its edges; clamping repeats the edge pixel.
        px = std::clamp(px, 0, w - 1);
        py = std::clamp(py, 0, h - 1);
        const double d = double(cliff[std::size_t(py * w + px)]) / s;
        // Zero outside the cliffs. Inside, the rise from the foot stops growing at 26 map pixels,
        // where it gives 28.6, and noise alone shapes the ground beyond.
        if (d <= 0) return 0.0;
        const double x = px / double(s), y = py / double(s);
        return std::min(d, 26.0) * 1.1 + 26.0 * fbm(x / 22.0, y / 22.0, seed + 50, 5) +
               6.0 * (1.0 - worley(x / 11.0, y / 11.0, seed + 51).f1);
    };
    // Roads and paving share one mask, so no kerb is drawn where a road runs into a plaza.
    const QImage pavedMask = maskOf(mat, [](std::uint8_t m) { return paved(m) || m == M_Road; });
    const std::vector<float> kerb = distanceInside(pavedMask);

    // what each pixel shows as ground: blocked things show the ground beneath them
    auto groundOf = [&](int px, int py) -> std::uint8_t {
        const std::uint8_t m = matPixel(mat, px, py);
        if (walkableMat(m) || isWater(m) || m == M_Field || m == M_Rock || m == M_Cliff) return m;
        if (m == M_Rails) return M_Gravel;
        return std::uint8_t(under);
    };

    for (int py = 0; py < h; ++py) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(py));
        const double y = py / double(s);
        for (int px = 0; px < w; ++px) {
            const double x = px / double(s);
            std::uint8_t g = groundOf(px, py);
            const float d = kerb[std::size_t(py * w + px)] / float(s);
            // dirt roads fray into the grass at their border
            if (g == M_Road && d < 1.6f && valueNoise(x / 2.5, y / 2.5, seed + 40) > 0.55)
                g = std::uint8_t(under);
            QColor c;
            if (isWater(g)) {
                const double dd = double(depth[std::size_t(py * w + px)]) / s;
                // Shallow water darkens over 16 map pixels, other water over 9: 8 from the shore
                // gives 0.5 in the shallows and 0.89 elsewhere.
                const double t = std::clamp(dd / (g == M_Shallow ? 16.0 : 9.0), 0.0, 1.0);
                c = mix(QColor(96, 156, 160), QColor(36, 84, 120), t);
                if (g == M_Deep) c = shade(c, 0.85);
                // Noise bends the wave lines, and just the crests above 0.93 are brightened,
                // leaving thin streaks.
                const double ripple =
                    std::sin((y + 7.0 * fbm(x / 30.0, y / 30.0, seed + 41, 3)) * 0.75 + x * 0.12);
                if (ripple > 0.93) c = shade(c, 1.16);
                c = jitter(c, 0.04, valueNoise(x / 4.0, y / 4.0, seed + 42));
                // A pale rim of foam along the shore, laid last so that ripples and noise don't
                // break it up.
                if (dd < 1.5) c = mix(c, QColor(206, 222, 214), 0.45);
            } else if (g == M_Cliff) {
                const double hgt = cliffHeight(px, py);
                const double slope = cliffHeight(px - s, py - s) - cliffHeight(px + s, py + s);
                c = mix(QColor(92, 82, 70), QColor(172, 160, 140), std::clamp(hgt / 60.0, 0.0, 1.0));
                c = shade(c, std::clamp(1.0 + 0.12 * slope, 0.5, 1.5));
                c = jitter(c, 0.05, valueNoise(x / 2.0, y / 2.0, seed + 52));
                if (cliff[std::size_t(py * w + px)] / float(s) < 2.5f) c = shade(c, 0.6);
            } else {
                c = groundColourAt(g, x, y, px, py, seed);
                if ((paved(g) || g == M_Road) && d < 1.5f) c = shade(c, paved(g) ? 0.78 : 0.9);
            }
            row[px] = c.rgb();
        }
    }
    // soften the seams between different grounds: a pixel within one map pixel
    // of another ground takes the mean of the map pixel's worth around it
    QImage soft = img;
    // A border of s pixels keeps its colour, because the window around it would reach outside the
    // image. Colours are read from img and written to soft, so averaged pixels never feed into
    // their neighbours' averages.
    for (int py = s; py < h - s; ++py) {
        QRgb* out = reinterpret_cast<QRgb*>(soft.scanLine(py));
        for (int px = s; px < w - s; ++px) {
            const std::uint8_t g = groundOf(px, py);
            bool seam = false;
            // The outer condition ends the scan once the inner loop has found a differing ground.
            // The test uses groundOf, which knows nothing of fraying, so the seam follows the
            // material map.
            for (int j = -s; j <= s && !seam; ++j)
                for (int i = -s; i <= s; ++i)
                    if (groundOf(px + i, py + j) != g) {
                        seam = true;
                        break;
                    }
            if (!seam) continue;
            int r = 0, gg = 0, b = 0;
            for (int j = -s; j <= s; ++j) {
                const QRgb* in = reinterpret_cast<const QRgb*>(img.constScanLine(py + j));
                for (int i = -s; i <= s; ++i) {
                    r += qRed(in[px + i]);
                    gg += qGreen(in[px + i]);
                    b += qBlue(in[px + i]);
                }
            }
            // The window is 3 x 3 = 9 pixels at scale 1 and 5 x 5 = 25 at scale 2.
            const int n = (2 * s + 1) * (2 * s + 1);
            out[px] = qRgb(r / n, gg / n, b / n);
        }
    }
    return soft;
}

} // namespace art
