// The grid readout in the status bar and the town and dungeon pins.

#include "../search/SpawnTestSupport.h"
#include "ScriptedPrompts.h"
#include "areamaps/AreaWindows.h"
#include "search/SearchPanel.h"
#include "shell/AllWindows.h"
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

using spawntest::visibleAreaWindows;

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
    ScriptedPrompts* m_prompts = nullptr;
    WindowSet* m_set = nullptr;
};

void TestMarkers::init()
{
    m_prompts = new ScriptedPrompts;
    m_set = new WindowSet;
    mainWindow->showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow));
}

void TestMarkers::cleanup()
{
    delete m_set;
    delete m_prompts;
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
    mainWindow->worldMap()->dragOrTrack(QPoint(x, y));
    QCOMPARE(mainWindow->gridReadoutLabel->text(), text);
}

void TestMarkers::readoutHandlers()
{
    QCOMPARE(mainWindow->gridReadoutLabel->text(), FiveBlanks);
    moveOver(mainWindow->worldMap()->spawnLayer(), QPoint(130, 70));
    QCOMPARE(mainWindow->gridReadoutLabel->text(), QStringLiteral("    B/2"));
    moveOver(mainWindow->quickBar, QPoint(138, 10)); // the quick bar leaves the readout alone
    QCOMPARE(mainWindow->gridReadoutLabel->text(), QStringLiteral("    B/2"));
    moveOver(mainWindow->worldMap()->mapPicture(), QPoint(300, 1800)); // the bottom strip has no grid
    QCOMPARE(mainWindow->gridReadoutLabel->text(), FourBlanks);
    moveOver(mainWindow->searchPanel->resultList, QPoint(20, 20)); // the search panel leaves it alone too
    QCOMPARE(mainWindow->gridReadoutLabel->text(), FourBlanks);
    moveOver(mainWindow->client(), QPoint(1010, 500)); // the window's own surface
    QCOMPARE(mainWindow->gridReadoutLabel->text(), FiveBlanks);
}

void TestMarkers::hoverShowsTheLabelOnThePinOnly()
{
    mainWindow->toggleAllTowns();
    MarkerPin* pin = mainWindow->worldMap()->markers[2];
    moveOver(pin, QPoint(6, 0));
    QVERIFY(mainWindow->worldMap()->markerLabels[2]->isVisible());
    QCOMPARE(pin->cursor().shape(), Qt::PointingHandCursor);
    moveOver(pin, QPoint(24, 10)); // the transparent margin
    QVERIFY(!mainWindow->worldMap()->markerLabels[2]->isVisible());
    QCOMPARE(pin->cursor().shape(), Qt::ArrowCursor);
    moveOver(pin, QPoint(23, 24));
    QVERIFY(mainWindow->worldMap()->markerLabels[2]->isVisible());
    moveOver(pin, QPoint(15, 25));
    QVERIFY(!mainWindow->worldMap()->markerLabels[2]->isVisible());
}

void TestMarkers::clickOnTheMarginDoesNothing()
{
    mainWindow->toggleAllDungeons();
    MarkerPin* pin = mainWindow->worldMap()->markers[7];
    moveOver(pin, QPoint(2, 30));
    clickOn(pin, QPoint(2, 30));
    QVERIFY(visibleAreaWindows().isEmpty());
    QVERIFY(!mainWindow->mapsAction->isChecked());
}

void TestMarkers::clickOpensThePlaceAndClosesTheOtherNine()
{
    mainWindow->toggleAllTowns();
    mainWindow->toggleAllDungeons();
    townWindows[0]->showWindow();
    islandWindow->showWindow();
    MarkerPin* pin = mainWindow->worldMap()->markers[7]; // Dungeon 2
    moveOver(pin, QPoint(12, 12));
    clickOn(pin, QPoint(12, 12));
    QCOMPARE(visibleAreaWindows(), QList<AreaMapWindow*>({dungeon2Window, islandWindow}));
    QVERIFY(mainWindow->mapsAction->isChecked());
    QVERIFY(!mainWindow->worldMap()->markerLabels[7]->isVisible());

    // The Temporary Fort pin hides its own label when clicked.
    MarkerPin* fort = mainWindow->worldMap()->markers[4];
    moveOver(fort, QPoint(12, 12));
    QVERIFY(mainWindow->worldMap()->markerLabels[4]->isVisible());
    clickOn(fort, QPoint(12, 12));
    QVERIFY(!mainWindow->worldMap()->markerLabels[4]->isVisible());
    QCOMPARE(visibleAreaWindows(), QList<AreaMapWindow*>({townWindows[4], islandWindow}));
}

void TestMarkers::sixTownsOneByOneMakeShowAll()
{
    for (int i = 0; i < 6; ++i) {
        QVERIFY(!mainWindow->quickBar->townsButton->isChecked());
        mainWindow->placeActions[i]->trigger();
        QVERIFY(mainWindow->worldMap()->markers[i]->isVisible());
        QVERIFY(mainWindow->placeActions[i]->isChecked());
    }
    QVERIFY(mainWindow->quickBar->townsButton->isChecked());
    QVERIFY(mainWindow->allTownsAction->isChecked());

    mainWindow->placeActions[3]->trigger(); // unchecking one
    QVERIFY(!mainWindow->quickBar->townsButton->isChecked());
    QVERIFY(!mainWindow->allTownsAction->isChecked());
    QVERIFY(!mainWindow->worldMap()->markers[3]->isVisible());
    for (int i : {0, 1, 2, 4, 5})
        QVERIFY(mainWindow->worldMap()->markers[i]->isVisible());
    QVERIFY(!mainWindow->worldMap()->markers[6]->isVisible()); // the dungeons are another group
}

void TestMarkers::showAllCompletesAPartialGroup()
{
    mainWindow->placeActions[1]->trigger();
    mainWindow->placeActions[4]->trigger();
    mainWindow->worldMap()->setScrollV(333);
    mainWindow->quickBar->townsButton->click();
    for (int i = 0; i < 6; ++i) {
        QVERIFY(mainWindow->worldMap()->markers[i]->isVisible());
        QVERIFY(mainWindow->placeActions[i]->isChecked());
    }
    QVERIFY(mainWindow->allTownsAction->isChecked());
    QVERIFY(mainWindow->quickBar->townsButton->isChecked());
    QCOMPARE(mainWindow->worldMap()->scrollV(), 333); // "show all" does not scroll
    mainWindow->allTownsAction->trigger();
    for (int i = 0; i < 6; ++i)
        QVERIFY(!mainWindow->worldMap()->markers[i]->isVisible());
    QVERIFY(!mainWindow->quickBar->townsButton->isChecked());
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
    mainWindow->worldMap()->setScrollV(600);
    mainWindow->worldMap()->setScrollH(300);
    mainWindow->placeActions[index]->trigger();
    QCOMPARE(mainWindow->worldMap()->scrollV(), v);
    QCOMPARE(mainWindow->worldMap()->scrollH(), h);
    QVERIFY(mainWindow->worldMap()->markers[index]->isVisible());
    // Unchecking hides the pin and leaves the map where it is.
    mainWindow->worldMap()->setScrollV(10);
    mainWindow->placeActions[index]->trigger();
    QVERIFY(!mainWindow->worldMap()->markers[index]->isVisible());
    QCOMPARE(mainWindow->worldMap()->scrollV(), 10);
}

void TestMarkers::wheelAndMapMovesHideLabels()
{
    mainWindow->toggleAllDungeons();
    moveOver(mainWindow->worldMap()->markers[6], QPoint(12, 12));
    QVERIFY(mainWindow->worldMap()->markerLabels[6]->isVisible());
    moveOver(mainWindow->worldMap()->spawnLayer(), QPoint(400, 400));
    QVERIFY(!mainWindow->worldMap()->markerLabels[6]->isVisible());

    moveOver(mainWindow->worldMap()->markers[6], QPoint(12, 12));
    QWheelEvent wheel(QPointF(100, 100), mainWindow->worldMap()->viewport()->mapToGlobal(QPointF(100, 100)),
                      QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(mainWindow->worldMap()->viewport(), &wheel);
    QVERIFY(!mainWindow->worldMap()->markerLabels[6]->isVisible());

    // Moving over the Dungeon 2 window hides the Dungeon 2 label.
    moveOver(mainWindow->worldMap()->markers[7], QPoint(12, 12));
    QVERIFY(mainWindow->worldMap()->markerLabels[7]->isVisible());
    dungeon2Window->showWindow();
    moveOver(dungeon2Window->client(), QPoint(5, 300));
    QVERIFY(!mainWindow->worldMap()->markerLabels[7]->isVisible());
}

QTEST_MAIN(TestMarkers)
#include "tst_markers.moc"
