// Clicking a result: monster spawn rows and NPC marks on the world map and in
// the area windows.

#include "ScriptedPrompts.h"
#include "SpawnTestSupport.h"
#include "areamaps/AreaWindows.h"
#include "gamedata/GameData.h"
#include "search/FloatingSearchWindow.h"
#include "search/SearchPanel.h"
#include "shell/MainWindow.h"
#include "shell/WindowSet.h"
#include "worldmap/SpawnOverlay.h"
#include "worldmap/WorldMapView.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QtTest>

#include <memory>

namespace {

using namespace spawntest;

} // namespace

// Builds the whole window set on small fixture tables and checks where a clicked result leaves its
// marks. A test first changes the tables in m_data where it needs a special entry, then start()
// makes the window set from them, then the shared search category is chosen and a result is
// clicked. What follows is read back from the overlays' pixels, the world map's scroll position,
// the list of visible area windows and the recorded prompts. Several tests first leave a scroll
// position, a dot or an open window behind, so that a reset can be told from a state that was
// never touched.
class TestSpawnDisplay : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void defaultNameEmptiesTheList_data();
    void defaultNameEmptiesTheList();
    void nameOfNoEntryPaintsNothing();

    void townNpcGetsOneDot();
    void outsideNpcScrollsAndPaints();
    void npcInTwoTownsOpensBoth();
    void npcWithBadPositionReportsAndGoesOn();
    void categoryIsSharedBetweenPanels();

private:
    // Builds the window set on the fixture as it now stands and shows the
    // main window.
    bool start();
    // This and the three accessors below dereference m_set, so they are valid only after start().
    MainWindow& main() const { return m_set->mainWindow(); }
    WorldMapView& worldMap() const { return m_set->mainWindow().worldMap(); }
    AreaMapWindow* areaWindow(Area area) const { return m_set->areaWindows().window(area); }
    QList<AreaMapWindow*> shownAreaWindows() const { return visibleAreaWindows(m_set->areaWindows()); }

    // Declared before m_set: members are destroyed in reverse order, so the window set also goes
    // first when cleanup() has not run.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    GameData m_data;
    std::unique_ptr<WindowSet> m_set;
};

// Qt Test runs this before each test function and again for each data row, so the prompts of one
// row never count in the next.
void TestSpawnDisplay::init()
{
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_data = plainTables();
}

void TestSpawnDisplay::cleanup()
{
    // The window set was built on *m_prompts, so it has to go while the prompts still exist.
    m_set.reset();
    m_prompts.reset();
}

bool TestSpawnDisplay::start()
{
    m_set = std::make_unique<WindowSet>(*m_prompts, withData(m_data));
    main().showWindow();
    // False if the window is not exposed in time. The result is returned instead of checked here
    // because a failing QVERIFY would leave only this helper, not the test.
    return QTest::qWaitForWindowExposed(&main());
}

void TestSpawnDisplay::defaultNameEmptiesTheList_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("message");
    QTest::newRow("monster") << 0
                             << "The file \"data/monster.tbr\" was change. Please install the programm new!";
    QTest::newRow("npc") << 1 << "The file data/npc.tbr\" was change. Please install the programm new!";
}

void TestSpawnDisplay::defaultNameEmptiesTheList()
{
    QFETCH(int, category);
    QFETCH(QString, message);
    QVERIFY(start());
    m_set->searchCategory().set(category == 0 ? SearchCategory::Kind::Monster : SearchCategory::Kind::Npc);
    // An open window, a dot and a count text stand in for an earlier result; without them the
    // checks for emptiness below would pass on a fresh window set.
    areaWindow(Area::Dungeon2)->showWindow();
    worldMap().spawnOverlay()->paintDot(5, 5, 10, 10);
    SearchPanel* panel = searchPanel(&main());
    resultCountLabel(panel)->setText("Contains 9 Monster");
    clickResult(panel, "Default");
    // Comparing the whole list also proves that the message comes once and that nothing else is
    // reported.
    QCOMPARE(m_prompts->texts(), QStringList({message}));
    QCOMPARE(resultList(panel)->count(), 0);
    QCOMPARE(resultCountLabel(panel)->text(), QString());
    QVERIFY(shownAreaWindows().isEmpty());
    QVERIFY(worldMap().spawnOverlay()->isEmpty());
    QVERIFY(!mapsAction(main())->isChecked());
}

void TestSpawnDisplay::nameOfNoEntryPaintsNothing()
{
    QVERIFY(start());
    m_set->searchCategory().set(
        SearchCategory::Kind::Npc); // a monster name clicked while the category is NPC
    // Starts away from the top, so the 0 below shows that even a name without a match resets the
    // view.
    worldMap().setScrollV(700);
    clickResult(searchPanel(&main()), "Monster 3");
    QVERIFY(shownAreaWindows().isEmpty());
    QCOMPARE(worldMap().scrollV(), 0);
    QVERIFY(!mapsAction(main())->isChecked()); // no map window is open
    QVERIFY(worldMap().spawnOverlay()->isEmpty());
}

void TestSpawnDisplay::townNpcGetsOneDot()
{
    setNpc(m_data, 100, {"Quartermaster Ryu", "120", "200"}); // Temporary Fort
    QVERIFY(start());
    m_set->searchCategory().set(SearchCategory::Kind::Npc);
    worldMap().setScrollV(500);
    clickResult(searchPanel(&main()), "Quartermaster Ryu");
    AreaMapWindow* fort = areaWindow(Area::TemporaryFort);
    // The full list is compared, so a second window left open would fail here too.
    QCOMPARE(shownAreaWindows(), QList<AreaMapWindow*>({fort}));
    QCOMPARE(centre(fort->overlay(), 120, 200), red());
    QCOMPARE(fort->overlay()->pixel(120, 200), qRgb(255, 255, 255)); // the ellipse leaves the corners
    QCOMPARE(worldMap().scrollV(), 0);
    QCOMPARE(worldMap().scrollH(), 0);
    QVERIFY(mapsAction(main())->isChecked());
}

void TestSpawnDisplay::outsideNpcScrollsAndPaints()
{
    setNpc(m_data, 188, {"Ferryman Oboe", "900", "100"});
    QVERIFY(start());
    m_set->searchCategory().set(SearchCategory::Kind::Npc);
    clickResult(searchPanel(&main()), "Ferryman Oboe");
    QCOMPARE(worldMap().scrollV(), 0); // 100 - 150 clamps at the top
    // With the view starting at 548, the dot at x 900 lies 352 pixels in from its left edge.
    QCOMPARE(worldMap().scrollH(), 548);
    QCOMPARE(centre(worldMap().spawnOverlay(), 900, 100), red());
    QVERIFY(shownAreaWindows().isEmpty());
    QVERIFY(!mapsAction(main())->isChecked()); // the dot is on the world map
}

void TestSpawnDisplay::npcInTwoTownsOpensBoth()
{
    // The same name at two indexes: the index decides the town, and the lookup must go on after
    // its first match.
    setNpc(m_data, 3, {"Wandering Monk", "30", "40"});   // Narootuh
    setNpc(m_data, 151, {"Wandering Monk", "50", "60"}); // City of Priest
    QVERIFY(start());
    m_set->searchCategory().set(SearchCategory::Kind::Npc);
    clickResult(searchPanel(&main()), "Wandering Monk");
    AreaMapWindow* narootuh = areaWindow(Area::Narootuh);
    AreaMapWindow* priest = areaWindow(Area::CityOfPriest);
    QCOMPARE(shownAreaWindows(), QList<AreaMapWindow*>({narootuh, priest}));
    QCOMPARE(centre(narootuh->overlay(), 30, 40), red());
    QCOMPARE(centre(priest->overlay(), 50, 60), red());
}

void TestSpawnDisplay::npcWithBadPositionReportsAndGoesOn()
{
    // "Default" is no number, so this entry has a town but no usable x.
    setNpc(m_data, 5, {"Lost Clerk", "Default", "20"});
    setNpc(m_data, 6, {"Found Clerk", "10", "20"}); // clicked after the broken one
    QVERIFY(start());
    m_set->searchCategory().set(SearchCategory::Kind::Npc);
    AreaMapWindow* narootuh = areaWindow(Area::Narootuh);
    clickResult(searchPanel(&main()), "Lost Clerk");
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Error), 1);
    QVERIFY(m_prompts->texts().first().contains("Default"));
    // The town window opens although the position can't be read; only the dot is missing.
    QVERIFY(narootuh->isVisible());
    QVERIFY(narootuh->overlay()->isEmpty());
    // The program goes on working.
    clickResult(searchPanel(&main()), "Found Clerk");
    QCOMPARE(centre(narootuh->overlay(), 10, 20), red());
}

void TestSpawnDisplay::categoryIsSharedBetweenPanels()
{
    setNpc(m_data, 188, {"Ferryman Oboe", "900", "100"});
    QVERIFY(start());
    // A monster group listed in the main panel, then "NPC" picked in the floating one.
    SearchPanel* panel = searchPanel(&main());
    panel->setCategoryIndex(0);
    panel->chooseCategory();
    panel->setGroupIndex(11);
    panel->listGroup();
    SearchPanel* floating = searchPanel(&m_set->floatingSearchWindow());
    floating->setCategoryIndex(1);
    floating->chooseCategory();
    // The main panel shows NPC too: no monster is left there to be taken for an NPC.
    QCOMPARE(panel->categoryIndex(), 1);
    QCOMPARE(resultList(panel)->count(), 0);
    // What it lists now is looked up as an NPC.
    panel->setGroupIndex(6); // Outside of town
    panel->listGroup();
    // Entry 188 is expected at the end of the list. The row must be current before showResult(),
    // and the text check makes sure that it is the intended one.
    resultList(panel)->setCurrentRow(resultList(panel)->count() - 1);
    QCOMPARE(resultList(panel)->currentItem()->text(), QStringLiteral("Ferryman Oboe"));
    panel->showResult();
    QCOMPARE(centre(worldMap().spawnOverlay(), 900, 100), red());
}

// Supplies main() with the application object. The .moc include after it is needed because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestSpawnDisplay)
#include "tst_spawndisplay.moc"
