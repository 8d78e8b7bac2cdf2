// Clicking a result: monster spawn rows and NPC marks on the world map and in
// the area windows.

#include "ScriptedPrompts.h"
#include "SpawnTestSupport.h"
#include "areamaps/AreaWindows.h"
#include "areamaps/MapWindows.h"
#include "gamedata/GameData.h"
#include "gamedata/SpawnTable.h"
#include "search/SearchPanel.h"
#include "shell/MainWindow.h"
#include "shell/WindowSet.h"
#include "worldmap/MapLayers.h"
#include "worldmap/SpawnOverlay.h"
#include "worldmap/WorldMapView.h"

#include <QScrollArea>
#include <QScrollBar>

#include <QAction>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

using namespace spawntest;

// A row on the world map has no area.
constexpr std::optional<Area> World = std::nullopt;

// The rows as the game's spawn table lays them out: area, front floor, world
// view and the dot counts per row (per floor for the two multi-level dungeons,
// "1:33+2:4" = 33 dots on floor 1, then 4 on floor 2).
struct RowGroup {
    // Row numbers count from 1 and both ends belong to the group: 6 to 9 is four rows.
    int first, last;
    // Empty for the world map.
    std::optional<Area> area;
    // front is 0 where the area has no floors. The views are the scroll positions asked for; the
    // scroll bar may stop short of them, as it does for row 155.
    int front, viewV, viewH;
    // Needs exactly last - first + 1 entries, since an entry is found by its offset from first.
    const char* counts; // one entry per row, comma-separated
};

// The groups follow each other without a gap from row 1 to row 170; a new one starts where the
// area, the front floor or the view changes. In the multi-level dungeons the front floor is the
// lowest floor that has dots: "2:12+3:18" goes with front 2. Row 155 is the only row with an area
// that also moves the world map.
const RowGroup LaidOut[] = {
    {1, 5, World, 0, 827, 408, "7,8,10,12,14"},
    {6, 9, World, 0, 735, 408, "30,34,5,27"},
    {10, 11, World, 0, 723, 539, "32,28"},
    {12, 13, World, 0, 513, 505, "20,19"},
    {14, 14, World, 0, 680, 530, "27"},
    {15, 17, World, 0, 773, 531, "27,25,22"},
    {18, 18, World, 0, 1060, 517, "13"},
    {19, 20, World, 0, 1187, 480, "16,16"},
    {21, 21, World, 0, 1183, 417, "7"},
    {22, 24, World, 0, 1214, 417, "11,15,5"},
    {25, 28, World, 0, 1252, 473, "7,7,10,2"},
    {29, 29, World, 0, 1352, 473, "16"},
    {30, 42, World, 0, 1421, 473, "15,19,15,11,10,5,11,12,10,11,13,3,4"},
    {43, 44, World, 0, 1221, 599, "19,23"},
    {45, 49, World, 0, 1221, 674, "13,11,9,8,5"},
    {50, 56, World, 0, 1321, 818, "11,11,5,10,6,10,5"},
    {57, 64, World, 0, 272, 284, "20,14,8,8,17,15,18,16"},
    {65, 67, World, 0, 165, 0, "18,15,10"},
    {68, 68, World, 0, 120, 0, "10"},
    {69, 78, World, 0, 100, 0, "28,25,1,18,45,5,13,42,21,2"},
    {79, 92, Area::Dungeon1, 0, 0, 0, "4,6,3,5,3,3,3,3,1,5,5,5,4,4"},
    {93, 110, Area::Dungeon2, 0, 0, 0, "9,14,47,47,47,47,8,5,6,8,6,1,1,1,1,1,1,1"},
    {111, 113, Area::Dungeon3, 1, 0, 0, "1:33+2:4,1:5+2:10,1:5+2:14+3:11"},
    {114, 114, Area::Dungeon3, 2, 0, 0, "2:12+3:18"},
    {115, 116, Area::Dungeon3, 7, 0, 0, "7:19+8:23,7:12+8:20"},
    {117, 117, Area::Dungeon3, 8, 0, 0, "8:24"},
    {118, 118, Area::Dungeon3, 3, 0, 0, "3:4+4:13"},
    {119, 120, Area::Dungeon3, 4, 0, 0, "4:14+5:3,4:11+5:4"},
    {121, 122, Area::Dungeon3, 5, 0, 0, "5:10,5:11"},
    {123, 124, Area::Dungeon3, 4, 0, 0, "4:2+5:3,4:12+5:11"},
    {125, 125, Area::Dungeon3, 5, 0, 0, "5:11+6:13"},
    {126, 127, Area::Dungeon3, 6, 0, 0, "6:14,6:6+7:13"},
    {128, 128, Area::Dungeon3, 7, 0, 0, "7:9+8:4"},
    {129, 129, Area::Dungeon3, 8, 0, 0, "8:12+9:10"},
    {130, 132, Area::Dungeon4, 1, 0, 0, "1:16+2:9,1:13+2:9,1:2+2:5+3:1"},
    {133, 133, Area::Dungeon4, 3, 0, 0, "3:2"},
    {134, 134, Area::Dungeon4, 2, 0, 0, "2:1"},
    {135, 139, Area::Dungeon4, 3, 0, 0, "3:3+4:2+5:2+6:4,3:3+4:2+5:2+6:4,3:9,3:8,3:8"},
    {140, 140, Area::Dungeon4, 4, 0, 0, "4:6"},
    {141, 143, Area::Dungeon4, 5, 0, 0, "5:6,5:3+6:3,5:1+6:4"},
    {144, 154, Area::EmokIsland, 0, 0, 0, "15,15,12,31,31,6,17,13,31,29,21"},
    {155, 155, Area::Dungeon3, 9, 1022, 918, "9:1"},
    {156, 156, Area::Dungeon4, 1, 0, 0, "1:1+2:1+3:1+4:1+5:1+6:1"},
    {157, 157, Area::Dungeon4, 6, 0, 0, "6:1"},
    {158, 160, Area::EmokIsland, 0, 0, 0, "4,1,1"},
    {161, 161, World, 0, 804, 543, "9"},
    {162, 162, World, 0, 1221, 422, "1"},
    {163, 163, World, 0, 1221, 444, "1"},
    {164, 164, World, 0, 1321, 618, "1"},
    {165, 170, World, 0, 1321, 818, "2,1,1,1,1,6"},
};

// The (layer, count) runs of one row's entry.
QList<QPair<int, int>> runsOf(const QByteArray& entry)
{
    // "1:33+2:4" gives (1, 33) and (2, 4). An entry without a colon, such as "7", gives the single
    // run (0, 7), layer 0 being the one used where there are no floors.
    QList<QPair<int, int>> runs;
    for (const QByteArray& part : entry.split('+')) {
        const int colon = part.indexOf(':');
        if (colon < 0)
            runs.append({0, part.toInt()});
        else
            runs.append({part.left(colon).toInt(), part.mid(colon + 1).toInt()});
    }
    return runs;
}

// The bounds that a row's boxes must keep to. Dungeons 1 to 3 take the default size.
QSize pictureSize(std::optional<Area> area)
{
    if (!area) return {1280, 1700};
    switch (*area) {
    case Area::Dungeon4:
        return {300, 300};
    case Area::EmokIsland:
        return {400, 400};
    default:
        return {380, 380};
    }
}

// Shorthand for expected boxes, each written as layer, x1, y1, x2, y2. It returns the same type as
// dotsOf(), so QCOMPARE can take the two directly.
QList<SpawnBox> boxes(std::initializer_list<std::array<int, 5>> list)
{
    QList<SpawnBox> result;
    for (const auto& b : list)
        result.append({b[0], b[1], b[2], b[3], b[4]});
    return result;
}

} // namespace

// Checks the spawn table of the game data against an independent layout, then clicks monsters to
// see single rows carried out on the real windows. start() builds the window set and sets the
// category to Monster, so a name given to a monster beforehand decides which rows a click runs.
// The click tests compare scroll positions, visible windows, front floors and pixels with the
// row's data. The table test needs the shown main window as well, because its last part measures
// whether each world row's dots fit into the visible part of the map.
class TestSpawnRows : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tableHoldsEveryRowAsLaidOut();
    void worldRowScrollsAndPaints();
    void dungeonRowOpensItsWindow();
    void dungeon3RowStartsFromFloorOneAndBringsItsFloorForward();
    void rowWithAViewBeyondTheRangeEndsAtTheEdge();
    void sameNameRunsEveryRow();

private:
    // Builds the window set on the fixture as it now stands and shows the
    // main window.
    bool start();
    MainWindow& main() const { return m_set->mainWindow(); }
    WorldMapView& worldMap() const { return m_set->mainWindow().worldMap(); }
    AreaMapWindow* areaWindow(Area area) const { return m_set->areaWindows().window(area); }
    QList<AreaMapWindow*> shownAreaWindows() const { return visibleAreaWindows(m_set->areaWindows()); }
    // n counts from 1, like the row numbers in LaidOut.
    const SpawnRow& spawnRow(int n) const { return m_set->gameData().spawnRow(n); }
    // Copies the dots into a QList so that they can be compared with what boxes() returns.
    QList<SpawnBox> dotsOf(int n) const
    {
        const auto& dots = spawnRow(n).dots;
        return QList<SpawnBox>(dots.begin(), dots.end());
    }

    std::unique_ptr<ScriptedPrompts> m_prompts;
    GameData m_data;
    // Last member, so it is destroyed before the prompts it was built on.
    std::unique_ptr<WindowSet> m_set;
};

void TestSpawnRows::init()
{
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_data = plainTables();
}

void TestSpawnRows::cleanup()
{
    // Same order as the members' own destruction: the user of the prompts goes before the prompts.
    m_set.reset();
    m_prompts.reset();
}

bool TestSpawnRows::start()
{
    m_set = std::make_unique<WindowSet>(*m_prompts, withData(m_data));
    // Set here once because every test of this class looks up monsters; a monster's name would
    // find nothing among the NPCs.
    m_set->searchCategory().set(SearchCategory::Kind::Monster);
    main().showWindow();
    return QTest::qWaitForWindowExposed(&main());
}

void TestSpawnRows::worldRowScrollsAndPaints()
{
    setMonsterName(m_data, 1, "Slab Crab");
    QVERIFY(start());
    worldMap().spawnOverlay()->paintDot(5, 5, 10, 10); // an old dot goes
    clickResult(searchPanel(&main()), "Slab Crab");
    // The view of row 1 as LaidOut gives it, reached without clamping.
    QCOMPARE(worldMap().scrollV(), 827);
    QCOMPARE(worldMap().scrollH(), 408);
    SpawnOverlay* world = worldMap().spawnOverlay();
    // Inside the old dot's box from 5,5 to 10,10, so white means that the dot was wiped and not
    // just painted over elsewhere.
    QCOMPARE(world->pixel(7, 7), qRgb(255, 255, 255));
    // Top left corners of the seven boxes of row 1; centre() takes the corner and looks inside the
    // box.
    const QList<QPoint> row1 = {{712, 1023}, {718, 1014}, {729, 1021}, {698, 1015},
                                {673, 1026}, {672, 1011}, {747, 1067}};
    for (const QPoint& p : row1)
        QCOMPARE(centre(world, p.x(), p.y()), red());
    QVERIFY(!mapsAction(main())->isChecked());
    QVERIFY(shownAreaWindows().isEmpty());
}

void TestSpawnRows::dungeonRowOpensItsWindow()
{
    QVERIFY(start());
    areaWindow(Area::Narootuh)->showWindow(); // any open area window closes first
    clickResult(searchPanel(&main()), "Monster 79");
    AreaMapWindow* dungeon1 = areaWindow(Area::Dungeon1);
    QCOMPARE(shownAreaWindows(), QList<AreaMapWindow*>({dungeon1}));
    QVERIFY(mapsAction(main())->isChecked());
    // A dungeon row without a world view has 0, 0 in the table, which puts the map back to its
    // origin.
    QCOMPARE(worldMap().scrollV(), 0);
    QCOMPARE(worldMap().scrollH(), 0);
    for (const QPoint& p : QList<QPoint>{{204, 326}, {191, 358}, {145, 300}, {201, 273}})
        QCOMPARE(centre(dungeon1->overlay(), p.x(), p.y()), red());
    QVERIFY(worldMap().spawnOverlay()->isEmpty());
}

void TestSpawnRows::dungeon3RowStartsFromFloorOneAndBringsItsFloorForward()
{
    QVERIFY(start());
    MultiLevelMapWindow* dungeon3 = m_set->areaWindows().multiLevelWindow(Area::Dungeon3);
    // Leaves the window open on floor 6 with a dot there. Otherwise floor 1 in front and an empty
    // floor 6 would prove nothing about the restart.
    dungeon3->showWindow();
    dungeon3->selectFloor(6);
    dungeon3->overlay(6)->paintDot(100, 100, 105, 105);
    // Row 111: 33 dots on floor 1 and 4 on floor 2, floor 1 in front.
    clickResult(searchPanel(&main()), "Monster 111");
    QVERIFY(dungeon3->isVisible());
    QCOMPARE(dungeon3->frontLevel(), 1);
    // Only the front floor's overlay is visible, yet the dots of both floors are painted by the
    // same click.
    QVERIFY(overlayLayer(dungeon3, 1)->isVisible());
    QVERIFY(!overlayLayer(dungeon3, 2)->isVisible());
    QVERIFY(dungeon3->overlay(6)->isEmpty()); // the reopened window starts clear
    int floor1 = 0, floor2 = 0;
    // The layer of a dot picks the overlay it must be on. Counting by layer also makes sure that
    // the loop has seen dots of both floors.
    for (const SpawnBox& dot : spawnRow(111).dots) {
        QCOMPARE(centre(dungeon3->overlay(dot.layer), dot.x1, dot.y1), red());
        (dot.layer == 1 ? floor1 : floor2) += 1;
    }
    QCOMPARE(floor1, 33);
    QCOMPARE(floor2, 4);
    // The back floor's dots show when its floor is chosen.
    levelButton(dungeon3, 2)->click();
    // Changing the floor by its button must only switch what is visible, with one button checked
    // at a time.
    QVERIFY(overlayLayer(dungeon3, 2)->isVisible());
    QVERIFY(levelButton(dungeon3, 2)->isChecked());
    QVERIFY(!levelButton(dungeon3, 1)->isChecked());
}

void TestSpawnRows::rowWithAViewBeyondTheRangeEndsAtTheEdge()
{
    QVERIFY(start());
    clickResult(searchPanel(&main()), "Monster 155");
    MultiLevelMapWindow* dungeon3 = m_set->areaWindows().multiLevelWindow(Area::Dungeon3);
    QCOMPARE(dungeon3->frontLevel(), 9);
    // The vertical view fits as it stands, while the 918 asked for horizontally is more than the
    // map can scroll. The expected value is read from the scroll bar, so it follows the size of
    // the window.
    QCOMPARE(worldMap().scrollV(), 1022);
    QCOMPARE(worldMap().scrollH(),
             controls::find<QScrollArea>(&main(), "ScrollBox1")->horizontalScrollBar()->maximum());
    QCOMPARE(centre(dungeon3->overlay(9), 186, 145), red());
}

void TestSpawnRows::sameNameRunsEveryRow()
{
    // Monsters 79 and 144 own the rows of the same numbers. Both windows must stay open, so the
    // second row must not clear what the first has shown.
    setMonsterName(m_data, 79, "Twin");  // Dungeon 1
    setMonsterName(m_data, 144, "Twin"); // E-Mok Island
    QVERIFY(start());
    clickResult(searchPanel(&main()), "Twin");
    AreaMapWindow* dungeon1 = areaWindow(Area::Dungeon1);
    AreaMapWindow* island = areaWindow(Area::EmokIsland);
    QCOMPARE(shownAreaWindows(), QList<AreaMapWindow*>({dungeon1, island}));
    QCOMPARE(centre(dungeon1->overlay(), 204, 326), red());
    const SpawnBox islandDot = spawnRow(144).dots.front();
    QCOMPARE(centre(island->overlay(), islandDot.x1, islandDot.y1), red());
}

void TestSpawnRows::tableHoldsEveryRowAsLaidOut()
{
    // spawnRow() reads the table through the window set, so it must exist first.
    QVERIFY(start());
    int total = 0;
    for (const RowGroup& group : LaidOut) {
        const QList<QByteArray> entries = QByteArray(group.counts).split(',');
        // Comes before the loop because a missing entry would put the index entries[n -
        // group.first] out of range; a failing QCOMPARE leaves the test.
        QCOMPARE(entries.size(), group.last - group.first + 1);
        for (int n = group.first; n <= group.last; ++n) {
            const SpawnRow& row = spawnRow(n);
            const QByteArray where = "row " + QByteArray::number(n);
            QVERIFY2(row.area == group.area, where);
            QVERIFY2(row.frontFloor == group.front, where);
            QVERIFY2(row.viewV == group.viewV && row.viewH == group.viewH, where);
            // Dots come floor by floor in the laid-out counts.
            std::size_t i = 0;
            // i runs on across the floors while k starts anew for each: in row 111 floor 1 takes
            // dots 0 to 32 and floor 2 takes 33 to 36, which fixes the order of the floors as well
            // as their counts.
            for (const auto& [layer, count] : runsOf(entries[n - group.first])) {
                for (int k = 0; k < count; ++k, ++i) {
                    // Must precede the access to row.dots[i].
                    QVERIFY2(i < row.dots.size(), where + " has too few dots");
                    QVERIFY2(row.dots[i].layer == layer, where + " dot on the wrong floor");
                }
            }
            // After the runs i is the number of dots expected, so any left over show here.
            QVERIFY2(i == row.dots.size(), where + " has too many dots");
            total += int(row.dots.size());

            // Every box inside its picture, 5 x 5 but for the one 5 x 6 point.
            const QSize size = pictureSize(row.area);
            for (const SpawnBox& box : row.dots) {
                // Matched by its exact coordinates, 823 - 817 = 6 high, so a box of that height
                // anywhere else still fails.
                const bool tall = box == SpawnBox{0, 861, 817, 866, 823};
                QVERIFY2(box.x2 - box.x1 == 5 && box.y2 - box.y1 == (tall ? 6 : 5), where);
                // x2 and y2 lie one past the last pixel, so they may equal the picture's width and
                // height.
                QVERIFY2(box.x1 >= 0 && box.y1 >= 0 && box.x2 <= size.width() && box.y2 <= size.height(),
                         where);
            }
        }
    }
    // The rows have already matched their counts, so this sum guards LaidOut itself: a group
    // dropped from it would pass all the checks above.
    QCOMPARE(total, 2218);

    // The rows known in full.
    QCOMPARE(dotsOf(1), boxes({{0, 712, 1023, 717, 1028},
                               {0, 718, 1014, 723, 1019},
                               {0, 729, 1021, 734, 1026},
                               {0, 698, 1015, 703, 1020},
                               {0, 673, 1026, 678, 1031},
                               {0, 672, 1011, 677, 1016},
                               {0, 747, 1067, 752, 1072}}));
    QCOMPARE(dotsOf(71), boxes({{0, 40, 467, 45, 472}}));
    QCOMPARE(dotsOf(79), boxes({{0, 204, 326, 209, 331},
                                {0, 191, 358, 196, 363},
                                {0, 145, 300, 150, 305},
                                {0, 201, 273, 206, 278}}));
    QCOMPARE(dotsOf(155), boxes({{9, 186, 145, 191, 150}}));
    QCOMPARE(dotsOf(156), boxes({{1, 227, 115, 232, 120},
                                 {2, 244, 266, 249, 271},
                                 {3, 77, 122, 82, 127},
                                 {4, 85, 145, 90, 150},
                                 {5, 149, 203, 154, 208},
                                 {6, 151, 138, 156, 143}}));
    QCOMPARE(dotsOf(157), boxes({{6, 96, 199, 101, 204}}));
    const SpawnBox tall{0, 861, 817, 866, 823};
    // Ties the exception made above to rows 10 and 11, and the loop after it makes sure that no
    // other row has this box.
    QVERIFY(dotsOf(10).contains(tall) && dotsOf(11).contains(tall));
    for (int n = 1; n <= SpawnRowCount; ++n)
        if (n != 10 && n != 11) QVERIFY2(!dotsOf(n).contains(tall), qPrintable(QString::number(n)));
    // Rows 95 to 98 have 47 dots each, but equal counts don't show equal places; these comparisons
    // do. The same goes for the pairs 135 and 136, and 159 and 160.
    QCOMPARE(dotsOf(96), dotsOf(95));
    QCOMPARE(dotsOf(97), dotsOf(95));
    QCOMPARE(dotsOf(98), dotsOf(95));
    QCOMPARE(dotsOf(136), dotsOf(135));
    QCOMPARE(dotsOf(160), dotsOf(159));

    // Every dot of a world row is in view once the map has scrolled to the row.
    QScrollArea* box = controls::find<QScrollArea>(&main(), "ScrollBox1");
    // The part of the map that the main window really shows at its present size, without the
    // scroll bars.
    const QSize visible = box->viewport()->size();
    for (int n = 1; n <= SpawnRowCount; ++n) {
        const SpawnRow& row = spawnRow(n);
        // The dots of these rows are in an area's own picture, so the world view says nothing
        // about them.
        if (row.area) continue;
        worldMap().setScrollV(row.viewV);
        worldMap().setScrollH(row.viewH);
        // Built from the positions read back, not from the row, so a view cut off by the scroll
        // range is judged by where the map really stands.
        const QRect view(worldMap().scrollH(), worldMap().scrollV(), visible.width(), visible.height());
        // QRect made from two points includes both, hence the - 1: a box from 712 to 717 covers
        // the pixels 712 to 716.
        for (const SpawnBox& dot : row.dots)
            QVERIFY2(view.contains(QRect(QPoint(dot.x1, dot.y1), QPoint(dot.x2 - 1, dot.y2 - 1))),
                     qPrintable(QStringLiteral("row %1 dot at %2,%3").arg(n).arg(dot.x1).arg(dot.y1)));
    }
}

QTEST_MAIN(TestSpawnRows)
#include "tst_spawnrows.moc"
