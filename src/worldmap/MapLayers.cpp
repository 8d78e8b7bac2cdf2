#include "MapLayers.h"

#include "JpegImage.h"
#include "SpawnOverlay.h"

#include <QFile>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

#include <chrono>
#include <cmath>

namespace {
// Indices into PictureLayer's extra sizes.
enum { Quarter, Half };
} // namespace

PictureLayer::PictureLayer(const QString& resource, QSize size, QWidget* parent)
    : QWidget(parent)
    , m_resource(resource)
    , m_mapSize(size)
{
    setFixedSize(size);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

const QString& PictureLayer::largeResource() const
{
    if (!m_largeResource) {
        const QString large = zor::highResolutionPath(m_resource);
        m_largeResource = QFile::exists(large) ? large : QString();
    }
    return *m_largeResource;
}

void PictureLayer::takeDecodesAhead(std::future<zor::DecodedPlanes> picture,
                                    std::future<zor::DecodedPlanes> largePicture)
{
    m_decodeAhead = std::move(picture);
    m_largeDecodeAhead = std::move(largePicture);
}

const zor::PlanarPicture& PictureLayer::planes()
{
    if (!m_tried) {
        m_tried = true;
        ++m_decodeCount;
        zor::DecodedPlanes decoded =
            m_decodeAhead.valid() ? m_decodeAhead.get() : zor::loadJpegPlanes(m_resource, m_mapSize);
        m_planes = std::move(decoded.picture);
        m_error = decoded.error;
        if (!m_error.isEmpty()) {
            // Not from inside a paint event: a message box runs its own loop.
            QMetaObject::invokeMethod(
                this, [this] { emit decodeFailed(m_error); }, Qt::QueuedConnection);
        }
    }
    return m_planes;
}

const QImage& PictureLayer::picture()
{
    if (m_picture.isNull() && !planes().isNull()) {
        m_picture = m_planes.toImage();
        if (!m_picture.isNull()) {
            m_planes = zor::PlanarPicture();
            m_bands.clear();
            m_bandUse.clear();
        }
    }
    return m_picture;
}

const QImage& PictureLayer::smallPicture(int index)
{
    if (!m_smallTried[index]) {
        m_smallTried[index] = true;
        ++m_decodeCount;
        m_small[index] = zor::loadJpeg(m_resource, m_mapSize, index == Quarter ? 4 : 2).image;
    }
    return m_small[index];
}

const zor::PlanarPicture& PictureLayer::largePicture()
{
    if (!m_largeTried) {
        m_largeTried = true;
        ++m_decodeCount;
        // The large picture has four times the pixels: it is decoded beside
        // the event loop, and the map is drawn from the normal picture until
        // it is ready. A failure leaves the normal picture.
        m_largeDecode = m_largeDecodeAhead.valid() ? std::move(m_largeDecodeAhead)
                                                   : std::async(std::launch::async, zor::loadJpegPlanes,
                                                                largeResource(), m_mapSize * 2);
        if (!m_largeWait) {
            m_largeWait = new QTimer(this);
            m_largeWait->setInterval(8);
            connect(m_largeWait, &QTimer::timeout, this, &PictureLayer::takeLargePicture);
        }
        m_largeWait->start();
    }
    return m_large;
}

void PictureLayer::takeLargePicture()
{
    if (!m_largeDecode.valid()) return;
    if (m_largeDecode.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    m_largeWait->stop();
    m_large = m_largeDecode.get().picture;
    if (!m_large.isNull()) update();
}

void PictureLayer::drawFromPlanes(QPainter& painter, const QRect& area)
{
    // A whole frame (the first, a scroll) turns its rows into pixels as it
    // draws them; a small part keeps its rows.
    const QRect visible = visibleRegion().boundingRect();
    if (qint64(area.width()) * area.height() * 2 > qint64(visible.width()) * visible.height()) {
        m_planes.draw(painter, area);
        return;
    }
    const QRect whole(QPoint(), m_planes.size());
    for (int band = area.top() / BandRows; band <= area.bottom() / BandRows; ++band) {
        const QRect rows(0, band * BandRows, whole.width(), BandRows);
        auto kept = m_bands.find(band);
        if (kept == m_bands.end()) {
            QImage pixels = m_planes.toImage(rows);
            if (pixels.isNull()) {
                m_planes.draw(painter, area & rows);
                continue;
            }
            if (m_bands.size() >= MaxBands) m_bands.remove(m_bandUse.takeFirst());
            kept = m_bands.insert(band, pixels);
        } else {
            m_bandUse.removeOne(band);
        }
        m_bandUse.append(band);
        const QRect part = area & rows & whole;
        painter.drawImage(part.topLeft(), *kept, part.translated(0, -rows.top()));
    }
}

void PictureLayer::setView(double zoom, QPoint offset)
{
    if (zoom == m_zoom && offset == m_offset) return;
    m_zoom = zoom;
    m_offset = offset;
    update();
}

void PictureLayer::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const double ratio = devicePixelRatioF();
    if (m_zoom == 1.0 && m_offset.isNull() && ratio == 1.0) {
        if (!m_picture.isNull())
            painter.drawImage(event->rect(), m_picture, event->rect());
        else if (!planes().isNull())
            drawFromPlanes(painter, event->rect());
        else
            painter.fillRect(event->rect(), QColor(0x40, 0x40, 0x40));
        return;
    }
    // The map pixels shown; a picture `factor` times the map's size draws
    // them from `factor` times as far in, smoothed unless pixel for pixel.
    const QRect area = event->rect();
    const QRectF shown((area.x() + m_offset.x()) / m_zoom, (area.y() + m_offset.y()) / m_zoom,
                       area.width() / m_zoom, area.height() / m_zoom);
    auto source = [&](double fx, double fy) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, fx != m_zoom || fy != m_zoom || ratio != 1.0);
        return QRectF(shown.x() * fx, shown.y() * fy, shown.width() * fx, shown.height() * fy);
    };
    const double scale = m_zoom * ratio;
    if (scale > 1.0 && !largeResource().isEmpty()) {
        const zor::PlanarPicture& large = largePicture();
        if (!large.isNull()) {
            large.draw(painter, QRectF(area), source(2.0, 2.0));
            return;
        }
    } else if (scale <= 0.5) {
        const QImage& small = smallPicture(scale <= 0.25 ? Quarter : Half);
        if (!small.isNull()) {
            painter.drawImage(QRectF(area), small,
                              source(double(small.width()) / m_mapSize.width(),
                                     double(small.height()) / m_mapSize.height()));
            return;
        }
    }
    if (!m_picture.isNull())
        painter.drawImage(QRectF(area), m_picture, source(1.0, 1.0));
    else if (!planes().isNull())
        m_planes.draw(painter, QRectF(area), source(1.0, 1.0));
    else
        painter.fillRect(area, QColor(0x40, 0x40, 0x40));
}

OverlayLayer::OverlayLayer(SpawnOverlay* overlay, QWidget* parent)
    : QWidget(parent)
    , m_overlay(overlay)
{
    setFixedSize(overlay->size());
    setAttribute(Qt::WA_NoSystemBackground);
    connect(overlay, &SpawnOverlay::changed, this, [this](const QRect& area) {
        // No rings about dots that are gone.
        if (m_overlay->isEmpty()) stopPulse();
        if (m_zoom == 1.0 && m_offset.isNull())
            update(area);
        else // dots keep a least size on screen, so a margin more
            update(toWidget(QRectF(area)).toAlignedRect().adjusted(-4, -4, 4, 4));
    });
}

void OverlayLayer::setView(double zoom, QPoint offset)
{
    if (zoom == m_zoom && offset == m_offset) return;
    m_zoom = zoom;
    m_offset = offset;
    update();
}

QPointF OverlayLayer::toMap(QPointF widgetPoint) const
{
    return (widgetPoint + QPointF(m_offset)) / m_zoom;
}

QRectF OverlayLayer::toWidget(const QRectF& mapArea) const
{
    return QRectF(mapArea.x() * m_zoom - m_offset.x(), mapArea.y() * m_zoom - m_offset.y(),
                  mapArea.width() * m_zoom, mapArea.height() * m_zoom);
}

void OverlayLayer::paintEvent(QPaintEvent* event)
{
    const bool pulsing = isPulsing() && m_ringsShown;
    const bool outlining = isOutlinePulsing();
    if (m_overlay->isEmpty() && !pulsing && !outlining) return;
    QPainter painter(this);
    if (!m_overlay->isEmpty()) {
        if (m_zoom == 1.0 && m_offset.isNull() && devicePixelRatioF() == 1.0)
            m_overlay->drawOn(painter, event->rect());
        else
            m_overlay->drawZoomed(painter, m_zoom, m_offset, event->rect());
    }
    if (pulsing) paintDotPulse(painter, QRectF(event->rect()));
    if (outlining) paintOutlinePulse(painter);
}

void OverlayLayer::paintDotPulse(QPainter& painter, const QRectF& area)
{
    // Two rings per dot run outwards and fade, one after the other.
    const double t = double(m_pulseClock.elapsed()) / PulseMilliseconds;
    painter.save();
    for (double wave : {t * 3.0, t * 3.0 - 0.5}) {
        const double phase = wave - std::floor(wave);
        if (wave < 0) continue;
        painter.setOpacity(1.0 - phase);
        for (const QRect& box : m_pulseBoxes) {
            const QRectF dot = toWidget(QRectF(box));
            if (!area.intersects(dot.adjusted(-20, -20, 20, 20))) continue;
            // Radii in half pixels and centres on the half-pixel grid: a few
            // dozen ring pictures serve a whole pulse.
            const double radius =
                std::round((std::max(dot.width(), dot.height()) / 2 + 3 + 12 * phase) * 2) / 2;
            const QPointF centre(std::round(dot.center().x() * 2) / 2, std::round(dot.center().y() * 2) / 2);
            const QPointF whole(std::floor(centre.x()), std::floor(centre.y()));
            const QPixmap& ring = ringPicture(radius, centre - whole);
            const QSizeF size = ring.deviceIndependentSize();
            painter.drawPixmap(whole - QPointF(size.width() / 2, size.height() / 2), ring);
        }
    }
    painter.restore();
}

const QPixmap& OverlayLayer::ringPicture(double radius, QPointF fraction)
{
    const double ratio = devicePixelRatioF();
    const quint64 key = (quint64(radius * 2) << 32) | (quint64(fraction.x() * 2) << 24) |
                        (quint64(fraction.y() * 2) << 16) | quint64(ratio * 100);
    auto it = m_rings.find(key);
    if (it != m_rings.end()) return *it;
    // Even edge, centred on a whole pixel; the fraction moves the ring itself.
    const int half = int(std::ceil(radius)) + 2;
    QPixmap ring(QSize(2 * half, 2 * half) * ratio);
    ring.setDevicePixelRatio(ratio);
    ring.fill(Qt::transparent);
    QPainter painter(&ring);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 230, 40), 2.0));
    painter.drawEllipse(QPointF(half, half) + fraction, radius, radius);
    painter.end();
    return *m_rings.insert(key, ring);
}

void OverlayLayer::pulse(const QList<QRect>& boxes)
{
    if (boxes.isEmpty()) return;
    if (isPulsing()) update(pulseArea());
    m_pulseBoxes = boxes;
    m_pulseClock.start();
    m_ringsShown = false;
    if (!m_pulseTimer) {
        m_pulseTimer = new QTimer(this);
        m_pulseTimer->setInterval(30);
        connect(m_pulseTimer, &QTimer::timeout, this, &OverlayLayer::stepPulse);
    }
    m_pulseTimer->start();
}

bool OverlayLayer::isPulsing() const
{
    return !m_pulseBoxes.isEmpty() && m_pulseClock.isValid() && m_pulseClock.elapsed() < PulseMilliseconds;
}

QRect OverlayLayer::pulseArea() const
{
    QRect area;
    for (const QRect& box : m_pulseBoxes)
        area |= toWidget(QRectF(box)).toAlignedRect();
    return area.adjusted(-20, -20, 20, 20);
}

void OverlayLayer::stepPulse()
{
    m_ringsShown = true;
    update(pulseArea());
    if (isPulsing()) return;
    m_pulseTimer->stop();
    m_pulseBoxes.clear();
}

void OverlayLayer::stopPulse()
{
    if (m_pulseBoxes.isEmpty()) return;
    if (m_ringsShown) update(pulseArea());
    m_pulseTimer->stop();
    m_pulseBoxes.clear();
    m_ringsShown = false;
}

void OverlayLayer::pulseOutline(const QRect& area)
{
    if (isOutlinePulsing()) update(outlinePulseArea());
    m_outline = area;
    m_outlineClock.start();
    if (!m_outlineTimer) {
        m_outlineTimer = new QTimer(this);
        m_outlineTimer->setInterval(30);
        connect(m_outlineTimer, &QTimer::timeout, this, [this] {
            update(outlinePulseArea());
            if (!isOutlinePulsing()) m_outlineTimer->stop();
        });
    }
    m_outlineTimer->start();
    update(outlinePulseArea());
}

bool OverlayLayer::isOutlinePulsing() const
{
    return !m_outline.isEmpty() && m_outlineClock.isValid() && m_outlineClock.elapsed() < PulseMilliseconds;
}

QRect OverlayLayer::outlinePulseArea() const
{
    return toWidget(QRectF(m_outline)).toAlignedRect().adjusted(-20, -20, 20, 20);
}

void OverlayLayer::paintOutlinePulse(QPainter& painter) const
{
    // The cell's own outline stays drawn while two frames run outwards from
    // it and fade, one after the other, in the colour of the dots' rings.
    const double t = double(m_outlineClock.elapsed()) / PulseMilliseconds;
    const QRectF cell = toWidget(QRectF(m_outline));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setOpacity(1.0 - t * t);
    painter.setPen(QPen(QColor(255, 230, 40), 3.0));
    painter.drawRect(cell.adjusted(1.5, 1.5, -1.5, -1.5));
    for (double wave : {t * 2.0, t * 2.0 - 0.5}) {
        if (wave < 0 || wave >= 1.0) continue;
        painter.setOpacity(1.0 - wave);
        painter.setPen(QPen(QColor(255, 230, 40), 2.0));
        const double grow = 14 * wave;
        painter.drawRoundedRect(cell.adjusted(-grow, -grow, grow, grow), 2 + grow / 2, 2 + grow / 2);
    }
    painter.restore();
}

bool OverlayLayer::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // A labelled dot under the pointer names itself; a few screen
        // pixels around a dot count, however small the zoom draws it.
        auto* help = static_cast<QHelpEvent*>(event);
        const double reach = 3.0 / m_zoom;
        QRect box;
        const QString text = m_overlay->labelAt(toMap(help->pos()), reach, &box);
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // The tip goes once the pointer leaves the dot.
            const QRect near = toWidget(QRectF(box)).toAlignedRect().adjusted(-3, -3, 3, 3);
            QToolTip::showText(help->globalPos(), text, this, near);
        }
        return true;
    }
    return QWidget::event(event);
}

void PictureLayer::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event->position().toPoint(), event->buttons());
}

void OverlayLayer::mousePressEvent(QMouseEvent* event)
{
    emit mousePressed(event->position().toPoint(), event->button());
}

void OverlayLayer::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseReleased(event->position().toPoint(), event->button());
}

void OverlayLayer::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event->position().toPoint(), event->buttons());
}
