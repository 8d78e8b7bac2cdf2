// The find boxes: Ctrl+F from any window, and what a found row does.

#include "MainWindow.h"

#include "areamaps/AreaWindows.h"
#include "areamaps/MapWindows.h"
#include "drops/DropGeneratorWindow.h"
#include "search/FindBox.h"
#include "search/FloatingSearchWindow.h"
#include "search/SpawnPresenter.h"
#include "worldmap/GridReadout.h"

#include <QAction>
#include <QApplication>
#include <QShortcut>

void MainWindow::buildFindShortcut()
{
    // Ctrl+F works in every window of the program, so it is a shortcut of the
    // application, apart from the main window's menu items.
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    shortcut->setContext(Qt::ApplicationShortcut);
    connect(shortcut, &QShortcut::activated, this, &MainWindow::focusFindBox);
}

void MainWindow::focusFindBox()
{
    if (m_windows) {
        FloatingSearchWindow& floating = m_windows->floatingSearch;
        const bool floatingInFront = QApplication::activeWindow() == &floating && floating.isVisible();
        // While the map is maximised without its quick bar, the floating
        // window's box is the one at hand.
        const bool onlyFloating = m_mapMaximised && !m_quickBarAction->isChecked();
        if (floatingInFront || onlyFloating) {
            floating.showWindow();
            floating.focusFindBox();
            return;
        }
    }
    if (!m_quickBarAction->isChecked()) toggleQuickBar();
    m_findBox->focusForFinding();
}

void MainWindow::showFound(const FindEntry& entry, QWidget* asking)
{
    if (!m_windows) return;
    switch (entry.kind) {
    case FindKind::Monster:
        m_windows->spawnPresenter.reveal(SearchCategory::Kind::Monster, entry.name, asking);
        break;
    case FindKind::Npc:
        m_windows->spawnPresenter.reveal(SearchCategory::Kind::Npc, entry.name, asking);
        break;
    case FindKind::Item:
        m_windows->dropGenerator.showItem(entry.name, ZorWindow::Focus::Keep);
        break;
    case FindKind::Place:
        openPlace(entry.area);
        if (entry.level > 0)
            if (MultiLevelMapWindow* levels = m_windows->areas.multiLevelWindow(entry.area))
                levels->selectFloor(entry.level);
        break;
    case FindKind::GridCell: {
        if (entry.row < 0 || entry.row >= 25 || entry.column < 1 || entry.column > 19) break;
        const QRect cell(
            QPoint(zor::GridColumnStarts[entry.column - 1], zor::GridRowStarts[entry.row]),
            QPoint(zor::GridColumnStarts[entry.column] - 1, zor::GridRowStarts[entry.row + 1] - 1));
        m_worldMap->showArea(cell);
        break;
    }
    }
}
