#include "SpawnOverlay.h"

#include <algorithm>
#include <utility>

SpawnOverlay::SpawnOverlay(QSize size, QObject* parent)
    : QObject(parent)
    , m_size(size)
{
}

void SpawnOverlay::clear()
{
    if (m_image.isNull()) return;
    m_image = QImage(); // an empty overlay keeps no pixels
    emit changed(QRect(QPoint(0, 0), m_size));
}

void SpawnOverlay::ensureImage()
{
    if (!m_image.isNull()) return;
    m_image = QImage(m_size, QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Qt::transparent);
}

namespace {

// Whether the centre of pixel (x, y) lies inside the ellipse that fills the
// box (x1, y1)-(x1 + w, y1 + h). In units of half a pixel measured from the
// box's centre, the test (u / w)^2 + (v / h)^2 <= 1 needs no fractions.
bool insideEllipse(int x, int y, int x1, int y1, int w, int h)
{
    const double u = 2.0 * (double(x) - x1) + 1 - w;
    const double v = 2.0 * (double(y) - y1) + 1 - h;
    const double ww = double(w) * w;
    const double hh = double(h) * h;
    return u * u * hh + v * v * ww <= ww * hh;
}

} // namespace

void SpawnOverlay::paintDot(int x1, int y1, int x2, int y2, QColor fill)
{
    // Swapped corners describe the same box.
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const int w = x2 - x1;
    const int h = y2 - y1;
    if (w <= 0 || h <= 0) return;
    const QRect visible = QRect(x1, y1, w, h).intersected(QRect(QPoint(0, 0), m_size));
    if (visible.isEmpty()) return;
    ensureImage();

    // The box excludes its right and bottom edge, so a 5 x 5 box gives a dot
    // five pixels across. The outline is the one-pixel rim of the ellipse:
    // every pixel inside it with a neighbour outside it. Pixels are set
    // directly, which keeps the dot identical wherever it lies and clips it at
    // the overlay's edge.
    const QRgb outline = qRgb(0, 0, 0);
    const QRgb inner = (fill.rgb() & 0x00ffffff) == 0x00ffffff ? QRgb(0) : qPremultiply(fill.rgba());
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        for (int x = visible.left(); x <= visible.right(); ++x) {
            if (!insideEllipse(x, y, x1, y1, w, h)) continue;
            const bool rim = !insideEllipse(x - 1, y, x1, y1, w, h) ||
                             !insideEllipse(x + 1, y, x1, y1, w, h) ||
                             !insideEllipse(x, y - 1, x1, y1, w, h) || !insideEllipse(x, y + 1, x1, y1, w, h);
            line[x] = rim ? outline : inner;
        }
    }
    emit changed(visible);
}

void SpawnOverlay::load(const QImage& picture)
{
    QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QImage image(m_size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const int w = std::min(m_size.width(), source.width());
    const int h = std::min(m_size.height(), source.height());
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb c = in[x];
            if ((c & 0x00ffffff) != 0x00ffffff && qAlpha(c) != 0) out[x] = c | 0xff000000;
        }
    }
    m_image = std::move(image);
    emit changed(QRect(QPoint(0, 0), m_size));
}

QRgb SpawnOverlay::pixel(int x, int y) const
{
    if (m_image.isNull() || x < 0 || y < 0 || x >= m_size.width() || y >= m_size.height())
        return qRgb(255, 255, 255);
    const QRgb c = m_image.pixel(x, y);
    return qAlpha(c) == 0 ? qRgb(255, 255, 255) : (c | 0xff000000);
}

int SpawnOverlay::paintedPixelCount() const
{
    if (m_image.isNull()) return 0;
    int count = 0;
    for (int y = 0; y < m_image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
        for (int x = 0; x < m_image.width(); ++x)
            if (qAlpha(line[x]) != 0) ++count;
    }
    return count;
}
