// The search panel through its real widgets: categories, groups, the name
// search and the category shared by the two panels.

#include "ScriptedPrompts.h"
#include "gamedata/GameTables.h"
#include "search/FloatingSearchWindow.h"
#include "search/SearchPanel.h"
#include "shell/AllWindows.h"
#include "shell/MainWindow.h"
#include "shell/WindowSet.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

QStringList items(const QListWidget* list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->text();
    return result;
}

// Small tables: every name is "Monster n" / "Npc n" except the ones a case needs.
void fillTables()
{
    for (int n = 1; n <= MonsterCount; ++n)
        monsterTable[n - 1] = {QStringLiteral("Monster %1").arg(n), QString()};
    for (int n = 1; n <= NpcCount; ++n)
        npcTable[n - 1] = {QStringLiteral("Npc %1").arg(n), "10", "10"};
    monsterTable[0].name = "Slab Crab"; // "ab" twice in one name
    monsterTable[4].name = "ABYSS Walker";
    monsterTable[99].name = "Grab-Imp";
    monsterTable[120].name = "aB";
    monsterTable[150].name = "";          // empty names are skipped
    monsterTable[160].name = "Slab Crab"; // the same name twice
    npcTable[187].name = "Ferryman Oboe";
}

} // namespace

class TestSearchPanel : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void categoryOffersItsGroups();
    void pickingACategoryAgainKeepsTheText();
    void groupListsItsRun_data();
    void groupListsItsRun();
    void searchFindsNamesInTableOrder_data();
    void searchFindsNamesInTableOrder();
    void firstFailedSearchShowsTheLabel();
    void searchIgnoresTheSelectedGroup();
    void enterRunsTheSearchOnlyWithText();
    void newReturnsToTheFirstState();
    void panelsShareOnlyTheCategory();

private:
    ScriptedPrompts* m_prompts = nullptr;
    WindowSet* m_set = nullptr;
    SearchPanel* panel() const { return mainWindow->searchPanel; }
};

void TestSearchPanel::init()
{
    m_prompts = new ScriptedPrompts;
    m_set = new WindowSet;
    fillTables();
}

void TestSearchPanel::cleanup()
{
    delete m_set;
    delete m_prompts;
}

void TestSearchPanel::categoryOffersItsGroups()
{
    SearchPanel* p = panel();
    QVERIFY(!p->searchField->isEnabled());
    QCOMPARE(p->categoryIndex(), -1);
    p->setCategoryIndex(0);
    emit p->categoryClicked();
    QCOMPARE(searchCategory, 0);
    QVERIFY(p->searchField->isEnabled());
    QCOMPARE(p->groupsBox->title(), QStringLiteral("Monster group"));
    const QStringList monsterGroups = p->groupItems();
    QCOMPARE(monsterGroups.size(), 18);
    QCOMPARE(monsterGroups.first(), QStringLiteral("Low Classes Demon"));
    QCOMPARE(monsterGroups[15], QStringLiteral("E-Mok Island"));
    QCOMPARE(monsterGroups.last(), QStringLiteral("Quest Monster"));

    p->setCategoryIndex(1);
    emit p->categoryClicked();
    QCOMPARE(searchCategory, 1);
    QCOMPARE(p->groupsBox->title(), QStringLiteral("NPC ambience"));
    QCOMPARE(p->groupItems(),
             QStringList({"Narootuh", "Cargo Station", "Geum Oh-Mine", "Pub of the Giant Bird",
                          "Temporary Fort", "City of Priest", "Outside of town"}));
}

void TestSearchPanel::pickingACategoryAgainKeepsTheText()
{
    SearchPanel* p = panel();
    p->setCategoryIndex(0);
    p->chooseCategory();
    p->searchField->setText("crab");
    p->searchNames();
    QVERIFY(p->resultList->count() > 0);
    QVERIFY(!p->resultCountLabel->isHidden());
    p->setCategoryIndex(1);
    p->chooseCategory();
    QCOMPARE(p->resultList->count(), 0);
    QVERIFY(p->resultCountLabel->isHidden());
    QCOMPARE(p->searchField->text(), QStringLiteral("crab"));
    QVERIFY(p->searchButton->isEnabled());
}

void TestSearchPanel::groupListsItsRun_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("label");
    QTest::newRow("Low Classes Demon") << 0 << 0 << "Slab Crab"
                                       << "Monster 9"
                                       << "Contains 9 Monster";
    QTest::newRow("Dungeon 3") << 0 << 13 << "Monster 111"
                               << "Monster 129"
                               << "Contains 19 Monster";
    QTest::newRow("Quest Monster") << 0 << 17 << "Slab Crab"
                                   << "Monster 170"
                                   << "Contains 10 Monster";
    QTest::newRow("Narootuh") << 1 << 0 << "Npc 1"
                              << "Npc 35"
                              << "Contains 35 NPCs";
    QTest::newRow("Temporary Fort") << 1 << 4 << "Npc 97"
                                    << "Npc 148"
                                    << "Contains 52 NPCs";
    QTest::newRow("Outside of town") << 1 << 6 << "Npc 176"
                                     << "Ferryman Oboe"
                                     << "Contains 13 NPCs";
}

void TestSearchPanel::groupListsItsRun()
{
    QFETCH(int, category);
    QFETCH(int, group);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, label);
    SearchPanel* p = panel();
    p->setCategoryIndex(category);
    p->chooseCategory();
    p->setGroupIndex(group);
    emit p->groupClicked(); // the main window lets group clicks go straight to the panel
    QCOMPARE(p->resultList->item(0)->text(), first);
    QCOMPARE(p->resultList->item(p->resultList->count() - 1)->text(), last);
    QCOMPARE(p->resultCountLabel->text(), label);
    QVERIFY(!p->resultCountLabel->isHidden());
}

void TestSearchPanel::searchFindsNamesInTableOrder_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("two letters, any case, each name once")
        << 0 << "ab" << QStringList({"Slab Crab", "ABYSS Walker", "Grab-Imp", "aB", "Slab Crab"});
    QTest::newRow("upper-case text") << 0 << "AB"
                                     << QStringList(
                                            {"Slab Crab", "ABYSS Walker", "Grab-Imp", "aB", "Slab Crab"});
    QTest::newRow("punctuation must match") << 0 << "b-i" << QStringList({"Grab-Imp"});
    QTest::newRow("longer than every name") << 0 << "Slab Crab and more" << QStringList();
    QTest::newRow("188th NPC") << 1 << "OBOE" << QStringList({"Ferryman Oboe"});
}

void TestSearchPanel::searchFindsNamesInTableOrder()
{
    QFETCH(int, category);
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    SearchPanel* p = panel();
    p->setCategoryIndex(category);
    p->chooseCategory();
    p->searchField->setText(text);
    QVERIFY(p->searchButton->isEnabled());
    QTest::mouseClick(p->searchButton, Qt::LeftButton);
    QCOMPARE(items(p->resultList), found);
    QCOMPARE(p->resultCountLabel->text(),
             found.isEmpty() ? QStringLiteral("Search failed")
                             : QStringLiteral("Search successful - Results: %1").arg(found.size()));
}

void TestSearchPanel::firstFailedSearchShowsTheLabel()
{
    SearchPanel* p = panel();
    p->setCategoryIndex(0);
    p->chooseCategory();
    QVERIFY(p->resultCountLabel->isHidden());
    p->searchField->setText("zzz");
    p->searchNames();
    QVERIFY(!p->resultCountLabel->isHidden());
    QCOMPARE(p->resultCountLabel->text(), QStringLiteral("Search failed"));
}

void TestSearchPanel::searchIgnoresTheSelectedGroup()
{
    SearchPanel* p = panel();
    p->setCategoryIndex(0);
    p->chooseCategory();
    p->setGroupIndex(12); // Dungeon 2: none of its names has "crab"
    p->listGroup();
    p->searchField->setText("crab");
    p->searchNames();
    QCOMPARE(items(p->resultList), QStringList({"Slab Crab", "Slab Crab"}));
}

void TestSearchPanel::enterRunsTheSearchOnlyWithText()
{
    SearchPanel* p = panel();
    p->setCategoryIndex(0);
    p->chooseCategory();
    mainWindow->showWindow();
    p->searchField->setFocus();
    QTest::keyClick(p->searchField, Qt::Key_Return);
    QVERIFY(p->resultCountLabel->isHidden());
    QCOMPARE(p->resultList->count(), 0);
    QVERIFY(!p->searchButton->isEnabled());

    QTest::keyClicks(p->searchField, "walker");
    QVERIFY(p->searchButton->isEnabled());
    QTest::keyClick(p->searchField, Qt::Key_Return);
    QCOMPARE(items(p->resultList), QStringList({"ABYSS Walker"}));
}

void TestSearchPanel::newReturnsToTheFirstState()
{
    SearchPanel* p = panel();
    p->setCategoryIndex(1);
    p->chooseCategory();
    p->searchField->setText("npc");
    p->searchNames();
    mainWindow->startOver();
    QVERIFY(p->resultCountLabel->isHidden());
    QVERIFY(p->searchField->text().isEmpty());
    QVERIFY(!p->searchField->isEnabled());
    QVERIFY(!p->searchButton->isEnabled());
    QCOMPARE(p->categoryIndex(), -1);
    QVERIFY(p->groupItems().isEmpty());
    QVERIFY(p->groupsBox->title().isEmpty());
    QCOMPARE(p->resultList->count(), 0);
    QCOMPARE(searchCategory, 1); // New leaves the category as it was
}

void TestSearchPanel::panelsShareOnlyTheCategory()
{
    SearchPanel* floating = floatingSearchWindow->searchPanel;
    QCOMPARE(floating->searchButton->text(), QStringLiteral("Suchen"));
    QCOMPARE(panel()->searchButton->text(), QStringLiteral("Search"));
    panel()->setCategoryIndex(0);
    panel()->chooseCategory();
    panel()->searchField->setText("crab");
    panel()->searchNames();

    floating->setCategoryIndex(1);
    emit floating->categoryClicked(); // routed through the floating window
    QCOMPARE(searchCategory, 1);
    QCOMPARE(floating->groupItems().size(), 7);
    // The main window's panel keeps its own lists and text.
    QCOMPARE(items(panel()->resultList), QStringList({"Slab Crab", "Slab Crab"}));
    QCOMPARE(panel()->searchField->text(), QStringLiteral("crab"));
    QVERIFY(floating->searchField->text().isEmpty());
}

QTEST_MAIN(TestSearchPanel)
#include "tst_searchpanel.moc"
