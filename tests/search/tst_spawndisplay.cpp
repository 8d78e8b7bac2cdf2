// Clicking a result: monster spawn rows and NPC marks on the world map and in
// the area windows.

#include "ScriptedPrompts.h"
#include "SpawnTestSupport.h"
#include "areamaps/AreaWindows.h"
#include "gamedata/GameTables.h"
#include "search/SpawnDisplay.h"
#include "search/SpawnTable.h"
#include "search/TFilter.h"
#include "search/TFilterFrame.h"
#include "shell/Forms.h"
#include "shell/TForm1.h"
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
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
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
    SearchCategory = category;
    dungeon2map->Show();
    Form1->spawnOverlay()->paintDot(5, 5, 10, 10);
    TFilterFrame* panel = Form1->FilterFrame1;
    panel->Label1->setText("Contains 9 Monster");
    clickResult(panel, "Default");
    QCOMPARE(m_prompts->texts(), QStringList({message}));
    QCOMPARE(panel->ListBox1->count(), 0);
    QCOMPARE(panel->Label1->text(), QString());
    QVERIFY(visibleAreaWindows().isEmpty());
    QVERIFY(Form1->spawnOverlay()->isEmpty());
    QVERIFY(!Form1->menuemap1->isChecked());
}

void TestSpawnDisplay::nameOfNoEntryPaintsNothing()
{
    SearchCategory = 1; // a monster name clicked while the category is NPC
    Form1->setScrollV(700);
    clickResult(Form1->FilterFrame1, "Monster 3");
    QVERIFY(visibleAreaWindows().isEmpty());
    QCOMPARE(Form1->scrollV(), 0);
    QVERIFY(Form1->menuemap1->isChecked());
    QVERIFY(Form1->spawnOverlay()->isEmpty());
}

void TestSpawnDisplay::townNpcGetsOneDot()
{
    SearchCategory = 1;
    NpcTable[99] = {"Quartermaster Ryu", "120", "200"}; // Temporary Fort
    Form1->setScrollV(500);
    clickResult(Form1->FilterFrame1, "Quartermaster Ryu");
    QCOMPARE(visibleAreaWindows(), QList<AreaMapWindow*>({stadt5map}));
    QCOMPARE(centre(stadt5map->overlay(), 120, 200), red());
    QCOMPARE(stadt5map->overlay()->pixel(120, 200), qRgb(255, 255, 255)); // the ellipse leaves the corners
    QCOMPARE(Form1->scrollV(), 0);
    QCOMPARE(Form1->scrollH(), 0);
    QVERIFY(Form1->menuemap1->isChecked());
}

void TestSpawnDisplay::outsideNpcScrollsAndPaints()
{
    SearchCategory = 1;
    NpcTable[187] = {"Ferryman Oboe", "900", "100"};
    clickResult(Form1->FilterFrame1, "Ferryman Oboe");
    QCOMPARE(Form1->scrollV(), 0); // 100 - 150 clamps at the top
    QCOMPARE(Form1->scrollH(), 548);
    QCOMPARE(centre(Form1->spawnOverlay(), 900, 100), red());
    QVERIFY(visibleAreaWindows().isEmpty());
    QVERIFY(Form1->menuemap1->isChecked());
}

void TestSpawnDisplay::npcInTwoTownsOpensBoth()
{
    SearchCategory = 1;
    NpcTable[2] = {"Wandering Monk", "30", "40"};   // Narootuh
    NpcTable[150] = {"Wandering Monk", "50", "60"}; // City of Priest
    clickResult(Form1->FilterFrame1, "Wandering Monk");
    QCOMPARE(visibleAreaWindows(), QList<AreaMapWindow*>({stadt1map, stadt6map}));
    QCOMPARE(centre(stadt1map->overlay(), 30, 40), red());
    QCOMPARE(centre(stadt6map->overlay(), 50, 60), red());
}

void TestSpawnDisplay::npcWithBadPositionReportsAndGoesOn()
{
    SearchCategory = 1;
    NpcTable[4] = {"Lost Clerk", "Default", "20"};
    clickResult(Form1->FilterFrame1, "Lost Clerk");
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Error), 1);
    QVERIFY(m_prompts->texts().first().contains("Default"));
    QVERIFY(stadt1map->isVisible());
    QVERIFY(stadt1map->overlay()->isEmpty());
    // The program goes on working.
    NpcTable[5] = {"Found Clerk", "10", "20"};
    clickResult(Form1->FilterFrame1, "Found Clerk");
    QCOMPARE(centre(stadt1map->overlay(), 10, 20), red());
}

void TestSpawnDisplay::categoryIsSharedBetweenPanels()
{
    // A monster listed in the main panel, then "NPC" picked in the floating one.
    TFilterFrame* main = Form1->FilterFrame1;
    main->setRadioGroup1Index(0);
    main->RadioGroup1Click();
    main->setRadioGroup2Index(11);
    main->RadioGroup2Click();
    Filter->FilterFrame1->setRadioGroup1Index(1);
    Filter->FilterFrame1->RadioGroup1Click();
    main->ListBox1->setCurrentRow(0); // "Monster 79"
    main->ListBox1Click();
    QVERIFY(visibleAreaWindows().isEmpty()); // looked up as an NPC: no match
    QVERIFY(Form1->menuemap1->isChecked());
}

QTEST_MAIN(TestSpawnDisplay)
#include "tst_spawndisplay.moc"
