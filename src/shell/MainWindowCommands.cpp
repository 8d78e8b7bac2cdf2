// The main window's commands: New, Close, the tool-window toggles, "Maps",
// the help windows, the tray icon, the two timers and the close question.

#include "MainWindow.h"

#include "ClockText.h"
#include "QuickBar.h"
#include "WindowSet.h"
#include "areamaps/AreaMapEvents.h"
#include "areamaps/AreaWindows.h"
#include "common/Prompts.h"
#include "common/Settings.h"
#include "common/StartAbort.h"
#include "drops/DropGeneratorWindow.h"
#include "help/AboutWindow.h"
#include "help/DonationWindow.h"
#include "help/FaqWindow.h"
#include "macros/MacroEditorWindow.h"
#include "quests/QuestWindow.h"
#include "search/FloatingSearchWindow.h"
#include "search/SearchPanel.h"
#include "worldmap/MapLayers.h"
#include "worldmap/Markers.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QScrollArea>
#include <QSystemTrayIcon>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QWindowStateChangeEvent>

namespace {

// Shows or hides a tool window from its check item; the window unchecks the
// item itself when it closes, the toggle sets the mark as the command says.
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

} // namespace

void MainWindow::buildTray()
{
    trayMenu = new QMenu(this);
    trayMenu->setObjectName(QStringLiteral("PopupMenu1"));
    trayShowAction = trayMenu->addAction(QStringLiteral("Show programm"));
    trayShowAction->setObjectName(QStringLiteral("Showprogramm1"));
    trayMenu->addSeparator()->setObjectName(QStringLiteral("N5"));
    trayAboutAction = trayMenu->addAction(QStringLiteral("Info"));
    trayAboutAction->setObjectName(QStringLiteral("Info2"));
    trayCloseAction = trayMenu->addAction(QStringLiteral("Close"));
    trayCloseAction->setObjectName(QStringLiteral("Close1"));
    connect(trayShowAction, &QAction::triggered, this, &MainWindow::showFromTray);
    connect(trayAboutAction, &QAction::triggered, this, &MainWindow::showAbout);
    connect(trayCloseAction, &QAction::triggered, this, &MainWindow::closeProgram);

    trayIcon = new QSystemTrayIcon(this);
    trayIcon->setObjectName(QStringLiteral("CoolTrayIcon1"));
    trayIcon->setToolTip(QStringLiteral("ZOR-World -> %1").arg(QLatin1String(zor::settings::HomePageUrl)));
    trayIcon->setContextMenu(trayMenu);
    connect(trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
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
    trayIcon->setIcon(QApplication::windowIcon());
    trayIcon->show();
}

// --- File ------------------------------------------------------------------

void MainWindow::startOver()
{
    searchPanel->resetToStart();
    m_worldMap->resetZoom();
    m_worldMap->setScrollV(0);
    m_worldMap->setScrollH(0);
    if (floatingSearchWindow) floatingSearchWindow->hide();
    questAnalysisAction->setChecked(false);
    if (questWindow) questWindow->closeWindow();
    if (dropGeneratorWindow) dropGeneratorWindow->closeWindow();
    dropGeneratorAction->setChecked(false);
    if (macroEditorWindow) macroEditorWindow->closeWindow();
    macrosAction->setChecked(false);
    for (AreaMapWindow* window : allAreaWindows())
        if (window) window->closeWindow();
    m_worldMap->clearSpawnOverlay();

    quickBar->gridButton->setChecked(false);
    gridAction->setChecked(false);
    m_worldMap->setGridShown(false);

    for (int i = 0; i < WorldMapView::PlaceCount; ++i) {
        m_worldMap->markers[i]->hide();
        placeActions[i]->setChecked(false);
    }
    allTownsAction->setChecked(false);
    quickBar->townsButton->setChecked(false);
    allDungeonsAction->setChecked(false);
    quickBar->dungeonsButton->setChecked(false);

    if (!quickBarAction->isChecked()) searchPanel->move(searchPanel->x(), searchPanel->y() + 36);
    quickBar->show();
    quickBarAction->setChecked(true);

    applyNormalLayout();
}

void MainWindow::closeProgram()
{
    closeWindow();
}

// --- Option ----------------------------------------------------------------

void MainWindow::toggleDropGenerator()
{
    toggleToolWindow(dropGeneratorAction, dropGeneratorWindow);
}

void MainWindow::toggleQuestAnalysis()
{
    toggleToolWindow(questAnalysisAction, questWindow);
}

void MainWindow::toggleMacroEditor()
{
    toggleToolWindow(macrosAction, macroEditorWindow);
}

// --- View: Maps --------------------------------------------------------------

void MainWindow::toggleMaps()
{
    if (mapsAction->isChecked()) {
        // The island window is not closed here.
        for (AreaMapWindow* window : allAreaWindows())
            if (window && window != static_cast<AreaMapWindow*>(islandWindow)) window->closeWindow();
    } else if (dungeon1Window) {
        dungeon1Window->showWindow(ZorWindow::Focus::Keep);
    }
    // The item shows whether a town or dungeon window is open, whatever the
    // command could do.
    mapsAction->setChecked(townOrDungeonWindowShown());
}

// --- Help ------------------------------------------------------------------

void MainWindow::showFaq()
{
    if (faqWindow) faqWindow->showWindow();
}

void MainWindow::showDonation()
{
    if (donationWindow) donationWindow->showWindow();
}

void MainWindow::showAbout()
{
    if (!aboutWindow) return;
    aboutWindow->showWindow();
    aboutWindow->versionLabel->setText(
        QStringLiteral("Version %1").arg(QLatin1String(zor::settings::VersionText)));
    aboutWindow->versionLabel->adjustSize();
}

// --- Tray ------------------------------------------------------------------

void MainWindow::showFromTray()
{
    // The windows that went to the tray with the main window come back as they
    // were: floors, switcher texts and dots included.
    const QList<QPointer<ZorWindow>> windows = std::exchange(m_hiddenInTray, {});
    for (const QPointer<ZorWindow>& window : windows)
        if (window) window->reappear();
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
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<ZorWindow*>(widget);
        if (!window || window == this || !window->isVisible()) continue;
        m_hiddenInTray.append(window);
        window->hide();
    }
    hide();
}

void MainWindow::showTrayMenu()
{
    trayMenu->popup(QCursor::pos());
}

void MainWindow::changeEvent(QEvent* event)
{
    ZorWindow::changeEvent(event);
    // Minimising hides the window in the tray, but only where a tray exists:
    // without one the player could never get the window back.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized) &&
        QSystemTrayIcon::isSystemTrayAvailable() && trayIcon && trayIcon->isVisible()) {
        QTimer::singleShot(0, this, &MainWindow::hideInTray);
    }
}

// --- Timers ----------------------------------------------------------------

void MainWindow::updateClock()
{
    const QString caption =
        QStringLiteral("ZOR-World - ") + clockText(QLocale::system(), QTime::currentTime());
    if (windowTitle() != caption) setWindowTitle(caption);
}

void MainWindow::closeAfterAbort()
{
    // Error messages of later loaders run their own event loops during
    // start-up; the close waits until the main window has been shown, so
    // every message is seen and the close really ends the program. Nor does it
    // close while the hidden windows are still being created.
    if (!isVisible() || !windowSetComplete()) return;
    abortTimer->stop();
    closeWindow();
}

void MainWindow::stopAfterFailedStart()
{
    abortTimer->start();
    // While the main window is not shown yet, or windows are still being
    // created, the request has no effect; the close timer ends the program
    // once the event loop runs.
    if (isVisible() && windowSetComplete()) closeWindow();
}

// --- Search panel ------------------------------------------------------------

void MainWindow::chooseSearchCategory()
{
    searchPanel->chooseCategory();
}

// --- Close question ----------------------------------------------------------

bool MainWindow::canClose()
{
    if (startAborted) return true;
    // Ticks the player has not applied yet are applied or dropped first, so
    // the question below knows whether the profile has unsaved changes.
    if (questWindow) questWindow->settleUnappliedSteps();
    const QString text =
        questProfileModified
            ? QStringLiteral("Are you sure to close the programm without save your quest profil?")
            : QStringLiteral("Are you sure to close the Programm?");
    return prompts().askYesNo(this, QStringLiteral("Warning"), text);
}

void MainWindow::connectWindows()
{
    // The tool windows uncheck their item when they close.
    connect(dropGeneratorWindow, &ZorWindow::closed, dropGeneratorAction,
            [this] { dropGeneratorAction->setChecked(false); });
    connect(questWindow, &ZorWindow::closed, questAnalysisAction,
            [this] { questAnalysisAction->setChecked(false); });
    connect(macroEditorWindow, &ZorWindow::closed, macrosAction, [this] { macrosAction->setChecked(false); });
    // Closing the floating search window ends the maximised map layout.
    connect(floatingSearchWindow, &ZorWindow::closed, this, [this] {
        if (mapMaximised) restoreMapLayout();
    });
    // Pointer moves over the Dungeon 2 window hide the world map's Dungeon 2
    // label, also where the window covers its pin.
    connect(dungeon2Window, &Dungeon2MapWindow::pointerMoved, m_worldMap,
            [this] { m_worldMap->markerLabels[7]->hide(); });
}

void MainWindow::handleClose()
{
    clockTimer->stop();
    abortTimer->stop();
    if (trayIcon) trayIcon->hide();
    QCoreApplication::exit(0);
}
