// Material maps and the painting helpers the area pictures share.

#include "Areas.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace art {

// --- material maps ---------------------------------------------------------------

std::uint8_t AreaMap::matAt(int x, int y) const
{
    return matPixel(mat, x, y);
}

// The tested area is half open and grown by margin on each side: x = 10, w = 2, margin = 1 checks
// columns 9 to 12. Columns and rows outside the map are passed to walkable unchanged, and an area
// with no pixels in it counts as walkable.
bool AreaMap::boxWalkable(int x, int y, int w, int h, int margin) const
{
    for (int yy = y - margin; yy < y + h + margin; ++yy)
        for (int xx = x - margin; xx < x + w + margin; ++xx)
            if (!walkable(xx, yy)) return false;
    return true;
}

QImage newMat(int w, int h, Mat fill)
{
    QImage m(w, h, QImage::Format_Grayscale8);
    // For an 8-bit image the uint overload of fill stores the number itself in each pixel, so the
    // map holds material numbers rather than a colour converted to grey.
    m.fill(uint(fill));
    return m;
}

namespace {
QColor matColour(Mat m)
{
    // Equal red, green and blue convert back to the same grey level, so painting with material 3
    // as (3, 3, 3) stores 3 in the map.
    return QColor(int(m), int(m), int(m));
}
} // namespace

void fillMat(QImage& mat, const QPainterPath& path, Mat m)
{
    QPainter p(&mat);
    // Antialiasing must stay off. A blended edge pixel would hold a number between two materials
    // and be read as some third one.
    p.setRenderHint(QPainter::Antialiasing, false);
    // Without a pen the shape covers just its interior; an outline would make it wider than the
    // path.
    p.setPen(Qt::NoPen);
    p.setBrush(matColour(m));
    p.drawPath(path);
}

void strokeMat(QImage& mat, const QPainterPath& path, double width, Mat m, bool roundCaps)
{
    QPainter p(&mat);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Flat caps end the stroke exactly at the path's end points, while round caps reach half the
    // width beyond them.
    p.setPen(QPen(matColour(m), width, Qt::SolidLine, roundCaps ? Qt::RoundCap : Qt::FlatCap,
                  roundCaps ? Qt::RoundJoin : Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void fillMatRect(QImage& mat, const QRectF& r, Mat m)
{
    QPainterPath path;
    path.addRect(r);
    fillMat(mat, path, m);
}

void fillMatEllipse(QImage& mat, QPointF c, double rx, double ry, Mat m)
{
    QPainterPath path;
    path.addEllipse(c, rx, ry);
    fillMat(mat, path, m);
}

// Draws the path into a scratch image with the same settings as fillMat, then looks up the map
// under each pixel drawn, so it tests the pixels fillMat would change. A path that covers no pixel
// passes, and one that leaves the map fails.
bool pathOnly(const QImage& mat, const QPainterPath& path, const std::vector<Mat>& allowed)
{
    // The box is rounded outwards and then widened by one pixel, so rasterising cannot lose pixels
    // at the rim. This also gives an empty path a valid 2 by 2 probe.
    const QRect box = path.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
    QImage probe(box.size(), QImage::Format_Grayscale8);
    probe.fill(0);
    {
        // The inner block ends the painter before the probe's pixels are read.
        QPainter p(&probe);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255));
        // The shift is by whole pixels, so the path covers the same pixels here as at its place on
        // the map. The loop below adds box.x() and box.y() to get back to map coordinates.
        p.translate(-box.topLeft());
        p.drawPath(path);
    }
    for (int y = 0; y < box.height(); ++y) {
        const uchar* s = probe.constScanLine(y);
        for (int x = 0; x < box.width(); ++x) {
            if (!s[x]) continue;
            const int mx = box.x() + x, my = box.y() + y;
            // This test must come before matPixel, because the box may start at negative
            // coordinates or reach past the map.
            if (mx < 0 || my < 0 || mx >= mat.width() || my >= mat.height()) return false;
            const std::uint8_t m = matPixel(mat, mx, my);
            if (std::find(allowed.begin(), allowed.end(), Mat(m)) == allowed.end()) return false;
        }
    }
    return true;
}

// --- image helpers ---------------------------------------------------------------

QImage scaleMat(const QImage& mat, int scale)
{
    if (scale == 1) return mat;
    // Apart from the unchanged copy returned above, the code can only double the size, so callers
    // must pass 1 or 2.
    Q_ASSERT(scale == 2);
    const int w = mat.width(), h = mat.height();
    QImage out(2 * w, 2 * h, QImage::Format_Grayscale8);
    // beyond the border the map continues as its edge pixel
    auto at = [&](int x, int y) {
        return mat.constScanLine(std::clamp(y, 0, h - 1))[std::clamp(x, 0, w - 1)];
    };
    for (int y = 0; y < h; ++y) {
        uchar* top = out.scanLine(2 * y);
        uchar* bottom = out.scanLine(2 * y + 1);
        for (int x = 0; x < w; ++x) {
            const uchar p = at(x, y), up = at(x, y - 1), right = at(x + 1, y), left = at(x - 1, y),
                        down = at(x, y + 1);
            // Each pixel becomes four, and a quarter takes a neighbour's value where the two
            // neighbours at its corner agree and the other two break the pattern. With p, right
            // and down 0 and left and up 1, the top left quarter becomes 1 and the others stay 0,
            // which smooths a diagonal step. Values are copied, never averaged, so no new material
            // can appear.
            top[2 * x] = (left == up && left != down && up != right) ? up : p;
            top[2 * x + 1] = (up == right && up != left && right != down) ? right : p;
            bottom[2 * x] = (down == left && down != right && left != up) ? left : p;
            bottom[2 * x + 1] = (right == down && right != up && down != left) ? down : p;
        }
    }
    return out;
}

// Box blur along rows and then columns, repeated passes times; repeating it rounds off the
// falloff. A running sum makes the cost per pixel independent of the radius. The input is left
// alone, and a radius of 0 or less returns it merely converted to grey.
QImage blurGray(const QImage& gray, int radius, int passes)
{
    QImage a = gray.convertToFormat(QImage::Format_Grayscale8);
    if (radius <= 0) return a;
    const int w = a.width(), h = a.height();
    // Holds the unblurred values of one row or column, since results overwrite the image while
    // later pixels still need the old values. It is sized for the longer side to serve both
    // directions.
    std::vector<int> buf(std::size_t(std::max(w, h)));
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < h; ++y) {
            uchar* row = a.scanLine(y);
            for (int x = 0; x < w; ++x)
                buf[std::size_t(x)] = row[x];
            // The first window is centred on pixel 0 and repeats the edge pixel beyond the border.
            // With radius 2 the sum is three times pixel 0 plus pixels 1 and 2.
            int sum = 0;
            for (int x = -radius; x <= radius; ++x)
                sum += buf[std::size_t(std::clamp(x, 0, w - 1))];
            for (int x = 0; x < w; ++x) {
                row[x] = uchar(sum / (2 * radius + 1));
                // Slides the window by one: the pixel entering on the right is added and the one
                // leaving on the left is taken away. Both indices are clamped as in the first sum,
                // otherwise the total would drift near the borders.
                sum += buf[std::size_t(std::min(x + radius + 1, w - 1))] -
                       buf[std::size_t(std::max(x - radius, 0))];
            }
        }
        // The columns start from the rows blurred just above, which turns two one-dimensional
        // blurs into a square one.
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y)
                buf[std::size_t(y)] = a.constScanLine(y)[x];
            int sum = 0;
            for (int y = -radius; y <= radius; ++y)
                sum += buf[std::size_t(std::clamp(y, 0, h - 1))];
            for (int y = 0; y < h; ++y) {
                a.scanLine(y)[x] = uchar(sum / (2 * radius + 1));
                sum += buf[std::size_t(std::min(y + radius + 1, h - 1))] -
                       buf[std::size_t(std::max(y - radius, 0))];
            }
        }
    }
    return a;
}

// Approximate distance from each mask pixel to the nearest zero pixel, found in two sweeps with
// steps of 1 straight and 1.4142 diagonally. The image border does not count as outside, so a mask
// without a zero pixel keeps the value 1e6 throughout. The result is stored row by row, at y * w +
// x.
std::vector<float> distanceInside(const QImage& mask)
{
    const int w = mask.width(), h = mask.height();
    const float big = 1e6f;
    std::vector<float> d(std::size_t(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            d[std::size_t(y * w + x)] = mask.constScanLine(y)[x] ? big : 0.f;
    auto at = [&](int x, int y) -> float& { return d[std::size_t(y * w + x)]; };
    // The first sweep uses the left neighbour and the three above, which are already settled in
    // this order. A single row 0 1 1 1 0 becomes 0 1 2 3 0.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float& v = at(x, y);
            if (v == 0.f) continue;
            if (x > 0) v = std::min(v, at(x - 1, y) + 1.f);
            if (y > 0) v = std::min(v, at(x, y - 1) + 1.f);
            if (x > 0 && y > 0) v = std::min(v, at(x - 1, y - 1) + 1.4142f);
            if (x < w - 1 && y > 0) v = std::min(v, at(x + 1, y - 1) + 1.4142f);
        }
    // The second sweep runs backwards and brings in distances from the right and below; the row 0
    // 1 2 3 0 ends as 0 1 2 1 0. Its order must be the reverse of the first, so that these
    // neighbours are done before they are read.
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            float& v = at(x, y);
            if (v == 0.f) continue;
            if (x < w - 1) v = std::min(v, at(x + 1, y) + 1.f);
            if (y < h - 1) v = std::min(v, at(x, y + 1) + 1.f);
            if (x < w - 1 && y < h - 1) v = std::min(v, at(x + 1, y + 1) + 1.4142f);
            if (x > 0 && y < h - 1) v = std::min(v, at(x - 1, y + 1) + 1.4142f);
        }
    return d;
}

// Moves the caster mask by dx and dy, softens it and darkens the picture by the result. The masks
// hold one byte per pixel and must cover the picture, whose pixels are read as 32-bit values. A
// null on lets the shadow fall everywhere; otherwise it falls only where on is not zero. Keep
// strength between 0 and 1, as a negative factor is not clamped.
void castShadow(QImage& img, const QImage& caster, int dx, int dy, int blur, double strength,
                const QImage* on)
{
    QImage shifted(caster.size(), QImage::Format_Grayscale8);
    // A new QImage is uninitialised, and the strips the shifted mask leaves behind are not written
    // below, so they need this zero.
    shifted.fill(0);
    for (int y = 0; y < caster.height(); ++y) {
        // Each target row looks back to its source, so a positive dy moves the shadow down. With
        // dy = 3, rows 0 to 2 stay empty and row 3 reads row 0.
        const int sy = y - dy;
        if (sy < 0 || sy >= caster.height()) continue;
        const uchar* s = caster.constScanLine(sy);
        uchar* d = shifted.scanLine(y);
        for (int x = 0; x < caster.width(); ++x) {
            const int sx = x - dx;
            if (sx >= 0 && sx < caster.width()) d[x] = s[sx];
        }
    }
    const QImage soft = blurGray(shifted, blur, 2);
    for (int y = 0; y < img.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        const uchar* s = soft.constScanLine(y);
        const uchar* o = on ? on->constScanLine(y) : nullptr;
        for (int x = 0; x < img.width(); ++x) {
            if (o && !o[x]) continue;
            const double k = 1.0 - strength * s[x] / 255.0;
            const QRgb c = row[x];
            // Blue is darkened 4 percent less, which gives shadows a cool tint: at k = 0.5, (200,
            // 200, 200) becomes (100, 100, 104). That extra factor can exceed 255, hence the cap.
            row[x] = qRgb(int(qRed(c) * k), int(qGreen(c) * k), std::min(255, int(qBlue(c) * k * 1.04)));
        }
    }
}

// Darkens the surface next to a blocker: the blur carries the mask past its own edge, and on
// selects the pixels that receive it. Unlike castShadow there is no offset or blue tint, and on is
// required.
void occlude(QImage& img, const QImage& blocker, const QImage& on, int blur, double strength)
{
    const QImage soft = blurGray(blocker, blur, 2);
    for (int y = 0; y < img.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        const uchar* s = soft.constScanLine(y);
        const uchar* o = on.constScanLine(y);
        for (int x = 0; x < img.width(); ++x) {
            if (!o[x]) continue;
            const double k = 1.0 - strength * s[x] / 255.0;
            const QRgb c = row[x];
            row[x] = qRgb(int(qRed(c) * k), int(qGreen(c) * k), int(qBlue(c) * k));
        }
    }
}

// The centre and radius are in map units, and scale converts them to picture pixels. The radius
// must be above zero because distances are divided by it.
void addGlow(QImage& img, QPointF c, double radius, QColor colour, double strength, int scale)
{
    const double s = scale;
    // The loops cover only the light's bounding box, cut to the picture; a light wholly outside
    // leaves them with nothing to do.
    const int x0 = std::max(0, int(std::floor((c.x() - radius) * s)));
    const int x1 = std::min(img.width() - 1, int(std::ceil((c.x() + radius) * s)));
    const int y0 = std::max(0, int(std::floor((c.y() - radius) * s)));
    const int y1 = std::min(img.height() - 1, int(std::ceil((c.y() + radius) * s)));
    for (int y = y0; y <= y1; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = x0; x <= x1; ++x) {
            const double d = std::hypot(x / s - c.x(), y / s - c.y()) / radius;
            if (d >= 1.0) continue;
            // Squaring gives a soft edge: halfway out, a quarter of the strength is left, and at
            // the radius it reaches zero.
            const double k = strength * (1.0 - d) * (1.0 - d);
            const QRgb o = row[x];
            // Adds a share of the room left up to 255, so overlapping lights brighten without
            // wrapping round. For a = 155, b = 255 and k = 0.5 the result is 205.
            auto screen = [k](int a, int b) { return std::min(255, int(a + (255 - a) * (b / 255.0) * k)); };
            row[x] = qRgb(screen(qRed(o), colour.red()), screen(qGreen(o), colour.green()),
                          screen(qBlue(o), colour.blue()));
        }
    }
}

// Gives the same number for the same position and seed, so patterns built on it repeat exactly.
// Unsigned arithmetic makes overflow and negative coordinates well defined.
std::uint32_t hash2(int x, int y, std::uint32_t seed)
{
    std::uint32_t h = std::uint32_t(x) * 0x8da6b343u ^ std::uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

// Cellular noise with one scattered point per unit square. It returns the distances to the nearest
// and second nearest points and the hash of the nearest, which stays constant across a cell. The
// two distances become equal on the border between cells.
Cell worley(double x, double y, std::uint32_t seed)
{
    // floor is needed for negative positions: truncation would put both -0.5 and 0.5 in square 0.
    const int cx = int(std::floor(x)), cy = int(std::floor(y));
    // 9 is more than any distance within the 3 by 3 squares searched, so the first points found
    // replace both values.
    double f1 = 9, f2 = 9;
    std::uint32_t id = 0;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const std::uint32_t h = hash2(cx + i, cy + j, seed);
            // The low 16 bits place the point in x and the high 16 in y, between 0.15 and 0.85 of
            // the square, which keeps points of adjacent squares from touching.
            const double px = cx + i + 0.15 + 0.7 * double(h & 0xffff) / 65535.0;
            const double py = cy + j + 0.15 + 0.7 * double(h >> 16) / 65535.0;
            const double d = std::hypot(px - x, py - y);
            if (d < f1) {
                // The old nearest distance must move to second place before it is overwritten.
                f2 = f1;
                f1 = d;
                id = h;
            } else if (d < f2) {
                f2 = d;
            }
        }
    return {f1, f2, id};
}

QColor jitter(const QColor& c, double amount, double n)
{
    // An n from 0 to 1 becomes a factor from 1 - amount to 1 + amount; amount 0.1 with n = 0.75
    // gives 1.05.
    return shade(c, 1.0 + amount * (n - 0.5) * 2.0);
}

void finishPicture(QImage& img, std::uint32_t seed, double vignette, int scale)
{
    // the grain is one speck per pixel at every scale; the vignette lies on the map
    const double s = scale;
    const double cx = img.width() / 2.0 / s, cy = img.height() / 2.0 / s;
    const double rmax = std::hypot(cx, cy);
    for (int y = 0; y < img.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // One byte of the hash becomes a brightness change of at most 2.5 percent either way.
            const double grain = (double(hash2(x, y, seed) & 0xff) / 255.0 - 0.5) * 0.05;
            const double r = std::hypot(x / s - cx, y / s - cy) / rmax;
            // Nothing darkens within 45 percent of the way to the corner; beyond that the loss
            // grows with the square and reaches the full vignette in the corners. With vignette
            // 0.4, r = 0.725 gives 0.9 and r = 1 gives 0.6.
            const double v = 1.0 - vignette * std::pow(std::max(0.0, r - 0.45) / 0.55, 2.0);
            const double k = v * (1.0 + grain);
            const QRgb c = row[x];
            row[x] = qRgb(std::clamp(int(qRed(c) * k), 0, 255), std::clamp(int(qGreen(c) * k), 0, 255),
                          std::clamp(int(qBlue(c) * k), 0, 255));
        }
    }
}

// --- objects ---------------------------------------------------------------------

void drawTree(QPainter& p, QPointF c, double r, Rng& rng, QColor leaf)
{
    p.save();
    p.setPen(Qt::NoPen);
    // a canopy of overlapping blobs: dark rim, mid body, light crowns to the upper left
    const int blobs = 5 + int(r / 3);
    // Positions and sizes are drawn from rng once and kept, because the three passes below must
    // hit the same blobs.
    std::vector<QPointF> centres;
    std::vector<double> radii;
    for (int i = 0; i < blobs; ++i) {
        const double a = rng.uniform(0, 6.2832), d = rng.uniform(0, r * 0.45);
        centres.push_back(c + QPointF(std::cos(a) * d, std::sin(a) * d));
        radii.push_back(r * rng.uniform(0.45, 0.62));
    }
    // The rims are painted for the whole canopy before any body, so the bodies hide the inner ones
    // and just the outer outline stays dark. Painting blob by blob would leave dark rings inside
    // the crown.
    p.setBrush(shade(leaf, 0.55));
    for (int i = 0; i < blobs; ++i)
        p.drawEllipse(centres[i], radii[i] + 1.0, radii[i] + 1.0);
    p.setBrush(leaf);
    for (int i = 0; i < blobs; ++i)
        p.drawEllipse(centres[i], radii[i], radii[i]);
    for (int i = 0; i < blobs; ++i) {
        // The highlight's centre sits up and to the left and fades to full transparency, so it
        // blends into the body without a visible edge.
        QRadialGradient g(centres[i] - QPointF(radii[i] * 0.35, radii[i] * 0.4), radii[i] * 0.9);
        g.setColorAt(0, shade(leaf, 1.35));
        g.setColorAt(0.6, QColor(leaf.red(), leaf.green(), leaf.blue(), 60));
        g.setColorAt(1, QColor(leaf.red(), leaf.green(), leaf.blue(), 0));
        p.setBrush(g);
        p.drawEllipse(centres[i], radii[i] * 0.8, radii[i] * 0.8);
    }
    p.restore();
}

void drawPine(QPainter& p, QPointF c, double r, Rng& rng, QColor leaf)
{
    p.save();
    p.setPen(QPen(shade(leaf, 0.5), 0.8));
    const int spikes = 9;
    for (int layer = 0; layer < 3; ++layer) {
        // Layers are stacked from large to small at 1, 0.72 and 0.44 of the radius. Each is
        // lighter and shifted a little further to the upper left, which suggests height from
        // above.
        const double rr = r * (1.0 - layer * 0.28);
        QPainterPath star;
        // A separate turn for each layer keeps the spikes from lining up.
        const double rot = rng.uniform(0, 1.0);
        for (int i = 0; i < spikes * 2; ++i) {
            // Eighteen points, 20 degrees apart, alternate between the outer and inner radius to
            // form a nine-pointed star.
            const double a = rot + i * 3.14159265 / spikes;
            const double d = (i % 2 == 0) ? rr : rr * 0.62;
            const QPointF q =
                c + QPointF(std::cos(a) * d, std::sin(a) * d) - QPointF(layer * 0.6, layer * 0.7);
            if (i == 0)
                star.moveTo(q);
            else
                star.lineTo(q);
        }
        star.closeSubpath();
        p.setBrush(shade(leaf, 0.8 + layer * 0.22));
        p.drawPath(star);
    }
    p.restore();
}

void drawPalm(QPainter& p, QPointF c, double r, Rng& rng)
{
    p.save();
    const QColor frond(78, 138, 58);
    const int n = 7;
    const double rot = rng.uniform(0, 6.28);
    for (int i = 0; i < n; ++i) {
        const double a = rot + i * 6.2832 / n + rng.uniform(-0.2, 0.2);
        const QPointF tip = c + QPointF(std::cos(a) * r, std::sin(a) * r);
        // Adding 1.57, about a quarter turn, gives a vector across the frond that bends its two
        // edges.
        const QPointF side(std::cos(a + 1.57) * r * 0.22, std::sin(a + 1.57) * r * 0.22);
        QPainterPath leafPath;
        leafPath.moveTo(c);
        leafPath.quadTo((c + tip) / 2 + side, tip);
        // The way back bends less than the way out, so the frond is lopsided rather than a
        // symmetrical leaf.
        leafPath.quadTo((c + tip) / 2 - side * 0.4, c);
        p.setPen(QPen(shade(frond, 0.55), 0.7));
        // The cosine peaks for fronds pointing to the upper left, the side the trees are lit from
        // too; brightness runs from 0.55 to 1.15.
        p.setBrush(shade(frond, 0.85 + 0.3 * std::cos(a + 2.3)));
        p.drawPath(leafPath);
    }
    // The trunk comes last so that it covers the point where the fronds meet.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 84, 50));
    p.drawEllipse(c, r * 0.16, r * 0.16);
    p.restore();
}

void drawBush(QPainter& p, QPointF c, double r, Rng& rng, QColor leaf)
{
    p.save();
    p.setPen(Qt::NoPen);
    // Each clump is finished before the next, unlike in drawTree, so dark edges remain between
    // clumps. Later ones lie on top and are lighter, from 0.95 up to 1.25.
    for (int i = 0; i < 4; ++i) {
        const QPointF q = c + QPointF(rng.uniform(-r * 0.4, r * 0.4), rng.uniform(-r * 0.4, r * 0.4));
        const double rr = r * rng.uniform(0.5, 0.75);
        p.setBrush(shade(leaf, 0.6));
        p.drawEllipse(q + QPointF(0.6, 0.8), rr, rr);
        p.setBrush(shade(leaf, 0.95 + 0.1 * i));
        p.drawEllipse(q, rr * 0.9, rr * 0.9);
    }
    p.restore();
}

void drawRock(QPainter& p, QPointF c, double r, Rng& rng, QColor stone)
{
    p.save();
    QPolygonF poly;
    const int n = 7;
    for (int i = 0; i < n; ++i) {
        // Corners are about 0.9 radians apart and stray by at most 0.3 each, so they keep their
        // order and the outline cannot cross itself.
        const double a = i * 6.2832 / n + rng.uniform(-0.3, 0.3);
        const double d = r * rng.uniform(0.7, 1.05);
        poly << c + QPointF(std::cos(a) * d, std::sin(a) * d);
    }
    p.setPen(QPen(shade(stone, 0.45), 0.8));
    p.setBrush(shade(stone, 0.8));
    p.drawPolygon(poly);
    p.setPen(Qt::NoPen);
    QPolygonF top;
    // The lit top is the same outline shrunk to 60 percent around the centre and moved up and
    // left, so its edges run parallel to the rock's.
    for (const QPointF& q : poly)
        top << c + (q - c) * 0.6 - QPointF(r * 0.18, r * 0.22);
    p.setBrush(shade(stone, 1.15));
    p.drawPolygon(top);
    p.restore();
}

void drawCrate(QPainter& p, QRectF r)
{
    p.save();
    p.setPen(QPen(QColor(70, 48, 26), 0.8));
    p.setBrush(QColor(168, 124, 72));
    p.drawRect(r);
    p.setPen(QPen(QColor(110, 78, 44), 0.7));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
    // A light line just inside the top edge, drawn last so that the diagonals do not cut it.
    p.setPen(QPen(QColor(206, 166, 110), 0.6));
    p.drawLine(r.topLeft() + QPointF(0.8, 0.8), r.topRight() + QPointF(-0.8, 0.8));
    p.restore();
}

void drawBarrel(QPainter& p, QPointF c, double r)
{
    p.save();
    p.setPen(QPen(QColor(60, 40, 22), 0.8));
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.2);
    g.setColorAt(0, QColor(176, 126, 70));
    g.setColorAt(1, QColor(110, 72, 38));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    // The brush must be cleared, or the hoop's ellipse would be filled with the gradient again,
    // this time over the middle.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(80, 80, 84), 0.7));
    p.drawEllipse(c, r * 0.62, r * 0.62);
    p.restore();
}

void drawTorch(QPainter& p, QPointF c)
{
    p.save();
    p.setPen(QPen(QColor(40, 26, 14), 0.8));
    p.setBrush(QColor(255, 190, 70));
    // The size is fixed in painter units, and only the flame is drawn here, without any light on
    // its surroundings.
    p.drawEllipse(c, 1.8, 1.8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 200));
    p.drawEllipse(c, 0.8, 0.8);
    p.restore();
}

// The steps run left to right for dir 0, top to bottom for 1, right to left for 2 and bottom to
// top for any other value. down only changes the shading, not the geometry.
void drawStairs(QPainter& p, const QRectF& r, int dir, bool down, QColor stone)
{
    p.save();
    const bool horizontal = dir == 0 || dir == 2; // steps advance along x
    const double len = horizontal ? r.width() : r.height();
    // About one step per 3.2 units, but at least three, so short stairs still read as stairs; a
    // length of 20 gives 6.
    const int steps = std::max(3, int(len / 3.2));
    p.setPen(Qt::NoPen);
    p.setBrush(shade(stone, 0.35));
    // This dark base shows through the gaps between the steps as their shadow lines.
    p.drawRect(r.adjusted(-1, -1, 1, 1));
    for (int i = 0; i < steps; ++i) {
        const double t = (i + 0.5) / steps;
        // t is the middle of the step along the run. Stairs going down fade from near 1.25 towards
        // 0.4, and stairs going up brighten from near 0.7 towards 1.25.
        const double k = down ? 1.25 - 0.85 * t : 0.7 + 0.55 * t;
        QRectF s;
        // Taking 0.9 off the end leaves the gap: at length 20 with 6 steps, each is about 2.4 wide
        // in a pitch of 3.3.
        const double a = len * i / steps, b = len * (i + 1) / steps - 0.9;
        switch (dir) {
        case 0:
            s = QRectF(r.left() + a, r.top(), b - a, r.height());
            break;
        case 2:
            // Offsets are measured back from the right edge, so step 0, where the shading starts,
            // lies on the right.
            s = QRectF(r.right() - b, r.top(), b - a, r.height());
            break;
        case 1:
            s = QRectF(r.left(), r.top() + a, r.width(), b - a);
            break;
        default:
            s = QRectF(r.left(), r.bottom() - b, r.width(), b - a);
            break;
        }
        p.setBrush(shade(stone, k));
        p.drawRect(s);
        // a lit nose on each step
        p.setBrush(shade(stone, k * 1.18));
        // The nose lies on the edge where the step begins, so it changes sides with dir.
        if (horizontal)
            p.drawRect(QRectF(dir == 0 ? s.left() : s.right() - 0.8, s.top(), 0.8, s.height()));
        else
            p.drawRect(QRectF(s.left(), dir == 1 ? s.top() : s.bottom() - 0.8, s.width(), 0.8));
    }
    // The frame goes on last, over the ends of the steps; without clearing the brush it would
    // paint them over.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(shade(stone, 0.3), 1.0));
    p.drawRect(r);
    p.restore();
}

} // namespace art
