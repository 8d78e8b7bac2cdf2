#include "SpawnOverlay.h"

#include <QPainter>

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

void SpawnOverlay::paintDot(int x1, int y1, int x2, int y2, QColor fill)
{
    if (x2 <= x1 || y2 <= y1) return;
    const QRect box(x1, y1, x2 - x1, y2 - y1);
    const QRect visible = box.intersected(QRect(QPoint(0, 0), m_size));
    if (visible.isEmpty()) return;
    ensureImage();
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(fill);
    // With a one-pixel pen Qt covers width + 1 pixels; the box excludes its
    // right and bottom edge, so a 5 x 5 box gives a dot five pixels across.
    painter.drawEllipse(QRect(x1, y1, box.width() - 1, box.height() - 1));
    painter.end();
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
    if (m_image.isNull() || x < 0 || y < 0 || x >= m_size.width() || y >= m_size.height()) return qRgb(255, 255, 255);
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
