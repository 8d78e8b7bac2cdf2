// The grid readout in the status bar and the town and dungeon pins.

#include "../search/SpawnTestSupport.h"
#include "ScriptedPrompts.h"
#include "areamaps/AreaWindows.h"
#include "search/TFilterFrame.h"
#include "shell/Forms.h"
#include "shell/TForm1.h"
#include "shell/WindowSet.h"
#include "worldmap/GridReadout.h"
#include "worldmap/MapLayers.h"
#include "worldmap/Markers.h"
#include "worldmap/Schnellleiste.h"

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
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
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
    Form1->spawnMouseMove(QPoint(x, y));
    QCOMPARE(Form1->StatusPanel0->text(), text);
}

void TestMarkers::readoutHandlers()
{
    QCOMPARE(Form1->StatusPanel0->text(), FiveBlanks);
    moveOver(Form1->spawn, QPoint(130, 70));
    QCOMPARE(Form1->StatusPanel0->text(), QStringLiteral("    B/2"));
    moveOver(Form1->schnellleiste, QPoint(138, 10)); // the quick bar leaves the readout alone
    QCOMPARE(Form1->StatusPanel0->text(), QStringLiteral("    B/2"));
    moveOver(Form1->Karte, QPoint(300, 1800)); // the bottom strip has no grid
    QCOMPARE(Form1->StatusPanel0->text(), FourBlanks);
    moveOver(Form1->FilterFrame1->ListBox1, QPoint(20, 20)); // the search panel leaves it alone too
    QCOMPARE(Form1->StatusPanel0->text(), FourBlanks);
    moveOver(Form1->client(), QPoint(1010, 500)); // the window's own surface
    QCOMPARE(Form1->StatusPanel0->text(), FiveBlanks);
}

void TestMarkers::hoverShowsTheLabelOnThePinOnly()
{
    Form1->menueallestaedteClick();
    MarkerPin* pin = Form1->markers[2];
    moveOver(pin, QPoint(6, 0));
    QVERIFY(Form1->markerLabels[2]->isVisible());
    QCOMPARE(pin->cursor().shape(), Qt::PointingHandCursor);
    moveOver(pin, QPoint(24, 10)); // the transparent margin
    QVERIFY(!Form1->markerLabels[2]->isVisible());
    QCOMPARE(pin->cursor().shape(), Qt::ArrowCursor);
    moveOver(pin, QPoint(23, 24));
    QVERIFY(Form1->markerLabels[2]->isVisible());
    moveOver(pin, QPoint(15, 25));
    QVERIFY(!Form1->markerLabels[2]->isVisible());
}

void TestMarkers::clickOnTheMarginDoesNothing()
{
    Form1->menuealledungeonsClick();
    MarkerPin* pin = Form1->markers[7];
    moveOver(pin, QPoint(2, 30));
    clickOn(pin, QPoint(2, 30));
    QVERIFY(visibleAreaWindows().isEmpty());
    QVERIFY(!Form1->menuemap1->isChecked());
}

void TestMarkers::clickOpensThePlaceAndClosesTheOtherNine()
{
    Form1->menueallestaedteClick();
    Form1->menuealledungeonsClick();
    stadt1map->Show();
    emokisland->Show();
    MarkerPin* pin = Form1->markers[7]; // Dungeon 2
    moveOver(pin, QPoint(12, 12));
    clickOn(pin, QPoint(12, 12));
    QCOMPARE(visibleAreaWindows(), QList<AreaMapWindow*>({dungeon2map, emokisland}));
    QVERIFY(Form1->menuemap1->isChecked());
    QVERIFY(!Form1->markerLabels[7]->isVisible());

    // The Temporary Fort pin hides its own label when clicked.
    MarkerPin* fort = Form1->markers[4];
    moveOver(fort, QPoint(12, 12));
    QVERIFY(Form1->markerLabels[4]->isVisible());
    clickOn(fort, QPoint(12, 12));
    QVERIFY(!Form1->markerLabels[4]->isVisible());
    QCOMPARE(visibleAreaWindows(), QList<AreaMapWindow*>({stadt5map, emokisland}));
}

void TestMarkers::sixTownsOneByOneMakeShowAll()
{
    for (int i = 0; i < 6; ++i) {
        QVERIFY(!Form1->schnellleiste->stadt->isChecked());
        Form1->markerItems[i]->trigger();
        QVERIFY(Form1->markers[i]->isVisible());
        QVERIFY(Form1->markerItems[i]->isChecked());
    }
    QVERIFY(Form1->schnellleiste->stadt->isChecked());
    QVERIFY(Form1->menueallestaedte->isChecked());

    Form1->markerItems[3]->trigger(); // unchecking one
    QVERIFY(!Form1->schnellleiste->stadt->isChecked());
    QVERIFY(!Form1->menueallestaedte->isChecked());
    QVERIFY(!Form1->markers[3]->isVisible());
    for (int i : {0, 1, 2, 4, 5})
        QVERIFY(Form1->markers[i]->isVisible());
    QVERIFY(!Form1->markers[6]->isVisible()); // the dungeons are another group
}

void TestMarkers::showAllCompletesAPartialGroup()
{
    Form1->markerItems[1]->trigger();
    Form1->markerItems[4]->trigger();
    Form1->setScrollV(333);
    Form1->schnellleiste->stadt->click();
    for (int i = 0; i < 6; ++i) {
        QVERIFY(Form1->markers[i]->isVisible());
        QVERIFY(Form1->markerItems[i]->isChecked());
    }
    QVERIFY(Form1->menueallestaedte->isChecked());
    QVERIFY(Form1->schnellleiste->stadt->isChecked());
    QCOMPARE(Form1->scrollV(), 333); // "show all" does not scroll
    Form1->menueallestaedte->trigger();
    for (int i = 0; i < 6; ++i)
        QVERIFY(!Form1->markers[i]->isVisible());
    QVERIFY(!Form1->schnellleiste->stadt->isChecked());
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
    Form1->setScrollV(600);
    Form1->setScrollH(300);
    Form1->markerItems[index]->trigger();
    QCOMPARE(Form1->scrollV(), v);
    QCOMPARE(Form1->scrollH(), h);
    QVERIFY(Form1->markers[index]->isVisible());
    // Unchecking hides the pin and leaves the map where it is.
    Form1->setScrollV(10);
    Form1->markerItems[index]->trigger();
    QVERIFY(!Form1->markers[index]->isVisible());
    QCOMPARE(Form1->scrollV(), 10);
}

void TestMarkers::wheelAndMapMovesHideLabels()
{
    Form1->menuealledungeonsClick();
    moveOver(Form1->markers[6], QPoint(12, 12));
    QVERIFY(Form1->markerLabels[6]->isVisible());
    moveOver(Form1->spawn, QPoint(400, 400));
    QVERIFY(!Form1->markerLabels[6]->isVisible());

    moveOver(Form1->markers[6], QPoint(12, 12));
    QWheelEvent wheel(QPointF(100, 100), Form1->ScrollBox1->viewport()->mapToGlobal(QPointF(100, 100)),
                      QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Form1->ScrollBox1->viewport(), &wheel);
    QVERIFY(!Form1->markerLabels[6]->isVisible());

    // Moving over the Dungeon 2 window hides the Dungeon 2 label.
    moveOver(Form1->markers[7], QPoint(12, 12));
    QVERIFY(Form1->markerLabels[7]->isVisible());
    dungeon2map->Show();
    moveOver(dungeon2map->client(), QPoint(5, 300));
    QVERIFY(!Form1->markerLabels[7]->isVisible());
}

QTEST_MAIN(TestMarkers)
#include "tst_markers.moc"
