// The single-instance guard: one claim per key, refused while another process
// holds it, free again as soon as the holder ends, however it ends.

#include "shell/StartGuard.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

// Child modes of this test program:
//   --hold KEY DIR   takes the claim, reports "held" or "taken", then waits for
//                    its standard input to close;
//   --wait           only waits for its standard input to close.
int childMain(int argc, char* argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "--hold") == 0) {
        zor::StartGuard guard(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        std::cout << (guard.anotherCopyRuns() ? "taken" : "held") << std::endl;
        std::string line;
        while (std::getline(std::cin, line)) {
        }
        return 0;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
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

private:
    // Starts a child holding the claim for `key`; returns once it holds it.
    QProcess* startHolder(const QString& key);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestStartGuard::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QProcess* TestStartGuard::startHolder(const QString& key)
{
    auto* child = new QProcess(this);
    child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), key, m_dir->path()});
    if (!child->waitForStarted(10000) || !child->waitForReadyRead(10000)) return nullptr;
    if (child->readLine().trimmed() != "held") return nullptr;
    return child;
}

void TestStartGuard::firstClaimIsGranted()
{
    zor::StartGuard guard(QStringLiteral("xxxxx"), m_dir->path());
    QVERIFY(!guard.anotherCopyRuns());
    QVERIFY(QFileInfo(guard.lockPath()).dir() == QDir(m_dir->path()));
    QVERIFY(QFileInfo(guard.lockPath()).fileName().contains(QLatin1String("xxxxx")));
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

int main(int argc, char* argv[])
{
    if (argc > 1 && (std::strcmp(argv[1], "--hold") == 0 || std::strcmp(argv[1], "--wait") == 0))
        return childMain(argc, argv);
    QCoreApplication app(argc, argv);
    TestStartGuard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startguard.moc"
