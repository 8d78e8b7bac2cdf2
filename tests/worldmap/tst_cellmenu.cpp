// "Copy cell": the cell a map position names in the readout's form, the
// world map's context menu copying the cell under the pointer or of the dot
// it points at, at every zoom, and the area maps copying the cell of their
// place on the world map.

#include "Controls.h"
#include "ScriptedPrompts.h"
#include "areamaps/MapWindows.h"
#include "worldmap/CellMenu.h"
#include "worldmap/GridReadout.h"
#include "worldmap/MapLayers.h"
#include "worldmap/SpawnOverlay.h"
#include "worldmap/WorldMapView.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QtTest>

#include <memory>

namespace {

// Triggers "Copy cell" of the menu for `point` of `layer`; the clipboard's
// text after it, or "no menu".
QString copyCell(QWidget* layer, QPoint point)
{
    auto* cellMenu = layer->findChild<CellMenu*>(QString(), Qt::FindDirectChildrenOnly);
    if (!cellMenu) return QStringLiteral("no cell menu");
    QMenu* menu = cellMenu->menuAt(point);
    if (!menu) return QStringLiteral("no menu");
    const QList<QAction*> items = menu->actions();
    if (items.size() != 1 || items.first()->text() != QLatin1String("Copy cell"))
        return QStringLiteral("unexpected items");
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    items.first()->trigger();
    return QGuiApplication::clipboard()->text();
}

} // namespace

class TestCellMenu : public QObject {
    Q_OBJECT
private slots:
    void cellText_data();
    void cellText();
    void worldMapCopiesTheCell_data();
    void worldMapCopiesTheCell();
    void areaMapCopiesItsPlace_data();
    void areaMapCopiesItsPlace();
    void menuEndsTheDragOfItsButton();
};

void TestCellMenu::cellText_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("cell");
    QTest::newRow("top-left corner") << QPoint(0, 0) << "A/1";
    QTest::newRow("last pixel of A/1") << QPoint(68, 67) << "A/1";
    QTest::newRow("first pixel of B/2") << QPoint(69, 68) << "B/2";
    QTest::newRow("two-digit column") << QPoint(1100, 300) << "E/17";
    QTest::newRow("bottom-right cell") << QPoint(1279, 1699) << "Y/19";
    QTest::newRow("right of the grid") << QPoint(1280, 10) << "";
    QTest::newRow("the strip below the grid") << QPoint(10, 1700) << "";
    QTest::newRow("above the map") << QPoint(10, -1) << "";
}

void TestCellMenu::cellText()
{
    QFETCH(QPoint, point);
    QFETCH(QString, cell);
    QCOMPARE(zor::gridCellText(point.x(), point.y()), cell);
}

void TestCellMenu::worldMapCopiesTheCell_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPointF>("mapPoint");
    QTest::addColumn<QString>("copied");
    // A labelled dot fills x 64..68 of row C, the last pixels of column 1;
    // a pointer just right of it is over column 2 but points at the dot.
    for (const double zoom : {0.25, 1.0, 2.0}) {
        const QByteArray name = QByteArray::number(zoom * 100) + " %";
        QTest::newRow(name + ", beside the dot") << zoom << QPointF(69 + 1 / zoom, 202) << "C/1";
        QTest::newRow(name + ", on the dot") << zoom << QPointF(66, 202) << "C/1";
        QTest::newRow(name + ", away from the dot") << zoom << QPointF(300, 170) << "C/5";
        QTest::newRow(name + ", below the grid") << zoom << QPointF(100, 1800) << "no menu";
    }
    QTest::newRow("200 %, lower right") << 2.0 << QPointF(1250, 1650) << "Y/19";
}

void TestCellMenu::worldMapCopiesTheCell()
{
    QFETCH(double, zoom);
    QFETCH(QPointF, mapPoint);
    QFETCH(QString, copied);
    WorldMapView map;
    // Small enough for the whole map to need 25 %.
    map.resize(300, 400);
    map.show();
    QVERIFY(QTest::qWaitForWindowExposed(&map));
    map.spawnOverlay()->paintDot(64, 200, 68, 204);
    map.spawnOverlay()->labelDots({QRect(QPoint(64, 200), QPoint(68, 204))}, QStringLiteral("Wolf"));
    map.zoomTo(zoom);
    QCOMPARE(map.zoomFactor(), zoom);
    // The layer's pixel over the map point at this zoom.
    const QPoint layerPoint = (mapPoint * zoom).toPoint();
    QCOMPARE(copyCell(map.spawnLayer(), layerPoint), copied);
}

void TestCellMenu::areaMapCopiesItsPlace_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("copied");
    // Where the pins stand on the world map.
    QTest::newRow("Dungeon 3") << int(Area::Dungeon3) << "R/16";
    QTest::newRow("Dungeon 4") << int(Area::Dungeon4) << "B/4";
    // The cell of the pin's tip, as the pin's tooltip names it; the middle of
    // the pin's box lies in J/13.
    QTest::newRow("Geum Oh-Mine") << int(Area::GeumOhMine) << "J/12";
    QTest::newRow("E-Mok Island, no pin") << int(Area::EmokIsland) << "no menu";
}

void TestCellMenu::areaMapCopiesItsPlace()
{
    QFETCH(int, area);
    QFETCH(QString, copied);
    ScriptedPrompts prompts;
    std::unique_ptr<AreaMapWindow> window;
    switch (Area(area)) {
    case Area::Dungeon3:
        window = std::make_unique<Dungeon3MapWindow>(prompts);
        break;
    case Area::Dungeon4:
        window = std::make_unique<Dungeon4MapWindow>(prompts);
        break;
    case Area::GeumOhMine:
        window = std::make_unique<TownMapWindow>(Area::GeumOhMine, prompts);
        break;
    default:
        window = std::make_unique<IslandMapWindow>(prompts);
        break;
    }
    window->showWindow();
    // Every level of the map, wherever the pointer is.
    const QList<OverlayLayer*> layers = window->findChildren<OverlayLayer*>();
    QVERIFY(!layers.isEmpty());
    for (OverlayLayer* layer : layers) {
        QCOMPARE(copyCell(layer, QPoint(5, 5)), copied);
        QCOMPARE(copyCell(layer, QPoint(200, 150)), copied);
    }
}

void TestCellMenu::menuEndsTheDragOfItsButton()
{
    // The right button's press starts a drag like any button's, and its
    // release goes to the menu it opened: the map must not follow the
    // pointer once the menu is gone.
    WorldMapView map;
    map.resize(300, 400);
    map.show();
    QVERIFY(QTest::qWaitForWindowExposed(&map));
    QWidget* layer = map.spawnLayer();
    const QPoint at(150, 150);
    QTest::mousePress(layer, Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, layer->mapToGlobal(at));
    QCoreApplication::sendEvent(layer, &request);
    auto* menu = layer->findChild<QMenu*>(QStringLiteral("cellMenu"));
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    menu->close();

    for (int step = 1; step <= 10; ++step) {
        const QPoint moved = at - QPoint(4 * step, 4 * step);
        QMouseEvent move(QEvent::MouseMove, moved, layer->mapToGlobal(moved), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(layer, &move);
    }
    QCOMPARE(map.scrollH(), 0);
    QCOMPARE(map.scrollV(), 0);
}

QTEST_MAIN(TestCellMenu)
#include "tst_cellmenu.moc"
