/*
 * Builds the main window and sets the world map's start values. The constructor makes the two
 * overlay pictures, then the layout, menus, markers, tray icon and timers; FormCreate works on
 * those parts and so has to come after it. In the layout the map picture carries the grid and
 * spawn layers as children, all inside one scroll area. The mouse signals of the map and the spawn
 * layer end in handlers of this window.
 */
#include "TForm1.h"

#include "search/TFilterFrame.h"
#include "shell/Settings.h"
#include "worldmap/MapLayers.h"
#include "worldmap/Markers.h"
#include "worldmap/Schnellleiste.h"
#include "worldmap/SpawnOverlay.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

TForm1::TForm1()
    : ZorWindow(Frame::Main)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("ZOR-World"));
    setMaximiseButton(false);

    // Made before buildLayout, which passes both pictures to the layers that show them.
    m_spawnOverlay = new SpawnOverlay(QSize(MapWidth, OverlayHeight), this);
    m_spawnOverlay->setObjectName(QStringLiteral("spawnOverlay"));
    m_gridOverlay = new SpawnOverlay(QSize(MapWidth, OverlayHeight), this);
    m_gridOverlay->setObjectName(QStringLiteral("gridOverlay"));

    buildLayout();
    buildMenus();
    buildMarkers();
    buildTray();
    // The menu bar sits above the client area: now that it has its items and
    // its height, the window takes the client size again.
    setClientSize(1016, 554);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();
    // Called once by hand, so the caption shows the time before the first tick is due.
    Timer1Timer();

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(10);
    // Timer2 is set up but left stopped. Once started, it ticks until the window is visible and
    // the window set complete, then stops itself and closes the window.
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
}

TForm1::~TForm1() = default;

void TForm1::buildLayout()
{
    // The rows add up: 36 for the quick bar, 500 for the map and 18 for the status bar make 554.
    // Across, the map takes 583 and leaves 433 to the search panel.
    setClientSize(1016, 554);
    setMouseTracking(true);
    // Without tracking Qt reports moves only while a button is held, and a child widget does not
    // take the setting from its parent.
    client()->setMouseTracking(true);

    schnellleiste = new Tschnellleiste(client());
    schnellleiste->move(0, 0);
    connect(schnellleiste, &Tschnellleiste::mouseMoved, this, &TForm1::schnellleisteMouseMove);

    ScrollBox1 = new QScrollArea(client());
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setGeometry(0, 36, 583, 500);
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setFrameShape(QFrame::StyledPanel);
    // The scroll range is the map's fixed size; a bar shows whenever the
    // map does not fit, and the map follows the thumb while it is dragged.
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ScrollBox1->horizontalScrollBar()->setTracking(true);
    ScrollBox1->verticalScrollBar()->setTracking(true);
    ScrollBox1->horizontalScrollBar()->setSingleStep(20);
    ScrollBox1->verticalScrollBar()->setSingleStep(20);

    Karte = new PictureLayer(QStringLiteral(":/assets/world.jpg"), QSize(MapWidth, MapHeight));
    Karte->setObjectName(QStringLiteral("Karte"));
    Karte->setAccessibleName(QStringLiteral("World map"));
    Karte->setMouseTracking(true);
    // The scroll area takes ownership here. Layers whose parent is Karte scroll with it and need
    // no moving of their own.
    ScrollBox1->setWidget(Karte);
    connect(Karte, &PictureLayer::mouseMoved, this,
            [this](QPoint p, Qt::MouseButtons) { KarteMouseMove(p); });

    rasterbild = new OverlayLayer(m_gridOverlay, Karte);
    rasterbild->setObjectName(QStringLiteral("rasterbild"));
    rasterbild->setAttribute(Qt::WA_TransparentForMouseEvents);
    rasterbild->move(0, 0);
    rasterbild->hide();

    // Made after rasterbild, so it lies above the grid among Karte's children. It ends at row 1700
    // of 1908; over the last 208 the pointer reaches Karte itself, which is why Karte has a move
    // handler too.
    spawn = new OverlayLayer(m_spawnOverlay, Karte);
    spawn->setObjectName(QStringLiteral("spawn"));
    spawn->move(0, 0);
    spawn->setMouseTracking(true);
    connect(spawn, &OverlayLayer::mousePressed, this,
            [this](QPoint p, Qt::MouseButton) { spawnMouseDown(p); });
    connect(spawn, &OverlayLayer::mouseReleased, this,
            [this](QPoint p, Qt::MouseButton) { spawnMouseUp(p); });
    connect(spawn, &OverlayLayer::mouseMoved, this,
            [this](QPoint p, Qt::MouseButtons) { spawnMouseMove(p); });

    // Wheel turns over the map and its scroll bars scroll it by the program's
    // own rule.
    ScrollBox1->viewport()->installEventFilter(this);
    // The bars are widgets beside the viewport and get their own wheel events, so the filter on
    // the viewport would miss them.
    ScrollBox1->verticalScrollBar()->installEventFilter(this);
    ScrollBox1->horizontalScrollBar()->installEventFilter(this);

    FilterFrame1 = new TFilterFrame(TFilterFrame::Host::MainWindow, client());
    FilterFrame1->setObjectName(QStringLiteral("FilterFrame1"));
    FilterFrame1->move(583, 36);
    // The click makes a round trip: the panel signals, and the slot here calls the panel's own
    // RadioGroup1Click.
    connect(FilterFrame1, &TFilterFrame::radioGroup1Clicked, this, &TForm1::FilterFrame1RadioGroup1Click);

    StatusBar1 = new QStatusBar(client());
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusPanel0 = new QLabel(QStringLiteral("     -/-"));
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    StatusPanel0->setFixedWidth(50);
    StatusPanel0->setFrameShape(QFrame::Panel);
    StatusPanel0->setFrameShadow(QFrame::Sunken);
    StatusPanel1 = new QLabel(
        QStringLiteral("ZOR-World %1 - the companion for ZOR-Online - %2")
            .arg(QLatin1String(zor::settings::VersionText), QLatin1String(zor::settings::HomePageUrl)));
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    StatusPanel1->setFrameShape(QFrame::Panel);
    StatusPanel1->setFrameShadow(QFrame::Sunken);
    StatusBar1->addWidget(StatusPanel0);
    StatusBar1->addWidget(StatusPanel1, 1);
    StatusBar1->setGeometry(0, 536, 1016, 18);

    // Over the search panel, the status bar and the scroll bars the grid
    // readout keeps its last text: their pointer moves stop there.
    for (QWidget* w : {static_cast<QWidget*>(FilterFrame1), static_cast<QWidget*>(StatusBar1),
                       static_cast<QWidget*>(ScrollBox1)})
        w->setAttribute(Qt::WA_NoMousePropagation);
}

void TForm1::FormCreate()
{
    // Start values and the world map's start state.
    ClearSpawnOverlay();
    setMaximiseButton(false);
    setScrollV(0);
    setScrollH(0);
    MapMaximised = false;
    ShrinkHeightMargin = 109;
    GrowHeightMargin = 110;
    QDir().mkpath(QLatin1String(zor::settings::QuestProfileFolder));
    loadGameTables();
}

void TForm1::ClearSpawnOverlay()
{
    // Clears the spawn picture alone; the grid has its own overlay and stays. Neu1Click uses this
    // too.
    m_spawnOverlay->clear();
}
