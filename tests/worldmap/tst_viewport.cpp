// The world map viewport of the main window, driven through its real widgets:
// wheel, drag-scrolling, clamping and the fixed scroll range, the grid toggle,
// the quick bar, the two layouts and the resize rule.

#include "Controls.h"
#include "ScriptedPrompts.h"
#include "search/FloatingSearchWindow.h"
#include "search/SearchPanel.h"
#include "shell/MainWindow.h"
#include "shell/QuickBar.h"
#include "shell/WindowSet.h"
#include "worldmap/MapLayers.h"
#include "worldmap/SpawnOverlay.h"

#include <QAction>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <memory>

using Points = QList<QPoint>;

// Checks the scrolling and window layout of the map by sending events to the real widgets and then
// reading back scroll positions, geometry and check states. QtTest calls init() before each test
// function and each data row and cleanup() after it, so each row starts from a newly built window
// set in the normal layout. The wheel() and mouse() helpers deliver their events synchronously, so
// a test can compare right after them. Expected rectangles are exact pixels, and several depend on
// the order of the steps before them, because the resize rule starts from the box's current size.
class TestViewport : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void mainWindowHasItsNormalLayout();
    void scrollRangeIsTheMapAndPositionsAreClamped();
    void contentFollowsTheThumbWhileDragging();

    void wheelScrollsTwentyPerNotch_data();
    void wheelScrollsTwentyPerNotch();
    void wheelOverTheScrollBarFollowsTheSameRule();
    void wheelFollowsTheProgramBeingActive();

    void dragScrollsAtMostFivePerMove_data();
    void dragScrollsAtMostFivePerMove();
    void dragEndsWithTheRelease();
    void anyButtonStartsADrag();

    void gridMenuButtonAndPictureAgree_data();
    void gridMenuButtonAndPictureAgree();

    void quickBarInTheNormalLayout();
    void quickBarWhileMaximised();
    void maximisingWithTheQuickBarHiddenTakesItsMargins();
    void maximiseAndRestore();
    void restoreWithTheQuickBarHidden();
    void maximiseButtonChangesWithoutANewNativeWindow();

    void resizeRuleDoesNothingInTheNormalLayout_data();
    void resizeRuleDoesNothingInTheNormalLayout();
    void resizeRuleWhileMaximised_data();
    void resizeRuleWhileMaximised();
    void userResizeOfTheMaximisedWindowRunsTheRule();
    void windowNeverGetsSmallerThanItsMinimum();

    void clearSpawnOverlayMakesEveryPixelWhite();

private:
    void activateMainWindow();
    void wheel(QWidget* target, QPoint angle);
    void mouse(QEvent::Type type, QPoint position, Qt::MouseButton button, Qt::MouseButtons buttons);
    // Moves the pointer over the map with `buttons` held and returns how far
    // the map scrolled (H, V).
    QPoint scrolledByMove(QPoint position, Qt::MouseButtons buttons);
    // The whole view in its parent's coordinates, scroll bars included. The visible part of the
    // map is viewport()->size(), which the scroll range is computed from.
    QRect box() const { return worldMap().geometry(); }
    // Depends on the viewport's height at the moment of the call, so it has to be read again after
    // a layout change.
    int maxV() const { return worldMap().verticalScrollBar()->maximum(); }

    // The accessors below go through m_set, so they work only between init() and cleanup(), not in
    // a _data function.
    MainWindow& mainWindow() const { return m_set->mainWindow(); }
    WorldMapView& worldMap() const { return mainWindow().worldMap(); }
    QAction* action(const char* name) const { return controls::find<QAction>(&mainWindow(), name); }
    QuickBar* quickBar() const { return controls::find<QuickBar>(&mainWindow(), "schnellleiste"); }
    QToolButton* quickBarButton(const char* name) const
    {
        return controls::find<QToolButton>(quickBar(), name);
    }
    SearchPanel* searchPanel() const { return controls::find<SearchPanel>(&mainWindow(), "FilterFrame1"); }
    QStatusBar* statusBar() const { return controls::find<QStatusBar>(&mainWindow(), "StatusBar1"); }

    std::unique_ptr<ScriptedPrompts> m_prompts;
    // Declared after m_prompts, so it would also be destroyed first if cleanup() did not run.
    std::unique_ptr<WindowSet> m_set;
};

// The prompts are made first because the window set is constructed with a reference to them. If
// the window is not exposed in time, QtTest skips the test body for that row.
void TestViewport::init()
{
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_set = std::make_unique<WindowSet>(*m_prompts);
    mainWindow().showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow()));
}

void TestViewport::cleanup()
{
    // The window set goes first, so the prompts it was constructed with outlive it.
    m_set.reset();
    m_prompts.reset();
}

// Tests that turn the wheel or press a shortcut need this first, as both depend on an active
// window. A failing QVERIFY here returns from this helper only: the test is marked failed but its
// body goes on.
void TestViewport::activateMainWindow()
{
    mainWindow().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow()));
}

// Sends one turn to the middle of the target. The pixel delta stays empty, so only the angle
// counts: 120 is one notch, and a negative y turns towards the user.
void TestViewport::wheel(QWidget* target, QPoint angle)
{
    const QPoint at(target->width() / 2, target->height() / 2);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// Positions are in the spawn layer's own coordinates, and the event goes straight to that layer,
// whatever lies above it. The `button` is the one that changed, `buttons` those held after the
// event; a move therefore has NoButton as its `button`.
void TestViewport::mouse(QEvent::Type type, QPoint position, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, position, worldMap().spawnLayer()->mapToGlobal(position), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(worldMap().spawnLayer(), &event);
}

// The difference of the scroll positions after and before one move. A scroll cut off at the end of
// the range shows as less than 5 or as 0, so callers start away from the ends.
QPoint TestViewport::scrolledByMove(QPoint position, Qt::MouseButtons buttons)
{
    const QPoint before(worldMap().scrollH(), worldMap().scrollV());
    mouse(QEvent::MouseMove, position, Qt::NoButton, buttons);
    return QPoint(worldMap().scrollH(), worldMap().scrollV()) - before;
}

// --- layout, range and clamping ------------------------------------------------

void TestViewport::mainWindowHasItsNormalLayout()
{
    QCOMPARE(mainWindow().outerSize(), QSize(1024, 608));
    QCOMPARE(mainWindow().clientSize(), QSize(1016, 554));
    QCOMPARE(box(), QRect(0, 36, 583, 500));
    QCOMPARE(quickBar()->geometry(), QRect(0, 0, 142, 34));
    QCOMPARE(searchPanel()->pos(), QPoint(583, 36));
    // QRect::bottom() is the last row inside, so 553 means the bar ends flush with the client
    // height of 554.
    QCOMPARE(statusBar()->geometry().bottom(), 553);
    QVERIFY(!(mainWindow().windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(mainWindow().minimumSize(), mainWindow().maximumSize()); // fixed single border
    QCOMPARE(worldMap().scrollV(), 0);
    QCOMPARE(worldMap().scrollH(), 0);
    QVERIFY(!worldMap().gridLayer()->isVisible());
    QVERIFY(worldMap().spawnLayer()->isVisible());
}

void TestViewport::scrollRangeIsTheMapAndPositionsAreClamped()
{
    QScrollBar* v = worldMap().verticalScrollBar();
    QScrollBar* h = worldMap().horizontalScrollBar();
    const QSize visible = worldMap().viewport()->size();
    // The range is the map's 1280 x 1908 less what is visible, so the map's last row and column
    // can be reached and nothing beyond them.
    QCOMPARE(v->maximum(), 1908 - visible.height());
    QCOMPARE(h->maximum(), 1280 - visible.width());

    worldMap().setScrollV(-30);
    worldMap().setScrollH(-1);
    QCOMPARE(worldMap().scrollV(), 0);
    QCOMPARE(worldMap().scrollH(), 0);
    // 5000 lies past the map's size on both axes, so the result must be the maximum whatever the
    // viewport's size.
    worldMap().setScrollV(5000);
    worldMap().setScrollH(5000);
    QCOMPARE(worldMap().scrollV(), 1908 - visible.height());
    QCOMPARE(worldMap().scrollH(), 1280 - visible.width());
    // The map's bottom-right corner is then at the box's bottom-right corner.
    QCOMPARE(worldMap().mapPicture()->mapTo(worldMap().viewport(), QPoint(1280, 1908)),
             QPoint(visible.width(), visible.height()));

    // The range stays the map's size in the maximised layout.
    mainWindow().setOuterSize(1300, 900);
    mainWindow().maximiseMapLayout();
    mainWindow().setOuterSize(1300, 900);
    const QSize wide = worldMap().viewport()->size();
    // Makes sure the viewport really changed; otherwise the two comparisons below would only
    // repeat the ones from the normal layout.
    QVERIFY(wide.width() > visible.width());
    QCOMPARE(v->maximum(), 1908 - wide.height());
    QCOMPARE(h->maximum(), 1280 - wide.width());
}

void TestViewport::contentFollowsTheThumbWhileDragging()
{
    QScrollBar* bar = worldMap().verticalScrollBar();
    // The thumb's place depends on the style, so it is asked for rather than assumed. QScrollBar's
    // own initStyleOption() is protected, so the option is filled in from the bar's public values.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    const QRect thumb =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    QVERIFY(thumb.isValid());

    QTest::mousePress(bar, Qt::LeftButton, {}, thumb.center());
    QTest::mouseMove(bar, thumb.center() + QPoint(0, 60));
    // Still held: the map has moved with the thumb already.
    QVERIFY(worldMap().scrollV() > 0);
    // The picture moves up by as much as the view scrolls down: at scroll position 200 its y is
    // -200.
    QCOMPARE(worldMap().mapPicture()->y(), -worldMap().scrollV());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb.center() + QPoint(0, 60));
}

// --- wheel ---------------------------------------------------------------------

void TestViewport::wheelScrollsTwentyPerNotch_data()
{
    // QtTest calls this function before init(), when there is no window to ask for its scroll
    // range. The bottom is therefore written as -1 or -2 and worked out in the test itself.
    QTest::addColumn<int>("startV");       // -1: the bottom of the map
    QTest::addColumn<QList<int>>("turns"); // angle deltas, 120 per notch, positive away from the user
    QTest::addColumn<int>("expectedV");    // -1: the bottom, -2: the bottom minus 20

    QTest::newRow("one notch down") << 0 << QList<int>{-120} << 20;
    // The angle is divided into notches: 360 / 120 = 3, and 3 * 20 moves the map from 100 to 160.
    QTest::newRow("three notches in one turn") << 100 << QList<int>{-360} << 160;
    QTest::newRow("one notch up") << 100 << QList<int>{120} << 80;
    QTest::newRow("up at the top") << 0 << QList<int>{120} << 0;
    // 10 - 20 would be -10, which is clamped to 0.
    QTest::newRow("up near the top") << 10 << QList<int>{120} << 0;
    QTest::newRow("down at the bottom") << -1 << QList<int>{-120} << -1;
    QTest::newRow("up from the bottom") << -1 << QList<int>{120} << -2;
    // Each -60 is too little alone; the remainder is kept, and the second one completes a notch of
    // 20.
    QTest::newRow("half notches add up") << 0 << QList<int>{-60, -60} << 20;
    QTest::newRow("a half notch alone does not scroll") << 40 << QList<int>{-60} << 40;
}

void TestViewport::wheelScrollsTwentyPerNotch()
{
    QFETCH(int, startV);
    QFETCH(QList<int>, turns);
    QFETCH(int, expectedV);
    activateMainWindow();
    worldMap().setScrollV(startV == -1 ? maxV() : startV);
    // Away from both ends of the range, so that a sideways scroll in either direction would show.
    worldMap().setScrollH(100);
    for (int delta : turns)
        wheel(worldMap().viewport(), QPoint(0, delta));
    const int expected = expectedV == -1 ? maxV() : expectedV == -2 ? maxV() - 20 : expectedV;
    QCOMPARE(worldMap().scrollV(), expected);
    QCOMPARE(worldMap().scrollH(), 100); // never by wheel

    // Two notches sideways with no vertical part. It must not complete a half notch left over from
    // the turns above either.
    wheel(worldMap().viewport(), QPoint(-240, 0)); // a sideways turn
    QCOMPARE(worldMap().scrollV(), expected);
    QCOMPARE(worldMap().scrollH(), 100);
}

void TestViewport::wheelOverTheScrollBarFollowsTheSameRule()
{
    activateMainWindow();
    wheel(worldMap().verticalScrollBar(), QPoint(0, -120));
    QCOMPARE(worldMap().scrollV(), 20);
    worldMap().setScrollH(50);
    // A Qt scroll bar left to itself would take this turn and move sideways; here the map goes
    // down another 20 and H stays at 50.
    wheel(worldMap().horizontalScrollBar(), QPoint(0, -120));
    QCOMPARE(worldMap().scrollV(), 40);
    QCOMPARE(worldMap().scrollH(), 50);
}

void TestViewport::wheelFollowsTheProgramBeingActive()
{
    // Another window of the program active: the map scrolls all the same.
    m_set->floatingSearchWindow().showWindow();
    // The other window has to be active before the turn, or the check would only repeat the case
    // of the main window being active.
    QVERIFY(QTest::qWaitForWindowActive(&m_set->floatingSearchWindow()));
    QVERIFY(!mainWindow().isActiveWindow());
    worldMap().setScrollV(100);
    wheel(worldMap().viewport(), QPoint(0, -120));
    QCOMPARE(worldMap().scrollV(), 120);

    // No window of the program active: nothing, and a turn begun then does
    // not count once the program is active again.
    QApplication::setActiveWindow(nullptr);
    QVERIFY(!QApplication::activeWindow());
    wheel(worldMap().viewport(), QPoint(0, -120));
    QCOMPARE(worldMap().scrollV(), 120);
    wheel(worldMap().viewport(), QPoint(0, -60));
    activateMainWindow();
    wheel(worldMap().viewport(), QPoint(0, -60));
    // Had the first -60 been remembered, the second would have completed a notch and the map would
    // stand at 140.
    QCOMPARE(worldMap().scrollV(), 120);
}

// --- drag ----------------------------------------------------------------------

void TestViewport::dragScrollsAtMostFivePerMove_data()
{
    // On each axis a move scrolls 5 against the pointer's direction, however long it is, or 0 if
    // that coordinate equals the remembered one. The remembered position then becomes the
    // pointer's, set 4 pixels back against the move: from 300 to 299 it becomes 303, from 100 to
    // 110 it becomes 106.
    QTest::addColumn<QPoint>("start"); // H, V before the drag
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<Points>("moves");
    QTest::addColumn<QPoint>("expected"); // H, V after
    QTest::addColumn<QPoint>("last");     // remembered position after

    QTest::newRow("1 pixel up scrolls down by 5")
        << QPoint(100, 100) << QPoint(300, 300) << Points{{300, 299}} << QPoint(100, 105) << QPoint(300, 303);
    QTest::newRow("1 pixel left scrolls right by 5")
        << QPoint(100, 100) << QPoint(300, 300) << Points{{299, 300}} << QPoint(105, 100) << QPoint(303, 300);
    QTest::newRow("down and right scrolls back by 5 each")
        << QPoint(100, 100) << QPoint(100, 100) << Points{{110, 107}} << QPoint(95, 95) << QPoint(106, 103);
    // Both scroll positions are held at 0, yet the remembered position moves as if the map had
    // scrolled: 110 - 4 = 106 and 107 - 4 = 103.
    QTest::newRow("down and right at the top-left corner only moves the remembered position")
        << QPoint(0, 0) << QPoint(100, 100) << Points{{110, 107}} << QPoint(0, 0) << QPoint(106, 103);
    QTest::newRow("a long move still scrolls 5")
        << QPoint(100, 100) << QPoint(300, 300) << Points{{300, 150}} << QPoint(100, 105) << QPoint(300, 154);
    // The axes are independent: x grows by 5, so H drops to 95; y falls by 10, so V rises to 105.
    QTest::newRow("up and right") << QPoint(100, 100) << QPoint(300, 300) << Points{{305, 290}}
                                  << QPoint(95, 105) << QPoint(301, 294);
    // The first move leaves (106, 103) behind; the second lands exactly there, so neither axis has
    // a distance to scroll.
    QTest::newRow("onto the remembered position does not scroll")
        << QPoint(100, 100) << QPoint(100, 100) << Points{{110, 107}, {106, 103}} << QPoint(95, 95)
        << QPoint(106, 103);
    // 299 is above 300 and leaves 303, 298 is above 303 and leaves 302, 297 is above 302 and
    // leaves 301: three scrolls of 5 take V from 100 to 115.
    QTest::newRow("every move scrolls again")
        << QPoint(100, 100) << QPoint(300, 300) << Points{{300, 299}, {300, 298}, {300, 297}}
        << QPoint(100, 115) << QPoint(300, 301);
    // 299 scrolls V to 105 and leaves 303; 310 is below 303, so V goes back to 100 and 310 - 4 =
    // 306 is remembered.
    QTest::newRow("back and forth") << QPoint(100, 100) << QPoint(300, 300) << Points{{300, 299}, {300, 310}}
                                    << QPoint(100, 100) << QPoint(300, 306);
}

void TestViewport::dragScrollsAtMostFivePerMove()
{
    QFETCH(QPoint, start);
    QFETCH(QPoint, press);
    QFETCH(Points, moves);
    QFETCH(QPoint, expected);
    QFETCH(QPoint, last);
    worldMap().setScrollH(start.x());
    worldMap().setScrollV(start.y());
    mouse(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    for (QPoint p : moves)
        mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(QPoint(worldMap().scrollH(), worldMap().scrollV()), expected);
    // The view keeps the drag to itself; what the next move does shows it.
    // From the middle of the map, where nothing clamps: a move onto the
    // remembered position scrolls not at all, and a move a pixel up and left
    // of it scrolls 5 each way, as long as the drag goes on.
    worldMap().setScrollH(500);
    worldMap().setScrollV(500);
    QCOMPARE(scrolledByMove(last, Qt::LeftButton), QPoint(0, 0));
    // The move before had no distance and so left the remembered position alone; this one is 1
    // pixel off it on both axes. From 500 there is room for the 5, as the range reaches at least
    // 1280 - 583 = 697 across and 1908 - 500 = 1408 down.
    QCOMPARE(scrolledByMove(last - QPoint(1, 1), Qt::LeftButton), QPoint(5, 5));
}

void TestViewport::dragEndsWithTheRelease()
{
    worldMap().setScrollV(100);
    mouse(QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, {300, 290}, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(worldMap().scrollV(), 105);
    // On a release Qt reports the buttons still held, so `buttons` is empty here.
    mouse(QEvent::MouseButtonRelease, {300, 290}, Qt::LeftButton, Qt::NoButton);
    // No drag any more: a move up and left of the remembered position
    // (300, 294) leaves the map where it is.
    QCOMPARE(scrolledByMove({290, 290}, Qt::NoButton), QPoint(0, 0));
    mouse(QEvent::MouseMove, {300, 200}, Qt::NoButton, Qt::NoButton);
    QCOMPARE(worldMap().scrollV(), 105);
}

void TestViewport::anyButtonStartsADrag()
{
    worldMap().setScrollV(100);
    mouse(QEvent::MouseMove, {300, 200}, Qt::NoButton, Qt::NoButton); // not pressed: no scrolling
    QCOMPARE(worldMap().scrollV(), 100);
    mouse(QEvent::MouseButtonPress, {300, 300}, Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseMove, {300, 290}, Qt::NoButton, Qt::RightButton);
    QCOMPARE(worldMap().scrollV(), 105);
}

// --- grid ----------------------------------------------------------------------

void TestViewport::gridMenuButtonAndPictureAgree_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("menu item Grid") << 0;
    QTest::newRow("quick bar button #") << 1;
    QTest::newRow("Ctrl+R") << 2;
}

void TestViewport::gridMenuButtonAndPictureAgree()
{
    QFETCH(int, way);
    // Ctrl+R is a window shortcut and is matched only while the main window is active.
    activateMainWindow();
    auto toggle = [this, way] {
        if (way == 0) action("Raster1")->trigger();
        if (way == 1) QTest::mouseClick(quickBarButton("rastershow"), Qt::LeftButton);
        if (way == 2) QTest::keyClick(&mainWindow(), Qt::Key_R, Qt::ControlModifier);
    };
    // The grid starts hidden. The third turn shows that action, button and layer still agree after
    // going on and off once.
    for (bool expected : {true, false, true}) {
        toggle();
        QCOMPARE(action("Raster1")->isChecked(), expected);
        QCOMPARE(quickBarButton("rastershow")->isChecked(), expected);
        QCOMPARE(worldMap().gridLayer()->isVisible(), expected);
    }
}

// --- quick bar and layouts -------------------------------------------------------

void TestViewport::quickBarInTheNormalLayout()
{
    action("Schnellleiste1")->trigger();
    QVERIFY(!action("Schnellleiste1")->isChecked());
    QVERIFY(!quickBar()->isVisible());
    // Only the window's height and the positions change, by the 36 pixels that the quick bar
    // takes: 608 - 36 = 572, while the box keeps its 583 x 500.
    QCOMPARE(mainWindow().outerSize(), QSize(1024, 572));
    QCOMPARE(box(), QRect(0, 0, 583, 500));
    QCOMPARE(searchPanel()->pos(), QPoint(583, 0));
    // In the normal layout hiding the bar leaves the two height margins alone; they change only
    // when it happens in the maximised layout, or on maximising with the bar already hidden.
    QCOMPARE(mainWindow().shrinkHeightMargin(), 109);
    QCOMPARE(mainWindow().growHeightMargin(), 110);
    QCOMPARE(statusBar()->geometry().bottom(), mainWindow().clientSize().height() - 1);

    action("Schnellleiste1")->trigger();
    QVERIFY(action("Schnellleiste1")->isChecked());
    QVERIFY(quickBar()->isVisible());
    QCOMPARE(mainWindow().outerSize(), QSize(1024, 608));
    QCOMPARE(box(), QRect(0, 36, 583, 500));
    QCOMPARE(searchPanel()->pos(), QPoint(583, 36));
}

void TestViewport::quickBarWhileMaximised()
{
    action("kartemaximieren")->trigger();
    QCOMPARE(box(), QRect(0, 36, 1016, 500));
    QCOMPARE(mainWindow().shrinkHeightMargin(), 109);
    QCOMPARE(mainWindow().growHeightMargin(), 110);

    // Hide: the window loses 36 (the resize rule grows the box with the old
    // margin 110 to 1014 x 462), then the margins become 28 and 75 and the
    // box loses another 122.
    action("Schnellleiste1")->trigger();
    QCOMPARE(mainWindow().outerSize(), QSize(1024, 572));
    QCOMPARE(mainWindow().shrinkHeightMargin(), 28);
    QCOMPARE(mainWindow().growHeightMargin(), 75);
    QCOMPARE(box(), QRect(0, 0, 1014, 340));

    // Show: the window gains 36 (grown with margin 75 to 1014 x 533), the box
    // moves down by 36, the margins go back and the box loses 72.
    action("Schnellleiste1")->trigger();
    QCOMPARE(mainWindow().outerSize(), QSize(1024, 608));
    QCOMPARE(mainWindow().shrinkHeightMargin(), 109);
    QCOMPARE(mainWindow().growHeightMargin(), 110);
    // Hiding and showing is not a round trip: the box began at 1016 x 500 and ends at 1014 x 461,
    // since each step runs the resize rule on the box left by the one before.
    QCOMPARE(box(), QRect(0, 36, 1014, 461));
}

void TestViewport::maximisingWithTheQuickBarHiddenTakesItsMargins()
{
    // The order matters: hiding first and then maximising gives 27 and 74, while hiding in the
    // maximised layout gives 28 and 75.
    action("Schnellleiste1")->trigger();
    action("kartemaximieren")->trigger();
    QCOMPARE(mainWindow().shrinkHeightMargin(), 27);
    QCOMPARE(mainWindow().growHeightMargin(), 74);
    // They are the margins the resize rule then uses.
    mainWindow().applyResizeRule(1200, 800);
    // The growing case of the rule: 1200 - 10 = 1190 wide and 800 - 74 = 726 high.
    QCOMPARE(box(), QRect(0, 0, 1190, 726));
}

void TestViewport::maximiseAndRestore()
{
    // Maximises with the button and restores with the shortcut, so that the menu action and the
    // button are seen to follow each other whichever is used.
    QTest::mouseClick(quickBarButton("kartemaxmin"), Qt::LeftButton);
    QVERIFY(mainWindow().isMapMaximised());
    QVERIFY(m_set->floatingSearchWindow().isVisible());
    QVERIFY(!searchPanel()->isVisible());
    QVERIFY(action("kartemaximieren")->isChecked());
    QVERIFY(quickBarButton("kartemaxmin")->isChecked());
    QCOMPARE(box(), QRect(0, 36, 1016, 500));
    QVERIFY(mainWindow().windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(mainWindow().isSizeable());

    QTest::keyClick(&mainWindow(), Qt::Key_M, Qt::ControlModifier);
    QVERIFY(!mainWindow().isMapMaximised());
    QVERIFY(!m_set->floatingSearchWindow().isVisible());
    QVERIFY(searchPanel()->isVisible());
    QVERIFY(!action("kartemaximieren")->isChecked());
    QVERIFY(!quickBarButton("kartemaxmin")->isChecked());
    QCOMPARE(box(), QRect(0, 36, 583, 500));
    QCOMPARE(mainWindow().outerSize(), QSize(1024, 608));
    QVERIFY(!(mainWindow().windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!mainWindow().isSizeable());
    QCOMPARE(mainWindow().minimumSize(), mainWindow().maximumSize());
}

void TestViewport::restoreWithTheQuickBarHidden()
{
    action("kartemaximieren")->trigger();
    mainWindow().setOuterSize(1200, 800);
    action("Schnellleiste1")->trigger();
    action("kartemaximieren")->trigger();
    // The size of 1200 x 800 is dropped on restoring: the window takes the normal layout's size
    // less the hidden bar's 36.
    QCOMPARE(mainWindow().outerSize(), QSize(1024, 572));
    QCOMPARE(box(), QRect(0, 0, 583, 500));
    QCOMPARE(searchPanel()->pos(), QPoint(583, 0));
    QVERIFY(searchPanel()->isVisible());
    QVERIFY(!quickBar()->isVisible());
}

void TestViewport::maximiseButtonChangesWithoutANewNativeWindow()
{
    // Changing a widget's flags with setWindowFlags() hides it and may create a new native window.
    // The id, the visibility and the place together show that this does not happen here.
    const WId native = mainWindow().winId();
    const QPoint place = mainWindow().pos();
    mainWindow().maximiseMapLayout();
    QCOMPARE(mainWindow().winId(), native);
    QVERIFY(mainWindow().isVisible());
    QCOMPARE(mainWindow().pos(), place);
    // Read from the QWindow rather than the widget, as that is the object standing for the native
    // window.
    QVERIFY(mainWindow().windowHandle()->flags() & Qt::WindowMaximizeButtonHint);
    mainWindow().restoreMapLayout();
    QCOMPARE(mainWindow().winId(), native);
    QVERIFY(mainWindow().isVisible());
    QVERIFY(!(mainWindow().windowHandle()->flags() & Qt::WindowMaximizeButtonHint));
}

// --- resize rule -----------------------------------------------------------------

void TestViewport::resizeRuleDoesNothingInTheNormalLayout_data()
{
    QTest::addColumn<QSize>("requested");
    QTest::newRow("larger") << QSize(1400, 900);
    QTest::newRow("smaller") << QSize(600, 450);
    QTest::newRow("below the minimum") << QSize(300, 300);
}

void TestViewport::resizeRuleDoesNothingInTheNormalLayout()
{
    QFETCH(QSize, requested);
    mainWindow().applyResizeRule(requested.width(), requested.height());
    QCOMPARE(box(), QRect(0, 36, 583, 500));
    mainWindow().resize(requested); // a fixed border keeps its size
    QCOMPARE(mainWindow().outerSize(), QSize(1024, 608));
    QCOMPARE(box(), QRect(0, 36, 583, 500));
}

void TestViewport::resizeRuleWhileMaximised_data()
{
    // The rule compares the request with the box, not with the old window. Either side smaller
    // than the box: width less 8, height less the shrink margin of 109. Otherwise, either side
    // larger: width less 10, height less the grow margin of 110. Equal on both sides, or under 420
    // on either: no change.
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("expectedBox");
    // The box is 1016 x 500 right after maximising at 1024 x 608.
    QTest::newRow("grow both") << QSize(1200, 800) << QSize(1190, 690);
    QTest::newRow("grow in height only") << QSize(1016, 900) << QSize(1006, 790);
    // One smaller side is enough to choose the shrinking case for both: 900 - 8 = 892, and 700 -
    // 109 = 591 although the height grows.
    QTest::newRow("narrower than the box") << QSize(900, 700) << QSize(892, 591);
    QTest::newRow("lower than the box") << QSize(1024, 450) << QSize(1016, 341);
    QTest::newRow("the box's own size") << QSize(1016, 500) << QSize(1016, 500);
    QTest::newRow("narrower than the minimum") << QSize(419, 900) << QSize(1016, 500);
    QTest::newRow("lower than the minimum") << QSize(900, 419) << QSize(1016, 500);
    // 420 itself is still accepted: 420 - 8 = 412 and 420 - 109 = 311.
    QTest::newRow("exactly the minimum") << QSize(420, 420) << QSize(412, 311);
}

void TestViewport::resizeRuleWhileMaximised()
{
    QFETCH(QSize, requested);
    QFETCH(QSize, expectedBox);
    mainWindow().maximiseMapLayout();
    // The expected sizes hold only from this starting box, since the choice between growing and
    // shrinking depends on it.
    QCOMPARE(box().size(), QSize(1016, 500));
    mainWindow().applyResizeRule(requested.width(), requested.height());
    QCOMPARE(box().size(), expectedBox);
    QCOMPARE(box().topLeft(), QPoint(0, 36));
}

void TestViewport::userResizeOfTheMaximisedWindowRunsTheRule()
{
    mainWindow().maximiseMapLayout();
    // The user drags the border: the window takes the new size first.
    mainWindow().resize(1300 - MainWindow::FrameExtraWidth,
                        900 - MainWindow::FrameExtraHeight + mainWindow().menuBarHeight());
    // A resize of a shown window may be carried out only when events are processed, so this waits
    // for it before the box is compared.
    QTRY_COMPARE(mainWindow().outerSize(), QSize(1300, 900));
    QCOMPARE(box().size(), QSize(1290, 790));
    // resize() takes the widget's own size, which includes the menu bar. The bar is added back
    // because FrameExtraHeight already counts it.
    mainWindow().resize(1000 - MainWindow::FrameExtraWidth,
                        700 - MainWindow::FrameExtraHeight + mainWindow().menuBarHeight());
    QTRY_COMPARE(mainWindow().outerSize(), QSize(1000, 700));
    // 1000 is narrower than the box's 1290, so the shrinking case applies: 1000 - 8 = 992 and 700
    // - 109 = 591.
    QCOMPARE(box().size(), QSize(992, 591));
}

void TestViewport::windowNeverGetsSmallerThanItsMinimum()
{
    mainWindow().maximiseMapLayout();
    mainWindow().setOuterSize(1024, 300);
    QCOMPARE(mainWindow().outerSize(), QSize(1024, 420));
    // Given the clamped height of 420 instead of the requested 300, the rule would have shrunk the
    // box to 420 - 109 = 311.
    QCOMPARE(box().size(), QSize(1016, 500)); // the rule ignored the request below the minimum
    mainWindow().resize(100, 100);
    QTRY_COMPARE(mainWindow().outerSize(), QSize(420, 420));
}

// --- overlay -----------------------------------------------------------------------

void TestViewport::clearSpawnOverlayMakesEveryPixelWhite()
{
    SpawnOverlay* overlay = worldMap().spawnOverlay();
    worldMap().clearSpawnOverlay();
    // The overlay is 1700 high and the map 1908, so the lowest 208 rows of the map have no overlay
    // pixels.
    QCOMPARE(overlay->size(), QSize(1280, 1700));
    QCOMPARE(overlay->paintedPixelCount(), 0);
    for (QPoint p : {QPoint(0, 0), QPoint(1279, 1699), QPoint(640, 850)})
        QCOMPARE(overlay->pixel(p.x(), p.y()), qRgb(255, 255, 255));

    overlay->paintDot(100, 100, 105, 105);
    // The overlay's last pixel is (1279, 1699). What reaches past it must be cut off, and the part
    // inside must go again with the next clearing.
    overlay->paintDot(1278, 1698, 1283, 1703); // partly outside
    QVERIFY(overlay->paintedPixelCount() > 0);
    QCOMPARE(overlay->pixel(102, 102), qRgb(255, 0, 0));
    worldMap().clearSpawnOverlay();
    QCOMPARE(overlay->paintedPixelCount(), 0);
    QCOMPARE(overlay->pixel(102, 102), qRgb(255, 255, 255));
}

// Creates the QApplication that the widgets need and runs the slots. The include below it is
// required because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestViewport)
#include "tst_viewport.moc"
