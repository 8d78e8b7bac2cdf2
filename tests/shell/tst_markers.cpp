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
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// The number of leading blanks tells who wrote the text. Five stand for the starting state and the
// window's own surface; four are what the map writes, in line with its cell texts such as "
// A/1".
const QString FiveBlanks = QStringLiteral("     -/-");
const QString FourBlanks = QStringLiteral("    -/-");

// Hands the move straight to one widget and returns when it has been handled, so results can be
// checked at once. The real pointer stays where it is, and no other widget gets an enter or leave
// event; tests that depend on those use pointerTo().
void moveOver(QWidget* widget, QPoint position)
{
    QMouseEvent move(QEvent::MouseMove, position, widget->mapToGlobal(position), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// A move of the real pointer: the widgets it leaves and enters hear of it,
// however far it jumps.
void pointerTo(QWidget* widget, QPoint position)
{
    // A pointer already there does not move (the previous test may have left it there).
    if (QCursor::pos() == widget->mapToGlobal(position)) QTest::mouseMove(widget, position + QPoint(1, 1));
    QTest::mouseMove(widget, position);
}

// A widget's rectangle in the coordinates of another that contains it.
QRect rectIn(const QWidget* widget, const QWidget* ancestor)
{
    // The ancestor must be a parent, direct or not, or mapTo() has no path to follow. The result
    // may be negative: a map scrolled right by 100 has its left edge at -100 in the viewport.
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

// Sends only press and release. Tests that need the pin to know where the pointer is call
// moveOver() with the same point first.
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

// Checks how the map, the pins, their labels and the status bar follow the pointer. Most tests
// send single mouse moves to a chosen widget and check at once; the last two pairs move the real
// pointer, because they are about leaving a widget or keeping still. Places are addressed by one
// index for pin, label and menu item alike, towns from 0 to 5 and dungeons from 6 to 9. Each test,
// and each data row, starts with new windows from init().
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
    void labelStaysWhollyInsideTheView_data();
    void labelStaysWhollyInsideTheView();
    void labelPointingRightKeepsItsText();
    void labelGoesWhenThePointerLeavesThePin_data();
    void labelGoesWhenThePointerLeavesThePin();
    void readoutFollowsTheMapUnderAStillPointer_data();
    void readoutFollowsTheMapUnderAStillPointer();

private:
    MainWindow& main() { return m_set->mainWindow(); }
    WorldMapView& map() { return m_set->mainWindow().worldMap(); }
    QLabel* readout() { return controls::find<QLabel>(&main(), "StatusPanel0"); }
    AreaMapWindow* areaWindow(Area area) { return m_set->areaWindows().window(area); }
    // Forwards to the shared helper; the qualified name is needed because the member has the same
    // name and would call itself.
    QList<AreaMapWindow*> visibleAreaWindows() { return shelltest::visibleAreaWindows(m_set->areaWindows()); }

    // Has to outlive m_set, whose windows are built with a reference to it, hence its place above.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<WindowSet> m_set;
};

void TestMarkers::init()
{
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_set = std::make_unique<WindowSet>(*m_prompts);
    main().showWindow();
    // Pointer positions and view geometry count only once the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&main()));
}

void TestMarkers::cleanup()
{
    // Windows first, then the prompts they refer to.
    m_set.reset();
    m_prompts.reset();
}

void TestMarkers::readoutFollowsTheTables_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("text");
    // Letters come from y in rows of 68 pixels: 67 is still A, 68 is B, and 1020 / 68 = 15 gives
    // P. Column edges lie one pixel later: 68 is still column 1 and 69 is column 2, just as 612 is
    // 9 and 613 is 10. The rows sit on both sides of these edges to catch a shift by one.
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
    // Each axis is judged by itself: x = -3 loses the number while y = 400 still gives F, and y =
    // 1700 loses the letter while x = 300 still gives 5.
    QTest::newRow("left of the map") << -3 << 400 << "    F/-";
    QTest::newRow("below the grid") << 300 << 1700 << "    -/5";
    QTest::newRow("outside both") << 1280 << -1 << "    -/-";
}

void TestMarkers::readoutFollowsTheTables()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, text);
    // The text function is checked alone first, then the same point goes through the map, so a
    // failure shows whether the table or the path to the status bar is wrong.
    QCOMPARE(zor::gridReadoutText(x, y), text);
    map().dragOrTrack(QPoint(x, y));
    QCOMPARE(readout()->text(), text);
}

void TestMarkers::readoutHandlers()
{
    // The text before the pointer has touched anything.
    QCOMPARE(readout()->text(), FiveBlanks);
    // x 130 lies in column 2 (69 to 136) and y 70 in row B (68 to 135).
    moveOver(map().spawnLayer(), QPoint(130, 70));
    QCOMPARE(readout()->text(), QStringLiteral("    B/2"));
    auto* quickBar = controls::find<QuickBar>(&main(), "schnellleiste");
    moveOver(quickBar, QPoint(138, 10)); // the quick bar leaves the readout alone
    QCOMPARE(readout()->text(), QStringLiteral("    B/2"));
    moveOver(map().mapPicture(), QPoint(300, 1800)); // the bottom strip has no grid
    // Both parts are dashes here, although x = 300 alone would give column 5: the strip writes a
    // fixed text instead of asking the table.
    QCOMPARE(readout()->text(), FourBlanks);
    auto* results =
        controls::find<QListWidget>(controls::find<SearchPanel>(&main(), "FilterFrame1"), "ListBox1");
    moveOver(results, QPoint(20, 20)); // the search panel leaves it alone too
    QCOMPARE(readout()->text(), FourBlanks);
    moveOver(controls::client(&main()), QPoint(1010, 500)); // the window's own surface
    // Back to five blanks, so leaving the map for the bare window restores the starting text.
    QCOMPARE(readout()->text(), FiveBlanks);
}

void TestMarkers::hoverShowsTheLabelOnThePinOnly()
{
    main().toggleAllTowns();
    MarkerPin* marker = pin(main(), 2);
    // The four points trace the edge of the picture inside the pin's larger box: x 6 and 23 and y
    // 0 and 24 still belong to it, while x 24 and y 25 are already margin.
    moveOver(marker, QPoint(6, 0));
    QVERIFY(pinLabel(main(), 2)->isVisible());
    QCOMPARE(marker->cursor().shape(), Qt::PointingHandCursor);
    moveOver(marker, QPoint(24, 10)); // the transparent margin
    QVERIFY(!pinLabel(main(), 2)->isVisible());
    QCOMPARE(marker->cursor().shape(), Qt::ArrowCursor);
    // Back onto the picture without leaving the widget, so the label has to follow the position in
    // each move and not just enter and leave events.
    moveOver(marker, QPoint(23, 24));
    QVERIFY(pinLabel(main(), 2)->isVisible());
    moveOver(marker, QPoint(15, 25));
    QVERIFY(!pinLabel(main(), 2)->isVisible());
}

void TestMarkers::clickOnTheMarginDoesNothing()
{
    main().toggleAllDungeons();
    MarkerPin* marker = pin(main(), 7);
    // x = 2 is left of the picture, which starts at 6, and y = 30 is below its last row, 24, so
    // the point is margin in both directions.
    moveOver(marker, QPoint(2, 30));
    clickOn(marker, QPoint(2, 30));
    QVERIFY(visibleAreaWindows().isEmpty());
    QVERIFY(!action(main(), "menuemap1")->isChecked());
}

void TestMarkers::clickOpensThePlaceAndClosesTheOtherNine()
{
    main().toggleAllTowns();
    main().toggleAllDungeons();
    // Two windows are open beforehand: Narootuh has to be closed by the click, while the island is
    // outside the ten places and stays.
    areaWindow(Area::Narootuh)->showWindow();
    areaWindow(Area::EmokIsland)->showWindow();
    MarkerPin* dungeon2 = pin(main(), 7); // Dungeon 2
    moveOver(dungeon2, QPoint(12, 12));
    clickOn(dungeon2, QPoint(12, 12));
    // Comparing lists checks the exact set of open windows, and their order too: the place comes
    // before the island.
    QCOMPARE(visibleAreaWindows(),
             QList<AreaMapWindow*>({areaWindow(Area::Dungeon2), areaWindow(Area::EmokIsland)}));
    QVERIFY(action(main(), "menuemap1")->isChecked());
    QVERIFY(!pinLabel(main(), 7)->isVisible());

    // The Temporary Fort pin hides its own label when clicked.
    MarkerPin* fort = pin(main(), 4);
    moveOver(fort, QPoint(12, 12));
    // Confirms that the label is up before the click; otherwise its absence afterwards would prove
    // nothing.
    QVERIFY(pinLabel(main(), 4)->isVisible());
    clickOn(fort, QPoint(12, 12));
    QVERIFY(!pinLabel(main(), 4)->isVisible());
    QCOMPARE(visibleAreaWindows(),
             QList<AreaMapWindow*>({areaWindow(Area::TemporaryFort), areaWindow(Area::EmokIsland)}));
}

void TestMarkers::sixTownsOneByOneMakeShowAll()
{
    for (int i = 0; i < 6; ++i) {
        // Checked before each of the six steps, so the button must not come on early, for instance
        // after the fifth town.
        QVERIFY(!quickBarButton(main(), "stadt")->isChecked());
        placeAction(main(), i)->trigger();
        QVERIFY(pin(main(), i)->isVisible());
        QVERIFY(placeAction(main(), i)->isChecked());
    }
    QVERIFY(quickBarButton(main(), "stadt")->isChecked());
    QVERIFY(action(main(), "menueallestaedte")->isChecked());

    // One missing town is enough to clear "show all" in both menu and quick bar, while the other
    // five pins stay.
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
    // Set after the two single items, because those scroll the map themselves; 333 is then a value
    // that only an unwanted scroll could change.
    map().setScrollV(333);
    // With two of six towns shown, the click adds the missing four rather than hiding the two.
    quickBarButton(main(), "stadt")->click();
    for (int i = 0; i < 6; ++i) {
        QVERIFY(pin(main(), i)->isVisible());
        QVERIFY(placeAction(main(), i)->isChecked());
    }
    QVERIFY(action(main(), "menueallestaedte")->isChecked());
    QVERIFY(quickBarButton(main(), "stadt")->isChecked());
    QCOMPARE(map().scrollV(), 333); // "show all" does not scroll
    // The group was completed from the quick bar and is now switched off from the menu, so both
    // have to work on the same state.
    action(main(), "menueallestaedte")->trigger();
    for (int i = 0; i < 6; ++i)
        QVERIFY(!pin(main(), i)->isVisible());
    QVERIFY(!quickBarButton(main(), "stadt")->isChecked());
}

void TestMarkers::singleItemScrollsToThePlace_data()
{
    // The rows give the place's index and the vertical and horizontal scroll positions expected
    // after its menu item is ticked.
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
    // No row expects 600 or 300, so each one requires a real move, including Dungeon 4 with its 0
    // and 0.
    map().setScrollV(600);
    map().setScrollH(300);
    placeAction(main(), index)->trigger();
    QCOMPARE(map().scrollV(), v);
    QCOMPARE(map().scrollH(), h);
    QVERIFY(pin(main(), index)->isVisible());
    // Unchecking hides the pin and leaves the map where it is.
    map().setScrollV(10);
    // The 10 set just before is no row's target, so scrolling to the place again on unchecking
    // would show up.
    placeAction(main(), index)->trigger();
    QVERIFY(!pin(main(), index)->isVisible());
    QCOMPARE(map().scrollV(), 10);
}

void TestMarkers::wheelAndMapMovesHideLabels()
{
    main().toggleAllDungeons();
    moveOver(pin(main(), 6), QPoint(12, 12));
    QVERIFY(pinLabel(main(), 6)->isVisible());
    // The pin itself gets no leave event here; the move over the map layer is what has to hide the
    // label.
    moveOver(map().spawnLayer(), QPoint(400, 400));
    QVERIFY(!pinLabel(main(), 6)->isVisible());

    moveOver(pin(main(), 6), QPoint(12, 12));
    // One notch towards the user, sent to the viewport. The pixel delta is left null, so only the
    // angle delta of -120 counts.
    QWheelEvent wheel(QPointF(100, 100), map().viewport()->mapToGlobal(QPointF(100, 100)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(map().viewport(), &wheel);
    QVERIFY(!pinLabel(main(), 6)->isVisible());

    // Moving over the Dungeon 2 window hides the Dungeon 2 label.
    moveOver(pin(main(), 7), QPoint(12, 12));
    QVERIFY(pinLabel(main(), 7)->isVisible());
    areaWindow(Area::Dungeon2)->showWindow();
    // The label still stands while the area window opens; the move inside that window is what
    // hides it.
    moveOver(controls::client(areaWindow(Area::Dungeon2)), QPoint(5, 300));
    QVERIFY(!pinLabel(main(), 7)->isVisible());
}

// --- labels at the view's edges ----------------------------------------------------

void TestMarkers::labelStaysWhollyInsideTheView_data()
{
    // The pin's place in the view: where its box's top-left corner lies in
    // the viewport at 100 % (y from the viewport's bottom edge where said),
    // or the whole map.
    QTest::addColumn<int>("index");
    // Unused in the whole-map rows, which leave it at its default, since there the zoom decides
    // where the pin lies.
    QTest::addColumn<QPoint>("pinInView");
    QTest::addColumn<bool>("fromBottom");
    QTest::addColumn<bool>("wholeMap");
    // The pointer must be on the part of the pin still inside the view. With the box at y = -10, a
    // pointer at y = 20 lies 10 pixels below the view's top edge.
    QTest::addColumn<QPoint>("pointerOnPin");
    QTest::addColumn<bool>("pointsRight");
    QTest::newRow("middle: where the places put it")
        << 0 << QPoint(200, 200) << false << false << QPoint(12, 12) << false;
    QTest::newRow("east edge: on the pin's left")
        << 6 << QPoint(470, 200) << false << false << QPoint(12, 12) << true;
    QTest::newRow("west edge: on the right as ever")
        << 7 << QPoint(-4, 200) << false << false << QPoint(12, 12) << false;
    QTest::newRow("top edge: moved down")
        << 2 << QPoint(200, -10) << false << false << QPoint(12, 20) << false;
    // 25 pixels above the bottom edge is just enough for the picture, whose rows run from 0 to 24,
    // but not for a label hanging lower.
    QTest::newRow("bottom edge: moved up")
        << 4 << QPoint(200, -25) << true << false << QPoint(12, 6) << false;
    QTest::newRow("south-east corner") << 8 << QPoint(500, -25) << true << false << QPoint(12, 6) << true;
    QTest::newRow("east coast, whole map") << 6 << QPoint() << false << true << QPoint(12, 12) << true;
    QTest::newRow("west, whole map") << 5 << QPoint() << false << true << QPoint(12, 12) << false;
}

void TestMarkers::labelStaysWhollyInsideTheView()
{
    QFETCH(int, index);
    QFETCH(QPoint, pinInView);
    QFETCH(bool, fromBottom);
    QFETCH(bool, wholeMap);
    QFETCH(QPoint, pointerOnPin);
    QFETCH(bool, pointsRight);
    main().toggleAllTowns();
    main().toggleAllDungeons();
    QWidget* viewport = map().viewport();
    const MarkerPlace& place = markerPlaces[std::size_t(index)];
    if (wholeMap) {
        map().showWholeMap();
    } else {
        // Turns a distance from the bottom into a position: in a view 460 high, -25 becomes 435.
        if (fromBottom) pinInView.setY(viewport->height() + pinInView.y());
        // A place at map position 448 that should appear at 200 needs a scroll of 248.
        map().setScrollH(place.position.x() - pinInView.x());
        map().setScrollV(place.position.y() - pinInView.y());
        // The scroll bars stop at their limits. Without this check a row could quietly test a pin
        // somewhere else than it says.
        QCOMPARE(rectIn(pin(main(), index), viewport).topLeft(), pinInView);
    }
    moveOver(pin(main(), index), pointerOnPin);
    MarkerLabel* label = pinLabel(main(), index);
    QVERIFY(label->isVisible());

    const QRect shown = rectIn(label, viewport);
    // With the whole map in view the picture may be smaller than the viewport, so the label has to
    // stay inside the overlap of the two and not hang over the empty surface beside the map.
    const QRect room = viewport->rect() & rectIn(map().mapPicture(), viewport);
    QVERIFY2(room.contains(shown), qPrintable(QStringLiteral("label at %1,%2 outside the view %3 x %4")
                                                  .arg(shown.x())
                                                  .arg(shown.y())
                                                  .arg(room.width())
                                                  .arg(room.height())));
    QCOMPARE(label->pointsRight(), pointsRight);
    // Beside the pin, on the side its arrow points from, never over the pin.
    const QRect pinPicture = rectIn(pin(main(), index), viewport).adjusted(6, 0, -9, -8);
    // The box is cut down to the visible picture first, so a label may cover the transparent
    // margin but not the pin itself.
    QVERIFY(!shown.intersects(pinPicture));
    if (pointsRight)
        QVERIFY(shown.right() < pinPicture.left());
    else
        QVERIFY(shown.left() > pinPicture.right());
    // The label may be moved up or down at an edge, but it must still share at least one pixel row
    // with the pin, or its arrow would point past it.
    QVERIFY(shown.top() <= pinPicture.bottom() && shown.bottom() >= pinPicture.top());

    // Shown again away from the edge, the label is where the places put it.
    moveOver(map().spawnLayer(), QPoint(5, 5));
    // The zoom goes back first, because the scroll positions below are reckoned at 100 %, and the
    // whole-map rows have left another scale.
    map().resetZoom();
    map().setScrollH(place.position.x() - 200);
    map().setScrollV(place.position.y() - 200);
    moveOver(pin(main(), index), QPoint(12, 12));
    // The side is chosen anew at each showing, so a label that was flipped at the edge has to flip
    // back.
    QVERIFY(!label->pointsRight());
    // Comparing the distance between label and pin keeps the scroll position out of the result.
    QCOMPARE(label->pos() - pin(main(), index)->pos(), place.labelPosition - place.position);
}

void TestMarkers::labelPointingRightKeepsItsText()
{
    MarkerLabel* label = pinLabel(main(), 6);
    // Loaded by hand, because no hover has shown this label; the test compares pictures only and
    // needs no pointer.
    label->loadPicture();
    // A common pixel format, so that the comparisons below see colours and not differences in
    // storage.
    const QImage left = label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    label->setPointsRight(true);
    const QImage right = label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(right.size(), left.size());
    // Test points are in logical pixels; at a ratio of 2 the point 4, 8 is read at 8, 16 in the
    // image.
    const int r = int(left.devicePixelRatio());
    // The arrow: left of the bubble's body in the picture, right of it mirrored.
    auto opaque = [r](const QImage& image, int x, int y) { return qAlpha(image.pixel(x * r, y * r)) > 200; };
    // At height 8 the arrow fills the outer column x = 4, at height 17 that column is empty, while
    // the body reaches x = 108 at height 17. Mirrored, the two columns change roles.
    QVERIFY(opaque(left, 4, 8) && !opaque(left, 4, 17) && opaque(left, 108, 17));
    QVERIFY(opaque(right, 108, 8) && !opaque(right, 108, 17) && opaque(right, 4, 17));
    // The name reads as before: the bubble's inside moved left by 8 pixels, unmirrored.
    int differing = 0;
    // Covers x 13 to 107 and y 4 to 28 of the bubble's inside; x = 13 is compared with x = 5 in
    // the flipped picture. Counting the differences gives one figure for the whole area instead of
    // stopping at the first pixel.
    for (int y = 4 * r; y < 29 * r; ++y)
        for (int x = 13 * r; x < 108 * r; ++x)
            differing += left.pixel(x, y) != right.pixel(x - 8 * r, y);
    QCOMPARE(differing, 0);
    // Turning back has to restore the first picture exactly, so repeated flips must not wear it
    // down or shift the text further.
    label->setPointsRight(false);
    QCOMPARE(label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32), left);
}

// --- labels go with the pointer ------------------------------------------------------

void TestMarkers::labelGoesWhenThePointerLeavesThePin_data()
{
    QTest::addColumn<QString>("where"); // where the pointer jumps in one move
    QTest::newRow("onto its own label") << "label";
    QTest::newRow("onto the search panel") << "panel";
    QTest::newRow("onto the status bar") << "status";
    QTest::newRow("onto the scroll bar") << "scroll bar";
    QTest::newRow("out of the window") << "outside";
}

void TestMarkers::labelGoesWhenThePointerLeavesThePin()
{
    QFETCH(QString, where);
    main().toggleAllDungeons();
    // Dungeon 2 in the view's middle; its label reaches to the map's edge.
    map().setScrollH(448 - 300);
    // Dungeon 2 needs space around it, so that its label opens to the right and both the pin and
    // the label can be reached by the pointer.
    map().setScrollV(417 - 200);
    MarkerPin* dungeon2 = pin(main(), 7);
    MarkerLabel* label = pinLabel(main(), 7);
    pointerTo(dungeon2, QPoint(12, 12));
    // The real pointer's events arrive through the event loop, so this waits where the moveOver()
    // tests check at once.
    QTRY_VERIFY(label->isVisible());

    // Each target is reached in a single jump, so the pin gets no last move over its own margin
    // that would hide the label anyway.
    if (where == "label")
        pointerTo(label, QPoint(60, 17));
    else if (where == "panel")
        pointerTo(controls::find<SearchPanel>(&main(), "FilterFrame1"), QPoint(100, 200));
    else if (where == "status")
        pointerTo(controls::find<QWidget>(&main(), "StatusBar1"), QPoint(300, 8));
    else if (where == "scroll bar")
        pointerTo(map().verticalScrollBar(), QPoint(5, 100));
    else
        pointerTo(&main(), QPoint(-40, -40));
    // The label goes through the leave or enter events of the real pointer, which may take a
    // moment to arrive.
    QTRY_VERIFY(!label->isVisible());
    QVERIFY(!label->isVisible());
}

// --- the readout under a still pointer ------------------------------------------------

void TestMarkers::readoutFollowsTheMapUnderAStillPointer_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QPoint>("pointer"); // in the viewport
    QTest::newRow("wheel down") << "wheel" << QPoint(130, 60);
    QTest::newRow("zoom in (Ctrl+Plus)") << "zoom in" << QPoint(40, 30);
    QTest::newRow("zoom out") << "zoom out" << QPoint(300, 200);
    QTest::newRow("Ctrl+wheel about another point") << "ctrl wheel" << QPoint(40, 30);
    QTest::newRow("View menu scrolls to a place") << "place" << QPoint(300, 200);
    // The whole map leaves a strip beside it, so a pointer at x = 4 ends up off the map and both
    // parts of the readout become dashes.
    QTest::newRow("whole map leaves the pointer beside it") << "whole" << QPoint(4, 200);
}

void TestMarkers::readoutFollowsTheMapUnderAStillPointer()
{
    QFETCH(QString, step);
    QFETCH(QPoint, pointer);
    main().activateWindow();
    // The keyboard shortcut in the "zoom in" row reaches its action only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(&main()));
    QWidget* viewport = map().viewport();
    pointerTo(viewport, pointer);
    const QString before = readout()->text();
    // Works because the map starts unscrolled at 100 %, where viewport and map coordinates are the
    // same.
    QCOMPARE(before, zor::gridReadoutText(pointer.x(), pointer.y()));

    // Turns the wheel at a given point without moving the real pointer. The point may differ from
    // the pointer: the Ctrl+wheel row zooms about 300, 300 while the pointer rests at 40, 30.
    auto wheel = [viewport](QPoint at, int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent turn(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                         Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &turn);
    };
    if (step == "wheel")
        wheel(pointer, -120, Qt::NoModifier);
    else if (step == "zoom in")
        QTest::keyClick(&main(), Qt::Key_Plus, Qt::ControlModifier);
    else if (step == "zoom out")
        action(main(), "zoomOut")->trigger();
    else if (step == "ctrl wheel")
        wheel(QPoint(300, 300), 120, Qt::ControlModifier);
    else if (step == "place")
        placeAction(main(), 0)->trigger();
    else
        map().showWholeMap();

    // The cell now under the pointer, from where the map lies in the view.
    const QPointF onMap =
        (QPointF(pointer - rectIn(map().mapPicture(), viewport).topLeft()) + QPointF(0.5, 0.5)) /
        map().zoomFactor();
    // The added half takes the middle of the pointer's pixel: 41 pixels into a map at double size
    // is 41.5 / 2 = 20.75, so map pixel 20. Rounding down matters left of the map, where -0.5 must
    // become -1; a plain cast would give 0 and count as on the map.
    const int x = int(std::floor(onMap.x()));
    const int y = int(std::floor(onMap.y()));
    // The grid covers 1280 by 1700 map pixels. Outside it the map writes dashes for both parts, so
    // the text function, which judges each axis alone, is not asked there.
    const bool onGrid = x >= 0 && x < 1280 && y >= 0 && y < 1700;
    const QString now = onGrid ? zor::gridReadoutText(x, y) : FourBlanks;
    // If the step left the same cell under the pointer, a readout that was never updated would
    // pass unnoticed.
    QVERIFY2(now != before, "the step leaves the same cell under the pointer");
    QCOMPARE(readout()->text(), now);
}

// Supplies main() with a QApplication, which widgets need; the moc include below brings in the
// generated code for the class declared in this .cpp.
QTEST_MAIN(TestMarkers)
#include "tst_markers.moc"
