#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include "JpegImage.h"

#include <array>
#include <future>

class QPainter;
#include <optional>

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

// An opaque map picture, decoded from a JPEG resource the first time it is
// painted, so a window whose map is never shown never spends time or memory
// on it. At 100 % it is kept as the JPEG's planes, three eighths of the
// memory of its pixels, and the rows painted turn into pixels as they are
// drawn; a zoom makes it pixels once.
class PictureLayer : public QWidget {
    Q_OBJECT
public:
    PictureLayer(const QString& resource, QSize size, QWidget* parent = nullptr);

    const QString& resource() const { return m_resource; }
    // The map's own size (the widget's size at zoom 1).
    QSize mapSize() const { return m_mapSize; }
    // The whole picture as pixels (null on failure), decoded or made from
    // the planes on the first call and kept; the planes then go.
    const QImage& picture();
    // The error of the last decode, if any.
    const QString& error() const { return m_error; }

    // A picture of twice the map's size, used when the zoom times the
    // screen's device pixel ratio asks for more pixels than the picture has:
    // "name@2x.jpg" beside the picture when there is one. Decoded only then,
    // in a thread of its own; until it is ready, and when it is missing or
    // broken, the normal picture is drawn larger. Looked for on first use:
    // a layer that is never zoomed never touches it.
    void setLargeResource(const QString& resource) { m_largeResource = resource; }
    const QString& largeResource() const;
    // True while the large picture is being decoded.
    bool isDecodingLargePicture() const { return m_largeDecode.valid(); }

    // Decodes of the picture and of its large picture started ahead (see
    // zor::startDecodingPlanes), taken instead of decoding them here. Either
    // may be invalid: that picture is then decoded when it is needed.
    void takeDecodesAhead(std::future<zor::DecodedPlanes> picture,
                          std::future<zor::DecodedPlanes> largePicture);

    void setView(double zoom, QPoint offset = QPoint());
    double zoom() const { return m_zoom; }
    QPoint offset() const { return m_offset; }

    // How many decodes this layer has run (each size counts once): a
    // quarter or half size decode serves small scales, the large picture
    // large ones, and each is kept.
    int decodeCount() const { return m_decodeCount; }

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
    // Decodes the planes if that has not happened yet.
    const zor::PlanarPicture& planes();
    // The picture decoded at a quarter or half of its size (null on failure).
    const QImage& smallPicture(int index);
    // The large picture, null until its decode (started here) is done.
    const zor::PlanarPicture& largePicture();
    // Draws `area` at 100 % from the planes, or from rows kept as pixels.
    void drawFromPlanes(QPainter& painter, const QRect& area);
    void takeLargePicture();

    QString m_resource;
    mutable std::optional<QString> m_largeResource;
    std::future<zor::DecodedPlanes> m_decodeAhead;
    std::future<zor::DecodedPlanes> m_largeDecodeAhead;
    std::future<zor::DecodedPlanes> m_largeDecode;
    QTimer* m_largeWait = nullptr;
    QSize m_mapSize;
    zor::PlanarPicture m_planes;
    // Rows of the planes kept as pixels, BandRows at a time: a repaint of a
    // small part of the map (a click's dots, their rings, a tooltip) comes
    // again and again, and then draws them as they are. Most recently used
    // last; at most MaxBands.
    static constexpr int BandRows = 32;
    static constexpr int MaxBands = 24;
    QHash<int, QImage> m_bands;
    QList<int> m_bandUse;
    QImage m_picture;
    QString m_error;
    bool m_tried = false;
    // Quarter and half size, and the large picture; null until needed.
    std::array<QImage, 2> m_small;
    std::array<bool, 2> m_smallTried{};
    zor::PlanarPicture m_large;
    bool m_largeTried = false;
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
