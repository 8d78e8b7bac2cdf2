// Painting a dungeon level from its material map.

#include "DungeonKit.h"

#include <algorithm>
#include <cmath>

namespace art::dungeon {

namespace {

// Turns the material map into the finished picture, once at map size and once at double size. Each
// pixel first gets a colour from its material, with distances to the nearest floor or edge giving
// walls relief and pools depth. Shadows and darkness are then laid over the floor, followed by the
// queued drawings, the pillars and the torches, and the glows come late so that they light all of
// these. Patterns are computed in map coordinates and lengths are scaled, so both pictures show
// the same level.
bool solidMat(std::uint8_t m)
{
    return m == M_DWall || m == M_CaveWall || m == M_Void;
}

} // namespace

// Patterns follow the map point (x, y), so they fall in the same place at either scale; only the
// fine grain follows the picture pixel. Moss and carpet return before the theme's floor style is
// consulted. The theme's tile must be above zero, since tiles and flagstones divide by it.
QColor Dungeon::floorColour(const Theme& t, std::uint8_t m, double x, double y, int px, int py) const
{
    const double big = fbm(x / 40.0, y / 40.0, m_seed + 3, 4);
    const double mid = valueNoise(x / 5.0, y / 5.0, m_seed + 4);
    const double fine = double(hash2(px, py, m_seed + 5) & 1023) / 1023.0;
    if (m == M_Moss) {
        QColor c = mix(QColor(70, 96, 58), QColor(96, 118, 70), big);
        return jitter(c, 0.12, mid);
    }
    if (m == M_Carpet) return jitter(t.accent, 0.08, mid);
    QColor base = shade(t.floorColour, 0.86 + 0.28 * big);
    // Cave floor looks like rock in any theme, so a cave can open off a tiled hall.
    switch (m == M_CaveFloor ? FloorStyle::Cave : t.floor) {
    case FloorStyle::Planks: {
        const int w = 5;
        const int col = int(std::floor(x / double(w)));
        // Each column of planks is shifted by its own 0 to 39 pixels, so the joints, 34 apart, do
        // not line up. With a shift of 10 the point y = 30 becomes 40: second plank, 6 pixels past
        // its joint, which lies at y = 24.
        const double along = y + (hash2(col, 0, m_seed) % 40);
        const int seg = int(std::floor(along / 34.0));
        if (posMod(x, w) < 1.0) return shade(base, 0.55);
        const double tone = double(hash2(col, seg, m_seed + 6) & 255) / 255.0;
        QColor c = jitter(base, 0.18, tone);
        if (posMod(along, 34.0) < 1.0) c = shade(c, 0.6);
        return jitter(c, 0.05, valueNoise(x / 1.5, y / 9.0, m_seed + 7));
    }
    case FloorStyle::Tiles: {
        const int s = t.tile;
        const int tx = int(std::floor(x / double(s))), ty = int(std::floor(y / double(s)));
        if (posMod(x, s) < 1.0 || posMod(y, s) < 1.0) return shade(base, 0.6);
        QColor c = ((tx + ty) & 1) ? shade(base, 1.12) : shade(base, 0.9);
        return jitter(c, 0.06, mid);
    }
    case FloorStyle::Cave: {
        QColor c = jitter(base, 0.14, mid);
        const Cell cell = worley(x / 9.0, y / 9.0, m_seed + 8);
        // The two nearest cell points are almost equally far away only along a border between
        // cells, which gives thin cracks. The odd id test leaves part of the borders unmarked.
        if (cell.f2 - cell.f1 < 0.05 && (cell.id & 1)) c = shade(c, 0.86);
        c = shade(c, 0.92 + 0.16 * fbm(x / 14.0, y / 14.0, m_seed + 11, 3));
        // Single specks of grain: 16 of the 1024 hash values fall above the upper limit and 16
        // below the lower, about 1.6% each of light and dark.
        if (fine > 0.985)
            c = shade(c, 1.3);
        else if (fine < 0.015)
            c = shade(c, 0.7);
        return c;
    }
    case FloorStyle::Flagstones:
    default: {
        const int s = t.tile;
        const int row = int(std::floor(y / double(s)));
        // Each row of stones is shifted by its own amount so the upright joints are staggered.
        // Stones are 1.4 tiles long: with tile 10 and a shift of 6, x = 25 becomes 31, which is
        // column 2 and 3 pixels past its joint.
        const int off = int(hash2(row, 1, m_seed) % std::uint32_t(s));
        const int col = int(std::floor((x + off) / double(s * 1.4)));
        const double fx = posMod(x + off, s * 1.4), fy = posMod(y, s);
        if (fx < 1.0 || fy < 1.0) return shade(base, 0.58);
        const double tone = double(hash2(col, row, m_seed + 9) & 255) / 255.0;
        QColor c = jitter(base, 0.16, tone);
        // The pixel just inside the left and upper joints is lightened, which makes the stone look
        // raised under light from the upper left.
        if (fx < 2.0 || fy < 2.0) c = shade(c, 1.07);
        const Cell crack = worley(x / 13.0, y / 13.0, m_seed + 10);
        if (crack.f2 - crack.f1 < 0.03 && (crack.id & 3) == 0) c = shade(c, 0.72);
        return jitter(c, 0.05, mid);
    }
    }
}

// Both pictures are painted from the same state, so the queued drawings run twice and must give
// the same result each time.
AreaMap Dungeon::finish(const Theme& t)
{
    m_area.image = paint(t, 1);
    m_area.image2x = paint(t, 2);
    return m_area;
}

QImage Dungeon::paint(const Theme& t, int scale) const
{
    // pixel (X, Y) shows map point (X / s, Y / s); distances are turned into map pixels
    const int s = scale;
    const QImage mat = scaleMat(m_area.mat, s);
    const int w = m_w * s, h = m_h * s;
    QImage img(w, h, QImage::Format_RGB32);
    // Void and wall count together as solid, so the distance runs on from the floor through the
    // wall into the rock, and the line between wall and void is not taken for an edge.
    const std::vector<float> toFloor =
        distanceInside(maskOf(mat, [](std::uint8_t m) { return solidMat(m); }));
    const std::vector<float> carpetEdge =
        distanceInside(maskOf(mat, [](std::uint8_t m) { return m == M_Carpet; }));
    const std::vector<float> depth = distanceInside(maskOf(mat, [](std::uint8_t m) { return m == M_Pool; }));
    // Height of the rock for shading: ground is 0 and solid rises with its distance from the floor
    // up to 5 map pixels. Clamping lets the slope be taken at the picture's border.
    auto height = [&](int x, int y) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        const std::uint8_t m = matPixel(mat, x, y);
        return solidMat(m) ? std::min(toFloor[std::size_t(y * w + x)] / float(s), 5.0f) : 0.0f;
    };
    for (int py = 0; py < h; ++py) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(py));
        const double y = py / double(s);
        for (int px = 0; px < w; ++px) {
            const double x = px / double(s);
            const std::uint8_t m = matPixel(mat, px, py);
            QColor c;
            if (m == M_Void) {
                const double n = fbm(x / 30.0, y / 30.0, m_seed + 20, 3);
                c = jitter(shade(t.voidColour, 0.8 + 0.5 * n), 0.1,
                           valueNoise(x / 3.0, y / 3.0, m_seed + 21));
            } else if (m == M_DWall || m == M_CaveWall) {
                const float d = toFloor[std::size_t(py * w + px)] / float(s);
                if (t.brickWalls && m == M_DWall) {
                    // bricks and mortar keep to whole map pixels, as at 1x
                    const double mx = std::floor(x);
                    const int row4 = int(std::floor(y / 4.0));
                    // Bricks are 7 wide and 4 high, with odd rows shifted by half a brick. In an
                    // odd row mx = 3 gives 6.5, still brick 0, and mx = 4 gives 7.5, brick 1,
                    // whose first column is mortar.
                    const int bx = int(std::floor((mx + (row4 & 1) * 3.5) / 7.0));
                    const bool mortar =
                        posMod(y, 4.0) < 1.0 || int(std::floor(mx + (row4 & 1) * 3.5)) % 7 == 0;
                    c = jitter(t.wallColour, 0.14, double(hash2(bx, row4, m_seed + 22) & 255) / 255.0);
                    if (mortar) c = shade(c, 0.7);
                } else {
                    const double n = fbm(x / 12.0, y / 12.0, m_seed + 23, 4);
                    c = shade(t.wallColour, 0.7 + 0.6 * n);
                    const Cell cell = worley(x / 6.0, y / 6.0, m_seed + 24);
                    if (cell.f2 - cell.f1 < 0.1) c = shade(c, 0.75);
                }
                // light the faces that look to the upper left, darken towards the solid rock
                const double slope = height(px + s, py + s) - height(px - s, py - s);
                c = shade(c, 1.0 + 0.16 * slope);
                // A dark line along the foot of the wall sets it off from the floor. Further in,
                // from 3.5 pixels, it darkens towards the rock: 5.5 gives 0.76, and the limit of 3
                // stops it at 0.64.
                if (d < 1.5f) c = shade(c, 0.62);
                if (d > 3.5f) c = shade(c, 1.0 - 0.12 * std::min(3.0, double(d) - 3.5));
            } else if (m == M_Pool) {
                const double dd = double(depth[std::size_t(py * w + px)]) / s;
                // The water darkens with the distance from its shore and is at its deepest colour
                // from 8 map pixels on, so small pools stay light.
                c = mix(QColor(70, 120, 126), QColor(18, 44, 64), std::clamp(dd / 8.0, 0.0, 1.0));
                if (std::sin(x * 0.4 + y * 0.9 + 5 * fbm(x / 20.0, y / 20.0, m_seed + 25, 2)) > 0.94)
                    c = shade(c, 1.3);
                if (dd < 1.5) c = mix(c, QColor(160, 186, 180), 0.35);
            } else if (m == M_Lava) {
                const double n = fbm(x / 9.0, y / 9.0, m_seed + 26, 4);
                // Stretches the middle of the noise over the whole range: below about 0.22 the
                // lava is darkest, above about 0.78 brightest.
                c = mix(QColor(150, 30, 10), QColor(255, 190, 60), std::clamp(n * 1.8 - 0.4, 0.0, 1.0));
                const Cell crust = worley(x / 7.0, y / 7.0, m_seed + 27);
                // A large gap between the two distances means the inside of a cell, which is
                // crusted over; the glowing seams are left between the crusts.
                if (crust.f2 - crust.f1 > 0.5) c = mix(c, QColor(60, 24, 18), 0.55);
            } else if (m == M_Chasm) {
                c = QColor(8, 6, 10);
            } else if (m == M_Carpet) {
                c = floorColour(t, m, x, y, px, py);
                const float e = carpetEdge[std::size_t(py * w + px)] / float(s);
                if (e < 2.5f)
                    c = QColor(196, 160, 70);
                else if (e < 3.5f)
                    c = shade(t.accent, 0.6);
            } else {
                // Materials that are not walkable get the theme's plain floor as a ground for
                // whatever is drawn over them later.
                c = floorColour(
                    t, walkableMat(m) ? m : std::uint8_t(t.floor == FloorStyle::Cave ? M_CaveFloor : M_Floor),
                    x, y, px, py);
            }
            row[px] = c.rgb();
        }
    }
    const QImage floorMask =
        maskOf(mat, [](std::uint8_t m) { return !solidMat(m) && m != M_Lava && m != M_Pool; });
    // Pillars join the rock here so that they shade the floor too, though they are not solid for
    // the wall relief above.
    const QImage blockers = maskOf(mat, [](std::uint8_t m) { return solidMat(m) || m == M_Pillar; });
    occlude(img, blockers, floorMask, 3 * s, 0.35);
    castShadow(img, blockers, 3 * s, 4 * s, 2 * s, 0.38, &floorMask);
    // the dark of the deep: floors fade where no light reaches
    for (int py = 0; py < h; ++py) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(py));
        const uchar* o = floorMask.constScanLine(py);
        for (int px = 0; px < w; ++px) {
            if (!o[px]) continue;
            // Noise of 0.5 with a darkness of 0.18 gives k = 0.91. This comes before the glows,
            // which then brighten the darkened floor.
            const double k =
                1.0 - t.darkness * fbm(px / double(s) / 60.0, py / double(s) / 60.0, m_seed + 30, 3);
            const QRgb c = row[px];
            row[px] = qRgb(int(qRed(c) * k), int(qGreen(c) * k), int(qBlue(c) * k));
        }
    }
    // lava lights its banks
    for (int y = 0; y < m_h; y += 6)
        for (int x = 0; x < m_w; x += 6)
            if (matPixel(m_area.mat, x, y) == M_Lava)
                addGlow(img, QPointF(x, y), 14, QColor(255, 120, 40), 0.08, s);

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The queued functions draw in map coordinates; this scale lets the same ones serve the larger
    // picture.
    if (s != 1) p.scale(s, s);
    for (auto& f : m_below)
        f(p);
    // pillars: round columns lit from the upper left
    const QColor pc = t.pillarColour.isValid() ? t.pillarColour : t.wallColour;
    for (const auto& [c, r] : m_pillars) {
        // The bright centre sits up and to the left by 0.35 of the radius, and the gradient
        // reaches 1.3 radii so that the far rim is near its darkest.
        QRadialGradient g(c - QPointF(r * 0.35, r * 0.35), r * 1.3);
        g.setColorAt(0, shade(pc, 1.35));
        g.setColorAt(1, shade(pc, 0.6));
        p.setPen(QPen(shade(pc, 0.35), 0.8));
        p.setBrush(g);
        p.drawEllipse(c, r, r);
        p.setPen(QPen(shade(pc, 0.75), 0.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, r * 0.65, r * 0.65);
    }
    for (auto& f : m_above)
        f(p);
    for (const QPointF& c : m_torches)
        drawTorch(p, c);
    // The painter is closed before the glows change the image directly. They are outside its
    // scaling, so they take s themselves.
    p.end();
    for (const QPointF& c : m_torches)
        addGlow(img, c, 26, t.light, 0.32, s);
    for (const auto& [c, r, colour, strength] : m_glows)
        addGlow(img, c, r, colour, strength, s);
    finishPicture(img, m_seed + 77, 0.3, s);
    return img;
}

} // namespace art::dungeon
