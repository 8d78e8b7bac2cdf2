#include "MainWindow.h"

#include "QuickBar.h"
#include "areamaps/AreaMapEvents.h"
#include "common/Settings.h"
#include "common/StartAbort.h"
#include "gamedata/Installation.h"
#include "search/SearchPanel.h"
#include "search/SpawnDisplay.h"
#include "worldmap/Markers.h"
#include "worldmap/Zoom.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

namespace {
// Over the window itself the readout shows five blanks.
const QString OffMap = QStringLiteral("     -/-");
} // namespace

MainWindow::MainWindow()
    : ZorWindow(Frame::Main)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("ZOR-World"));
    setMaximiseButton(false);

    buildLayout();
    buildMenus();
    buildTray();
    // The menu bar sits above the client area: now that it has its items and
    // its height, the window takes the client size again.
    setClientSize(1016, 554);

    clockTimer = new QTimer(this);
    clockTimer->setObjectName(QStringLiteral("Timer1"));
    clockTimer->setInterval(50);
    connect(clockTimer, &QTimer::timeout, this, &MainWindow::updateClock);
    clockTimer->start();
    updateClock();

    abortTimer = new QTimer(this);
    abortTimer->setObjectName(QStringLiteral("Timer2"));
    abortTimer->setInterval(10);
    connect(abortTimer, &QTimer::timeout, this, &MainWindow::closeAfterAbort);

    // The spawn display paints on this window's map; the area windows and the
    // spawn display keep "Maps" in step with what they show.
    setSpawnDisplayWorldMap(m_worldMap);
    connect(&AreaMapEvents::instance(), &AreaMapEvents::mapsShown, mapsAction, &QAction::setChecked);
    setStartAbortHandler([this] { stopAfterFailedStart(); });
}

MainWindow::~MainWindow()
{
    setStartAbortHandler({});
    setSpawnDisplayWorldMap(nullptr);
}

void MainWindow::buildLayout()
{
    setClientSize(1016, 554);
    setMouseTracking(true);
    client()->setMouseTracking(true);

    quickBar = new QuickBar(client());
    quickBar->move(0, 0);
    connect(quickBar, &QuickBar::mouseMoved, this, &MainWindow::trackPointerOverQuickBar);

    m_worldMap = new WorldMapView(client());
    m_worldMap->setGeometry(0, 36, 583, 500);
    connect(m_worldMap, &WorldMapView::placeClicked, this, &MainWindow::openPlace);

    searchPanel = new SearchPanel(SearchPanel::Host::MainWindow, client());
    searchPanel->move(583, 36);
    connect(searchPanel, &SearchPanel::categoryClicked, this, &MainWindow::chooseSearchCategory);

    statusBar = new QStatusBar(client());
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setSizeGripEnabled(false);
    gridReadoutLabel = new QLabel(OffMap);
    gridReadoutLabel->setObjectName(QStringLiteral("StatusPanel0"));
    gridReadoutLabel->setFixedWidth(50);
    gridReadoutLabel->setFrameShape(QFrame::Panel);
    gridReadoutLabel->setFrameShadow(QFrame::Sunken);
    connect(m_worldMap, &WorldMapView::readoutChanged, gridReadoutLabel, &QLabel::setText);
    creditLabel = new QLabel(
        QStringLiteral("ZOR-World %1 - the companion for ZOR-Online - %2")
            .arg(QLatin1String(zor::settings::VersionText), QLatin1String(zor::settings::HomePageUrl)));
    creditLabel->setObjectName(QStringLiteral("StatusPanel1"));
    creditLabel->setFrameShape(QFrame::Panel);
    creditLabel->setFrameShadow(QFrame::Sunken);
    zoomLabel = new QLabel;
    zoomLabel->setObjectName(QStringLiteral("zoomReadout"));
    zoomLabel->setFrameShape(QFrame::Panel);
    zoomLabel->setFrameShadow(QFrame::Sunken);
    zoomLabel->hide();
    connect(m_worldMap, &WorldMapView::zoomChanged, this, [this](double factor) {
        zoomLabel->setText(m_worldMap->zoom()->text());
        zoomLabel->setVisible(factor != 1.0);
    });
    statusBar->addWidget(gridReadoutLabel);
    statusBar->addWidget(zoomLabel);
    statusBar->addWidget(creditLabel, 1);
    statusBar->setGeometry(0, 536, 1016, 18);

    // Over the search panel, the status bar and the scroll bars the grid
    // readout keeps its last text: their pointer moves stop there.
    for (QWidget* w : {static_cast<QWidget*>(searchPanel), static_cast<QWidget*>(statusBar),
                       static_cast<QWidget*>(m_worldMap)})
        w->setAttribute(Qt::WA_NoMousePropagation);
}

void MainWindow::initialise()
{
    // Start values and the world map's start state.
    m_worldMap->clearSpawnOverlay();
    setMaximiseButton(false);
    m_worldMap->resetZoom();
    m_worldMap->setScrollV(0);
    m_worldMap->setScrollH(0);
    mapMaximised = false;
    shrinkHeightMargin = 109;
    growHeightMargin = 110;
    // The installation's profile folder (gamedata/Installation.h) is never
    // a folder of the system or of someone else.
    QDir().mkpath(zor::questProfileFolder());
    loadGameTables();
}

void MainWindow::trackPointerOverWindow()
{
    if (gridReadoutLabel->text() != OffMap) gridReadoutLabel->setText(OffMap);
    unsetCursor();
}

void MainWindow::trackPointerOverQuickBar()
{
    unsetCursor();
}

void MainWindow::mouseMoveEvent(QMouseEvent* event)
{
    ZorWindow::mouseMoveEvent(event);
    trackPointerOverWindow();
}
