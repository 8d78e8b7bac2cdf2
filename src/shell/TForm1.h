#pragma once

#include "shell/ZorWindow.h"

#include <QPoint>
#include <array>

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QStatusBar;
class QSystemTrayIcon;
class QTimer;
class OverlayLayer;
class PictureLayer;
class SpawnOverlay;
class TFilterFrame;
class Tschnellleiste;
class MarkerPin;
class MarkerLabel;

// The main window: the world map with its quick bar, the embedded search
// panel, the status bar, the main menu and the tray icon. Its pieces are
// implemented by feature: the layout and start-up here and in TForm1.cpp,
// the menus in TForm1Menus.cpp, the commands in TForm1Commands.cpp, the
// viewport in worldmap/TForm1Viewport.cpp, the markers and the grid readout
// in worldmap/.
class TForm1 : public ZorWindow {
    Q_OBJECT
public:
    TForm1();
    ~TForm1() override;

    // The creation handler: start values, world map start state, the quest
    // profile folder, then the monster and NPC tables.
    void FormCreate();

    // --- main menu -------------------------------------------------------
    QMenu* Datei1 = nullptr;
    QAction* Neu1 = nullptr;
    QAction* Beenden1 = nullptr;
    QMenu* Option1 = nullptr;
    QAction* DropListe1 = nullptr;
    QAction* QuestAnalyse1 = nullptr;
    QAction* ZORMacros1 = nullptr;
    QMenu* Ansicht1 = nullptr;
    QAction* Raster1 = nullptr;
    QAction* Schnellleiste1 = nullptr;
    QAction* kartemaximieren = nullptr;
    QMenu* Stdte1 = nullptr;
    QAction* menueallestaedte = nullptr;
    QAction* menuestadt1 = nullptr;
    QAction* menuestadt2 = nullptr;
    QAction* menuestadt3 = nullptr;
    QAction* menuestadt4 = nullptr;
    QAction* menuestadt5 = nullptr;
    QAction* menuestadt6 = nullptr;
    QMenu* Dungeon1 = nullptr;
    QAction* menuealledungeons = nullptr;
    QAction* menuedung1 = nullptr;
    QAction* menuedung2 = nullptr;
    QAction* menuedung3 = nullptr;
    QAction* menuedung4 = nullptr;
    QAction* menuemap1 = nullptr;
    QMenu* Hilfe1 = nullptr;
    QAction* BeschreibungdesProgramms1 = nullptr;
    QAction* Spenden1 = nullptr;
    QAction* Info1 = nullptr;

    // --- tray ------------------------------------------------------------
    QMenu* PopupMenu1 = nullptr;
    QAction* Showprogramm1 = nullptr;
    QAction* Info2 = nullptr;
    QAction* Close1 = nullptr;
    QSystemTrayIcon* CoolTrayIcon1 = nullptr;

    // --- timers ----------------------------------------------------------
    QTimer* Timer1 = nullptr; // clock caption, 50 ms
    QTimer* Timer2 = nullptr; // closes the main window after AbortStart, 10 ms

    // --- controls --------------------------------------------------------
    Tschnellleiste* schnellleiste = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    PictureLayer* Karte = nullptr;      // the world map picture, 1280 x 1908
    OverlayLayer* rasterbild = nullptr; // the grid picture, 1280 x 1700, hidden at start
    OverlayLayer* spawn = nullptr;      // the world map's spawn overlay, 1280 x 1700
    TFilterFrame* FilterFrame1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusPanel0 = nullptr; // grid readout
    QLabel* StatusPanel1 = nullptr; // credit line

    // Town and dungeon markers with their hover labels, in the order
    // stadt1 .. stadt6, D1Bild .. D4Bild.
    std::array<MarkerPin*, 10> markers{};
    std::array<MarkerLabel*, 10> markerLabels{};
    std::array<QAction*, 10> markerItems{};

    // --- world map viewport ----------------------------------------------
    static constexpr int MapWidth = 1280;
    static constexpr int MapHeight = 1908;
    static constexpr int OverlayHeight = 1700;

    bool MapMaximised = false;
    int ShrinkHeightMargin = 109;
    int GrowHeightMargin = 110;
    struct DragState {
        bool down = false;
        int lastX = 0;
        int lastY = 0;
    } MapDragState;

    SpawnOverlay* spawnOverlay() const { return m_spawnOverlay; }
    SpawnOverlay* gridOverlay() const { return m_gridOverlay; }

    // Scroll positions: V and H are the map coordinates at the top-left corner
    // of the viewport, clamped to the scroll range.
    int scrollV() const;
    int scrollH() const;
    void setScrollV(int value);
    void setScrollH(int value);

    // Outer window size as the layouts give it (frame and title bar included),
    // independent of the window manager's decorations.
    static constexpr int FrameExtraWidth = 8;
    static constexpr int FrameExtraHeight = 54;
    QSize outerSize() const;
    void setOuterSize(int width, int height);
    int outerWidth() const { return outerSize().width(); }
    int outerHeight() const { return outerSize().height(); }

    void ClearSpawnOverlay();
    void MaximiseMapLayout();
    void RestoreMapLayout();

    // Removes or adds the maximise button of the title bar.
    void setMaximiseButton(bool shown);

public slots:
    // File
    void Neu1Click();
    void Beenden1Click();
    // Option
    void DropListe1Click();
    void QuestAnalyse1Click();
    void ZORMacros1Click();
    // View
    void Raster1Click();
    void schnellleisteSpeedButton2Click();
    void Schnellleiste1Click();
    void schnellleisteSpeedButton1Click();
    void menuemap1Click();
    void menueallestaedteClick();
    void menuealledungeonsClick();
    void menuePlaceClick(int index); // menuestadt1Click .. menuedung4Click
    // Help
    void BeschreibungdesProgramms1Click();
    void Spenden1Click();
    void Info1Click();
    // Tray
    void Info2Click();
    void Showprogramm1Click();
    void Close1Click();
    void CoolTrayIcon1Click();
    // Timers
    void Timer1Timer();
    void Timer2Timer();
    // Search panel
    void FilterFrame1RadioGroup1Click();

    // Pointer handlers of the map (map coordinates).
    void spawnMouseDown(QPoint position);
    void spawnMouseUp(QPoint position);
    void spawnMouseMove(QPoint position);
    void KarteMouseMove(QPoint position);
    void FormMouseMove();
    void schnellleisteMouseMove();
    void markerMouseMove(int index, QPoint position); // stadt1MouseMove .. D4BildMouseMove
    void markerClick(int index);                      // stadt1Click .. D4BildClick

    // Hides all ten hover labels.
    void hideMarkerLabels();

    // The resize rule, run for every new outer size of the main window.
    void FormCanResize(int newWidth, int newHeight);

protected:
    bool FormCloseQuery() override;
    void FormClose() override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Loads MonsterTable and NpcTable (the last steps of FormCreate).
    void loadGameTables();
    void buildLayout();
    void buildMenus();
    void buildTray();
    void buildMarkers();
    void wheelNotches(int notches);
    // The grid readout of the status bar for a pointer at this map position.
    void updateGridReadout(QPoint position);

    SpawnOverlay* m_spawnOverlay = nullptr;
    SpawnOverlay* m_gridOverlay = nullptr;
    QSize m_lastOuter;
    int m_wheelRemainder = 0;
};
