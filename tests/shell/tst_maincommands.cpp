// The main window's commands: the close question, the start abort, "Maps",
// New, Info, the tool-window toggles and the clock.

#include "Controls.h"
#include "ScriptedPrompts.h"
#include "ShellTestSupport.h"
#include "areamaps/AreaWindows.h"
#include "drops/DropGeneratorWindow.h"
#include "help/AboutWindow.h"
#include "quests/QuestWindow.h"
#include "search/FloatingSearchWindow.h"
#include "search/SearchPanel.h"
#include "shell/ClockText.h"
#include "shell/MainWindow.h"
#include "shell/QuickBar.h"
#include "shell/WindowSet.h"
#include "worldmap/MapLayers.h"
#include "worldmap/Markers.h"
#include "worldmap/SpawnOverlay.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

using shelltest::action;
using shelltest::pin;
using shelltest::placeAction;
using shelltest::quickBarButton;

// Drives a complete window set through its menu actions and direct calls and checks what becomes
// visible, ticked or written. Before each test function and each data row, init() builds new
// prompts and windows, and cleanup() takes them down, so no state passes between tests. The
// prompts object stands in for message boxes: a test stores its answers first, triggers a command,
// then reads back what was asked. Commands are mostly checked from two sides, the window itself
// and the tick of its menu item. The clock tests look at the title and its timer, and compare
// fixed locale texts.
class TestMainCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void closeQuestion_data();
    void closeQuestion();
    void abortClosesWithoutAsking();
    void mapsOpensDungeonOneAndClosesAllButTheIsland();
    void newAfterMaximiseWithTheQuickBarHidden();
    void newResetsMapAndMarkers();
    void infoShowsTheVersionEachTime();
    void toolItemsToggleTheirWindows();
    void clockShowsTheTime();
    void clockRestsWhileHiddenAndIsRightWhenShown();
    void clockHasNoTimeZone_data();
    void clockHasNoTimeZone();
    void mapsTickFollowsTheMapWindows();

private:
    // The helpers below go through m_set, so they may be called only between init() and cleanup().
    // The find helpers look controls up by object name, so renaming a control in the program
    // breaks the tests here.
    MainWindow& main() { return m_set->mainWindow(); }
    AreaMapWindow* areaWindow(Area area) { return m_set->areaWindows().window(area); }
    QuickBar* quickBar() { return controls::find<QuickBar>(&main(), "schnellleiste"); }
    SearchPanel* searchPanel() { return controls::find<SearchPanel>(&main(), "FilterFrame1"); }
    QLabel* readout() { return controls::find<QLabel>(&main(), "StatusPanel0"); }
    QTimer* timer(const char* name) { return controls::find<QTimer>(&main(), name); }

    // Declared before m_set because the window set is built with a reference to it. Members are
    // destroyed in reverse order, so the windows go first even if cleanup() has not run.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<WindowSet> m_set;
};

void TestMainCommands::init()
{
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_set = std::make_unique<WindowSet>(*m_prompts);
    main().showWindow();
    // Showing a window is asynchronous on the window system, so the test body starts only when the
    // window is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&main()));
}

void TestMainCommands::cleanup()
{
    // The windows go before the prompts they were built with; the other order would leave them
    // holding a dangling reference.
    m_set.reset();
    m_prompts.reset();
}

void TestMainCommands::closeQuestion_data()
{
    // The four rows are the full cross of both flags: the text depends on "modified" alone, and
    // whether the window closes on "answer" alone.
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("text");
    const QString plain = QStringLiteral("Are you sure to close the Programm?");
    const QString quest =
        QStringLiteral("Are you sure to close the programm without save your quest profil?");
    QTest::newRow("no, saved") << false << false << plain;
    QTest::newRow("yes, saved") << false << true << plain;
    QTest::newRow("no, unsaved profile") << true << false << quest;
    QTest::newRow("yes, unsaved profile") << true << true << quest;
}

void TestMainCommands::closeQuestion()
{
    QFETCH(bool, modified);
    QFETCH(bool, answer);
    QFETCH(QString, text);
    // A new quest profile has changes to save.
    if (modified) m_set->questWindow().newProfile();
    // Stored before the trigger, because the question is asked and answered inside it; the checks
    // below run directly afterwards without waiting.
    m_prompts->answers = {answer};
    action(main(), "Beenden1")->trigger();
    // Exactly one: an unsaved profile changes the wording and must not add a second question.
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Question), 1);
    QCOMPARE(m_prompts->last(ScriptedPrompts::Kind::Question)->caption, QStringLiteral("Warning"));
    QCOMPARE(m_prompts->last(ScriptedPrompts::Kind::Question)->text, text);
    // "Yes" hides the window and "no" leaves it up, so visibility is the opposite of the answer.
    QCOMPARE(main().isVisible(), !answer);
}

void TestMainCommands::abortClosesWithoutAsking()
{
    // The timer is idle after a normal start, so nothing is already on its way to closing the
    // window before the abort is requested.
    QVERIFY(!timer("Timer2")->isActive());
    main().stopAfterFailedStart();
    QVERIFY(main().isStartStopped());
    // The window may go a little after the call returns, so this keeps the event loop running for
    // up to two seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!main().isVisible(), 2000);
    // The whole record is checked, not just the questions: a message of another kind would fail
    // here too.
    QVERIFY(m_prompts->records.isEmpty());
}

void TestMainCommands::mapsOpensDungeonOneAndClosesAllButTheIsland()
{
    action(main(), "menuemap1")->trigger();
    QVERIFY(action(main(), "menuemap1")->isChecked());
    QVERIFY(areaWindow(Area::Dungeon1)->isVisible());

    // Opened directly rather than through "Maps", so the second click has to find windows it did
    // not open itself.
    areaWindow(Towns[2])->showWindow();
    areaWindow(Area::Dungeon4)->showWindow();
    areaWindow(Area::EmokIsland)->showWindow();
    action(main(), "menuemap1")->trigger();
    QVERIFY(!action(main(), "menuemap1")->isChecked());
    // The expected value is true for the island alone, so one loop checks both that the others
    // closed and that the island stayed.
    for (Area area : AllAreas)
        QCOMPARE(areaWindow(area)->isVisible(), area == Area::EmokIsland);
}

void TestMainCommands::newAfterMaximiseWithTheQuickBarHidden()
{
    main().toggleMapMaximised(); // maximise
    // The maximised map comes with the floating search window, which startOver() has to take away
    // again.
    QVERIFY(m_set->floatingSearchWindow().isVisible());
    main().toggleQuickBar(); // hide the quick bar
    QVERIFY(!quickBar()->isVisible());
    main().startOver();
    QVERIFY(!m_set->floatingSearchWindow().isVisible());
    QVERIFY(quickBar()->isVisible());
    QVERIFY(action(main(), "Schnellleiste1")->isChecked());
    QCOMPARE(main().outerSize(), QSize(1024, 608));
    // The map and the search panel share the top edge at 36, and the panel starts at 583, exactly
    // where the map's width ends. A change to one figure needs the other.
    QCOMPARE(main().worldMap().geometry(), QRect(0, 36, 583, 500));
    QVERIFY(searchPanel()->isVisible());
    QCOMPARE(searchPanel()->pos(), QPoint(583, 36));
    // The maximised state shows in three places, the window's flag, the menu tick and the quick
    // bar button, and all three have to be reset together.
    QVERIFY(!main().isMapMaximised());
    QVERIFY(!action(main(), "kartemaximieren")->isChecked());
    QVERIFY(!quickBarButton(main(), "kartemaxmin")->isChecked());
}

void TestMainCommands::newResetsMapAndMarkers()
{
    // Everything that is to be reset is first moved away from its starting state; otherwise the
    // checks after startOver() would pass without it doing anything.
    main().toggleAllTowns();
    main().toggleAllDungeons();
    main().toggleGrid();
    main().worldMap().spawnOverlay()->paintDot(10, 10, 15, 15);
    main().worldMap().setScrollV(800);
    main().worldMap().setScrollH(300);
    areaWindow(Towns[1])->showWindow();
    areaWindow(Area::EmokIsland)->showWindow();
    main().toggleDropGenerator();
    readout()->setText("    C/3");
    main().startOver();
    QCOMPARE(main().worldMap().scrollV(), 0);
    QCOMPARE(main().worldMap().scrollH(), 0);
    QVERIFY(main().worldMap().spawnOverlay()->isEmpty());
    QVERIFY(!action(main(), "Raster1")->isChecked() && !quickBarButton(main(), "rastershow")->isChecked());
    QVERIFY(!main().worldMap().gridLayer()->isVisible());
    // The ten places by index: 0 to 5 are the towns, 6 to 9 the dungeons.
    for (int i = 0; i < 10; ++i) {
        QVERIFY(!pin(main(), i)->isVisible());
        QVERIFY(!placeAction(main(), i)->isChecked());
    }
    QVERIFY(!action(main(), "menueallestaedte")->isChecked() &&
            !quickBarButton(main(), "stadt")->isChecked());
    QVERIFY(!action(main(), "menuealledungeons")->isChecked() &&
            !quickBarButton(main(), "dungeon")->isChecked());
    // Here the island closes as well, unlike with "Maps", which spares it.
    for (Area area : AllAreas)
        QVERIFY(!areaWindow(area)->isVisible());
    QVERIFY(!action(main(), "menuemap1")->isChecked());
    QVERIFY(!m_set->dropGenerator().isVisible());
    QVERIFY(!action(main(), "DropListe1")->isChecked());
    QCOMPARE(readout()->text(), QStringLiteral("    C/3")); // the readout stays
}

void TestMainCommands::infoShowsTheVersionEachTime()
{
    AboutWindow& about = m_set->aboutWindow();
    action(main(), "Info1")->trigger();
    QVERIFY(about.isVisible());
    QCOMPARE(controls::find<QLabel>(&about, "Label1")->text(), QStringLiteral("Version 1.2"));
    // Closed in between, so that the second visibility check proves the second item opens the
    // window and does not merely find it open.
    about.closeWindow();
    action(main(), "Info2")->trigger(); // the tray menu's "Info"
    QVERIFY(about.isVisible());
    QCOMPARE(controls::find<QLabel>(&about, "Label1")->text(), QStringLiteral("Version 1.2"));
}

void TestMainCommands::toolItemsToggleTheirWindows()
{
    // Each item is triggered twice, since one command both opens and closes; the tick has to agree
    // with the window after each step.
    action(main(), "DropListe1")->trigger();
    QVERIFY(action(main(), "DropListe1")->isChecked());
    QVERIFY(m_set->dropGenerator().isVisible());
    action(main(), "DropListe1")->trigger();
    QVERIFY(!action(main(), "DropListe1")->isChecked());
    QVERIFY(!m_set->dropGenerator().isVisible());

    action(main(), "QuestAnalyse1")->trigger();
    QVERIFY(m_set->questWindow().isVisible());
    QVERIFY(action(main(), "QuestAnalyse1")->isChecked());
    action(main(), "QuestAnalyse1")->trigger();
    QVERIFY(!m_set->questWindow().isVisible());
    QVERIFY(!action(main(), "QuestAnalyse1")->isChecked());
}

void TestMainCommands::clockShowsTheTime()
{
    // Called directly, so the title is current without waiting for the timer.
    main().updateClock();
    const QString title = main().windowTitle();
    QVERIFY2(title.startsWith(QStringLiteral("ZOR-World - ")), qPrintable(title));
    // The prefix "ZOR-World - " is 12 characters long, so this leaves just the time.
    const QString time = title.mid(12);
    // A search rather than a full match leaves room for text around the digits, such as PM.
    QVERIFY2(time.contains(QRegularExpression(QStringLiteral("\\d{1,2}:\\d{2}:\\d{2}"))), qPrintable(title));
    QVERIFY2(!time.contains(QLatin1String("UTC")), qPrintable(title));
    // One wake a second, when the next second begins: a precise one-shot
    // timer (a coarse timer of a second may fire 50 ms late), not a poll.
    QTimer* clock = timer("Timer1");
    QVERIFY(clock->isActive());
    QVERIFY(clock->isSingleShot());
    QCOMPARE(clock->timerType(), Qt::PreciseTimer);
    // At 400 ms into a second the remaining wait is 600 ms. Zero would fire at once, and more than
    // 1000 would skip a second.
    QVERIFY2(clock->interval() >= 1 && clock->interval() <= 1000,
             qPrintable(QString::number(clock->interval())));
}

void TestMainCommands::clockRestsWhileHiddenAndIsRightWhenShown()
{
    // Hidden, as in the tray: nothing wakes the program for the clock.
    const auto captionNow = [] {
        // Uses the same clockText() as the tests below, so the caption can be compared as a whole
        // string.
        return QStringLiteral("ZOR-World - ") + clockText(QLocale::system(), QTime::currentTime());
    };
    main().hide();
    QVERIFY(!timer("Timer1")->isActive());
    // The caption as it stood on hiding; it must stay frozen although the time moves on.
    const QString hiddenCaption = main().windowTitle();
    QTRY_VERIFY_WITH_TIMEOUT(captionNow() != hiddenCaption, 3000); // a second has changed meanwhile
    // A little extra time, so that an update arriving just after the change of second would still
    // be caught.
    QTest::qWait(100);
    QCOMPARE(main().windowTitle(), hiddenCaption);

    // Shown again: the caption is right at once, and the clock runs again.
    const QString before = captionNow();
    // The time is taken before and after this call. If the second turns from 14:05:09 to 14:05:10
    // in between, either text is accepted.
    main().showFromTray();
    const QString shown = main().windowTitle();
    const QString after = captionNow();
    QVERIFY2(shown == before || shown == after, qPrintable(shown + QStringLiteral(" / ") + before));
    QVERIFY(timer("Timer1")->isActive());
}

void TestMainCommands::clockHasNoTimeZone_data()
{
    // Locales whose long time format puts the zone first, last, in brackets,
    // or after a quoted literal.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zh_CN, zone first") << "zh_CN"
                                       << "14:05:09";
    QTest::newRow("fa_IR, in brackets") << "fa_IR" << QStringLiteral("۱۴:۰۵:۰۹");
    QTest::newRow("my_MM, zone first") << "my_MM" << QStringLiteral("၁၄:၀၅:၀၉");
    QTest::newRow("de_DE, zone last") << "de_DE"
                                      << "14:05:09";
    QTest::newRow("en_US, after AM/PM") << "en_US"
                                        << "2:05:09 PM";
    QTest::newRow("bg_BG, after a literal") << "bg_BG" << QStringLiteral("14:05:09 ч.");
    QTest::newRow("ja_JP, no blank") << "ja_JP" << QStringLiteral("14時05分09秒");
}

void TestMainCommands::clockHasNoTimeZone()
{
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    const QLocale l(locale);
    // Hour 14 tells a 24-hour clock from a 12-hour one (2 PM), and the single digits 5 and 9 show
    // whether minutes and seconds are padded with zeros.
    const QTime time(14, 5, 9);
    const QString text = clockText(l, time);
    QCOMPARE(text, expected);
    // The locale's own long form does name the zone: the clock leaves it out.
    const QString zone = l.toString(time, QStringLiteral("t"));
    // Needed for the next two checks to mean anything: every string contains the empty string.
    QVERIFY(!zone.isEmpty());
    QVERIFY(l.toString(time, QLocale::LongFormat).contains(zone));
    QVERIFY(!text.contains(zone));
}

void TestMainCommands::mapsTickFollowsTheMapWindows()
{
    // "Maps" is ticked exactly while a town or dungeon window is shown,
    // whatever opened or closed it.
    QAction* maps = action(main(), "menuemap1");
    // The island is opened first and stays open, so every tick checked below comes from the other
    // windows.
    areaWindow(Area::EmokIsland)->showWindow();
    QVERIFY(!maps->isChecked()); // the island is not one of "Maps"' windows
    maps->trigger();
    QVERIFY(areaWindow(Area::Dungeon1)->isVisible());
    QVERIFY(maps->isChecked());
    QVERIFY(areaWindow(Area::EmokIsland)->isVisible());

    // Goes through the ordinary close event, not through the menu action, yet the tick has to
    // follow.
    QVERIFY(areaWindow(Area::Dungeon1)->close()); // the title bar
    QVERIFY(!maps->isChecked());

    main().openPlace(Towns[2]); // a town pin
    QVERIFY(areaWindow(Towns[2])->isVisible());
    QVERIFY(maps->isChecked());
    // Text typed into the switcher's dungeon box that names no dungeon closes
    // the town windows and opens nothing.
    QLineEdit* dungeonBoxText = controls::find<QComboBox>(areaWindow(Towns[2]), "ComboBox1")->lineEdit();
    // Selecting everything makes the first key replace the present text instead of adding to it.
    dungeonBoxText->selectAll();
    QTest::keyClicks(dungeonBoxText, QStringLiteral("typed"));
    QVERIFY(!areaWindow(Towns[2])->isVisible());
    QVERIFY(!maps->isChecked());

    // The next click opens a window again instead of only removing the tick.
    maps->trigger();
    QVERIFY(areaWindow(Area::Dungeon1)->isVisible());
    QVERIFY(maps->isChecked());
    // A window closed while another stays keeps the tick.
    areaWindow(Area::Dungeon2)->showWindow();
    // Dungeon 2 is still shown, so the tick may not simply be cleared whenever some window closes.
    areaWindow(Area::Dungeon1)->closeWindow();
    QVERIFY(maps->isChecked());
    main().startOver();
    QVERIFY(!maps->isChecked());
}

// The class with Q_OBJECT lives in a .cpp, so its generated moc code is included below; without it
// the program does not link.
QTEST_MAIN(TestMainCommands)
#include "tst_maincommands.moc"
