#include "AreaMapWindow.h"

#include "common/Prompts.h"
#include "worldmap/CellMenu.h"
#include "worldmap/MapLayers.h"
#include "worldmap/MarkLayer.h"
#include "worldmap/Markers.h"
#include "worldmap/SpawnOverlay.h"
#include "worldmap/Zoom.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

AreaMapWindow::AreaMapWindow(Area area, const Layout& layout, Prompts& prompts)
    : ZorWindow(Frame::Tool, prompts)
    , m_area(area)
    , m_layout(layout)
{
    setObjectName(QLatin1String(layout.objectName));
    setWindowTitle(layout.caption);
    // A map window opened for a result does not take the focus; its dots
    // name themselves all the same.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setClientSize(layout.clientSize.width(), layout.clientSize.height());

    // The switcher's boxes are built the first time the window shows.
    m_switcher = new MapSwitcher(area, client());
    m_switcher->move(0, 0);
    connect(m_switcher, &MapSwitcher::boxChanged, this, &AreaMapWindow::switchRequested);
    deferContents();

    const int top = layout.clientSize.height() - layout.pictureSize.height();
    for (const Level& level : layout.levels) {
        auto* picture = new PictureLayer(level.resource, layout.pictureSize, client());
        picture->setObjectName(level.pictureName);
        picture->move(0, top);
        // A broken picture is reported once it was tried; the window still opens.
        connect(picture, &PictureLayer::decodeFailed, this, [this](const QString& message) {
            this->prompts().showError(this, QStringLiteral("Attention - Error"), message);
        });
        m_pictures.push_back(picture);
    }
    // The area lies in one cell of the world map, where its pin stands: that
    // is the cell of every spot of the area map. E-Mok Island has none.
    const QString cell = pinCell(m_area);
    for (const Level& level : layout.levels) {
        auto* overlay = new SpawnOverlay(layout.pictureSize, this);
        auto* layer = new OverlayLayer(overlay, client());
        layer->setObjectName(level.overlayName);
        layer->move(0, top);
        m_overlays.push_back(overlay);
        m_overlayLayers.push_back(layer);
        // The player's flags lie on the level's picture, beneath its dots, and
        // show and hide with it.
        PictureLayer* picture = m_pictures[m_overlayLayers.size() - 1];
        auto* marks = new MarkLayer(picture);
        marks->takeToolTipsFrom(layer);
        m_markLayers.push_back(marks);
        // The menu is offered over the picture too: a level's overlay is
        // hidden while the level has no dots to show.
        auto* menu = new CellMenu(layer, [cell](QPoint) { return cell; });
        menu->alsoOver(picture);
        m_cellMenus.push_back(menu);
    }

    // The area's name in large bold black letters, centred over the map.
    m_titleLabel = new QLabel(layout.title, client());
    m_titleLabel->setObjectName(QLatin1String(layout.titleName));
    m_titleLabel->setTextFormat(Qt::PlainText);
    QPalette palette = m_titleLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    m_titleLabel->setPalette(palette);
    placeTitle(QRect(0, 24, layout.pictureSize.width(), top - 24), false);

    // The map fills its box at 100 %, the smallest step.
    m_zoom = new Zoom(this);
    m_zoom->setWholeFactor(1.0);
    connect(m_zoom, &Zoom::changed, this, &AreaMapWindow::applyZoom);
    connect(this, &ZorWindow::closed, m_zoom, &Zoom::reset);
    // The keys that zoom the world map zoom this map while its window is active.
    auto addZoomKeys = [this](const QList<QKeySequence>& keys, void (Zoom::*step)()) {
        auto* item = new QAction(this);
        item->setShortcuts(keys);
        connect(item, &QAction::triggered, m_zoom, step);
        addAction(item);
    };
    addZoomKeys(Zoom::inKeys(), &Zoom::zoomIn);
    addZoomKeys(Zoom::outKeys(), &Zoom::zoomOut);
    addZoomKeys(Zoom::resetKeys(), &Zoom::reset);
    // Wheel turns over the map: the layers do not take them, so they reach
    // the client area too unless they were sent to a layer by the program.
    client()->installEventFilter(this);
    for (PictureLayer* picture : m_pictures)
        picture->installEventFilter(this);
    for (OverlayLayer* layer : m_overlayLayers)
        layer->installEventFilter(this);
}

void AreaMapWindow::buildContents()
{
    m_switcher->ensureBuilt();
}

void AreaMapWindow::pulseDots(int level, const QList<QRect>& boxes)
{
    if (OverlayLayer* layer = overlayLayer(level)) layer->pulse(boxes);
}

bool AreaMapWindow::isPulsing(int level) const
{
    const OverlayLayer* layer = overlayLayer(level);
    return layer && layer->isPulsing();
}

QRect AreaMapWindow::mapBox() const
{
    return QRect(m_pictures.front()->pos(), m_layout.pictureSize);
}

void AreaMapWindow::zoomTo(double factor, QPoint anchor)
{
    m_zoomAnchor = anchor;
    m_zoom->setFactor(factor);
    m_zoomAnchor = QPoint(-1, -1);
}

void AreaMapWindow::ensureZoomBars()
{
    if (m_horizontalBar) return;
    // The bars lie inside the map's box, along its right and bottom edges,
    // above the layers; they exist only once the map has been zoomed.
    m_horizontalBar = new QScrollBar(Qt::Horizontal, client());
    m_horizontalBar->setObjectName(QStringLiteral("horizontalZoomBar"));
    m_verticalBar = new QScrollBar(Qt::Vertical, client());
    m_verticalBar->setObjectName(QStringLiteral("verticalZoomBar"));
    const QRect box = mapBox();
    const int thickness = m_verticalBar->sizeHint().width();
    m_horizontalBar->setGeometry(box.left(), box.bottom() + 1 - thickness, box.width() - thickness,
                                 thickness);
    m_verticalBar->setGeometry(box.right() + 1 - thickness, box.top(), thickness, box.height() - thickness);
    for (QScrollBar* bar : {m_horizontalBar, m_verticalBar}) {
        bar->setSingleStep(20);
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this,
                [this] { setPan(QPoint(m_horizontalBar->value(), m_verticalBar->value())); });
    }
}

void AreaMapWindow::setPan(QPoint pan)
{
    const QSize size = m_layout.pictureSize;
    const int maxX = std::max(0, qRound(size.width() * m_shownZoom) - size.width());
    const int maxY = std::max(0, qRound(size.height() * m_shownZoom) - size.height());
    pan = QPoint(std::clamp(pan.x(), 0, maxX), std::clamp(pan.y(), 0, maxY));
    m_pan = pan;
    for (PictureLayer* picture : m_pictures)
        picture->setView(m_shownZoom, pan);
    for (OverlayLayer* layer : m_overlayLayers)
        layer->setView(m_shownZoom, pan);
    for (MarkLayer* layer : m_markLayers)
        layer->setView(m_shownZoom, pan);
    if (m_horizontalBar) {
        const QSignalBlocker blockH(m_horizontalBar), blockV(m_verticalBar);
        m_horizontalBar->setRange(0, maxX);
        m_horizontalBar->setPageStep(size.width());
        m_horizontalBar->setValue(pan.x());
        m_verticalBar->setRange(0, maxY);
        m_verticalBar->setPageStep(size.height());
        m_verticalBar->setValue(pan.y());
    }
}

void AreaMapWindow::applyZoom()
{
    const double before = m_shownZoom;
    const double after = m_zoom->factor();
    const QRect box = mapBox();
    const QPoint anchor =
        box.contains(m_zoomAnchor + box.topLeft()) ? m_zoomAnchor : QRect(QPoint(), box.size()).center();
    const QPointF mapPoint = QPointF(anchor + m_pan) / before;
    m_shownZoom = after;
    if (after != 1.0) ensureZoomBars();
    setPan((mapPoint * after).toPoint() - anchor);
    if (m_horizontalBar) {
        m_horizontalBar->setVisible(after != 1.0);
        m_verticalBar->setVisible(after != 1.0);
        m_horizontalBar->raise();
        m_verticalBar->raise();
    }
}

bool AreaMapWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && watched->isWidgetType()) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const QRect box = mapBox();
        const QPoint at = static_cast<QWidget*>(watched)->mapTo(client(), wheel->position().toPoint());
        if (box.contains(at)) {
            if (wheel->modifiers() & Qt::ControlModifier) {
                const int notches = m_zoom->addWheelTurn(wheel->angleDelta().y());
                m_zoomAnchor = at - box.topLeft();
                for (int i = 0; i < std::abs(notches); ++i)
                    m_zoom->setFactor(notches > 0 ? m_zoom->stepIn() : m_zoom->stepOut());
                m_zoomAnchor = QPoint(-1, -1);
                return true;
            }
            if (m_shownZoom != 1.0) {
                // The zoomed map scrolls by 20 pixels a notch, like the world map.
                m_wheelRemainder += wheel->angleDelta().y();
                const int notches = m_wheelRemainder / QWheelEvent::DefaultDeltasPerStep;
                m_wheelRemainder -= notches * QWheelEvent::DefaultDeltasPerStep;
                setPan(m_pan - QPoint(0, 20 * notches));
                return true;
            }
        }
    }
    return ZorWindow::eventFilter(watched, event);
}

void AreaMapWindow::placeTitle(const QRect& box, bool wrap)
{
    // "MS Sans Serif" is the face the layouts ask for. Where it is missing a
    // face of similar width stands in; should the stand-in still be too wide
    // for the box, the text gets smaller rather than cut off.
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Nimbus Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    const QString text = m_titleLabel->text();
    for (int pixels = TitlePixelSize; pixels > TitlePixelSize / 2; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        if (!wrap) {
            if (metrics.horizontalAdvance(text) <= box.width()) break;
            continue;
        }
        const QRect needed = metrics.boundingRect(QRect(0, 0, box.width(), 4 * box.height()),
                                                  Qt::TextWordWrap | Qt::AlignHCenter, text);
        if (needed.width() <= box.width() && needed.height() <= box.height()) break;
    }
    m_titleLabel->setFont(font);
    m_titleLabel->setWordWrap(wrap);
    // One line sits in the middle of its box, whatever the face's leading.
    m_titleLabel->setAlignment(Qt::AlignHCenter | (wrap ? Qt::AlignTop : Qt::AlignVCenter));
    m_titleLabel->setGeometry(box);
}

SpawnOverlay* AreaMapWindow::overlay(int level) const
{
    return (level >= 1 && level <= levelCount()) ? m_overlays[level - 1] : nullptr;
}

OverlayLayer* AreaMapWindow::overlayLayer(int level) const
{
    return (level >= 1 && level <= levelCount()) ? m_overlayLayers[level - 1] : nullptr;
}

MarkLayer* AreaMapWindow::markLayer(int level) const
{
    return (level >= 1 && level <= levelCount()) ? m_markLayers[level - 1] : nullptr;
}

CellMenu* AreaMapWindow::cellMenu(int level) const
{
    return (level >= 1 && level <= levelCount()) ? m_cellMenus[level - 1] : nullptr;
}

PictureLayer* AreaMapWindow::pictureLayer(int level) const
{
    return (level >= 1 && level <= levelCount()) ? m_pictures[level - 1] : nullptr;
}

QString AreaMapWindow::levelName(int) const
{
    return m_titleLabel->text().simplified();
}

void AreaMapWindow::clearOverlays()
{
    for (SpawnOverlay* overlay : m_overlays)
        overlay->clear();
}

void AreaMapWindow::handleShow()
{
    clearOverlays();
    m_switcher->resetTexts();
}

void AreaMapWindow::handleClose()
{
    // Also a hidden window's close is reported: it puts the "Maps" item right.
    emit visibilityChanged();
}

void AreaMapWindow::showEvent(QShowEvent* event)
{
    ZorWindow::showEvent(event);
    emit visibilityChanged();
}

void AreaMapWindow::hideEvent(QHideEvent* event)
{
    ZorWindow::hideEvent(event);
    emit visibilityChanged();
}
