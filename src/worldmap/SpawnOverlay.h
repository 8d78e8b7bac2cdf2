#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QRect>

#include <vector>

class QPainter;

// A transparent layer lying exactly on a map picture. It is white where empty,
// and white is see-through: the map shows everywhere except where spawn dots
// are painted. Transparent pixels stand for white. Dots are kept in small
// square tiles, only where something was painted: a click's few dozen dots
// cost a few dozen tiles to fill, clear and show, not a picture-sized image,
// and an overlay that was never painted holds no pixels at all. A loaded
// picture (the grid), which covers everything, is kept in one image instead.
class SpawnOverlay : public QObject {
    Q_OBJECT
public:
    explicit SpawnOverlay(QSize size, QObject* parent = nullptr);

    QSize size() const { return m_size; }
    int width() const { return m_size.width(); }
    int height() const { return m_size.height(); }

    // clearSpawnOverlay: every pixel becomes white, that is, empty.
    void clear();

    // SpawnDot: a filled ellipse in the box (x1, y1)-(x2, y2), the right and
    // bottom edge excluded, with a one-pixel black outline and the given fill.
    // Whatever falls outside the overlay is clipped.
    void paintDot(int x1, int y1, int x2, int y2, QColor fill = Qt::red);
    // Paints a dot in each box (corners x1, y1 and x2, y2 as for paintDot) and
    // reports them as one changed area.
    void paintDots(const QList<QRect>& boxes, QColor fill = Qt::red);

    // Replaces the content with a picture, whose white pixels become see-through
    // (used for pictures that lie on a map, such as the grid).
    void load(const QImage& picture);
    // A picture of twice the size, drawn instead where the screen shows more
    // than one pixel per overlay pixel. Read at the first such draw; a
    // missing or unfit one leaves the normal picture.
    void setLargePicture(const QString& path);

    // The colour of one pixel as the program sees it: white where empty.
    QRgb pixel(int x, int y) const;
    // True when nothing was painted or loaded since the last clear.
    bool isEmpty() const { return !m_painted; }
    // Number of pixels that are not white.
    int paintedPixelCount() const;

    // Draws the painted pixels that lie in `area` (overlay coordinates) with
    // the painter, which paints in overlay coordinates too.
    void drawOn(QPainter& painter, const QRect& area) const;
    // Draws the overlay zoomed for a screen: widget pixel p shows overlay
    // point (p + offset) / zoom, and `area` is in widget pixels. A loaded
    // picture is scaled smoothly; dots are drawn as shapes at the screen's
    // resolution, never smaller than a dot at zoom 1, so a dot stays findable.
    void drawZoomed(QPainter& painter, double zoom, QPoint offset, const QRect& area) const;

    // Names where a dot lies, from its box, such as "B/7".
    using PlaceOfDot = QString (*)(const QRect& box);
    // Gives the dots in `boxes` (as for paintDots) a name, shown as their
    // tooltip; clear() forgets the names. With `place` the name reads
    // "text, place": the place is worked out when the tooltip asks for it.
    void labelDots(const QList<QRect>& boxes, const QString& text, PlaceOfDot place = nullptr);
    // The name of the labelled dot at or within `reach` of `point` (overlay
    // coordinates), the last labelled first; empty when there is none.
    QString labelAt(QPointF point, double reach = 0, QRect* box = nullptr) const;

    // Edge length of a tile in pixels.
    static constexpr int TileSize = 32;
    // Up to this many dots are drawn box by box; more are drawn tile by tile.
    static constexpr int MaxDotsDrawnOneByOne = 256;

signals:
    // Part of the overlay changed (the whole overlay after clear() or load()).
    void changed(const QRect& area);

private:
    struct Dot {
        QRect box;
        QRgb fill;
    };

    // The tile holding pixel (x, y), created transparent when missing.
    QImage& tileAt(int x, int y) const;
    // Notes one dot and returns the part of the overlay it changes.
    QRect paintDotQuietly(int x1, int y1, int x2, int y2, QColor fill);
    // Dots are noted when painted and set into the pixels when the pixels
    // are asked for: a click's dots reach the screen without them.
    void setDotPixels() const;
    void setPixelsOf(const Dot& dot) const;
    static quint32 tileKey(int column, int row) { return (quint32(row) << 16) | quint32(column); }
    // The pixels of a dot in a w x h box, row by row: outside, inner or rim.
    enum : quint8 { Outside, Inner, Rim };
    const std::vector<quint8>& dotShape(int w, int h) const;
    // A dot's pixels as a picture of its box, transparent outside.
    const QImage& dotPicture(QSize size, QRgb fill) const;
    struct Label {
        QRect box;
        QString text;
        PlaceOfDot place;
    };

    QSize m_size;
    // Every dot painted since the last clear, for drawing them as shapes.
    QList<Dot> m_dots;
    QList<Label> m_labels;
    // Premultiplied ARGB, transparent where white: the loaded picture, or
    // else the painted tiles by column and row.
    QImage m_image;
    mutable QHash<quint32, QImage> m_tiles;
    // How many of m_dots are set into the pixels.
    mutable qsizetype m_dotsSet = 0;
    // Whether a dot that is see-through inside was painted: it clears the
    // pixels of dots below it, which only the pixels can show.
    bool m_seeThroughDots = false;
    mutable QHash<quint64, QImage> m_dotPictures;
    // Tiles of the last clear, for the next dots to use (their pixels are stale).
    mutable QList<QImage> m_spareTiles;
    static constexpr qsizetype MaxSpareTiles = 64;
    QString m_largePath;
    mutable QImage m_largeImage;
    mutable bool m_largeTried = false;
    bool m_painted = false;
    mutable QSize m_shapeSize;
    mutable std::vector<quint8> m_shape;
};
