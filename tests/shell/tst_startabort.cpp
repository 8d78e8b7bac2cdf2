// The orderly stop after a failed data load: a data file that does not load
// stops the start, the close timer runs, and the main window then closes
// without the close question, but not before it has been shown.

#include "Controls.h"
#include "ScriptedPrompts.h"
#include "gamedata/Installation.h"
#include "shell/MainWindow.h"
#include "shell/WindowSet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

enum class Damage { Removed, Changed };

// An installation of the test's own: the shipped data files of the run
// folder, one of them removed or changed, and a profile folder beside them.
class BrokenInstallation {
public:
    BrokenInstallation(const QString& file, Damage damage)
    {
        QVERIFY(m_folder.isValid());
        const QDir shipped(QStringLiteral("data"));
        QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("data")));
        const QStringList files = shipped.entryList({QStringLiteral("*.tbr")}, QDir::Files);
        QVERIFY2(files.contains(file), qPrintable(file));
        for (const QString& name : files)
            QVERIFY(QFile::copy(shipped.filePath(name), dataFile(name)));
        QFile damaged(dataFile(file));
        if (damage == Damage::Removed) {
            QVERIFY(damaged.remove());
        } else {
            // One byte more at the end: the file is no longer the shipped one.
            QVERIFY(damaged.open(QIODevice::Append));
            QCOMPARE(damaged.write("x", 1), qint64(1));
        }
        m_ready = true;
    }

    // Whether the folder was set up; the constructor's failures end the test.
    bool isReady() const { return m_ready; }

    WindowSet::Options options(bool mainWindowFirst = false) const
    {
        WindowSet::Options options;
        options.installation.dataFolder = m_folder.path();
        options.installation.profileFolder = QDir(m_folder.path()).filePath(QStringLiteral("questprofile"));
        options.mainWindowFirst = mainWindowFirst;
        return options;
    }

private:
    QString dataFile(const QString& name) const
    {
        return QDir(m_folder.path()).filePath(QStringLiteral("data/") + name);
    }

    QTemporaryDir m_folder;
    bool m_ready = false;
};

QTimer* clockTimer(MainWindow& main)
{
    return controls::find<QTimer>(&main, "Timer1");
}

QTimer* abortTimer(MainWindow& main)
{
    return controls::find<QTimer>(&main, "Timer2");
}

} // namespace

class TestStartAbort : public QObject {
    Q_OBJECT
private slots:
    void abortClosesTheShownMainWindowWithoutAsking();
    void closeWaitsUntilTheMainWindowIsShown_data();
    void closeWaitsUntilTheMainWindowIsShown();
    void withoutAbortClosingAsksFirst();
    void newWindowSetStartsUnstopped();
};

void TestStartAbort::abortClosesTheShownMainWindowWithoutAsking()
{
    // As the program starts: the main window shows first, and the quest
    // database, loaded with the hidden windows, fails.
    BrokenInstallation installation(QStringLiteral("questori.tbr"), Damage::Removed);
    QVERIFY(installation.isReady());
    ScriptedPrompts prompts;
    WindowSet set(prompts, installation.options(true));
    MainWindow& main = set.mainWindow();
    main.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    set.createOthers();
    QVERIFY(set.startStopped());
    QTRY_VERIFY(!main.isVisible());
    QCOMPARE(prompts.count(ScriptedPrompts::Kind::Question), 0);
    QVERIFY(!clockTimer(main)->isActive()); // nothing wakes the closed program
    QVERIFY(!abortTimer(main)->isActive());
}

void TestStartAbort::closeWaitsUntilTheMainWindowIsShown_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Damage>("damage");
    QTest::newRow("monsters removed") << "monster.tbr" << Damage::Removed;
    QTest::newRow("NPCs changed") << "npc.tbr" << Damage::Changed;
    QTest::newRow("quests changed") << "questori.tbr" << Damage::Changed;
}

void TestStartAbort::closeWaitsUntilTheMainWindowIsShown()
{
    QFETCH(QString, file);
    QFETCH(Damage, damage);
    BrokenInstallation installation(file, damage);
    QVERIFY(installation.isReady());
    ScriptedPrompts prompts;
    // A loader fails while the windows are still being created: the close
    // timer runs, but the program only ends once the main window is shown
    // (later loaders may still show their messages meanwhile).
    WindowSet set(prompts, installation.options());
    MainWindow& main = set.mainWindow();
    QVERIFY(abortTimer(main)->isActive());
    QCOMPARE(abortTimer(main)->interval(), 10);
    QTest::qWait(100);
    QVERIFY(abortTimer(main)->isActive()); // not closed yet

    main.showWindow();
    QTRY_VERIFY(!main.isVisible());
    QVERIFY(!clockTimer(main)->isActive());
    QCOMPARE(prompts.count(ScriptedPrompts::Kind::Question), 0);
}

void TestStartAbort::withoutAbortClosingAsksFirst()
{
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    MainWindow& main = set.mainWindow();
    main.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QVERIFY(!set.startStopped());
    QVERIFY(!abortTimer(main)->isActive());
    prompts.answers = {false};
    QVERIFY(!main.closeWindow());
    QCOMPARE(prompts.count(ScriptedPrompts::Kind::Question), 1);
    QVERIFY(main.isVisible());
}

void TestStartAbort::newWindowSetStartsUnstopped()
{
    ScriptedPrompts prompts;
    {
        BrokenInstallation installation(QStringLiteral("monster.tbr"), Damage::Removed);
        QVERIFY(installation.isReady());
        WindowSet set(prompts, installation.options());
        QVERIFY(set.startStopped());
    }
    WindowSet set(prompts);
    QVERIFY(!set.startStopped());
    QVERIFY(!abortTimer(set.mainWindow())->isActive());
}

QTEST_MAIN(TestStartAbort)
#include "tst_startabort.moc"
