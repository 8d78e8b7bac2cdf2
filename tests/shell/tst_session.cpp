// The last session back: each kept item set in one run of the windows,
// written, and found again in the next run; a profile that is gone, a place
// that no screen shows, a file that cannot be trusted, "Reset layout", and
// the write a moment after a change.

#include "Controls.h"
#include "ScriptedPrompts.h"
#include "ShellTestSupport.h"
#include "areamaps/AreaWindows.h"
#include "areamaps/MapWindows.h"
#include "areamaps/MarksWindow.h"
#include "drops/DropGeneratorWindow.h"
#include "macros/MacroEditorWindow.h"
#include "quests/QuestWindow.h"
#include "search/FloatingSearchWindow.h"
#include "shell/MainWindow.h"
#include "shell/QuickBar.h"
#include "shell/SessionKeeper.h"
#include "shell/WindowSet.h"
#include "worldmap/Zoom.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using shelltest::action;
using shelltest::placeAction;
using shelltest::quickBarButton;

namespace {

// One run of the program's windows with a session keeper, started as the
// program starts them.
struct Run {
    // Declared before the window set, which is built on it, so that it is destroyed after the set.
    ScriptedPrompts prompts;
    std::unique_ptr<WindowSet> set;
    std::unique_ptr<SessionKeeper> keeper;

    // Restoring goes in steps around the creation of the windows: the main window gets its place
    // before it shows, the map view follows once it is shown, and the other windows are restored
    // only after createOthers() has made them.
    explicit Run(const QString& sessionFile)
    {
        WindowSet::Options options;
        // Leaves the other windows uncreated until createOthers() is called below.
        options.mainWindowFirst = true;
        set = std::make_unique<WindowSet>(prompts, std::move(options));
        keeper = std::make_unique<SessionKeeper>(*set, sessionFile);
        keeper->restoreMainWindow();
        main().showWindow();
        keeper->restoreMapView();
        set->createOthers();
        keeper->restoreOthers();
    }
    // The keeper was built on the window set, so it goes first, while the windows still exist.
    ~Run()
    {
        keeper.reset();
        set.reset();
    }

    MainWindow& main() { return set->mainWindow(); }
    WorldMapView& map() { return main().worldMap(); }
    // The pointer is dereferenced unchecked here and in dungeon3(), so the area asked for must
    // have a window of that kind.
    AreaMapWindow& area(Area area) { return *set->areaWindows().window(area); }
    MultiLevelMapWindow& dungeon3() { return *set->areaWindows().multiLevelWindow(Area::Dungeon3); }
};

// One row of keptItemComesBack(). The two functions run on separate Run objects, so whatever
// `check` finds can only have come through the session file or the files in `folder`. The name
// becomes the row's tag in the test output and should be unique.
struct KeptItem {
    const char* name;
    // Sets the item in the first run; `folder` holds files the item may use.
    std::function<void(Run&, const QString& folder)> set;
    // Checks it in the next run.
    std::function<void(Run&, const QString& folder)> check;
};

// init() writes the file at this path, and the macro item both opens it and compares the
// remembered name with it, so all of them must take the path from here.
QString macroFile(const QString& folder)
{
    return folder + QStringLiteral("/chttingmacro.ini");
}

// init() copies a profile to this path, and the quest item expects to find exactly this path
// remembered.
QString profileFile(const QString& folder)
{
    return folder + QStringLiteral("/Hero.qpd");
}

// The list is built once and lives until the program ends, so references and row indexes into it
// stay valid. A new item needs only an entry here, as the data function walks the whole list. A
// failing QCOMPARE inside an entry leaves that function only, but the test still counts as failed.
const std::vector<KeptItem>& keptItems()
{
    static const std::vector<KeptItem> items = {
        {"main window place", [](Run& run, const QString&) { run.main().move(37, 52); },
         [](Run& run, const QString&) { QCOMPARE(run.main().pos(), QPoint(37, 52)); }},
        {"area window place",
         [](Run& run, const QString&) {
             // The check reads the place without showing the window, so the restore must have set
             // it already.
             run.area(Area::Narootuh).showWindow();
             run.area(Area::Narootuh).move(120, 90);
         },
         [](Run& run, const QString&) { QCOMPARE(run.area(Area::Narootuh).pos(), QPoint(120, 90)); }},
        {"place of a window closed again",
         [](Run& run, const QString&) {
             run.set->dropGenerator().showWindow();
             run.set->dropGenerator().move(60, 70);
             run.set->dropGenerator().closeWindow();
         },
         [](Run& run, const QString&) {
             // The window was closed when the session was saved, so it must stay closed; its place
             // is looked at only once it is shown again.
             QVERIFY(!run.set->dropGenerator().isVisible());
             run.set->dropGenerator().showWindow();
             QCOMPARE(run.set->dropGenerator().pos(), QPoint(60, 70));
         }},
        {"zoom and scroll",
         [](Run& run, const QString&) {
             run.map().zoomTo(2.0);
             run.map().setScrollH(300);
             run.map().setScrollV(700);
         },
         [](Run& run, const QString&) {
             QCOMPARE(run.map().zoomFactor(), 2.0);
             QCOMPARE(run.map().scrollH(), 300);
             QCOMPARE(run.map().scrollV(), 700);
         }},
        {"odd screen pixel at 200 %",
         [](Run& run, const QString&) {
             run.map().zoomTo(2.0);
             // Both values are odd, which matters at 200 %: kept as whole map pixels, 619 would be
             // halved to 309 and come back as 618, and 575 would come back as 574.
             run.map().horizontalScrollBar()->setValue(619);
             run.map().verticalScrollBar()->setValue(575);
         },
         [](Run& run, const QString&) {
             QCOMPARE(run.map().horizontalScrollBar()->value(), 619);
             QCOMPARE(run.map().verticalScrollBar()->value(), 575);
         }},
        {"scroll at 100 %",
         [](Run& run, const QString&) {
             // The zoom is left alone, so this also covers a scroll position that is kept without
             // any change of zoom.
             run.map().setScrollH(211);
             run.map().setScrollV(1003);
         },
         [](Run& run, const QString&) {
             QCOMPARE(run.map().zoomFactor(), 1.0);
             QCOMPARE(run.map().scrollH(), 211);
             QCOMPARE(run.map().scrollV(), 1003);
         }},
        {"whole map", [](Run& run, const QString&) { run.map().showWholeMap(); },
         [](Run& run, const QString&) {
             // The mode itself must come back, not just a factor that happens to show the whole
             // map.
             QVERIFY(run.map().zoom()->isWhole());
             QVERIFY(run.map().zoomFactor() < 1.0);
         }},
        {"grid", [](Run& run, const QString&) { run.main().toggleGrid(); },
         [](Run& run, const QString&) {
             // The map, the menu entry and the quick bar button each show the grid state, and all
             // three must agree after the restore.
             QVERIFY(run.map().isGridShown());
             QVERIFY(action(run.main(), "Raster1")->isChecked());
             QVERIFY(quickBarButton(run.main(), "rastershow")->isChecked());
         }},
        {"quick bar hidden", [](Run& run, const QString&) { run.main().toggleQuickBar(); },
         [](Run& run, const QString&) {
             QVERIFY(!action(run.main(), "Schnellleiste1")->isChecked());
             QVERIFY(controls::find<QuickBar>(&run.main(), "schnellleiste")->isHidden());
             // The bar takes 36 pixels. Without it the map moves up from y 36 to 0, and the
             // window's outer height falls from 608 to 572.
             QCOMPARE(run.map().y(), 0);
             QCOMPARE(run.main().outerSize(), QSize(1024, 608 - 36));
         }},
        {"pins",
         [](Run& run, const QString&) {
             run.main().toggleAllTowns();
             run.main().togglePlace(Area::Dungeon3);
         },
         [](Run& run, const QString&) {
             // Places 0 to 5 are the towns switched on together, and place 8 is Dungeon 3,
             // switched on alone.
             for (int i = 0; i < WorldMapView::PlaceCount; ++i)
                 QCOMPARE(placeAction(run.main(), i)->isChecked(), i < 6 || i == 8);
             // isVisibleTo() tells whether the pin is shown as far as the main window's contents
             // go, whether or not the main window itself is visible.
             QVERIFY(shelltest::pin(run.main(), 8)->isVisibleTo(&run.main()));
             QVERIFY(!shelltest::pin(run.main(), 9)->isVisibleTo(&run.main()));
             QVERIFY(action(run.main(), "menueallestaedte")->isChecked());
             QVERIFY(quickBarButton(run.main(), "stadt")->isChecked());
             // A single dungeon pin must not tick the entry for all dungeons.
             QVERIFY(!action(run.main(), "menuealledungeons")->isChecked());
         }},
        {"maximised map",
         [](Run& run, const QString&) {
             run.main().maximiseMapLayout();
             // Resized after maximising, so that the size kept is one the layout did not choose by
             // itself.
             run.main().setOuterSize(900, 700);
         },
         [](Run& run, const QString&) {
             QVERIFY(run.main().isMapMaximised());
             QVERIFY(action(run.main(), "kartemaximieren")->isChecked());
             // From this size the map gets 892 by 591: 8 less than the width and 109 less than the
             // height.
             QCOMPARE(run.main().outerSize(), QSize(900, 700));
             // As the resize rule shrank it in the last run.
             QCOMPARE(run.map().size(), QSize(900 - 8, 700 - 109));
             // The floating search window belongs to the maximised layout; resetLayout() checks
             // that it goes again with it.
             QVERIFY(run.set->floatingSearchWindow().isVisible());
         }},
        {"Dungeon 3 at a floor",
         [](Run& run, const QString&) {
             run.dungeon3().showWindow();
             run.dungeon3().selectFloor(5);
         },
         [](Run& run, const QString&) {
             QVERIFY(run.dungeon3().isVisible());
             QCOMPARE(run.dungeon3().frontLevel(), 5);
             QVERIFY(action(run.main(), "menuemap1")->isChecked());
             // Only the window that was open may come back, so exactly one area window is visible.
             QCOMPARE(shelltest::visibleAreaWindows(run.set->areaWindows()).size(), 1);
         }},
        {"tool windows",
         [](Run& run, const QString&) {
             run.main().toggleDropGenerator();
             run.main().toggleMacroEditor();
             run.main().toggleMarks();
         },
         [](Run& run, const QString&) {
             QVERIFY(run.set->dropGenerator().isVisible());
             QVERIFY(run.set->macroEditor().isVisible());
             QVERIFY(run.set->marksWindow().isVisible());
             // Never opened in the first run, so it must not appear along with the three that
             // were.
             QVERIFY(!run.set->questWindow().isVisible());
             QVERIFY(action(run.main(), "DropListe1")->isChecked());
             QVERIFY(action(run.main(), "ZORMacros1")->isChecked());
             QVERIFY(action(run.main(), "marksItem")->isChecked());
         }},
        {"quest profile and event list",
         [](Run& run, const QString& folder) {
             QuestWindow& quests = run.set->questWindow();
             quests.showWindow();
             // The path that answers the file prompt, so it has to be set before openProfile() is
             // called.
             run.prompts.files = {profileFile(folder)};
             quests.openProfile();
             quests.showEventQuests();
         },
         [](Run& run, const QString& folder) {
             const QuestWindow& quests = run.set->questWindow();
             QVERIFY(quests.isVisible());
             QVERIFY(quests.hasProfileFile());
             QCOMPARE(quests.rememberedFile(), profileFile(folder));
             QVERIFY(quests.isEventListShown());
             // Loading the profile and showing the event list during the restore must not count as
             // an edit.
             QVERIFY(!quests.isProfileModified());
         }},
        {"macro file",
         [](Run& run, const QString& folder) {
             run.set->macroEditor().showWindow();
             run.prompts.files = {macroFile(folder)};
             run.set->macroEditor().openMacroFile();
         },
         [](Run& run, const QString& folder) {
             QCOMPARE(run.set->macroEditor().fileName(), macroFile(folder));
             // The text shows that the file was read again and not just its name kept. The CR LF
             // that init() writes arrives as a single line feed.
             QCOMPARE(run.set->macroEditor().macroText(), QStringLiteral("/hi all\n/bye"));
         }},
    };
    return items;
}

// The object name of an area's window, which is its key in the places, open windows and levels of
// a stored session. Only the areas these tests use are listed; any other gives a null string.
QString area(Area which)
{
    static const QMap<Area, QString> names = {{Area::Dungeon3, QStringLiteral("dungeon3map")},
                                              {Area::Dungeon4, QStringLiteral("dungeon4map")}};
    return names.value(which);
}

// The primary screen without the space that panels or docks reserve.
QRect screenArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

// Each test starts one or more Run objects on a session file in a folder of its own; two of them
// one after the other stand for two starts of the program.
class TestSession : public QObject {
    Q_OBJECT
private slots:
    void init();

    void keptItemComesBack_data();
    void keptItemComesBack();
    void noSessionIsTheStartState();
    void missingFilesStartQuietly();
    void placeOffEveryScreenComesOnScreen();
    void untrustedFileStartsAsNewAndIsReplaced();
    void resetLayout();
    void writesAMomentAfterAChange();

private:
    // init() does not create the "config" folder, so a first write has to make it as well.
    QString sessionFile() const { return m_dir->filePath(QStringLiteral("config/session.ini")); }
    void writeSession(const StoredSession& session) { QVERIFY(writeSessionFile(sessionFile(), session)); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

// QtTest calls this before every test and every data row, so each starts with an empty folder and
// no session file. Replacing the old QTemporaryDir removes its folder.
void TestSession::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(
        QFile::copy(QStringLiteral(ZOR_TESTDATA_DIR "/profiles/handmade.qpd"), profileFile(m_dir->path())));
    // Closed, and so written out, when it goes out of scope at the end of this function.
    QFile macros(macroFile(m_dir->path()));
    QVERIFY(macros.open(QIODevice::WriteOnly));
    macros.write("/hi all\r\n/bye");
}

void TestSession::keptItemComesBack_data()
{
    // The row carries an index because a KeptItem would have to be declared as a metatype to be a
    // column.
    QTest::addColumn<int>("item");
    for (std::size_t i = 0; i < keptItems().size(); ++i)
        QTest::newRow(keptItems()[i].name) << int(i);
}

void TestSession::keptItemComesBack()
{
    QFETCH(int, item);
    const KeptItem& kept = keptItems()[std::size_t(item)];
    {
        // The inner block ends the first run completely before the next one starts on the same
        // file.
        Run first(sessionFile());
        QVERIFY(!first.keeper->stored());
        kept.set(first, m_dir->path());
        // Saved directly, so the test does not depend on the delayed write that
        // writesAMomentAfterAChange() covers.
        QVERIFY(first.keeper->save());
    }
    Run next(sessionFile());
    QVERIFY(next.keeper->stored());
    kept.check(next, m_dir->path());
    // The next run has no scripted file to answer with, and the restore must neither ask for one
    // nor show a message.
    QVERIFY2(next.prompts.records.isEmpty(), qPrintable(next.prompts.texts().join(u'\n')));
}

void TestSession::noSessionIsTheStartState()
{
    Run run(sessionFile());
    QVERIFY(!run.keeper->stored());
    // What the first run writes is the start state, which the next run reads
    // as such: the main window centred, the map at its corner at 100 %.
    const StoredSession start = run.keeper->collect();
    // All fields not set here keep their defaults, so a start state that differs in any compared
    // field fails. The main window's place is taken from the running window because it depends on
    // the screen.
    StoredSession expected;
    expected.places.insert(QStringLiteral("Form1"), QRect(run.main().pos(), run.main().size()));
    QCOMPARE(start, expected);
}

void TestSession::missingFilesStartQuietly()
{
    StoredSession session;
    session.openWindows = {QStringLiteral("questanalyse"), QStringLiteral("macrolist")};
    session.questProfile = m_dir->filePath(QStringLiteral("gone.qpd"));
    session.questEventList = true;
    // Here even the folder is missing, while for the quest profile only the file is.
    session.macroFile = m_dir->filePath(QStringLiteral("gone/chttingmacro.ini"));
    writeSession(session);
    Run run(sessionFile());
    QVERIFY(run.set->questWindow().isVisible());
    QVERIFY(!run.set->questWindow().hasProfileFile());
    QVERIFY(!run.set->macroEditor().hasOpenFile());
    QVERIFY2(run.prompts.records.isEmpty(), qPrintable(run.prompts.texts().join(u'\n')));
}

void TestSession::placeOffEveryScreenComesOnScreen()
{
    StoredSession session;
    // Both places lie far outside any usual screen, one to the lower right and one to the left.
    session.places.insert(QStringLiteral("Form1"), QRect(50000, 40000, 1024, 608));
    session.places.insert(area(Area::Dungeon4), QRect(-9000, 300, 500, 400));
    session.openWindows = {area(Area::Dungeon4)};
    writeSession(session);
    Run run(sessionFile());
    const QRect screen = screenArea();
    for (QWidget* window :
         {static_cast<QWidget*>(&run.main()), static_cast<QWidget*>(&run.area(Area::Dungeon4))}) {
        QVERIFY(window->isVisible());
        // The strip at the top by which a window can be dragged, taken as 24 pixels high. At least
        // 64 pixels of its width must be on the screen; a window wholly outside gives an empty
        // intersection with width 0.
        const QRect titleBar(window->pos(), QSize(window->width(), 24));
        QVERIFY2(
            screen.intersected(titleBar).width() >= 64,
            qPrintable(
                QStringLiteral("%1 at %2,%3").arg(window->objectName()).arg(window->x()).arg(window->y())));
    }
}

void TestSession::untrustedFileStartsAsNewAndIsReplaced()
{
    // QFile::open() creates no folders, so this has to come first.
    QDir().mkpath(m_dir->filePath(QStringLiteral("config")));
    QFile file(sessionFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The values after the version look usable, which shows that a refused file is dropped as a
    // whole and not read in part.
    file.write("version=7\n[map]\ngrid=true\nzoom=2\n");
    file.close();
    {
        Run run(sessionFile());
        QVERIFY(!run.keeper->stored());
        QVERIFY(!run.map().isGridShown());
        QCOMPARE(run.map().zoomFactor(), 1.0);
        QVERIFY(run.prompts.records.isEmpty());
        // Switched on from the start state, so the next run can find the grid shown only if save()
        // replaced the refused file.
        run.main().toggleGrid();
        QVERIFY(run.keeper->save());
    }
    Run next(sessionFile());
    QVERIFY(next.keeper->stored());
    QVERIFY(next.map().isGridShown());
}

void TestSession::resetLayout()
{
    // Nearly every part is set away from its start value, so that a part the reset forgets shows
    // up below.
    StoredSession session;
    session.places.insert(QStringLiteral("Form1"), QRect(10, 20, 1024, 608));
    session.places.insert(area(Area::Dungeon3), QRect(30, 40, 500, 400));
    session.openWindows = {area(Area::Dungeon3)};
    session.levels.insert(area(Area::Dungeon3), 4);
    session.zoom = 2.0;
    session.scroll = QPoint(100, 200);
    session.grid = true;
    session.quickBar = false;
    session.pins = {Area::Dungeon1, Area::Narootuh};
    session.mapMaximised = true;
    session.maximisedSize = QSize(1100, 800);
    writeSession(session);
    Run run(sessionFile());
    // Makes sure the stored session was really applied; otherwise the checks after the reset could
    // pass without it.
    QCOMPARE(run.main().pos(), QPoint(10, 20));

    action(run.main(), "resetLayout")->trigger();
    MainWindow& main = run.main();
    QCOMPARE(run.map().zoomFactor(), 1.0);
    QCOMPARE(QPoint(run.map().scrollH(), run.map().scrollV()), QPoint(0, 0));
    QVERIFY(!run.map().isGridShown());
    QVERIFY(action(main, "Schnellleiste1")->isChecked());
    for (int i = 0; i < WorldMapView::PlaceCount; ++i)
        QVERIFY(!placeAction(main, i)->isChecked());
    QVERIFY(!main.isMapMaximised());
    QCOMPARE(main.outerSize(), QSize(1024, 608));
    // The map starts below the quick bar again, at y 36.
    QCOMPARE(run.map().geometry(), QRect(0, 36, 583, 500));
    QVERIFY(!run.set->floatingSearchWindow().isVisible());
    // Every shown window is centred again, as at the first start; the open
    // window stays open at its floor.
    const QPoint centre = screenArea().center();
    for (QWidget* window : {static_cast<QWidget*>(&main), static_cast<QWidget*>(&run.dungeon3())}) {
        const QRect frame = window->frameGeometry();
        // A frame with an even width or height has no exact middle pixel, so a difference of one
        // pixel in each direction is allowed.
        QVERIFY2((frame.center() - centre).manhattanLength() <= 2, qPrintable(window->objectName()));
    }
    QVERIFY(run.dungeon3().isVisible());
    QCOMPARE(run.dungeon3().frontLevel(), 4);
}

void TestSession::writesAMomentAfterAChange()
{
    Run run(sessionFile());
    // Starting and restoring must not count as a change.
    QVERIFY(!run.keeper->isSavePending());
    run.main().move(44, 55);
    // The move may reach the keeper only through the event loop, hence the wait; the zoom further
    // down is expected to be noticed at once.
    QTRY_VERIFY(run.keeper->isSavePending());
    QTRY_VERIFY_WITH_TIMEOUT(!run.keeper->isSavePending(), 5000);
    // Read from the file itself, since the keeper's own state would not prove that anything was
    // written.
    std::optional<StoredSession> written = readSessionFile(sessionFile());
    QVERIFY(written);
    QCOMPARE(written->places.value(QStringLiteral("Form1")).topLeft(), QPoint(44, 55));

    run.map().zoomIn();
    QVERIFY(run.keeper->isSavePending());
    QTRY_VERIFY_WITH_TIMEOUT(!run.keeper->isSavePending(), 5000);
    written = readSessionFile(sessionFile());
    QVERIFY(written);
    // Compared with the running map, so the test does not depend on how large one zoom step is.
    QCOMPARE(written->zoom, run.map().zoomFactor());
}

// Supplies main() with the application object that widgets need.
QTEST_MAIN(TestSession)
#include "tst_session.moc"
