// The grid readout in the status bar and the town and dungeon pins.

#include "Controls.h"
#include "ScriptedPrompts.h"
#include "ShellTestSupport.h"
#include "areamaps/AreaWindows.h"
#include "search/SearchPanel.h"
#include "shell/MainWindow.h"
#include "shell/QuickBar.h"
#include "shell/WindowSet.h"
#include "worldmap/GridReadout.h"
#include "worldmap/MapLayers.h"
#include "worldmap/Markers.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

const QString FiveBlanks = QStringLiteral("     -/-");
const QString FourBlanks = QStringLiteral("    -/-");

void moveOver(QWidget* widget, QPoint position)
{
    QMouseEvent move(QEvent::MouseMove, position, widget->mapToGlobal(position), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

void clickOn(QWidget* widget, QPoint position)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, position);
}

using shelltest::action;
using shelltest::pin;
using shelltest::pinLabel;
using shelltest::placeAction;
using shelltest::quickBarButton;

} // namespace

class TestMarkers : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void readoutFollowsTheTables_data();
    void readoutFollowsTheTables();
    void readoutHandlers();
    void hoverShowsTheLabelOnThePinOnly();
    void clickOnTheMarginDoesNothing();
    void clickOpensThePlaceAndClosesTheOtherNine();
    void sixTownsOneByOneMakeShowAll();
    void showAllCompletesAPartialGroup();
    void singleItemScrollsToThePlace_data();
    void singleItemScrollsToThePlace();
    void wheelAndMapMovesHideLabels();

private:
    MainWindow& main() { return m_set->mainWindow(); }
    WorldMapView& map() { return m_set->mainWindow().worldMap(); }
    QLabel* readout() { return controls::find<QLabel>(&main(), "StatusPanel0"); }
    AreaMapWindow* areaWindow(Area area) { return m_set->areaWindows().window(area); }
    QList<AreaMapWindow*> visibleAreaWindows() { return shelltest::visibleAreaWindows(m_set->areaWindows()); }

    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<WindowSet> m_set;
};

void TestMarkers::init()
{
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_set = std::make_unique<WindowSet>(*m_prompts);
    main().showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&main()));
}

void TestMarkers::cleanup()
{
    m_set.reset();
    m_prompts.reset();
}

void TestMarkers::readoutFollowsTheTables_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("text");
    QTest::newRow("origin") << 0 << 0 << "    A/1";
    QTest::newRow("y 67 is A") << 10 << 67 << "    A/1";
    QTest::newRow("y 68 is B") << 10 << 68 << "    B/1";
    QTest::newRow("y 1699 is Y") << 10 << 1699 << "    Y/1";
    QTest::newRow("x 68 is 1") << 68 << 300 << "    E/1";
    QTest::newRow("x 69 is 2") << 69 << 300 << "    E/2";
    QTest::newRow("x 612 is 9") << 612 << 900 << "    N/9";
    QTest::newRow("x 613 is 10") << 613 << 900 << "    N/10";
    QTest::newRow("x 1279 is 19") << 1279 << 1699 << "    Y/19";
    QTest::newRow("y 1020 is P") << 500 << 1020 << "    P/8";
    QTest::newRow("left of the map") << -3 << 400 << "    F/-";
    QTest::newRow("below the grid") << 300 << 1700 << "    -/5";
    QTest::newRow("outside both") << 1280 << -1 << "    -/-";
}

void TestMarkers::readoutFollowsTheTables()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, text);
    QCOMPARE(zor::gridReadoutText(x, y), text);
    map().dragOrTrack(QPoint(x, y));
    QCOMPARE(readout()->text(), text);
}

void TestMarkers::readoutHandlers()
{
    QCOMPARE(readout()->text(), FiveBlanks);
    moveOver(map().spawnLayer(), QPoint(130, 70));
    QCOMPARE(readout()->text(), QStringLiteral("    B/2"));
    auto* quickBar = controls::find<QuickBar>(&main(), "schnellleiste");
    moveOver(quickBar, QPoint(138, 10)); // the quick bar leaves the readout alone
    QCOMPARE(readout()->text(), QStringLiteral("    B/2"));
    moveOver(map().mapPicture(), QPoint(300, 1800)); // the bottom strip has no grid
    QCOMPARE(readout()->text(), FourBlanks);
    auto* results =
        controls::find<QListWidget>(controls::find<SearchPanel>(&main(), "FilterFrame1"), "ListBox1");
    moveOver(results, QPoint(20, 20)); // the search panel leaves it alone too
    QCOMPARE(readout()->text(), FourBlanks);
    moveOver(controls::client(&main()), QPoint(1010, 500)); // the window's own surface
    QCOMPARE(readout()->text(), FiveBlanks);
}

void TestMarkers::hoverShowsTheLabelOnThePinOnly()
{
    main().toggleAllTowns();
    MarkerPin* marker = pin(main(), 2);
    moveOver(marker, QPoint(6, 0));
    QVERIFY(pinLabel(main(), 2)->isVisible());
    QCOMPARE(marker->cursor().shape(), Qt::PointingHandCursor);
    moveOver(marker, QPoint(24, 10)); // the transparent margin
    QVERIFY(!pinLabel(main(), 2)->isVisible());
    QCOMPARE(marker->cursor().shape(), Qt::ArrowCursor);
    moveOver(marker, QPoint(23, 24));
    QVERIFY(pinLabel(main(), 2)->isVisible());
    moveOver(marker, QPoint(15, 25));
    QVERIFY(!pinLabel(main(), 2)->isVisible());
}

void TestMarkers::clickOnTheMarginDoesNothing()
{
    main().toggleAllDungeons();
    MarkerPin* marker = pin(main(), 7);
    moveOver(marker, QPoint(2, 30));
    clickOn(marker, QPoint(2, 30));
    QVERIFY(visibleAreaWindows().isEmpty());
    QVERIFY(!action(main(), "menuemap1")->isChecked());
}

void TestMarkers::clickOpensThePlaceAndClosesTheOtherNine()
{
    main().toggleAllTowns();
    main().toggleAllDungeons();
    areaWindow(Area::Narootuh)->showWindow();
    areaWindow(Area::EmokIsland)->showWindow();
    MarkerPin* dungeon2 = pin(main(), 7); // Dungeon 2
    moveOver(dungeon2, QPoint(12, 12));
    clickOn(dungeon2, QPoint(12, 12));
    QCOMPARE(visibleAreaWindows(),
             QList<AreaMapWindow*>({areaWindow(Area::Dungeon2), areaWindow(Area::EmokIsland)}));
    QVERIFY(action(main(), "menuemap1")->isChecked());
    QVERIFY(!pinLabel(main(), 7)->isVisible());

    // The Temporary Fort pin hides its own label when clicked.
    MarkerPin* fort = pin(main(), 4);
    moveOver(fort, QPoint(12, 12));
    QVERIFY(pinLabel(main(), 4)->isVisible());
    clickOn(fort, QPoint(12, 12));
    QVERIFY(!pinLabel(main(), 4)->isVisible());
    QCOMPARE(visibleAreaWindows(),
             QList<AreaMapWindow*>({areaWindow(Area::TemporaryFort), areaWindow(Area::EmokIsland)}));
}

void TestMarkers::sixTownsOneByOneMakeShowAll()
{
    for (int i = 0; i < 6; ++i) {
        QVERIFY(!quickBarButton(main(), "stadt")->isChecked());
        placeAction(main(), i)->trigger();
        QVERIFY(pin(main(), i)->isVisible());
        QVERIFY(placeAction(main(), i)->isChecked());
    }
    QVERIFY(quickBarButton(main(), "stadt")->isChecked());
    QVERIFY(action(main(), "menueallestaedte")->isChecked());

    placeAction(main(), 3)->trigger(); // unchecking one
    QVERIFY(!quickBarButton(main(), "stadt")->isChecked());
    QVERIFY(!action(main(), "menueallestaedte")->isChecked());
    QVERIFY(!pin(main(), 3)->isVisible());
    for (int i : {0, 1, 2, 4, 5})
        QVERIFY(pin(main(), i)->isVisible());
    QVERIFY(!pin(main(), 6)->isVisible()); // the dungeons are another group
}

void TestMarkers::showAllCompletesAPartialGroup()
{
    placeAction(main(), 1)->trigger();
    placeAction(main(), 4)->trigger();
    map().setScrollV(333);
    quickBarButton(main(), "stadt")->click();
    for (int i = 0; i < 6; ++i) {
        QVERIFY(pin(main(), i)->isVisible());
        QVERIFY(placeAction(main(), i)->isChecked());
    }
    QVERIFY(action(main(), "menueallestaedte")->isChecked());
    QVERIFY(quickBarButton(main(), "stadt")->isChecked());
    QCOMPARE(map().scrollV(), 333); // "show all" does not scroll
    action(main(), "menueallestaedte")->trigger();
    for (int i = 0; i < 6; ++i)
        QVERIFY(!pin(main(), i)->isVisible());
    QVERIFY(!quickBarButton(main(), "stadt")->isChecked());
}

void TestMarkers::singleItemScrollsToThePlace_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("h");
    QTest::newRow("Narootuh") << 0 << 825 << 450;
    QTest::newRow("City of Priest") << 5 << 249 << 67;
    QTest::newRow("Dungeon 2") << 7 << 198 << 223;
    QTest::newRow("Dungeon 4") << 9 << 0 << 0;
}

void TestMarkers::singleItemScrollsToThePlace()
{
    QFETCH(int, index);
    QFETCH(int, v);
    QFETCH(int, h);
    map().setScrollV(600);
    map().setScrollH(300);
    placeAction(main(), index)->trigger();
    QCOMPARE(map().scrollV(), v);
    QCOMPARE(map().scrollH(), h);
    QVERIFY(pin(main(), index)->isVisible());
    // Unchecking hides the pin and leaves the map where it is.
    map().setScrollV(10);
    placeAction(main(), index)->trigger();
    QVERIFY(!pin(main(), index)->isVisible());
    QCOMPARE(map().scrollV(), 10);
}

void TestMarkers::wheelAndMapMovesHideLabels()
{
    main().toggleAllDungeons();
    moveOver(pin(main(), 6), QPoint(12, 12));
    QVERIFY(pinLabel(main(), 6)->isVisible());
    moveOver(map().spawnLayer(), QPoint(400, 400));
    QVERIFY(!pinLabel(main(), 6)->isVisible());

    moveOver(pin(main(), 6), QPoint(12, 12));
    QWheelEvent wheel(QPointF(100, 100), map().viewport()->mapToGlobal(QPointF(100, 100)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(map().viewport(), &wheel);
    QVERIFY(!pinLabel(main(), 6)->isVisible());

    // Moving over the Dungeon 2 window hides the Dungeon 2 label.
    moveOver(pin(main(), 7), QPoint(12, 12));
    QVERIFY(pinLabel(main(), 7)->isVisible());
    areaWindow(Area::Dungeon2)->showWindow();
    moveOver(controls::client(areaWindow(Area::Dungeon2)), QPoint(5, 300));
    QVERIFY(!pinLabel(main(), 7)->isVisible());
}

QTEST_MAIN(TestMarkers)
#include "tst_markers.moc"
