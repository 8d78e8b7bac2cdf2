// The drop generator window through its menu and lists: the nine lists, the
// item search and the groups, a monster's drop list and spawns, the window's
// states and its reset on close.

#include "ScriptedPrompts.h"
#include "areamaps/AreaWindows.h"
#include "common/Prompts.h"
#include "drops/DropGeneratorWindow.h"
#include "drops/ItemCatalogue.h"
#include "gamedata/GameData.h"
#include "gamedata/SpawnTable.h"
#include "shell/MainWindow.h"
#include "shell/WindowSet.h"
#include "worldmap/SpawnOverlay.h"
#include "worldmap/WorldMapView.h"

#include <QAction>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

#include <memory>

namespace {

// Compared letter by letter with the message box in defaultNameIsReported(), so its wording has to
// follow the program's exactly.
const QString MonsterFileChanged =
    QStringLiteral("The file \"data/monster.tbr\" was change. Please install the programm new!");

// Monster 1's drops on the way to a monster's drops (reachDrops()).
const QString FirstMonsterDrops = QStringLiteral("Ring,Gold");

// The nine lists as the player must see them, one "# <menu item>" line before
// each list's rows.
QHash<QString, QStringList> expectedLists()
{
    // Reads the expected rows from a data file and not from itemCatalogue(), so a change in the
    // catalogue shows up as a difference. If the file cannot be opened the result is empty, and
    // the row count in listsShowTheirRows() fails.
    QFile file(QStringLiteral(ZOR_SOURCE_DIR "/tests/drops/data/lists.txt"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QHash<QString, QStringList> lists;
    QString current;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // A header line names the menu item, for example "# Archer1", and the rows up to the next
        // header belong to it. Blank lines are skipped.
        if (line.startsWith("# "))
            current = QString::fromLatin1(line.mid(2));
        else if (!line.isEmpty())
            lists[current] << QString::fromLatin1(line);
    }
    return lists;
}

// The program's 170 monsters, named "Monster n", with empty drop lists.
QList<MonsterEntry> plainMonsters()
{
    // Numbers start at 1 while the list index starts at 0: monster n is m_monsters[n - 1]
    // throughout the tests.
    QList<MonsterEntry> monsters;
    for (int n = 1; n <= MonsterCount; ++n)
        monsters.append({QStringLiteral("Monster %1").arg(n), QString()});
    return monsters;
}

// The texts of all rows from top to bottom, including rows that are scrolled out of sight.
QStringList rows(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Looks the names up by number in the program's own data, so expected lists can be written as
// numbers and still follow names that a test has changed.
QStringList names(const GameData& data, const QList<int>& numbers)
{
    QStringList texts;
    for (int n : numbers)
        texts << data.monster(n).name;
    return texts;
}

// A control of `window` by its object name. A name the window lacks is a
// fault of the test, not a result.
template <typename T> T* control(const QObject& window, const char* name)
{
    // findChild() searches the whole tree below the window. The names are those set in the
    // program, so renaming a control there stops this test program through qFatal().
    T* found = window.findChild<T*>(QLatin1String(name));
    if (!found) qFatal("%s has no %s", qPrintable(window.objectName()), name);
    return found;
}

// A mouse click on a row, as the player does it.
void clickRow(QListWidget* list, int row)
{
    QListWidgetItem* item = list->item(row);
    // QVERIFY ends this helper alone; the calling test is marked as failed but goes on. An index
    // of -1, as rowOf() gives for an unknown text, ends up here because the list has no such item.
    QVERIFY(item);
    // The rectangle used for the click is relative to the visible part of the list, so the row has
    // to be scrolled into view or the click would miss it.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

int rowOf(const QListWidget* list, const QString& text)
{
    // Requires the complete text, so "Ring" does not stop at a longer row that contains it. If
    // several rows are equal, the first one is returned.
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? -1 : list->row(found.first());
}

} // namespace

// Drives the real window set by menu commands, clicks and keys. Each test edits m_monsters first,
// then calls start(), and usually openWindow() before it works with the lists. The helpers that
// return windows or controls go through m_set and therefore need a successful start().
class TestDropGenerator : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around each test function and each of its data rows, so
    // names and drops changed by one row do not reach the next.
    void init();
    void cleanup();

    void menuHasItsItems();
    void listsShowTheirRows_data();
    void listsShowTheirRows();
    void itemSearch_data();
    void itemSearch();
    void groupRowsListTheirRun_data();
    void groupRowsListTheirRun();
    void monsterShowsDropListAndSpawns_data();
    void monsterShowsDropListAndSpawns();
    void sameNameShowsBothEntries();
    void questMonsterShowsNothing();
    void defaultNameIsReported();
    void windowFollowsItsStates();
    void closingResets_data();
    void closingResets();
    void enterPicksARow();
    void keysShowTheCurrentRow_data();
    void keysShowTheCurrentRow();
    void itemShownFromElsewhere_data();
    void itemShownFromElsewhere();
    void dropLeadsToItsDroppers_data();
    void dropLeadsToItsDroppers();

private:
    // Builds the window set on the monsters of m_monsters and shows the main
    // window. A test gives its monsters their names and drops before this.
    bool start();
    // Triggers a menu item that acts as a switch, as closingResets() shows, so call this while the
    // window is closed. It also waits until the window is on screen, which the mouse clicks need.
    void openWindow();
    // Monsters -> drops of "Monster 1", with the group list shown. The test
    // gives Monster 1 the drops FirstMonsterDrops before start().
    void reachDrops();
    // Other -> "Ring" -> drops of "Monster 1", with an item list shown; the
    // same drops as reachDrops().
    void reachDropsFromItems();

    DropGeneratorWindow& generator() { return m_set->dropGenerator(); }
    MainWindow& mainWindow() { return m_set->mainWindow(); }
    SpawnOverlay* worldOverlay() { return mainWindow().worldMap().spawnOverlay(); }
    AreaMapWindow* areaWindow(Area area) { return m_set->areaWindows().window(area); }
    // Menu items of the drop generator and of the main window.
    QAction* menuItem(const char* name) { return control<QAction>(generator(), name); }
    QAction* mainMenuItem(const char* name) { return control<QAction>(mainWindow(), name); }
    // The drop generator's controls, built first if need be.
    template <typename T> T* generatorControl(const char* name)
    {
        // The controls exist only once the window has been built, so this call has to come before
        // the lookup. Without it a test that asks for a list early would end in the qFatal() of
        // control().
        generator().ensureBuilt();
        return control<T>(generator(), name);
    }
    // The left list. It shows either the items of a category or, in group mode, the monster
    // groups, and a click on a row is interpreted accordingly.
    QListWidget* itemList() { return generatorControl<QListWidget>("ListBox1"); }
    // The monsters found for the item or group chosen on the left, with their number in Label2.
    QListWidget* monsterList() { return generatorControl<QListWidget>("monsterlist"); }
    // The drops of the monster chosen. It can be hidden and still hold rows, so its visibility and
    // its content are tested separately.
    QListWidget* dropList() { return generatorControl<QListWidget>("ListBox2"); }
    QLabel* monsterLabel() { return generatorControl<QLabel>("Label1"); }
    QLabel* monsterCountLabel() { return generatorControl<QLabel>("Label2"); }

    // The client controls a player can see, by name.
    QStringList visibleControls();
    QList<AreaMapWindow*> visibleAreaWindows();
    bool spawnTableBuiltIn();
    // True when every dot of spawn row n is red on its overlay.
    bool rowIsPainted(int n);

    // The data for the next start(). Changing it afterwards is of no use to a test: the running
    // windows are asked through m_set->gameData().
    QList<MonsterEntry> m_monsters;
    // Declared before m_set, so that it would also be destroyed after it. The window set is built
    // on these prompts, and cleanup() keeps the same order.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<WindowSet> m_set;
};

void TestDropGenerator::init()
{
    // Fresh names and empty drops, so that a test finds just the drops it has entered itself.
    m_monsters = plainMonsters();
    m_prompts = std::make_unique<ScriptedPrompts>();
}

void TestDropGenerator::cleanup()
{
    // The windows go first, while the prompts they were given still exist.
    m_set.reset();
    m_prompts.reset();
}

bool TestDropGenerator::start()
{
    GameData data;
    data.setMonsters(m_monsters);
    WindowSet::Options options;
    // The data moves into the options and the options into the window set. Both locals are used up
    // afterwards.
    options.gameData = std::move(data);
    m_set = std::make_unique<WindowSet>(*m_prompts, std::move(options));
    mainWindow().showWindow();
    // Waits for the main window to appear and hands the result to the caller's QVERIFY, so that a
    // test stops when no window comes up.
    return QTest::qWaitForWindowExposed(&mainWindow());
}

void TestDropGenerator::openWindow()
{
    mainMenuItem("DropListe1")->trigger();
    QVERIFY(generator().isVisible());
    QVERIFY(mainMenuItem("DropListe1")->isChecked());
    QVERIFY(QTest::qWaitForWindowExposed(&generator()));
}

void TestDropGenerator::reachDrops()
{
    // Row 0 of the group list is the group of monsters 1 to 9, and its first row is monster 1. The
    // comparison at the end makes sure that the starting state was reached.
    menuItem("Monster1")->trigger();
    clickRow(itemList(), 0);
    clickRow(monsterList(), 0);
    QCOMPARE(rows(dropList()), QStringList({"Ring", "Gold"}));
}

void TestDropGenerator::reachDropsFromItems()
{
    menuItem("Sonstiges1")->trigger();
    // Looks the rows up by text, because the position of "Ring" in its list and of the monster
    // among the finds depends on the data.
    clickRow(itemList(), rowOf(itemList(), "Ring"));
    clickRow(monsterList(), rowOf(monsterList(), "Monster 1"));
    QCOMPARE(rows(dropList()), QStringList({"Ring", "Gold"}));
}

QStringList TestDropGenerator::visibleControls()
{
    QStringList shown;
    generator().ensureBuilt();
    for (QWidget* w :
         control<QWidget>(generator(), "client")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden()) shown << w->objectName();
    // Sorted by name, because the order of the children depends on how the window creates them.
    // The expected lists are therefore written in alphabetical order, with capitals before small
    // letters.
    shown.sort();
    return shown;
}

QList<AreaMapWindow*> TestDropGenerator::visibleAreaWindows()
{
    QList<AreaMapWindow*> shown;
    m_set->areaWindows().forEach([&shown](AreaMapWindow& w) {
        if (w.isVisible()) shown << &w;
    });
    return shown;
}

bool TestDropGenerator::spawnTableBuiltIn()
{
    // Row 1 stands for the whole table: if it has no dots, the table is taken as absent. Tests
    // check this before rowIsPainted(), which returns true for a row without dots.
    return !m_set->gameData().spawnRow(1).dots.empty();
}

bool TestDropGenerator::rowIsPainted(int n)
{
    const SpawnRow& row = m_set->gameData().spawnRow(n);
    for (const SpawnBox& dot : row.dots) {
        SpawnOverlay* overlay = worldOverlay();
        // A row without an area is drawn on the world map, others on the window of their area. A
        // layer of 0 or less is read from overlay 1.
        if (row.area) overlay = areaWindow(*row.area)->overlay(dot.layer > 0 ? dot.layer : 1);
        // Samples the middle of each dot, rounded down: a dot from 100 to 105 is tested at 102.
        // Pure red is the color of a painted dot.
        if (overlay->pixel((dot.x1 + dot.x2) / 2, (dot.y1 + dot.y2) / 2) != qRgb(255, 0, 0)) return false;
    }
    return true;
}

void TestDropGenerator::menuHasItsItems()
{
    QVERIFY(start());
    QMenuBar* bar = control<QMenuBar>(generator(), "MainMenu1");
    QCOMPARE(bar->actions().size(), 1);
    QMenu* menu = control<QMenu>(generator(), "DropInformation1");
    QCOMPARE(bar->actions().first(), menu->menuAction());
    // The ampersand marks the shortcut letter in a menu text and is removed, so the test does not
    // depend on which letter is chosen.
    QCOMPARE(menu->title().remove('&'), QStringLiteral("Drop information"));
    QStringList items;
    for (QAction* action : menu->actions())
        items << action->objectName() + "=" + action->text().remove('&');
    // Compares object names, texts and order in one go. The separators N1 and N2 have no text and
    // appear as "N1=" and "N2=".
    QCOMPARE(items, QStringList({"Waffen1=Weapons", "Rstungen1=Armors", "Talismans1=Talisman",
                                 "Sonstiges1=Other", "N1=", "Monster1=Monster", "N2=", "Beenden1=Close"}));
    QVERIFY(menuItem("N1")->isSeparator());
    QVERIFY(menuItem("N2")->isSeparator());
    QMenu* weaponsMenu = control<QMenu>(generator(), "Waffen1");
    QMenu* armorsMenu = control<QMenu>(generator(), "Rstungen1");
    for (QMenu* sub : {weaponsMenu, armorsMenu}) {
        QStringList subItems;
        for (QAction* action : sub->actions())
            subItems << action->objectName() + "=" + action->text().remove('&');
        // Both submenus offer the same three classes. The digit keeps the object names apart: 1
        // under weapons, 2 under armors.
        const QString n = sub == weaponsMenu ? "1" : "2";
        QCOMPARE(subItems,
                 QStringList({"Archer" + n + "=Archer", "Knight" + n + "=Knight", "Mage" + n + "=Mage"}));
    }
}

void TestDropGenerator::listsShowTheirRows_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("count");
    // True for the monster groups, false for the eight item lists. It also decides from which side
    // the test approaches the list.
    QTest::addColumn<bool>("groupMode");
    QTest::newRow("Weapons / Archer") << "Archer1" << 32 << false;
    QTest::newRow("Weapons / Knight") << "Knight1" << 46 << false;
    QTest::newRow("Weapons / Mage") << "Mage1" << 32 << false;
    QTest::newRow("Armors / Archer") << "Archer2" << 10 << false;
    // The 18 rows include the separator row, which the player sees as part of this list.
    QTest::newRow("Armors / Knight") << "Knight2" << 18 << false;
    QTest::newRow("Armors / Mage") << "Mage2" << 10 << false;
    QTest::newRow("Talisman") << "Talismans1" << 5 << false;
    QTest::newRow("Other") << "Sonstiges1" << 18 << false;
    QTest::newRow("Monster") << "Monster1" << 17 << true;
}

void TestDropGenerator::listsShowTheirRows()
{
    QFETCH(QString, item);
    QFETCH(int, count);
    QFETCH(bool, groupMode);
    const QStringList expected = expectedLists().value(item);
    // Checks the expectation itself first. A missing data file or a misspelled header gives 0 rows
    // here and not a puzzling difference later.
    QCOMPARE(expected.size(), count);
    // Both ways of reaching the drops expect monster 1 to drop exactly these, so they are set
    // before start().
    m_monsters[0].drops = FirstMonsterDrops;
    QVERIFY(start());

    openWindow();
    // A list command leads to the list from any state; here from a monster's
    // drops, reached through the other kind of list, so the row clicks are
    // read the other way until the command.
    if (groupMode)
        reachDropsFromItems();
    else
        reachDrops();
    menuItem(qPrintable(item))->trigger();

    QCOMPARE(rows(itemList()), expected);
    QCOMPARE(generator().isMonsterGroupMode(), groupMode);
    // The command must hide the monster and drop columns again and empty them, leaving just the
    // list on the left.
    QCOMPARE(visibleControls(), QStringList({"ListBox1"}));
    QCOMPARE(monsterList()->count(), 0);
    QCOMPARE(dropList()->count(), 0);
    QCOMPARE(monsterCountLabel()->text(), QString());
    QCOMPARE(generator().clientSize(), QSize(337, 313));
}

void TestDropGenerator::itemSearch_data()
{
    QTest::addColumn<QString>("item");       // the menu item of the list
    QTest::addColumn<QString>("row");        // the row clicked
    // Monster numbers counted from 1. Entry i of the next column is the drop text of the monster
    // at entry i here.
    QTest::addColumn<QList<int>>("numbers"); // entries given a drop text
    QTest::addColumn<QStringList>("drops");
    QTest::addColumn<QList<int>>("found");

    // Covers the substring rule: monster 50 is found through "Earring" and monster 120 through
    // "RING", as case does not matter. "Rin g" does not contain the word, so 140 is absent.
    // Monster 165 is found although no group lists it.
    QTest::newRow("Ring, also inside longer names and for quest monsters")
        << "Sonstiges1"
        << "Ring" << QList<int>{3, 50, 120, 140, 165}
        << QStringList{"Ring", "G1 Birch Bow,Earring of Luck", "RING,Mix Stones", "Rin g", "Quest ring"}
        << QList<int>{3, 50, 120, 165};
    // The second drop text holds "-" and "--" on purpose. Short dashes must not count as a match
    // for the long separator row.
    QTest::newRow("separator row finds nothing")
        << "Knight2" << knightArmorSeparator() << QList<int>{1, 2}
        << QStringList{"G60 [S] Shield of Darkness", "G8 [A] SaSaEul,-,--"} << QList<int>{};
    // The two drop texts differ from the row in one point each: the first has a backtick in place
    // of the quote and must not match, the second is in lower case and must.
    QTest::newRow("straight quote, not backtick")
        << "Archer1"
        << "G50 Steel Bow with Crow\"s Feather" << QList<int>{60, 61}
        << QStringList{"G50 Steel Bow with Crow`s Feather", "Gold,g50 steel bow with crow\"s feather"}
        << QList<int>{61};
    QTest::newRow("talisman") << "Talismans1"
                              << "[ToA] Talisman of Accuracy" << QList<int>{9, 10}
                              << QStringList{"[ToA] Talisman of Accuracy", "[ToD] Talisman of Defence"}
                              << QList<int>{9};
}

void TestDropGenerator::itemSearch()
{
    QFETCH(QString, item);
    QFETCH(QString, row);
    QFETCH(QList<int>, numbers);
    QFETCH(QStringList, drops);
    QFETCH(QList<int>, found);
    for (int i = 0; i < numbers.size(); ++i)
        m_monsters[numbers[i] - 1].drops = drops[i];
    QVERIFY(start());

    openWindow();
    menuItem(qPrintable(item))->trigger();
    const int index = rowOf(itemList(), row);
    // Fails here with a clear message if the row is not in the list, before anything is clicked.
    QVERIFY(index >= 0);
    clickRow(itemList(), index);

    QCOMPARE(rows(monsterList()), names(m_set->gameData(), found));
    QCOMPARE(monsterCountLabel()->text(), QString::number(found.size()));
    // Label1, Label2 and the monster list join the item list, while the drop list stays away until
    // a monster is chosen.
    QCOMPARE(visibleControls(), QStringList({"Label1", "Label2", "ListBox1", "monsterlist"}));
    QCOMPARE(monsterLabel()->text(), QStringLiteral("Monster:"));
}

void TestDropGenerator::itemShownFromElsewhere_data()
{
    QTest::addColumn<QString>("item");
    // An empty text also means that showItem() has to return false and leave the window closed.
    QTest::addColumn<QString>("list"); // the menu item whose list opens, empty: none
    QTest::addColumn<QList<int>>("found");
    QTest::newRow("other") << "Ring"
                           << "Sonstiges1" << QList<int>{3, 50};
    QTest::newRow("talisman") << "[ToA] Talisman of Accuracy"
                              << "Talismans1" << QList<int>{9};
    QTest::newRow("separator row is no item") << knightArmorSeparator() << "" << QList<int>{};
    // "Rin" is part of the row "Ring" but no row itself. showItem() is expected to want the
    // complete name, unlike the search in the drop texts.
    QTest::newRow("unknown item") << "Rin"
                                  << "" << QList<int>{};
}

void TestDropGenerator::itemShownFromElsewhere()
{
    QFETCH(QString, item);
    QFETCH(QString, list);
    QFETCH(QList<int>, found);
    // The indexes 2, 49 and 8 are the monsters 3, 50 and 9, which the data rows expect as results.
    m_monsters[2].drops = "Ring";
    m_monsters[49].drops = "Gold,Ring";
    m_monsters[8].drops = "[ToA] Talisman of Accuracy";
    QVERIFY(start());

    // The first call finds the window closed, so it also has to open it. Focus::Keep is passed in
    // both calls.
    QCOMPARE(generator().showItem(item, ZorWindow::Focus::Keep), !list.isEmpty());
    QCOMPARE(generator().isVisible(), !list.isEmpty());
    if (list.isEmpty()) return;
    QVERIFY(mainMenuItem("DropListe1")->isChecked());
    // The list is the one the menu shows, with the item's row current.
    menuItem(qPrintable(list))->trigger();
    const QStringList listRows = rows(itemList());
    QVERIFY(generator().showItem(item, ZorWindow::Focus::Keep));
    QCOMPARE(rows(itemList()), listRows);
    QCOMPARE(itemList()->currentItem()->text(), item);
    QCOMPARE(rows(monsterList()), names(m_set->gameData(), found));
    QCOMPARE(monsterCountLabel()->text(), QString::number(found.size()));
}

void TestDropGenerator::groupRowsListTheirRun_data()
{
    QTest::addColumn<int>("row");
    // Number of the first monster in the group, counted from 1. The run ends at first + count - 1,
    // so the boss group covers 155 to 160.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::newRow("Low Classes Demon") << 0 << 1 << 9;
    QTest::newRow("Dungeon 3") << 13 << 111 << 19;
    QTest::newRow("E-Mok Island [?]") << 15 << 144 << 11;
    QTest::newRow("Boss Monster") << 16 << 155 << 6;
}

void TestDropGenerator::groupRowsListTheirRun()
{
    QFETCH(int, row);
    QFETCH(int, first);
    QFETCH(int, count);
    // A repeated name inside the run is listed as often as it occurs.
    m_monsters[first].name = m_monsters[first - 1].name;
    QVERIFY(start());
    QList<int> run;
    for (int n = first; n < first + count; ++n)
        run << n;

    openWindow();
    menuItem("Monster1")->trigger();
    clickRow(itemList(), row);
    // The numbers of the run are translated into names by the program's data, so the doubled name
    // is expected twice.
    QCOMPARE(rows(monsterList()), names(m_set->gameData(), run));
    QCOMPARE(monsterCountLabel()->text(), QString::number(count));
}

void TestDropGenerator::monsterShowsDropListAndSpawns_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("drop");
    QTest::addColumn<QStringList>("shown");
    // Commas split the text strictly: "A,,B," gives four rows, two of them empty. An empty drop
    // text, in contrast, gives no row at all, not one empty row.
    QTest::newRow("world, doubled and trailing comma") << 5 << "A,,B," << QStringList{"A", "", "B", ""};
    QTest::newRow("dungeon 3, blanks kept") << 111 << " A, B" << QStringList{" A", " B"};
    QTest::newRow("island, empty drop text") << 144 << "" << QStringList{};
}

void TestDropGenerator::monsterShowsDropListAndSpawns()
{
    QFETCH(int, number);
    QFETCH(QString, drop);
    QFETCH(QStringList, shown);
    m_monsters[number - 1].drops = drop;
    // Monster 1 gets the same name below, so a choice by name has to bring up both entries.
    m_monsters[number - 1].name = QStringLiteral("Drop Test");
    m_monsters[0].drops = QStringLiteral("Old,Drops");
    m_monsters[0].name = QStringLiteral("Drop Test"); // a second entry of that name
    QVERIFY(start());

    openWindow();
    menuItem("Monster1")->trigger();
    clickRow(itemList(), 0);
    clickRow(monsterList(), 0); // an earlier showing's drops and dots
    // Leaves traces of an earlier showing: an open area window and a dot that belongs to no
    // monster. Both have to be gone after the next choice.
    areaWindow(Area::GeumOhMine)->showWindow();
    worldOverlay()->paintDot(1000, 1600, 1005, 1605);

    menuItem("Monster1")->trigger();
    // The row of the group that holds the monster: 5 is in row 0, 111 starts row 13 and 144 starts
    // row 15.
    const int group = number == 5 ? 0 : number == 111 ? 13 : 15;
    clickRow(itemList(), group);
    clickRow(monsterList(), rowOf(monsterList(), "Drop Test"));

    // Entry 1 carries the same name: its drops come first.
    QCOMPARE(rows(dropList()), QStringList({"Old", "Drops"}) + shown);
    QVERIFY(!areaWindow(Area::GeumOhMine)->isVisible());
    // The point lies in the middle of the stray dot, 1000 to 1005 by 1600 to 1605. White means
    // that the overlay was cleared before the new dots were painted.
    QCOMPARE(worldOverlay()->pixel(1002, 1602), qRgb(255, 255, 255));
    QVERIFY2(spawnTableBuiltIn(), "the program has no spawn table");
    // Both entries of the name must have their dots on the maps at the same time, so painting the
    // second one must not wipe out the first.
    QVERIFY(rowIsPainted(1));
    QVERIFY(rowIsPainted(number));
    // A world row opens no window, and the island window alone leaves "Maps"
    // unticked.
    QCOMPARE(mainMenuItem("menuemap1")->isChecked(), number == 111);
}

void TestDropGenerator::sameNameShowsBothEntries()
{
    // The indexes are one below the monster numbers: 79 is monster 80, 4 is 5, 164 is 165 and 99
    // is 100.
    m_monsters[79] = {"Twin", "c Ring"};      // Dungeon 1
    m_monsters[4] = {"Twin", "Ring,b"};       // world map
    m_monsters[164] = {"Twin", "quest Ring"}; // beyond 160: neither drops nor spawns
    m_monsters[99].drops = QStringLiteral("Ring");
    QVERIFY(start());

    openWindow();
    menuItem("Sonstiges1")->trigger();
    clickRow(itemList(), rowOf(itemList(), "Ring"));
    // The finds come in the order of the monster numbers: 5, 80, 100 and 165. Equal names stay
    // separate rows.
    QCOMPARE(rows(monsterList()), QStringList({"Twin", "Twin", "Monster 100", "Twin"}));
    // Clicks the second "Twin", which is monster 80. The result still begins with the drops of
    // monster 5, as the name decides and not the row.
    clickRow(monsterList(), 1);

    QCOMPARE(rows(dropList()), QStringList({"Ring", "b", "c Ring"}));
    QVERIFY2(spawnTableBuiltIn(), "the program has no spawn table");
    QVERIFY(rowIsPainted(5));
    QVERIFY(rowIsPainted(80));
    // Monster 80 belongs to an area and monster 5 to the world map, so just the one area window
    // may be open.
    QCOMPARE(visibleAreaWindows(), QList<AreaMapWindow*>({areaWindow(Area::Dungeon1)}));
    QVERIFY(mainMenuItem("menuemap1")->isChecked());
    // Row 5 scrolled the world map first, then row 80 took it back to the corner.
    QCOMPARE(mainWindow().worldMap().scrollV(), 0);
}

void TestDropGenerator::questMonsterShowsNothing()
{
    m_monsters[164] = {"Quest Ogre", "Ring of the Ogre"};
    m_monsters[0].drops = FirstMonsterDrops;
    QVERIFY(start());
    openWindow();
    reachDrops();
    // Sets up an open area window, a painted dot and a ticked menu item, so that the checks below
    // can tell clearing from a state that was empty anyway.
    areaWindow(Area::Dungeon3)->showWindow();
    worldOverlay()->paintDot(100, 100, 105, 105);
    mainMenuItem("menuemap1")->setChecked(true);

    menuItem("Sonstiges1")->trigger();
    clickRow(itemList(), rowOf(itemList(), "Ring"));
    QCOMPARE(rows(monsterList()), QStringList({"Monster 1", "Quest Ogre"}));
    clickRow(monsterList(), 1);

    // The drop list is shown although it has no rows; the quest monster's own drop text must not
    // appear in it.
    QVERIFY(dropList()->isVisible());
    QCOMPARE(dropList()->count(), 0);
    QVERIFY(visibleAreaWindows().isEmpty());
    QVERIFY(worldOverlay()->isEmpty());
    QVERIFY(!mainMenuItem("menuemap1")->isChecked());
    // Choosing the monster clears its results but leaves the list of finds as it was.
    QCOMPARE(monsterList()->count(), 2);
}

void TestDropGenerator::defaultNameIsReported()
{
    // Index 1 is monster 2, which is row 1 of the first group and the row clicked below.
    m_monsters[1].name = QStringLiteral("Default");
    m_monsters[0].drops = FirstMonsterDrops;
    QVERIFY(start());
    openWindow();
    reachDrops();
    areaWindow(Area::EmokIsland)->showWindow();
    worldOverlay()->paintDot(100, 100, 105, 105);

    clickRow(monsterList(), 1);
    // Exactly one message, however many lists are cleared because of it.
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Message), 1);
    const ScriptedPrompts::Record* message = m_prompts->last(ScriptedPrompts::Kind::Message);
    QCOMPARE(message->caption, applicationTitle());
    QCOMPARE(message->text, MonsterFileChanged);
    QCOMPARE(monsterList()->count(), 0);
    QCOMPARE(monsterCountLabel()->text(), QString());
    QCOMPARE(dropList()->count(), 0);
    // The lists are emptied but the window keeps the layout with the drop list, since reachDrops()
    // had already opened it.
    QCOMPARE(visibleControls(),
             QStringList({"Label1", "Label2", "ListBox1", "ListBox2", "Shape1", "Shape2", "monsterlist"}));
    QVERIFY(visibleAreaWindows().isEmpty());
    QVERIFY(worldOverlay()->isEmpty());
}

void TestDropGenerator::windowFollowsItsStates()
{
    m_monsters[0].drops = QStringLiteral("G1 Birch Bow");
    QVERIFY(start());
    openWindow();
    // Empty: only the menu, at the smallest size.
    QVERIFY(visibleControls().isEmpty());
    // This is the size of the whole window, while the other sizes in this test are those of the
    // client area.
    QCOMPARE(generator().size(), QSize(260, 260));

    // The mage weapons hold the longest row; it fits without a horizontal scroll bar.
    menuItem("Mage1")->trigger();
    QCOMPARE(generator().clientSize(), QSize(337, 313));
    QVERIFY(QFontInfo(itemList()->font()).fixedPitch());
    QCOMPARE(itemList()->visualItemRect(itemList()->item(0)).height(), 14);
    // Item views put off their layout. Forcing it here brings the range of the scroll bar up to
    // date before it is read; a maximum of 0 means that nothing needs scrolling.
    itemList()->doItemsLayout();
    QCOMPARE(itemList()->horizontalScrollBar()->maximum(), 0);

    menuItem("Archer1")->trigger();

    clickRow(itemList(), 0);
    // The width follows from the monster list: it starts at 344 and is 361 wide, which makes 705.
    // The height is 24 + 289 = 313.
    QCOMPARE(generator().clientSize(), QSize(705, 313));
    QCOMPARE(monsterList()->geometry(), QRect(344, 24, 361, 289));

    clickRow(itemList(), 0);
    clickRow(monsterList(), 0);
    QCOMPARE(visibleControls(),
             QStringList({"Label1", "Label2", "ListBox1", "ListBox2", "Shape1", "Shape2", "monsterlist"}));
    // With the drops shown, the window grows in height only: the monster list now takes 505, and
    // 24 + 505 = 529.
    QCOMPARE(generator().clientSize(), QSize(705, 529));
    QCOMPARE(monsterList()->geometry(), QRect(344, 24, 361, 505));
    // Opened in the middle of the screen, it grew and stayed on screen.
    const QRect screen = generator().screen()->availableGeometry();
    QVERIFY2(screen.contains(generator().frameGeometry()),
             qPrintable(QStringLiteral("%1 x %2 screen").arg(screen.width()).arg(screen.height())));
    QCOMPARE(dropList()->visualItemRect(dropList()->item(0)).height(), 13);
    QVERIFY(dropList()->font().bold());

    // A row click goes back to the monsters; the drop list is only hidden.
    clickRow(itemList(), 1);
    QCOMPARE(visibleControls(), QStringList({"Label1", "Label2", "ListBox1", "monsterlist"}));
    QCOMPARE(generator().clientSize(), QSize(705, 313));
    QCOMPARE(monsterList()->height(), 289);
    // The rows are still there while the list is hidden, which is why a test for an empty list
    // cannot replace one for visibility.
    QCOMPARE(rows(dropList()), QStringList({"G1 Birch Bow"}));
}

void TestDropGenerator::closingResets_data()
{
    // Selects one of the branches in closingResets(). The last one takes any other text, so a new
    // way needs a branch of its own.
    QTest::addColumn<QString>("way");
    QTest::newRow("Close in its menu") << "menu";
    QTest::newRow("title bar") << "title bar";
    QTest::newRow("main window's item") << "toggle";
    QTest::newRow("New") << "new";
}

void TestDropGenerator::closingResets()
{
    QFETCH(QString, way);
    m_monsters[0].drops = FirstMonsterDrops;
    QVERIFY(start());
    openWindow();
    reachDrops();
    // A dot on the world map, to see whether closing the window leaves the map alone.
    worldOverlay()->paintDot(100, 100, 105, 105);

    if (way == "menu")
        menuItem("Beenden1")->trigger();
    else if (way == "title bar")
        QVERIFY(generator().close());
    else if (way == "toggle")
        mainMenuItem("DropListe1")->trigger();
    else
        mainMenuItem("Neu1")->trigger();

    QVERIFY(!generator().isVisible());
    QVERIFY(!mainMenuItem("DropListe1")->isChecked());
    QVERIFY(visibleControls().isEmpty());
    // The lists are read while the window is closed, so the reset must have happened on closing
    // and not when the window is opened again.
    for (QListWidget* list : {itemList(), monsterList(), dropList()})
        QCOMPARE(list->count(), 0);
    QCOMPARE(monsterCountLabel()->text(), QString());
    // 289 is the height without drops. The list had grown to 505 when the drops were shown.
    QCOMPARE(monsterList()->height(), 289);
    QVERIFY(generator().isMonsterGroupMode());             // kept for the next row click
    if (way != "new") QVERIFY(!worldOverlay()->isEmpty()); // the dots stay

    // Opening again must show the empty state at its smallest size, with nothing left over from
    // the session before.
    openWindow();
    QVERIFY(visibleControls().isEmpty());
    QCOMPARE(generator().size(), QSize(260, 260));
}

void TestDropGenerator::enterPicksARow()
{
    QVERIFY(start());
    openWindow();
    menuItem("Monster1")->trigger();
    itemList()->setFocus();
    itemList()->setCurrentRow(2);
    QTest::keyClick(itemList(), Qt::Key_Return);
    // Row 2 is the third group. The first two hold the monsters 1 to 9 and 10 to 13, so it starts
    // at Monster 14 and its 11 members run to Monster 24.
    QCOMPARE(monsterCountLabel()->text(), QStringLiteral("11"));
    QCOMPARE(monsterList()->item(0)->text(), QStringLiteral("Monster 14"));
}

void TestDropGenerator::keysShowTheCurrentRow_data()
{
    QTest::addColumn<QString>("list");         // the menu item that shows the list
    QTest::addColumn<QString>("row");          // the row clicked in that list
    // If empty, the key goes to the list on the left; otherwise the monster is clicked first and
    // the key goes to the monster list.
    QTest::addColumn<QString>("monster");      // the monster clicked then, if any
    QTest::addColumn<int>("key");              // pressed in the last list clicked
    QTest::addColumn<QStringList>("monsters"); // listed afterwards
    QTest::addColumn<QStringList>("drops");    // shown afterwards (after a monster click)
    QTest::addColumn<int>("painted");          // the spawn row shown, 0 for none

    const QStringList lowClasses = {"Monster 1", "Monster 2", "Monster 3", "Monster 4", "Monster 5",
                                    "Monster 6", "Monster 7", "Monster 8", "Monster 9"};
    // The expected monsters show which row was reached: below "Ring" is "Trinket", dropped by
    // monsters 2 and 3, and above it is "Guertel", dropped by monster 3 alone.
    QTest::newRow("item, Down") << "Sonstiges1"
                                << "Ring"
                                << "" << int(Qt::Key_Down) << QStringList{"Monster 2", "Monster 3"}
                                << QStringList{} << 0;
    QTest::newRow("item, Up") << "Sonstiges1"
                              << "Ring"
                              << "" << int(Qt::Key_Up) << QStringList{"Monster 3"} << QStringList{} << 0;
    QTest::newRow("group, Down") << "Monster1"
                                 << "Low Classes Demon"
                                 << "" << int(Qt::Key_Down)
                                 << QStringList{"Monster 10", "Monster 11", "Monster 12", "Monster 13"}
                                 << QStringList{} << 0;
    // End jumps to the last group, whose six monsters are 155 to 160.
    QTest::newRow("group, End") << "Monster1"
                                << "Low Classes Demon"
                                << "" << int(Qt::Key_End)
                                << QStringList{"Monster 155", "Monster 156", "Monster 157",
                                               "Monster 158", "Monster 159", "Monster 160"}
                                << QStringList{} << 0;
    // Moving within the monster list must leave its rows as they are and change just the drops and
    // the dots, here to those of monster 2.
    QTest::newRow("monster, Down") << "Monster1"
                                   << "Low Classes Demon"
                                   << "Monster 1" << int(Qt::Key_Down) << lowClasses << QStringList{"Trinket"}
                                   << 2;
    QTest::newRow("monster, Up") << "Monster1"
                                 << "Low Classes Demon"
                                 << "Monster 3" << int(Qt::Key_Up) << lowClasses << QStringList{"Trinket"}
                                 << 2;
    QTest::newRow("found monster, Down")
        << "Sonstiges1"
        << "Trinket"
        << "Monster 2" << int(Qt::Key_Down) << QStringList{"Monster 2", "Monster 3"}
        << QStringList{"Guertel", "Trinket"} << 3;
}

void TestDropGenerator::keysShowTheCurrentRow()
{
    QFETCH(QString, list);
    QFETCH(QString, row);
    QFETCH(QString, monster);
    QFETCH(int, key);
    QFETCH(QStringList, monsters);
    QFETCH(QStringList, drops);
    QFETCH(int, painted);
    // Three different drop texts, so that each of the first three monsters can be recognized by
    // the drops shown.
    m_monsters[0].drops = FirstMonsterDrops;
    m_monsters[1].drops = QStringLiteral("Trinket");
    m_monsters[2].drops = QStringLiteral("Guertel,Trinket");
    QVERIFY(start());
    openWindow();
    menuItem(list.toLatin1().constData())->trigger();
    clickRow(itemList(), rowOf(itemList(), row));
    // The list clicked last receives the key, as it would for a player.
    QListWidget* keyed = itemList();
    if (!monster.isEmpty()) {
        clickRow(monsterList(), rowOf(monsterList(), monster));
        keyed = monsterList();
    }

    QTest::keyClick(keyed, Qt::Key(key));
    QCOMPARE(rows(monsterList()), monsters);
    QCOMPARE(monsterCountLabel()->text(), QString::number(monsters.size()));
    if (monster.isEmpty()) {
        // The next row's monsters, with no drops of an earlier pick shown.
        QVERIFY(dropList()->isHidden());
        QCOMPARE(monsterList()->height(), 289);
    } else {
        QVERIFY(!dropList()->isHidden());
        QCOMPARE(rows(dropList()), drops);
        QVERIFY2(spawnTableBuiltIn(), "the program has no spawn table");
        // Proves that the key moved the dots along with the drops, just as a click on that row
        // would.
        QVERIFY(rowIsPainted(painted));
    }
}

// Needs the variant with a full application, because the test shows real windows. The macro
// defines main(); the members defined after it are already declared in the class, so their
// position makes no difference.
QTEST_MAIN(TestDropGenerator)
#include "tst_dropgenerator.moc"

void TestDropGenerator::dropLeadsToItsDroppers_data()
{
    QTest::addColumn<bool>("doubleClick"); // or Enter on the current drop
    QTest::newRow("double-click") << true;
    QTest::newRow("Enter") << false;
}

void TestDropGenerator::dropLeadsToItsDroppers()
{
    QFETCH(bool, doubleClick);
    // The second drop begins with a blank and the third is a name that no item list has. Monster 5
    // drops the same bow without the blank, so both spellings have to be found.
    m_monsters[0].drops = QStringLiteral("Ring, G1 Birch Bow,Nowhere Listed");
    m_monsters[4].drops = QStringLiteral("G1 Birch Bow");
    QVERIFY(start());
    openWindow();
    menuItem("Sonstiges1")->trigger();
    clickRow(itemList(), rowOf(itemList(), "Ring"));
    clickRow(monsterList(), rowOf(monsterList(), "Monster 1"));
    // The drop list shows the blank as it is in the data. The lookup, not the display, has to deal
    // with it.
    QCOMPARE(rows(dropList()), QStringList({"Ring", " G1 Birch Bow", "Nowhere Listed"}));

    // Chooses a drop in one of the two ways under test. QVERIFY inside the lambda leaves the
    // lambda alone, so the checks after each call are what stop the test.
    auto pick = [&](int row) {
        QListWidgetItem* item = dropList()->item(row);
        QVERIFY(item);
        if (doubleClick) {
            // A player's double-click: a click, then the second press, which
            // the system reports as the double-click, and its release.
            const QPoint centre = dropList()->visualItemRect(item).center();
            QTest::mouseClick(dropList()->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(dropList()->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseRelease(dropList()->viewport(), Qt::LeftButton, {}, centre);
        } else {
            // Enter acts on the current row, so the row is made current first; the mouse branch
            // gets this from its click.
            dropList()->setCurrentItem(item);
            QTest::keyClick(dropList(), Qt::Key_Return);
        }
    };
    // A drop that no item list holds leads nowhere: the drops stay.
    pick(2);
    // The drops must still be the same, also because the next pick addresses its row by index.
    QCOMPARE(rows(dropList()), QStringList({"Ring", " G1 Birch Bow", "Nowhere Listed"}));
    QVERIFY(dropList()->isVisible());

    // The blanks of the data file do not hide the item: its list opens on it.
    pick(1);
    // The left list changes from "Other" to the archer weapons, which is the list that holds the
    // bow.
    QCOMPARE(rows(itemList()), itemCatalogue(ItemList::ArcherWeapons));
    QVERIFY(itemList()->currentItem());
    QCOMPARE(itemList()->currentItem()->text(), QStringLiteral("G1 Birch Bow"));
    // Monster 1 is found in spite of the blank before the name, because the search looks for the
    // item anywhere in the drop text.
    QCOMPARE(rows(monsterList()), QStringList({"Monster 1", "Monster 5"}));
    QCOMPARE(monsterCountLabel()->text(), QStringLiteral("2"));
    QVERIFY(!dropList()->isVisible());
    QVERIFY(!generator().isMonsterGroupMode());
}
