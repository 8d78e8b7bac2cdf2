// The search panel through its real widgets: categories, groups, the name
// search, the category shared by the two panels and the keyboard's way through
// them.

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
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

QStringList items(const QListWidget* list)
{
    // Keeps the list's order and its duplicates, so a comparison also notices a row too many or
    // two rows exchanged.
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->text();
    return result;
}

// Small tables: every name is "Monster n" / "Npc n" except the ones a case needs.
GameData smallTables()
{
    QList<MonsterEntry> monsters;
    // The names count from 1 and the indexes below from 0: monsters[4] replaces "Monster 5". The
    // expected values in the tests use the numbers in the names.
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
    // Index 160 is the first entry of the last group, "Quest Monster", so that group begins with
    // "Slab Crab" instead of "Monster 161".
    monsters[160].name = "Slab Crab"; // the same name twice
    // The 188th NPC and the last one of the group "Outside of town".
    npcs[187].name = "Ferryman Oboe";
    GameData data;
    data.setMonsters(std::move(monsters));
    data.setNpcs(std::move(npcs));
    return data;
}

// The controls of a search panel, by their object names.
QLineEdit* searchField(const SearchPanel* panel)
{
    // The lookups go by object name. A widget renamed in the panel has to be renamed here too.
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

QRadioButton* categoryButton(const SearchPanel* panel, int index)
{
    // RadioGroup1 holds the categories: item 0 is the monsters, item 1 the NPCs.
    return controls::find<QRadioButton>(panel, QStringLiteral("RadioGroup1Item%1").arg(index));
}

QRadioButton* groupButton(const SearchPanel* panel, int index)
{
    // RadioGroup2 holds the groups of the chosen category, counted from 0.
    return controls::find<QRadioButton>(panel, QStringLiteral("RadioGroup2Item%1").arg(index));
}

QString focusName()
{
    const QWidget* focus = QApplication::focusWidget();
    // No widget has the focus while none of the application's windows is active; the name is then
    // empty instead of a null pointer being followed.
    return focus ? focus->objectName() : QString();
}

// The names each resultChosen() signal carried.
QStringList chosenNames(const QSignalSpy& spy)
{
    QStringList names;
    // Argument 0 of the signal is the category and argument 1 the name.
    for (const QList<QVariant>& arguments : spy)
        names << arguments.at(1).toString();
    return names;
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
    void panelsShowTheSharedCategory_data();
    void panelsShowTheSharedCategory();
    void revealedNameIsSelectedInBothPanels();
    void tabReachesTheResultsAfterTheSearchControls();
    void keysStepThroughTheResults();
    void arrowKeysOnRadiosChoose_data();
    void arrowKeysOnRadiosChoose();

private:
    SearchCategory::Kind category() const { return m_set->searchCategory().value(); }
    MainWindow& main() const { return m_set->mainWindow(); }
    // The panels of both windows carry the same object name, so the window the lookup starts from
    // decides which one is found.
    SearchPanel* panel() const { return controls::find<SearchPanel>(&m_set->mainWindow(), "FilterFrame1"); }
    SearchPanel* floatingPanel() const
    {
        return controls::find<SearchPanel>(&m_set->floatingSearchWindow(), "FilterFrame1");
    }
    // Shows the main window and gives it the keyboard.
    bool activateMain();

    // Declared before m_set because the window set is built on a reference to it. Members are
    // destroyed in reverse order, so the set goes first here as well.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<WindowSet> m_set;
};

void TestSearchPanel::init()
{
    // Qt Test calls init() before each test and each row of a table, so all of them start with new
    // windows, no category and empty fields.
    m_prompts = std::make_unique<ScriptedPrompts>();
    WindowSet::Options options;
    options.gameData = smallTables();
    m_set = std::make_unique<WindowSet>(*m_prompts, std::move(options));
}

void TestSearchPanel::cleanup()
{
    // The windows go before the prompts they were given.
    m_set.reset();
    m_prompts.reset();
}

bool TestSearchPanel::activateMain()
{
    main().showWindow();
    main().activateWindow();
    // False if the window does not become active in time. The tests that ask for the focus widget
    // need an active window, as Qt reports none otherwise.
    return QTest::qWaitForWindowActive(&main());
}

void TestSearchPanel::categoryOffersItsGroups()
{
    SearchPanel* p = panel();
    QVERIFY(!searchField(p)->isEnabled());
    // -1 means that no category is chosen, which is also why the search field is still disabled.
    QCOMPARE(p->categoryIndex(), -1);
    p->setCategoryIndex(0);
    // Setting the index and raising the signal by hand stands in for a click, so whatever listens
    // to the signal is tested along with the panel.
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
    // Calls the panel directly instead of raising the signal; the shared category is not what this
    // test is about.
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
    // The text outlived the change of category, so there is still something to search for and the
    // button has to stay usable.
    QVERIFY(searchButton(p)->isEnabled());
}

void TestSearchPanel::groupListsItsRun_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("label");
    // Group 0 is entries 0 to 8. "Slab Crab" has taken the place of "Monster 1", hence nine rows
    // that end with "Monster 9".
    QTest::newRow("Low Classes Demon") << 0 << 0 << "Slab Crab"
                                       << "Monster 9"
                                       << "Contains 9 Monster";
    // From 111 to 129, both included, makes 19.
    QTest::newRow("Dungeon 3") << 0 << 13 << "Monster 111"
                               << "Monster 129"
                               << "Contains 19 Monster";
    // Entries 160 to 169: ten rows, the first of them renamed to "Slab Crab".
    QTest::newRow("Quest Monster") << 0 << 17 << "Slab Crab"
                                   << "Monster 170"
                                   << "Contains 10 Monster";
    QTest::newRow("Narootuh") << 1 << 0 << "Npc 1"
                              << "Npc 35"
                              << "Contains 35 NPCs";
    QTest::newRow("Temporary Fort") << 1 << 4 << "Npc 97"
                                    << "Npc 148"
                                    << "Contains 52 NPCs";
    // Runs from "Npc 176" to the 188th NPC, which is 13 rows with the renamed one at the end.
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
    // The two ends and the count in the label together fix the run, without writing out every name
    // in the table.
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
    // The hits are entries 0, 4, 99, 120 and 160. An entry gives one row even if the text is in it
    // twice, as in "Slab Crab"; two entries of the same name give two rows.
    QTest::newRow("two letters, any case, each name once")
        << 0 << "ab" << QStringList({"Slab Crab", "ABYSS Walker", "Grab-Imp", "aB", "Slab Crab"});
    QTest::newRow("upper-case text") << 0 << "AB"
                                     << QStringList(
                                            {"Slab Crab", "ABYSS Walker", "Grab-Imp", "aB", "Slab Crab"});
    // The hyphen has to be there, but the case of the letters is still ignored: "b-i" is found in
    // "Grab-Imp".
    QTest::newRow("punctuation must match") << 0 << "b-i" << QStringList({"Grab-Imp"});
    QTest::newRow("longer than every name") << 0 << "Slab Crab and more" << QStringList();
    QTest::newRow("188th NPC") << 1 << "OBOE" << QStringList({"Ferryman Oboe"});
    QTest::newRow("blanks at either end are no part of it")
        << 0 << "  walker \t" << QStringList({"ABYSS Walker"});
    // The outer blanks go and "b c" is left, which is in "Slab Crab" across its two words.
    QTest::newRow("a blank inside is") << 0 << " b c " << QStringList({"Slab Crab", "Slab Crab"});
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
    // A disabled button would swallow the click below, and the list would then fail for a reason
    // that is hard to see.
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
    // Choosing a category shows no label yet, so the label seen further down can come only from
    // the search.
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
    // The two hits are in the first and the last group, neither of them the selected one, so the
    // search went over the whole table.
    QCOMPARE(items(resultList(p)), QStringList({"Slab Crab", "Slab Crab"}));
}

void TestSearchPanel::enterRunsTheSearchOnlyWithText()
{
    SearchPanel* p = panel();
    p->setCategoryIndex(0);
    p->chooseCategory();
    main().showWindow();
    searchField(p)->setFocus();
    // The field is still empty: Enter must neither list anything nor bring up the label.
    QTest::keyClick(searchField(p), Qt::Key_Return);
    QVERIFY(resultCountLabel(p)->isHidden());
    QCOMPARE(resultList(p)->count(), 0);
    QVERIFY(!searchButton(p)->isEnabled());

    // Blanks alone are no search text either.
    QTest::keyClicks(searchField(p), "   ");
    QVERIFY(!searchButton(p)->isEnabled());
    QTest::keyClick(searchField(p), Qt::Key_Return);
    QVERIFY(resultCountLabel(p)->isHidden());

    // Typed after the three blanks already in the field. The search drops the blanks at both ends,
    // while the field keeps them.
    QTest::keyClicks(searchField(p), "walker  ");
    QVERIFY(searchButton(p)->isEnabled());
    QTest::keyClick(searchField(p), Qt::Key_Return);
    QCOMPARE(items(resultList(p)), QStringList({"ABYSS Walker"}));
    QCOMPARE(searchField(p)->text(), QStringLiteral("   walker  ")); // the player's text stays as typed
}

void TestSearchPanel::newReturnsToTheFirstState()
{
    SearchPanel* p = panel();
    p->setCategoryIndex(1);
    p->chooseCategory();
    searchField(p)->setText("npc");
    p->searchNames();
    // Everything the panel shows is cleared by this. The checks below take the text, the buttons,
    // the groups and the list one by one.
    main().startOver();
    QVERIFY(resultCountLabel(p)->isHidden());
    QVERIFY(searchField(p)->text().isEmpty());
    QVERIFY(!searchField(p)->isEnabled());
    QVERIFY(!searchButton(p)->isEnabled());
    // The panel shows no category although the shared one is still NPC, as the last check says.
    // The two are separate values.
    QCOMPARE(p->categoryIndex(), -1);
    QVERIFY(p->groupItems().isEmpty());
    QVERIFY(groupsBox(p)->title().isEmpty());
    QCOMPARE(resultList(p)->count(), 0);
    QCOMPARE(category(), SearchCategory::Kind::Npc); // New leaves the category as it was
}

void TestSearchPanel::panelsShowTheSharedCategory_data()
{
    // The test runs both ways round, so neither panel can be the only one that passes a change on.
    QTest::addColumn<bool>("fromFloating"); // the panel that picks NPC last
    QTest::newRow("picked in the main panel") << false;
    QTest::newRow("picked in the floating panel") << true;
}

void TestSearchPanel::panelsShowTheSharedCategory()
{
    QFETCH(bool, fromFloating);
    SearchPanel* floating = floatingPanel();
    // The two panels have captions of their own: the button is German in the floating window and
    // English in the main one.
    QCOMPARE(searchButton(floating)->text(), QStringLiteral("Suchen"));
    QCOMPARE(searchButton(panel())->text(), QStringLiteral("Search"));
    SearchPanel* picker = fromFloating ? floating : panel();
    SearchPanel* other = fromFloating ? panel() : floating;

    // The other panel has monsters listed, a group chosen and text typed.
    categoryButton(other, 0)->click();
    QCOMPARE(picker->categoryIndex(), 0); // it showed the first pick at once
    QCOMPARE(picker->groupItems().size(), 18);
    groupButton(other, 13)->click(); // Dungeon 3
    QCOMPARE(resultList(other)->count(), 19);
    searchField(other)->setText("crab");
    searchField(picker)->setText("oboe");

    categoryButton(picker, 1)->click();
    QCOMPARE(category(), SearchCategory::Kind::Npc);
    // Both panels show NPC: radio, groups, caption, and no monster left to click.
    for (SearchPanel* p : {picker, other}) {
        QCOMPARE(p->categoryIndex(), 1);
        // The group chosen among the monsters must not stay chosen among the NPCs, where the same
        // index would mean another group.
        QCOMPARE(p->groupIndex(), -1);
        QCOMPARE(p->groupItems().size(), 7);
        QCOMPARE(groupsBox(p)->title(), QStringLiteral("NPC ambience"));
        QCOMPARE(resultList(p)->count(), 0);
        QVERIFY(resultCountLabel(p)->isHidden());
    }
    // The texts are each panel's own.
    QCOMPARE(searchField(other)->text(), QStringLiteral("crab"));
    QCOMPARE(searchField(picker)->text(), QStringLiteral("oboe"));

    // What the other panel lists and shows now is NPCs.
    QSignalSpy chosen(other, &SearchPanel::resultChosen);
    groupButton(other, 4)->click(); // Temporary Fort
    QCOMPARE(resultCountLabel(other)->text(), QStringLiteral("Contains 52 NPCs"));
    QCOMPARE(resultList(other)->item(0)->text(), QStringLiteral("Npc 97"));
    // No row is current after the group is listed, so the first Down goes to row 0 and not to row
    // 1.
    QTest::keyClick(resultList(other), Qt::Key_Down);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().at(0).value<SearchCategory::Kind>(), SearchCategory::Kind::Npc);
    QCOMPARE(chosen.first().at(1).toString(), QStringLiteral("Npc 97"));
    // A name search there runs over the NPCs too.
    searchField(other)->setText("oboe");
    other->searchNames();
    QCOMPARE(items(resultList(other)), QStringList({"Ferryman Oboe"}));

    // Picking the shown category again empties only the picker's list.
    categoryButton(picker, 1)->click();
    // The shared category did not change, so the other panel had no reason to clear its list.
    QCOMPARE(items(resultList(other)), QStringList({"Ferryman Oboe"}));
}

void TestSearchPanel::revealedNameIsSelectedInBothPanels()
{
    SearchPanel* floating = floatingPanel();
    panel()->setCategoryIndex(0);
    panel()->chooseCategory();
    // Watches the main panel from before the first reveal, so that a result chosen by the panel
    // itself would be counted.
    QSignalSpy chosen(panel(), &SearchPanel::resultChosen);

    // The panels are on monsters at this point; revealing an NPC has to switch the category as
    // well as fill in the name.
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

void TestSearchPanel::tabReachesTheResultsAfterTheSearchControls()
{
    SearchPanel* p = panel();
    QVERIFY(activateMain());
    categoryButton(p, 0)->setFocus(Qt::TabFocusReason);
    // Space checks the focused radio button. It is used instead of a click so that the test gets
    // by on the keyboard alone.
    QTest::keyClick(categoryButton(p, 0), Qt::Key_Space);
    QCOMPARE(p->categoryIndex(), 0);

    // Tab on from the category: the search field, then the groups, then the
    // results, then out of the panel.
    QStringList stops;
    // Ends when the focus leaves the panel or is nowhere. The 40 steps are a bound for the case
    // that Tab goes round inside the panel for ever.
    for (int i = 0; i < 40 && QApplication::focusWidget() && p->isAncestorOf(QApplication::focusWidget());
         ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Taken after the key, so the starting radio button is not in the list, while the first
        // widget outside the panel is its last entry.
        stops << focusName();
    }
    QVERIFY2(stops.size() >= 3, qPrintable(stops.join(", ")));
    QCOMPARE(stops.first(), QStringLiteral("suchfeld"));
    const int results = int(stops.indexOf("ListBox1"));
    // indexOf() gives -1 if the results were never reached. More than 1 also means that at least
    // one group came between the field and the results.
    QVERIFY2(results > 1, qPrintable(stops.join(", ")));
    for (int i = 1; i < results; ++i)
        QVERIFY2(stops[i].startsWith("RadioGroup2Item"), qPrintable(stops.join(", ")));
    // Tells a loop that left the panel from one that ran out of steps.
    QVERIFY2(!p->isAncestorOf(QApplication::focusWidget()), qPrintable(stops.join(", ")));

    // Back-Tab from the results returns to the groups.
    resultList(p)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(resultList(p), Qt::Key_Backtab);
    QVERIFY(focusName().startsWith("RadioGroup2Item"));
}

void TestSearchPanel::keysStepThroughTheResults()
{
    SearchPanel* p = panel();
    QVERIFY(activateMain());
    categoryButton(p, 0)->click();
    QSignalSpy chosen(p, &SearchPanel::resultChosen);

    // A name search with Enter, then Down from the search field.
    searchField(p)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(searchField(p), "ab");
    QTest::keyClick(searchField(p), Qt::Key_Return);
    QCOMPARE(items(resultList(p)), QStringList({"Slab Crab", "ABYSS Walker", "Grab-Imp", "aB", "Slab Crab"}));
    // Enter in the field lists the names but chooses none of them.
    QCOMPARE(chosen.count(), 0);
    // One key does two things: it moves the focus into the list and chooses the first row.
    QTest::keyClick(searchField(p), Qt::Key_Down);
    QCOMPARE(focusName(), QStringLiteral("ListBox1"));
    QCOMPARE(resultList(p)->currentRow(), 0);
    QCOMPARE(chosenNames(chosen), QStringList({"Slab Crab"}));
    // From row 0 the keys go to row 1, row 2 and back to row 1, Enter repeats row 1, End goes to
    // row 4 and the last Down stays there. With "Slab Crab" from before that makes six names.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return, Qt::Key_End, Qt::Key_Down})
        QTest::keyClick(resultList(p), key);
    // Enter shows the current result again; Down past the end shows nothing new.
    QCOMPARE(chosenNames(chosen), QStringList({"Slab Crab", "ABYSS Walker", "Grab-Imp", "ABYSS Walker",
                                               "ABYSS Walker", "Slab Crab"}));
    QCOMPARE(chosen.last().at(0).value<SearchCategory::Kind>(), SearchCategory::Kind::Monster);

    // A group clicked: the keyboard goes on in its list, from the first row.
    chosen.clear();
    // Group 4 is the seven names "Monster 29" to "Monster 35"; the next group starts at 36.
    groupButton(p, 4)->click(); // Ghost
    QCOMPARE(resultCountLabel(p)->text(), QStringLiteral("Contains 7 Monster"));
    QCOMPARE(focusName(), QStringLiteral("ListBox1"));
    QCOMPARE(chosen.count(), 0);
    // The first Down takes row 0, because listing the group made no row current; the second takes
    // row 1.
    QTest::keyClick(resultList(p), Qt::Key_Down);
    QTest::keyClick(resultList(p), Qt::Key_Down);
    QCOMPARE(chosenNames(chosen), QStringList({"Monster 29", "Monster 30"}));

    // Down in an empty search's field stays there.
    searchField(p)->setFocus(Qt::TabFocusReason);
    searchField(p)->setText("zzz");
    QTest::keyClick(searchField(p), Qt::Key_Return);
    QTest::keyClick(searchField(p), Qt::Key_Down);
    QCOMPARE(focusName(), QStringLiteral("suchfeld"));
    // Still the two names from the group above: neither the failed search nor Down in the field
    // chose anything.
    QCOMPARE(chosen.count(), 2);
}

void TestSearchPanel::arrowKeysOnRadiosChoose_data()
{
    QTest::addColumn<int>("box");      // 1: categories, 2: groups (of the monsters)
    QTest::addColumn<int>("focused");  // the radio button with the focus
    QTest::addColumn<bool>("checked"); // whether it is chosen already
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("chosen");    // the choice afterwards, -1 for none
    // Matters for the groups only; the category rows leave it empty.
    QTest::addColumn<QString>("first"); // the first name listed afterwards

    // The arrow goes from group 4 to group 5, and that group's names are listed at once without a
    // click or Space.
    QTest::newRow("Down on a chosen group") << 2 << 4 << true << int(Qt::Key_Down) << 5 << "Monster 36";
    QTest::newRow("Up on a chosen group") << 2 << 4 << true << int(Qt::Key_Up) << 3 << "Monster 25";
    QTest::newRow("Right") << 2 << 0 << true << int(Qt::Key_Right) << 1 << "Monster 10";
    QTest::newRow("Left") << 2 << 17 << true << int(Qt::Key_Left) << 16 << "Monster 155";
    // Tab puts the focus on group 0 without choosing it. The arrow counts from the focused button,
    // so the choice is 1.
    QTest::newRow("Down on a group reached by Tab")
        << 2 << 0 << false << int(Qt::Key_Down) << 1 << "Monster 10";
    // With nothing above it, Up chooses the focused button itself and does not wrap round to the
    // last group.
    QTest::newRow("Up at the first, reached by Tab")
        << 2 << 0 << false << int(Qt::Key_Up) << 0 << "Slab Crab";
    // Stays on the last group instead of going on to the first. Its list begins with "Slab Crab",
    // the renamed entry 160.
    QTest::newRow("Down at the last, chosen") << 2 << 17 << true << int(Qt::Key_Down) << 17 << "Slab Crab";
    QTest::newRow("category reached by Tab") << 1 << 0 << false << int(Qt::Key_Down) << 1 << "";
    QTest::newRow("category, Up") << 1 << 1 << true << int(Qt::Key_Up) << 0 << "";
}

void TestSearchPanel::arrowKeysOnRadiosChoose()
{
    QFETCH(int, box);
    QFETCH(int, focused);
    QFETCH(bool, checked);
    QFETCH(int, key);
    QFETCH(int, chosen);
    QFETCH(QString, first);
    SearchPanel* p = panel();
    QVERIFY(activateMain());
    if (box == 2) {
        // The groups are offered only once a category is chosen, so this comes before any group
        // button is looked up.
        categoryButton(p, 0)->click();
        if (checked) groupButton(p, focused)->click(); // lists the group it is on
    } else if (checked) {
        categoryButton(p, focused)->click();
    }
    QRadioButton* start = box == 1 ? categoryButton(p, focused) : groupButton(p, focused);
    // Needed even if the button was just clicked, because clicking a group hands the focus to the
    // result list.
    start->setFocus(Qt::TabFocusReason);

    QTest::keyClick(start, Qt::Key(key));
    QCOMPARE(box == 1 ? p->categoryIndex() : p->groupIndex(), chosen);
    // The focus moves with the choice, so the arrows go on choosing.
    QCOMPARE(focusName(), QStringLiteral("RadioGroup%1Item%2").arg(box).arg(chosen));
    if (box == 1) {
        QCOMPARE(category(), chosen == 0 ? SearchCategory::Kind::Monster : SearchCategory::Kind::Npc);
        QCOMPARE(p->groupItems().size(), chosen == 0 ? 18 : 7);
    } else {
        QCOMPARE(resultList(p)->item(0)->text(), first);
        // The number comes from the list itself, so this checks that the label and the rows agree,
        // not how large the group is.
        QCOMPARE(resultCountLabel(p)->text(),
                 QStringLiteral("Contains %1 Monster").arg(resultList(p)->count()));
    }
}

// Sets up a full QApplication, which the widgets, the focus and the key events need.
QTEST_MAIN(TestSearchPanel)
#include "tst_searchpanel.moc"
