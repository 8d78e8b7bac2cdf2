// The search panel through its real widgets: categories, groups, the name
// search and the category shared by the two panels.

#include "Controls.h"
#include "ScriptedPrompts.h"
#include "gamedata/GameData.h"
#include "gamedata/GameTables.h"
#include "search/FloatingSearchWindow.h"
#include "search/SearchPanel.h"
#include "search/SpawnPresenter.h"
#include "shell/MainWindow.h"
#include "shell/WindowSet.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

QStringList items(const QListWidget* list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->text();
    return result;
}

// Small tables: every name is "Monster n" / "Npc n" except the ones a case needs.
GameData smallTables()
{
    QList<MonsterEntry> monsters;
    for (int n = 1; n <= MonsterCount; ++n)
        monsters.append({QStringLiteral("Monster %1").arg(n), QString()});
    QList<NpcEntry> npcs;
    for (int n = 1; n <= NpcCount; ++n)
        npcs.append({QStringLiteral("Npc %1").arg(n), "10", "10"});
    monsters[0].name = "Slab Crab"; // "ab" twice in one name
    monsters[4].name = "ABYSS Walker";
    monsters[99].name = "Grab-Imp";
    monsters[120].name = "aB";
    monsters[150].name = "";          // empty names are skipped
    monsters[160].name = "Slab Crab"; // the same name twice
    npcs[187].name = "Ferryman Oboe";
    GameData data;
    data.setMonsters(std::move(monsters));
    data.setNpcs(std::move(npcs));
    return data;
}

// The controls of a search panel, by their object names.
QLineEdit* searchField(const SearchPanel* panel)
{
    return controls::find<QLineEdit>(panel, "suchfeld");
}

QPushButton* searchButton(const SearchPanel* panel)
{
    return controls::find<QPushButton>(panel, "suchbutton");
}

QLabel* resultCountLabel(const SearchPanel* panel)
{
    return controls::find<QLabel>(panel, "Label1");
}

QListWidget* resultList(const SearchPanel* panel)
{
    return controls::find<QListWidget>(panel, "ListBox1");
}

QGroupBox* groupsBox(const SearchPanel* panel)
{
    return controls::find<QGroupBox>(panel, "RadioGroup2");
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
    void revealedNameIsSelectedInBothPanels();

private:
    SearchCategory::Kind category() const { return m_set->searchCategory().value(); }
    MainWindow& main() const { return m_set->mainWindow(); }
    SearchPanel* panel() const { return controls::find<SearchPanel>(&m_set->mainWindow(), "FilterFrame1"); }

    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<WindowSet> m_set;
};

void TestSearchPanel::init()
{
    m_prompts = std::make_unique<ScriptedPrompts>();
    WindowSet::Options options;
    options.gameData = smallTables();
    m_set = std::make_unique<WindowSet>(*m_prompts, std::move(options));
}

void TestSearchPanel::cleanup()
{
    m_set.reset();
    m_prompts.reset();
}

void TestSearchPanel::categoryOffersItsGroups()
{
    SearchPanel* p = panel();
    QVERIFY(!searchField(p)->isEnabled());
    QCOMPARE(p->categoryIndex(), -1);
    p->setCategoryIndex(0);
    emit p->categoryClicked();
    QCOMPARE(category(), SearchCategory::Kind::Monster);
    QVERIFY(searchField(p)->isEnabled());
    QCOMPARE(groupsBox(p)->title(), QStringLiteral("Monster group"));
    const QStringList monsterGroups = p->groupItems();
    QCOMPARE(monsterGroups.size(), 18);
    QCOMPARE(monsterGroups.first(), QStringLiteral("Low Classes Demon"));
    QCOMPARE(monsterGroups[15], QStringLiteral("E-Mok Island"));
    QCOMPARE(monsterGroups.last(), QStringLiteral("Quest Monster"));

    p->setCategoryIndex(1);
    emit p->categoryClicked();
    QCOMPARE(category(), SearchCategory::Kind::Npc);
    QCOMPARE(groupsBox(p)->title(), QStringLiteral("NPC ambience"));
    QCOMPARE(p->groupItems(),
             QStringList({"Narootuh", "Cargo Station", "Geum Oh-Mine", "Pub of the Giant Bird",
                          "Temporary Fort", "City of Priest", "Outside of town"}));
}

void TestSearchPanel::pickingACategoryAgainKeepsTheText()
{
    SearchPanel* p = panel();
    p->setCategoryIndex(0);
    p->chooseCategory();
    searchField(p)->setText("crab");
    p->searchNames();
    QVERIFY(resultList(p)->count() > 0);
    QVERIFY(!resultCountLabel(p)->isHidden());
    p->setCategoryIndex(1);
    p->chooseCategory();
    QCOMPARE(resultList(p)->count(), 0);
    QVERIFY(resultCountLabel(p)->isHidden());
    QCOMPARE(searchField(p)->text(), QStringLiteral("crab"));
    QVERIFY(searchButton(p)->isEnabled());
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
    QCOMPARE(resultList(p)->item(0)->text(), first);
    QCOMPARE(resultList(p)->item(resultList(p)->count() - 1)->text(), last);
    QCOMPARE(resultCountLabel(p)->text(), label);
    QVERIFY(!resultCountLabel(p)->isHidden());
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
    searchField(p)->setText(text);
    QVERIFY(searchButton(p)->isEnabled());
    QTest::mouseClick(searchButton(p), Qt::LeftButton);
    QCOMPARE(items(resultList(p)), found);
    QCOMPARE(resultCountLabel(p)->text(),
             found.isEmpty() ? QStringLiteral("Search failed")
                             : QStringLiteral("Search successful - Results: %1").arg(found.size()));
}

void TestSearchPanel::firstFailedSearchShowsTheLabel()
{
    SearchPanel* p = panel();
    p->setCategoryIndex(0);
    p->chooseCategory();
    QVERIFY(resultCountLabel(p)->isHidden());
    searchField(p)->setText("zzz");
    p->searchNames();
    QVERIFY(!resultCountLabel(p)->isHidden());
    QCOMPARE(resultCountLabel(p)->text(), QStringLiteral("Search failed"));
}

void TestSearchPanel::searchIgnoresTheSelectedGroup()
{
    SearchPanel* p = panel();
    p->setCategoryIndex(0);
    p->chooseCategory();
    p->setGroupIndex(12); // Dungeon 2: none of its names has "crab"
    p->listGroup();
    searchField(p)->setText("crab");
    p->searchNames();
    QCOMPARE(items(resultList(p)), QStringList({"Slab Crab", "Slab Crab"}));
}

void TestSearchPanel::enterRunsTheSearchOnlyWithText()
{
    SearchPanel* p = panel();
    p->setCategoryIndex(0);
    p->chooseCategory();
    main().showWindow();
    searchField(p)->setFocus();
    QTest::keyClick(searchField(p), Qt::Key_Return);
    QVERIFY(resultCountLabel(p)->isHidden());
    QCOMPARE(resultList(p)->count(), 0);
    QVERIFY(!searchButton(p)->isEnabled());

    QTest::keyClicks(searchField(p), "walker");
    QVERIFY(searchButton(p)->isEnabled());
    QTest::keyClick(searchField(p), Qt::Key_Return);
    QCOMPARE(items(resultList(p)), QStringList({"ABYSS Walker"}));
}

void TestSearchPanel::newReturnsToTheFirstState()
{
    SearchPanel* p = panel();
    p->setCategoryIndex(1);
    p->chooseCategory();
    searchField(p)->setText("npc");
    p->searchNames();
    main().startOver();
    QVERIFY(resultCountLabel(p)->isHidden());
    QVERIFY(searchField(p)->text().isEmpty());
    QVERIFY(!searchField(p)->isEnabled());
    QVERIFY(!searchButton(p)->isEnabled());
    QCOMPARE(p->categoryIndex(), -1);
    QVERIFY(p->groupItems().isEmpty());
    QVERIFY(groupsBox(p)->title().isEmpty());
    QCOMPARE(resultList(p)->count(), 0);
    QCOMPARE(category(), SearchCategory::Kind::Npc); // New leaves the category as it was
}

void TestSearchPanel::panelsShareOnlyTheCategory()
{
    SearchPanel* floating = controls::find<SearchPanel>(&m_set->floatingSearchWindow(), "FilterFrame1");
    QCOMPARE(searchButton(floating)->text(), QStringLiteral("Suchen"));
    QCOMPARE(searchButton(panel())->text(), QStringLiteral("Search"));
    panel()->setCategoryIndex(0);
    panel()->chooseCategory();
    searchField(panel())->setText("crab");
    panel()->searchNames();

    floating->setCategoryIndex(1);
    emit floating->categoryClicked(); // routed through the floating window
    QCOMPARE(category(), SearchCategory::Kind::Npc);
    QCOMPARE(floating->groupItems().size(), 7);
    // The main window's panel keeps its own lists and text.
    QCOMPARE(items(resultList(panel())), QStringList({"Slab Crab", "Slab Crab"}));
    QCOMPARE(searchField(panel())->text(), QStringLiteral("crab"));
    QVERIFY(searchField(floating)->text().isEmpty());
}

void TestSearchPanel::revealedNameIsSelectedInBothPanels()
{
    SearchPanel* floating = controls::find<SearchPanel>(&m_set->floatingSearchWindow(), "FilterFrame1");
    panel()->setCategoryIndex(0);
    panel()->chooseCategory();
    QSignalSpy chosen(panel(), &SearchPanel::resultChosen);

    QVERIFY(m_set->spawnPresenter().reveal(SearchCategory::Kind::Npc, "Ferryman Oboe"));
    QCOMPARE(category(), SearchCategory::Kind::Npc);
    for (SearchPanel* p : {panel(), floating}) {
        QCOMPARE(p->categoryIndex(), 1);
        QCOMPARE(searchField(p)->text(), QStringLiteral("Ferryman Oboe"));
        QCOMPARE(items(resultList(p)), QStringList({"Ferryman Oboe"}));
        QCOMPARE(resultList(p)->currentRow(), 0);
    }
    // Selecting it shows nothing a second time.
    QCOMPARE(chosen.count(), 0);

    // Of two equal names the first row is current; Down goes on to the next.
    QVERIFY(m_set->spawnPresenter().reveal(SearchCategory::Kind::Monster, "Slab Crab"));
    QCOMPARE(items(resultList(panel())), QStringList({"Slab Crab", "Slab Crab"}));
    QCOMPARE(resultList(panel())->currentRow(), 0);
}

QTEST_MAIN(TestSearchPanel)
#include "tst_searchpanel.moc"
