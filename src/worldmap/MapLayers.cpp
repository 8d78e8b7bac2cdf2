/*
 * Draws the map picture and, in a separate transparent widget, the dots and pulses over it. Both
 * layers keep a zoom and an offset in widget pixels, and setView() must give them the same values
 * for dots to stay on their places. The picture layer paints from tiles if it has them; otherwise
 * it picks a decoded size for the zoom, requests it in the background and draws the nearest size
 * at hand until the decode finishes and triggers a repaint. The overlay's pulses are driven by
 * clocks, with timers that merely ask for repaints.
 */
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

#include <algorithm>
#include <cmath>
#include <utility>

PictureLayer::PictureLayer(const QString& resource, QSize size, QWidget* parent)
    : QWidget(parent)
    , m_resource(resource)
    , m_mapSize(size)
{
    setFixedSize(size);
    // Qt does not clear the background under this widget, so paintEvent() has to fill the whole
    // area it is given, even without a picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

PictureLayer::~PictureLayer()
{
    // A decode not yet begun is dropped; one under way finishes on the pool
    // and its picture goes with the last reference to it.
    for (QFuture<zor::DecodedPicture>& ahead : m_ahead)
        ahead.cancel();
    for (QFutureWatcher<zor::DecodedPicture>* decode : m_decodes)
        if (decode) decode->future().cancel();
}

const QString& PictureLayer::largeResource() const
{
    // Looked up once and remembered: an unset value means not looked for yet, an empty text means
    // there is no such file.
    if (!m_largeResource) {
        const QString large = zor::highResolutionPath(m_resource);
        m_largeResource = QFile::exists(large) ? large : QString();
    }
    return *m_largeResource;
}

// Once tiles are set, paintEvent() draws from them alone and requests no whole picture; picture()
// still decodes one when asked.
void PictureLayer::setTiles(const zor::TilePyramid& pyramid, MapTiles::StartDecode startDecode,
                            MapTiles::DecodesAhead ahead)
{
    delete m_tiles;
    m_tiles = new MapTiles(pyramid, std::move(startDecode), std::move(ahead), this);
    connect(m_tiles, &MapTiles::tileReady, this, qOverload<>(&QWidget::update));
    connect(m_tiles, &MapTiles::decodeFailed, this, &PictureLayer::decodeFailed);
    update();
}

bool PictureLayer::isDecoding() const
{
    if (m_tiles && m_tiles->isDecoding()) return true;
    // A slot stays filled until its result is taken in, so this is also true for a decode that has
    // ended but whose finished signal has not arrived yet.
    return std::any_of(m_decodes.begin(), m_decodes.end(), [](auto* decode) { return decode != nullptr; });
}

void PictureLayer::takeDecodesAhead(QFuture<zor::DecodedPicture> picture,
                                    QFuture<zor::DecodedPicture> largePicture)
{
    // A default QFuture is a cancelled one: no decode was started.
    m_ahead[Normal] = std::move(picture);
    m_ahead[Large] = std::move(largePicture);
}

// The scale counts device pixels per map pixel: zoom 0.5 on a screen of ratio 2 gives 1.0 and so
// Normal. A scale between two steps takes the bigger picture, as 0.6 does with Normal, so that it
// is shrunk rather than blown up. A level that failed to decode, or a double size that does not
// exist, falls back to Normal.
PictureLayer::Level PictureLayer::levelFor(double scale) const
{
    Level level = scale <= 0.25 ? Quarter : scale <= 0.5 ? Half : scale <= 1.0 ? Normal : Large;
    if (level == Large && largeResource().isEmpty()) level = Normal;
    return m_broken[level] ? Normal : level;
}

const QImage* PictureLayer::nearestAtHand(Level wanted) const
{
    // Searches outwards from the wanted level, the lower number first: from 1 it tries 1, 0, 2, 3,
    // as far as those levels exist. The result belongs to the cache, and a later insertion may
    // delete it.
    for (int distance = 0; distance < LevelCount; ++distance)
        for (int level : {wanted - distance, wanted + distance})
            if (level >= 0 && level < LevelCount)
                if (const QImage* image = m_pictures.object(level)) return image;
    return nullptr;
}

void PictureLayer::request(Level level)
{
    // Paint events call this again and again, so a level that is being decoded, has failed or is
    // in the cache must not start another decode.
    if (m_decodes[level] || m_broken[level] || m_pictures.contains(level)) return;
    ++m_decodeCount;
    QFuture<zor::DecodedPicture> decode;
    if (!m_ahead[level].isCanceled()) {
        // Taking the future leaves a cancelled one behind, so a decode started ahead is used once;
        // if the cache drops the picture later, a fresh decode starts.
        decode = std::exchange(m_ahead[level], QFuture<zor::DecodedPicture>());
    } else if (level == Large) {
        decode = zor::startDecoding(largeResource(), m_mapSize * 2);
    } else {
        // The shrunk sizes come from the same file, so the expected size stays that of the full
        // picture.
        const int shrink = level == Quarter ? 4 : level == Half ? 2 : 1;
        decode = zor::startDecoding(m_resource, m_mapSize, shrink);
    }
    auto* watcher = new QFutureWatcher<zor::DecodedPicture>(this);
    m_decodes[level] = watcher;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, level, watcher] {
        if (m_decodes[level] != watcher) return; // taken by finishNow()
        m_decodes[level] = nullptr;
        watcher->deleteLater();
        take(level, watcher->future().isValid() ? watcher->result() : zor::DecodedPicture());
        update();
    });
    // Set after the connection is made, so that the finished signal of a decode that is already
    // done cannot be missed.
    watcher->setFuture(decode);
}

// Blocks until a requested decode is done and takes its result at once. Without a pending decode
// it does nothing, so request() has to come first.
void PictureLayer::finishNow(Level level)
{
    QFutureWatcher<zor::DecodedPicture>* watcher = m_decodes[level];
    if (!watcher) return;
    // Emptying the slot first tells the finished handler, should it still run, that the result has
    // been taken; otherwise it would be taken twice.
    m_decodes[level] = nullptr;
    QFuture<zor::DecodedPicture> decode = watcher->future();
    watcher->deleteLater();
    decode.waitForFinished();
    take(level, decode.isValid() ? decode.result() : zor::DecodedPicture());
}

void PictureLayer::take(Level level, const zor::DecodedPicture& decoded)
{
    if (decoded.ok()) {
        // The cache owns the copy and counts its cost in KB: 1280 x 1700 pixels of four bytes cost
        // 8500.
        m_pictures.insert(level, new QImage(decoded.image), int(decoded.image.sizeInBytes() / 1024));
    } else {
        // A missing or broken extra size leaves the picture itself, without
        // a word to the player; a broken picture is the window's to tell.
        m_broken[level] = true;
        if (level == Normal) {
            m_error = decoded.error;
            // Not from inside a paint event: a message box runs its own loop.
            QMetaObject::invokeMethod(
                this, [this] { emit decodeFailed(m_error); }, Qt::QueuedConnection);
        }
    }
}

// Waits for the decode if the full picture is not in the cache, and returns a null image if it
// cannot be decoded.
QImage PictureLayer::picture()
{
    request(Normal);
    finishNow(Normal);
    const QImage* image = m_pictures.object(Normal);
    return image ? *image : QImage();
}

void PictureLayer::setView(double zoom, QPoint offset)
{
    if (zoom == m_zoom && offset == m_offset) return;
    m_zoom = zoom;
    m_offset = offset;
    update();
}

int PictureLayer::decodeCount() const
{
    return m_decodeCount + (m_tiles ? m_tiles->decodeCount() : 0);
}

void PictureLayer::paintEvent(QPaintEvent* event)
{
    const double ratio = devicePixelRatioF();
    if (m_tiles) {
        QPainter painter(this);
        m_tiles->paint(painter, event->rect(), m_zoom, m_offset, ratio);
        return;
    }
    const Level wanted = levelFor(m_zoom * ratio);
    // Has to be read before request(), which empties the slot.
    const bool startedAhead = !m_ahead[wanted].isCanceled();
    request(wanted);
    const QImage* image = nearestAtHand(wanted);
    if (!image) {
        // Nothing at hand: the first frame. It shows the picture started
        // ahead for it, or else the picture itself, decoded now.
        if (startedAhead) finishNow(wanted);
        if (!m_pictures.contains(wanted)) {
            request(Normal);
            finishNow(Normal);
        }
        image = nearestAtHand(wanted);
    }
    QPainter painter(this);
    const QRect area = event->rect();
    if (!image) {
        // Nothing could be decoded, but the area must still be covered.
        painter.fillRect(area, QColor(0x40, 0x40, 0x40));
        return;
    }
    // Copying a QImage shares its pixels, so this costs little and keeps them alive.
    const QImage shown = *image; // the cache may drop its own copy later
    // Measured on the decoded picture for each axis, because a shrunk size is rounded to whole
    // pixels and may miss the exact quarter or half.
    const double fx = double(shown.width()) / m_mapSize.width();
    const double fy = double(shown.height()) / m_mapSize.height();
    if (m_zoom * ratio == fx && m_zoom * ratio == fy && ratio == 1.0) {
        // Pixel for pixel.
        painter.drawImage(area, shown, area.translated(m_offset));
        return;
    }
    // The map pixels shown, from a picture `fx` times the map's size.
    const QRectF map((area.x() + m_offset.x()) / m_zoom, (area.y() + m_offset.y()) / m_zoom,
                     area.width() / m_zoom, area.height() / m_zoom);
    // With zoom 0.5 and offset 100, the widget's left edge is map x 200, which is x 100 in the
    // half-size picture and x 200 in the full one.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(area), shown,
                      QRectF(map.x() * fx, map.y() * fy, map.width() * fx, map.height() * fy));
}

OverlayLayer::OverlayLayer(SpawnOverlay* overlay, QWidget* parent)
    : QWidget(parent)
    , m_overlay(overlay)
{
    setFixedSize(overlay->size());
    // Leaves the background unpainted, so the map beneath shows through.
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
        // The direct drawing fits only when map, widget and device pixels coincide; any zoom,
        // offset or screen ratio needs the other path.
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
    // Each wave passes three times in a pulse, the second half a pass behind the first. At t = 0.1
    // the waves are 0.3 and -0.2, so the second has not started; at t = 0.5 they are 1.5 and 1.0,
    // which makes the phases 0.5 and 0.
    for (double wave : {t * 3.0, t * 3.0 - 0.5}) {
        const double phase = wave - std::floor(wave);
        if (wave < 0) continue;
        painter.setOpacity(1.0 - phase);
        for (const QRect& box : m_pulseBoxes) {
            const QRectF dot = toWidget(QRectF(box));
            // A ring reaches about 16 pixels past a square box: 3 of gap, 12 of travel and half
            // the pen. The margin here and in pulseArea() must stay above that, or rings get cut
            // off or leave traces.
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
    // Doubling turns the half-pixel steps into whole numbers, and each value has its own bits:
    // radius 12 is stored as 24, a fraction of 0.5 as 1, a ratio of 1.25 as 125. Values off the
    // half-pixel grid would share a wrong picture.
    const quint64 key = (quint64(radius * 2) << 32) | (quint64(fraction.x() * 2) << 24) |
                        (quint64(fraction.y() * 2) << 16) | quint64(ratio * 100);
    auto it = m_rings.find(key);
    if (it != m_rings.end()) return *it;
    // Even edge, centred on a whole pixel; the fraction moves the ring itself.
    const int half = int(std::ceil(radius)) + 2;
    QPixmap ring(QSize(2 * half, 2 * half) * ratio);
    // Set before painting, so that the painter works in widget pixels while the picture holds
    // device pixels.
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

// Starts the rings anew about the given boxes, in map pixels; an empty list leaves a running pulse
// alone.
void OverlayLayer::pulse(const QList<QRect>& boxes)
{
    if (boxes.isEmpty()) return;
    // Repaints the old places, which the new boxes may not cover.
    if (isPulsing()) update(pulseArea());
    m_pulseBoxes = boxes;
    m_pulseClock.start();
    // Rings are held back until the first timer step, so stopPulse() has nothing to erase before
    // then.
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
    // Asked for before the check for the end, and while the boxes still give the area: the last
    // step comes after the time is up, so its repaint draws no rings and wipes the old ones.
    update(pulseArea());
    if (isPulsing()) return;
    m_pulseTimer->stop();
    m_pulseBoxes.clear();
}

void OverlayLayer::stopPulse()
{
    // Boxes are set only in pulse(), which also creates the timer, so past this line the timer
    // exists.
    if (m_pulseBoxes.isEmpty()) return;
    if (m_ringsShown) update(pulseArea());
    m_pulseTimer->stop();
    m_pulseBoxes.clear();
    m_ringsShown = false;
}

// Unlike the dots' rings, the outline shows with the next paint, without waiting for a timer step.
// The area stays stored after the pulse, and the clock alone decides whether it is drawn.
void OverlayLayer::pulseOutline(const QRect& area)
{
    if (isOutlinePulsing()) update(outlinePulseArea());
    m_outline = area;
    m_outlineClock.start();
    if (!m_outlineTimer) {
        m_outlineTimer = new QTimer(this);
        m_outlineTimer->setInterval(30);
        connect(m_outlineTimer, &QTimer::timeout, this, [this] {
            // Repainting before the timer stops lets the last step erase the frame once the time
            // is up.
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
    // Covers the frames at their widest, 14 pixels out plus half the pen.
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
    // Fades slowly at first: half way through, the outline still has an opacity of 0.75.
    painter.setOpacity(1.0 - t * t);
    painter.setPen(QPen(QColor(255, 230, 40), 3.0));
    // Moved in by half the pen's width, so the stroke stays inside the cell.
    painter.drawRect(cell.adjusted(1.5, 1.5, -1.5, -1.5));
    // Here each frame runs once: the first until t = 0.5, the second from 0.25 to 0.75. At t = 0.4
    // the waves are 0.8 and 0.3, so the frames stand 11.2 and 4.2 pixels out.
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
        // Converted to map pixels, as labelAt() gets a map point: at zoom 0.25 the three screen
        // pixels become 12.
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

// Positions are passed on in widget pixels, here and in the handlers below, so a receiver has to
// apply zoom and offset itself. The base handlers are not called, so the events stay accepted and
// do not go on to the parent.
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
