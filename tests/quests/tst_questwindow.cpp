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
    void leavingUnappliedSteps_data();
    void leavingUnappliedSteps();
    void undoneTicksAskNothing();

private:
    QuestWindow* window() const { return questWindow; }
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
    QVERIFY(!startAborted);
}

void TestQuestWindow::cleanup()
{
    questProfileModified = false;
    delete m_set;
    delete m_prompts;
    m_dir.reset();
}

void TestQuestWindow::openWindow()
{
    installQuestTexts();
    mainWindow->questAnalysisAction->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
}

void TestQuestWindow::newProfile()
{
    openWindow();
    window()->newAction->trigger();
    QCOMPARE(window()->normalList->count(), 59);
}

void TestQuestWindow::openProfile(const std::function<void(QuestProgress&)>& change)
{
    openWindow();
    const QString path = m_dir->filePath("Hero.qpd");
    writeProfile(path, "Hero", change);
    m_prompts->files = {path};
    window()->openAction->trigger();
    QCOMPARE(window()->characterName->text(), QStringLiteral("Hero"));
    QVERIFY(!questProfileModified);
}

void TestQuestWindow::apply(bool answer)
{
    m_prompts->clear();
    m_prompts->answers = {answer};
    window()->applyButton->click();
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Question), 1);
    QCOMPARE(m_prompts->records.first().caption, QStringLiteral("Attention - Security question to save"));
    QCOMPARE(m_prompts->records.first().text, QStringLiteral("Save informations?"));
}

void TestQuestWindow::shippedStepTextsFitTheirBoxes()
{
    // The shipped quests, as the window loaded them: every step text wraps
    // inside its box without a scroll bar, and the reward stays clear of the
    // two buttons.
    mainWindow->questAnalysisAction->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    window()->newAction->trigger();
    for (int n = 1; n <= QuestCount; ++n) {
        if (n == NormalQuestCount + 1) window()->eventButton->click();
        if (n <= NormalQuestCount)
            clickEntry(window()->normalList, n - 1);
        else
            clickEntry(window()->eventList, n - NormalQuestCount - 1);
        QCOMPARE(window()->shownRecord(), n);
        QListWidget* list = n <= NormalQuestCount ? window()->normalList : window()->eventList;
        const QString entry = list->currentItem()->text();
        QVERIFY2(list->fontMetrics().horizontalAdvance(entry) <= list->viewport()->width() - 6,
                 qPrintable(entry));
        QCoreApplication::processEvents();
        for (int k = 1; k <= 5; ++k) {
            QPlainTextEdit* stepText = window()->stepText(k);
            QVERIFY(!stepText->toPlainText().isEmpty());
            QVERIFY2(stepText->verticalScrollBar()->maximum() == 0, qPrintable(stepText->toPlainText()));
        }
        const QRect reward = window()->rewardLabel->geometry();
        QVERIFY(reward.right() < window()->allFinishedButton->x());
        QVERIFY(reward.bottom() < window()->questPanel->height());
        QVERIFY(reward.top() > window()->rewardCaption->y() + window()->rewardCaption->height() - 4);
        QVERIFY(window()->rewardLabel->heightForWidth(reward.width()) <= reward.height());
    }
}

void TestQuestWindow::panelShowsTheChosenQuest()
{
    newProfile();
    QVERIFY(window()->questPanel->isHidden());
    clickEntry(window()->normalList, 11);
    QVERIFY(window()->questPanel->isVisible());
    QCOMPARE(window()->questTitle->text(), QStringLiteral("Quest 12"));
    QCOMPARE(window()->levelLabel->text(), QStringLiteral("12"));
    QCOMPARE(window()->rewardLabel->text(), QStringLiteral("1200 Gold"));
    QCOMPARE(window()->stepText(1)->toPlainText(), QStringLiteral("Step one of quest 12"));
    QCOMPARE(window()->stepText(5)->toPlainText(), QStringLiteral("Step five of quest 12"));
    QVERIFY(window()->applyButton->isEnabled());
    QVERIFY(window()->allFinishedButton->isEnabled());

    window()->eventButton->click();
    clickEntry(window()->eventList, 3);
    QCOMPARE(window()->questTitle->text(), QStringLiteral("Event Quest 4"));
    QCOMPARE(window()->levelLabel->text(), QStringLiteral("63"));
    QCOMPARE(window()->stepText(3)->toPlainText(), QStringLiteral("Step three of quest 63"));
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
    clickEntry(window()->normalList, quest - 1);
    for (const int k : clicks)
        window()->stepBox(k)->click();
    QCOMPARE(ticks(window()), expected);
    // Ticking stores nothing and marks nothing as changed.
    QCOMPARE(window()->progress().record(quest).step(1), QStringLiteral("false"));
    QVERIFY(!window()->saveAction->isEnabled());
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
    clickEntry(window()->normalList, quest - 1);
    QCOMPARE(ticks(window()), expectedTicks);
    QCOMPARE(enabled(window()), expectedEnabled);
    QVERIFY(window()->applyButton->isEnabled());
}

void TestQuestWindow::applyStoresTickedStepsOnly()
{
    newProfile();
    clickEntry(window()->normalList, 0);
    window()->stepBox(1)->click();
    window()->stepBox(2)->click();
    apply(true);
    const QuestProgressRecord& r = window()->progress().record(1);
    QCOMPARE(r.status, (std::array<QString, 6>{"false", "true", "true", "false", "false", "false"}));
    QCOMPARE(enabled(window()), QStringLiteral("00111"));
    QCOMPARE(window()->normalList->item(0)->text(), QStringLiteral("Quest   1 still open! =>"));
    QVERIFY(questProfileModified);
    QVERIFY(window()->saveAsAction->isEnabled());
    QVERIFY(!window()->saveAction->isEnabled()); // a new profile has no file yet

    // Shown again, the stored steps are the chain.
    clickEntry(window()->normalList, 1);
    clickEntry(window()->normalList, 0);
    QCOMPARE(ticks(window()), QStringLiteral("11000"));
}

void TestQuestWindow::applyFinishesAQuestWithMissingSteps()
{
    newProfile();
    clickEntry(window()->normalList, 1);
    for (QCheckBox* box : {window()->stepBox(1), window()->stepBox(2), window()->stepBox(3)})
        box->click();
    QCOMPARE(ticks(window()), QStringLiteral("11111"));
    apply(true);
    QCOMPARE(window()->progress().record(2).status,
             (std::array<QString, 6>{"true", "true", "true", "true", "true", "true"}));
    QCOMPARE(window()->normalList->item(1)->text(), QStringLiteral("Quest   2 finish!"));
    QCOMPARE(enabled(window()), QStringLiteral("00000"));
    QCOMPARE(window()->progress().record(1).done(), QStringLiteral("false"));
}

void TestQuestWindow::applyAnsweredNoStoresNothing()
{
    openProfile({});
    clickEntry(window()->normalList, 0);
    window()->stepBox(1)->click();
    apply(false);
    QCOMPARE(window()->progress().record(1).step(1), QStringLiteral("false"));
    QVERIFY(!questProfileModified);
    QVERIFY(!window()->saveAction->isEnabled());
    QVERIFY(!window()->saveAsAction->isEnabled());
    QCOMPARE(ticks(window()), QStringLiteral("10000"));
    QCOMPARE(enabled(window()), QStringLiteral("11111"));
}

void TestQuestWindow::applyOnAFinishedQuestChangesNoStatus()
{
    openProfile([](QuestProgress& p) { setAll(p.record(5), "true"); });
    QCOMPARE(window()->normalList->item(4)->text(), QStringLiteral("Quest   5 finish!"));
    clickEntry(window()->normalList, 4);
    const QuestProgressRecord before = window()->progress().record(5);
    apply(true);
    QCOMPARE(window()->progress().record(5).status, before.status);
    QVERIFY(questProfileModified);
    QVERIFY(window()->saveAction->isEnabled());
    QVERIFY(window()->saveAsAction->isEnabled());
}

void TestQuestWindow::allFinishTicksEveryStepWithoutStoring()
{
    newProfile();
    clickEntry(window()->normalList, 0);
    window()->allFinishedButton->click();
    QCOMPARE(ticks(window()), QStringLiteral("11111"));
    QCOMPARE(window()->progress().record(1).done(), QStringLiteral("false"));
    QCOMPARE(window()->progress().record(1).step(5), QStringLiteral("false"));
    QVERIFY(!window()->saveAction->isEnabled());
    apply(true);
    QVERIFY(window()->progress().record(1).isDone());
    QCOMPARE(window()->normalList->item(0)->text(), QStringLiteral("Quest   1 finish!"));
}

void TestQuestWindow::orderLockFromAReadProfile()
{
    openProfile([](QuestProgress& p) { setAll(p.record(60), "true"); });
    window()->eventButton->click();
    QCOMPARE(window()->eventList->item(0)->text(), QStringLiteral("Event Quest 1 finish!"));
    struct Case {
        int index;
        bool locked;
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{8, true}}) {
        clickEntry(window()->eventList, c.index);
        QCOMPARE(window()->shownRecord(), 60 + c.index);
        QCOMPARE(window()->applyButton->isEnabled(), !c.locked);
        QCOMPARE(window()->allFinishedButton->isEnabled(), !c.locked);
        if (c.locked) QCOMPARE(enabled(window()), QStringLiteral("00000"));
    }
    // Normal quests have no such lock.
    window()->normalButton->click();
    clickEntry(window()->normalList, 30);
    QVERIFY(window()->applyButton->isEnabled());
}

void TestQuestWindow::orderLockLiftsAfterApply()
{
    newProfile();
    window()->eventButton->click();
    clickEntry(window()->eventList, 1);
    QVERIFY(!window()->applyButton->isEnabled());
    QCOMPARE(enabled(window()), QStringLiteral("00000"));

    clickEntry(window()->eventList, 0);
    QVERIFY(window()->applyButton->isEnabled());
    window()->allFinishedButton->click();
    apply(true);
    QCOMPARE(window()->eventList->item(0)->text(), QStringLiteral("Event Quest 1 finish!"));

    clickEntry(window()->eventList, 1);
    QVERIFY(window()->applyButton->isEnabled());
    QCOMPARE(enabled(window()), QStringLiteral("11111"));
    clickEntry(window()->eventList, 2);
    QVERIFY(!window()->applyButton->isEnabled());
}

void TestQuestWindow::applyWithoutSelectedEntryActsOnTheShownQuest()
{
    newProfile();
    clickEntry(window()->normalList, 6);
    // The button of the list already shown clears the selection but keeps
    // the quest panel.
    window()->normalButton->click();
    QVERIFY(window()->normalList->selectedItems().isEmpty());
    QVERIFY(window()->questPanel->isVisible());
    QCOMPARE(window()->questTitle->text(), QStringLiteral("Quest 7"));

    window()->allFinishedButton->click();
    apply(true);
    for (int n = 1; n <= QuestCount; ++n)
        QCOMPARE(window()->progress().record(n).isDone(), n == 7);
    QCOMPARE(window()->normalList->item(6)->text(), QStringLiteral("Quest   7 finish!"));
    QCOMPARE(window()->normalList->item(0)->text(), QStringLiteral("Quest   1 still open! =>"));
}

void TestQuestWindow::clickBelowTheEntriesChangesNothing()
{
    newProfile();
    window()->eventButton->click();
    clickEntry(window()->eventList, 0);
    window()->stepBox(1)->click();
    QListWidget* list = window()->eventList;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, list->viewport()->height() - 10));
    QCOMPARE(window()->shownRecord(), 60);
    QVERIFY(window()->questPanel->isVisible());
    apply(true);
    QVERIFY(window()->progress().record(60).isStepDone(1));
    QCOMPARE(window()->progress().record(61).step(1), QStringLiteral("false"));
}

void TestQuestWindow::listButtons()
{
    newProfile();
    QVERIFY(window()->normalButton->isChecked());
    QVERIFY(window()->normalList->isVisible());
    QVERIFY(window()->eventList->isHidden());
    clickEntry(window()->normalList, 3);

    window()->eventButton->click();
    QVERIFY(window()->questPanel->isHidden());
    QVERIFY(window()->eventButton->isChecked());
    QVERIFY(!window()->normalButton->isChecked());
    QVERIFY(window()->eventList->isVisible());
    QVERIFY(window()->normalList->isHidden());

    // A click on the button that is down keeps it down.
    window()->eventButton->click();
    QVERIFY(window()->eventButton->isChecked());
    QVERIFY(window()->eventList->isVisible());

    window()->normalButton->click();
    QVERIFY(window()->normalButton->isChecked());
    QVERIFY(!window()->eventButton->isChecked());
    QVERIFY(window()->normalList->isVisible());
    QVERIFY(window()->normalList->selectedItems().isEmpty());
}

void TestQuestWindow::leavingUnappliedSteps_data()
{
    QTest::addColumn<QString>("leave");
    QTest::addColumn<bool>("yes");
    for (const char* leave : {"other entry", "other list", "New", "Open", "close window", "end program"}) {
        QTest::addRow("%s, Yes", leave) << QString::fromLatin1(leave) << true;
        QTest::addRow("%s, No", leave) << QString::fromLatin1(leave) << false;
    }
}

void TestQuestWindow::leavingUnappliedSteps()
{
    // Ticks the player made and did not apply are not dropped without a word,
    // whichever way the quest panel is left.
    QFETCH(QString, leave);
    QFETCH(bool, yes);
    openProfile({});
    clickEntry(window()->normalList, 0);
    window()->stepBox(1)->click();
    window()->stepBox(2)->click();
    m_prompts->clear();
    m_prompts->answers = {yes}; // every later question is answered No

    if (leave == QLatin1String("other entry"))
        clickEntry(window()->normalList, 2);
    else if (leave == QLatin1String("other list"))
        window()->eventButton->click();
    else if (leave == QLatin1String("New"))
        window()->newAction->trigger();
    else if (leave == QLatin1String("Open"))
        window()->openAction->trigger(); // the file dialog is cancelled
    else if (leave == QLatin1String("close window"))
        window()->closeAction->trigger();
    else
        mainWindow->closeWindow();

    QVERIFY(!m_prompts->records.isEmpty());
    const ScriptedPrompts::Record asked = m_prompts->records.first();
    QCOMPARE(int(asked.kind), int(ScriptedPrompts::Kind::Question));
    QCOMPARE(asked.caption, QStringLiteral("Attention - Security question to save"));
    QCOMPARE(asked.text,
             QStringLiteral("The steps of Quest 1 were changed but not applied. Apply them now?"));
    // Then the questions that were there before: the close question of the
    // program always, those about an unsaved profile once Yes made it one.
    const bool leavesProfile = leave == QLatin1String("New") || leave == QLatin1String("Open") ||
                               leave == QLatin1String("close window");
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Question),
             1 + int(leave == QLatin1String("end program") || (yes && leavesProfile)));

    // Yes applies as Apply does; No leaves the stored steps as they were. A
    // discarded profile (New after No) holds no steps either way.
    const QString stored = yes ? QStringLiteral("true") : QStringLiteral("false");
    QCOMPARE(window()->progress().record(1).step(1), stored);
    QCOMPARE(window()->progress().record(1).step(2), stored);
    QCOMPARE(questProfileModified, yes || leave == QLatin1String("New"));
    if (yes) {
        QVERIFY(window()->saveAction->isEnabled());
        QCOMPARE(window()->normalList->item(0)->text(), questEntry(1, window()->progress().record(1)));
    }
    if (leave == QLatin1String("end program")) {
        // The close question knows about the applied, unsaved steps.
        QCOMPARE(m_prompts->last(ScriptedPrompts::Kind::Question)->text,
                 yes ? QStringLiteral("Are you sure to close the programm without save your quest profil?")
                     : QStringLiteral("Are you sure to close the Programm?"));
    }
    // Nothing is asked twice.
    m_prompts->clear();
    window()->closeWindow();
    QVERIFY(m_prompts->count(ScriptedPrompts::Kind::Question) <= 1);
    QVERIFY(m_prompts->records.isEmpty() || m_prompts->records.first().text != asked.text);
}

void TestQuestWindow::undoneTicksAskNothing()
{
    openProfile({});
    clickEntry(window()->normalList, 0);
    window()->stepBox(1)->click();
    window()->stepBox(1)->click();
    m_prompts->clear();
    clickEntry(window()->normalList, 1);
    window()->eventButton->click();
    window()->closeAction->trigger();
    QCOMPARE(m_prompts->records.size(), 0);
    QVERIFY(window()->isHidden());
}

QTEST_MAIN(TestQuestWindow)
#include "tst_questwindow.moc"
