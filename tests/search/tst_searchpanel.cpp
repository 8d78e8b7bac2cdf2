// The search panel through its real widgets: categories, groups, the name
// search and the category shared by the two panels.

#include "ScriptedPrompts.h"
#include "gamedata/GameTables.h"
#include "search/TFilter.h"
#include "search/TFilterFrame.h"
#include "shell/Forms.h"
#include "shell/TForm1.h"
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
        MonsterTable[n - 1] = {QStringLiteral("Monster %1").arg(n), QString()};
    for (int n = 1; n <= NpcCount; ++n)
        NpcTable[n - 1] = {QStringLiteral("Npc %1").arg(n), "10", "10"};
    MonsterTable[0].Name = "Slab Crab"; // "ab" twice in one name
    MonsterTable[4].Name = "ABYSS Walker";
    MonsterTable[99].Name = "Grab-Imp";
    MonsterTable[120].Name = "aB";
    MonsterTable[150].Name = "";          // empty names are skipped
    MonsterTable[160].Name = "Slab Crab"; // the same name twice
    NpcTable[187].name = "Ferryman Oboe";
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
    TFilterFrame* panel() const { return Form1->FilterFrame1; }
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
    TFilterFrame* p = panel();
    QVERIFY(!p->suchfeld->isEnabled());
    QCOMPARE(p->radioGroup1Index(), -1);
    p->setRadioGroup1Index(0);
    emit p->radioGroup1Clicked();
    QCOMPARE(SearchCategory, 0);
    QVERIFY(p->suchfeld->isEnabled());
    QCOMPARE(p->RadioGroup2->title(), QStringLiteral("Monster group"));
    const QStringList monsterGroups = p->radioGroup2Items();
    QCOMPARE(monsterGroups.size(), 18);
    QCOMPARE(monsterGroups.first(), QStringLiteral("Low Classes Demon"));
    QCOMPARE(monsterGroups[15], QStringLiteral("E-Mok Island"));
    QCOMPARE(monsterGroups.last(), QStringLiteral("Quest Monster"));

    p->setRadioGroup1Index(1);
    emit p->radioGroup1Clicked();
    QCOMPARE(SearchCategory, 1);
    QCOMPARE(p->RadioGroup2->title(), QStringLiteral("NPC ambience"));
    QCOMPARE(p->radioGroup2Items(),
             QStringList({"Narootuh", "Cargo Station", "Geum Oh-Mine", "Pub of the Giant Bird",
                          "Temporary Fort", "City of Priest", "Outside of town"}));
}

void TestSearchPanel::pickingACategoryAgainKeepsTheText()
{
    TFilterFrame* p = panel();
    p->setRadioGroup1Index(0);
    p->RadioGroup1Click();
    p->suchfeld->setText("crab");
    p->suchbuttonClick();
    QVERIFY(p->ListBox1->count() > 0);
    QVERIFY(!p->Label1->isHidden());
    p->setRadioGroup1Index(1);
    p->RadioGroup1Click();
    QCOMPARE(p->ListBox1->count(), 0);
    QVERIFY(p->Label1->isHidden());
    QCOMPARE(p->suchfeld->text(), QStringLiteral("crab"));
    QVERIFY(p->suchbutton->isEnabled());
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
    TFilterFrame* p = panel();
    p->setRadioGroup1Index(category);
    p->RadioGroup1Click();
    p->setRadioGroup2Index(group);
    emit p->radioGroup2Clicked(); // the main window lets group clicks go straight to the panel
    QCOMPARE(p->ListBox1->item(0)->text(), first);
    QCOMPARE(p->ListBox1->item(p->ListBox1->count() - 1)->text(), last);
    QCOMPARE(p->Label1->text(), label);
    QVERIFY(!p->Label1->isHidden());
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
    TFilterFrame* p = panel();
    p->setRadioGroup1Index(category);
    p->RadioGroup1Click();
    p->suchfeld->setText(text);
    QVERIFY(p->suchbutton->isEnabled());
    QTest::mouseClick(p->suchbutton, Qt::LeftButton);
    QCOMPARE(items(p->ListBox1), found);
    QCOMPARE(p->Label1->text(), found.isEmpty()
                                    ? QStringLiteral("Search failed")
                                    : QStringLiteral("Search successful - Results: %1").arg(found.size()));
}

void TestSearchPanel::firstFailedSearchShowsTheLabel()
{
    TFilterFrame* p = panel();
    p->setRadioGroup1Index(0);
    p->RadioGroup1Click();
    QVERIFY(p->Label1->isHidden());
    p->suchfeld->setText("zzz");
    p->suchbuttonClick();
    QVERIFY(!p->Label1->isHidden());
    QCOMPARE(p->Label1->text(), QStringLiteral("Search failed"));
}

void TestSearchPanel::searchIgnoresTheSelectedGroup()
{
    TFilterFrame* p = panel();
    p->setRadioGroup1Index(0);
    p->RadioGroup1Click();
    p->setRadioGroup2Index(12); // Dungeon 2: none of its names has "crab"
    p->RadioGroup2Click();
    p->suchfeld->setText("crab");
    p->suchbuttonClick();
    QCOMPARE(items(p->ListBox1), QStringList({"Slab Crab", "Slab Crab"}));
}

void TestSearchPanel::enterRunsTheSearchOnlyWithText()
{
    TFilterFrame* p = panel();
    p->setRadioGroup1Index(0);
    p->RadioGroup1Click();
    Form1->Show();
    p->suchfeld->setFocus();
    QTest::keyClick(p->suchfeld, Qt::Key_Return);
    QVERIFY(p->Label1->isHidden());
    QCOMPARE(p->ListBox1->count(), 0);
    QVERIFY(!p->suchbutton->isEnabled());

    QTest::keyClicks(p->suchfeld, "walker");
    QVERIFY(p->suchbutton->isEnabled());
    QTest::keyClick(p->suchfeld, Qt::Key_Return);
    QCOMPARE(items(p->ListBox1), QStringList({"ABYSS Walker"}));
}

void TestSearchPanel::newReturnsToTheFirstState()
{
    TFilterFrame* p = panel();
    p->setRadioGroup1Index(1);
    p->RadioGroup1Click();
    p->suchfeld->setText("npc");
    p->suchbuttonClick();
    Form1->Neu1Click();
    QVERIFY(p->Label1->isHidden());
    QVERIFY(p->suchfeld->text().isEmpty());
    QVERIFY(!p->suchfeld->isEnabled());
    QVERIFY(!p->suchbutton->isEnabled());
    QCOMPARE(p->radioGroup1Index(), -1);
    QVERIFY(p->radioGroup2Items().isEmpty());
    QVERIFY(p->RadioGroup2->title().isEmpty());
    QCOMPARE(p->ListBox1->count(), 0);
    QCOMPARE(SearchCategory, 1); // New leaves the category as it was
}

void TestSearchPanel::panelsShareOnlyTheCategory()
{
    TFilterFrame* floating = Filter->FilterFrame1;
    QCOMPARE(floating->suchbutton->text(), QStringLiteral("Suchen"));
    QCOMPARE(panel()->suchbutton->text(), QStringLiteral("Search"));
    panel()->setRadioGroup1Index(0);
    panel()->RadioGroup1Click();
    panel()->suchfeld->setText("crab");
    panel()->suchbuttonClick();

    floating->setRadioGroup1Index(1);
    emit floating->radioGroup1Clicked(); // routed through the floating window
    QCOMPARE(SearchCategory, 1);
    QCOMPARE(floating->radioGroup2Items().size(), 7);
    // The main window's panel keeps its own lists and text.
    QCOMPARE(items(panel()->ListBox1), QStringList({"Slab Crab", "Slab Crab"}));
    QCOMPARE(panel()->suchfeld->text(), QStringLiteral("crab"));
    QVERIFY(floating->suchfeld->text().isEmpty());
}

QTEST_MAIN(TestSearchPanel)
#include "tst_searchpanel.moc"
