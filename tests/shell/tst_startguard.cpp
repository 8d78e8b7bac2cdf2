// The single-instance guard: one claim per user and key, refused while another
// process holds it, free again as soon as the holder ends, however it ends; a
// lock file or socket that is not the user's own is never used; and a later
// start reaches the running copy through its socket.

#include "shell/StartGuard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace {

void waitForEndOfInput()
{
    std::string line;
    while (std::getline(std::cin, line)) {
    }
}

// Child modes of this test program:
//   --hold KEY DIR    takes the claim, reports "held" or "taken", then waits
//                     for its standard input to close;
//   --answer KEY DIR  the same, and answers later starts as the program does,
//                     reporting each with a line "forward";
//   --answer-late KEY DIR  the same, but listens only a while after it has
//                     reported "held";
//   --ask KEY DIR     a later start: reports "answered" or "no answer";
//   --flock FILE      holds a lock on FILE, reports "held", then waits;
//   --wait            only waits for its standard input to close.
int childMain(int argc, char* argv[])
{
    if (argc == 4 && (std::strcmp(argv[1], "--answer") == 0 || std::strcmp(argv[1], "--answer-late") == 0)) {
        QCoreApplication app(argc, argv);
        zor::StartGuard guard(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        if (std::strcmp(argv[1], "--answer-late") == 0) {
            // Still starting: the claim is held, the socket follows later.
            std::cout << (guard.anotherCopyRuns() ? "taken" : "held") << std::endl;
            QThread::msleep(700);
        }
        const bool listens = !guard.anotherCopyRuns() && guard.answerLaterStarts();
        if (std::strcmp(argv[1], "--answer") == 0)
            std::cout << (listens ? "held" : "not listening") << std::endl;
        QObject::connect(&guard, &zor::StartGuard::comeForwardRequested,
                         [] { std::cout << "forward" << std::endl; });
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, [] {
            char buffer[64];
            if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) QCoreApplication::quit();
        });
        return app.exec();
    }
    if (argc == 4 && std::strcmp(argv[1], "--ask") == 0) {
        QCoreApplication app(argc, argv);
        zor::StartGuard guard(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        std::cout << (guard.anotherCopyRuns() && guard.askRunningCopyToComeForward() ? "answered"
                                                                                     : "no answer")
                  << std::endl;
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--flock") == 0) {
        const int fd = ::open(argv[2], O_RDWR);
        std::cout << (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? "held" : "failed") << std::endl;
        waitForEndOfInput();
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "--hold") == 0) {
        zor::StartGuard guard(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        std::cout << (guard.anotherCopyRuns() ? "taken" : "held") << std::endl;
        waitForEndOfInput();
        return 0;
    }
    waitForEndOfInput();
    return 0;
}

QString lockName(const char* key)
{
    return QStringLiteral("zor-world-%1-%2.lock").arg(::geteuid()).arg(QLatin1String(key));
}

} // namespace

class TestStartGuard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void firstClaimIsGranted();
    void claimIsRefusedWhileAnotherProcessHoldsIt();
    void claimLapsesWhenTheHolderEnds_data();
    void claimLapsesWhenTheHolderEnds();
    void otherKeysAreIndependent();
    void childProcessesDoNotInheritTheClaim();
    void unusableFolderStartsAsFirstCopy();
    void lockFileThatIsNotTheUsersOwnIsNotUsed_data();
    void lockFileThatIsNotTheUsersOwnIsNotUsed();
    void laterStartBringsTheRunningCopyForward();
    void laterStartWaitsForACopyStillStarting();
    void laterStartEndsWhenNoCopyAnswers_data();
    void laterStartEndsWhenNoCopyAnswers();
    void socketOfACrashedCopyIsReplaced();
    void socketPathThatIsNotTheUsersOwnIsLeftAlone_data();
    void socketPathThatIsNotTheUsersOwnIsLeftAlone();

private:
    // Starts a child holding the claim for `key`; returns once it holds it.
    // With `mode` "--answer" the child also answers later starts.
    QProcess* startHolder(const QString& key, const char* mode = "--hold");
    // Runs a later start in a child; true when the running copy answered.
    bool askInChild(const QString& key);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestStartGuard::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QProcess* TestStartGuard::startHolder(const QString& key, const char* mode)
{
    auto* child = new QProcess(this);
    child->start(QCoreApplication::applicationFilePath(), {QLatin1String(mode), key, m_dir->path()});
    if (!child->waitForStarted(10000) || !child->waitForReadyRead(10000)) return nullptr;
    if (child->readLine().trimmed() != "held") return nullptr;
    return child;
}

void TestStartGuard::firstClaimIsGranted()
{
    zor::StartGuard guard(QStringLiteral("xxxxx"), m_dir->path());
    QVERIFY(!guard.anotherCopyRuns());
    QVERIFY(QFileInfo(guard.lockPath()).dir() == QDir(m_dir->path()));
    // The user's id in the name keeps users apart in a shared folder.
    QCOMPARE(QFileInfo(guard.lockPath()).fileName(), lockName("xxxxx"));
    QCOMPARE(QFileInfo(guard.socketPath()).fileName(),
             QStringLiteral("zor-world-%1-xxxxx.socket").arg(::geteuid()));
}

void TestStartGuard::claimIsRefusedWhileAnotherProcessHoldsIt()
{
    QProcess* holder = startHolder(QStringLiteral("xxxxx"));
    QVERIFY(holder);
    {
        zor::StartGuard second(QStringLiteral("xxxxx"), m_dir->path());
        QVERIFY(second.anotherCopyRuns());
    }
    // A refused claim leaves the holder's claim alone.
    zor::StartGuard third(QStringLiteral("xxxxx"), m_dir->path());
    QVERIFY(third.anotherCopyRuns());
    holder->closeWriteChannel();
    QVERIFY(holder->waitForFinished(10000));
}

void TestStartGuard::claimLapsesWhenTheHolderEnds_data()
{
    QTest::addColumn<bool>("killed");
    QTest::newRow("holder ends normally") << false;
    QTest::newRow("holder is killed") << true;
}

void TestStartGuard::claimLapsesWhenTheHolderEnds()
{
    QFETCH(bool, killed);
    QProcess* holder = startHolder(QStringLiteral("xxxxx"));
    QVERIFY(holder);
    if (killed)
        holder->kill();
    else
        holder->closeWriteChannel();
    QVERIFY(holder->waitForFinished(10000));
    QCOMPARE(holder->exitStatus(), killed ? QProcess::CrashExit : QProcess::NormalExit);

    zor::StartGuard next(QStringLiteral("xxxxx"), m_dir->path());
    QVERIFY(!next.anotherCopyRuns());
}

void TestStartGuard::otherKeysAreIndependent()
{
    QProcess* holder = startHolder(QStringLiteral("xxxxx"));
    QVERIFY(holder);
    zor::StartGuard other(QStringLiteral("yyyyy"), m_dir->path());
    QVERIFY(!other.anotherCopyRuns());
    holder->closeWriteChannel();
    QVERIFY(holder->waitForFinished(10000));
}

void TestStartGuard::childProcessesDoNotInheritTheClaim()
{
    // A process the program starts (a web browser, say) must not keep the
    // claim alive after the program has ended.
    QProcess child;
    {
        zor::StartGuard guard(QStringLiteral("xxxxx"), m_dir->path());
        QVERIFY(!guard.anotherCopyRuns());
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--wait")});
        QVERIFY(child.waitForStarted(10000));
    }
    zor::StartGuard next(QStringLiteral("xxxxx"), m_dir->path());
    QVERIFY(!next.anotherCopyRuns());
    child.closeWriteChannel();
    QVERIFY(child.waitForFinished(10000));
}

void TestStartGuard::unusableFolderStartsAsFirstCopy()
{
    QFile plain(m_dir->filePath(QStringLiteral("plain-file")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    zor::StartGuard guard(QStringLiteral("xxxxx"), plain.fileName() + QStringLiteral("/below"));
    QVERIFY(!guard.anotherCopyRuns());
}

bool TestStartGuard::askInChild(const QString& key)
{
    QProcess asker;
    asker.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--ask"), key, m_dir->path()});
    // The running copy may be this test process: keep its events going.
    if (!QTest::qWaitFor([&] { return asker.state() == QProcess::NotRunning; }, 10000)) return false;
    return asker.readAllStandardOutput().trimmed() == "answered";
}

void TestStartGuard::lockFileThatIsNotTheUsersOwnIsNotUsed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("symbolic link") << "symlink";
    QTest::newRow("second name of a file") << "hard link";
    QTest::newRow("another user's file") << "foreign";
}

void TestStartGuard::lockFileThatIsNotTheUsersOwnIsNotUsed()
{
    // Someone else's file in the lock's place, locked by someone else: the
    // program still starts, and the file stays as it was.
    QFETCH(QString, kind);
    const QString target = m_dir->filePath(QStringLiteral("someone-elses"));
    const QString lock = m_dir->filePath(lockName("xxxxx"));
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    if (kind == u"symlink") {
        QVERIFY(QFile::link(target, lock));
    } else if (kind == u"hard link") {
        QVERIFY(::link(QFile::encodeName(target).constData(), QFile::encodeName(lock).constData()) == 0);
    } else {
        if (::geteuid() != 0) QSKIP("only the superuser can give a file to another user");
        QVERIFY(QFile::rename(target, lock));
        QVERIFY(::chown(QFile::encodeName(lock).constData(), 65534, 65534) == 0);
    }
    QProcess locker;
    locker.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--flock"), lock});
    QVERIFY(locker.waitForReadyRead(10000));
    QCOMPARE(locker.readLine().trimmed(), QByteArray("held"));

    {
        zor::StartGuard guard(QStringLiteral("xxxxx"), m_dir->path());
        QVERIFY(!guard.anotherCopyRuns());
        QVERIFY(!guard.answerLaterStarts()); // without a claim of its own it does not listen
    }
    QFile file(lock);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("kept"));
    locker.closeWriteChannel();
    QVERIFY(locker.waitForFinished(10000));
}

void TestStartGuard::laterStartBringsTheRunningCopyForward()
{
    QProcess* running = startHolder(QStringLiteral("xxxxx"), "--answer");
    QVERIFY(running);
    QVERIFY(askInChild(QStringLiteral("xxxxx")));
    QVERIFY(running->canReadLine() || running->waitForReadyRead(10000));
    QCOMPARE(running->readLine().trimmed(), QByteArray("forward"));
    // Again: each later start is answered.
    QVERIFY(askInChild(QStringLiteral("xxxxx")));
    QVERIFY(running->canReadLine() || running->waitForReadyRead(10000));
    QCOMPARE(running->readLine().trimmed(), QByteArray("forward"));
    running->closeWriteChannel();
    QVERIFY(running->waitForFinished(10000));
    // The running copy removes its socket when it ends.
    QVERIFY(!QFileInfo::exists(zor::StartGuard(QStringLiteral("xxxxx"), m_dir->path()).socketPath()));
}

void TestStartGuard::laterStartWaitsForACopyStillStarting()
{
    QProcess* starting = startHolder(QStringLiteral("xxxxx"), "--answer-late");
    QVERIFY(starting);
    QVERIFY(askInChild(QStringLiteral("xxxxx")));
    QVERIFY(starting->canReadLine() || starting->waitForReadyRead(10000));
    QCOMPARE(starting->readLine().trimmed(), QByteArray("forward"));
    starting->closeWriteChannel();
    QVERIFY(starting->waitForFinished(10000));
}

void TestStartGuard::laterStartEndsWhenNoCopyAnswers_data()
{
    QTest::addColumn<QString>("running");
    QTest::newRow("the running copy does not listen yet") << "--hold";
    QTest::newRow("the running copy is stopped") << "--answer";
}

void TestStartGuard::laterStartEndsWhenNoCopyAnswers()
{
    QFETCH(QString, running);
    QProcess* holder = startHolder(QStringLiteral("xxxxx"), qPrintable(running));
    QVERIFY(holder);
    if (running == u"--answer") QCOMPARE(::kill(pid_t(holder->processId()), SIGSTOP), 0);

    zor::StartGuard later(QStringLiteral("xxxxx"), m_dir->path());
    QVERIFY(later.anotherCopyRuns());
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!later.askRunningCopyToComeForward(300));
    QVERIFY2(clock.elapsed() < 5000, "the later start waits only for its timeout");

    if (running == u"--answer") QCOMPARE(::kill(pid_t(holder->processId()), SIGCONT), 0);
    holder->closeWriteChannel();
    QVERIFY(holder->waitForFinished(10000));
}

void TestStartGuard::socketOfACrashedCopyIsReplaced()
{
    QProcess* crashed = startHolder(QStringLiteral("xxxxx"), "--answer");
    QVERIFY(crashed);
    crashed->kill();
    QVERIFY(crashed->waitForFinished(10000));

    zor::StartGuard next(QStringLiteral("xxxxx"), m_dir->path());
    QVERIFY(QFileInfo::exists(next.socketPath())); // left behind by the killed copy
    QVERIFY(!next.anotherCopyRuns());
    QVERIFY(next.answerLaterStarts());
    QSignalSpy forward(&next, &zor::StartGuard::comeForwardRequested);
    QVERIFY(askInChild(QStringLiteral("xxxxx")));
    QCOMPARE(forward.count(), 1);
}

void TestStartGuard::socketPathThatIsNotTheUsersOwnIsLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("plain file") << "file";
    QTest::newRow("symbolic link to a socket") << "symlink";
}

void TestStartGuard::socketPathThatIsNotTheUsersOwnIsLeftAlone()
{
    QFETCH(QString, kind);
    zor::StartGuard guard(QStringLiteral("xxxxx"), m_dir->path());
    QVERIFY(!guard.anotherCopyRuns());
    QLocalServer elsewhere;
    if (kind == u"file") {
        QFile file(guard.socketPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        QVERIFY(elsewhere.listen(m_dir->filePath(QStringLiteral("elsewhere.socket"))));
        QVERIFY(QFile::link(elsewhere.fullServerName(), guard.socketPath()));
    }
    QVERIFY(!guard.answerLaterStarts());
    QVERIFY(QFileInfo(guard.socketPath()).isSymLink() == (kind == u"symlink"));
    QVERIFY(QFileInfo::exists(guard.socketPath()));
    // A later start does not talk to it either.
    QVERIFY(!askInChild(QStringLiteral("xxxxx")));
    QVERIFY(!elsewhere.hasPendingConnections());
}

int main(int argc, char* argv[])
{
    if (argc > 1 && (std::strcmp(argv[1], "--hold") == 0 || std::strcmp(argv[1], "--wait") == 0 ||
                     std::strcmp(argv[1], "--answer") == 0 || std::strcmp(argv[1], "--answer-late") == 0 ||
                     std::strcmp(argv[1], "--ask") == 0 || std::strcmp(argv[1], "--flock") == 0))
        return childMain(argc, argv);
    QCoreApplication app(argc, argv);
    TestStartGuard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startguard.moc"
