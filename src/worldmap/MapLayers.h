#pragma once

#include <QCache>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include "JpegImage.h"
#include "MapTiles.h"

#include <array>
#include <optional>

class QPainter;

class QTimer;
class SpawnOverlay;

// The layers of a map: a picture at the bottom, then see-through layers
// (grid, spawn overlay) and markers on top, all in map coordinates. The world
// map and every area map are built from these two widgets.
//
// Both layers can show the map zoomed: widget pixel p then shows the map
// point (p + offset) / zoom. The world map resizes its layers to the zoomed
// map (offset 0); an area map keeps their size and pans by the offset. At
// zoom 1 with offset 0 on a screen of device pixel ratio 1 they paint pixel
// for pixel as they always did.

// An opaque map picture, decoded from a JPEG resource when it is first
// painted, so a window whose map is never shown never spends time or memory
// on it. Each zoom has a picture of its own, decoded by libjpeg-turbo: its
// quarter and half size decodes for small zooms, the picture itself, and the
// picture of twice the size where the zoom times the screen's device pixel
// ratio asks for more pixels than the picture has. They are decoded on Qt's
// thread pool and kept in a cache bounded in bytes; until the one a zoom
// wants is ready, the nearest one at hand is drawn scaled, so the map never
// goes blank.
class PictureLayer : public QWidget {
    Q_OBJECT
public:
    PictureLayer(const QString& resource, QSize size, QWidget* parent = nullptr);
    // Decodes still running are left to finish on their own: a window that
    // closes never waits for them.
    ~PictureLayer() override;

    const QString& resource() const { return m_resource; }
    // The map's own size (the widget's size at zoom 1).
    QSize mapSize() const { return m_mapSize; }
    // The whole picture at the map's size (null on failure), decoded now
    // when it is not at hand.
    QImage picture();
    // The error of the picture's decode, if any.
    const QString& error() const { return m_error; }

    // The picture of twice the map's size: "name@2x.jpg" beside the picture
    // when there is one, looked for on first use. Until it is ready, and when
    // it is missing or broken, the normal picture is drawn larger.
    void setLargeResource(const QString& resource) { m_largeResource = resource; }
    const QString& largeResource() const;
    // True while one of the layer's pictures is being decoded.
    bool isDecoding() const;

    // Decodes of the picture and of its large picture started ahead (see
    // zor::startDecoding), taken instead of decoding them here; the first
    // frame waits for the one it shows. Either may be a default QFuture: that
    // picture is then decoded when it is needed.
    void takeDecodesAhead(QFuture<zor::DecodedPicture> picture, QFuture<zor::DecodedPicture> largePicture);

    // Paints the map from the tiles of `pyramid` instead of the whole
    // picture: a large map then holds in memory only the part in view. The
    // whole picture, where the layer has one, stays what picture() gives.
    void setTiles(const zor::TilePyramid& pyramid, MapTiles::StartDecode startDecode = {},
                  MapTiles::DecodesAhead ahead = {});
    const MapTiles* tiles() const { return m_tiles; }

    void setView(double zoom, QPoint offset = QPoint());
    double zoom() const { return m_zoom; }
    QPoint offset() const { return m_offset; }

    // How many decodes this layer has run or taken from a decode ahead: each
    // size or tile counts once while it stays in the cache.
    int decodeCount() const;

signals:
    // Pointer events in widget coordinates (map coordinates at zoom 1).
    void mouseMoved(QPoint position, Qt::MouseButtons buttons);
    // The picture could not be decoded: the message names it. Sent once,
    // after the paint that found it (never from inside a paint event).
    void decodeFailed(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The pictures of one map, smallest first.
    enum Level { Quarter, Half, Normal, Large, LevelCount };
    // The level a view of `scale` device pixels per map pixel asks for, or
    // the picture itself where that level is missing or broken.
    Level levelFor(double scale) const;
    // The cached level nearest to `wanted`, coarser first; null when none is.
    const QImage* nearestAtHand(Level wanted) const;
    // Starts decoding `level` unless it is cached, decoding or broken.
    void request(Level level);
    // Waits for the decode of `level`, if one runs, and takes its picture
    // for the paint under way.
    void finishNow(Level level);
    void take(Level level, const zor::DecodedPicture& decoded);

    QString m_resource;
    mutable std::optional<QString> m_largeResource;
    QSize m_mapSize;
    std::array<QFuture<zor::DecodedPicture>, LevelCount> m_ahead;
    std::array<QFutureWatcher<zor::DecodedPicture>*, LevelCount> m_decodes{};
    std::array<bool, LevelCount> m_broken{};
    // Enough for the world map's pictures at every level, the large one
    // included, so zooming back and forth decodes nothing twice.
    static constexpr int CacheKilobytes = 64 * 1024;
    QCache<int, QImage> m_pictures{CacheKilobytes};
    QString m_error;
    MapTiles* m_tiles = nullptr;
    int m_decodeCount = 0;
    double m_zoom = 1.0;
    QPoint m_offset;
};

// Shows a SpawnOverlay (white is see-through) and follows its changes. Its
// labelled dots show their label as a tooltip, and pulse() rings dots for a
// moment above the overlay, without touching the overlay's pixels.
class OverlayLayer : public QWidget {
    Q_OBJECT
public:
    OverlayLayer(SpawnOverlay* overlay, QWidget* parent = nullptr);
    SpawnOverlay* overlay() const { return m_overlay; }

    void setView(double zoom, QPoint offset = QPoint());
    double zoom() const { return m_zoom; }
    QPoint offset() const { return m_offset; }
    // The map point under a widget point, and the widget rectangle of a map rectangle.
    QPointF toMap(QPointF widgetPoint) const;
    QRectF toWidget(const QRectF& mapArea) const;

    // Rings the dots in `boxes` (map coordinates) with an expanding ring for
    // PulseMilliseconds. The rings start with the next frame, so the dots
    // land on screen in the frame of the click that painted them; clearing
    // the overlay ends the pulse.
    void pulse(const QList<QRect>& boxes);
    bool isPulsing() const;
    static constexpr int PulseMilliseconds = 1500;
    // Rings the outline of `area` (map coordinates) for as long: a frame
    // that runs outwards and fades, twice. It lies above the dots and leaves
    // their pulse alone.
    void pulseOutline(const QRect& area);
    bool isOutlinePulsing() const;

signals:
    // Pointer events in widget coordinates (map coordinates at zoom 1).
    void mousePressed(QPoint position, Qt::MouseButton button);
    void mouseReleased(QPoint position, Qt::MouseButton button);
    void mouseMoved(QPoint position, Qt::MouseButtons buttons);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QRect pulseArea() const;
    QRect outlinePulseArea() const;
    void paintDotPulse(QPainter& painter, const QRectF& area);
    void paintOutlinePulse(QPainter& painter) const;
    void stepPulse();
    void stopPulse();
    // One ring of `radius` widget pixels about a centre at `fraction` of a
    // pixel, drawn once and kept: the pulse draws the same few rings over and
    // over for every dot.
    const QPixmap& ringPicture(double radius, QPointF fraction);

    SpawnOverlay* m_overlay;
    double m_zoom = 1.0;
    QPoint m_offset;
    QList<QRect> m_pulseBoxes;
    QElapsedTimer m_pulseClock;
    QTimer* m_pulseTimer = nullptr;
    bool m_ringsShown = false;
    QRect m_outline;
    QElapsedTimer m_outlineClock;
    QTimer* m_outlineTimer = nullptr;
    QHash<quint64, QPixmap> m_rings;
};
