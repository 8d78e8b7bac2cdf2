// The world map viewport of the main window: scrolling by wheel and by
// dragging, the grid and quick-bar toggles, and the two layouts (normal and
// maximised) with the resize rule.

#include "shell/TForm1.h"

#include "search/TFilter.h"
#include "search/TFilterFrame.h"
#include "shell/Forms.h"
#include "worldmap/MapLayers.h"
#include "worldmap/Schnellleiste.h"
#include "worldmap/SpawnOverlay.h"

#include <QAction>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

int TForm1::scrollV() const
{
    return ScrollBox1->verticalScrollBar()->value();
}

int TForm1::scrollH() const
{
    return ScrollBox1->horizontalScrollBar()->value();
}

void TForm1::setScrollV(int value)
{
    ScrollBox1->verticalScrollBar()->setValue(value); // the scroll bar clamps
}

void TForm1::setScrollH(int value)
{
    ScrollBox1->horizontalScrollBar()->setValue(value);
}

QSize TForm1::outerSize() const
{
    return clientSize() + QSize(FrameExtraWidth, FrameExtraHeight);
}

void TForm1::setOuterSize(int width, int height)
{
    const QSize current = outerSize();
    if (current == QSize(width, height)) return;
    FormCanResize(width, height);
    // The window never gets smaller than its minimum size; the resize rule
    // has seen the size asked for and does not run again for the clamped one.
    const QSize outerMin = minimumSize() + QSize(FrameExtraWidth, FrameExtraHeight - menuBarHeight());
    m_lastOuter = QSize(width, height).expandedTo(isSizeable() ? outerMin : QSize());
    setClientSize(m_lastOuter.width() - FrameExtraWidth, m_lastOuter.height() - FrameExtraHeight);
}

// --- wheel and drag ------------------------------------------------------

void TForm1::wheelNotches(int notches)
{
    // Each notch towards the user scrolls down by 20.
    setScrollV(scrollV() - 20 * notches);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel &&
        (watched == ScrollBox1->viewport() || watched == ScrollBox1->verticalScrollBar() ||
         watched == ScrollBox1->horizontalScrollBar())) {
        // The map scrolls by its own rule, and only while the main window is
        // the active window; the horizontal position never changes by wheel.
        auto* wheel = static_cast<QWheelEvent*>(event);
        hideMarkerLabels();
        if (!isActiveWindow()) {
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
    return ZorWindow::eventFilter(watched, event);
}

void TForm1::spawnMouseDown(QPoint position)
{
    MapDragState.down = true;
    MapDragState.lastX = position.x();
    MapDragState.lastY = position.y();
}

void TForm1::spawnMouseUp(QPoint)
{
    MapDragState.down = false;
}

void TForm1::spawnMouseMove(QPoint position)
{
    const int x = position.x();
    const int y = position.y();
    if (MapDragState.down) {
        // At most 5 pixels per axis and event, dragging the map along with
        // the pointer; the remembered position stays 4 pixels beyond it.
        if (y < MapDragState.lastY) {
            MapDragState.lastY = y + 4;
            setScrollV(scrollV() + 5);
        }
        if (MapDragState.lastY < y) {
            MapDragState.lastY = y - 4;
            setScrollV(scrollV() - 5);
        }
        if (x < MapDragState.lastX) {
            MapDragState.lastX = x + 4;
            setScrollH(scrollH() + 5);
        }
        if (MapDragState.lastX < x) {
            MapDragState.lastX = x - 4;
            setScrollH(scrollH() - 5);
        }
    }
    updateGridReadout(position);
}

// --- grid and quick bar --------------------------------------------------

void TForm1::Raster1Click()
{
    const bool shown = !Raster1->isChecked();
    if (shown && m_gridOverlay->isEmpty()) m_gridOverlay->load(QImage(QStringLiteral(":/assets/grid.png")));
    schnellleiste->rastershow->setChecked(shown);
    Raster1->setChecked(shown);
    rasterbild->setVisible(shown);
}

void TForm1::schnellleisteSpeedButton2Click()
{
    Raster1Click();
}

void TForm1::Schnellleiste1Click()
{
    if (Schnellleiste1->isChecked()) {
        schnellleiste->hide();
        Schnellleiste1->setChecked(false);
        FilterFrame1->move(FilterFrame1->x(), FilterFrame1->y() - 36);
        ScrollBox1->move(ScrollBox1->x(), ScrollBox1->y() - 36);
        setOuterSize(outerWidth(), outerHeight() - 36);
        if (kartemaximieren->isChecked()) {
            ShrinkHeightMargin = 28;
            GrowHeightMargin = 75;
            ScrollBox1->resize(ScrollBox1->width(), ScrollBox1->height() - 122);
        }
    } else {
        schnellleiste->show();
        Schnellleiste1->setChecked(true);
        setOuterSize(outerWidth(), outerHeight() + 36);
        ScrollBox1->move(ScrollBox1->x(), ScrollBox1->y() + 36);
        FilterFrame1->move(FilterFrame1->x(), FilterFrame1->y() + 36);
        if (kartemaximieren->isChecked()) {
            ShrinkHeightMargin = 109;
            GrowHeightMargin = 110;
            ScrollBox1->resize(ScrollBox1->width(), ScrollBox1->height() - 72);
        }
    }
}

// --- layouts -------------------------------------------------------------

void TForm1::schnellleisteSpeedButton1Click()
{
    if (kartemaximieren->isChecked())
        RestoreMapLayout();
    else
        MaximiseMapLayout();
}

void TForm1::MaximiseMapLayout()
{
    if (Filter) Filter->Show();
    setMaximiseButton(true);
    FilterFrame1->hide();
    kartemaximieren->setChecked(true);
    ScrollBox1->resize(outerWidth() - 8, ScrollBox1->height());
    schnellleiste->kartemaxmin->setChecked(true);
    if (Schnellleiste1->isChecked()) {
        ShrinkHeightMargin = 109;
        GrowHeightMargin = 110;
    } else {
        ShrinkHeightMargin = 27;
        GrowHeightMargin = 74;
    }
    MapMaximised = true;
    setSizeable(true, QSize(420 - FrameExtraWidth, 420 - FrameExtraHeight));
}

void TForm1::RestoreMapLayout()
{
    if (Filter) Filter->hide();
    MapMaximised = false;
    setMaximiseButton(false);
    setSizeable(false);
    setOuterSize(1024, 608);
    ScrollBox1->setGeometry(ScrollBox1->x(), 36, 583, 500);
    FilterFrame1->show();
    kartemaximieren->setChecked(false);
    schnellleiste->kartemaxmin->setChecked(false);
    if (!Schnellleiste1->isChecked()) {
        setOuterSize(outerWidth(), outerHeight() - 36);
        ScrollBox1->move(ScrollBox1->x(), ScrollBox1->y() - 36);
    }
}

void TForm1::FormCanResize(int newWidth, int newHeight)
{
    if (!MapMaximised) return;
    if (newWidth < 420 || newHeight < 420) return;
    if (ScrollBox1->width() > newWidth || ScrollBox1->height() > newHeight) {
        ScrollBox1->resize(newWidth - 8, newHeight - ShrinkHeightMargin);
    } else if (ScrollBox1->width() < newWidth || ScrollBox1->height() < newHeight) {
        ScrollBox1->resize(newWidth - 10, newHeight - GrowHeightMargin);
    }
}

void TForm1::setMaximiseButton(bool shown)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                            Qt::WindowCloseButtonHint;
    if (shown) flags |= Qt::WindowMaximizeButtonHint;
    if (windowFlags() == flags) return;
    QWindow* native = windowHandle();
    if (!native || !testAttribute(Qt::WA_WState_Created)) {
        setWindowFlags(flags);
        return;
    }
    // Setting the flags through the widget would destroy and re-create the
    // native window: it would vanish, flicker and be placed anew by the
    // window manager. The title bar's buttons change in place instead.
    overrideWindowFlags(flags);
    native->setFlags(flags);
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    ZorWindow::resizeEvent(event);
    // Sizes the user gives the maximised window pass the resize rule here;
    // sizes the program sets have passed it in setOuterSize already.
    const QSize outer = outerSize();
    if (MapMaximised && outer != m_lastOuter) FormCanResize(outer.width(), outer.height());
    m_lastOuter = outer;
    StatusBar1->setGeometry(0, client()->height() - 18, client()->width(), 18);
}
