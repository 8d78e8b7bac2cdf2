// The main window's two layouts, normal and maximised map, with the resize
// rule, and the grid and quick-bar toggles.

#include "MainWindow.h"

#include "QuickBar.h"
#include "search/FindBox.h"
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
    const bool shown = !m_gridAction->isChecked();
    m_quickBar->setDown(QuickBar::Button::Grid, shown);
    m_gridAction->setChecked(shown);
    m_worldMap->setGridShown(shown);
}

void MainWindow::toggleQuickBar()
{
    if (m_quickBarAction->isChecked()) {
        m_quickBar->hide();
        m_findBox->hide();
        m_quickBarAction->setChecked(false);
        m_searchPanel->move(m_searchPanel->x(), m_searchPanel->y() - 36);
        m_worldMap->move(m_worldMap->x(), m_worldMap->y() - 36);
        setOuterSize(outerWidth(), outerHeight() - 36);
        if (m_mapMaxMinAction->isChecked()) {
            m_shrinkHeightMargin = 28;
            m_growHeightMargin = 75;
            m_worldMap->resize(m_worldMap->width(), m_worldMap->height() - 122);
        }
    } else {
        m_quickBar->show();
        m_findBox->show();
        m_quickBarAction->setChecked(true);
        setOuterSize(outerWidth(), outerHeight() + 36);
        m_worldMap->move(m_worldMap->x(), m_worldMap->y() + 36);
        m_searchPanel->move(m_searchPanel->x(), m_searchPanel->y() + 36);
        if (m_mapMaxMinAction->isChecked()) {
            m_shrinkHeightMargin = 109;
            m_growHeightMargin = 110;
            m_worldMap->resize(m_worldMap->width(), m_worldMap->height() - 72);
        }
    }
}

// --- layouts -------------------------------------------------------------

void MainWindow::toggleMapMaximised()
{
    if (m_mapMaxMinAction->isChecked())
        restoreMapLayout();
    else
        maximiseMapLayout();
}

void MainWindow::maximiseMapLayout()
{
    if (m_windows) m_windows->floatingSearch.showWindow();
    setMaximiseButton(true);
    m_searchPanel->hide();
    m_mapMaxMinAction->setChecked(true);
    m_worldMap->resize(outerWidth() - 8, m_worldMap->height());
    m_quickBar->setDown(QuickBar::Button::MapMaxMin, true);
    if (m_quickBarAction->isChecked()) {
        m_shrinkHeightMargin = 109;
        m_growHeightMargin = 110;
    } else {
        m_shrinkHeightMargin = 27;
        m_growHeightMargin = 74;
    }
    m_mapMaximised = true;
    setSizeable(true, QSize(420 - FrameExtraWidth, 420 - FrameExtraHeight));
}

void MainWindow::applyNormalLayout()
{
    m_mapMaximised = false;
    setMaximiseButton(false);
    setSizeable(false);
    setOuterSize(1024, 608);
    m_worldMap->setGeometry(m_worldMap->x(), 36, 583, 500);
    m_searchPanel->show();
    m_mapMaxMinAction->setChecked(false);
    m_quickBar->setDown(QuickBar::Button::MapMaxMin, false);
}

void MainWindow::restoreMapLayout()
{
    if (m_windows) m_windows->floatingSearch.hide();
    applyNormalLayout();
    if (!m_quickBarAction->isChecked()) {
        setOuterSize(outerWidth(), outerHeight() - 36);
        m_worldMap->move(m_worldMap->x(), m_worldMap->y() - 36);
    }
}

void MainWindow::applyResizeRule(int newWidth, int newHeight)
{
    if (!m_mapMaximised) return;
    if (newWidth < 420 || newHeight < 420) return;
    if (m_worldMap->width() > newWidth || m_worldMap->height() > newHeight) {
        m_worldMap->resize(newWidth - 8, newHeight - m_shrinkHeightMargin);
    } else if (m_worldMap->width() < newWidth || m_worldMap->height() < newHeight) {
        m_worldMap->resize(newWidth - 10, newHeight - m_growHeightMargin);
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
    if (m_mapMaximised && outer != m_lastOuter) applyResizeRule(outer.width(), outer.height());
    m_lastOuter = outer;
    m_statusBar->setGeometry(0, client()->height() - 18, client()->width(), 18);
    placeFindBox();
}

void MainWindow::placeFindBox()
{
    // Above the search panel, ending with it; in a narrow maximised window it
    // keeps clear of the quick bar's buttons.
    constexpr int Width = 285;
    const int left = std::max(m_quickBar->width() + 8, client()->width() - Width - 4);
    m_findBox->setGeometry(left, 5, Width, 26);
}
