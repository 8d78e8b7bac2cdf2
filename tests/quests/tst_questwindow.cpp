// The quest analysis window's lists and quest panel, driven through its real
// widgets: the box rules, the chain of stored steps, missing steps, Apply and
// "All finish!", the event order lock and the two list buttons.

#include "QuestWindowSupport.h"
#include "ScriptedPrompts.h"
#include "gamedata/Installation.h"
#include "quests/QuestRules.h"
#include "shell/MainWindow.h"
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

// Each test starts with newProfile() or openProfile(), which also show the window, then works the
// widgets through the finders of questtest. What the player sees is read from the boxes and list
// entries, what is stored from window().progress(). A tick and a stored step are different things
// here: only Apply, answered with Yes, turns the one into the other.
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
    // Valid only after openWindow() or useWindowSet(); before that m_window is null.
    QuestWindow& window() const { return *m_window; }
    // The quest window of the program's window set, over the test's quest
    // texts, in place of a window of its own: for a test that also ends the
    // program through the main window.
    void useWindowSet();
    // Shows the quest window, first creating it alone over m_data unless the
    // test uses the window set, whose main window then shows it.
    void openWindow();
    // Leaves a profile without a file, so Save stays disabled even after Apply. Tests that need
    // Save enabled use openProfile().
    void newProfile();
    // Writes a profile file for "Hero" and opens it through the window's own action. The callback
    // sets the stored status the test starts from; an empty one is passed where none is needed.
    void openProfile(const std::function<void(QuestProgress&)>& change);
    // Clicks Apply and gives the answer to its security question, checking that this question is
    // the only one asked.
    void apply(bool answer);

    std::unique_ptr<QTemporaryDir> m_dir;
    // The windows ask through this object by reference, so it has to outlive them.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    // Has to be complete before openWindow() or useWindowSet(), which build the windows from it.
    GameData m_data;
    std::unique_ptr<QuestWindow> m_ownWindow;
    std::unique_ptr<WindowSet> m_set;
    // Does not own the window: it points into either m_ownWindow or m_set, whichever the test
    // uses.
    QuestWindow* m_window = nullptr;
};

// Runs before every test and every data row, so no profile, settings file or scripted answer
// carries over from one row to the next.
void TestQuestWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_data = questTexts();
}

void TestQuestWindow::cleanup()
{
    // The order matters: first the pointer that would dangle, then the windows, then the prompts
    // they refer to, and the folder last, when no window is left that could still use a file in
    // it.
    m_window = nullptr;
    m_ownWindow.reset();
    m_set.reset();
    m_prompts.reset();
    m_dir.reset();
}

void TestQuestWindow::useWindowSet()
{
    // Call this before openWindow(), newProfile() or openProfile(). With m_set filled,
    // openWindow() takes the way through the main window; called later, it would leave the test
    // with two quest windows.
    WindowSet::Options options;
    options.gameData = m_data;
    m_set = std::make_unique<WindowSet>(*m_prompts, std::move(options));
    // Without a completed start the main window and the quest window could not be relied on, so
    // the test ends here.
    QVERIFY(!m_set->startStopped());
    m_window = &m_set->questWindow();
}

void TestQuestWindow::openWindow()
{
    if (m_set) {
        // The action is looked up by its object name, so renaming it in the main window breaks
        // this test at the next check and not with a null pointer.
        QAction* questAnalysis = m_set->mainWindow().findChild<QAction*>(QStringLiteral("QuestAnalyse1"));
        QVERIFY(questAnalysis);
        questAnalysis->trigger();
    } else {
        // A window that exists already is shown again instead of being replaced, which keeps its
        // profile and the m_window pointer.
        if (!m_window) {
            m_ownWindow =
                std::make_unique<QuestWindow>(m_data, zor::Installation().questProfileFolder(),
                                              m_dir->filePath("zor-world.ini"), *m_prompts);
            m_window = m_ownWindow.get();
        }
        window().showWindow();
    }
    // Clicks sent to a viewport and sizes read from a layout mean something only once the window
    // is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
}

void TestQuestWindow::newProfile()
{
    openWindow();
    newAction(window())->trigger();
    // Only normal quests are in this list; the nine event quests have a list of their own.
    QCOMPARE(normalList(window())->count(), 59);
}

void TestQuestWindow::openProfile(const std::function<void(QuestProgress&)>& change)
{
    openWindow();
    const QString path = m_dir->filePath("Hero.qpd");
    writeProfile(path, "Hero", change);
    // The scripted answer for the file dialog has to be in place before the action is triggered,
    // as the dialog is answered within that call.
    m_prompts->files = {path};
    openAction(window())->trigger();
    QCOMPARE(characterName(window())->text(), QStringLiteral("Hero"));
    // Reading a profile must not mark it as changed. Tests that later check isProfileModified()
    // rely on this starting point.
    QVERIFY(!window().isProfileModified());
}

void TestQuestWindow::apply(bool answer)
{
    // Drops what earlier steps of the test recorded, so that the count of one below concerns this
    // click alone.
    m_prompts->clear();
    m_prompts->answers = {answer};
    applyButton(window())->click();
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Question), 1);
    QCOMPARE(m_prompts->records.first().caption, QStringLiteral("Attention - Security question to save"));
    QCOMPARE(m_prompts->records.first().text, QStringLiteral("Save informations?"));
}

void TestQuestWindow::shippedStepTextsFitTheirBoxes()
{
    // The shipped quests, as the program loads them: every step text wraps
    // inside its box without a scroll bar, and the reward stays clear of the
    // two buttons.
    m_data = GameData();
    // loadQuests() reports a failure as text, so an empty string means success. It has to run
    // before openWindow(), which creates the window over m_data.
    QCOMPARE(m_data.loadQuests(zor::Installation()), QString());
    openWindow();
    newAction(window())->trigger();
    for (int n = 1; n <= QuestCount; ++n) {
        // The event list is hidden until its button is clicked, so the switch comes exactly at the
        // first event quest, before its entry is clicked.
        if (n == NormalQuestCount + 1) eventButton(window())->click();
        if (n <= NormalQuestCount)
            clickEntry(normalList(window()), n - 1);
        else
            clickEntry(eventList(window()), n - NormalQuestCount - 1);
        // Rows count from 0 in each list and records from 1 across both: record 61 is row 61 - 59
        // - 1 = 1 of the event list.
        QCOMPARE(window().shownRecord(), n);
        QListWidget* list = n <= NormalQuestCount ? normalList(window()) : eventList(window());
        const QString entry = list->currentItem()->text();
        // The entry's text has to stay at least six pixels narrower than the list's visible area,
        // so that it is not cut off.
        QVERIFY2(list->fontMetrics().horizontalAdvance(entry) <= list->viewport()->width() - 6,
                 qPrintable(entry));
        // Lets the layout take in the new texts. Without it the scroll bars and the label geometry
        // could still be those of the quest before.
        QCoreApplication::processEvents();
        for (int k = 1; k <= 5; ++k) {
            QPlainTextEdit* step = stepText(window(), k);
            QVERIFY(!step->toPlainText().isEmpty());
            // A maximum of 0 means there is nothing to scroll to, so the whole wrapped text is
            // visible.
            QVERIFY2(step->verticalScrollBar()->maximum() == 0, qPrintable(step->toPlainText()));
        }
        const QRect reward = rewardLabel(window())->geometry();
        QVERIFY(reward.right() < allFinishedButton(window())->x());
        QVERIFY(reward.bottom() < questPanel(window())->height());
        // The label may reach up to four pixels into the caption's box, but not further.
        QVERIFY(reward.top() > rewardCaption(window())->y() + rewardCaption(window())->height() - 4);
        // heightForWidth() gives the height the wrapped reward needs at its present width. Being
        // in the right place is not enough if the last line is cut off.
        QVERIFY(rewardLabel(window())->heightForWidth(reward.width()) <= reward.height());
    }
}

void TestQuestWindow::panelShowsTheChosenQuest()
{
    newProfile();
    // A new profile shows no quest until an entry is chosen.
    QVERIFY(questPanel(window())->isHidden());
    // Row 11 is quest 12, as rows count from 0.
    clickEntry(normalList(window()), 11);
    QVERIFY(questPanel(window())->isVisible());
    QCOMPARE(questTitle(window())->text(), QStringLiteral("Quest 12"));
    QCOMPARE(levelLabel(window())->text(), QStringLiteral("12"));
    QCOMPARE(rewardLabel(window())->text(), QStringLiteral("1200 Gold"));
    QCOMPARE(stepText(window(), 1)->toPlainText(), QStringLiteral("Step one of quest 12"));
    QCOMPARE(stepText(window(), 5)->toPlainText(), QStringLiteral("Step five of quest 12"));
    QVERIFY(applyButton(window())->isEnabled());
    QVERIFY(allFinishedButton(window())->isEnabled());

    eventButton(window())->click();
    // Row 3 of the event list is record 59 + 3 + 1 = 63. The title counts within the event quests
    // and says 4, while the level and step texts show that record 63 was looked up.
    clickEntry(eventList(window()), 3);
    QCOMPARE(questTitle(window())->text(), QStringLiteral("Event Quest 4"));
    QCOMPARE(levelLabel(window())->text(), QStringLiteral("63"));
    QCOMPARE(stepText(window(), 3)->toPlainText(), QStringLiteral("Step three of quest 63"));
}

void TestQuestWindow::boxRules_data()
{
    QTest::addColumn<int>("quest");
    // The clicks are box numbers from 1 to 5, made in this order. The expected text has one digit
    // per box, 1 for ticked.
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("expected");
    // Quest 1 has five steps, quest 2 lacks steps 4 and 5, quest 3 lacks step 3.
    QTest::newRow("step 1") << 1 << QList<int>{1} << "10000";
    QTest::newRow("step 2 before step 1") << 1 << QList<int>{2} << "00000";
    QTest::newRow("step 3 before step 2") << 1 << QList<int>{1, 3} << "10000";
    QTest::newRow("all in order") << 1 << QList<int>{1, 2, 3, 4, 5} << "11111";
    // Boxes 1 to 3 are ticked, then the click on 5 is refused because 4 is open.
    QTest::newRow("step 5 needs step 4") << 1 << QList<int>{1, 2, 3, 5} << "11100";
    QTest::newRow("unticking 2 unticks 3 to 5") << 1 << QList<int>{1, 2, 3, 4, 5, 2} << "10000";
    QTest::newRow("unticking 4 unticks 5") << 1 << QList<int>{1, 2, 3, 4, 5, 4} << "11100";
    QTest::newRow("unticking 5 unticks nothing") << 1 << QList<int>{1, 2, 3, 4, 5, 5} << "11110";
    QTest::newRow("unticking 1 unticks all") << 1 << QList<int>{1, 2, 3, 1} << "00000";
    // Steps the quest does not have appear ticked from the start, so they never stand in the way
    // of finishing it.
    QTest::newRow("missing steps shown ticked") << 2 << QList<int>{} << "00011";
    QTest::newRow("missing steps cannot be clicked") << 2 << QList<int>{4, 5} << "00011";
    QTest::newRow("unticking keeps missing steps") << 2 << QList<int>{1, 2, 3, 2} << "10011";
    // Traced: the panel starts at 00100 because step 3 is missing, then 10100, 11100, 11110 and
    // 11111. Box 4 accepts its click as the missing step 3 counts as done.
    QTest::newRow("a missing step counts as ticked") << 3 << QList<int>{1, 2, 4, 5} << "11111";
    // Unticking 1 takes 2, 4 and 5 with it but passes over box 3, which shows a missing step and
    // stays ticked.
    QTest::newRow("unticking skips a missing step") << 3 << QList<int>{1, 2, 4, 5, 1} << "00100";
    // If a "-" in step 1 were treated as missing, box 1 would show ticked and the click on 2 would
    // be accepted. Neither happens.
    QTest::newRow("\"-\" as step 1 is a step") << 3 << QList<int>{2} << "00100";
}

void TestQuestWindow::boxRules()
{
    QFETCH(int, quest);
    QFETCH(QList<int>, clicks);
    QFETCH(QString, expected);
    newProfile();
    clickEntry(normalList(window()), quest - 1);
    // click() does nothing on a disabled box, which is how missing steps resist it. A step out of
    // order is different: its box is enabled and the click itself is turned down.
    for (const int k : clicks)
        stepBox(window(), k)->click();
    QCOMPARE(ticks(window()), expected);
    // Ticking stores nothing and marks nothing as changed.
    QCOMPARE(window().progress().record(quest).step(1), QStringLiteral("false"));
    QVERIFY(!saveAction(window())->isEnabled());
}

void TestQuestWindow::chain_data()
{
    QTest::addColumn<int>("quest");
    // The first value is the finished mark and the other five are the steps, in the order of the
    // status array.
    QTest::addColumn<QStringList>("status"); // a, t1 .. t5
    QTest::addColumn<QString>("expectedTicks");
    // One digit per box again, 1 for a box the player can click. A stored step is ticked and
    // locked.
    QTest::addColumn<QString>("expectedEnabled");
    const QString f = "false", t = "true";
    QTest::newRow("nothing stored") << 1 << QStringList{f, f, f, f, f, f} << "00000"
                                    << "11111";
    QTest::newRow("step 1 stored") << 1 << QStringList{f, t, f, f, f, f} << "10000"
                                   << "01111";
    // Steps 2 and 3 are stored, but without step 1 they do not show. Their boxes stay open, so the
    // player can tick the chain anew.
    QTest::newRow("chain stops at step 1") << 1 << QStringList{f, f, t, t, f, f} << "00000"
                                           << "11111";
    QTest::newRow("steps 1 to 3 stored") << 1 << QStringList{f, t, t, t, f, f} << "11100"
                                         << "00011";
    // With every step stored but no finished mark, the chain fills boxes 1 to 4 and leaves the
    // fifth open, so the player can still tick it and finish the quest by Apply.
    QTest::newRow("box 5 never by the chain") << 1 << QStringList{f, t, t, t, t, t} << "11110"
                                              << "00001";
    QTest::newRow("finished") << 1 << QStringList{t, t, t, t, t, t} << "11111"
                              << "00000";
    // An empty value breaks the display at its step even in a finished quest, unlike "false" in
    // the next row, which shows as ticked. All boxes are locked in both cases.
    QTest::newRow("finished, one step empty") << 1 << QStringList{t, t, t, "", t, t} << "11000"
                                              << "00000";
    QTest::newRow("finished, steps open") << 1 << QStringList{t, f, f, f, f, f} << "11111"
                                          << "00000";
    // The comparison is exact, so "True" counts neither as the finished mark nor as a done step.
    QTest::newRow("True is not finished") << 1 << QStringList{"True", "True", f, f, f, f} << "00000"
                                          << "11111";
    QTest::newRow("Default is open") << 1
                                     << QStringList{f, "Default", "Default", "Default", "Default", "Default"}
                                     << "00000"
                                     << "11111";
    // Boxes 4 and 5 are ticked and locked because the steps are missing, box 1 because it is
    // stored. Only 2 and 3 are left to click.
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
    // The status goes through a file and is read back, so a row also shows that odd values such as
    // "True" or an empty one survive with their meaning.
    openProfile([&](QuestProgress& p) {
        for (int i = 0; i < 6; ++i)
            p.record(quest).status[i] = status[i];
    });
    clickEntry(normalList(window()), quest - 1);
    QCOMPARE(ticks(window()), expectedTicks);
    QCOMPARE(enabled(window()), expectedEnabled);
    // Apply stays enabled in every row, even for a finished quest with all boxes locked.
    QVERIFY(applyButton(window())->isEnabled());
}

void TestQuestWindow::applyStoresTickedStepsOnly()
{
    newProfile();
    clickEntry(normalList(window()), 0);
    stepBox(window(), 1)->click();
    stepBox(window(), 2)->click();
    apply(true);
    const QuestProgressRecord& r = window().progress().record(1);
    // Two of five steps are ticked, so the finished mark in front stays "false".
    QCOMPARE(r.status, (std::array<QString, 6>{"false", "true", "true", "false", "false", "false"}));
    // The applied steps lock at once, without the quest being chosen again.
    QCOMPARE(enabled(window()), QStringLiteral("00111"));
    QCOMPARE(normalList(window())->item(0)->text(), QStringLiteral("Quest   1 still open! =>"));
    QVERIFY(window().isProfileModified());
    QVERIFY(saveAsAction(window())->isEnabled());
    QVERIFY(!saveAction(window())->isEnabled()); // a new profile has no file yet

    // Shown again, the stored steps are the chain.
    clickEntry(normalList(window()), 1);
    clickEntry(normalList(window()), 0);
    QCOMPARE(ticks(window()), QStringLiteral("11000"));
}

void TestQuestWindow::applyFinishesAQuestWithMissingSteps()
{
    newProfile();
    clickEntry(normalList(window()), 1);
    // Three clicks complete the quest, as steps 4 and 5 are missing and already ticked.
    for (QCheckBox* box : {stepBox(window(), 1), stepBox(window(), 2), stepBox(window(), 3)})
        box->click();
    QCOMPARE(ticks(window()), QStringLiteral("11111"));
    apply(true);
    // All boxes being ticked sets the finished mark too, and the missing steps are stored as
    // "true" like real ones.
    QCOMPARE(window().progress().record(2).status,
             (std::array<QString, 6>{"true", "true", "true", "true", "true", "true"}));
    QCOMPARE(normalList(window())->item(1)->text(), QStringLiteral("Quest   2 finish!"));
    QCOMPARE(enabled(window()), QStringLiteral("00000"));
    // Only the shown quest is written; its neighbour keeps its status.
    QCOMPARE(window().progress().record(1).done(), QStringLiteral("false"));
}

void TestQuestWindow::applyAnsweredNoStoresNothing()
{
    // A profile read from a file is needed here: it starts unmodified with Save and Save as
    // disabled, so a wrong change of state would show.
    openProfile({});
    clickEntry(normalList(window()), 0);
    stepBox(window(), 1)->click();
    apply(false);
    QCOMPARE(window().progress().record(1).step(1), QStringLiteral("false"));
    QVERIFY(!window().isProfileModified());
    QVERIFY(!saveAction(window())->isEnabled());
    QVERIFY(!saveAsAction(window())->isEnabled());
    // No keeps the player's tick on the screen. Its box is not locked either, because nothing was
    // stored.
    QCOMPARE(ticks(window()), QStringLiteral("10000"));
    QCOMPARE(enabled(window()), QStringLiteral("11111"));
}

void TestQuestWindow::applyOnAFinishedQuestChangesNoStatus()
{
    openProfile([](QuestProgress& p) { setAll(p.record(5), "true"); });
    QCOMPARE(normalList(window())->item(4)->text(), QStringLiteral("Quest   5 finish!"));
    clickEntry(normalList(window()), 4);
    // This must be a copy. A reference would follow the record through Apply and the comparison
    // below could not fail.
    const QuestProgressRecord before = window().progress().record(5);
    apply(true);
    QCOMPARE(window().progress().record(5).status, before.status);
    // Applying marks the profile as changed even when no status differs, and with a file behind it
    // both save actions become available.
    QVERIFY(window().isProfileModified());
    QVERIFY(saveAction(window())->isEnabled());
    QVERIFY(saveAsAction(window())->isEnabled());
}

void TestQuestWindow::allFinishTicksEveryStepWithoutStoring()
{
    newProfile();
    clickEntry(normalList(window()), 0);
    allFinishedButton(window())->click();
    QCOMPARE(ticks(window()), QStringLiteral("11111"));
    // The button only ticks the boxes. Neither the finished mark nor a step reaches the profile
    // before Apply.
    QCOMPARE(window().progress().record(1).done(), QStringLiteral("false"));
    QCOMPARE(window().progress().record(1).step(5), QStringLiteral("false"));
    QVERIFY(!saveAction(window())->isEnabled());
    apply(true);
    QVERIFY(window().progress().record(1).isDone());
    QCOMPARE(normalList(window())->item(0)->text(), QStringLiteral("Quest   1 finish!"));
}

void TestQuestWindow::orderLockFromAReadProfile()
{
    // Record 60 is the first event quest, 59 + 1. With it finished, only the second one is
    // released.
    openProfile([](QuestProgress& p) { setAll(p.record(60), "true"); });
    eventButton(window())->click();
    QCOMPARE(eventList(window())->item(0)->text(), QStringLiteral("Event Quest 1 finish!"));
    struct Case {
        int index;
        bool locked;
    };
    // Row 0 has no quest before it, row 1 follows the finished one, and rows 2 and 8 follow open
    // ones and are locked.
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{8, true}}) {
        clickEntry(eventList(window()), c.index);
        QCOMPARE(window().shownRecord(), 60 + c.index);
        QCOMPARE(applyButton(window())->isEnabled(), !c.locked);
        QCOMPARE(allFinishedButton(window())->isEnabled(), !c.locked);
        // Checked for the locked quests only. Row 0 has all its boxes disabled as well, but
        // because it is finished, so there only the two buttons tell the difference.
        if (c.locked) QCOMPARE(enabled(window()), QStringLiteral("00000"));
    }
    // Normal quests have no such lock.
    normalButton(window())->click();
    // Row 30 is quest 31. The thirty quests before it are all open, which would lock it under the
    // event rule.
    clickEntry(normalList(window()), 30);
    QVERIFY(applyButton(window())->isEnabled());
}

void TestQuestWindow::orderLockLiftsAfterApply()
{
    newProfile();
    eventButton(window())->click();
    clickEntry(eventList(window()), 1);
    // In a new profile the first event quest is open, so the second is locked from the beginning.
    QVERIFY(!applyButton(window())->isEnabled());
    QCOMPARE(enabled(window()), QStringLiteral("00000"));

    clickEntry(eventList(window()), 0);
    QVERIFY(applyButton(window())->isEnabled());
    allFinishedButton(window())->click();
    apply(true);
    QCOMPARE(eventList(window())->item(0)->text(), QStringLiteral("Event Quest 1 finish!"));

    // Choosing the entry again shows its state after the change: the lock was lifted by Apply,
    // without saving or reopening the profile.
    clickEntry(eventList(window()), 1);
    QVERIFY(applyButton(window())->isEnabled());
    QCOMPARE(enabled(window()), QStringLiteral("11111"));
    // The lock moves on by one quest only, since the second event quest is still open.
    clickEntry(eventList(window()), 2);
    QVERIFY(!applyButton(window())->isEnabled());
}

void TestQuestWindow::applyWithoutSelectedEntryActsOnTheShownQuest()
{
    newProfile();
    clickEntry(normalList(window()), 6);
    // The button of the list already shown clears the selection but keeps
    // the quest panel.
    normalButton(window())->click();
    QVERIFY(normalList(window())->selectedItems().isEmpty());
    QVERIFY(questPanel(window())->isVisible());
    QCOMPARE(questTitle(window())->text(), QStringLiteral("Quest 7"));

    allFinishedButton(window())->click();
    apply(true);
    // Goes through every record, since an Apply that fell back to row 0 or another default without
    // a selection would write to the wrong quest.
    for (int n = 1; n <= QuestCount; ++n)
        QCOMPARE(window().progress().record(n).isDone(), n == 7);
    QCOMPARE(normalList(window())->item(6)->text(), QStringLiteral("Quest   7 finish!"));
    QCOMPARE(normalList(window())->item(0)->text(), QStringLiteral("Quest   1 still open! =>"));
}

void TestQuestWindow::clickBelowTheEntriesChangesNothing()
{
    newProfile();
    eventButton(window())->click();
    clickEntry(eventList(window()), 0);
    stepBox(window(), 1)->click();
    QListWidget* list = eventList(window());
    // The point lies ten pixels above the lower edge of the visible list, beneath the nine short
    // rows, so it hits no entry.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, list->viewport()->height() - 10));
    QCOMPARE(window().shownRecord(), 60);
    QVERIFY(questPanel(window())->isVisible());
    // The tick made before the stray click must still be there, and Apply must still write to
    // record 60.
    apply(true);
    QVERIFY(window().progress().record(60).isStepDone(1));
    QCOMPARE(window().progress().record(61).step(1), QStringLiteral("false"));
}

void TestQuestWindow::listButtons()
{
    newProfile();
    QVERIFY(normalButton(window())->isChecked());
    QVERIFY(normalList(window())->isVisible());
    QVERIFY(eventList(window())->isHidden());
    // A quest is chosen first, so that the panel is open and there is something for the switch of
    // lists to hide.
    clickEntry(normalList(window()), 3);

    eventButton(window())->click();
    QVERIFY(questPanel(window())->isHidden());
    QVERIFY(eventButton(window())->isChecked());
    QVERIFY(!normalButton(window())->isChecked());
    QVERIFY(eventList(window())->isVisible());
    QVERIFY(normalList(window())->isHidden());

    // A click on the button that is down keeps it down.
    eventButton(window())->click();
    QVERIFY(eventButton(window())->isChecked());
    QVERIFY(eventList(window())->isVisible());

    normalButton(window())->click();
    QVERIFY(normalButton(window())->isChecked());
    QVERIFY(!eventButton(window())->isChecked());
    QVERIFY(normalList(window())->isVisible());
    // Coming back does not restore the earlier choice of quest 4; the list starts without a
    // selection.
    QVERIFY(normalList(window())->selectedItems().isEmpty());
}

void TestQuestWindow::leavingUnappliedSteps_data()
{
    QTest::addColumn<QString>("leave");
    QTest::addColumn<bool>("yes");
    // Six ways of leaving with two answers each make twelve rows.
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
    // Comes before openProfile(), which otherwise would create a window of its own with no main
    // window to end the program through.
    useWindowSet();
    // An opened profile has a file and starts unmodified, so after Yes the change shows in both
    // isProfileModified() and the Save action.
    openProfile({});
    clickEntry(normalList(window()), 0);
    stepBox(window(), 1)->click();
    stepBox(window(), 2)->click();
    // Whatever opening the profile recorded is dropped, so the first record afterwards is the
    // question about the steps.
    m_prompts->clear();
    m_prompts->answers = {yes}; // every later question is answered No

    if (leave == QLatin1String("other entry"))
        clickEntry(normalList(window()), 2);
    else if (leave == QLatin1String("other list"))
        eventButton(window())->click();
    else if (leave == QLatin1String("New"))
        newAction(window())->trigger();
    else if (leave == QLatin1String("Open"))
        openAction(window())->trigger(); // the file dialog is cancelled
    else if (leave == QLatin1String("close window"))
        closeAction(window())->trigger();
    else
        m_set->mainWindow().closeWindow();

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
    // For example, New after Yes asks twice, first about the steps and then about the profile they
    // changed, while New after No asks once. Ending the program asks twice with either answer, and
    // another entry or list asks only about the steps.
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Question),
             1 + int(leave == QLatin1String("end program") || (yes && leavesProfile)));

    // Yes applies as Apply does; No leaves the stored steps as they were. A
    // discarded profile (New after No) holds no steps either way.
    const QString stored = yes ? QStringLiteral("true") : QStringLiteral("false");
    QCOMPARE(window().progress().record(1).step(1), stored);
    QCOMPARE(window().progress().record(1).step(2), stored);
    // A new profile counts as modified from the start, so New after No gives true although no step
    // was applied. After Yes, the No to the second question keeps the old profile with its applied
    // steps.
    QCOMPARE(window().isProfileModified(), yes || leave == QLatin1String("New"));
    if (yes) {
        QVERIFY(saveAction(window())->isEnabled());
        QCOMPARE(normalList(window())->item(0)->text(), questEntry(1, window().progress().record(1)));
    }
    if (leave == QLatin1String("end program")) {
        // The close question knows about the applied, unsaved steps.
        QCOMPARE(m_prompts->last(ScriptedPrompts::Kind::Question)->text,
                 yes ? QStringLiteral("Are you sure to close the programm without save your quest profil?")
                     : QStringLiteral("Are you sure to close the Programm?"));
    }
    // Nothing is asked twice.
    m_prompts->clear();
    window().closeWindow();
    // One question may remain, about the unsaved profile, but it must not be the one about the
    // steps: these were either applied or given up.
    QVERIFY(m_prompts->count(ScriptedPrompts::Kind::Question) <= 1);
    QVERIFY(m_prompts->records.isEmpty() || m_prompts->records.first().text != asked.text);
}

void TestQuestWindow::undoneTicksAskNothing()
{
    openProfile({});
    clickEntry(normalList(window()), 0);
    stepBox(window(), 1)->click();
    // The second click brings the box back to its stored state. What counts is whether the ticks
    // differ from those first shown, not whether a box was clicked.
    stepBox(window(), 1)->click();
    m_prompts->clear();
    // Three ways of leaving follow one another, and none may ask, as neither the steps nor the
    // profile have changed.
    clickEntry(normalList(window()), 1);
    eventButton(window())->click();
    closeAction(window())->trigger();
    QCOMPARE(m_prompts->records.size(), 0);
    QVERIFY(window().isHidden());
}

// These tests need real widgets, so this main creates a QApplication.
QTEST_MAIN(TestQuestWindow)
#include "tst_questwindow.moc"
