// Reading a file the user names: only regular files are read, and never more
// than the limit plus one byte.

#include "SpecialFiles.h"
#include "gamedata/IniText.h"
#include "gamedata/RegularFile.h"
#include "gamedata/ScrambledIniFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using Status = zor::RegularFileRead::Status;

// init() lays out one sample of each kind of path in a temporary folder before every row: plain
// files around the limit, a folder, a pipe, a device and links to some of them. read() takes them
// by name from the table and checks the status, the bytes and the reason together. The last test
// sends the pipe and the device through the INI functions, which must refuse them as well.
class TestRegularFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void read_data();
    void read();
    void iniAccessRefusesWhatIsNoFile();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestRegularFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(m_dir->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    };
    // Three sizes around the limit of 10 bytes that read() passes: nothing, exactly 10 and 11.
    write("empty", {});
    write("ten", "0123456789");
    write("eleven", "0123456789a");
    QVERIFY(QDir(m_dir->path()).mkdir("folder"));
    // Opening a pipe for reading normally waits until someone opens it for writing. No one does
    // here, so a reader that opened it in the plain way would hang the test.
    QVERIFY(specialfiles::makePipe(m_dir->filePath("pipe")));
    QVERIFY(specialfiles::makeLinkToZero(m_dir->filePath("zero")));
    QVERIFY(QFile::link(m_dir->filePath("ten"), m_dir->filePath("link to ten")));
    QVERIFY(QFile::link(m_dir->filePath("pipe"), m_dir->filePath("link to pipe")));
    // A symbolic link can be made without its target. "gone" is never created, so the link leads
    // nowhere.
    QVERIFY(QFile::link(m_dir->filePath("gone"), m_dir->filePath("dangling link")));
}

void TestRegularFile::read_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Status>("status");
    QTest::addColumn<QByteArray>("bytes");
    // The limit is 10 bytes.
    QTest::newRow("empty") << "empty" << Status::Read << QByteArray("");
    QTest::newRow("exactly the limit") << "ten" << Status::Read << QByteArray("0123456789");
    QTest::newRow("a link to a file") << "link to ten" << Status::Read << QByteArray("0123456789");
    // A file over the limit gives no bytes at all, not its first ten.
    QTest::newRow("one byte over the limit") << "eleven" << Status::TooLarge << QByteArray();
    QTest::newRow("missing") << "none" << Status::Missing << QByteArray();
    QTest::newRow("in a missing folder") << "none/x" << Status::Missing << QByteArray();
    // Links are followed before the kind is judged: this one counts as missing, a link to a file
    // as that file, a link to a pipe as the pipe.
    QTest::newRow("a link to nothing") << "dangling link" << Status::Missing << QByteArray();
    QTest::newRow("a folder") << "folder" << Status::Folder << QByteArray();
    QTest::newRow("a pipe no one writes to") << "pipe" << Status::NotRegular << QByteArray();
    QTest::newRow("a link to a pipe") << "link to pipe" << Status::NotRegular << QByteArray();
    QTest::newRow("a link to /dev/zero") << "zero" << Status::NotRegular << QByteArray();
    QTest::newRow("a device") << "/dev/zero" << Status::NotRegular << QByteArray();
}

void TestRegularFile::read()
{
    QFETCH(QString, name);
    QFETCH(Status, status);
    QFETCH(QByteArray, bytes);
    // The row for the device names an absolute path; the other names are looked up in the
    // temporary folder.
    const QString path = name.startsWith('/') ? name : m_dir->filePath(name);
    const zor::RegularFileRead read = zor::readRegularFile(path, 10);
    QCOMPARE(read.status, status);
    QCOMPARE(read.bytes, bytes);
    QCOMPARE(read.ok(), status == Status::Read);
    // Every refusal gives a reason to show.
    QCOMPARE(read.reason().isEmpty(), status == Status::Read);
    // The message has to name the limit that was passed in, so the user learns how large the file
    // may be.
    if (status == Status::TooLarge) QVERIFY2(read.reason().contains("10 bytes"), qPrintable(read.reason()));
}

// Reading falls back to "Default" as for a missing file, writing fails with a message, and the
// digest is empty.
void TestRegularFile::iniAccessRefusesWhatIsNoFile()
{
    // None of these blocks or reads without end.
    for (const char* name : {"pipe", "zero"}) {
        const QString path = m_dir->filePath(name);
        QCOMPARE(zor::ReadIniValue(path, "s", "k"), QStringLiteral("Default"));
        QString error;
        QVERIFY(!zor::WriteIniValue(path, "s", "k", "v", &error));
        QVERIFY2(error.contains("device, a pipe"), qPrintable(error));
        QCOMPARE(zor::FileDigest(path), QString());
    }
    QVERIFY(QFileInfo(m_dir->filePath("pipe")).exists());
    // The link must still be a link to the device. A write that put a new file in its place would
    // have replaced it.
    QCOMPARE(QFileInfo(m_dir->filePath("zero")).symLinkTarget(), QStringLiteral("/dev/zero"));
}

QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_regularfile.moc"
