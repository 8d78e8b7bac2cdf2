#include "MainWindow.h"

#include "QuickBar.h"
#include "common/Prompts.h"
#include "common/Settings.h"
#include "search/FindBox.h"
#include "search/SearchPanel.h"
#include "worldmap/Zoom.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

namespace {
// Over the window itself the readout shows five blanks.
const QString OffMap = QStringLiteral("     -/-");

// The map's place in the normal layout.
const QRect MapPlace(0, 36, 583, 500);
} // namespace

MapTiles::DecodesAhead MainWindow::startDecodingMap(double ratio)
{
    // The view's whole size: its viewport, inside the frame and the scroll
    // bars, shows no tile that this does not cover.
    return WorldMapView::startDecodingFirstView(MapPlace.size(), ratio);
}

MainWindow::MainWindow(const GameData& data, SearchCategory& category, const FindIndex& findIndex,
                       Prompts& prompts, MapTiles::DecodesAhead mapTiles)
    : ZorWindow(Frame::Main, prompts)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("ZOR-World"));
    setMaximiseButton(false);
    // The dots' tooltips show while another of the program's windows is
    // active too (the floating search, a map window).
    setAttribute(Qt::WA_AlwaysShowToolTips);

    buildLayout(data, category, findIndex, std::move(mapTiles));
    buildMenus();
    buildTray();
    buildFindShortcut();
    // The menu bar sits above the client area: now that it has its items and
    // its height, the window takes the client size again.
    setClientSize(1016, 554);

    // The clock wakes the program once a second, right after the second
    // changes, and only while the window is shown (see updateClock). A
    // precise timer: a coarse one of a second may fire 50 ms late.
    m_clockTimer = new QTimer(this);
    m_clockTimer->setObjectName(QStringLiteral("Timer1"));
    m_clockTimer->setSingleShot(true);
    m_clockTimer->setTimerType(Qt::PreciseTimer);
    connect(m_clockTimer, &QTimer::timeout, this, &MainWindow::updateClock);
    updateClock();

    m_abortTimer = new QTimer(this);
    m_abortTimer->setObjectName(QStringLiteral("Timer2"));
    m_abortTimer->setInterval(10);
    connect(m_abortTimer, &QTimer::timeout, this, &MainWindow::closeAfterAbort);

    // The start state of the world map.
    m_worldMap->clearSpawnOverlay();
    m_worldMap->resetZoom();
    m_worldMap->setScrollV(0);
    m_worldMap->setScrollH(0);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildLayout(const GameData& data, SearchCategory& category, const FindIndex& findIndex,
                             MapTiles::DecodesAhead mapTiles)
{
    setClientSize(1016, 554);
    setMouseTracking(true);
    client()->setMouseTracking(true);

    m_quickBar = new QuickBar(client());
    m_quickBar->move(0, 0);
    connect(m_quickBar, &QuickBar::mouseMoved, this, &MainWindow::trackPointerOverQuickBar);

    m_findBox = new FindBox(findIndex, client());
    placeFindBox();
    connect(m_findBox, &FindBox::chosen, this, [this](const FindEntry& entry) { showFound(entry, this); });

    m_worldMap = new WorldMapView(client(), std::move(mapTiles));
    m_worldMap->setGeometry(MapPlace);
    connect(m_worldMap, &WorldMapView::placeClicked, this, &MainWindow::openPlace);
    connect(m_worldMap, &WorldMapView::pictureFailed, this, [this](const QString& message) {
        prompts().showError(this, QStringLiteral("Attention - Error"), message);
    });

    m_searchPanel = new SearchPanel(SearchPanel::Host::MainWindow, category, data, client());
    m_searchPanel->move(583, 36);
    connect(m_searchPanel, &SearchPanel::categoryClicked, this, &MainWindow::chooseSearchCategory);

    m_statusBar = new QStatusBar(client());
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(false);
    m_gridReadoutLabel = new QLabel(OffMap);
    m_gridReadoutLabel->setObjectName(QStringLiteral("StatusPanel0"));
    m_gridReadoutLabel->setFixedWidth(50);
    m_gridReadoutLabel->setFrameShape(QFrame::Panel);
    m_gridReadoutLabel->setFrameShadow(QFrame::Sunken);
    connect(m_worldMap, &WorldMapView::readoutChanged, m_gridReadoutLabel, &QLabel::setText);
    auto* creditLabel = new QLabel(
        QStringLiteral("ZOR-World %1 - the companion for ZOR-Online - %2")
            .arg(QLatin1String(zor::settings::VersionText), QLatin1String(zor::settings::HomePageUrl)));
    creditLabel->setObjectName(QStringLiteral("StatusPanel1"));
    creditLabel->setFrameShape(QFrame::Panel);
    creditLabel->setFrameShadow(QFrame::Sunken);
    m_zoomLabel = new QLabel;
    m_zoomLabel->setObjectName(QStringLiteral("zoomReadout"));
    m_zoomLabel->setFrameShape(QFrame::Panel);
    m_zoomLabel->setFrameShadow(QFrame::Sunken);
    m_zoomLabel->hide();
    connect(m_worldMap, &WorldMapView::zoomChanged, this, [this](double factor) {
        m_zoomLabel->setText(m_worldMap->zoom()->text());
        m_zoomLabel->setVisible(factor != 1.0);
    });
    m_statusBar->addWidget(m_gridReadoutLabel);
    m_statusBar->addWidget(m_zoomLabel);
    m_statusBar->addWidget(creditLabel, 1);
    m_statusBar->setGeometry(0, 536, 1016, 18);

    // Over the search panel, the status bar and the scroll bars the grid
    // readout keeps its last text: their pointer moves stop there.
    for (QWidget* w : {static_cast<QWidget*>(m_searchPanel), static_cast<QWidget*>(m_statusBar),
                       static_cast<QWidget*>(m_worldMap)})
        w->setAttribute(Qt::WA_NoMousePropagation);
}

void MainWindow::trackPointerOverWindow()
{
    if (m_gridReadoutLabel->text() != OffMap) m_gridReadoutLabel->setText(OffMap);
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
