#pragma once

#include "common/ZorWindow.h"
#include "worldmap/WorldMapView.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <array>

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QSystemTrayIcon;
class QTimer;
class QuickBar;
class SearchPanel;

// The main window: the world map with its quick bar, the embedded search
// panel, the status bar, the main menu and the tray icon. Its pieces are
// implemented by feature: the layout and start-up in MainWindow.cpp, the
// menus in MainWindowMenus.cpp, the commands and the tray in
// MainWindowCommands.cpp, the two map layouts with the resize rule in
// MainWindowLayout.cpp, the place pins and their menu items in
// MainWindowPlaces.cpp, and loading the game tables in MainWindowTables.cpp.
class MainWindow : public ZorWindow {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    // Start values, the world map's start state, the quest profile folder,
    // then the monster and NPC tables.
    void initialise();
    // Wires the main window to the other windows once they all exist: the
    // check items follow their windows, and the floating search window ends
    // the maximised layout when it closes.
    void connectWindows();
    // Puts the tray icon on the desktop's tray. The window set does this
    // with the hidden windows, after the main window's first paint.
    void showTrayIcon();
    // Gives the program its icon (every window and the tray icon show it),
    // once. The start sets it right after the map's first frame.
    static void useProgramIcon();

    // --- main menu -------------------------------------------------------
    QMenu* fileMenu = nullptr;
    QAction* newAction = nullptr;
    QAction* quitAction = nullptr;
    QMenu* optionMenu = nullptr;
    QAction* dropGeneratorAction = nullptr;
    QAction* questAnalysisAction = nullptr;
    QAction* macrosAction = nullptr;
    QMenu* viewMenu = nullptr;
    QAction* gridAction = nullptr;
    QAction* quickBarAction = nullptr;
    QAction* mapMaxMinAction = nullptr;
    QAction* zoomInAction = nullptr;
    QAction* zoomOutAction = nullptr;
    QAction* zoomResetAction = nullptr;
    QAction* zoomWholeAction = nullptr;
    QMenu* townsMenu = nullptr;
    QAction* allTownsAction = nullptr;
    QMenu* dungeonsMenu = nullptr;
    QAction* allDungeonsAction = nullptr;
    // One check item per place, in the order of the world map's pins: the
    // six towns, then Dungeon 1 to 4.
    std::array<QAction*, WorldMapView::PlaceCount> placeActions{};
    QAction* mapsAction = nullptr;
    QMenu* helpMenu = nullptr;
    QAction* faqAction = nullptr;
    QAction* donationAction = nullptr;
    QAction* aboutAction = nullptr;

    // --- tray ------------------------------------------------------------
    QMenu* trayMenu = nullptr;
    QAction* trayShowAction = nullptr;
    QAction* trayAboutAction = nullptr;
    QAction* trayCloseAction = nullptr;
    QSystemTrayIcon* trayIcon = nullptr;

    // --- timers ----------------------------------------------------------
    QTimer* clockTimer = nullptr; // clock caption, 50 ms
    QTimer* abortTimer = nullptr; // closes the main window after abortStart(), 10 ms

    // --- controls --------------------------------------------------------
    QuickBar* quickBar = nullptr;
    SearchPanel* searchPanel = nullptr;
    QStatusBar* statusBar = nullptr;
    QLabel* gridReadoutLabel = nullptr;
    QLabel* creditLabel = nullptr;
    QLabel* zoomLabel = nullptr; // the map's zoom, shown while it is not 100 %

    WorldMapView* worldMap() const { return m_worldMap; }

    // --- map layouts -----------------------------------------------------
    bool mapMaximised = false;
    int shrinkHeightMargin = 109;
    int growHeightMargin = 110;

    // Outer window size as the layouts give it (frame and title bar included),
    // independent of the window manager's decorations.
    static constexpr int FrameExtraWidth = 8;
    static constexpr int FrameExtraHeight = 54;
    QSize outerSize() const;
    void setOuterSize(int width, int height);
    int outerWidth() const { return outerSize().width(); }
    int outerHeight() const { return outerSize().height(); }

    void maximiseMapLayout();
    void restoreMapLayout();

    // Removes or adds the maximise button of the title bar.
    void setMaximiseButton(bool shown);

public slots:
    // File
    void startOver();
    void closeProgram();
    // Option
    void toggleDropGenerator();
    void toggleQuestAnalysis();
    void toggleMacroEditor();
    // View
    void toggleGrid();
    void toggleQuickBar();
    void toggleMapMaximised();
    void toggleMaps();
    void toggleAllTowns();
    void toggleAllDungeons();
    void togglePlace(int index);
    // Help
    void showFaq();
    void showDonation();
    void showAbout();
    // Tray
    void showFromTray();
    void showTrayMenu();
    // Timers
    void updateClock();
    void closeAfterAbort();
    // Search panel
    void chooseSearchCategory();

    // A click on a place's pin: its area window opens, the others close.
    void openPlace(int index);
    // The pointer moved over the window's own surface or over the quick bar.
    void trackPointerOverWindow();
    void trackPointerOverQuickBar();

    // The resize rule, run for every new outer size of the main window.
    void applyResizeRule(int newWidth, int newHeight);

protected:
    bool canClose() override;
    void handleClose() override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // A failed data load: closes the window, without the close question, as
    // soon as it is shown and every window exists.
    void stopAfterFailedStart();
    // "Show all towns" (true) or "Show all Dungeons" (false): all pins of the
    // group and their items follow the group's new state.
    void togglePlaceGroup(bool towns);
    // The normal layout: fixed 1024 x 608 window, map beside the search panel,
    // map max/min released.
    void applyNormalLayout();
    // Loads monsterTable and npcTable (the last steps of initialise()).
    void loadGameTables();
    void buildLayout();
    void buildMenus();
    void buildTray();
    // The minimised main window goes to the tray, with every other window of
    // the program that is on screen.
    void hideInTray();

    WorldMapView* m_worldMap = nullptr;
    // The windows that went to the tray with the main window.
    QList<QPointer<ZorWindow>> m_hiddenInTray;
    QSize m_lastOuter;
};

// The program's main window, created and destroyed by the window set.
extern MainWindow* mainWindow;
