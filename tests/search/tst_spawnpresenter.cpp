// The spawn presenter on its own: a world map, two area windows and a spawn
// table of three rows, one on the world map, one on Dungeon 1 and one on two
// floors of Dungeon 3. Where the dots of a result go, what a second result
// leaves of the first, the results that show nothing, and where a map window
// opened for a result lies.

#include "ScriptedPrompts.h"
#include "areamaps/AreaWindows.h"
#include "areamaps/MapWindows.h"
#include "gamedata/GameData.h"
#include "gamedata/SpawnTable.h"
#include "search/SpawnPresenter.h"
#include "worldmap/SpawnOverlay.h"
#include "worldmap/WorldMapView.h"

#include <QApplication>
#include <QScreen>
#include <QtTest>

#include <array>
#include <span>

namespace {

const QRgb Red = qRgb(255, 0, 0);

// Row 1 lies on the world map, row 2 on Dungeon 1, row 3 on floors 2 and 5
// of Dungeon 3 with floor 5 in front; the other rows are empty. Each row has
// a world map view of its own.
SpawnRows threeRows()
{
    SpawnRows rows{};
    rows[0] = {std::nullopt, 0, 300, 200, {{0, 100, 120, 105, 125}, {0, 400, 500, 405, 505}}};
    rows[1] = {Area::Dungeon1, 0, 120, 40, {{0, 50, 60, 55, 65}, {0, 200, 210, 205, 215}}};
    rows[2] = {
        Area::Dungeon3, 5, 50, 80, {{2, 30, 40, 35, 45}, {5, 150, 160, 155, 165}, {5, 300, 20, 305, 25}}};
    return rows;
}

GameData monsters(const QStringList& names)
{
    QList<MonsterEntry> entries;
    for (const QString& name : names)
        entries.append({name, QString()});
    GameData data;
    data.setMonsters(std::move(entries));
    data.setSpawnRows(threeRows());
    return data;
}

// The presenter with what it paints on, built without the window set. The
// world map is a window of its own, standing in for the window the player
// works in.
struct Fixture {
    Fixture(const GameData& tables, std::span<const Area> held)
        : areas(prompts, held)
        , data(tables)
        , presenter(worldMap, areas, data, prompts)
    {
        worldMap.resize(600, 400);
    }

    ScriptedPrompts prompts;
    WorldMapView worldMap;
    AreaWindows areas;
    GameData data;
    SpawnPresenter presenter;
};

constexpr std::array HeldAreas{Area::Dungeon1, Area::Dungeon3};

// The centre pixel of a 5 x 5 dot box.
QRgb centre(const SpawnOverlay* overlay, const SpawnBox& dot)
{
    return overlay->pixel(dot.x1 + 2, dot.y1 + 2);
}

// What the fixture shows: the dots of exactly the rows in `painted` (in
// row order), each where its row puts it, and nothing of the other rows.
void expectRows(Fixture& f, const QList<int>& painted)
{
    // Every row runs its view: the last one painted stays.
    if (!painted.isEmpty()) {
        const SpawnRow& last = f.data.spawnRow(painted.last());
        QCOMPARE(f.worldMap.scrollV(), last.viewV);
        QCOMPARE(f.worldMap.scrollH(), last.viewH);
    }
    if (painted.contains(1)) {
        for (const SpawnBox& dot : f.data.spawnRow(1).dots)
            QCOMPARE(centre(f.worldMap.spawnOverlay(), dot), Red);
    } else {
        QVERIFY(f.worldMap.spawnOverlay()->isEmpty());
    }

    AreaMapWindow* dungeon1 = f.areas.window(Area::Dungeon1);
    QCOMPARE(dungeon1->isVisible(), painted.contains(2));
    if (painted.contains(2)) {
        for (const SpawnBox& dot : f.data.spawnRow(2).dots)
            QCOMPARE(centre(dungeon1->overlay(), dot), Red);
        // Opened for the player, it leaves the focus where the player works.
        QVERIFY(dungeon1->testAttribute(Qt::WA_ShowWithoutActivating));
        QCOMPARE(QApplication::activeWindow(), &f.worldMap);
    }

    MultiLevelMapWindow* dungeon3 = f.areas.multiLevelWindow(Area::Dungeon3);
    QCOMPARE(dungeon3->isVisible(), painted.contains(3));
    if (painted.contains(3)) {
        QCOMPARE(dungeon3->frontLevel(), 5);
        for (const SpawnBox& dot : f.data.spawnRow(3).dots)
            QCOMPARE(centre(dungeon3->overlay(dot.layer), dot), Red);
        QCOMPARE(QApplication::activeWindow(), &f.worldMap);
    }
    // The level buttons mark the floors that got dots, and only while shown.
    for (int k = 1; k <= dungeon3->levelCount(); ++k)
        QCOMPARE(dungeon3->isLevelMarked(k), painted.contains(3) && (k == 2 || k == 5));
}

} // namespace

class TestSpawnPresenter : public QObject {
    Q_OBJECT
private slots:
    void resultsPaintTheirRowsAndClearTheLast_data();
    void resultsPaintTheirRowsAndClearTheLast();
    void defaultNameTellsThePlayerAndShowsNothing();
    void townNpcNeedsItsTownWindow_data();
    void townNpcNeedsItsTownWindow();
    void resultWindowKeepsClearOfWhereThePlayerWorks_data();
    void resultWindowKeepsClearOfWhereThePlayerWorks();
    void playersOwnPlaceIsKept();
};

void TestSpawnPresenter::resultsPaintTheirRowsAndClearTheLast_data()
{
    QTest::addColumn<QStringList>("names");  // of monsters 1 to 3
    QTest::addColumn<QStringList>("clicks"); // the results shown, in order
    QTest::addColumn<QList<int>>("painted"); // the rows shown afterwards

    const QStringList three = {"Slab Crab", "Cave Bat", "Tower Imp"};
    QTest::newRow("world row") << three << QStringList{"Slab Crab"} << QList<int>{1};
    QTest::newRow("Dungeon 1 row") << three << QStringList{"Cave Bat"} << QList<int>{2};
    QTest::newRow("Dungeon 3 row") << three << QStringList{"Tower Imp"} << QList<int>{3};
    QTest::newRow("name of no row") << three << QStringList{"Nobody"} << QList<int>{};
    QTest::newRow("name of two rows")
        << QStringList{"Twin", "Cave Bat", "Twin"} << QStringList{"Twin"} << QList<int>{1, 3};
    QTest::newRow("Dungeon 3, then the world")
        << three << QStringList{"Tower Imp", "Slab Crab"} << QList<int>{1};
    QTest::newRow("world, then Dungeon 1") << three << QStringList{"Slab Crab", "Cave Bat"} << QList<int>{2};
    QTest::newRow("Dungeon 1, then Dungeon 3")
        << three << QStringList{"Cave Bat", "Tower Imp"} << QList<int>{3};
    QTest::newRow("two rows, then no row")
        << QStringList{"Twin", "Cave Bat", "Twin"} << QStringList{"Twin", "Nobody"} << QList<int>{};
}

void TestSpawnPresenter::resultsPaintTheirRowsAndClearTheLast()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, clicks);
    QFETCH(QList<int>, painted);
    Fixture f(monsters(names), HeldAreas);
    f.worldMap.show();
    f.worldMap.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.worldMap));

    for (const QString& name : clicks)
        QVERIFY(f.presenter.showMonster(name));
    expectRows(f, painted);
    QVERIFY(f.prompts.records.isEmpty());
}

void TestSpawnPresenter::defaultNameTellsThePlayerAndShowsNothing()
{
    // Monster 2 lacked its entry in the data file: its name reads "Default".
    Fixture f(monsters({"Slab Crab", "Default", "Tower Imp"}), HeldAreas);
    QVERIFY(f.presenter.showMonster("Slab Crab"));
    QVERIFY(!f.worldMap.spawnOverlay()->isEmpty());

    QVERIFY(!f.presenter.showMonster("Default"));
    QCOMPARE(f.prompts.texts(),
             QStringList{"The file \"data/monster.tbr\" was change. Please install the programm new!"});
    QCOMPARE(f.prompts.count(ScriptedPrompts::Kind::Message), 1);
    // Row 2 is not shown, and the result before is gone.
    expectRows(f, {});
}

void TestSpawnPresenter::townNpcNeedsItsTownWindow_data()
{
    QTest::addColumn<bool>("held"); // whether the areas hold the Narootuh window
    QTest::newRow("Narootuh held") << true;
    QTest::newRow("Narootuh missing") << false;
}

void TestSpawnPresenter::townNpcNeedsItsTownWindow()
{
    QFETCH(bool, held);
    // NPC 1 stands in Narootuh, the first town.
    GameData data = monsters({"Slab Crab", "Cave Bat", "Tower Imp"});
    data.setNpcs({{"Gate Keeper", "10", "20"}});
    const std::array withTown{Area::Dungeon1, Area::Dungeon3, Area::Narootuh};
    Fixture f(data, held ? std::span<const Area>(withTown) : std::span<const Area>(HeldAreas));

    QVERIFY(f.presenter.showNpc("Gate Keeper"));
    if (held) {
        AreaMapWindow* narootuh = f.areas.window(Area::Narootuh);
        QVERIFY(narootuh->isVisible());
        QCOMPARE(narootuh->overlay()->pixel(12, 22), Red);
    } else {
        QVERIFY(!f.areas.window(Area::Narootuh));
        QVERIFY(!f.areas.townOrDungeonShown());
    }
    QVERIFY(f.worldMap.spawnOverlay()->isEmpty());
    QVERIFY(f.prompts.records.isEmpty());
}

void TestSpawnPresenter::resultWindowKeepsClearOfWhereThePlayerWorks_data()
{
    // The window the player works in (its client area on the screen) and,
    // when the player works in a panel of it, the panel's place in it. The
    // screen is 800 x 600; Dungeon 1 is 380 x 444.
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("panel");
    QTest::addColumn<QString>("place");
    QTest::newRow("room to the right") << QRect(60, 0, 300, 560) << QRect() << "right";
    QTest::newRow("room to the left") << QRect(440, 0, 300, 560) << QRect() << "left";
    QTest::newRow("room below") << QRect(0, 0, 790, 110) << QRect() << "below";
    QTest::newRow("no room") << QRect(150, 40, 500, 480) << QRect() << "as usual";
    QTest::newRow("nothing covered") << QRect(0, 0, 120, 120) << QRect() << "as usual";
    QTest::newRow("a panel of a wide window") << QRect(0, 0, 790, 560) << QRect(430, 0, 360, 560) << "left";
}

void TestSpawnPresenter::resultWindowKeepsClearOfWhereThePlayerWorks()
{
    QFETCH(QRect, window);
    QFETCH(QRect, panel);
    QFETCH(QString, place);
    Fixture f(monsters({"Slab Crab", "Cave Bat", "Tower Imp"}), HeldAreas);
    QWidget working;
    working.setGeometry(window);
    QWidget* asking = &working;
    if (!panel.isNull()) {
        asking = new QWidget(&working);
        asking->setGeometry(panel);
    }
    working.show();
    QVERIFY(QTest::qWaitForWindowExposed(&working));
    AreaMapWindow* dungeon1 = f.areas.window(Area::Dungeon1);
    const QRect screen = working.screen()->availableGeometry();
    const QPoint usual = screen.center() - QPoint(dungeon1->width() / 2, dungeon1->height() / 2);

    QVERIFY(f.presenter.showMonster("Cave Bat", asking));

    QVERIFY(dungeon1->isVisible());
    const QRect shown = dungeon1->frameGeometry();
    const QRect clear =
        panel.isNull() ? working.frameGeometry() : QRect(asking->mapToGlobal(QPoint(0, 0)), asking->size());
    QVERIFY(screen.contains(shown));
    if (place == QLatin1String("as usual")) {
        QCOMPARE(dungeon1->pos(), usual);
        return;
    }
    QVERIFY2(!shown.intersects(clear), qPrintable(QStringLiteral("%1,%2").arg(shown.x()).arg(shown.y())));
    if (place == QLatin1String("right")) QVERIFY(shown.left() > clear.right());
    if (place == QLatin1String("left")) QVERIFY(shown.right() < clear.left());
    if (place == QLatin1String("below")) QVERIFY(shown.top() > clear.bottom());
}

void TestSpawnPresenter::playersOwnPlaceIsKept()
{
    Fixture f(monsters({"Slab Crab", "Cave Bat", "Tower Imp"}), HeldAreas);
    QWidget working;
    working.setGeometry(60, 0, 300, 560);
    working.show();
    QVERIFY(QTest::qWaitForWindowExposed(&working));
    AreaMapWindow* dungeon1 = f.areas.window(Area::Dungeon1);
    QVERIFY(f.presenter.showMonster("Cave Bat", &working));
    QVERIFY(dungeon1->x() > working.frameGeometry().right());

    // A place the program chose is chosen anew for the next result.
    working.move(440, 0);
    QVERIFY(f.presenter.showMonster("Cave Bat", &working));
    QVERIFY(dungeon1->frameGeometry().right() < working.frameGeometry().left());

    // The player's own place stays, even over the window worked in.
    const QPoint players(300, 60);
    dungeon1->move(players);
    QVERIFY(f.presenter.showMonster("Cave Bat", &working));
    QVERIFY(dungeon1->isVisible());
    QCOMPARE(dungeon1->pos(), players);
    working.move(60, 0);
    QVERIFY(f.presenter.showMonster("Cave Bat", &working));
    QCOMPARE(dungeon1->pos(), players);
}

QTEST_MAIN(TestSpawnPresenter)
#include "tst_spawnpresenter.moc"
