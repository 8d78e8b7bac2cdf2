// The single-instance guard: one claim per user and key, refused while another
// process holds it, free again as soon as the holder ends, however it ends; a
// lock file or socket that is not the user's own is never used; and a later
// start reaches the running copy through its socket, which callers that are
// not a later start cannot block.

#include "shell/StartGuard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

void waitForEndOfInput()
{
    std::string line;
    while (std::getline(std::cin, line)) {
    }
}

// Idle callers that hold connections to the running copy, as a program of
// the user's that connects and then hangs would. See --crowd below.
int crowdMain(const char* socketPath, int count, bool again)
{
    const auto connectOne = [socketPath]() -> int {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketPath, sizeof address.sun_path - 1);
        for (int attempt = 0; attempt < 200; ++attempt) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
            ::close(fd);
            ::usleep(10000);
        }
        return -1;
    };
    std::vector<pollfd> entries;
    entries.push_back({STDIN_FILENO, POLLIN, 0});
    for (int i = 0; i < count; ++i) {
        const int fd = connectOne();
        if (fd < 0) return 2;
        entries.push_back({fd, POLLIN, 0});
    }
    std::cout << "crowded" << std::endl;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000) {
        if (::poll(entries.data(), entries.size(), 1000) < 0) continue;
        if (entries[0].revents) break; // the test is done
        for (size_t i = 1; i < entries.size(); ++i) {
            if (!entries[i].revents) continue;
            char buffer[64];
            if (::recv(entries[i].fd, buffer, sizeof buffer, MSG_DONTWAIT) > 0) continue;
            ::close(entries[i].fd); // hung up on
            entries[i].fd = again ? connectOne() : -1;
            entries[i].revents = 0;
        }
    }
    for (size_t i = 1; i < entries.size(); ++i)
        if (entries[i].fd >= 0) ::close(entries[i].fd);
    return 0;
}

// Child modes of this test program:
//   --hold KEY DIR... takes the claim in the first usable DIR, reports "held"
//                     or "taken", then waits for its standard input to close;
//   --answer KEY DIR [MS]  the same, and answers later starts as the program
//                     does, reporting each with a line "forward"; MS is how
//                     long a caller may take to send its request;
//   --answer-late KEY DIR  the same, but listens only a while after it has
//                     reported "held";
//   --ask KEY DIR     a later start: reports "answered" or "no answer";
//   --flock FILE      holds a lock on FILE, reports "held", then waits;
//   --call-as UID SOCKET  as user UID sends the request to SOCKET, reports
//                     "coming", "hung up" or "cannot connect";
//   --crowd SOCKET N AGAIN  keeps N connections to SOCKET open that send
//                     nothing, connecting anew for each one hung up on when
//                     AGAIN is 1; reports "crowded" once all N are open, and
//                     ends when its standard input closes (or after a minute);
//   --wait            only waits for its standard input to close.
int childMain(int argc, char* argv[])
{
    if ((argc == 4 || argc == 5) &&
        (std::strcmp(argv[1], "--answer") == 0 || std::strcmp(argv[1], "--answer-late") == 0)) {
        QCoreApplication app(argc, argv);
        zor::StartGuard guard(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        if (argc == 5) guard.setCallerTimeout(std::atoi(argv[4]));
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
    if (argc == 4 && std::strcmp(argv[1], "--call-as") == 0) {
        const uid_t uid = uid_t(std::atoi(argv[2]));
        if (::setgid(uid) != 0 || ::setuid(uid) != 0) return 2;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, argv[3], sizeof address.sun_path - 1);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            std::cout << "cannot connect" << std::endl;
            return 0;
        }
        constexpr char request[] = "come-forward\n";
        // Sending fails when the running copy has hung up already.
        char reply[16] = {};
        const bool answered =
            ::send(fd, request, sizeof request - 1, MSG_NOSIGNAL) == ssize_t(sizeof request - 1) &&
            ::recv(fd, reply, sizeof reply - 1, 0) > 0;
        std::cout << (answered ? reply : "hung up\n") << std::flush;
        return 0;
    }
    if (argc == 5 && std::strcmp(argv[1], "--crowd") == 0) {
        return crowdMain(argv[2], std::atoi(argv[3]), std::strcmp(argv[4], "1") == 0);
    }
    if (argc == 3 && std::strcmp(argv[1], "--flock") == 0) {
        const int fd = ::open(argv[2], O_RDWR);
        std::cout << (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? "held" : "failed") << std::endl;
        waitForEndOfInput();
        return 0;
    }
    if (argc >= 4 && std::strcmp(argv[1], "--hold") == 0) {
        QStringList folders;
        for (int i = 3; i < argc; ++i)
            folders << QString::fromLocal8Bit(argv[i]);
        zor::StartGuard guard(QString::fromLocal8Bit(argv[2]), folders);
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

sockaddr_un addressOf(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(),
                std::min(size_t(native.size()), sizeof address.sun_path - 1));
    return address;
}

// A socket that listens at a path of the test's choosing.
class Listener {
public:
    explicit Listener(const QString& path)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un address = addressOf(path);
        if (::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_fd, 4) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~Listener()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    bool listens() const { return m_fd >= 0; }
    bool hasPendingConnections() const
    {
        pollfd entry{m_fd, POLLIN, 0};
        return ::poll(&entry, 1, 0) > 0;
    }

private:
    int m_fd = -1;
};

// A caller that connects to the running copy's socket directly.
class Caller {
public:
    explicit Caller(const QString& path)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un address = addressOf(path);
        if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~Caller() { hangUp(); }
    Caller(const Caller&) = delete;
    Caller& operator=(const Caller&) = delete;
    bool connected() const { return m_fd >= 0; }
    bool send(const QByteArray& bytes) const
    {
        return ::send(m_fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    }
    void hangUp()
    {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }
    // True when the other end hung up within `ms`; what it sent before is
    // added to `received`.
    bool hungUpOn(int ms, QByteArray* received = nullptr) const
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            const qint64 left = std::max<qint64>(0, ms - clock.elapsed());
            pollfd entry{m_fd, POLLIN, 0};
            if (::poll(&entry, 1, int(left)) <= 0) return false;
            char buffer[256];
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno == ECONNRESET)) return true;
            if (n > 0 && received) received->append(buffer, n);
        }
    }

private:
    int m_fd = -1;
};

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
    void claimIsTakenOnlyInAFolderOfTheUsersOwn_data();
    void claimIsTakenOnlyInAFolderOfTheUsersOwn();
    void lockFileThatIsNotTheUsersOwnIsNotUsed_data();
    void lockFileThatIsNotTheUsersOwnIsNotUsed();
    void laterStartBringsTheRunningCopyForward_data();
    void laterStartBringsTheRunningCopyForward();
    void laterStartWaitsForACopyStillStarting();
    void laterStartEndsWhenNoCopyAnswers_data();
    void laterStartEndsWhenNoCopyAnswers();
    void socketOfACrashedCopyIsReplaced();
    void socketPathThatIsNotTheUsersOwnIsLeftAlone_data();
    void socketPathThatIsNotTheUsersOwnIsLeftAlone();
    void socketIsOpenToItsOwnerOnly();
    void callersThatAreNotALaterStartDoNotBlockIt_data();
    void callersThatAreNotALaterStartDoNotBlockIt();
    void callerOfAnotherUserIsNotAnswered();
    void laterStartsAreAnsweredAmongIdleCallers_data();
    void laterStartsAreAnsweredAmongIdleCallers();

private:
    // Starts a child holding the claim for `key`; returns once it holds it.
    // With `mode` "--answer" the child also answers later starts.
    QProcess* startHolder(const QString& key, const char* mode = "--hold", const QStringList& more = {});
    // Runs a later start in a child; true when the running copy answered.
    bool askInChild(const QString& key);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder; // where startHolder() and askInChild() keep the claim
};

void TestStartGuard::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->path();
}

QProcess* TestStartGuard::startHolder(const QString& key, const char* mode, const QStringList& more)
{
    auto* child = new QProcess(this);
    child->start(QCoreApplication::applicationFilePath(),
                 QStringList{QLatin1String(mode), key, m_folder} + more);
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

void TestStartGuard::claimIsTakenOnlyInAFolderOfTheUsersOwn_data()
{
    // The runtime folder and the fallback below the user's cache folder, as
    // the folders are tried.
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<int>("claimIn"); // 0 the runtime folder, 1 the fallback, -1 none
    QTest::newRow("runtime folder of the user's own") << "private"
                                                      << "private" << 0;
    QTest::newRow("runtime folder missing") << "missing"
                                            << "private" << 0;
    QTest::newRow("runtime folder open to all, a stranger's file at the lock's place") << "shared, planted"
                                                                                       << "missing" << 1;
    QTest::newRow("runtime folder of another user, a stranger's file at the lock's place")
        << "foreign, planted"
        << "private" << 1;
    QTest::newRow("fallback open to others too") << "shared, planted"
                                                 << "shared" << -1;
}

void TestStartGuard::claimIsTakenOnlyInAFolderOfTheUsersOwn()
{
    // A folder someone else can write to is never used for the lock: there a
    // stranger's file in the lock's place would leave the program without
    // one. Every copy goes to the same private folder instead, so a second
    // copy never runs.
    QFETCH(QString, runtime);
    QFETCH(QString, fallback);
    QFETCH(int, claimIn);
    if (runtime.startsWith(u"foreign") && ::geteuid() != 0)
        QSKIP("only the superuser can give a folder to another user");
    const QStringList folders{m_dir->filePath(QStringLiteral("runtime")),
                              m_dir->filePath(QStringLiteral("cache/zor-world"))};
    QProcess stranger; // holds the lock on the planted file, as its owner would
    const QString planted = QDir(folders[0]).filePath(lockName("xxxxx"));
    for (int i = 0; i < 2; ++i) {
        const QString kind = i == 0 ? runtime : fallback;
        const QByteArray native = QFile::encodeName(folders[i]);
        if (kind == u"missing") continue;
        QVERIFY(QDir().mkpath(folders[i]));
        QCOMPARE(::chmod(native.constData(), kind.startsWith(u"shared") ? 01777 : 0700), 0);
        if (!kind.endsWith(u"planted")) continue;
        QFile file(planted);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("a stranger's");
        file.close();
        if (kind.startsWith(u"foreign")) {
            QCOMPARE(::chown(QFile::encodeName(planted).constData(), 65534, 65534), 0);
            QCOMPARE(::chown(native.constData(), 65534, 65534), 0);
        }
        stranger.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--flock"), planted});
        QVERIFY(stranger.waitForReadyRead(10000));
        QCOMPARE(stranger.readLine().trimmed(), QByteArray("held"));
    }

    {
        zor::StartGuard first(QStringLiteral("xxxxx"), folders);
        QCOMPARE(first.holdsClaim(), claimIn >= 0);
        QVERIFY(!first.anotherCopyRuns());
        QProcess second;
        second.start(QCoreApplication::applicationFilePath(),
                     QStringList{QStringLiteral("--hold"), QStringLiteral("xxxxx")} + folders);
        QVERIFY(second.waitForReadyRead(10000));
        if (claimIn >= 0) {
            QCOMPARE(QFileInfo(first.lockPath()).absolutePath(), folders[claimIn]);
            // The folder made for the lock is the user's alone.
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(folders[claimIn]).constData(), &st), 0);
            QCOMPARE(st.st_uid, ::geteuid());
            QCOMPARE(st.st_mode & 077, 0u);
            QCOMPARE(second.readLine().trimmed(), QByteArray("taken"));
            QVERIFY(first.answerLaterStarts());
        } else {
            // Nowhere to prove a single copy: the start says so, and leaves
            // nothing in the folders others can write to.
            QVERIFY(first.lockPath().isEmpty());
            QVERIFY(!first.answerLaterStarts());
            QCOMPARE(QDir(folders[1]).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                     QStringList());
            QCOMPARE(second.readLine().trimmed(), QByteArray("held"));
        }
        second.closeWriteChannel();
        QVERIFY(second.waitForFinished(10000));
    }
    // The stranger's file is as it was.
    QFile file(planted);
    if (runtime.endsWith(u"planted")) {
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("a stranger's"));
        stranger.closeWriteChannel();
        QVERIFY(stranger.waitForFinished(10000));
    }
}

bool TestStartGuard::askInChild(const QString& key)
{
    QProcess asker;
    asker.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--ask"), key, m_folder});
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

void TestStartGuard::laterStartBringsTheRunningCopyForward_data()
{
    QTest::addColumn<bool>("deep");
    QTest::newRow("folder of a usual depth") << false;
    // A socket address holds a path of at most 107 bytes.
    QTest::newRow("folder deeper than a socket address holds") << true;
}

void TestStartGuard::laterStartBringsTheRunningCopyForward()
{
    QFETCH(bool, deep);
    if (deep) {
        m_folder = m_dir->filePath(QString(120, u'd'));
        QVERIFY(QDir().mkpath(m_folder));
        QVERIFY(QFile::encodeName(zor::StartGuard(QStringLiteral("xxxxx"), m_folder).socketPath()).size() >
                107);
    }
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
    QVERIFY(!QFileInfo::exists(zor::StartGuard(QStringLiteral("xxxxx"), m_folder).socketPath()));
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
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("folder") << "folder";
    QTest::newRow("another user's socket") << "foreign";
}

void TestStartGuard::socketPathThatIsNotTheUsersOwnIsLeftAlone()
{
    QFETCH(QString, kind);
    if (kind == u"foreign" && ::geteuid() != 0) QSKIP("only the superuser can give a socket to another user");
    zor::StartGuard guard(QStringLiteral("xxxxx"), m_dir->path());
    QVERIFY(!guard.anotherCopyRuns());
    const QByteArray path = QFile::encodeName(guard.socketPath());
    const QString elsewherePath = m_dir->filePath(QStringLiteral("elsewhere.socket"));
    std::unique_ptr<Listener> elsewhere;
    if (kind == u"file") {
        QFile file(guard.socketPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (kind == u"fifo") {
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    } else if (kind == u"folder") {
        QVERIFY(QDir().mkdir(guard.socketPath()));
    } else if (kind == u"symlink") {
        elsewhere = std::make_unique<Listener>(elsewherePath);
        QVERIFY(elsewhere->listens());
        QVERIFY(QFile::link(elsewherePath, guard.socketPath()));
    } else {
        elsewhere = std::make_unique<Listener>(guard.socketPath());
        QVERIFY(elsewhere->listens());
        QCOMPARE(::lchown(path.constData(), 65534, 65534), 0);
    }
    struct stat before {};
    QCOMPARE(::lstat(path.constData(), &before), 0);
    QVERIFY(!guard.answerLaterStarts());
    struct stat after {};
    QCOMPARE(::lstat(path.constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_uid, before.st_uid);
    // A later start does not talk to it either.
    QVERIFY(!askInChild(QStringLiteral("xxxxx")));
    if (elsewhere) QVERIFY(!elsewhere->hasPendingConnections());
}

void TestStartGuard::socketIsOpenToItsOwnerOnly()
{
    zor::StartGuard guard(QStringLiteral("xxxxx"), m_dir->path());
    QVERIFY(guard.answerLaterStarts());
    struct stat st {};
    QCOMPARE(::lstat(QFile::encodeName(guard.socketPath()).constData(), &st), 0);
    QVERIFY(S_ISSOCK(st.st_mode));
    QCOMPARE(st.st_uid, ::geteuid());
    QCOMPARE(st.st_mode & 077, 0u);
}

void TestStartGuard::callersThatAreNotALaterStartDoNotBlockIt_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("callers");
    QTest::addColumn<int>("timeoutMs"); // how long the running copy waits for a request
    // The running copy hangs up at once on anything but the request: long
    // before a caller's time is up.
    QTest::newRow("a line that is not the request") << QByteArray("come-back\n") << 1 << 60000;
    QTest::newRow("the request after other bytes") << QByteArray("xcome-forward\n") << 1 << 60000;
    QTest::newRow("bytes without a line end") << QByteArray(200, 'x') << 1 << 60000;
    QTest::newRow("a zero byte and a line end") << QByteArray("\0\n", 2) << 1 << 60000;
    // A caller that sends nothing is let go when its time is up, or when
    // newer callers need its place.
    QTest::newRow("nothing") << QByteArray() << 1 << 300;
    QTest::newRow("nothing, from more callers than are kept at once")
        << QByteArray() << zor::StartGuard::MaxCallers + 3 << 60000;
}

void TestStartGuard::callersThatAreNotALaterStartDoNotBlockIt()
{
    QFETCH(QByteArray, request);
    QFETCH(int, callers);
    QFETCH(int, timeoutMs);
    QProcess* running = startHolder(QStringLiteral("xxxxx"), "--answer", {QString::number(timeoutMs)});
    QVERIFY(running);
    const QString socket = zor::StartGuard(QStringLiteral("xxxxx"), m_folder).socketPath();

    std::vector<std::unique_ptr<Caller>> strangers;
    for (int i = 0; i < callers; ++i) {
        strangers.push_back(std::make_unique<Caller>(socket));
        QVERIFY(strangers.back()->connected());
        if (!request.isEmpty()) QVERIFY(strangers.back()->send(request));
    }
    // Those let go first: the oldest of too many, or the only one.
    const int letGo = std::max(1, callers - zor::StartGuard::MaxCallers);
    for (int i = 0; i < letGo; ++i) {
        QByteArray answer;
        QVERIFY2(strangers[size_t(i)]->hungUpOn(10000, &answer), qPrintable(QString::number(i)));
        QCOMPARE(answer, QByteArray()); // "coming" answers the request only
    }
    for (int i = letGo; i < callers; ++i)
        QVERIFY2(!strangers[size_t(i)]->hungUpOn(0), qPrintable(QString::number(i)));

    // A later start is answered meanwhile, exactly once.
    QVERIFY(askInChild(QStringLiteral("xxxxx")));
    QVERIFY(running->canReadLine() || running->waitForReadyRead(10000));
    QCOMPARE(running->readLine().trimmed(), QByteArray("forward"));
    strangers.clear();
    QVERIFY(askInChild(QStringLiteral("xxxxx")));
    QVERIFY(running->canReadLine() || running->waitForReadyRead(10000));
    QCOMPARE(running->readLine().trimmed(), QByteArray("forward"));

    running->closeWriteChannel();
    QVERIFY(running->waitForFinished(10000));
    QCOMPARE(running->exitStatus(), QProcess::NormalExit);
    QCOMPARE(running->exitCode(), 0);
    QCOMPARE(running->readAllStandardOutput(), QByteArray()); // no other "forward"
}

void TestStartGuard::callerOfAnotherUserIsNotAnswered()
{
    // Even where the socket's permissions let another user in, the running
    // copy answers the user's own later starts only.
    if (::geteuid() != 0) QSKIP("only the superuser can call as another user");
    QProcess* running = startHolder(QStringLiteral("xxxxx"), "--answer");
    QVERIFY(running);
    const QString socket = zor::StartGuard(QStringLiteral("xxxxx"), m_folder).socketPath();
    QVERIFY(QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ExeOwner | QFileDevice::ExeOther));
    QCOMPARE(::chmod(QFile::encodeName(socket).constData(), 0666), 0);

    QProcess stranger;
    stranger.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--call-as"), QStringLiteral("65534"), socket});
    QVERIFY(QTest::qWaitFor([&] { return stranger.state() == QProcess::NotRunning; }, 10000));
    QCOMPARE(stranger.exitCode(), 0);
    QCOMPARE(stranger.readAllStandardOutput(), QByteArray("hung up\n"));

    QVERIFY(askInChild(QStringLiteral("xxxxx")));
    running->closeWriteChannel();
    QVERIFY(running->waitForFinished(10000));
    QCOMPARE(running->readAllStandardOutput(), QByteArray("forward\n"));
}

void TestStartGuard::laterStartsAreAnsweredAmongIdleCallers_data()
{
    QTest::addColumn<int>("idle");
    QTest::addColumn<bool>("again"); // each idle caller hung up on connects anew
    QTest::newRow("20 idle callers") << 20 << false;
    QTest::newRow("20 idle callers that connect again when hung up on") << 20 << true;
}

void TestStartGuard::laterStartsAreAnsweredAmongIdleCallers()
{
    // More idle callers than the running copy keeps: the places go to the
    // callers that send, and every later start is answered.
    QFETCH(int, idle);
    QFETCH(bool, again);
    QProcess* running = startHolder(QStringLiteral("xxxxx"), "--answer");
    QVERIFY(running);
    const QString socket = zor::StartGuard(QStringLiteral("xxxxx"), m_folder).socketPath();
    QProcess crowd;
    crowd.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--crowd"), socket, QString::number(idle), again ? "1" : "0"});
    QVERIFY(crowd.waitForReadyRead(20000));
    QCOMPARE(crowd.readLine().trimmed(), QByteArray("crowded"));

    constexpr int LaterStarts = 5;
    std::vector<std::unique_ptr<QProcess>> askers;
    for (int i = 0; i < LaterStarts; ++i) {
        askers.push_back(std::make_unique<QProcess>());
        askers.back()->start(QCoreApplication::applicationFilePath(),
                             {QStringLiteral("--ask"), QStringLiteral("xxxxx"), m_folder});
    }
    for (const auto& asker : askers) {
        QVERIFY(QTest::qWaitFor([&] { return asker->state() == QProcess::NotRunning; }, 20000));
        QCOMPARE(asker->readAllStandardOutput().trimmed(), QByteArray("answered"));
    }
    QByteArray forwards;
    QVERIFY(QTest::qWaitFor(
        [&] {
            forwards += running->readAllStandardOutput();
            return forwards.count("forward\n") >= LaterStarts;
        },
        10000));
    QCOMPARE(forwards, QByteArray("forward\n").repeated(LaterStarts));

    crowd.closeWriteChannel();
    QVERIFY(crowd.waitForFinished(10000));
    running->closeWriteChannel();
    QVERIFY(running->waitForFinished(10000));
    QCOMPARE(running->exitCode(), 0);
}

int main(int argc, char* argv[])
{
    if (argc > 1 && (std::strcmp(argv[1], "--hold") == 0 || std::strcmp(argv[1], "--wait") == 0 ||
                     std::strcmp(argv[1], "--answer") == 0 || std::strcmp(argv[1], "--answer-late") == 0 ||
                     std::strcmp(argv[1], "--ask") == 0 || std::strcmp(argv[1], "--flock") == 0 ||
                     std::strcmp(argv[1], "--call-as") == 0 || std::strcmp(argv[1], "--crowd") == 0))
        return childMain(argc, argv);
    QCoreApplication app(argc, argv);
    TestStartGuard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startguard.moc"
