// The main window's two layouts, normal and maximised map, with the resize
// rule, and the grid and quick-bar toggles.

#include "MainWindow.h"

#include "QuickBar.h"
#include "search/FloatingSearchWindow.h"
#include "search/SearchPanel.h"

#include <QAction>
#include <QResizeEvent>
#include <QStatusBar>
#include <QToolButton>
#include <QWindow>

QSize MainWindow::outerSize() const
{
    return clientSize() + QSize(FrameExtraWidth, FrameExtraHeight);
}

void MainWindow::setOuterSize(int width, int height)
{
    const QSize current = outerSize();
    if (current == QSize(width, height)) return;
    applyResizeRule(width, height);
    // The window never gets smaller than its minimum size; the resize rule
    // has seen the size asked for and does not run again for the clamped one.
    const QSize outerMin = minimumSize() + QSize(FrameExtraWidth, FrameExtraHeight - menuBarHeight());
    m_lastOuter = QSize(width, height).expandedTo(isSizeable() ? outerMin : QSize());
    setClientSize(m_lastOuter.width() - FrameExtraWidth, m_lastOuter.height() - FrameExtraHeight);
}

// --- grid and quick bar --------------------------------------------------

void MainWindow::toggleGrid()
{
    const bool shown = !gridAction->isChecked();
    quickBar->gridButton->setChecked(shown);
    gridAction->setChecked(shown);
    m_worldMap->setGridShown(shown);
}

void MainWindow::toggleQuickBar()
{
    if (quickBarAction->isChecked()) {
        quickBar->hide();
        quickBarAction->setChecked(false);
        searchPanel->move(searchPanel->x(), searchPanel->y() - 36);
        m_worldMap->move(m_worldMap->x(), m_worldMap->y() - 36);
        setOuterSize(outerWidth(), outerHeight() - 36);
        if (mapMaxMinAction->isChecked()) {
            shrinkHeightMargin = 28;
            growHeightMargin = 75;
            m_worldMap->resize(m_worldMap->width(), m_worldMap->height() - 122);
        }
    } else {
        quickBar->show();
        quickBarAction->setChecked(true);
        setOuterSize(outerWidth(), outerHeight() + 36);
        m_worldMap->move(m_worldMap->x(), m_worldMap->y() + 36);
        searchPanel->move(searchPanel->x(), searchPanel->y() + 36);
        if (mapMaxMinAction->isChecked()) {
            shrinkHeightMargin = 109;
            growHeightMargin = 110;
            m_worldMap->resize(m_worldMap->width(), m_worldMap->height() - 72);
        }
    }
}

// --- layouts -------------------------------------------------------------

void MainWindow::toggleMapMaximised()
{
    if (mapMaxMinAction->isChecked())
        restoreMapLayout();
    else
        maximiseMapLayout();
}

void MainWindow::maximiseMapLayout()
{
    if (floatingSearchWindow) floatingSearchWindow->showWindow();
    setMaximiseButton(true);
    searchPanel->hide();
    mapMaxMinAction->setChecked(true);
    m_worldMap->resize(outerWidth() - 8, m_worldMap->height());
    quickBar->mapMaxMinButton->setChecked(true);
    if (quickBarAction->isChecked()) {
        shrinkHeightMargin = 109;
        growHeightMargin = 110;
    } else {
        shrinkHeightMargin = 27;
        growHeightMargin = 74;
    }
    mapMaximised = true;
    setSizeable(true, QSize(420 - FrameExtraWidth, 420 - FrameExtraHeight));
}

void MainWindow::applyNormalLayout()
{
    mapMaximised = false;
    setMaximiseButton(false);
    setSizeable(false);
    setOuterSize(1024, 608);
    m_worldMap->setGeometry(m_worldMap->x(), 36, 583, 500);
    searchPanel->show();
    mapMaxMinAction->setChecked(false);
    quickBar->mapMaxMinButton->setChecked(false);
}

void MainWindow::restoreMapLayout()
{
    if (floatingSearchWindow) floatingSearchWindow->hide();
    applyNormalLayout();
    if (!quickBarAction->isChecked()) {
        setOuterSize(outerWidth(), outerHeight() - 36);
        m_worldMap->move(m_worldMap->x(), m_worldMap->y() - 36);
    }
}

void MainWindow::applyResizeRule(int newWidth, int newHeight)
{
    if (!mapMaximised) return;
    if (newWidth < 420 || newHeight < 420) return;
    if (m_worldMap->width() > newWidth || m_worldMap->height() > newHeight) {
        m_worldMap->resize(newWidth - 8, newHeight - shrinkHeightMargin);
    } else if (m_worldMap->width() < newWidth || m_worldMap->height() < newHeight) {
        m_worldMap->resize(newWidth - 10, newHeight - growHeightMargin);
    }
}

void MainWindow::setMaximiseButton(bool shown)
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

void MainWindow::resizeEvent(QResizeEvent* event)
{
    ZorWindow::resizeEvent(event);
    // Sizes the user gives the maximised window pass the resize rule here;
    // sizes the program sets have passed it in setOuterSize already.
    const QSize outer = outerSize();
    if (mapMaximised && outer != m_lastOuter) applyResizeRule(outer.width(), outer.height());
    m_lastOuter = outer;
    statusBar->setGeometry(0, client()->height() - 18, client()->width(), 18);
}
