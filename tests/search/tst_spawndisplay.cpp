// Clicking a result: monster spawn rows and NPC marks on the world map and in
// the area windows.

#include "ScriptedPrompts.h"
#include "SpawnTestSupport.h"
#include "areamaps/AreaWindows.h"
#include "gamedata/GameTables.h"
#include "search/FloatingSearchWindow.h"
#include "search/SearchPanel.h"
#include "search/SpawnDisplay.h"
#include "search/SpawnTable.h"
#include "shell/AllWindows.h"
#include "shell/MainWindow.h"
#include "shell/WindowSet.h"
#include "worldmap/MapLayers.h"
#include "worldmap/SpawnOverlay.h"

#include <QScrollArea>
#include <QScrollBar>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

using namespace spawntest;

} // namespace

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
    ScriptedPrompts* m_prompts = nullptr;
    WindowSet* m_set = nullptr;
};

void TestSpawnDisplay::init()
{
    m_prompts = new ScriptedPrompts;
    m_set = new WindowSet;
    fillTables();
    mainWindow->showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow));
}

void TestSpawnDisplay::cleanup()
{
    delete m_set;
    delete m_prompts;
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
    searchCategory = category;
    dungeon2Window->showWindow();
    mainWindow->worldMap()->spawnOverlay()->paintDot(5, 5, 10, 10);
    SearchPanel* panel = mainWindow->searchPanel;
    panel->resultCountLabel->setText("Contains 9 Monster");
    clickResult(panel, "Default");
    QCOMPARE(m_prompts->texts(), QStringList({message}));
    QCOMPARE(panel->resultList->count(), 0);
    QCOMPARE(panel->resultCountLabel->text(), QString());
    QVERIFY(visibleAreaWindows().isEmpty());
    QVERIFY(mainWindow->worldMap()->spawnOverlay()->isEmpty());
    QVERIFY(!mainWindow->mapsAction->isChecked());
}

void TestSpawnDisplay::nameOfNoEntryPaintsNothing()
{
    searchCategory = 1; // a monster name clicked while the category is NPC
    mainWindow->worldMap()->setScrollV(700);
    clickResult(mainWindow->searchPanel, "Monster 3");
    QVERIFY(visibleAreaWindows().isEmpty());
    QCOMPARE(mainWindow->worldMap()->scrollV(), 0);
    QVERIFY(!mainWindow->mapsAction->isChecked()); // no map window is open
    QVERIFY(mainWindow->worldMap()->spawnOverlay()->isEmpty());
}

void TestSpawnDisplay::townNpcGetsOneDot()
{
    searchCategory = 1;
    npcTable[99] = {"Quartermaster Ryu", "120", "200"}; // Temporary Fort
    mainWindow->worldMap()->setScrollV(500);
    clickResult(mainWindow->searchPanel, "Quartermaster Ryu");
    QCOMPARE(visibleAreaWindows(), QList<AreaMapWindow*>({townWindows[4]}));
    QCOMPARE(centre(townWindows[4]->overlay(), 120, 200), red());
    QCOMPARE(townWindows[4]->overlay()->pixel(120, 200),
             qRgb(255, 255, 255)); // the ellipse leaves the corners
    QCOMPARE(mainWindow->worldMap()->scrollV(), 0);
    QCOMPARE(mainWindow->worldMap()->scrollH(), 0);
    QVERIFY(mainWindow->mapsAction->isChecked());
}

void TestSpawnDisplay::outsideNpcScrollsAndPaints()
{
    searchCategory = 1;
    npcTable[187] = {"Ferryman Oboe", "900", "100"};
    clickResult(mainWindow->searchPanel, "Ferryman Oboe");
    QCOMPARE(mainWindow->worldMap()->scrollV(), 0); // 100 - 150 clamps at the top
    QCOMPARE(mainWindow->worldMap()->scrollH(), 548);
    QCOMPARE(centre(mainWindow->worldMap()->spawnOverlay(), 900, 100), red());
    QVERIFY(visibleAreaWindows().isEmpty());
    QVERIFY(!mainWindow->mapsAction->isChecked()); // the dot is on the world map
}

void TestSpawnDisplay::npcInTwoTownsOpensBoth()
{
    searchCategory = 1;
    npcTable[2] = {"Wandering Monk", "30", "40"};   // Narootuh
    npcTable[150] = {"Wandering Monk", "50", "60"}; // City of Priest
    clickResult(mainWindow->searchPanel, "Wandering Monk");
    QCOMPARE(visibleAreaWindows(), QList<AreaMapWindow*>({townWindows[0], townWindows[5]}));
    QCOMPARE(centre(townWindows[0]->overlay(), 30, 40), red());
    QCOMPARE(centre(townWindows[5]->overlay(), 50, 60), red());
}

void TestSpawnDisplay::npcWithBadPositionReportsAndGoesOn()
{
    searchCategory = 1;
    npcTable[4] = {"Lost Clerk", "Default", "20"};
    clickResult(mainWindow->searchPanel, "Lost Clerk");
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Error), 1);
    QVERIFY(m_prompts->texts().first().contains("Default"));
    QVERIFY(townWindows[0]->isVisible());
    QVERIFY(townWindows[0]->overlay()->isEmpty());
    // The program goes on working.
    npcTable[5] = {"Found Clerk", "10", "20"};
    clickResult(mainWindow->searchPanel, "Found Clerk");
    QCOMPARE(centre(townWindows[0]->overlay(), 10, 20), red());
}

void TestSpawnDisplay::categoryIsSharedBetweenPanels()
{
    // A monster listed in the main panel, then "NPC" picked in the floating one.
    SearchPanel* main = mainWindow->searchPanel;
    main->setCategoryIndex(0);
    main->chooseCategory();
    main->setGroupIndex(11);
    main->listGroup();
    floatingSearchWindow->searchPanel->setCategoryIndex(1);
    floatingSearchWindow->searchPanel->chooseCategory();
    main->resultList->setCurrentRow(0); // "Monster 79"
    main->showResult();
    QVERIFY(visibleAreaWindows().isEmpty()); // looked up as an NPC: no match
    QVERIFY(!mainWindow->mapsAction->isChecked());
}

QTEST_MAIN(TestSpawnDisplay)
#include "tst_spawndisplay.moc"
