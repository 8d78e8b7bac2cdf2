#include "WorldMapView.h"

#include "GridReadout.h"
#include "JpegImage.h"
#include "MapLayers.h"
#include "Markers.h"
#include "SpawnOverlay.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
const QString PicturePath = QStringLiteral(":/assets/world.jpg");

// The map's strip without grid, below the grid picture: four blanks.
const QString BottomStrip = QStringLiteral("    -/-");

// The part of a pin's 33 x 33 box where the pin itself is drawn.
bool onPin(QPoint p)
{
    return p.x() >= 6 && p.x() <= 23 && p.y() >= 0 && p.y() <= 24;
}
} // namespace

WorldMapView::WorldMapView(QWidget* parent)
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

    m_mapPicture = new PictureLayer(PicturePath, QSize(MapWidth, MapHeight));
    m_mapPicture->setObjectName(QStringLiteral("Karte"));
    m_mapPicture->setAccessibleName(QStringLiteral("World map"));
    m_mapPicture->setMouseTracking(true);
    setWidget(m_mapPicture);
    connect(m_mapPicture, &PictureLayer::mouseMoved, this,
            [this](QPoint p, Qt::MouseButtons) { trackPointerOnPicture(p); });

    m_gridLayer = new OverlayLayer(m_gridOverlay, m_mapPicture);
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

    // Wheel turns over the map and its scroll bars scroll it by the program's
    // own rule.
    viewport()->installEventFilter(this);
    verticalScrollBar()->installEventFilter(this);
    horizontalScrollBar()->installEventFilter(this);

    buildMarkers();
}

void WorldMapView::startDecodingPicture()
{
    zor::startDecoding(PicturePath, QSize(MapWidth, MapHeight));
}

int WorldMapView::scrollV() const
{
    return verticalScrollBar()->value();
}

int WorldMapView::scrollH() const
{
    return horizontalScrollBar()->value();
}

void WorldMapView::setScrollV(int value)
{
    verticalScrollBar()->setValue(value); // the scroll bar clamps
}

void WorldMapView::setScrollH(int value)
{
    horizontalScrollBar()->setValue(value);
}

void WorldMapView::clearSpawnOverlay()
{
    m_spawnOverlay->clear();
}

void WorldMapView::setGridShown(bool shown)
{
    if (shown && m_gridOverlay->isEmpty()) m_gridOverlay->load(QImage(QStringLiteral(":/assets/grid.png")));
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
    setScrollV(scrollV() - 20 * notches);
}

bool WorldMapView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel &&
        (watched == viewport() || watched == verticalScrollBar() || watched == horizontalScrollBar())) {
        // The map scrolls by its own rule while any of the program's windows
        // is active (the floating search, a map window); the horizontal
        // position never changes by wheel.
        auto* wheel = static_cast<QWheelEvent*>(event);
        hideMarkerLabels();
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
    dragState.down = true;
    dragState.lastX = position.x();
    dragState.lastY = position.y();
}

void WorldMapView::endDrag(QPoint)
{
    dragState.down = false;
}

void WorldMapView::dragOrTrack(QPoint position)
{
    const int x = position.x();
    const int y = position.y();
    if (dragState.down) {
        // At most 5 pixels per axis and event, dragging the map along with
        // the pointer; the remembered position stays 4 pixels beyond it.
        if (y < dragState.lastY) {
            dragState.lastY = y + 4;
            setScrollV(scrollV() + 5);
        }
        if (dragState.lastY < y) {
            dragState.lastY = y - 4;
            setScrollV(scrollV() - 5);
        }
        if (x < dragState.lastX) {
            dragState.lastX = x + 4;
            setScrollH(scrollH() + 5);
        }
        if (dragState.lastX < x) {
            dragState.lastX = x - 4;
            setScrollH(scrollH() - 5);
        }
    }
    emit readoutChanged(zor::gridReadoutText(x, y));
    hideMarkerLabels();
    m_spawnLayer->unsetCursor();
}

void WorldMapView::trackPointerOnPicture(QPoint)
{
    emit readoutChanged(BottomStrip);
}

// --- pins ----------------------------------------------------------------

void WorldMapView::buildMarkers()
{
    for (int i = 0; i < PlaceCount; ++i) {
        const MarkerPlace& place = markerPlaces[i];
        const QString kind = place.town ? QStringLiteral("town") : QStringLiteral("dungeon");
        auto* label =
            new MarkerLabel(QStringLiteral(":/assets/markers/%1.png").arg(QLatin1String(place.label)),
                            QLatin1String(place.labelText), m_mapPicture);
        label->setObjectName(QLatin1String(place.label));
        label->move(place.labelPosition);
        label->hide();
        markerLabels[i] = label;

        auto* pin = new MarkerPin(QStringLiteral(":/assets/markers/pin-%1.png").arg(kind), m_mapPicture);
        pin->setObjectName(QLatin1String(place.marker));
        pin->setAccessibleName(QLatin1String(place.labelText));
        pin->move(place.position);
        pin->hide();
        markers[i] = pin;
        connect(pin, &MarkerPin::mouseMoved, this, [this, i](QPoint p) { hoverMarker(i, p); });
        connect(pin, &MarkerPin::clicked, this, [this, i] { clickMarker(i); });
    }
    // Labels lie above every pin.
    for (MarkerLabel* label : markerLabels)
        label->raise();
}

void WorldMapView::hideMarkerLabels()
{
    for (MarkerLabel* label : markerLabels)
        if (label) label->hide();
}

void WorldMapView::hoverMarker(int index, QPoint position)
{
    if (onPin(position)) {
        markers[index]->setCursor(Qt::PointingHandCursor);
        markerLabels[index]->show();
    } else {
        markers[index]->unsetCursor();
        markerLabels[index]->hide();
    }
}

void WorldMapView::clickMarker(int index)
{
    // Only a click on the pin itself counts: the hover has set the hand there.
    MarkerPin* pin = markers[index];
    if (!pin->testAttribute(Qt::WA_SetCursor) || pin->cursor().shape() != Qt::PointingHandCursor) return;
    pin->unsetCursor();
    markerLabels[index]->hide();
    emit placeClicked(index);
}
