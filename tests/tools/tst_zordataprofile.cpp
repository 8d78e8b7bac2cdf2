// zor-data's quest profile commands, run as a player's support runs them:
// show a profile, export it to plain INI text, and import plain text back
// into a profile the program opens.

#include "SpecialFiles.h"
#include "ZorDataRun.h"
#include "gamedata/DataSettings.h"
#include "gamedata/ScrambledIniFile.h"
#include "quests/QuestProgress.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace zordatatest;

// Runs the zor-data tool as a separate process and checks its exit code, its two output streams
// and the files it leaves behind. Before each test, init() writes a fresh profile with the
// program's own QuestProgress, so the tool is measured against what the program writes, and
// imported files are read back through the same class. Functions ending in _data supply the rows
// that the function of the same name fetches. Exit code 0 means done, 1 a refused or incomplete
// job, and 2 a command line the tool does not accept.
class TestZorDataProfile : public QObject {
    Q_OBJECT
private slots:
    void init();

    void helpNamesTheCommands();
    void showsNameAndEveryQuest();
    void exportGivesThePlainText();
    void importWritesAProfileTheProgramOpens();
    void importTakesUtf8FromAnEditor();
    void refusals_data();
    void refusals();
    void devicesAndPipesAreNotRead();
    void nulByteIsReported_data();
    void nulByteIsReported();
    void fullDiskGivesThePlatformsReason();
    void badArguments_data();
    void badArguments();

private:
    // Only joins the name to the temporary folder's path and does not check that the file exists,
    // so it serves for outputs and deliberately missing files too. It needs the folder that init()
    // creates.
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // Replaced by every init(). Dropping the old QTemporaryDir deletes its folder, so no output of
    // one test or row can satisfy or spoil the checks of the next.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_profile;
};

// Qt Test calls this before every test function and again before every data row; if a check here
// fails, that test does not run. The records chosen cover a finished quest, a partly done one, one
// with unusual texts and the last of the 68.
void TestZorDataProfile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_profile = path("Hero.qpd");
    QuestProgress progress;
    progress.record(1).status.fill("true");
    progress.record(2).step(1) = "true";
    progress.record(2).step(2) = "true";
    // Only the exact text "true" counts as done. "True" here and "Default" below are kept as they
    // are, so quest 3 stays open and show lists both as other texts.
    progress.record(3).done() = "True";
    progress.record(3).step(4) = "Default";
    progress.record(68).status.fill("true");
    // write() returns the error text, so an empty string means success. The ö makes the encoding
    // matter in the tests that show, export and import this name.
    QCOMPARE(progress.write(m_profile, QStringLiteral("Jörg")), QString());
}

void TestZorDataProfile::helpNamesTheCommands()
{
    const Run help = zorData({"help"});
    QCOMPARE(help.exitCode, 0);
    for (const char* command : {"profile show FILE", "profile export FILE [OUT]", "profile import PLAIN OUT"})
        QVERIFY2(help.out.contains(command), command);
}

void TestZorDataProfile::showsNameAndEveryQuest()
{
    const Run run = zorData({"profile", "show", m_profile});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    const QStringList lines = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
    // One line for the name, one per quest and one for the total. With the name at index 0, a
    // quest's record number is also its line index: record 60 is Event Quest 1 and record 68 is
    // Event Quest 9.
    QCOMPARE(lines.size(), 1 + 68 + 1);
    QCOMPARE(lines[0], QStringLiteral("Character name: Jörg"));
    QCOMPARE(lines[1], QStringLiteral("Quest 1         finished  steps finished: 1 2 3 4 5"));
    QCOMPARE(lines[2], QStringLiteral("Quest 2         open      steps finished: 1 2"));
    QCOMPARE(lines[3], QStringLiteral("Quest 3         open      other texts: a=\"True\" t4=\"Default\""));
    QCOMPARE(lines[4], QStringLiteral("Quest 4         open"));
    QCOMPARE(lines[60], QStringLiteral("Event Quest 1   open"));
    QCOMPARE(lines[68], QStringLiteral("Event Quest 9   finished  steps finished: 1 2 3 4 5"));
    // Records 1 and 68 are the two. Quest 3 is not counted, because its "True" differs in case
    // from "true".
    QCOMPARE(lines[69], QStringLiteral("2 of 68 quests finished"));
}

void TestZorDataProfile::exportGivesThePlainText()
{
    const Run toStdout = zorData({"profile", "export", m_profile});
    QCOMPARE(toStdout.exitCode, 0);
    const QByteArray& plain = toStdout.out;
    // The export is in Windows-1252, where ö is the single byte F6, while show prints the same
    // name as UTF-8. Lines end in CR LF.
    QVERIFY(plain.startsWith("[Charaktername]\r\nName=J\xF6rg\r\n[Quest1]\r\na=true\r\n"));
    // Steps that were never set come out as "false", and the odd texts keep their exact spelling,
    // which the byte-for-byte round trip of the import test relies on.
    QVERIFY(plain.contains("[Quest3]\r\na=True\r\nt1=false\r\nt2=false\r\nt3=false\r\nt4=Default\r\n"));
    QVERIFY(
        plain.endsWith("[EventQuest9]\r\na=true\r\nt1=true\r\nt2=true\r\nt3=true\r\nt4=true\r\nt5=true\r\n"));

    const Run toFile = zorData({"profile", "export", m_profile, path("Hero.ini")});
    QCOMPARE(toFile.exitCode, 0);
    QVERIFY(toFile.out.isEmpty());
    // With OUT given, standard output stays empty and the file gets the very bytes that would have
    // been printed.
    QCOMPARE(readAll(path("Hero.ini")), plain);
}

void TestZorDataProfile::importWritesAProfileTheProgramOpens()
{
    // Exported and imported again, the profile comes back byte for byte.
    QCOMPARE(zorData({"profile", "export", m_profile, path("Hero.ini")}).exitCode, 0);
    const Run same = zorData({"profile", "import", path("Hero.ini"), path("Again.qpd")});
    QCOMPARE(same.exitCode, 0);
    QCOMPARE(QString::fromUtf8(same.out), path("Again.qpd") + ": quest profile of \"Jörg\" written\n");
    QCOMPARE(readAll(path("Again.qpd")), readAll(m_profile));

    // A repaired text: sections in any order, names in any case, keys missing.
    writeFile(path("Repaired.ini"),
              "[quest2]\nA = true\n[Charaktername]\nName=Hero\n[Quest1]\na=false\nt1=true\n");
    QCOMPARE(zorData({"profile", "import", path("Repaired.ini"), path("Repaired.qpd")}).exitCode, 0);
    QuestProgress read;
    const QuestProgress::ReadResult result = read.read(path("Repaired.qpd"));
    QVERIFY(result.valid);
    QCOMPARE(result.name, QStringLiteral("Hero"));
    QVERIFY(read.record(1).isStepDone(1));
    QVERIFY(read.record(2).isDone());
    // A key missing from the imported text reads back as "Default", not as "false". [quest2] gave
    // only its key a, so the quest is done while its step 1 has no real value.
    QCOMPARE(read.record(2).step(1), QStringLiteral("Default"));
}

void TestZorDataProfile::importTakesUtf8FromAnEditor()
{
    // The text starts with the UTF-8 byte order mark, which must not become part of the first
    // section's name. The euro sign takes three bytes here but has a place in Windows-1252, so the
    // profile can hold it.
    writeFile(path("Utf8.ini"),
              "\xEF\xBB\xBF[Charaktername]\r\nName=J\xC3\xB6rg \xE2\x82\xAC\r\n[Quest1]\r\na=false\r\n");
    const Run run = zorData({"profile", "import", path("Utf8.ini"), path("Utf8.qpd")});
    QCOMPARE(run.exitCode, 0);
    QuestProgress read;
    QCOMPARE(read.read(path("Utf8.qpd")).name, QStringLiteral("Jörg €"));
}

void TestZorDataProfile::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("plain"); // written to Plain.ini first
    QTest::addColumn<QString>("message");
    // The text does contain a=true, but in the clear. show expects the scrambled form, so it does
    // not find the key and says which one it missed.
    QTest::newRow("show a file that is not a profile")
        << QStringList{"profile", "show", "Plain.ini"} << QByteArray("[Quest1]\r\na=true\r\n")
        << "Plain.ini: not a quest profile (section Quest1 has no key \"a\")";
    QTest::newRow("export a file that is not a profile")
        << QStringList{"profile", "export", "Plain.ini", "Out.ini"} << QByteArray()
        << "Plain.ini: not a quest profile";
    QTest::newRow("show a missing file")
        << QStringList{"profile", "show", "Missing.qpd"} << QByteArray() << "Missing.qpd: no such file";
    QTest::newRow("import without key a in Quest1")
        << QStringList{"profile", "import", "Plain.ini", "Out.qpd"} << QByteArray("[Quest1]\r\nt1=true\r\n")
        << "Plain.ini: not a quest profile";
    // A lone A7 byte is not valid UTF-8, but is a character in Windows-1252. The text itself can
    // therefore be read, and the refusal names Out.qpd, the file being written, rather than
    // Plain.ini.
    QTest::newRow("import a name the profile cannot store")
        << QStringList{"profile", "import", "Plain.ini", "Out.qpd"}
        << QByteArray("[Charaktername]\r\nName=Hero\xA7\r\n[Quest1]\r\na=false\r\n")
        << "Out.qpd: The character name cannot be saved";
    // These bytes are valid UTF-8 without a byte order mark. The message names the first character
    // that does not fit, and blames the input file.
    QTest::newRow("import characters beyond Windows-1252")
        << QStringList{"profile", "import", "Plain.ini", "Out.qpd"}
        << QByteArray("[Charaktername]\r\nName=\xD0\x98\xD0\xB2\r\n[Quest1]\r\na=false\r\n")
        << "Plain.ini: the character \"И\" cannot be stored in a quest profile";
}

void TestZorDataProfile::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, plain);
    QFETCH(QString, message);
    writeFile(path("Plain.ini"), plain);
    // Arguments with a dot are file names and get the temporary folder's path; command words have
    // no dot and stay as they are. A new row must keep to this.
    for (QString& argument : arguments)
        if (argument.contains('.')) argument = path(argument);
    const Run run = zorData(arguments);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith("zor-data: " + m_dir->path() + '/' + message), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
    // A refused command must leave no output file behind, not even an empty one. Both names are
    // checked whichever command the row ran.
    QVERIFY(!QFile::exists(path("Out.qpd")));
    QVERIFY(!QFile::exists(path("Out.ini")));
}

void TestZorDataProfile::devicesAndPipesAreNotRead()
{
    // A pipe no one writes to would block the tool; /dev/zero reports the
    // size 0 and would be read until memory runs out.
    QVERIFY(specialfiles::makePipe(path("Pipe.qpd")));
    QVERIFY(specialfiles::makeLinkToZero(path("Zero.qpd")));
    const QList<QStringList> commands = {{"profile", "show", path("Pipe.qpd")},
                                         {"profile", "export", path("Zero.qpd"), path("Out.ini")},
                                         {"profile", "import", path("Zero.qpd"), path("Out.qpd")},
                                         {"unpack", "table", path("Pipe.qpd")}};
    for (const QStringList& arguments : commands) {
        const Run run = zorData(arguments);
        QCOMPARE(run.exitCode, 1);
        // In each of these commands the third argument is the input file, so index 2 is the path
        // the message must name.
        QCOMPARE(run.err, QStringLiteral("zor-data: %1: not a regular file (a device, a pipe or a socket); "
                                         "not read\n")
                              .arg(arguments[2]));
        QVERIFY(run.out.isEmpty());
    }
    QVERIFY(!QFile::exists(path("Out.ini")));
    QVERIFY(!QFile::exists(path("Out.qpd")));
}

void TestZorDataProfile::nulByteIsReported_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("export") << QStringList{"profile", "export", "Cut.qpd"};
    QTest::newRow("export to a file") << QStringList{"profile", "export", "Cut.qpd", "Cut.ini"};
    QTest::newRow("unpack") << QStringList{"unpack", "table", "Cut.qpd"};
}

void TestZorDataProfile::nulByteIsReported()
{
    QFETCH(QStringList, arguments);
    for (QString& argument : arguments)
        if (argument.contains('.')) argument = path(argument);
    // A NUL byte after the tenth line: the program reads the profile up to
    // there, and the export says that the rest is left out.
    QByteArray bytes = readAll(m_profile);
    qsizetype cut = 0;
    // Each round moves cut just past the next CR LF, so after ten rounds it is the offset where
    // the eleventh line starts. The profile must have at least ten line ends: a failed search
    // gives -1 and would throw cut back to 1.
    for (int line = 0; line < 10; ++line)
        cut = bytes.indexOf("\r\n", cut) + 2;
    // The byte is inserted, not written over another, so the file grows by one. The size taken
    // below therefore counts the NUL itself among the bytes left out.
    bytes.insert(cut, '\0');
    writeFile(path("Cut.qpd"), bytes);

    const Run run = zorData(arguments);
    // The text before the NUL is still written out, but the exit code is 1, so a script notices
    // that the result is incomplete.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QStringLiteral("zor-data: %1: warning: NUL byte at offset %2; the text ends there, as "
                                     "the program reads it, and the %3 bytes from there on are left out\n")
                          .arg(path("Cut.qpd"))
                          .arg(cut)
                          .arg(bytes.size() - cut));
    // Scrambling the already scrambled bytes with the same key pair gives the plain text back.
    // Export and unpack must both produce exactly this for the part before the NUL.
    const QByteArray expected = zor::scrambleText(bytes.first(cut), zor::settings::TableKeyPair);
    // Four arguments means that the row names an output file; with three, the text went to
    // standard output.
    QCOMPARE(arguments.size() == 4 ? readAll(path("Cut.ini")) : run.out, expected);
}

void TestZorDataProfile::fullDiskGivesThePlatformsReason()
{
    // Written to a device, OUT is written to, not replaced.
    Run run = zorData({"profile", "export", m_profile, "/dev/full"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QStringLiteral("zor-data: /dev/full: No space left on device\n"));
    // Saving through a temporary file and a rename could put a regular file in the device's place,
    // so the test checks that this has not happened.
    QVERIFY(!QFileInfo("/dev/full").isFile());

    QProcess process;
    // Must be set before start(). Only standard output goes to the full device; standard error is
    // still captured, so the message can be read below.
    process.setStandardOutputFile("/dev/full");
    process.start(QStringLiteral(ZOR_DATA_TOOL), {"unpack", "table", m_profile});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             QStringLiteral("zor-data: standard output: No space left on device\n"));
}

// The file names here are never created: the command word and the number of arguments are to be
// refused before any file matters.
void TestZorDataProfile::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing") << QStringList{"profile"} << "profile takes show, export or import";
    QTest::newRow("unknown") << QStringList{"profile", "repair", "a"}
                             << "unknown profile command \"repair\" (show, export or import)";
    QTest::newRow("show two") << QStringList{"profile", "show", "a", "b"} << "profile show takes FILE";
    QTest::newRow("export none") << QStringList{"profile", "export"} << "profile export takes FILE [OUT]";
    QTest::newRow("import one") << QStringList{"profile", "import", "a"} << "profile import takes PLAIN OUT";
}

void TestZorDataProfile::badArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run run = zorData(arguments);
    // Code 2 sets a wrong command line apart from code 1, which the other tests expect when a file
    // cannot be used.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith("zor-data: " + message), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
}

// The tests need no window system, only a core application, so they also run where there is no
// display.
QTEST_GUILESS_MAIN(TestZorDataProfile)
#include "tst_zordataprofile.moc"
