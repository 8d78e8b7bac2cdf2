// The quest analysis window's "Quest profile" menu, driven through its real
// items: New, Open, Save, Save to.., the close question, the unsaved flag and
// the save items through a whole session, failed saves, the character-name
// guard, and the main window's close question naming the unsaved profile.

#include "QuestWindowSupport.h"
#include "ScriptedPrompts.h"
#include "gamedata/Installation.h"
#include "SpecialFiles.h"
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

const QString LoadCaption = QStringLiteral("Attention - Security question to load");
const QString LoadQuestion =
    QStringLiteral("Are you sure that you want load an new profile without save the profil?");
const QString CloseCaption = QStringLiteral("Attention - Security question to save");
const QString CloseQuestion =
    QStringLiteral("Are you sure that you dont want to save this profile and close the window?");
const QString InvalidProfile =
    QStringLiteral("The profile file has been changed. Please add a new profile or load another profile.");

} // namespace

class TestQuestProfileMenu : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void menuAndStartState();
    void newFillsBothLists();
    void newAsksBeforeDroppingChanges();
    void stateThroughASession();
    void openReadsNameAndState();
    void openInvalidProfile();
    void openUnreadableFileKeepsTheProfile();
    void openPipeOrDeviceReadsNothing();
    void dialogsShareTheRememberedFile();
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
    QuestWindow* window() const { return questWindow; }
    void openWindow();
    void applyToQuest(int n);

    ScriptedPrompts* m_prompts = nullptr;
    WindowSet* m_set = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previous;
};

void TestQuestProfileMenu::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_prompts = new ScriptedPrompts;
    m_set = new WindowSet;
    QVERIFY(!startAborted);
    installQuestTexts();
}

void TestQuestProfileMenu::cleanup()
{
    questProfileModified = false;
    zor::setInstallation({});
    delete m_set;
    delete m_prompts;
    m_dir.reset();
}

void TestQuestProfileMenu::openWindow()
{
    mainWindow->questAnalysisAction->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    QVERIFY(mainWindow->questAnalysisAction->isChecked());
}

void TestQuestProfileMenu::applyToQuest(int n)
{
    QListWidget* list = n <= NormalQuestCount ? window()->normalList : window()->eventList;
    (n <= NormalQuestCount ? window()->normalButton : window()->eventButton)->click();
    clickEntry(list, n <= NormalQuestCount ? n - 1 : n - NormalQuestCount - 1);
    window()->stepBox(1)->click();
    m_prompts->answers = {true};
    window()->applyButton->click();
}

void TestQuestProfileMenu::menuAndStartState()
{
    openWindow();
    QCOMPARE(window()->windowTitle(), QStringLiteral("Quest Analyse"));
    QCOMPARE(window()->clientSize(), QSize(578, 474));
    QCOMPARE(window()->profileMenu->title(), QStringLiteral("Quest profile"));
    QStringList items;
    for (QAction* action : window()->profileMenu->actions())
        items += action->isSeparator()
                     ? QStringLiteral("-")
                     : action->objectName() + ' ' + action->text() + ' ' + action->shortcut().toString();
    QCOMPARE(items, (QStringList{"Neu1 New ", "ffnen1 Open Ctrl+O", "-", "Speichern1 Save Ctrl+S",
                                 "Speichernunter1 Save to.. Ctrl+Alt+S", "-", "Beenden1 Close "}));
    QVERIFY(!window()->saveAction->isEnabled());
    QVERIFY(!window()->saveAsAction->isEnabled());
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{window()->normalButton, window()->eventButton, window()->nameLabel,
                                         window()->characterName, window()->eventList, window()->questPanel})
        QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
    QVERIFY(window()->normalList->isVisible());
    QCOMPARE(window()->normalList->count(), 0);
    QVERIFY(window()->panelBackground->isVisible());
}

void TestQuestProfileMenu::newFillsBothLists()
{
    openWindow();
    window()->newAction->trigger();
    QCOMPARE(m_prompts->records.size(), 0);
    QCOMPARE(window()->normalList->count(), 59);
    QCOMPARE(window()->eventList->count(), 9);
    QCOMPARE(window()->normalList->item(8)->text(), QStringLiteral("Quest   9 still open! =>"));
    QCOMPARE(window()->normalList->item(9)->text(), QStringLiteral("Quest 10 still open! =>"));
    QCOMPARE(window()->normalList->item(58)->text(), QStringLiteral("Quest 59 still open! =>"));
    QCOMPARE(window()->eventList->item(8)->text(), QStringLiteral("Event Quest 9 still open! =>"));
    QVERIFY(window()->characterName->isVisible());
    QVERIFY(window()->characterName->text().isEmpty());
    QVERIFY(window()->nameLabel->isVisible());
    QVERIFY(window()->normalButton->isVisible());
    QVERIFY(window()->eventButton->isVisible());
    QVERIFY(window()->questPanel->isHidden());
    QVERIFY(questProfileModified);
    QVERIFY(!window()->hasProfileFile());
}

void TestQuestProfileMenu::newAsksBeforeDroppingChanges()
{
    openWindow();
    window()->newAction->trigger();
    window()->characterName->setText("Hero");
    applyToQuest(3);
    m_prompts->clear();

    m_prompts->answers = {false};
    window()->newAction->trigger();
    QCOMPARE(m_prompts->records.size(), 1);
    QCOMPARE(m_prompts->records[0].caption, LoadCaption);
    QCOMPARE(m_prompts->records[0].text, LoadQuestion);
    QVERIFY(window()->progress().record(3).isStepDone(1));
    QCOMPARE(window()->characterName->text(), QStringLiteral("Hero"));
    QVERIFY(window()->questPanel->isVisible());

    m_prompts->answers = {true};
    window()->newAction->trigger();
    QCOMPARE(window()->progress().record(3).step(1), QStringLiteral("false"));
    QVERIFY(window()->characterName->text().isEmpty());
    QVERIFY(window()->questPanel->isHidden());
}

void TestQuestProfileMenu::stateThroughASession()
{
    const QString valid = m_dir->filePath("Valid.qpd");
    writeProfile(valid, "Hero");
    const QString invalid = m_dir->filePath("Invalid.qpd");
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
    struct Step {
        Action action;
        const char* name;
        bool modified, hasFile, save, saveTo;
        QString question; // the question the step asks, if any
    };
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
        m_prompts->answers = {true};
        switch (step.action) {
        case ShowWindow:
            openWindow();
            break;
        case New:
            window()->newAction->trigger();
            break;
        case Apply:
            applyToQuest(1);
            break;
        case SaveTo:
            m_prompts->files = {m_dir->filePath("Saved.qpd")};
            window()->saveAsAction->trigger();
            break;
        case SaveToCancelled:
            window()->saveAsAction->trigger();
            break;
        case Save:
            window()->saveAction->trigger();
            break;
        case Open:
            m_prompts->files = {valid};
            window()->openAction->trigger();
            break;
        case OpenInvalid:
            m_prompts->files = {invalid};
            window()->openAction->trigger();
            break;
        case CloseNo:
            m_prompts->answers = {false};
            window()->closeAction->trigger();
            break;
        case CloseYes:
            window()->closeAction->trigger();
            QVERIFY(window()->isHidden());
            QVERIFY(!mainWindow->questAnalysisAction->isChecked());
            break;
        }
        QStringList questions;
        for (const ScriptedPrompts::Record& r : m_prompts->records)
            if (r.kind == ScriptedPrompts::Kind::Question && r.text != u"Save informations?")
                questions += r.text;
        const QString expected = QStringLiteral("modified %1, file %2, Save %3, Save to %4, asked [%5]")
                                     .arg(step.modified)
                                     .arg(step.hasFile)
                                     .arg(step.save)
                                     .arg(step.saveTo)
                                     .arg(step.question);
        const QString actual = QStringLiteral("modified %1, file %2, Save %3, Save to %4, asked [%5]")
                                   .arg(questProfileModified)
                                   .arg(window()->hasProfileFile())
                                   .arg(window()->saveAction->isEnabled())
                                   .arg(window()->saveAsAction->isEnabled())
                                   .arg(questions.join(" | "));
        QVERIFY2(
            actual == expected,
            qPrintable(
                QStringLiteral("after %1: %2, expected %3").arg(QLatin1String(step.name), actual, expected)));
    }
}

void TestQuestProfileMenu::openReadsNameAndState()
{
    const QString path = m_dir->filePath("Hero.qpd");
    writeProfile(path, "Jörg", [](QuestProgress& p) {
        setAll(p.record(10), "true");
        setAll(p.record(68), "true");
        p.record(11).done() = "True";
    });
    openWindow();
    m_prompts->files = {path};
    window()->openAction->trigger();
    QCOMPARE(m_prompts->records.size(), 1); // only the dialog
    QCOMPARE(window()->characterName->text(), QStringLiteral("Jörg"));
    QVERIFY(window()->characterName->isVisible());
    QCOMPARE(window()->normalList->item(9)->text(), QStringLiteral("Quest 10 finish!"));
    QCOMPARE(window()->normalList->item(10)->text(), QStringLiteral("Quest 11 still open! =>"));
    QCOMPARE(window()->eventList->item(8)->text(), QStringLiteral("Event Quest 9 finish!"));
    QCOMPARE(window()->rememberedFile(), path);
    QVERIFY(window()->hasProfileFile());
    QVERIFY(!questProfileModified);
    // "True" is kept as read.
    QCOMPARE(window()->progress().record(11).done(), QStringLiteral("True"));
}

void TestQuestProfileMenu::openInvalidProfile()
{
    const QString path = m_dir->filePath("Broken.qpd");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a profile at all");
    file.close();

    openWindow();
    window()->newAction->trigger();
    m_prompts->answers = {true};
    m_prompts->files = {path};
    window()->openAction->trigger();
    const ScriptedPrompts::Record* error = m_prompts->last(ScriptedPrompts::Kind::Error);
    QVERIFY(error);
    QCOMPARE(error->caption, QStringLiteral("Attention - Error"));
    QCOMPARE(error->text, InvalidProfile);
    QCOMPARE(window()->normalList->count(), 0);
    QCOMPARE(window()->eventList->count(), 0);
    QVERIFY(window()->characterName->isHidden());
    QVERIFY(window()->characterName->text().isEmpty());
    QVERIFY(window()->nameLabel->isHidden());
    QCOMPARE(window()->progress().record(1).done(), QStringLiteral("false"));
    QVERIFY(!window()->hasProfileFile());
    QVERIFY(!questProfileModified);
    QVERIFY(!window()->saveAction->isEnabled());
}

void TestQuestProfileMenu::openUnreadableFileKeepsTheProfile()
{
    const QString path = m_dir->filePath("Hero.qpd");
    writeProfile(path, "Hero", [](QuestProgress& p) { setAll(p.record(2), "true"); });
    openWindow();
    m_prompts->files = {path};
    window()->openAction->trigger();
    applyToQuest(4);
    m_prompts->clear();

    // The open dialog accepts a name that does not exist.
    const QString missing = m_dir->filePath("Typo.qpd");
    m_prompts->answers = {true};
    m_prompts->files = {missing};
    window()->openAction->trigger();
    const ScriptedPrompts::Record* error = m_prompts->last(ScriptedPrompts::Kind::Error);
    QVERIFY(error);
    QCOMPARE(error->caption, applicationTitle());
    QVERIFY2(error->text.startsWith(
                 QStringLiteral("Cannot open file \"%1\". ").arg(QDir::toNativeSeparators(missing))),
             qPrintable(error->text));
    QCOMPARE(window()->rememberedFile(), path);
    QVERIFY(window()->hasProfileFile());
    QVERIFY(questProfileModified);
    QVERIFY(window()->saveAction->isEnabled());
    QCOMPARE(window()->normalList->count(), 59);
    QVERIFY(window()->progress().record(4).isStepDone(1));
    QCOMPARE(window()->characterName->text(), QStringLiteral("Hero"));
    QVERIFY(!QFile::exists(missing));
}

void TestQuestProfileMenu::dialogsStartInTheInstallationsProfileFolder()
{
    // An installed program keeps its profiles in the user's data folder.
    const QString profiles = m_dir->filePath("home/ZOR-World/questprofile");
    zor::setInstallation({QString(), profiles, false});
    openWindow();
    window()->newAction->trigger();
    window()->saveAsAction->trigger(); // cancelled
    const ScriptedPrompts::Record* save = m_prompts->last(ScriptedPrompts::Kind::SaveFile);
    QVERIFY(save);
    QCOMPARE(save->dialog.folder, profiles);
    questProfileModified = false;
    window()->openAction->trigger(); // cancelled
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
        window()->openAction->trigger();
        QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Error), 1);
        QCOMPARE(m_prompts->last(ScriptedPrompts::Kind::Error)->text,
                 QStringLiteral("Cannot open file \"%1\". It is not an ordinary file but a device, a pipe or "
                                "a socket, which cannot be read as a file.")
                     .arg(QDir::toNativeSeparators(path)));
        QVERIFY(!window()->hasProfileFile());
        QVERIFY(window()->rememberedFile().isEmpty());
        QCOMPARE(window()->normalList->count(), 0);
    }
}

void TestQuestProfileMenu::dialogsShareTheRememberedFile()
{
    openWindow();
    window()->newAction->trigger();
    m_prompts->files = {m_dir->filePath("Mine.qpd")};
    window()->saveAsAction->trigger();
    const ScriptedPrompts::Record* save = m_prompts->last(ScriptedPrompts::Kind::SaveFile);
    QVERIFY(save);
    QCOMPARE(save->dialog.folder, QDir::current().absoluteFilePath("questprofile"));
    QCOMPARE(save->dialog.fileName, QString());
    QCOMPARE(save->dialog.filter, QStringLiteral("Questprofil Daten (*.qpd)"));
    QCOMPARE(save->dialog.defaultSuffix, QStringLiteral("qpd"));

    window()->openAction->trigger(); // cancelled
    const ScriptedPrompts::Record* open = m_prompts->last(ScriptedPrompts::Kind::OpenFile);
    QVERIFY(open);
    QCOMPARE(QDir(open->dialog.folder), QDir(m_dir->path()));
    QCOMPARE(open->dialog.fileName, QStringLiteral("Mine.qpd"));
    QCOMPARE(open->dialog.filter, QStringLiteral("Questprofil Daten (*.qpd)"));
    QCOMPARE(open->dialog.defaultSuffix, QStringLiteral("qpd"));
    QCOMPARE(window()->normalList->count(), 59); // a cancelled dialog changes nothing
}

void TestQuestProfileMenu::saveWritesWhatTheWindowShows()
{
    openWindow();
    window()->newAction->trigger();
    window()->characterName->setText("Straße");
    applyToQuest(2);
    const QString path = m_dir->filePath("Hero.qpd");
    m_prompts->files = {path};
    window()->saveAsAction->trigger();
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Error), 0);

    QuestProgress read;
    QCOMPARE(read.read(path).name, QStringLiteral("Straße"));
    QVERIFY(read.record(2).isStepDone(1));
    QCOMPARE(read.record(2).step(2), QStringLiteral("false"));

    // Save goes to the remembered file without a dialog.
    applyToQuest(60);
    const int dialogs = m_prompts->count(ScriptedPrompts::Kind::SaveFile);
    window()->saveAction->trigger();
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::SaveFile), dialogs);
    QVERIFY(read.read(path).valid);
    QVERIFY(read.record(60).isStepDone(1));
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
    window()->newAction->trigger();
    applyToQuest(5);
    m_prompts->files = {path};
    window()->saveAsAction->trigger();
    const ScriptedPrompts::Record* error = m_prompts->last(ScriptedPrompts::Kind::Error);
    QVERIFY(error);
    QCOMPARE(error->caption, applicationTitle());
    QVERIFY2(error->text.startsWith(
                 QStringLiteral("Cannot save file \"%1\". ").arg(QDir::toNativeSeparators(path))),
             qPrintable(error->text));
    QVERIFY(questProfileModified);
    QVERIFY(window()->saveAsAction->isEnabled());
    QVERIFY(!window()->hasProfileFile());
    QVERIFY(window()->rememberedFile().isEmpty());

    // The close question still guards the progress.
    m_prompts->answers = {false};
    window()->closeAction->trigger();
    QVERIFY(window()->isVisible());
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
    window()->openAction->trigger();
    applyToQuest(1);
    QVERIFY(window()->saveAction->isEnabled());

    // The profile's folder is gone and a file took its name.
    QVERIFY(QDir(folder).removeRecursively());
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    window()->saveAction->trigger();
    QVERIFY(m_prompts->last(ScriptedPrompts::Kind::Error));
    QVERIFY(questProfileModified);
    QVERIFY(window()->saveAction->isEnabled());
    QVERIFY(window()->saveAsAction->isEnabled());
}

void TestQuestProfileMenu::nameThatCannotBeStoredIsRefused()
{
    const QString path = m_dir->filePath("Hero.qpd");
    writeProfile(path, "Hero");
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    openWindow();
    m_prompts->files = {path};
    window()->openAction->trigger();
    applyToQuest(1);
    window()->characterName->setText("Hero§");

    m_prompts->clear();
    window()->saveAction->trigger();
    window()->saveAsAction->trigger();
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::SaveFile), 0); // refused before the dialog
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Error), 2);
    for (const ScriptedPrompts::Record& r : m_prompts->records)
        QVERIFY2(r.text.contains("\"§\""), qPrintable(r.text));
    QVERIFY(questProfileModified);
    QVERIFY(window()->saveAction->isEnabled());
    QVERIFY(window()->saveAsAction->isEnabled());
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);

    window()->characterName->setText("Héro");
    window()->saveAction->trigger();
    QVERIFY(!questProfileModified);
    QuestProgress read;
    QCOMPARE(read.read(path).name, QStringLiteral("Héro"));
}

void TestQuestProfileMenu::closeQuestion_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("closes");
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
    window()->openAction->trigger();
    if (modified) applyToQuest(1);
    m_prompts->clear();

    m_prompts->answers = {answer};
    window()->closeAction->trigger();
    if (modified) {
        QCOMPARE(m_prompts->records.size(), 1);
        QCOMPARE(m_prompts->records[0].caption, CloseCaption);
        QCOMPARE(m_prompts->records[0].text, CloseQuestion);
    } else {
        QCOMPARE(m_prompts->records.size(), 0);
    }
    QCOMPARE(window()->isHidden(), closes);
    QCOMPARE(mainWindow->questAnalysisAction->isChecked(), !closes);
    if (closes) {
        QVERIFY(!questProfileModified);
        return;
    }
    QVERIFY(questProfileModified);
    QCOMPARE(window()->normalList->count(), 59);
    QVERIFY(window()->progress().record(1).isStepDone(1));
    QVERIFY(window()->saveAction->isEnabled());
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
    window()->openAction->trigger();
    QTest::keyClicks(window()->characterName, "ine");
    QVERIFY(questProfileModified);
    QVERIFY(window()->saveAction->isEnabled());
    QVERIFY(window()->saveAsAction->isEnabled());
    m_prompts->clear();

    if (then == QLatin1String("save")) {
        window()->saveAction->trigger();
        QCOMPARE(m_prompts->records.size(), 0);
        QVERIFY(!questProfileModified);
        QuestProgress reread;
        QCOMPARE(reread.read(path).name, QStringLiteral("Heroine"));
        // Saved, then renamed again: Save is offered again without an Apply.
        QTest::keyClicks(window()->characterName, "s");
        QVERIFY(window()->saveAction->isEnabled());
        return;
    }
    const bool yes = then.endsWith(QLatin1String("Yes"));
    m_prompts->answers = {yes};
    window()->closeAction->trigger();
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Question), 1);
    QCOMPARE(m_prompts->records.first().text,
             QStringLiteral("Are you sure that you dont want to save this profile and close the window?"));
    QCOMPARE(window()->isHidden(), yes);
    if (!yes) QCOMPARE(window()->characterName->text(), QStringLiteral("Heroine"));
    QuestProgress reread;
    QCOMPARE(reread.read(path).name, QStringLiteral("Hero"));
}

void TestQuestProfileMenu::showingAgainStartsWithoutAProfile()
{
    const QString path = m_dir->filePath("Hero.qpd");
    writeProfile(path, "Hero");
    openWindow();
    m_prompts->files = {path};
    window()->openAction->trigger();
    window()->eventButton->click();
    clickEntry(window()->eventList, 0);
    window()->closeAction->trigger();

    mainWindow->questAnalysisAction->trigger();
    QVERIFY(window()->isVisible());
    QCOMPARE(window()->normalList->count(), 0);
    QCOMPARE(window()->eventList->count(), 0);
    QVERIFY(window()->questPanel->isHidden());
    QVERIFY(window()->characterName->isHidden());
    QVERIFY(window()->characterName->text().isEmpty());
    QVERIFY(window()->normalButton->isHidden());
    // The remembered file and the active list stay.
    QCOMPARE(window()->rememberedFile(), path);
    QVERIFY(window()->hasProfileFile());
    QVERIFY(window()->eventButton->isChecked());
    QVERIFY(!window()->eventList->isHidden());
}

void TestQuestProfileMenu::mainCloseQuestionNamesTheUnsavedProfile()
{
    openWindow();
    window()->newAction->trigger();
    applyToQuest(1);
    m_prompts->clear();
    m_prompts->answers = {false};
    mainWindow->quitAction->trigger();
    QCOMPARE(m_prompts->records.size(), 1);
    QCOMPARE(m_prompts->records[0].caption, QStringLiteral("Warning"));
    QCOMPARE(m_prompts->records[0].text,
             QStringLiteral("Are you sure to close the programm without save your quest profil?"));

    m_prompts->files = {m_dir->filePath("Hero.qpd")};
    window()->saveAsAction->trigger();
    m_prompts->clear();
    m_prompts->answers = {false};
    mainWindow->quitAction->trigger();
    QCOMPARE(m_prompts->records.size(), 1);
    QCOMPARE(m_prompts->records[0].text, QStringLiteral("Are you sure to close the Programm?"));
}

QTEST_MAIN(TestQuestProfileMenu)
#include "tst_questprofilemenu.moc"
