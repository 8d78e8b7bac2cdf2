// The quest analysis window's lists and quest panel, driven through its real
// widgets: the box rules, the chain of stored steps, missing steps, Apply and
// "All finish!", the event order lock and the two list buttons.

#include "QuestWindowSupport.h"
#include "ScriptedPrompts.h"
#include "quests/QuestRules.h"
#include "shell/WindowSet.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>

using namespace questtest;

class TestQuestWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void shippedStepTextsFitTheirBoxes();
    void panelShowsTheChosenQuest();
    void boxRules_data();
    void boxRules();
    void chain_data();
    void chain();
    void applyStoresTickedStepsOnly();
    void applyFinishesAQuestWithMissingSteps();
    void applyAnsweredNoStoresNothing();
    void applyOnAFinishedQuestChangesNoStatus();
    void allFinishTicksEveryStepWithoutStoring();
    void orderLockFromAReadProfile();
    void orderLockLiftsAfterApply();
    void applyWithoutSelectedEntryActsOnTheShownQuest();
    void clickBelowTheEntriesChangesNothing();
    void listButtons();

private:
    Tquestanalyse* window() const { return questanalyse; }
    void openWindow();
    void newProfile();
    void openProfile(const std::function<void(QuestProgress&)>& change);
    void apply(bool answer);

    ScriptedPrompts* m_prompts = nullptr;
    WindowSet* m_set = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestQuestWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_prompts = new ScriptedPrompts;
    m_set = new WindowSet;
    QVERIFY(!FatalStartFlag);
}

void TestQuestWindow::cleanup()
{
    QuestProfileModified = false;
    delete m_set;
    delete m_prompts;
    m_dir.reset();
}

void TestQuestWindow::openWindow()
{
    installQuestTexts();
    Form1->QuestAnalyse1->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
}

void TestQuestWindow::newProfile()
{
    openWindow();
    window()->Neu1->trigger();
    QCOMPARE(window()->ListBox1->count(), 59);
}

void TestQuestWindow::openProfile(const std::function<void(QuestProgress&)>& change)
{
    openWindow();
    const QString path = m_dir->filePath("Hero.qpd");
    writeProfile(path, "Hero", change);
    m_prompts->files = {path};
    window()->ffnen1->trigger();
    QCOMPARE(window()->charname->text(), QStringLiteral("Hero"));
    QVERIFY(!QuestProfileModified);
}

void TestQuestWindow::apply(bool answer)
{
    m_prompts->clear();
    m_prompts->answers = {answer};
    window()->SpeedButton1->click();
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Question), 1);
    QCOMPARE(m_prompts->records.first().caption, QStringLiteral("Attention - Security question to save"));
    QCOMPARE(m_prompts->records.first().text, QStringLiteral("Save informations?"));
}

void TestQuestWindow::shippedStepTextsFitTheirBoxes()
{
    // The shipped quests, as the window loaded them: every step text wraps
    // inside its box without a scroll bar, and the reward stays clear of the
    // two buttons.
    Form1->QuestAnalyse1->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    window()->Neu1->trigger();
    for (int n = 1; n <= QuestCount; ++n) {
        if (n == NormalQuestCount + 1) window()->SpeedButton3->click();
        if (n <= NormalQuestCount)
            clickEntry(window()->ListBox1, n - 1);
        else
            clickEntry(window()->ListBox2, n - NormalQuestCount - 1);
        QCOMPARE(window()->shownRecord(), n);
        QListWidget* list = n <= NormalQuestCount ? window()->ListBox1 : window()->ListBox2;
        const QString entry = list->currentItem()->text();
        QVERIFY2(list->fontMetrics().horizontalAdvance(entry) <= list->viewport()->width() - 6,
                 qPrintable(entry));
        QCoreApplication::processEvents();
        for (int k = 1; k <= 5; ++k) {
            QPlainTextEdit* memo = window()->memo(k);
            QVERIFY(!memo->toPlainText().isEmpty());
            QVERIFY2(memo->verticalScrollBar()->maximum() == 0, qPrintable(memo->toPlainText()));
        }
        const QRect reward = window()->Label4->geometry();
        QVERIFY(reward.right() < window()->SpeedButton4->x());
        QVERIFY(reward.bottom() < window()->Panel1->height());
        QVERIFY(reward.top() > window()->Label3->y() + window()->Label3->height() - 4);
        QVERIFY(window()->Label4->heightForWidth(reward.width()) <= reward.height());
    }
}

void TestQuestWindow::panelShowsTheChosenQuest()
{
    newProfile();
    QVERIFY(window()->Panel1->isHidden());
    clickEntry(window()->ListBox1, 11);
    QVERIFY(window()->Panel1->isVisible());
    QCOMPARE(window()->Label5->text(), QStringLiteral("Quest 12"));
    QCOMPARE(window()->Label2->text(), QStringLiteral("12"));
    QCOMPARE(window()->Label4->text(), QStringLiteral("1200 Gold"));
    QCOMPARE(window()->Memo1->toPlainText(), QStringLiteral("Step one of quest 12"));
    QCOMPARE(window()->Memo5->toPlainText(), QStringLiteral("Step five of quest 12"));
    QVERIFY(window()->SpeedButton1->isEnabled());
    QVERIFY(window()->SpeedButton4->isEnabled());

    window()->SpeedButton3->click();
    clickEntry(window()->ListBox2, 3);
    QCOMPARE(window()->Label5->text(), QStringLiteral("Event Quest 4"));
    QCOMPARE(window()->Label2->text(), QStringLiteral("63"));
    QCOMPARE(window()->Memo3->toPlainText(), QStringLiteral("Step three of quest 63"));
}

void TestQuestWindow::boxRules_data()
{
    QTest::addColumn<int>("quest");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("expected");
    // Quest 1 has five steps, quest 2 lacks steps 4 and 5, quest 3 lacks step 3.
    QTest::newRow("step 1") << 1 << QList<int>{1} << "10000";
    QTest::newRow("step 2 before step 1") << 1 << QList<int>{2} << "00000";
    QTest::newRow("step 3 before step 2") << 1 << QList<int>{1, 3} << "10000";
    QTest::newRow("all in order") << 1 << QList<int>{1, 2, 3, 4, 5} << "11111";
    QTest::newRow("step 5 needs step 4") << 1 << QList<int>{1, 2, 3, 5} << "11100";
    QTest::newRow("unticking 2 unticks 3 to 5") << 1 << QList<int>{1, 2, 3, 4, 5, 2} << "10000";
    QTest::newRow("unticking 4 unticks 5") << 1 << QList<int>{1, 2, 3, 4, 5, 4} << "11100";
    QTest::newRow("unticking 5 unticks nothing") << 1 << QList<int>{1, 2, 3, 4, 5, 5} << "11110";
    QTest::newRow("unticking 1 unticks all") << 1 << QList<int>{1, 2, 3, 1} << "00000";
    QTest::newRow("missing steps shown ticked") << 2 << QList<int>{} << "00011";
    QTest::newRow("missing steps cannot be clicked") << 2 << QList<int>{4, 5} << "00011";
    QTest::newRow("unticking keeps missing steps") << 2 << QList<int>{1, 2, 3, 2} << "10011";
    QTest::newRow("a missing step counts as ticked") << 3 << QList<int>{1, 2, 4, 5} << "11111";
    QTest::newRow("unticking skips a missing step") << 3 << QList<int>{1, 2, 4, 5, 1} << "00100";
    QTest::newRow("\"-\" as step 1 is a step") << 3 << QList<int>{2} << "00100";
}

void TestQuestWindow::boxRules()
{
    QFETCH(int, quest);
    QFETCH(QList<int>, clicks);
    QFETCH(QString, expected);
    newProfile();
    clickEntry(window()->ListBox1, quest - 1);
    for (const int k : clicks)
        window()->checkBox(k)->click();
    QCOMPARE(ticks(window()), expected);
    // Ticking stores nothing and marks nothing as changed.
    QCOMPARE(window()->progress().record(quest).step(1), QStringLiteral("false"));
    QVERIFY(!window()->Speichern1->isEnabled());
}

void TestQuestWindow::chain_data()
{
    QTest::addColumn<int>("quest");
    QTest::addColumn<QStringList>("status"); // a, t1 .. t5
    QTest::addColumn<QString>("expectedTicks");
    QTest::addColumn<QString>("expectedEnabled");
    const QString f = "false", t = "true";
    QTest::newRow("nothing stored") << 1 << QStringList{f, f, f, f, f, f} << "00000"
                                    << "11111";
    QTest::newRow("step 1 stored") << 1 << QStringList{f, t, f, f, f, f} << "10000"
                                   << "01111";
    QTest::newRow("chain stops at step 1") << 1 << QStringList{f, f, t, t, f, f} << "00000"
                                           << "11111";
    QTest::newRow("steps 1 to 3 stored") << 1 << QStringList{f, t, t, t, f, f} << "11100"
                                         << "00011";
    QTest::newRow("box 5 never by the chain") << 1 << QStringList{f, t, t, t, t, t} << "11110"
                                              << "00001";
    QTest::newRow("finished") << 1 << QStringList{t, t, t, t, t, t} << "11111"
                              << "00000";
    QTest::newRow("finished, one step empty") << 1 << QStringList{t, t, t, "", t, t} << "11000"
                                              << "00000";
    QTest::newRow("finished, steps open") << 1 << QStringList{t, f, f, f, f, f} << "11111"
                                          << "00000";
    QTest::newRow("True is not finished") << 1 << QStringList{"True", "True", f, f, f, f} << "00000"
                                          << "11111";
    QTest::newRow("Default is open") << 1
                                     << QStringList{f, "Default", "Default", "Default", "Default", "Default"}
                                     << "00000"
                                     << "11111";
    QTest::newRow("missing steps locked") << 2 << QStringList{f, t, f, f, f, f} << "10011"
                                          << "01100";
    QTest::newRow("missing steps, finished") << 2 << QStringList{t, t, t, t, t, t} << "11111"
                                             << "00000";
}

void TestQuestWindow::chain()
{
    QFETCH(int, quest);
    QFETCH(QStringList, status);
    QFETCH(QString, expectedTicks);
    QFETCH(QString, expectedEnabled);
    openProfile([&](QuestProgress& p) {
        for (int i = 0; i < 6; ++i)
            p.record(quest).status[i] = status[i];
    });
    clickEntry(window()->ListBox1, quest - 1);
    QCOMPARE(ticks(window()), expectedTicks);
    QCOMPARE(enabled(window()), expectedEnabled);
    QVERIFY(window()->SpeedButton1->isEnabled());
}

void TestQuestWindow::applyStoresTickedStepsOnly()
{
    newProfile();
    clickEntry(window()->ListBox1, 0);
    window()->CheckBox1->click();
    window()->CheckBox2->click();
    apply(true);
    const QuestProgressRecord& r = window()->progress().record(1);
    QCOMPARE(r.status, (std::array<QString, 6>{"false", "true", "true", "false", "false", "false"}));
    QCOMPARE(enabled(window()), QStringLiteral("00111"));
    QCOMPARE(window()->ListBox1->item(0)->text(), QStringLiteral("Quest   1 still open! =>"));
    QVERIFY(QuestProfileModified);
    QVERIFY(window()->Speichernunter1->isEnabled());
    QVERIFY(!window()->Speichern1->isEnabled()); // a new profile has no file yet

    // Shown again, the stored steps are the chain.
    clickEntry(window()->ListBox1, 1);
    clickEntry(window()->ListBox1, 0);
    QCOMPARE(ticks(window()), QStringLiteral("11000"));
}

void TestQuestWindow::applyFinishesAQuestWithMissingSteps()
{
    newProfile();
    clickEntry(window()->ListBox1, 1);
    for (QCheckBox* box : {window()->CheckBox1, window()->CheckBox2, window()->CheckBox3})
        box->click();
    QCOMPARE(ticks(window()), QStringLiteral("11111"));
    apply(true);
    QCOMPARE(window()->progress().record(2).status,
             (std::array<QString, 6>{"true", "true", "true", "true", "true", "true"}));
    QCOMPARE(window()->ListBox1->item(1)->text(), QStringLiteral("Quest   2 finish!"));
    QCOMPARE(enabled(window()), QStringLiteral("00000"));
    QCOMPARE(window()->progress().record(1).done(), QStringLiteral("false"));
}

void TestQuestWindow::applyAnsweredNoStoresNothing()
{
    openProfile({});
    clickEntry(window()->ListBox1, 0);
    window()->CheckBox1->click();
    apply(false);
    QCOMPARE(window()->progress().record(1).step(1), QStringLiteral("false"));
    QVERIFY(!QuestProfileModified);
    QVERIFY(!window()->Speichern1->isEnabled());
    QVERIFY(!window()->Speichernunter1->isEnabled());
    QCOMPARE(ticks(window()), QStringLiteral("10000"));
    QCOMPARE(enabled(window()), QStringLiteral("11111"));
}

void TestQuestWindow::applyOnAFinishedQuestChangesNoStatus()
{
    openProfile([](QuestProgress& p) { setAll(p.record(5), "true"); });
    QCOMPARE(window()->ListBox1->item(4)->text(), QStringLiteral("Quest   5 finish!"));
    clickEntry(window()->ListBox1, 4);
    const QuestProgressRecord before = window()->progress().record(5);
    apply(true);
    QCOMPARE(window()->progress().record(5).status, before.status);
    QVERIFY(QuestProfileModified);
    QVERIFY(window()->Speichern1->isEnabled());
    QVERIFY(window()->Speichernunter1->isEnabled());
}

void TestQuestWindow::allFinishTicksEveryStepWithoutStoring()
{
    newProfile();
    clickEntry(window()->ListBox1, 0);
    window()->SpeedButton4->click();
    QCOMPARE(ticks(window()), QStringLiteral("11111"));
    QCOMPARE(window()->progress().record(1).done(), QStringLiteral("false"));
    QCOMPARE(window()->progress().record(1).step(5), QStringLiteral("false"));
    QVERIFY(!window()->Speichern1->isEnabled());
    apply(true);
    QVERIFY(window()->progress().record(1).isDone());
    QCOMPARE(window()->ListBox1->item(0)->text(), QStringLiteral("Quest   1 finish!"));
}

void TestQuestWindow::orderLockFromAReadProfile()
{
    openProfile([](QuestProgress& p) { setAll(p.record(60), "true"); });
    window()->SpeedButton3->click();
    QCOMPARE(window()->ListBox2->item(0)->text(), QStringLiteral("Event Quest 1 finish!"));
    struct Case {
        int index;
        bool locked;
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{8, true}}) {
        clickEntry(window()->ListBox2, c.index);
        QCOMPARE(window()->shownRecord(), 60 + c.index);
        QCOMPARE(window()->SpeedButton1->isEnabled(), !c.locked);
        QCOMPARE(window()->SpeedButton4->isEnabled(), !c.locked);
        if (c.locked) QCOMPARE(enabled(window()), QStringLiteral("00000"));
    }
    // Normal quests have no such lock.
    window()->SpeedButton2->click();
    clickEntry(window()->ListBox1, 30);
    QVERIFY(window()->SpeedButton1->isEnabled());
}

void TestQuestWindow::orderLockLiftsAfterApply()
{
    newProfile();
    window()->SpeedButton3->click();
    clickEntry(window()->ListBox2, 1);
    QVERIFY(!window()->SpeedButton1->isEnabled());
    QCOMPARE(enabled(window()), QStringLiteral("00000"));

    clickEntry(window()->ListBox2, 0);
    QVERIFY(window()->SpeedButton1->isEnabled());
    window()->SpeedButton4->click();
    apply(true);
    QCOMPARE(window()->ListBox2->item(0)->text(), QStringLiteral("Event Quest 1 finish!"));

    clickEntry(window()->ListBox2, 1);
    QVERIFY(window()->SpeedButton1->isEnabled());
    QCOMPARE(enabled(window()), QStringLiteral("11111"));
    clickEntry(window()->ListBox2, 2);
    QVERIFY(!window()->SpeedButton1->isEnabled());
}

void TestQuestWindow::applyWithoutSelectedEntryActsOnTheShownQuest()
{
    newProfile();
    clickEntry(window()->ListBox1, 6);
    // The button of the list already shown clears the selection but keeps
    // the quest panel.
    window()->SpeedButton2->click();
    QVERIFY(window()->ListBox1->selectedItems().isEmpty());
    QVERIFY(window()->Panel1->isVisible());
    QCOMPARE(window()->Label5->text(), QStringLiteral("Quest 7"));

    window()->SpeedButton4->click();
    apply(true);
    for (int n = 1; n <= QuestCount; ++n)
        QCOMPARE(window()->progress().record(n).isDone(), n == 7);
    QCOMPARE(window()->ListBox1->item(6)->text(), QStringLiteral("Quest   7 finish!"));
    QCOMPARE(window()->ListBox1->item(0)->text(), QStringLiteral("Quest   1 still open! =>"));
}

void TestQuestWindow::clickBelowTheEntriesChangesNothing()
{
    newProfile();
    window()->SpeedButton3->click();
    clickEntry(window()->ListBox2, 0);
    window()->CheckBox1->click();
    QListWidget* list = window()->ListBox2;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, list->viewport()->height() - 10));
    QCOMPARE(window()->shownRecord(), 60);
    QVERIFY(window()->Panel1->isVisible());
    apply(true);
    QVERIFY(window()->progress().record(60).isStepDone(1));
    QCOMPARE(window()->progress().record(61).step(1), QStringLiteral("false"));
}

void TestQuestWindow::listButtons()
{
    newProfile();
    QVERIFY(window()->SpeedButton2->isChecked());
    QVERIFY(window()->ListBox1->isVisible());
    QVERIFY(window()->ListBox2->isHidden());
    clickEntry(window()->ListBox1, 3);

    window()->SpeedButton3->click();
    QVERIFY(window()->Panel1->isHidden());
    QVERIFY(window()->SpeedButton3->isChecked());
    QVERIFY(!window()->SpeedButton2->isChecked());
    QVERIFY(window()->ListBox2->isVisible());
    QVERIFY(window()->ListBox1->isHidden());

    // A click on the button that is down keeps it down.
    window()->SpeedButton3->click();
    QVERIFY(window()->SpeedButton3->isChecked());
    QVERIFY(window()->ListBox2->isVisible());

    window()->SpeedButton2->click();
    QVERIFY(window()->SpeedButton2->isChecked());
    QVERIFY(!window()->SpeedButton3->isChecked());
    QVERIFY(window()->ListBox1->isVisible());
    QVERIFY(window()->ListBox1->selectedItems().isEmpty());
}

QTEST_MAIN(TestQuestWindow)
#include "tst_questwindow.moc"
