// The drop generator window through its menu and lists: the nine lists, the
// item search and the groups, a monster's drop list and spawns, the window's
// states and its reset on close.

#include "ScriptedPrompts.h"
#include "areamaps/AreaWindows.h"
#include "common/Prompts.h"
#include "drops/DropGeneratorWindow.h"
#include "drops/ItemCatalogue.h"
#include "gamedata/GameTables.h"
#include "search/SpawnTable.h"
#include "shell/AllWindows.h"
#include "shell/MainWindow.h"
#include "shell/WindowSet.h"
#include "worldmap/SpawnOverlay.h"

#include <QAction>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

namespace {

const QString MonsterFileChanged =
    QStringLiteral("The file \"data/monster.tbr\" was change. Please install the programm new!");

// The nine lists as the player must see them, one "# <menu item>" line before
// each list's rows.
QHash<QString, QStringList> expectedLists()
{
    QFile file(QStringLiteral(ZOR_SOURCE_DIR "/tests/drops/data/lists.txt"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QHash<QString, QStringList> lists;
    QString current;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("# "))
            current = QString::fromLatin1(line.mid(2));
        else if (!line.isEmpty())
            lists[current] << QString::fromLatin1(line);
    }
    return lists;
}

void fillTable()
{
    for (int n = 1; n <= MonsterCount; ++n)
        monsterTable[n - 1] = {QStringLiteral("Monster %1").arg(n), QString()};
}

QStringList rows(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

QStringList names(const QList<int>& numbers)
{
    QStringList texts;
    for (int n : numbers)
        texts << monsterTable[n - 1].name;
    return texts;
}

// A mouse click on a row, as the player does it.
void clickRow(QListWidget* list, int row)
{
    QListWidgetItem* item = list->item(row);
    QVERIFY(item);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

int rowOf(const QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? -1 : list->row(found.first());
}

QAction* menuItem(const char* name)
{
    return dropGeneratorWindow->findChild<QAction*>(QLatin1String(name));
}

// The client controls a player can see, by name.
QStringList visibleControls()
{
    QStringList shown;
    dropGeneratorWindow->ensureBuilt();
    for (QWidget* w : dropGeneratorWindow->client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden()) shown << w->objectName();
    shown.sort();
    return shown;
}

QList<AreaMapWindow*> visibleAreaWindows()
{
    QList<AreaMapWindow*> shown;
    for (AreaMapWindow* w : allAreaWindows())
        if (w->isVisible()) shown << w;
    return shown;
}

bool spawnTableBuiltIn()
{
    return !spawnRow(1).dots.empty();
}

// True when every dot of spawn row n is red on its overlay.
bool rowIsPainted(int n)
{
    const SpawnRow& row = spawnRow(n);
    for (const SpawnBox& dot : row.dots) {
        SpawnOverlay* overlay = mainWindow->worldMap()->spawnOverlay();
        if (row.target != SpawnTarget::World) {
            AreaMapWindow* window = nullptr;
            switch (row.target) {
            case SpawnTarget::Dungeon1:
                window = dungeon1Window;
                break;
            case SpawnTarget::Dungeon2:
                window = dungeon2Window;
                break;
            case SpawnTarget::Dungeon3:
                window = dungeon3Window;
                break;
            case SpawnTarget::Dungeon4:
                window = dungeon4Window;
                break;
            default:
                window = islandWindow;
                break;
            }
            overlay = window->overlay(dot.layer > 0 ? dot.layer : 1);
        }
        if (overlay->pixel((dot.x1 + dot.x2) / 2, (dot.y1 + dot.y2) / 2) != qRgb(255, 0, 0)) return false;
    }
    return true;
}

} // namespace

class TestDropGenerator : public QObject {
    Q_OBJECT
private slots:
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

private:
    void openWindow();
    // Monsters -> drops of "Monster 1", with the group list shown.
    void reachDrops();

    ScriptedPrompts* m_prompts = nullptr;
    WindowSet* m_set = nullptr;
};

void TestDropGenerator::init()
{
    m_prompts = new ScriptedPrompts;
    m_set = new WindowSet;
    fillTable();
    mainWindow->showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow));
}

void TestDropGenerator::cleanup()
{
    delete m_set;
    delete m_prompts;
}

void TestDropGenerator::openWindow()
{
    mainWindow->dropGeneratorAction->trigger();
    QVERIFY(dropGeneratorWindow->isVisible());
    QVERIFY(mainWindow->dropGeneratorAction->isChecked());
    QVERIFY(QTest::qWaitForWindowExposed(dropGeneratorWindow));
}

void TestDropGenerator::reachDrops()
{
    menuItem("Monster1")->trigger();
    clickRow(dropGeneratorWindow->itemList, 0);
    monsterTable[0].drops = QStringLiteral("Ring,Gold");
    clickRow(dropGeneratorWindow->monsterList, 0);
    QCOMPARE(rows(dropGeneratorWindow->dropList), QStringList({"Ring", "Gold"}));
}

void TestDropGenerator::menuHasItsItems()
{
    QMenuBar* bar = dropGeneratorWindow->menuBar();
    QCOMPARE(bar->actions().size(), 1);
    QMenu* menu = dropGeneratorWindow->dropMenu;
    QCOMPARE(bar->actions().first(), menu->menuAction());
    QCOMPARE(menu->title().remove('&'), QStringLiteral("Drop information"));
    QStringList items;
    for (QAction* action : menu->actions())
        items << action->objectName() + "=" + action->text().remove('&');
    QCOMPARE(items, QStringList({"Waffen1=Weapons", "Rstungen1=Armors", "Talismans1=Talisman",
                                 "Sonstiges1=Other", "N1=", "Monster1=Monster", "N2=", "Beenden1=Close"}));
    QVERIFY(menuItem("N1")->isSeparator());
    QVERIFY(menuItem("N2")->isSeparator());
    for (QMenu* sub : {dropGeneratorWindow->weaponsMenu, dropGeneratorWindow->armorsMenu}) {
        QStringList subItems;
        for (QAction* action : sub->actions())
            subItems << action->objectName() + "=" + action->text().remove('&');
        const QString n = sub == dropGeneratorWindow->weaponsMenu ? "1" : "2";
        QCOMPARE(subItems,
                 QStringList({"Archer" + n + "=Archer", "Knight" + n + "=Knight", "Mage" + n + "=Mage"}));
    }
}

void TestDropGenerator::listsShowTheirRows_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("groupMode");
    QTest::newRow("Weapons / Archer") << "Archer1" << 32 << false;
    QTest::newRow("Weapons / Knight") << "Knight1" << 46 << false;
    QTest::newRow("Weapons / Mage") << "Mage1" << 32 << false;
    QTest::newRow("Armors / Archer") << "Archer2" << 10 << false;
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
    QCOMPARE(expected.size(), count);

    openWindow();
    reachDrops(); // a list command leads to the list from any state
    dropGeneratorWindow->monsterGroupMode = !groupMode;
    menuItem(qPrintable(item))->trigger();

    QCOMPARE(rows(dropGeneratorWindow->itemList), expected);
    QCOMPARE(dropGeneratorWindow->monsterGroupMode, groupMode);
    QCOMPARE(visibleControls(), QStringList({"ListBox1"}));
    QCOMPARE(dropGeneratorWindow->monsterList->count(), 0);
    QCOMPARE(dropGeneratorWindow->dropList->count(), 0);
    QCOMPARE(dropGeneratorWindow->monsterCountLabel->text(), QString());
    QCOMPARE(dropGeneratorWindow->clientSize(), QSize(337, 313));
}

void TestDropGenerator::itemSearch_data()
{
    QTest::addColumn<QString>("item");       // the menu item of the list
    QTest::addColumn<QString>("row");        // the row clicked
    QTest::addColumn<QList<int>>("numbers"); // entries given a drop text
    QTest::addColumn<QStringList>("drops");
    QTest::addColumn<QList<int>>("found");

    QTest::newRow("Ring, also inside longer names and for quest monsters")
        << "Sonstiges1"
        << "Ring" << QList<int>{3, 50, 120, 140, 165}
        << QStringList{"Ring", "G1 Birch Bow,Earring of Luck", "RING,Mix Stones", "Rin g", "Quest ring"}
        << QList<int>{3, 50, 120, 165};
    QTest::newRow("separator row finds nothing")
        << "Knight2" << knightArmorSeparator() << QList<int>{1, 2}
        << QStringList{"G60 [S] Shield of Darkness", "G8 [A] SaSaEul,-,--"} << QList<int>{};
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
        monsterTable[numbers[i] - 1].drops = drops[i];

    openWindow();
    menuItem(qPrintable(item))->trigger();
    const int index = rowOf(dropGeneratorWindow->itemList, row);
    QVERIFY(index >= 0);
    clickRow(dropGeneratorWindow->itemList, index);

    QCOMPARE(rows(dropGeneratorWindow->monsterList), names(found));
    QCOMPARE(dropGeneratorWindow->monsterCountLabel->text(), QString::number(found.size()));
    QCOMPARE(visibleControls(), QStringList({"Label1", "Label2", "ListBox1", "monsterlist"}));
    QCOMPARE(dropGeneratorWindow->monsterLabel->text(), QStringLiteral("Monster:"));
}

void TestDropGenerator::groupRowsListTheirRun_data()
{
    QTest::addColumn<int>("row");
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
    monsterTable[first].name = monsterTable[first - 1].name;
    QList<int> run;
    for (int n = first; n < first + count; ++n)
        run << n;

    openWindow();
    menuItem("Monster1")->trigger();
    clickRow(dropGeneratorWindow->itemList, row);
    QCOMPARE(rows(dropGeneratorWindow->monsterList), names(run));
    QCOMPARE(dropGeneratorWindow->monsterCountLabel->text(), QString::number(count));
}

void TestDropGenerator::monsterShowsDropListAndSpawns_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("drop");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("world, doubled and trailing comma") << 5 << "A,,B," << QStringList{"A", "", "B", ""};
    QTest::newRow("dungeon 3, blanks kept") << 111 << " A, B" << QStringList{" A", " B"};
    QTest::newRow("island, empty drop text") << 144 << "" << QStringList{};
}

void TestDropGenerator::monsterShowsDropListAndSpawns()
{
    QFETCH(int, number);
    QFETCH(QString, drop);
    QFETCH(QStringList, shown);
    monsterTable[number - 1].drops = drop;
    monsterTable[number - 1].name = QStringLiteral("Drop Test");
    monsterTable[0].drops = QStringLiteral("Old,Drops");

    openWindow();
    menuItem("Monster1")->trigger();
    clickRow(dropGeneratorWindow->itemList, 0);
    clickRow(dropGeneratorWindow->monsterList, 0); // an earlier monster's drops and dots
    townWindows[2]->showWindow();
    mainWindow->worldMap()->spawnOverlay()->paintDot(1000, 1600, 1005, 1605);

    monsterTable[0].name = QStringLiteral("Drop Test"); // a second entry of that name
    menuItem("Monster1")->trigger();
    const int group = number == 5 ? 0 : number == 111 ? 13 : 15;
    clickRow(dropGeneratorWindow->itemList, group);
    clickRow(dropGeneratorWindow->monsterList, rowOf(dropGeneratorWindow->monsterList, "Drop Test"));

    // Entry 1 carries the same name: its drops come first.
    QCOMPARE(rows(dropGeneratorWindow->dropList), QStringList({"Old", "Drops"}) + shown);
    QVERIFY(!townWindows[2]->isVisible());
    QCOMPARE(mainWindow->worldMap()->spawnOverlay()->pixel(1002, 1602), qRgb(255, 255, 255));
    if (!spawnTableBuiltIn()) QSKIP("this build has no spawn table");
    QVERIFY(rowIsPainted(1));
    QVERIFY(rowIsPainted(number));
    // A world row opens no window, and the island window alone leaves "Maps"
    // unticked.
    QCOMPARE(mainWindow->mapsAction->isChecked(), number == 111);
}

void TestDropGenerator::sameNameShowsBothEntries()
{
    monsterTable[79] = {"Twin", "c Ring"};      // Dungeon 1
    monsterTable[4] = {"Twin", "Ring,b"};       // world map
    monsterTable[164] = {"Twin", "quest Ring"}; // beyond 160: neither drops nor spawns
    monsterTable[99].drops = QStringLiteral("Ring");

    openWindow();
    menuItem("Sonstiges1")->trigger();
    clickRow(dropGeneratorWindow->itemList, rowOf(dropGeneratorWindow->itemList, "Ring"));
    QCOMPARE(rows(dropGeneratorWindow->monsterList), QStringList({"Twin", "Twin", "Monster 100", "Twin"}));
    clickRow(dropGeneratorWindow->monsterList, 1);

    QCOMPARE(rows(dropGeneratorWindow->dropList), QStringList({"Ring", "b", "c Ring"}));
    if (!spawnTableBuiltIn()) QSKIP("this build has no spawn table");
    QVERIFY(rowIsPainted(5));
    QVERIFY(rowIsPainted(80));
    QCOMPARE(visibleAreaWindows(), QList<AreaMapWindow*>({dungeon1Window}));
    QVERIFY(mainWindow->mapsAction->isChecked());
    // Row 5 scrolled the world map first, then row 80 took it back to the corner.
    QCOMPARE(mainWindow->worldMap()->scrollV(), 0);
}

void TestDropGenerator::questMonsterShowsNothing()
{
    monsterTable[164] = {"Quest Ogre", "Ring of the Ogre"};
    openWindow();
    reachDrops();
    dungeon3Window->showWindow();
    mainWindow->worldMap()->spawnOverlay()->paintDot(100, 100, 105, 105);
    mainWindow->mapsAction->setChecked(true);

    menuItem("Sonstiges1")->trigger();
    clickRow(dropGeneratorWindow->itemList, rowOf(dropGeneratorWindow->itemList, "Ring"));
    QCOMPARE(rows(dropGeneratorWindow->monsterList), QStringList({"Monster 1", "Quest Ogre"}));
    clickRow(dropGeneratorWindow->monsterList, 1);

    QVERIFY(dropGeneratorWindow->dropList->isVisible());
    QCOMPARE(dropGeneratorWindow->dropList->count(), 0);
    QVERIFY(visibleAreaWindows().isEmpty());
    QVERIFY(mainWindow->worldMap()->spawnOverlay()->isEmpty());
    QVERIFY(!mainWindow->mapsAction->isChecked());
    QCOMPARE(dropGeneratorWindow->monsterList->count(), 2);
}

void TestDropGenerator::defaultNameIsReported()
{
    monsterTable[1].name = QStringLiteral("Default");
    openWindow();
    reachDrops();
    islandWindow->showWindow();
    mainWindow->worldMap()->spawnOverlay()->paintDot(100, 100, 105, 105);

    clickRow(dropGeneratorWindow->monsterList, 1);
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Message), 1);
    const ScriptedPrompts::Record* message = m_prompts->last(ScriptedPrompts::Kind::Message);
    QCOMPARE(message->caption, applicationTitle());
    QCOMPARE(message->text, MonsterFileChanged);
    QCOMPARE(dropGeneratorWindow->monsterList->count(), 0);
    QCOMPARE(dropGeneratorWindow->monsterCountLabel->text(), QString());
    QCOMPARE(dropGeneratorWindow->dropList->count(), 0);
    QCOMPARE(visibleControls(),
             QStringList({"Label1", "Label2", "ListBox1", "ListBox2", "Shape1", "Shape2", "monsterlist"}));
    QVERIFY(visibleAreaWindows().isEmpty());
    QVERIFY(mainWindow->worldMap()->spawnOverlay()->isEmpty());
}

void TestDropGenerator::windowFollowsItsStates()
{
    openWindow();
    // Empty: only the menu, at the smallest size.
    QVERIFY(visibleControls().isEmpty());
    QCOMPARE(dropGeneratorWindow->size(), QSize(260, 260));

    // The mage weapons hold the longest row; it fits without a horizontal scroll bar.
    menuItem("Mage1")->trigger();
    QCOMPARE(dropGeneratorWindow->clientSize(), QSize(337, 313));
    QVERIFY(QFontInfo(dropGeneratorWindow->itemList->font()).fixedPitch());
    QCOMPARE(dropGeneratorWindow->itemList->visualItemRect(dropGeneratorWindow->itemList->item(0)).height(),
             14);
    dropGeneratorWindow->itemList->doItemsLayout();
    QCOMPARE(dropGeneratorWindow->itemList->horizontalScrollBar()->maximum(), 0);

    menuItem("Archer1")->trigger();

    clickRow(dropGeneratorWindow->itemList, 0);
    QCOMPARE(dropGeneratorWindow->clientSize(), QSize(705, 313));
    QCOMPARE(dropGeneratorWindow->monsterList->geometry(), QRect(344, 24, 361, 289));

    monsterTable[0].drops = QStringLiteral("G1 Birch Bow");
    clickRow(dropGeneratorWindow->itemList, 0);
    clickRow(dropGeneratorWindow->monsterList, 0);
    QCOMPARE(visibleControls(),
             QStringList({"Label1", "Label2", "ListBox1", "ListBox2", "Shape1", "Shape2", "monsterlist"}));
    QCOMPARE(dropGeneratorWindow->clientSize(), QSize(705, 529));
    QCOMPARE(dropGeneratorWindow->monsterList->geometry(), QRect(344, 24, 361, 505));
    // Opened in the middle of the screen, it grew and stayed on screen.
    const QRect screen = dropGeneratorWindow->screen()->availableGeometry();
    QVERIFY2(screen.contains(dropGeneratorWindow->frameGeometry()),
             qPrintable(QStringLiteral("%1 x %2 screen").arg(screen.width()).arg(screen.height())));
    QCOMPARE(dropGeneratorWindow->dropList->visualItemRect(dropGeneratorWindow->dropList->item(0)).height(),
             13);
    QVERIFY(dropGeneratorWindow->dropList->font().bold());

    // A row click goes back to the monsters; the drop list is only hidden.
    clickRow(dropGeneratorWindow->itemList, 1);
    QCOMPARE(visibleControls(), QStringList({"Label1", "Label2", "ListBox1", "monsterlist"}));
    QCOMPARE(dropGeneratorWindow->clientSize(), QSize(705, 313));
    QCOMPARE(dropGeneratorWindow->monsterList->height(), 289);
    QCOMPARE(rows(dropGeneratorWindow->dropList), QStringList({"G1 Birch Bow"}));
}

void TestDropGenerator::closingResets_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Close in its menu") << "menu";
    QTest::newRow("title bar") << "title bar";
    QTest::newRow("main window's item") << "toggle";
    QTest::newRow("New") << "new";
}

void TestDropGenerator::closingResets()
{
    QFETCH(QString, way);
    openWindow();
    reachDrops();
    mainWindow->worldMap()->spawnOverlay()->paintDot(100, 100, 105, 105);

    if (way == "menu")
        menuItem("Beenden1")->trigger();
    else if (way == "title bar")
        QVERIFY(dropGeneratorWindow->close());
    else if (way == "toggle")
        mainWindow->dropGeneratorAction->trigger();
    else
        mainWindow->newAction->trigger();

    QVERIFY(!dropGeneratorWindow->isVisible());
    QVERIFY(!mainWindow->dropGeneratorAction->isChecked());
    QVERIFY(visibleControls().isEmpty());
    for (QListWidget* list :
         {dropGeneratorWindow->itemList, dropGeneratorWindow->monsterList, dropGeneratorWindow->dropList})
        QCOMPARE(list->count(), 0);
    QCOMPARE(dropGeneratorWindow->monsterCountLabel->text(), QString());
    QCOMPARE(dropGeneratorWindow->monsterList->height(), 289);
    QVERIFY(dropGeneratorWindow->monsterGroupMode); // kept for the next row click
    if (way != "new") QVERIFY(!mainWindow->worldMap()->spawnOverlay()->isEmpty()); // the dots stay

    openWindow();
    QVERIFY(visibleControls().isEmpty());
    QCOMPARE(dropGeneratorWindow->size(), QSize(260, 260));
}

void TestDropGenerator::enterPicksARow()
{
    openWindow();
    menuItem("Monster1")->trigger();
    dropGeneratorWindow->itemList->setFocus();
    dropGeneratorWindow->itemList->setCurrentRow(2);
    QTest::keyClick(dropGeneratorWindow->itemList, Qt::Key_Return);
    QCOMPARE(dropGeneratorWindow->monsterCountLabel->text(), QStringLiteral("11"));
    QCOMPARE(dropGeneratorWindow->monsterList->item(0)->text(), QStringLiteral("Monster 14"));
}

QTEST_MAIN(TestDropGenerator)
#include "tst_dropgenerator.moc"
