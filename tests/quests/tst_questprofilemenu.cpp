// The quest analysis window's "Quest profile" menu, driven through its real
// items: New, Open, Save, Save to.., the close question, the unsaved flag and
// the save items through a whole session, failed saves, the character-name
// guard, and the main window's close question naming the unsaved profile.

#include "QuestWindowSupport.h"
#include "ScriptedPrompts.h"
#include "SpecialFiles.h"
#include "gamedata/Installation.h"
#include "shell/MainWindow.h"
#include "shell/WindowSet.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace questtest;

namespace {

// Compared letter for letter with the prompts the window puts up, so the spelling has to follow
// the window's own texts. New and Open share this question, and closing the window has its own.
const QString LoadCaption = QStringLiteral("Attention - Security question to load");
const QString LoadQuestion =
    QStringLiteral("Are you sure that you want load an new profile without save the profil?");
const QString CloseCaption = QStringLiteral("Attention - Security question to save");
const QString CloseQuestion =
    QStringLiteral("Are you sure that you dont want to save this profile and close the window?");
// Shown for a file that can be read but holds no valid profile. A file that cannot be opened at
// all gets a different text and caption, see openUnreadableFileKeepsTheProfile.
const QString InvalidProfile =
    QStringLiteral("The profile file has been changed. Please add a new profile or load another profile.");

} // namespace

// Each test runs against a real window set whose questions, file dialogs and error boxes are
// answered by ScriptedPrompts. A test puts its replies into `answers` and `files`, triggers a menu
// item, then checks the window, the prompts recorded on the way and, for saves, the file on disk.
// Scripted files are used up: with none left, a dialog counts as cancelled. Records pile up until
// clear(), so tests that count prompts clear them first.
class TestQuestProfileMenu : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void menuAndStartState();
    void newFillsBothLists();
    void newAsksBeforeDroppingChanges();
    void stateThroughASession();
    void flagChangesAreAnnounced();
    void openReadsNameAndState();
    void openInvalidProfile();
    void openUnreadableFileKeepsTheProfile();
    void openPipeOrDeviceReadsNothing();
    void dialogsShareTheRememberedFile();
    void saveToOffersTheCharacterName();
    void dialogsStartInTheInstallationsProfileFolder();
    void saveWritesWhatTheWindowShows();
    void failedSaveToKeepsTheChanges();
    void failedSaveKeepsTheChanges();
    void nameThatCannotBeStoredIsRefused();
    void closeQuestion_data();
    void closeQuestion();
    void editingTheNameIsAChange_data();
    void editingTheNameIsAChange();
    void showingAgainStartsWithoutAProfile();
    void mainCloseQuestionNamesTheUnsavedProfile();

private:
    // Belongs to the current m_set, so a reference kept across createWindowSet() would dangle.
    QuestWindow& window() const { return m_set->questWindow(); }
    // The main window's items "Quest analysis" and "Close".
    QAction* questAnalysisAction() const { return mainAction("QuestAnalyse1"); }
    QAction* quitAction() const { return mainAction("Beenden1"); }
    QAction* mainAction(const char* name) const;
    // A fresh window set over the test's quest texts, its profiles in
    // `installation`.
    void createWindowSet(const zor::Installation& installation = {});
    // Shows the window through the main window's item, as a user does. It starts without a profile
    // each time, so a test needs New or Open next before quests can be applied.
    void openWindow();
    // Ticks step 1 of quest `n` and applies it. Quests are numbered through both lists: 1 to 59
    // are the normal ones, 60 to 68 the event quests 1 to 9.
    void applyToQuest(int n);

    // The window set is built on *m_prompts, so the prompts are declared before it. Members are
    // destroyed in reverse order, which keeps the prompts alive until the windows are gone.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<WindowSet> m_set;
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Runs before each test and each data row, so no remembered file, unsaved flag or prompt record
// carries over from one to the next. If a check fails here, Qt Test does not run the test itself.
void TestQuestProfileMenu::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_prompts = std::make_unique<ScriptedPrompts>();
    createWindowSet();
}

void TestQuestProfileMenu::cleanup()
{
    // The windows go first, since they were built on the prompts. The folder goes last, when no
    // window is left that could still use a profile in it.
    m_set.reset();
    m_prompts.reset();
    m_dir.reset();
}

QAction* TestQuestProfileMenu::mainAction(const char* name) const
{
    auto* action = m_set->mainWindow().findChild<QAction*>(QLatin1String(name));
    // Ends the whole run instead of returning null, so callers can use the result unchecked. A
    // renamed item then shows up by name and not as a crash.
    if (!action) qFatal("The main window has no item named %s", name);
    return action;
}

void TestQuestProfileMenu::createWindowSet(const zor::Installation& installation)
{
    // Assigning the new set alone would build it while the old one still exists. The reset makes
    // sure the old windows are gone first, which matters when a test calls this again after
    // init().
    m_set.reset();
    WindowSet::Options options;
    options.installation = installation;
    options.gameData = questTexts();
    m_set = std::make_unique<WindowSet>(*m_prompts, std::move(options));
    // A failed check in a helper such as this leaves only the helper. The test is marked as
    // failed, but the code that called the helper still goes on.
    QVERIFY(!m_set->startStopped());
}

void TestQuestProfileMenu::openWindow()
{
    questAnalysisAction()->trigger();
    // The item's trigger only asks for the window. Waiting until it is exposed lets the visibility
    // checks and the simulated clicks and keys that follow meet a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    QVERIFY(questAnalysisAction()->isChecked());
}

void TestQuestProfileMenu::applyToQuest(int n)
{
    // Needs filled lists, so New or a successful Open must come first. The button brings up the
    // right list before its entry is clicked. Quest 3 is entry 2 of the normal list; quest 60 is
    // 60 - 59 - 1 = entry 0 of the event list.
    QListWidget* list = n <= NormalQuestCount ? normalList(window()) : eventList(window());
    (n <= NormalQuestCount ? normalButton(window()) : eventButton(window()))->click();
    clickEntry(list, n <= NormalQuestCount ? n - 1 : n - NormalQuestCount - 1);
    stepBox(window(), 1)->click();
    // Apply asks "Save informations?", and Yes lets it store the step. This replaces whatever
    // answers were scripted before, so a caller has to set its own answers after this call. The
    // question also lands in the records, which is why tests often clear them afterwards.
    m_prompts->answers = {true};
    applyButton(window())->click();
}

void TestQuestProfileMenu::menuAndStartState()
{
    openWindow();
    QCOMPARE(window().windowTitle(), QStringLiteral("Quest Analyse"));
    QCOMPARE(window().clientSize(), QSize(612, 500));
    QCOMPARE(profileMenu(window())->title(), QStringLiteral("Quest profile"));
    // Each item becomes object name, text and shortcut in one string, so a single comparison
    // covers order, naming and keys. An item without a shortcut ends in a space, as in "Neu1 New
    // ", and a separator is "-".
    QStringList items;
    for (QAction* action : profileMenu(window())->actions())
        items += action->isSeparator()
                     ? QStringLiteral("-")
                     : action->objectName() + ' ' + action->text() + ' ' + action->shortcut().toString();
    QCOMPARE(items, (QStringList{"Neu1 New ", "ffnen1 Open Ctrl+O", "-", "Speichern1 Save Ctrl+S",
                                 "Speichernunter1 Save to.. Ctrl+Alt+S", "-", "Beenden1 Close "}));
    QVERIFY(!saveAction(window())->isEnabled());
    QVERIFY(!saveAsAction(window())->isEnabled());
    // isHidden() tells whether the widget itself was hidden, whatever its parent's state. The
    // normal list is the exception here: it is shown from the start, but stays empty until there
    // is a profile.
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{normalButton(window()), eventButton(window()), nameLabel(window()),
                                         characterName(window()), eventList(window()), questPanel(window())})
        QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
    QVERIFY(normalList(window())->isVisible());
    QCOMPARE(normalList(window())->count(), 0);
    QVERIFY(panelBackground(window())->isVisible());
}

void TestQuestProfileMenu::newFillsBothLists()
{
    openWindow();
    newAction(window())->trigger();
    // Nothing is unsaved in a window just opened, so New has nothing to ask about.
    QCOMPARE(m_prompts->records.size(), 0);
    QCOMPARE(normalList(window())->count(), 59);
    QCOMPARE(eventList(window())->count(), 9);
    // Entry 8 is quest 9. The normal list puts two more spaces before a one-digit number than
    // before a two-digit one, while the event list does not pad its numbers.
    QCOMPARE(normalList(window())->item(8)->text(), QStringLiteral("Quest   9 still open! =>"));
    QCOMPARE(normalList(window())->item(9)->text(), QStringLiteral("Quest 10 still open! =>"));
    QCOMPARE(normalList(window())->item(58)->text(), QStringLiteral("Quest 59 still open! =>"));
    QCOMPARE(eventList(window())->item(8)->text(), QStringLiteral("Event Quest 9 still open! =>"));
    QVERIFY(characterName(window())->isVisible());
    QVERIFY(characterName(window())->text().isEmpty());
    QVERIFY(nameLabel(window())->isVisible());
    QVERIFY(normalButton(window())->isVisible());
    QVERIFY(eventButton(window())->isVisible());
    QVERIFY(questPanel(window())->isHidden());
    // A new profile counts as unsaved at once, before any quest is applied, but has no file yet.
    // That is why only Save to.. can store it.
    QVERIFY(window().isProfileModified());
    QVERIFY(!window().hasProfileFile());
}

void TestQuestProfileMenu::newAsksBeforeDroppingChanges()
{
    openWindow();
    newAction(window())->trigger();
    characterName(window())->setText("Hero");
    applyToQuest(3);
    // Drops the record of Apply's own question, so that records[0] below is the one New asks.
    m_prompts->clear();

    // No must leave everything as it was: the applied step, the name and the open quest panel.
    m_prompts->answers = {false};
    newAction(window())->trigger();
    QCOMPARE(m_prompts->records.size(), 1);
    QCOMPARE(m_prompts->records[0].caption, LoadCaption);
    QCOMPARE(m_prompts->records[0].text, LoadQuestion);
    QVERIFY(window().progress().record(3).isStepDone(1));
    QCOMPARE(characterName(window())->text(), QStringLiteral("Hero"));
    QVERIFY(questPanel(window())->isVisible());

    m_prompts->answers = {true};
    newAction(window())->trigger();
    // Steps are kept as the texts "true" and "false". A fresh profile holds "false", not an empty
    // text.
    QCOMPARE(window().progress().record(3).step(1), QStringLiteral("false"));
    QVERIFY(characterName(window())->text().isEmpty());
    QVERIFY(questPanel(window())->isHidden());
}

void TestQuestProfileMenu::stateThroughASession()
{
    const QString valid = m_dir->filePath("Valid.qpd");
    writeProfile(valid, "Hero");
    const QString invalid = m_dir->filePath("Invalid.qpd");
    // Opens without trouble but does not hold a valid profile, which takes it down another path
    // than a missing file.
    QFile bad(invalid);
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("[Quest1]\r\na=true\r\n"); // plain text, not scrambled
    bad.close();

    enum Action {
        ShowWindow,
        New,
        Apply,
        SaveTo,
        SaveToCancelled,
        Save,
        Open,
        OpenInvalid,
        CloseNo,
        CloseYes
    };
    // What must hold after a step. The four flags are the unsaved flag, whether the profile has a
    // file, and whether Save and Save to.. are enabled.
    struct Step {
        Action action;
        const char* name;
        bool modified, hasFile, save, saveTo;
        QString question; // the question the step asks, if any
    };
    // One session in order: each row starts from the state the row before it left, so rows cannot
    // be moved or dropped alone. Save is enabled exactly when there are changes and a file. Save
    // to.. mostly follows the unsaved flag, but Open leaves it as it was: after New it stays
    // enabled through the invalid profile and the valid one opened next, until a save. Closing
    // with Yes clears the flag and keeps the file.
    const QList<Step> steps = {
        {ShowWindow, "show", false, false, false, false, {}},
        {New, "New", true, false, false, true, {}},
        {Apply, "Apply", true, false, false, true, {}},
        {SaveToCancelled, "Save to.. cancelled", true, false, false, true, {}},
        {SaveTo, "Save to..", false, true, false, false, {}},
        {Apply, "Apply with a file", true, true, true, true, {}},
        {Save, "Save", false, true, false, false, {}},
        {Apply, "Apply after Save", true, true, true, true, {}},
        {CloseNo, "close, answered No", true, true, true, true, CloseQuestion},
        {CloseYes, "close, answered Yes", false, true, false, false, CloseQuestion},
        {ShowWindow, "show again", false, true, false, false, {}},
        {Open, "Open", false, true, false, false, {}},
        {Apply, "Apply after Open", true, true, true, true, {}},
        {New, "New over changes", true, false, false, true, LoadQuestion},
        {OpenInvalid, "Open an invalid profile", false, false, false, true, LoadQuestion},
        {Open, "Open after it", false, true, false, true, {}},
        {Apply, "Apply once more", true, true, true, true, {}},
        {Save, "Save once more", false, true, false, false, {}},
        {CloseYes, "close without changes", false, true, false, false, {}},
    };
    for (const Step& step : steps) {
        m_prompts->clear();
        // Yes is the answer unless a case sets another. In steps that ask nothing it is simply not
        // used, and the check of the questions asked shows that.
        m_prompts->answers = {true};
        switch (step.action) {
        case ShowWindow:
            openWindow();
            break;
        case New:
            newAction(window())->trigger();
            break;
        case Apply:
            applyToQuest(1);
            break;
        case SaveTo:
            // Not the file that Open reads, so Save to.. moves the profile to a new file, and the
            // Save and close steps after it work with that one.
            m_prompts->files = {m_dir->filePath("Saved.qpd")};
            saveAsAction(window())->trigger();
            break;
        case SaveToCancelled:
            // No file is scripted here, so the dialog returns without a name and the state must
            // stay as after Apply.
            saveAsAction(window())->trigger();
            break;
        case Save:
            saveAction(window())->trigger();
            break;
        case Open:
            m_prompts->files = {valid};
            openAction(window())->trigger();
            break;
        case OpenInvalid:
            m_prompts->files = {invalid};
            openAction(window())->trigger();
            break;
        case CloseNo:
            m_prompts->answers = {false};
            closeAction(window())->trigger();
            break;
        case CloseYes:
            closeAction(window())->trigger();
            QVERIFY(window().isHidden());
            QVERIFY(!questAnalysisAction()->isChecked());
            break;
        }
        // Apply's own question is left out, so only the questions guarding unsaved changes remain.
        // They are joined, so a second, unwanted question would show up in the comparison as well.
        QStringList questions;
        for (const ScriptedPrompts::Record& r : m_prompts->records)
            if (r.kind == ScriptedPrompts::Kind::Question && r.text != u"Save informations?")
                questions += r.text;
        // Expected and actual state are put into the same sentence, so a failure names the step
        // and shows all five values at once, not just the first that differs.
        const QString expected = QStringLiteral("modified %1, file %2, Save %3, Save to %4, asked [%5]")
                                     .arg(step.modified)
                                     .arg(step.hasFile)
                                     .arg(step.save)
                                     .arg(step.saveTo)
                                     .arg(step.question);
        const QString actual = QStringLiteral("modified %1, file %2, Save %3, Save to %4, asked [%5]")
                                   .arg(window().isProfileModified())
                                   .arg(window().hasProfileFile())
                                   .arg(saveAction(window())->isEnabled())
                                   .arg(saveAsAction(window())->isEnabled())
                                   .arg(questions.join(" | "));
        QVERIFY2(
            actual == expected,
            qPrintable(
                QStringLiteral("after %1: %2, expected %3").arg(QLatin1String(step.name), actual, expected)));
    }
}

void TestQuestProfileMenu::flagChangesAreAnnounced()
{
    // Each change of the unsaved flag is announced once, with the new value;
    // a step that leaves the flag as it was announces nothing.
    QSignalSpy spy(&window(), &QuestWindow::profileModifiedChanged);
    // Returns the values announced since the last call and empties the spy, so each check covers
    // just the step before it.
    const auto announced = [&spy] {
        QList<bool> values;
        for (const QList<QVariant>& arguments : spy)
            values += arguments.at(0).toBool();
        spy.clear();
        return values;
    };
    // The spy is already listening, so an announcement made while the window opens would be caught
    // too.
    openWindow();
    QCOMPARE(announced(), QList<bool>());
    newAction(window())->trigger();
    QCOMPARE(announced(), QList<bool>{true});
    // The flag is already set by New, so a further change must stay silent.
    applyToQuest(1);
    QCOMPARE(announced(), QList<bool>());
    m_prompts->files = {m_dir->filePath("Hero.qpd")};
    saveAsAction(window())->trigger();
    QCOMPARE(announced(), QList<bool>{false});
    // Two keys are two edits, but only the first turns the flag from false to true, so one
    // announcement is expected.
    QTest::keyClicks(characterName(window()), "ab");
    QCOMPARE(announced(), QList<bool>{true});
    m_prompts->answers = {true};
    closeAction(window())->trigger();
    QVERIFY(window().isHidden());
    QCOMPARE(announced(), QList<bool>{false});
    openWindow();
    QCOMPARE(announced(), QList<bool>());
}

void TestQuestProfileMenu::openReadsNameAndState()
{
    const QString path = m_dir->filePath("Hero.qpd");
    // Record 68 is event quest 9, since 68 - 59 = 9, and so entry 8 of the event list. Record 11
    // gets a "True" with a capital letter, which does not count as done: its entry below still
    // reads as open.
    writeProfile(path, "Jörg", [](QuestProgress& p) {
        setAll(p.record(10), "true");
        setAll(p.record(68), "true");
        p.record(11).done() = "True";
    });
    openWindow();
    m_prompts->files = {path};
    openAction(window())->trigger();
    QCOMPARE(m_prompts->records.size(), 1); // only the dialog
    QCOMPARE(characterName(window())->text(), QStringLiteral("Jörg"));
    QVERIFY(characterName(window())->isVisible());
    QCOMPARE(normalList(window())->item(9)->text(), QStringLiteral("Quest 10 finish!"));
    QCOMPARE(normalList(window())->item(10)->text(), QStringLiteral("Quest 11 still open! =>"));
    QCOMPARE(eventList(window())->item(8)->text(), QStringLiteral("Event Quest 9 finish!"));
    QCOMPARE(window().rememberedFile(), path);
    QVERIFY(window().hasProfileFile());
    QVERIFY(!window().isProfileModified());
    // "True" is kept as read.
    QCOMPARE(window().progress().record(11).done(), QStringLiteral("True"));
}

void TestQuestProfileMenu::openInvalidProfile()
{
    const QString path = m_dir->filePath("Broken.qpd");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a profile at all");
    file.close();

    openWindow();
    // Starts from a filled, unsaved profile, so the test can tell that the invalid file really
    // empties the lists and the name. It also means Open asks first, hence the Yes below.
    newAction(window())->trigger();
    m_prompts->answers = {true};
    m_prompts->files = {path};
    openAction(window())->trigger();
    const ScriptedPrompts::Record* error = m_prompts->last(ScriptedPrompts::Kind::Error);
    QVERIFY(error);
    QCOMPARE(error->caption, QStringLiteral("Attention - Error"));
    QCOMPARE(error->text, InvalidProfile);
    // Once the file turns out to be invalid, the former profile is gone as well: the window is
    // back to empty lists, a hidden name and no file.
    QCOMPARE(normalList(window())->count(), 0);
    QCOMPARE(eventList(window())->count(), 0);
    QVERIFY(characterName(window())->isHidden());
    QVERIFY(characterName(window())->text().isEmpty());
    QVERIFY(nameLabel(window())->isHidden());
    QCOMPARE(window().progress().record(1).done(), QStringLiteral("false"));
    QVERIFY(!window().hasProfileFile());
    QVERIFY(!window().isProfileModified());
    QVERIFY(!saveAction(window())->isEnabled());
}

void TestQuestProfileMenu::openUnreadableFileKeepsTheProfile()
{
    const QString path = m_dir->filePath("Hero.qpd");
    writeProfile(path, "Hero", [](QuestProgress& p) { setAll(p.record(2), "true"); });
    openWindow();
    m_prompts->files = {path};
    openAction(window())->trigger();
    // Gives the open profile an unsaved change, so there is something to lose if the next Open
    // goes wrong.
    applyToQuest(4);
    m_prompts->clear();

    // The open dialog accepts a name that does not exist.
    const QString missing = m_dir->filePath("Typo.qpd");
    // Yes agrees to drop the changes, yet they must survive. The old profile may give way only
    // after the new file could be read, otherwise a mistyped name would cost the user the
    // progress.
    m_prompts->answers = {true};
    m_prompts->files = {missing};
    openAction(window())->trigger();
    const ScriptedPrompts::Record* error = m_prompts->last(ScriptedPrompts::Kind::Error);
    QVERIFY(error);
    QCOMPARE(error->caption, applicationTitle());
    QVERIFY2(error->text.startsWith(
                 QStringLiteral("Cannot open file \"%1\". ").arg(QDir::toNativeSeparators(missing))),
             qPrintable(error->text));
    QCOMPARE(window().rememberedFile(), path);
    QVERIFY(window().hasProfileFile());
    QVERIFY(window().isProfileModified());
    QVERIFY(saveAction(window())->isEnabled());
    QCOMPARE(normalList(window())->count(), 59);
    QVERIFY(window().progress().record(4).isStepDone(1));
    QCOMPARE(characterName(window())->text(), QStringLiteral("Hero"));
    // The failed attempt must not leave an empty file under the mistyped name either.
    QVERIFY(!QFile::exists(missing));
}

void TestQuestProfileMenu::dialogsStartInTheInstallationsProfileFolder()
{
    // An installed program keeps its profiles in the user's data folder.
    const QString profiles = m_dir->filePath("home/ZOR-World/questprofile");
    // Replaces the set made by init() with one whose installation names a profile folder. The
    // folder is not created here; only the path handed to the dialogs is compared.
    createWindowSet({QString(), profiles, false, {}, {}});
    openWindow();
    newAction(window())->trigger();
    // New has made the profile unsaved, so Save to.. is enabled and its dialog comes up even
    // without a change.
    saveAsAction(window())->trigger(); // cancelled
    const ScriptedPrompts::Record* save = m_prompts->last(ScriptedPrompts::Kind::SaveFile);
    QVERIFY(save);
    QCOMPARE(save->dialog.folder, profiles);
    // Past the question about the unsaved new profile to the dialog.
    m_prompts->answers = {true};
    openAction(window())->trigger(); // cancelled
    const ScriptedPrompts::Record* open = m_prompts->last(ScriptedPrompts::Kind::OpenFile);
    QVERIFY(open);
    QCOMPARE(open->dialog.folder, profiles);
}

void TestQuestProfileMenu::openPipeOrDeviceReadsNothing()
{
    // Neither blocks the window nor reads without end.
    QVERIFY(specialfiles::makePipe(m_dir->filePath("Pipe.qpd")));
    QVERIFY(specialfiles::makeLinkToZero(m_dir->filePath("Zero.qpd")));
    openWindow();
    for (const char* name : {"Pipe.qpd", "Zero.qpd"}) {
        m_prompts->clear();
        const QString path = m_dir->filePath(name);
        m_prompts->files = {path};
        openAction(window())->trigger();
        QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Error), 1);
        QCOMPARE(m_prompts->last(ScriptedPrompts::Kind::Error)->text,
                 QStringLiteral("Cannot open file \"%1\". It is not an ordinary file but a device, a pipe or "
                                "a socket, which cannot be read as a file.")
                     .arg(QDir::toNativeSeparators(path)));
        // A file that was refused is not remembered, so the next dialog does not offer it.
        QVERIFY(!window().hasProfileFile());
        QVERIFY(window().rememberedFile().isEmpty());
        QCOMPARE(normalList(window())->count(), 0);
    }
}

void TestQuestProfileMenu::dialogsShareTheRememberedFile()
{
    openWindow();
    newAction(window())->trigger();
    m_prompts->files = {m_dir->filePath("Mine.qpd")};
    saveAsAction(window())->trigger();
    const ScriptedPrompts::Record* save = m_prompts->last(ScriptedPrompts::Kind::SaveFile);
    QVERIFY(save);
    // Without a folder from the installation the dialogs start in "questprofile" below the current
    // folder. The name field is empty because the new profile has no character name yet.
    QCOMPARE(save->dialog.folder, QDir::current().absoluteFilePath("questprofile"));
    QCOMPARE(save->dialog.fileName, QString());
    QCOMPARE(save->dialog.filter, QStringLiteral("Questprofil Daten (*.qpd)"));
    QCOMPARE(save->dialog.defaultSuffix, QStringLiteral("qpd"));

    openAction(window())->trigger(); // cancelled
    const ScriptedPrompts::Record* open = m_prompts->last(ScriptedPrompts::Kind::OpenFile);
    QVERIFY(open);
    // Saving has made Mine.qpd the remembered file, and Open starts from it too. Comparing as QDir
    // keeps a different spelling of the same folder from failing the test.
    QCOMPARE(QDir(open->dialog.folder), QDir(m_dir->path()));
    QCOMPARE(open->dialog.fileName, QStringLiteral("Mine.qpd"));
    QCOMPARE(open->dialog.filter, QStringLiteral("Questprofil Daten (*.qpd)"));
    QCOMPARE(open->dialog.defaultSuffix, QStringLiteral("qpd"));
    QCOMPARE(normalList(window())->count(), 59); // a cancelled dialog changes nothing
}

void TestQuestProfileMenu::saveToOffersTheCharacterName()
{
    openWindow();
    newAction(window())->trigger();
    // A slash would split the name into folder and file, so the suggestion replaces it and adds
    // the suffix: "Sir/Hero" becomes "Sir_Hero.qpd".
    characterName(window())->setText("Sir/Hero");
    m_prompts->files = {m_dir->filePath("Sir_Hero.qpd")};
    saveAsAction(window())->trigger();
    const ScriptedPrompts::Record* save = m_prompts->last(ScriptedPrompts::Kind::SaveFile);
    QVERIFY(save);
    QCOMPARE(save->dialog.folder, QDir::current().absoluteFilePath("questprofile"));
    QCOMPARE(save->dialog.fileName, QStringLiteral("Sir_Hero.qpd"));

    // A profile with a file offers its file; a new one after it the new
    // character's name, in the folder of the last file.
    applyToQuest(1);
    saveAsAction(window())->trigger(); // cancelled
    QCOMPARE(m_prompts->last(ScriptedPrompts::Kind::SaveFile)->dialog.fileName,
             QStringLiteral("Sir_Hero.qpd"));
    // The applied quest is still unsaved, so New asks, and Yes lets the new profile replace it.
    m_prompts->answers = {true};
    newAction(window())->trigger();
    characterName(window())->setText("Ann");
    saveAsAction(window())->trigger(); // cancelled
    save = m_prompts->last(ScriptedPrompts::Kind::SaveFile);
    QCOMPARE(save->dialog.fileName, QStringLiteral("Ann.qpd"));
    QCOMPARE(QDir(save->dialog.folder), QDir(m_dir->path()));
}

void TestQuestProfileMenu::saveWritesWhatTheWindowShows()
{
    openWindow();
    newAction(window())->trigger();
    characterName(window())->setText("Straße");
    applyToQuest(2);
    const QString path = m_dir->filePath("Hero.qpd");
    m_prompts->files = {path};
    saveAsAction(window())->trigger();
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Error), 0);

    // Reads the file into a separate QuestProgress, so the check rests on what is on disk and not
    // on what the window holds in memory. Step 2 was never ticked and must come back as "false".
    QuestProgress read;
    QCOMPARE(read.read(path).name, QStringLiteral("Straße"));
    QVERIFY(read.record(2).isStepDone(1));
    QCOMPARE(read.record(2).step(2), QStringLiteral("false"));

    // Save goes to the remembered file without a dialog.
    applyToQuest(60);
    // The earlier Save to.. has already recorded one dialog, so the count must stay the same, not
    // be zero.
    const int dialogs = m_prompts->count(ScriptedPrompts::Kind::SaveFile);
    saveAction(window())->trigger();
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::SaveFile), dialogs);
    QVERIFY(read.read(path).valid);
    QVERIFY(read.record(60).isStepDone(1));
    // The profile is the only file in the folder after both saves, so saving leaves no helper
    // files behind.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"Hero.qpd"});
}

void TestQuestProfileMenu::failedSaveToKeepsTheChanges()
{
    // A folder that cannot exist: its parent is a file. Unlike a folder
    // without write permission this also fails for the superuser.
    QFile blocker(m_dir->filePath("notafolder"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = m_dir->filePath("notafolder/Hero.qpd");

    openWindow();
    newAction(window())->trigger();
    applyToQuest(5);
    m_prompts->files = {path};
    saveAsAction(window())->trigger();
    const ScriptedPrompts::Record* error = m_prompts->last(ScriptedPrompts::Kind::Error);
    QVERIFY(error);
    QCOMPARE(error->caption, applicationTitle());
    QVERIFY2(error->text.startsWith(
                 QStringLiteral("Cannot save file \"%1\". ").arg(QDir::toNativeSeparators(path))),
             qPrintable(error->text));
    // The unsaved flag may be cleared only by a save that worked. The failed target must not
    // become the profile's file either, or Save would then go on trying a path that was never
    // written.
    QVERIFY(window().isProfileModified());
    QVERIFY(saveAsAction(window())->isEnabled());
    QVERIFY(!window().hasProfileFile());
    QVERIFY(window().rememberedFile().isEmpty());

    // The close question still guards the progress.
    m_prompts->answers = {false};
    closeAction(window())->trigger();
    QVERIFY(window().isVisible());
    QCOMPARE(m_prompts->last(ScriptedPrompts::Kind::Question)->text, CloseQuestion);
}

void TestQuestProfileMenu::failedSaveKeepsTheChanges()
{
    const QString folder = m_dir->filePath("profiles");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/Hero.qpd";
    writeProfile(path, "Hero");
    openWindow();
    m_prompts->files = {path};
    openAction(window())->trigger();
    applyToQuest(1);
    QVERIFY(saveAction(window())->isEnabled());

    // The profile's folder is gone and a file took its name.
    QVERIFY(QDir(folder).removeRecursively());
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    saveAction(window())->trigger();
    QVERIFY(m_prompts->last(ScriptedPrompts::Kind::Error));
    QVERIFY(window().isProfileModified());
    // Both items stay enabled, so the user can try again or choose another place with Save to..
    QVERIFY(saveAction(window())->isEnabled());
    QVERIFY(saveAsAction(window())->isEnabled());
}

void TestQuestProfileMenu::nameThatCannotBeStoredIsRefused()
{
    const QString path = m_dir->filePath("Hero.qpd");
    writeProfile(path, "Hero");
    // Kept byte for byte, so the comparison below also notices a save that writes the file anew
    // without changing what it means.
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    openWindow();
    m_prompts->files = {path};
    openAction(window())->trigger();
    applyToQuest(1);
    // Letters such as "ö", "ß" and "é" can be stored, as other checks here show, but this sign
    // cannot. The quest applied just before makes sure both save items are enabled and really run.
    characterName(window())->setText("Hero§");

    m_prompts->clear();
    saveAction(window())->trigger();
    saveAsAction(window())->trigger();
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::SaveFile), 0); // refused before the dialog
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Error), 2);
    // Only the two refusals are left in the records after the clear above. Each must name the sign
    // at fault in quotes, so the user knows what to remove.
    for (const ScriptedPrompts::Record& r : m_prompts->records)
        QVERIFY2(r.text.contains("\"§\""), qPrintable(r.text));
    QVERIFY(window().isProfileModified());
    QVERIFY(saveAction(window())->isEnabled());
    QVERIFY(saveAsAction(window())->isEnabled());
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);

    // With a name that can be stored the same changes go through, so the refusal has left the
    // window usable.
    characterName(window())->setText("Héro");
    saveAction(window())->trigger();
    QVERIFY(!window().isProfileModified());
    QuestProgress read;
    QCOMPARE(read.read(path).name, QStringLiteral("Héro"));
}

void TestQuestProfileMenu::closeQuestion_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("closes");
    // The scripted answer is No and the window closes all the same, because without changes
    // nothing is asked.
    QTest::newRow("no changes") << false << false << true;
    QTest::newRow("changes, No") << true << false << false;
    QTest::newRow("changes, Yes") << true << true << true;
}

void TestQuestProfileMenu::closeQuestion()
{
    QFETCH(bool, modified);
    QFETCH(bool, answer);
    QFETCH(bool, closes);
    const QString path = m_dir->filePath("Hero.qpd");
    writeProfile(path, "Hero");
    openWindow();
    m_prompts->files = {path};
    openAction(window())->trigger();
    if (modified) applyToQuest(1);
    // The open dialog and Apply's question are in the records by now and would spoil the counts
    // below.
    m_prompts->clear();

    m_prompts->answers = {answer};
    closeAction(window())->trigger();
    if (modified) {
        QCOMPARE(m_prompts->records.size(), 1);
        QCOMPARE(m_prompts->records[0].caption, CloseCaption);
        QCOMPARE(m_prompts->records[0].text, CloseQuestion);
    } else {
        QCOMPARE(m_prompts->records.size(), 0);
    }
    QCOMPARE(window().isHidden(), closes);
    // The main window's item has to follow the window: unchecked once it is closed, still checked
    // when No keeps it open.
    QCOMPARE(questAnalysisAction()->isChecked(), !closes);
    if (closes) {
        // After Yes the changes are given up, so the flag is cleared although nothing was saved.
        // Otherwise the main window would still warn about a profile that is no longer there.
        QVERIFY(!window().isProfileModified());
        return;
    }
    QVERIFY(window().isProfileModified());
    QCOMPARE(normalList(window())->count(), 59);
    QVERIFY(window().progress().record(1).isStepDone(1));
    QVERIFY(saveAction(window())->isEnabled());
}

void TestQuestProfileMenu::editingTheNameIsAChange_data()
{
    QTest::addColumn<QString>("then");
    QTest::newRow("save") << "save";
    QTest::newRow("close, No") << "close, No";
    QTest::newRow("close, Yes") << "close, Yes";
}

void TestQuestProfileMenu::editingTheNameIsAChange()
{
    // A new name alone is a change of the profile, guarded and saved as any other.
    QFETCH(QString, then);
    const QString path = m_dir->filePath("Hero.qpd");
    writeProfile(path, "Hero");
    openWindow();
    m_prompts->files = {path};
    openAction(window())->trigger();
    // Typed key by key as by a user. The keys go in after the loaded name: "Hero" and "ine" give
    // "Heroine".
    QTest::keyClicks(characterName(window()), "ine");
    QVERIFY(window().isProfileModified());
    QVERIFY(saveAction(window())->isEnabled());
    QVERIFY(saveAsAction(window())->isEnabled());
    m_prompts->clear();

    if (then == QLatin1String("save")) {
        saveAction(window())->trigger();
        // Save goes straight to the known file: no dialog, no question, no error.
        QCOMPARE(m_prompts->records.size(), 0);
        QVERIFY(!window().isProfileModified());
        QuestProgress reread;
        QCOMPARE(reread.read(path).name, QStringLiteral("Heroine"));
        // Saved, then renamed again: Save is offered again without an Apply.
        QTest::keyClicks(characterName(window()), "s");
        QVERIFY(saveAction(window())->isEnabled());
        return;
    }
    const bool yes = then.endsWith(QLatin1String("Yes"));
    m_prompts->answers = {yes};
    closeAction(window())->trigger();
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Question), 1);
    QCOMPARE(m_prompts->records.first().text,
             QStringLiteral("Are you sure that you dont want to save this profile and close the window?"));
    QCOMPARE(window().isHidden(), yes);
    if (!yes) QCOMPARE(characterName(window())->text(), QStringLiteral("Heroine"));
    // Whether the window stayed open or closed, the file must still hold the old name, because
    // neither answer saves.
    QuestProgress reread;
    QCOMPARE(reread.read(path).name, QStringLiteral("Hero"));
}

void TestQuestProfileMenu::showingAgainStartsWithoutAProfile()
{
    const QString path = m_dir->filePath("Hero.qpd");
    writeProfile(path, "Hero");
    openWindow();
    m_prompts->files = {path};
    openAction(window())->trigger();
    // Leaves the event list active and a quest selected, so the test can tell what showing the
    // window again resets and what it keeps.
    eventButton(window())->click();
    clickEntry(eventList(window()), 0);
    // Nothing has been changed since Open, so this closes without a question and needs no scripted
    // answer.
    closeAction(window())->trigger();

    questAnalysisAction()->trigger();
    QVERIFY(window().isVisible());
    QCOMPARE(normalList(window())->count(), 0);
    QCOMPARE(eventList(window())->count(), 0);
    QVERIFY(questPanel(window())->isHidden());
    QVERIFY(characterName(window())->isHidden());
    QVERIFY(characterName(window())->text().isEmpty());
    QVERIFY(normalButton(window())->isHidden());
    // The remembered file and the active list stay.
    QCOMPARE(window().rememberedFile(), path);
    QVERIFY(window().hasProfileFile());
    QVERIFY(eventButton(window())->isChecked());
    QVERIFY(!eventList(window())->isHidden());
}

void TestQuestProfileMenu::mainCloseQuestionNamesTheUnsavedProfile()
{
    openWindow();
    newAction(window())->trigger();
    applyToQuest(1);
    m_prompts->clear();
    // No keeps the program running, so the test can go on and quit a second time after saving.
    m_prompts->answers = {false};
    quitAction()->trigger();
    QCOMPARE(m_prompts->records.size(), 1);
    QCOMPARE(m_prompts->records[0].caption, QStringLiteral("Warning"));
    QCOMPARE(m_prompts->records[0].text,
             QStringLiteral("Are you sure to close the programm without save your quest profil?"));

    m_prompts->files = {m_dir->filePath("Hero.qpd")};
    saveAsAction(window())->trigger();
    m_prompts->clear();
    // The main window asks before quitting even when all is saved; only the text changes. With
    // unsaved changes the warning about the profile takes the place of the plain question, so
    // there is one prompt in either case.
    m_prompts->answers = {false};
    quitAction()->trigger();
    QCOMPARE(m_prompts->records.size(), 1);
    QCOMPARE(m_prompts->records[0].text, QStringLiteral("Are you sure to close the Programm?"));
}

// Supplies main() with an application object and runs the private slots as tests. As the class is
// declared in this source file, its generated moc code has to be included below it.
QTEST_MAIN(TestQuestProfileMenu)
#include "tst_questprofilemenu.moc"
