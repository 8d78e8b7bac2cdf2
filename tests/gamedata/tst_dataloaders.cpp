// The data loaders of the start-up: the window set loads the monster and NPC
// tables with the main window, the quest database with the quest analysis
// window. Broken files give their messages in start-up order, and the program
// then ends without the close question.

#include "Controls.h"
#include "ScriptedPrompts.h"
#include "gamedata/GameData.h"
#include "quests/QuestWindow.h"
#include "shell/MainWindow.h"
#include "shell/WindowSet.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Starts the program's windows on a private copy of the shipped data files and checks what a
// player would meet. init() makes the copy and moves the working directory there, breakFile()
// damages files, and only then is a WindowSet built, whose constructor does the loading.
// ScriptedPrompts records the messages in place of real dialogs, so a test can compare their
// order, kind and text. The last test also runs the event loop, to see that a failed start ends
// the program by itself.
const QString Install = QStringLiteral(" Please install the programm new!");
// Built from Install, which must stay above: objects at file scope are initialised in the order
// they are defined.
const QString MonsterMissing = "The file \"data/monster.tbr\" does not exists." + Install;
const QString MonsterChanged = "The file \"data/monster.tbr\" was change." + Install;
const QString NpcMissing = "The file \"data/npc.tbr\" does not exists." + Install;
const QString NpcChanged = "The file \"data/npc.tbr\" was change." + Install;
const QString QuestMissing = "The file \"data/questori.tbr\" does not exist." + Install;
const QString QuestChanged = "The file \"data/questori.tbr\" was change." + Install;

// The main window's timer that closes it after a failed start.
QTimer* abortTimer(const MainWindow& main)
{
    // Found by the string "Timer2". The tests ask whether it is running: it must be idle after a
    // good start and active after a failed one.
    return controls::find<QTimer>(&main, "Timer2");
}

} // namespace

// Qt Test runs init() and cleanup() around every test function and every data row, so damage done
// in one row cannot reach the next.
class TestDataLoaders : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void goodInstallation();
    void brokenFiles_data();
    void brokenFiles();
    void readErrorShowsItsOwnText();
    void leftoverPlainCopiesAreRemoved();
    void brokenInstallationEndsWithoutTheCloseQuestion_data();
    void brokenInstallationEndsWithoutTheCloseQuestion();

private:
    // Breaks one data file of the installation: "missing", "changed" (one
    // byte differs), "empty" or "folder" (a folder of that name).
    void breakFile(const QString& name, const QString& how);
    // Names of all entries in the data folder, sorted, for comparing its content before and after
    // a start.
    QStringList dataFolder() const;

    // Held by pointer so that each init() can make a new folder and cleanup() can delete it at a
    // chosen moment.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The working directory before the test, restored by cleanup().
    QString m_previous;
};

void TestDataLoaders::init()
{
    // A fresh installation: a copy of the shipped data files in a folder of
    // its own, the working directory of the program.
    m_previous = QDir::currentPath();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkdir("data"));
    // Copies are used because the tests damage and delete these files; the ones in the source tree
    // must stay whole.
    for (const char* name : {"monster.tbr", "npc.tbr", "questori.tbr"})
        QVERIFY(QFile::copy(QStringLiteral(ZOR_SOURCE_DIR "/data/") + QLatin1String(name),
                            m_dir->filePath(QStringLiteral("data/") + QLatin1String(name))));
    // The data paths are relative, such as "data/npc.tbr", so this has to happen before a
    // WindowSet is built.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    // With this off, closing the last window does not end the event loop; the program has to end
    // it explicitly.
    qApp->setQuitOnLastWindowClosed(false); // as the program runs
}

void TestDataLoaders::cleanup()
{
    // Leave the folder before deleting it, since some systems refuse to remove a directory that is
    // in use as the current one.
    QDir::setCurrent(m_previous);
    m_dir.reset();
}

void TestDataLoaders::breakFile(const QString& name, const QString& how)
{
    const QString path = QStringLiteral("data/") + name;
    // A folder under the file's name exists but cannot be read as a file, which gives a read error
    // instead of a missing file.
    if (how == u"folder") {
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
        return;
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // Flips one bit of the middle byte, byte 500 of a 1000-byte file, so the length stays the same
    // and only the content differs.
    if (how == u"changed") bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x20);
    if (how == u"empty") bytes.clear();
    // ReadWrite does not truncate and readAll() leaves the position at the end. The file is
    // therefore emptied and rewound first; without the resize, the "empty" case would keep its old
    // bytes.
    QVERIFY(file.resize(0));
    QVERIFY(file.seek(0));
    file.write(bytes);
    file.close();
    // The file was written back unchanged and closed before this, as an open file cannot be
    // deleted on every platform.
    if (how == u"missing") QVERIFY(QFile::remove(path));
}

QStringList TestDataLoaders::dataFolder() const
{
    // Sorted by name, so the result can be compared with a literal list; folders count too.
    return QDir(QStringLiteral("data")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

void TestDataLoaders::goodInstallation()
{
    // Checked first so that finding the folder further down proves the start created it.
    QVERIFY(!QFileInfo::exists("questprofile"));
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    const GameData& data = set.gameData();
    QCOMPARE(prompts.records.size(), 0);
    QVERIFY(!set.startStopped());
    QVERIFY(!abortTimer(set.mainWindow())->isActive());
    // High record numbers are read as well as the first, to show that the tables are filled far
    // beyond their sentinel record.
    QVERIFY(!data.monster(1).name.isEmpty() && !data.monster(170).drops.isEmpty());
    QVERIFY(!data.npc(188).name.isEmpty());
    QVERIFY(!data.quest(68).step1Text.isEmpty());
    QVERIFY(QFileInfo(QStringLiteral("questprofile")).isDir());
    QCOMPARE(dataFolder(), (QStringList{"monster.tbr", "npc.tbr", "questori.tbr"}));
}

void TestDataLoaders::brokenFiles_data()
{
    // The first three columns say how to break each file, with an empty text for leaving it whole.
    // The last lists the expected messages, in the order monster, NPC, quest.
    QTest::addColumn<QString>("monster");
    QTest::addColumn<QString>("npc");
    QTest::addColumn<QString>("quest");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("monster missing") << "missing"
                                     << ""
                                     << "" << QStringList{MonsterMissing};
    QTest::newRow("monster changed") << "changed"
                                     << ""
                                     << "" << QStringList{MonsterChanged};
    QTest::newRow("monster empty") << "empty"
                                   << ""
                                   << "" << QStringList{MonsterChanged};
    QTest::newRow("npc missing") << ""
                                 << "missing"
                                 << "" << QStringList{NpcMissing};
    QTest::newRow("npc changed") << ""
                                 << "changed"
                                 << "" << QStringList{NpcChanged};
    QTest::newRow("quest missing") << ""
                                   << ""
                                   << "missing" << QStringList{QuestMissing};
    QTest::newRow("quest changed") << ""
                                   << ""
                                   << "changed" << QStringList{QuestChanged};
    QTest::newRow("both tables missing") << "missing"
                                         << "missing"
                                         << "" << QStringList{MonsterMissing, NpcMissing};
    QTest::newRow("npc and quest") << ""
                                   << "changed"
                                   << "missing" << QStringList{NpcChanged, QuestMissing};
    // One bad file must not stop the check of the next: three broken files give three messages.
    QTest::newRow("all three") << "changed"
                               << "missing"
                               << "changed" << QStringList{MonsterChanged, NpcMissing, QuestChanged};
}

void TestDataLoaders::brokenFiles()
{
    QFETCH(QString, monster);
    QFETCH(QString, npc);
    QFETCH(QString, quest);
    QFETCH(QStringList, messages);
    if (!monster.isEmpty()) breakFile("monster.tbr", monster);
    if (!npc.isEmpty()) breakFile("npc.tbr", npc);
    if (!quest.isEmpty()) breakFile("questori.tbr", quest);
    // Taken after the damage, so that the later comparison shows only what the start itself did to
    // the folder.
    const QStringList before = dataFolder();

    ScriptedPrompts prompts;
    WindowSet set(prompts);
    // Comparing the whole list checks number, order and wording at once.
    QCOMPARE(prompts.texts(), messages);
    for (const ScriptedPrompts::Record& r : prompts.records) {
        QCOMPARE(r.kind, ScriptedPrompts::Kind::Error);
        QCOMPARE(r.caption, QStringLiteral("Attention - Error"));
    }
    QVERIFY(set.startStopped());
    QVERIFY(abortTimer(set.mainWindow())->isActive());
    QVERIFY(!set.questWindow().isVisible());
    QCOMPARE(dataFolder(), before); // nothing written beside the data files

    // A broken table stays empty; a good one is loaded regardless.
    const GameData& data = set.gameData();
    // Each table is judged by its own file. In the "npc and quest" row the monster name is filled
    // while the NPC name and the quest step are empty.
    QCOMPARE(data.monster(1).name.isEmpty(), !monster.isEmpty());
    QCOMPARE(data.npc(1).name.isEmpty(), !npc.isEmpty());
    QCOMPARE(data.quest(1).step1Text.isEmpty(), !quest.isEmpty());
}

void TestDataLoaders::readErrorShowsItsOwnText()
{
    breakFile("npc.tbr", "folder");
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    QCOMPARE(prompts.records.size(), 1);
    QCOMPARE(prompts.records[0].caption, QStringLiteral("Attention - Error"));
    const QString text = prompts.records[0].text;
    // The end of the message comes from the system and varies, so only the fixed beginning is
    // compared, and the next check asks that something follows it.
    QVERIFY2(text.startsWith(QStringLiteral("The file \"data/npc.tbr\" cannot be read: ")), qPrintable(text));
    QVERIFY(text.size() > QStringLiteral("The file \"data/npc.tbr\" cannot be read: ").size());
    QVERIFY(set.startStopped());
}

void TestDataLoaders::leftoverPlainCopiesAreRemoved()
{
    breakFile("monster.tbr", "missing"); // removed whatever the outcome of the load
    // Each file is closed when its QFile goes out of scope, before the start that has to remove
    // it.
    for (const char* name : {"data/m.ini", "data/n.ini", "data/questori.ini"}) {
        QFile file{QLatin1String(name)};
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[monster1]\r\nName=stale\r\n");
    }
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    // All three plain copies are gone although monster.tbr is missing; the two intact data files
    // are untouched.
    QCOMPARE(dataFolder(), (QStringList{"npc.tbr", "questori.tbr"}));
}

void TestDataLoaders::brokenInstallationEndsWithoutTheCloseQuestion_data()
{
    // The two rows break files that are loaded at different points of the start, and both must end
    // the same way.
    QTest::addColumn<QString>("broken");
    QTest::newRow("monster file: before the main window is shown") << "monster.tbr";
    QTest::newRow("quest file: after the main window exists") << "questori.tbr";
}

void TestDataLoaders::brokenInstallationEndsWithoutTheCloseQuestion()
{
    QFETCH(QString, broken);
    breakFile(broken, "missing");
    ScriptedPrompts prompts;
    prompts.answers = {false, false}; // a close question would keep the program running
    WindowSet set(prompts);
    MainWindow& main = set.mainWindow();
    // The error is already reported by the constructor, before the window is shown or the event
    // loop runs.
    QCOMPARE(prompts.count(ScriptedPrompts::Kind::Error), 1);

    // As the program runs: show the main window, run the event loop.
    main.showWindow();
    // A guard against hanging: if the program does not end within ten seconds, this ends the loop
    // with code 1.
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    deadline.start(10000);
    // Timers fire only while an event loop runs, so the closing timer started during construction
    // takes effect here.
    const int exitCode = QCoreApplication::exec();
    // A single-shot timer turns inactive once it fires, so a deadline still active means the
    // program ended the loop itself.
    QVERIFY2(deadline.isActive(), "the program did not end");
    QCOMPARE(exitCode, 0);
    QVERIFY(!main.isVisible());
    // No question was asked, so the scripted refusals were never needed to answer one.
    QCOMPARE(prompts.count(ScriptedPrompts::Kind::Question), 0);
}

// Real windows are created here, so the test needs the full application object, unlike the data
// file test.
QTEST_MAIN(TestDataLoaders)
#include "tst_dataloaders.moc"
