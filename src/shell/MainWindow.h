#pragma once

#include "ClockText.h"
#include "common/ZorWindow.h"
#include "gamedata/Area.h"
#include "worldmap/WorldMapView.h"

#include <QList>
#include <QPointer>
#include <QSize>

#include <array>
#include <optional>

class AboutWindow;
class AreaWindows;
class DonationWindow;
class DropGeneratorWindow;
class FaqWindow;
class FindBox;
class FindIndex;
struct FindEntry;
class FloatingSearchWindow;
class GameData;
class MacroEditorWindow;
class MarksWindow;
class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QSystemTrayIcon;
class QTimer;
class QuestWindow;
class QuickBar;
class SearchCategory;
class SearchPanel;
class SpawnPresenter;
struct StoredSession;
class WindowStacking;

// The main window: the world map with its quick bar, the embedded search
// panel, the status bar, the main menu and the tray icon. Its pieces are
// implemented by feature: the layout and start-up in MainWindow.cpp, the
// menus in MainWindowMenus.cpp, the commands and the tray in
// MainWindowCommands.cpp, the two map layouts with the resize rule in
// MainWindowLayout.cpp, and the place pins and their menu items in
// MainWindowPlaces.cpp.
class MainWindow : public ZorWindow {
    Q_OBJECT
public:
    // `mapTiles`: the map's first tiles, decoded ahead (startDecodingMap).
    MainWindow(const GameData& data, SearchCategory& category, const FindIndex& findIndex, Prompts& prompts,
               MapTiles::DecodesAhead mapTiles = {});
    ~MainWindow() override;

    // Starts decoding the tiles the map's first frame shows in the normal
    // layout on a screen of `ratio`, so that they decode while the windows
    // are built.
    static MapTiles::DecodesAhead startDecodingMap(double ratio);

    // The program's other windows, which the main window's commands open and
    // close, and the spawn presenter its search panel shows results with.
    struct Windows {
        DonationWindow& donation;
        AboutWindow& about;
        FaqWindow& faq;
        AreaWindows& areas;
        SpawnPresenter& spawnPresenter;
        FloatingSearchWindow& floatingSearch;
        QuestWindow& quests;
        DropGeneratorWindow& dropGenerator;
        MacroEditorWindow& macroEditor;
        MarksWindow& marks;
    };
    // Hands the main window the other windows once they all exist, and wires
    // it to them: the check items follow their windows, "Maps" follows the
    // area windows, and the floating search window ends the maximised layout
    // when it closes. Until then the commands that open them do nothing.
    void useWindows(const Windows& windows);

    // Puts the tray icon on the desktop's tray. The window set does this
    // with the hidden windows, after the main window's first paint.
    void showTrayIcon();
    // Gives the program its icon (every window and the tray icon show it),
    // once. The start sets it right after the map's first frame.
    static void useProgramIcon();

    // A data file failed to load: the window closes, without the close
    // question, as soon as it is shown and every window exists.
    void stopAfterFailedStart();
    bool isStartStopped() const { return m_startStopped; }

    // The map component the window shows; the spawn presenter paints on it.
    WorldMapView& worldMap() const { return *m_worldMap; }

    // --- map layouts -----------------------------------------------------
    bool isMapMaximised() const { return m_mapMaximised; }
    // The margins the resize rule keeps below the map while it shrinks and
    // while it grows.
    int shrinkHeightMargin() const { return m_shrinkHeightMargin; }
    int growHeightMargin() const { return m_growHeightMargin; }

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

    // --- the last session (MainWindowSession.cpp) -------------------------
    // The world map's view, the grid, the quick bar, the pins and the layout.
    void storeViewIn(StoredSession& session) const;
    // Gives them back, before the window first shows: all but the map's zoom
    // and scroll position, which need the shown map (restoreMapView).
    void restoreView(const StoredSession& session);
    void restoreMapView(const StoredSession& session);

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
    void toggleMarks();
    void toggleAllTowns();
    void toggleAllDungeons();
    void togglePlace(Area area);
    // "Reset layout": the map, its pins and the layout as at the first start,
    // and every window back to its first place.
    void resetLayout();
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
    void openPlace(Area area);

    // Find box: Ctrl+F from any window of the program puts the focus in the
    // find box of the window in front (the floating search window's while it
    // is active), showing the quick bar that holds the main window's box if
    // it is hidden.
    void focusFindBox();
    // Acts on a row of a find box: a monster or an NPC is shown and selected
    // in the search panels, an item opens the drop generator on its droppers,
    // a place opens its map (on the floor or cave found), a grid cell is
    // brought to the middle of the world map and ringed. Map windows opened
    // here leave the focus where it is; `asking` is the window of the box,
    // for messages.
    void showFound(const FindEntry& entry, QWidget* asking);
    // The pointer moved over the window's own surface or over the quick bar.
    void trackPointerOverWindow();
    void trackPointerOverQuickBar();

    // The resize rule, run for every new outer size of the main window.
    void applyResizeRule(int newWidth, int newHeight);

protected:
    bool canClose() override;
    void handleClose() override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // "Show all towns" (true) or "Show all Dungeons" (false): all pins of the
    // group and their items follow the group's new state.
    void togglePlaceGroup(bool towns);
    // The normal layout: fixed 1024 x 608 window, map beside the search panel,
    // map max/min released.
    void applyNormalLayout();
    void buildLayout(const GameData& data, SearchCategory& category, const FindIndex& findIndex,
                     MapTiles::DecodesAhead mapTiles);
    // The find box sits at the right end of the quick bar's row.
    void placeFindBox();
    void buildMenus();
    void buildTray();
    void buildFindShortcut();
    // The minimised main window goes to the tray, with every other window of
    // the program that is on screen.
    void hideInTray();
    // Pins, grid and quick bar as at the first start.
    // The grid and every pin off, with their menu items and buttons.
    void hideGridAndPins();
    void resetMapExtras();
    // The check item of a place's pin.
    QAction* placeAction(Area area) const;

    std::optional<Windows> m_windows;

    // --- main menu -------------------------------------------------------
    QAction* m_newAction = nullptr;
    QAction* m_quitAction = nullptr;
    QAction* m_dropGeneratorAction = nullptr;
    QAction* m_questAnalysisAction = nullptr;
    QAction* m_macrosAction = nullptr;
    QAction* m_gridAction = nullptr;
    QAction* m_quickBarAction = nullptr;
    QAction* m_mapMaxMinAction = nullptr;
    QAction* m_zoomInAction = nullptr;
    QAction* m_zoomOutAction = nullptr;
    QAction* m_zoomResetAction = nullptr;
    QAction* m_zoomWholeAction = nullptr;
    QAction* m_allTownsAction = nullptr;
    QAction* m_allDungeonsAction = nullptr;
    // One check item per pin, in the order of the world map's pins
    // (markerPlaces): the six towns, then Dungeon 1 to 4.
    std::array<QAction*, WorldMapView::PlaceCount> m_placeActions{};
    QAction* m_mapsAction = nullptr;
    QAction* m_marksAction = nullptr;
    QAction* m_resetLayoutAction = nullptr;
    QAction* m_faqAction = nullptr;
    QAction* m_donationAction = nullptr;
    QAction* m_aboutAction = nullptr;

    // --- tray ------------------------------------------------------------
    QMenu* m_trayMenu = nullptr;
    QSystemTrayIcon* m_trayIcon = nullptr;

    // --- timers ----------------------------------------------------------
    QTimer* m_clockTimer = nullptr; // clock caption, at the start of each second while shown
    QTimer* m_abortTimer = nullptr; // closes the main window after a failed start, 10 ms
    ClockText m_clockText;

    // --- controls --------------------------------------------------------
    QuickBar* m_quickBar = nullptr;
    FindBox* m_findBox = nullptr;
    SearchPanel* m_searchPanel = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_gridReadoutLabel = nullptr;
    QLabel* m_zoomLabel = nullptr; // the map's zoom, shown while it is not 100 %
    WorldMapView* m_worldMap = nullptr;

    // --- state -----------------------------------------------------------
    bool m_mapMaximised = false;
    int m_shrinkHeightMargin = 109;
    int m_growHeightMargin = 110;
    bool m_startStopped = false;
    bool m_closing = false; // the close handling ran: the clock stays stopped
    // The windows that went to the tray with the main window, bottom first.
    QList<QPointer<ZorWindow>> m_hiddenInTray;
    // How the other windows lie on the desktop, for their way back.
    WindowStacking* m_stacking = nullptr;
    QSize m_lastOuter;
};
