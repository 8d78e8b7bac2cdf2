#include "WorldMapView.h"

#include "CellMenu.h"
#include "GridLayer.h"
#include "GridReadout.h"
#include "JpegImage.h"
#include "MapLayers.h"
#include "MarkLayer.h"
#include "Markers.h"
#include "SpawnOverlay.h"
#include "Zoom.h"

#include <QApplication>
#include <QCursor>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace {
const zor::TilePyramid Tiles{QStringLiteral(":/assets/world"),
                             QSize(WorldMapView::MapWidth, WorldMapView::MapHeight)};

// The map's strip without grid, below the grid picture, and the view's
// background around a map smaller than the view: four blanks.
const QString OffGrid = QStringLiteral("    -/-");

// The part of a pin's 33 x 33 box where the pin itself is drawn.
bool onPin(QPoint p)
{
    return p.x() >= 6 && p.x() <= 23 && p.y() >= 0 && p.y() <= 24;
}
} // namespace

MapTiles::DecodesAhead WorldMapView::startDecodingFirstView(QSize size, double ratio)
{
    return MapTiles::startDecodingView(Tiles, size, 1.0, QPoint(), ratio);
}

WorldMapView::WorldMapView(QWidget* parent, MapTiles::DecodesAhead tilesAhead)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("ScrollBox1"));
    m_spawnOverlay = new SpawnOverlay(QSize(MapWidth, OverlayHeight), this);
    m_spawnOverlay->setObjectName(QStringLiteral("spawnOverlay"));
    m_gridOverlay = new SpawnOverlay(QSize(MapWidth, OverlayHeight), this);
    m_gridOverlay->setObjectName(QStringLiteral("gridOverlay"));

    setBackgroundRole(QPalette::Dark);
    setWidgetResizable(false);
    setFrameShape(QFrame::StyledPanel);
    // The scroll range is the map's fixed size; a bar shows whenever the
    // map does not fit, and the map follows the thumb while it is dragged.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);

    // No whole picture: the map is painted from its tiles alone.
    m_mapPicture = new PictureLayer(QString(), QSize(MapWidth, MapHeight));
    m_mapPicture->setObjectName(QStringLiteral("Karte"));
    m_mapPicture->setAccessibleName(QStringLiteral("World map"));
    m_mapPicture->setMouseTracking(true);
    // Only the part of the map in view is decoded.
    m_mapPicture->setTiles(Tiles, {}, std::move(tilesAhead));
    connect(m_mapPicture, &PictureLayer::decodeFailed, this, &WorldMapView::pictureFailed);
    setWidget(m_mapPicture);
    connect(m_mapPicture, &PictureLayer::mouseMoved, this,
            [this](QPoint p, Qt::MouseButtons) { trackPointerOnPicture(p); });

    m_gridLayer = new GridLayer(m_gridOverlay, m_mapPicture);
    m_gridLayer->setObjectName(QStringLiteral("rasterbild"));
    m_gridLayer->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_gridLayer->move(0, 0);
    m_gridLayer->hide();

    m_spawnLayer = new OverlayLayer(m_spawnOverlay, m_mapPicture);
    m_spawnLayer->setObjectName(QStringLiteral("spawn"));
    m_spawnLayer->move(0, 0);
    m_spawnLayer->setMouseTracking(true);
    connect(m_spawnLayer, &OverlayLayer::mousePressed, this,
            [this](QPoint p, Qt::MouseButton) { startDrag(p); });
    connect(m_spawnLayer, &OverlayLayer::mouseReleased, this,
            [this](QPoint p, Qt::MouseButton) { endDrag(p); });
    connect(m_spawnLayer, &OverlayLayer::mouseMoved, this,
            [this](QPoint p, Qt::MouseButtons) { dragOrTrack(p); });
    // The player's flags lie above the grid and beneath the dots and pins.
    m_markLayer = new MarkLayer(m_mapPicture);
    m_markLayer->stackUnder(m_spawnLayer);
    m_markLayer->takeToolTipsFrom(m_spawnLayer);
    // A right click offers the cell of the dot under the pointer, else the
    // cell the readout names there; below the grid, the menu has no cell.
    m_cellMenu = new CellMenu(m_spawnLayer, [this](QPoint point) {
        QRect dot;
        const double reach = 3.0 / m_spawnLayer->zoom();
        if (!m_spawnOverlay->labelAt(m_spawnLayer->toMap(point), reach, &dot).isEmpty())
            return zor::gridCellText(dot.center().x(), dot.center().y());
        const QPoint onMap = mapPointAt(point);
        return zor::gridCellText(onMap.x(), onMap.y());
    });
    m_cellMenu->alsoOver(m_mapPicture);
    // The button that opened the menu is released over the menu, never over
    // the map: the press starts no drag that plain pointer moves would go on.
    connect(m_cellMenu, &CellMenu::aboutToPopUp, this, [this] { m_drag.down = false; });

    // Wheel turns over the map and its scroll bars scroll it by the program's
    // own rule.
    viewport()->installEventFilter(this);
    verticalScrollBar()->installEventFilter(this);
    horizontalScrollBar()->installEventFilter(this);
    // The view's own background shows around a map smaller than the view.
    viewport()->setMouseTracking(true);
    // Whatever moves the map under a pointer that stays where it is (the
    // wheel, a zoom step, a scroll bar, a menu command) updates what the
    // pointer is over.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &WorldMapView::followStillPointer);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &WorldMapView::followStillPointer);

    buildMarkers();

    m_normalAlignment = alignment();
    m_zoom = new Zoom(this);
    connect(m_zoom, &Zoom::changed, this, &WorldMapView::applyZoom);
    updateWholeFactor();
}

int WorldMapView::scrollV() const
{
    if (m_shownZoom == 1.0) return verticalScrollBar()->value();
    return int(std::floor(verticalScrollBar()->value() / m_shownZoom));
}

int WorldMapView::scrollH() const
{
    if (m_shownZoom == 1.0) return horizontalScrollBar()->value();
    return int(std::floor(horizontalScrollBar()->value() / m_shownZoom));
}

void WorldMapView::setScrollV(int value)
{
    if (m_shownZoom != 1.0) value = qRound(value * m_shownZoom);
    verticalScrollBar()->setValue(value); // the scroll bar clamps
}

void WorldMapView::setScrollH(int value)
{
    if (m_shownZoom != 1.0) value = qRound(value * m_shownZoom);
    horizontalScrollBar()->setValue(value);
}

void WorldMapView::showMapView(QPoint topLeft, const QRect& focus)
{
    if (m_shownZoom == 1.0) {
        setScrollV(topLeft.y());
        setScrollH(topLeft.x());
        return;
    }
    const QPointF centre =
        focus.isEmpty() ? QRectF(topLeft, viewport()->size()).center() : QRectF(focus).center();
    verticalScrollBar()->setValue(qRound(centre.y() * m_shownZoom - viewport()->height() / 2.0));
    horizontalScrollBar()->setValue(qRound(centre.x() * m_shownZoom - viewport()->width() / 2.0));
}

void WorldMapView::showArea(const QRect& area)
{
    const QPointF centre = QRectF(area).center();
    verticalScrollBar()->setValue(qRound(centre.y() * m_shownZoom - viewport()->height() / 2.0));
    horizontalScrollBar()->setValue(qRound(centre.x() * m_shownZoom - viewport()->width() / 2.0));
    m_spawnLayer->pulseOutline(area);
}

void WorldMapView::scrollScreenBy(int dx, int dy)
{
    if (dy) verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
    if (dx) horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
}

// --- zoom ----------------------------------------------------------------

double WorldMapView::zoomFactor() const
{
    return m_zoom->factor();
}

void WorldMapView::zoomTo(double factor, std::optional<QPoint> anchor)
{
    m_zoomAnchor = anchor;
    m_zoom->setFactor(factor);
    m_zoomAnchor.reset();
}

void WorldMapView::zoomIn()
{
    m_zoom->zoomIn();
}

void WorldMapView::zoomOut()
{
    m_zoom->zoomOut();
}

void WorldMapView::resetZoom()
{
    m_zoom->reset();
}

void WorldMapView::showWholeMap()
{
    m_zoom->showWhole();
}

QPoint WorldMapView::mapPointAt(QPoint layerPoint) const
{
    if (m_shownZoom == 1.0) return layerPoint;
    // The map pixel under the middle of the screen pixel.
    return QPoint(int(std::floor((layerPoint.x() + 0.5) / m_shownZoom)),
                  int(std::floor((layerPoint.y() + 0.5) / m_shownZoom)));
}

void WorldMapView::updateWholeFactor()
{
    // The whole map fits the view without scroll bars.
    const QSize room = maximumViewportSize();
    m_zoom->setWholeFactor(std::min(double(room.width()) / MapWidth, double(room.height()) / MapHeight));
}

void WorldMapView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    updateWholeFactor();
}

void WorldMapView::applyZoom()
{
    const double before = m_shownZoom;
    const double after = m_zoom->factor();
    if (before == after) return;
    const QPoint anchor = m_zoomAnchor.value_or(viewport()->rect().center());
    const QPointF mapPoint = QPointF(anchor - m_mapPicture->pos()) / before;
    m_shownZoom = after;

    auto zoomed = [after](int length) { return qRound(length * after); };
    m_mapPicture->setFixedSize(zoomed(MapWidth), zoomed(MapHeight));
    m_mapPicture->setView(after);
    for (OverlayLayer* layer : {m_gridLayer, m_spawnLayer}) {
        layer->setFixedSize(zoomed(MapWidth), zoomed(OverlayHeight));
        layer->setView(after);
    }
    m_markLayer->setView(after);
    placeMarkers();
    // A map smaller than the view lies in its middle, not in a corner.
    setAlignment(after == 1.0 ? m_normalAlignment : Qt::AlignCenter);
    // The scroll ranges follow the new size now, not at the next layout pass.
    QEvent layout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &layout);
    horizontalScrollBar()->setValue(qRound(mapPoint.x() * after - anchor.x()));
    verticalScrollBar()->setValue(qRound(mapPoint.y() * after - anchor.y()));
    followStillPointer();
    emit zoomChanged(after);
}

void WorldMapView::placeMarkers()
{
    for (int i = 0; i < PlaceCount; ++i) {
        const MarkerPlace& place = markerPlaces[i];
        QPoint pin = place.position;
        if (m_shownZoom != 1.0) {
            const QPointF tip = QPointF(place.position + PinTip) * m_shownZoom;
            pin = tip.toPoint() - PinTip;
        }
        m_pins[i]->move(pin);
        if (m_pinLabels[i]->isVisible())
            placePinLabel(i);
        else
            m_pinLabels[i]->move(pin + (place.labelPosition - place.position));
    }
}

void WorldMapView::placePinLabel(int index)
{
    const MarkerPlace& place = markerPlaces[index];
    // The part of the map on screen, in the map layers' coordinates.
    const QRect room =
        QRect(m_mapPicture->mapFrom(viewport(), QPoint(0, 0)), viewport()->size()) & m_mapPicture->rect();
    const MarkerLabelPlace at =
        markerLabelPlace(m_pins[index]->pos(), place.labelPosition - place.position, room);
    m_pinLabels[index]->move(at.topLeft);
    m_pinLabels[index]->setPointsRight(at.pointsRight);
}

void WorldMapView::followStillPointer()
{
    if (!viewport()->underMouse()) return;
    const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
    if (!viewport()->rect().contains(at)) return;
    // A label stays only while the pointer is still on its pin's picture.
    QWidget* under = viewport()->childAt(at);
    for (int i = 0; i < PlaceCount; ++i) {
        if (!m_pinLabels[i]->isVisible()) continue;
        if (under == m_pins[i] && onPin(m_pins[i]->mapFrom(viewport(), at)))
            placePinLabel(i);
        else
            m_pinLabels[i]->hide();
    }
    emit readoutChanged(readoutAt(at));
}

QString WorldMapView::readoutAt(QPoint viewportPoint) const
{
    const QPoint onLayer = m_spawnLayer->mapFrom(viewport(), viewportPoint);
    if (m_spawnLayer->rect().contains(onLayer)) {
        const QPoint onMap = mapPointAt(onLayer);
        return zor::gridReadoutText(onMap.x(), onMap.y());
    }
    return OffGrid;
}

void WorldMapView::clearSpawnOverlay()
{
    m_spawnOverlay->clear();
}

void WorldMapView::setGridShown(bool shown)
{
    if (shown && m_gridOverlay->isEmpty()) {
        const QString grid = QStringLiteral(":/assets/grid.png");
        m_gridOverlay->load(QImage(grid));
        m_gridOverlay->setLargePicture(zor::highResolutionPath(grid));
    }
    m_gridLayer->setVisible(shown);
}

bool WorldMapView::isGridShown() const
{
    return !m_gridLayer->isHidden();
}

// --- wheel and drag ------------------------------------------------------

void WorldMapView::wheelNotches(int notches)
{
    // Each notch towards the user scrolls down by 20.
    scrollScreenBy(0, -20 * notches);
}

void WorldMapView::wheelZoom(const QWheelEvent& wheel)
{
    const int notches = m_zoom->addWheelTurn(wheel.angleDelta().y());
    if (notches == 0) return;
    m_zoomAnchor = viewport()->mapFromGlobal(wheel.globalPosition()).toPoint();
    for (int i = 0; i < std::abs(notches); ++i) {
        if (notches > 0)
            m_zoom->zoomIn();
        else
            m_zoom->zoomOut();
    }
    m_zoomAnchor.reset();
}

bool WorldMapView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && watched == viewport()) {
        // The pointer is beside a map smaller than the view: on no cell.
        emit readoutChanged(OffGrid);
        hideMarkerLabels();
        return false;
    }
    if (event->type() == QEvent::Wheel &&
        (watched == viewport() || watched == verticalScrollBar() || watched == horizontalScrollBar())) {
        // The map scrolls by its own rule while any of the program's windows
        // is active (the floating search, a map window); the horizontal
        // position never changes by wheel.
        auto* wheel = static_cast<QWheelEvent*>(event);
        hideMarkerLabels();
        if (wheel->modifiers() & Qt::ControlModifier) {
            // Ctrl+wheel zooms about the pointer instead.
            wheelZoom(*wheel);
            return true;
        }
        if (!QApplication::activeWindow()) {
            m_wheelRemainder = 0;
            return true;
        }
        // Fine-grained wheels (touchpads) add up to whole notches.
        m_wheelRemainder += wheel->angleDelta().y();
        const int notches = m_wheelRemainder / QWheelEvent::DefaultDeltasPerStep;
        m_wheelRemainder -= notches * QWheelEvent::DefaultDeltasPerStep;
        if (notches != 0) wheelNotches(notches);
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}

void WorldMapView::startDrag(QPoint position)
{
    m_drag.down = true;
    m_drag.lastX = position.x();
    m_drag.lastY = position.y();
}

void WorldMapView::endDrag(QPoint)
{
    m_drag.down = false;
}

void WorldMapView::dragOrTrack(QPoint position)
{
    const int x = position.x();
    const int y = position.y();
    if (m_drag.down) {
        // At most 5 pixels per axis and event, dragging the map along with
        // the pointer; the remembered position stays 4 pixels beyond it.
        if (y < m_drag.lastY) {
            m_drag.lastY = y + 4;
            scrollScreenBy(0, 5);
        }
        if (m_drag.lastY < y) {
            m_drag.lastY = y - 4;
            scrollScreenBy(0, -5);
        }
        if (x < m_drag.lastX) {
            m_drag.lastX = x + 4;
            scrollScreenBy(5, 0);
        }
        if (m_drag.lastX < x) {
            m_drag.lastX = x - 4;
            scrollScreenBy(-5, 0);
        }
    }
    const QPoint onMap = mapPointAt(position);
    emit readoutChanged(zor::gridReadoutText(onMap.x(), onMap.y()));
    hideMarkerLabels();
    m_spawnLayer->unsetCursor();
}

void WorldMapView::trackPointerOnPicture(QPoint)
{
    emit readoutChanged(OffGrid);
}

// --- pins ----------------------------------------------------------------

void WorldMapView::buildMarkers()
{
    for (int i = 0; i < PlaceCount; ++i) {
        const MarkerPlace& place = markerPlaces[i];
        const QString kind = isTown(place.area) ? QStringLiteral("town") : QStringLiteral("dungeon");
        auto* label =
            new MarkerLabel(QStringLiteral(":/assets/markers/%1.png").arg(QLatin1String(place.label)),
                            QLatin1String(place.labelText), m_mapPicture);
        label->setObjectName(QLatin1String(place.label));
        label->move(place.labelPosition);
        label->hide();
        m_pinLabels[i] = label;

        auto* pin = new MarkerPin(QStringLiteral(":/assets/markers/pin-%1.png").arg(kind), m_mapPicture);
        pin->setObjectName(QLatin1String(place.marker));
        pin->setAccessibleName(QLatin1String(place.labelText));
        pin->setToolTip(pinToolTip(place));
        pin->move(place.position);
        pin->hide();
        m_pins[i] = pin;
        const Area area = place.area;
        connect(pin, &MarkerPin::mouseMoved, this, [this, area](QPoint p) { hoverMarker(area, p); });
        connect(pin, &MarkerPin::clicked, this, [this, area] { clickMarker(area); });
        connect(pin, &MarkerPin::pointerLeft, this, [this, area] { hidePinLabel(area); });
    }
    // Labels lie above every pin.
    for (MarkerLabel* label : m_pinLabels)
        label->raise();
}

void WorldMapView::setPinShown(Area area, bool shown)
{
    const int index = markerIndex(area);
    if (index < 0) return;
    m_pins[index]->setVisible(shown);
    if (!shown) m_pinLabels[index]->hide();
}

void WorldMapView::showPinPlace(Area area)
{
    const int index = markerIndex(area);
    if (index < 0) return;
    // Under zoom the view is centred on the pin instead.
    const MarkerPlace& place = markerPlaces[index];
    showMapView(QPoint(place.scrollH, place.scrollV), QRect(place.position, QSize(33, 33)));
}

void WorldMapView::hidePinLabel(Area area)
{
    const int index = markerIndex(area);
    if (index >= 0) m_pinLabels[index]->hide();
}

void WorldMapView::hideMarkerLabels()
{
    for (MarkerLabel* label : m_pinLabels)
        if (label) label->hide();
}

void WorldMapView::hoverMarker(Area area, QPoint position)
{
    const int index = markerIndex(area);
    if (index < 0) return;
    if (onPin(position)) {
        m_pins[index]->setCursor(Qt::PointingHandCursor);
        if (!m_pinLabels[index]->isVisible()) placePinLabel(index);
        m_pinLabels[index]->show();
    } else {
        m_pins[index]->unsetCursor();
        m_pinLabels[index]->hide();
    }
}

void WorldMapView::clickMarker(Area area)
{
    const int index = markerIndex(area);
    if (index < 0) return;
    // Only a click on the pin itself counts: the hover has set the hand there.
    MarkerPin* pin = m_pins[index];
    if (!pin->testAttribute(Qt::WA_SetCursor) || pin->cursor().shape() != Qt::PointingHandCursor) return;
    pin->unsetCursor();
    m_pinLabels[index]->hide();
    emit placeClicked(area);
}
