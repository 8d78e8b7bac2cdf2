// The main window's commands: New, Close, the tool-window toggles, "Maps",
// the help windows, the tray icon, the two timers and the close question.

#include "MainWindow.h"

#include "QuickBar.h"
#include "WindowStacking.h"
#include "areamaps/AreaWindows.h"
#include "areamaps/MarksWindow.h"
#include "common/Prompts.h"
#include "common/Settings.h"
#include "drops/DropGeneratorWindow.h"
#include "help/AboutWindow.h"
#include "help/DonationWindow.h"
#include "help/FaqWindow.h"
#include "macros/MacroEditorWindow.h"
#include "quests/QuestWindow.h"
#include "search/FloatingSearchWindow.h"
#include "search/SearchPanel.h"
#include "search/SpawnPresenter.h"
#include "worldmap/Markers.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QHideEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QScrollArea>
#include <QShowEvent>
#include <QSystemTrayIcon>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <initializer_list>

namespace {

// Shows or hides a tool window from its check item; the window unchecks the
// item itself when it closes, the toggle sets the mark as the command says.
// Without the window (before every window exists) only the mark changes.
void toggleToolWindow(QAction* item, ZorWindow* window)
{
    if (item->isChecked()) {
        if (window) window->closeWindow();
        item->setChecked(false);
    } else {
        if (window) window->showWindow();
        item->setChecked(true);
    }
}

// A tool window's item is ticked while the window is open, whoever opened it.
void followOpenAndClose(ZorWindow& window, QAction* item)
{
    QObject::connect(&window, &ZorWindow::opened, item, [item] { item->setChecked(true); });
    QObject::connect(&window, &ZorWindow::closed, item, [item] { item->setChecked(false); });
}

} // namespace

void MainWindow::buildTray()
{
    m_stacking = new WindowStacking(this);
    m_trayMenu = new QMenu(this);
    m_trayMenu->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* trayShowAction = m_trayMenu->addAction(QStringLiteral("Show programm"));
    trayShowAction->setObjectName(QStringLiteral("Showprogramm1"));
    m_trayMenu->addSeparator()->setObjectName(QStringLiteral("N5"));
    QAction* trayAboutAction = m_trayMenu->addAction(QStringLiteral("Info"));
    trayAboutAction->setObjectName(QStringLiteral("Info2"));
    QAction* trayCloseAction = m_trayMenu->addAction(QStringLiteral("Close"));
    trayCloseAction->setObjectName(QStringLiteral("Close1"));
    connect(trayShowAction, &QAction::triggered, this, &MainWindow::showFromTray);
    connect(trayAboutAction, &QAction::triggered, this, &MainWindow::showAbout);
    connect(trayCloseAction, &QAction::triggered, this, &MainWindow::closeProgram);

    m_trayIcon = new QSystemTrayIcon(this);
    m_trayIcon->setObjectName(QStringLiteral("CoolTrayIcon1"));
    m_trayIcon->setToolTip(QStringLiteral("ZOR-World -> %1").arg(QLatin1String(zor::settings::HomePageUrl)));
    m_trayIcon->setContextMenu(m_trayMenu);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) showTrayMenu();
    });
}

void MainWindow::useProgramIcon()
{
    if (QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/ui/zor-world.png")));
}

void MainWindow::showTrayIcon()
{
    // Asking the desktop for a tray (a D-Bus round trip) waits until the
    // map is on screen.
    useProgramIcon();
    m_trayIcon->setIcon(QApplication::windowIcon());
    m_trayIcon->show();
}

// --- File ------------------------------------------------------------------

void MainWindow::startOver()
{
    m_searchPanel->resetToStart();
    m_worldMap->resetZoom();
    m_worldMap->setScrollV(0);
    m_worldMap->setScrollH(0);
    if (m_windows) m_windows->floatingSearch.hide();
    m_questAnalysisAction->setChecked(false);
    if (m_windows) m_windows->quests.closeWindow();
    if (m_windows) m_windows->dropGenerator.closeWindow();
    m_dropGeneratorAction->setChecked(false);
    if (m_windows) m_windows->macroEditor.closeWindow();
    m_macrosAction->setChecked(false);
    if (m_windows) m_windows->marks.closeWindow();
    m_marksAction->setChecked(false);
    if (m_windows) m_windows->areas.closeAll();
    m_worldMap->clearSpawnOverlay();

    hideGridAndPins();

    if (!m_quickBarAction->isChecked()) m_searchPanel->move(m_searchPanel->x(), m_searchPanel->y() + 36);
    m_quickBar->show();
    m_quickBarAction->setChecked(true);

    applyNormalLayout();
}

void MainWindow::closeProgram()
{
    closeWindow();
}

// --- Option ----------------------------------------------------------------

void MainWindow::toggleDropGenerator()
{
    toggleToolWindow(m_dropGeneratorAction, m_windows ? &m_windows->dropGenerator : nullptr);
}

void MainWindow::toggleQuestAnalysis()
{
    toggleToolWindow(m_questAnalysisAction, m_windows ? &m_windows->quests : nullptr);
}

void MainWindow::toggleMacroEditor()
{
    toggleToolWindow(m_macrosAction, m_windows ? &m_windows->macroEditor : nullptr);
}

// --- View: Maps --------------------------------------------------------------

void MainWindow::toggleMaps()
{
    if (!m_windows) return;
    AreaWindows& areas = m_windows->areas;
    if (m_mapsAction->isChecked()) {
        // The island window is not closed here.
        areas.closeTownsAndDungeons();
    } else if (AreaMapWindow* dungeon1 = areas.window(Area::Dungeon1)) {
        dungeon1->showWindow(ZorWindow::Focus::Keep);
    }
    // The item shows whether a town or dungeon window is open, whatever the
    // command could do.
    m_mapsAction->setChecked(areas.townOrDungeonShown());
}

void MainWindow::toggleMarks()
{
    toggleToolWindow(m_marksAction, m_windows ? &m_windows->marks : nullptr);
}

// --- Help ------------------------------------------------------------------

void MainWindow::showFaq()
{
    if (m_windows) m_windows->faq.showWindow();
}

void MainWindow::showDonation()
{
    if (m_windows) m_windows->donation.showWindow();
}

void MainWindow::showAbout()
{
    if (!m_windows) return;
    m_windows->about.showWindow();
    m_windows->about.setVersionText(
        QStringLiteral("Version %1").arg(QLatin1String(zor::settings::VersionText)));
}

// --- Tray ------------------------------------------------------------------

void MainWindow::showFromTray()
{
    // The windows that went to the tray with the main window come back as they
    // were: floors, switcher texts and dots included. Each is raised as it
    // comes back, bottom first, so they lie on one another as they did.
    const QList<QPointer<ZorWindow>> windows = std::exchange(m_hiddenInTray, {});
    for (const QPointer<ZorWindow>& window : windows) {
        if (!window) continue;
        window->reappear();
        window->raise();
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void MainWindow::hideInTray()
{
    if (!(windowState() & Qt::WindowMinimized)) return;
    // Only the tray icon remains: the program's other windows go with the main
    // window and come back with it.
    QList<ZorWindow*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<ZorWindow*>(widget);
        if (window && window != this && window->isVisible()) shown.append(window);
    }
    std::stable_sort(shown.begin(), shown.end(), [this](const ZorWindow* a, const ZorWindow* b) {
        return m_stacking->height(a) < m_stacking->height(b);
    });
    for (ZorWindow* window : shown) {
        m_hiddenInTray.append(window);
        window->hide();
    }
    hide();
}

void MainWindow::showTrayMenu()
{
    m_trayMenu->popup(QCursor::pos());
}

void MainWindow::changeEvent(QEvent* event)
{
    ZorWindow::changeEvent(event);
    // Minimising hides the window in the tray, but only where a tray exists:
    // without one the player could never get the window back.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized) &&
        QSystemTrayIcon::isSystemTrayAvailable() && m_trayIcon && m_trayIcon->isVisible()) {
        QTimer::singleShot(0, this, &MainWindow::hideInTray);
    }
}

// --- Timers ----------------------------------------------------------------

void MainWindow::updateClock()
{
    const QTime now = QTime::currentTime();
    const QString caption = QStringLiteral("ZOR-World - ") + m_clockText.text(QLocale::system(), now);
    if (windowTitle() != caption) setWindowTitle(caption);
    // The next wake is when the next second begins. A hidden window (in the
    // tray) is not woken at all: showing it sets the caption again.
    if (isVisible() && !m_closing) m_clockTimer->start(msUntilNextSecond(now));
}

void MainWindow::showEvent(QShowEvent* event)
{
    // Before the window reaches the screen: its caption is right at once.
    updateClock();
    ZorWindow::showEvent(event);
}

void MainWindow::hideEvent(QHideEvent* event)
{
    ZorWindow::hideEvent(event);
    // A minimised window stays visible (its caption shows in the task bar);
    // one that is hidden, in the tray or closed, no longer needs the clock.
    if (!isVisible()) m_clockTimer->stop();
}

void MainWindow::closeAfterAbort()
{
    // Error messages of later loaders run their own event loops during
    // start-up; the close waits until the main window has been shown, so
    // every message is seen and the close really ends the program. Nor does it
    // close while the hidden windows are still being created.
    if (!isVisible() || !m_windows) return;
    m_abortTimer->stop();
    closeWindow();
}

void MainWindow::stopAfterFailedStart()
{
    m_startStopped = true;
    m_abortTimer->start();
    // While the main window is not shown yet, or windows are still being
    // created, the request has no effect; the close timer ends the program
    // once the event loop runs.
    if (isVisible() && m_windows) closeWindow();
}

// --- Search panel ------------------------------------------------------------

void MainWindow::chooseSearchCategory()
{
    m_searchPanel->chooseCategory();
}

// --- Close question ----------------------------------------------------------

bool MainWindow::canClose()
{
    if (m_startStopped) return true;
    // Unsaved macros are asked about first, with the macro editor's own
    // question: No keeps the program running and the text as it is.
    if (m_windows && !m_windows->macroEditor.confirmDiscard()) return false;
    // Ticks the player has not applied yet are applied or dropped first, so
    // the question below knows whether the profile has unsaved changes.
    if (m_windows) m_windows->quests.settleUnappliedSteps();
    const QString text =
        m_windows && m_windows->quests.isProfileModified()
            ? QStringLiteral("Are you sure to close the programm without save your quest profil?")
            : QStringLiteral("Are you sure to close the Programm?");
    return prompts().askYesNo(this, QStringLiteral("Warning"), text);
}

void MainWindow::hideGridAndPins()
{
    m_quickBar->setDown(QuickBar::Button::Grid, false);
    m_gridAction->setChecked(false);
    m_worldMap->setGridShown(false);
    for (const MarkerPlace& place : markerPlaces) {
        m_worldMap->setPinShown(place.area, false);
        placeAction(place.area)->setChecked(false);
    }
    m_allTownsAction->setChecked(false);
    m_quickBar->setDown(QuickBar::Button::Towns, false);
    m_allDungeonsAction->setChecked(false);
    m_quickBar->setDown(QuickBar::Button::Dungeons, false);
}

void MainWindow::useWindows(const Windows& windows)
{
    if (m_windows) return;
    m_windows.emplace(windows);
    // How the other windows lie is followed from the start, for the tray.
    for (ZorWindow* window : std::initializer_list<ZorWindow*>{
             &windows.donation, &windows.about, &windows.faq, &windows.floatingSearch, &windows.quests,
             &windows.dropGenerator, &windows.macroEditor, &windows.marks})
        m_stacking->track(window);
    windows.areas.forEach([this](AreaMapWindow& window) { m_stacking->track(&window); });
    // The floating search window stands in for the main window's search
    // panel: the main window's keys work while it is active too.
    for (QAction* item : {m_gridAction, m_quickBarAction, m_mapMaxMinAction, m_zoomInAction, m_zoomOutAction,
                          m_zoomResetAction})
        windows.floatingSearch.addAction(item);
    // The tool windows tick their item while they are open.
    followOpenAndClose(windows.dropGenerator, m_dropGeneratorAction);
    followOpenAndClose(windows.quests, m_questAnalysisAction);
    followOpenAndClose(windows.macroEditor, m_macrosAction);
    followOpenAndClose(windows.marks, m_marksAction);
    // "Maps" shows whether a town or dungeon window is open, whatever opened
    // or closed it.
    connect(&windows.areas, &AreaWindows::townOrDungeonShownChanged, m_mapsAction, &QAction::setChecked);
    // Closing the floating search window ends the maximised map layout.
    connect(&windows.floatingSearch, &ZorWindow::closed, this, [this] {
        if (m_mapMaximised) restoreMapLayout();
    });
    // Pointer moves over the Dungeon 2 window hide the world map's Dungeon 2
    // label, also where the window covers its pin.
    if (AreaMapWindow* dungeon2 = windows.areas.window(Area::Dungeon2))
        connect(dungeon2, &AreaMapWindow::pointerMoved, m_worldMap,
                [this] { m_worldMap->hidePinLabel(Area::Dungeon2); });
    // The search panel's results show through the spawn presenter.
    windows.spawnPresenter.showResultsOf(m_searchPanel);
    // The floating window's find box acts as the main window's does.
    connect(&windows.floatingSearch, &FloatingSearchWindow::found, this,
            [this](const FindEntry& entry) { showFound(entry, &m_windows->floatingSearch); });
}

void MainWindow::handleClose()
{
    m_closing = true;
    m_clockTimer->stop();
    m_abortTimer->stop();
    if (m_trayIcon) m_trayIcon->hide();
    QCoreApplication::exit(0);
}
