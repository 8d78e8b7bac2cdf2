#include "SpawnOverlay.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <utility>

SpawnOverlay::SpawnOverlay(QSize size, QObject* parent)
    : QObject(parent)
    , m_size(size)
{}

void SpawnOverlay::clear()
{
    if (!m_painted) return;
    // An empty overlay keeps no pixels; a few tiles are kept for the next dots.
    for (auto it = m_tiles.begin(); it != m_tiles.end() && m_spareTiles.size() < MaxSpareTiles; ++it)
        m_spareTiles.append(std::move(it.value()));
    m_tiles.clear();
    m_dotsSet = 0;
    m_seeThroughDots = false;
    m_image = QImage();
    m_largeImage = QImage();
    m_largeTried = false;
    m_dots.clear();
    m_labels.clear();
    m_painted = false;
    emit changed(QRect(QPoint(0, 0), m_size));
}

QImage& SpawnOverlay::tileAt(int x, int y) const
{
    QImage& tile = m_tiles[tileKey(x / TileSize, y / TileSize)];
    if (tile.isNull()) {
        // Tiles of a cleared overlay are used again before new ones are made.
        if (m_spareTiles.isEmpty()) {
            tile = QImage(TileSize, TileSize, QImage::Format_ARGB32_Premultiplied);
        } else {
            tile = std::move(m_spareTiles.back());
            m_spareTiles.pop_back();
        }
        tile.fill(Qt::transparent);
    }
    return tile;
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

const std::vector<quint8>& SpawnOverlay::dotShape(int w, int h) const
{
    // Rows of a map share one box size, so the shape is kept for the next dot.
    if (m_shapeSize == QSize(w, h)) return m_shape;
    m_shapeSize = QSize(w, h);
    m_shape.assign(std::size_t(w) * std::size_t(h), Outside);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!insideEllipse(x, y, 0, 0, w, h)) continue;
            const bool rim = !insideEllipse(x - 1, y, 0, 0, w, h) || !insideEllipse(x + 1, y, 0, 0, w, h) ||
                             !insideEllipse(x, y - 1, 0, 0, w, h) || !insideEllipse(x, y + 1, 0, 0, w, h);
            m_shape[std::size_t(y) * std::size_t(w) + std::size_t(x)] = rim ? Rim : Inner;
        }
    }
    return m_shape;
}

const QImage& SpawnOverlay::dotPicture(QSize size, QRgb fill) const
{
    const quint64 key =
        (quint64(fill & 0x00ffffff) << 32) | (quint64(size.width()) << 16) | quint64(size.height());
    auto found = m_dotPictures.constFind(key);
    if (found != m_dotPictures.constEnd()) return found.value();
    const std::vector<quint8>& shape = dotShape(size.width(), size.height());
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    const QRgb inner = qPremultiply(QColor::fromRgb(fill).rgba());
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const quint8 kind = shape[std::size_t(y) * std::size_t(size.width()) + std::size_t(x)];
            line[x] = kind == Outside ? 0 : kind == Rim ? qRgb(0, 0, 0) : inner;
        }
    }
    return *m_dotPictures.insert(key, picture);
}

void SpawnOverlay::paintDot(int x1, int y1, int x2, int y2, QColor fill)
{
    const QRect area = paintDotQuietly(x1, y1, x2, y2, fill);
    if (!area.isEmpty()) emit changed(area);
}

void SpawnOverlay::paintDots(const QList<QRect>& boxes, QColor fill)
{
    // One report for the whole row: the widget showing the overlay repaints
    // once instead of once per dot.
    QRect area;
    for (const QRect& box : boxes)
        area |=
            paintDotQuietly(box.left(), box.top(), box.left() + box.width(), box.top() + box.height(), fill);
    if (!area.isEmpty()) emit changed(area);
}

QRect SpawnOverlay::paintDotQuietly(int x1, int y1, int x2, int y2, QColor fill)
{
    // Swapped corners describe the same box.
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const int w = x2 - x1;
    const int h = y2 - y1;
    if (w <= 0 || h <= 0) return {};
    const QRect visible = QRect(x1, y1, w, h).intersected(QRect(QPoint(0, 0), m_size));
    if (visible.isEmpty()) return {};
    m_painted = true;
    m_dots.append({QRect(x1, y1, w, h), fill.rgb()});
    if ((fill.rgb() & 0x00ffffff) == 0x00ffffff) m_seeThroughDots = true;
    // A loaded picture takes its dots at once.
    if (!m_image.isNull()) setDotPixels();
    return visible;
}

void SpawnOverlay::setDotPixels() const
{
    for (; m_dotsSet < m_dots.size(); ++m_dotsSet)
        setPixelsOf(m_dots[m_dotsSet]);
}

void SpawnOverlay::setPixelsOf(const Dot& dot) const
{
    const int x1 = dot.box.x(), y1 = dot.box.y(), w = dot.box.width(), h = dot.box.height();
    const QRect visible = dot.box.intersected(QRect(QPoint(0, 0), m_size));
    const QColor fill = QColor::fromRgb(dot.fill);
    // The box excludes its right and bottom edge, so a 5 x 5 box gives a dot
    // five pixels across. The outline is the one-pixel rim of the ellipse:
    // every pixel inside it with a neighbour outside it. Pixels are set
    // directly, which keeps the dot identical wherever it lies and clips it at
    // the overlay's edge.
    const QRgb outline = qRgb(0, 0, 0);
    const QRgb inner = (fill.rgb() & 0x00ffffff) == 0x00ffffff ? QRgb(0) : qPremultiply(fill.rgba());
    const std::vector<quint8>& shape = dotShape(w, h);
    // Sets the dot's pixels inside `part` in the picture whose pixel (0, 0)
    // lies at map point `origin`.
    auto setPixels = [&](const QRect& part, QRgb* bits, qsizetype perLine, QPoint origin) {
        for (int y = part.top(); y <= part.bottom(); ++y) {
            const quint8* kinds = shape.data() + std::size_t(y - y1) * std::size_t(w);
            QRgb* line = bits + (y - origin.y()) * perLine;
            for (int x = part.left(); x <= part.right(); ++x) {
                const quint8 kind = kinds[x - x1];
                if (kind != Outside) line[x - origin.x()] = kind == Rim ? outline : inner;
            }
        }
    };
    if (!m_image.isNull()) {
        QImage& image = const_cast<QImage&>(m_image);
        setPixels(visible, reinterpret_cast<QRgb*>(image.bits()), image.bytesPerLine() / 4, QPoint(0, 0));
        return;
    }
    // A dot mostly lies in one tile; it may reach into its neighbours.
    for (int row = visible.top() / TileSize; row <= visible.bottom() / TileSize; ++row) {
        for (int column = visible.left() / TileSize; column <= visible.right() / TileSize; ++column) {
            const QPoint origin(column * TileSize, row * TileSize);
            const QRect part = QRect(origin, QSize(TileSize, TileSize)).intersected(visible);
            auto found = m_tiles.find(tileKey(column, row));
            // A dot that is see-through inside needs no tile where nothing was painted yet.
            QImage* tile = found != m_tiles.end() ? &found.value() : nullptr;
            if (!tile) {
                bool opaque = false;
                for (int y = part.top(); y <= part.bottom() && !opaque; ++y)
                    for (int x = part.left(); x <= part.right() && !opaque; ++x) {
                        const quint8 kind = shape[std::size_t(y - y1) * std::size_t(w) + std::size_t(x - x1)];
                        opaque = kind == Rim || (kind == Inner && inner != 0);
                    }
                if (!opaque) continue;
                tile = &tileAt(origin.x(), origin.y());
            }
            setPixels(part, reinterpret_cast<QRgb*>(tile->bits()), TileSize, origin);
        }
    }
}

namespace {

// A picture as the overlay keeps it: white and transparent pixels become
// see-through, every other pixel opaque.
QImage overlayPicture(const QImage& picture, QSize size)
{
    QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const int w = std::min(size.width(), source.width());
    const int h = std::min(size.height(), source.height());
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb c = in[x];
            if ((c & 0x00ffffff) != 0x00ffffff && qAlpha(c) != 0) out[x] = c | 0xff000000;
        }
    }
    return image;
}

} // namespace

void SpawnOverlay::load(const QImage& picture)
{
    // A loaded picture covers the whole overlay, so it is kept in one image.
    QImage image = overlayPicture(picture, m_size);
    m_tiles.clear();
    m_dots.clear();
    m_dotsSet = 0;
    m_seeThroughDots = false;
    m_largeImage = QImage();
    m_largeTried = false;
    m_image = std::move(image);
    m_painted = true;
    emit changed(QRect(QPoint(0, 0), m_size));
}

void SpawnOverlay::setLargePicture(const QString& path)
{
    m_largePath = path;
    m_largeImage = QImage();
    m_largeTried = false;
}

QRgb SpawnOverlay::pixel(int x, int y) const
{
    const QRgb white = qRgb(255, 255, 255);
    if (x < 0 || y < 0 || x >= m_size.width() || y >= m_size.height()) return white;
    if (!m_image.isNull()) {
        const QRgb c = m_image.pixel(x, y);
        return qAlpha(c) == 0 ? white : (c | 0xff000000);
    }
    setDotPixels();
    const auto found = m_tiles.constFind(tileKey(x / TileSize, y / TileSize));
    if (found == m_tiles.constEnd()) return white;
    const QRgb c = found.value().pixel(x % TileSize, y % TileSize);
    return qAlpha(c) == 0 ? white : (c | 0xff000000);
}

int SpawnOverlay::paintedPixelCount() const
{
    setDotPixels();
    int count = 0;
    for (int y = 0; y < m_image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
        for (int x = 0; x < m_image.width(); ++x)
            if (qAlpha(line[x]) != 0) ++count;
    }
    for (const QImage& tile : m_tiles) {
        for (int y = 0; y < TileSize; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(tile.constScanLine(y));
            for (int x = 0; x < TileSize; ++x)
                if (qAlpha(line[x]) != 0) ++count;
        }
    }
    return count;
}

void SpawnOverlay::drawOn(QPainter& painter, const QRect& area) const
{
    const QRect wanted = area.intersected(QRect(QPoint(0, 0), m_size));
    if (wanted.isEmpty()) return;
    if (!m_image.isNull()) {
        painter.drawImage(wanted.topLeft(), m_image, wanted);
        return;
    }
    auto draw = [&](quint32 key, const QImage& tile) {
        const QPoint origin(int(key & 0xffff) * TileSize, int(key >> 16) * TileSize);
        const QRect part = QRect(origin, QSize(TileSize, TileSize)).intersected(wanted);
        if (!part.isEmpty()) painter.drawImage(part.topLeft(), tile, part.translated(-origin));
    };
    const int firstColumn = wanted.left() / TileSize, lastColumn = wanted.right() / TileSize;
    const int firstRow = wanted.top() / TileSize, lastRow = wanted.bottom() / TileSize;
    // A click's few dozen dots are drawn as they were painted, one picture
    // of a dot each; where they overlap, the later one lies on top, as in the
    // pixels. A dot that is see-through inside clears what lies below it,
    // which only the pixels show.
    if (!m_seeThroughDots && m_dots.size() <= MaxDotsDrawnOneByOne) {
        for (const Dot& dot : m_dots) {
            const QRect box = dot.box.intersected(wanted);
            if (!box.isEmpty())
                painter.drawImage(box.topLeft(), dotPicture(dot.box.size(), dot.fill),
                                  box.translated(-dot.box.topLeft()));
        }
        return;
    }
    setDotPixels();
    // Look up the tiles of the area, or walk the painted tiles when they are fewer.
    if (qsizetype(lastColumn - firstColumn + 1) * (lastRow - firstRow + 1) < m_tiles.size()) {
        for (int row = firstRow; row <= lastRow; ++row)
            for (int column = firstColumn; column <= lastColumn; ++column) {
                const auto found = m_tiles.constFind(tileKey(column, row));
                if (found != m_tiles.constEnd()) draw(found.key(), found.value());
            }
    } else {
        for (auto it = m_tiles.constBegin(); it != m_tiles.constEnd(); ++it)
            draw(it.key(), it.value());
    }
}

void SpawnOverlay::drawZoomed(QPainter& painter, double zoom, QPoint offset, const QRect& area) const
{
    const QRectF mapArea = QRectF(area.translated(offset)).adjusted(-1, -1, 1, 1);
    const QRectF wanted(mapArea.x() / zoom, mapArea.y() / zoom, mapArea.width() / zoom,
                        mapArea.height() / zoom);
    if (!m_image.isNull()) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(-offset);
        painter.scale(zoom, zoom);
        const QRect source = wanted.toAlignedRect().intersected(QRect(QPoint(0, 0), m_size));
        const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        if (zoom * ratio > 1.0 && !m_largePath.isEmpty() && !m_largeTried) {
            m_largeTried = true;
            const QImage large(m_largePath);
            if (large.size() == m_size * 2) m_largeImage = overlayPicture(large, m_size * 2);
        }
        if (zoom * ratio > 1.0 && !m_largeImage.isNull())
            painter.drawImage(
                QRectF(source), m_largeImage,
                QRectF(source.x() * 2, source.y() * 2, source.width() * 2, source.height() * 2));
        else
            painter.drawImage(QRectF(source), m_image, QRectF(source));
        painter.restore();
    }
    if (m_dots.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF clip(QPointF(0, 0), QSizeF(m_size) * zoom);
    painter.setClipRect(clip.translated(-offset), Qt::IntersectClip);
    for (const Dot& dot : m_dots) {
        // The dot's box on screen, grown about its centre to the size it
        // has at zoom 1 when the zoom makes it smaller.
        QRectF box(dot.box.x() * zoom - offset.x(), dot.box.y() * zoom - offset.y(), dot.box.width() * zoom,
                   dot.box.height() * zoom);
        const QPointF centre = box.center();
        box.setSize(box.size().expandedTo(QSizeF(dot.box.size())));
        box.moveCenter(centre);
        if (!box.intersects(QRectF(area).adjusted(-1, -1, 1, 1))) continue;
        // The outline lies inside the box, one pixel wide, as at zoom 1.
        painter.setPen(QPen(Qt::black, 1.0));
        painter.setBrush((dot.fill & 0x00ffffff) == 0x00ffffff ? QBrush(Qt::NoBrush)
                                                               : QBrush(QColor(dot.fill)));
        painter.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter.restore();
}

void SpawnOverlay::labelDots(const QList<QRect>& boxes, const QString& text, PlaceOfDot place)
{
    m_labels.reserve(m_labels.size() + boxes.size());
    for (const QRect& box : boxes)
        m_labels.append({box, text, place});
}

QString SpawnOverlay::labelAt(QPointF point, double reach, QRect* box) const
{
    for (auto it = m_labels.crbegin(); it != m_labels.crend(); ++it) {
        if (!QRectF(it->box).adjusted(-reach, -reach, reach, reach).contains(point)) continue;
        if (box) *box = it->box;
        if (!it->place) return it->text;
        return it->text + QLatin1String(", ") + it->place(it->box);
    }
    return {};
}
