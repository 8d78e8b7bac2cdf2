#pragma once

#include <QImage>
#include <QObject>
#include <QRect>

// A transparent layer lying exactly on a map picture. It is white where empty,
// and white is see-through: the map shows everywhere except where spawn dots
// are painted. The pixels are kept in an image whose transparent pixels stand
// for white, so showing the layer costs nothing extra and an overlay that was
// never painted holds no pixels at all.
class SpawnOverlay : public QObject {
    Q_OBJECT
public:
    explicit SpawnOverlay(QSize size, QObject* parent = nullptr);

    QSize size() const { return m_size; }
    int width() const { return m_size.width(); }
    int height() const { return m_size.height(); }

    // ClearSpawnOverlay: every pixel becomes white, that is, empty.
    void clear();

    // SpawnDot: a filled ellipse in the box (x1, y1)-(x2, y2), the right and
    // bottom edge excluded, with a one-pixel black outline and the given fill.
    // Whatever falls outside the overlay is clipped.
    void paintDot(int x1, int y1, int x2, int y2, QColor fill = Qt::red);

    // Replaces the content with a picture, whose white pixels become see-through
    // (used for pictures that lie on a map, such as the grid).
    void load(const QImage& picture);

    // The colour of one pixel as the program sees it: white where empty.
    QRgb pixel(int x, int y) const;
    // True when no pixel is painted.
    bool isEmpty() const { return m_image.isNull(); }
    // Number of pixels that are not white.
    int paintedPixelCount() const;

    // Premultiplied ARGB image, transparent where white; null while empty.
    const QImage& image() const { return m_image; }

signals:
    // Part of the overlay changed (the whole overlay after clear() or load()).
    void changed(const QRect& area);

private:
    void ensureImage();

    QSize m_size;
    QImage m_image;
};
