// zor-data, run as a player's support or a maintainer runs it: its commands,
// its output, its messages and its exit status.

#include "ZorDataRun.h"
#include "gamedata/Ansi.h"
#include "gamedata/DataSettings.h"
#include "gamedata/ScrambledIniFile.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// Runs the built tool as a process of its own and checks its exit status, both output streams and
// the files it leaves. Status 0 stands for success, 1 for files that are missing, refused or
// changed, and 2 for wrong arguments. Tests that need files make them in a temporary folder of
// their own, so they do not depend on each other. Expected bytes come partly from the library's
// own functions, called here with the same key pairs; the declaration below lets a data row carry
// such a pair.
Q_DECLARE_METATYPE(zor::KeyPair)

namespace {

using namespace zordatatest;

// A copy of the shipped data folder.
void copyShippedData(const QString& folder)
{
    // QFile::copy makes no folders, so the target has to exist first; mkpath also makes missing
    // parents and accepts a folder that is already there.
    QDir().mkpath(folder);
    for (const char* name : {"monster.tbr", "npc.tbr", "questori.tbr"})
        QFile::copy(QStringLiteral(ZOR_SOURCE_DIR "/data/") + QLatin1String(name),
                    folder + QLatin1Char('/') + QLatin1String(name));
}

} // namespace

class TestZorData : public QObject {
    Q_OBJECT
private slots:
    void usage();
    void badArguments_data();
    void badArguments();
    void packAndUnpack_data();
    void packAndUnpack();
    void packRefusesWhatCannotBeScrambled();
    void packTakesUtf8WithAByteOrderMark_data();
    void packTakesUtf8WithAByteOrderMark();
    void digest();
    void digestNamesWhatIsNotAFile_data();
    void digestNamesWhatIsNotAFile();
    void verifyGoodInstallation();
    void verifyWithoutFolderChecksTheInstallation_data();
    void verifyWithoutFolderChecksTheInstallation();
    void verifyBrokenInstallation();
};

void TestZorData::usage()
{
    const Run help = zorData({"help"});
    QCOMPARE(help.exitCode, 0);
    for (const char* command :
         {"pack KIND PLAIN OUT", "unpack KIND FILE [OUT]", "digest FILE", "verify [DIR]"})
        QVERIFY2(help.out.contains(command), command);

    // Without a command the usage is an error: it goes to the error stream with status 2, while
    // "help" prints to standard output with status 0.
    const Run none = zorData({});
    QCOMPARE(none.exitCode, 2);
    QVERIFY(none.err.startsWith(QStringLiteral("Usage: zor-data")));
}

void TestZorData::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown command") << QStringList{"repack"} << "unknown command \"repack\"";
    QTest::newRow("pack too few") << QStringList{"pack", "table", "a.ini"} << "pack takes KIND PLAIN OUT";
    QTest::newRow("pack unknown kind")
        << QStringList{"pack", "monster", "a", "b"} << "unknown KIND \"monster\"";
    QTest::newRow("unpack too many") << QStringList{"unpack", "quest", "a", "b", "c"}
                                     << "unpack takes KIND FILE [OUT]";
    // The kinds are case-sensitive: "table" is known, "Table" is not.
    QTest::newRow("unpack unknown kind") << QStringList{"unpack", "Table", "a"} << "unknown KIND \"Table\"";
    QTest::newRow("digest nothing") << QStringList{"digest"} << "digest takes one or more FILEs";
    QTest::newRow("verify two folders") << QStringList{"verify", "a", "b"} << "verify takes at most one DIR";
}

void TestZorData::badArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run run = zorData(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith(QStringLiteral("zor-data: ") + message), qPrintable(run.err));
    QVERIFY(run.err.contains(QStringLiteral("zor-data help")));
    // Nothing may reach standard output on wrong arguments, as a caller may have redirected it
    // into a file.
    QVERIFY(run.out.isEmpty());
}

void TestZorData::packAndUnpack_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<zor::KeyPair>("keys");
    // Each kind has to go with its own key pair, because the expected bytes are scrambled with the
    // pair named here.
    QTest::newRow("table") << "table" << zor::settings::TableKeyPair;
    QTest::newRow("quest") << "quest" << zor::settings::QuestKeyPair;
}

void TestZorData::packAndUnpack()
{
    QFETCH(QString, kind);
    QFETCH(zor::KeyPair, keys);
    QTemporaryDir dir;
    // The text ends lines with LF, CR LF and a lone CR, holds an empty line and has no line end
    // after the last one, so one round trip covers these forms.
    const QByteArray plain =
        "[Quest1]\naufg1text=Bring 3 Fox Tails\n\nlvl=5\r\n[EventQuest1]\rreward=G1 Birch Bow";
    writeFile(dir.filePath("plain.ini"), plain);

    const Run pack = zorData({"pack", kind, dir.filePath("plain.ini"), dir.filePath("out.tbr")});
    QCOMPARE(pack.exitCode, 0);
    const QByteArray packed = readAll(dir.filePath("out.tbr"));
    // Byte for byte what the library gives, so the tool may add nothing of its own to the file.
    QCOMPARE(packed, zor::scrambleText(plain, keys));
    // Pack reports the file it wrote in the form the digest command uses: digest, two spaces,
    // path, newline.
    QCOMPARE(pack.out,
             (zor::FileDigest(dir.filePath("out.tbr")) + "  " + dir.filePath("out.tbr") + "\n").toUtf8());

    // Unpacking gives the plain lines, each ended by CR LF.
    const QByteArray expected = zor::joinLines(zor::splitLines(plain));
    // Without OUT the text goes to standard output. It is compared as raw bytes, so a changed line
    // end would show.
    const Run toStdout = zorData({"unpack", kind, dir.filePath("out.tbr")});
    QCOMPARE(toStdout.exitCode, 0);
    QCOMPARE(toStdout.out, expected);
    const Run toFile = zorData({"unpack", kind, dir.filePath("out.tbr"), dir.filePath("back.ini")});
    QCOMPARE(toFile.exitCode, 0);
    QCOMPARE(readAll(dir.filePath("back.ini")), expected);

    // The arguments are well formed here and only the file is absent, hence status 1 and not 2.
    const Run missing = zorData({"unpack", kind, dir.filePath("nothing.tbr")});
    QCOMPARE(missing.exitCode, 1);
    QCOMPARE(missing.err, QStringLiteral("zor-data: %1: no such file\n").arg(dir.filePath("nothing.tbr")));
}

void TestZorData::packRefusesWhatCannotBeScrambled()
{
    QTemporaryDir dir;
    // Line 2 (key KeyStart) holds the byte that scrambles into a CR.
    const char bad = char(0x0D ^ zor::settings::TableKeyPair.KeyStart);
    writeFile(dir.filePath("bad.ini"), QByteArray("[npc1]\nname=Sm") + bad + "ith\n");
    Run run = zorData({"pack", "table", dir.filePath("bad.ini"), dir.filePath("out.tbr")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("line 2, column 8")), qPrintable(run.err));
    // A refused pack must not leave an output file, not even an empty one.
    QVERIFY(!QFile::exists(dir.filePath("out.tbr")));

    // The size is given because a plain C string would end at the NUL. "[npc1]" and its LF take 7
    // bytes and "name=x" 6, so the NUL lies at offset 13, counted from 0, and the whole text has
    // 15 bytes.
    writeFile(dir.filePath("nul.ini"), QByteArray("[npc1]\nname=x\0y", 15));
    run = zorData({"pack", "table", dir.filePath("nul.ini"), dir.filePath("out.tbr")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("NUL byte at offset 13")), qPrintable(run.err));

    run = zorData({"pack", "quest", dir.filePath("absent.ini"), dir.filePath("out.tbr")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(!QFile::exists(dir.filePath("out.tbr")));
}

void TestZorData::packTakesUtf8WithAByteOrderMark_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("packedAs"); // the Windows-1252 text packed, or empty
    QTest::addColumn<QString>("message");     // the refusal, or empty
    QTest::newRow("mark and ASCII") << QByteArray("\xEF\xBB\xBF[monster1]\r\nName=Red Oni\r\n")
                                    << QByteArray("[monster1]\r\nName=Red Oni\r\n") << QString();
    // In Windows-1252 one byte stands for each letter: C3 B6 becomes F6, and E2 82 AC, the euro
    // sign, becomes 80.
    QTest::newRow("mark and letters beyond ASCII")
        << QByteArray("\xEF\xBB\xBF[monster1]\r\nName=J\xC3\xB6rg \xE2\x82\xAC\r\n")
        << QByteArray("[monster1]\r\nName=J\xF6rg \x80\r\n") << QString();
    // The mark decides how the text is read. The same byte F6 is kept here, but refused in the
    // next row, where the mark promises UTF-8 and F6 followed by "rg" is not valid.
    QTest::newRow("Windows-1252 without a mark stays")
        << QByteArray("[monster1]\r\nName=J\xF6rg\r\n") << QByteArray("[monster1]\r\nName=J\xF6rg\r\n")
        << QString();
    QTest::newRow("mark but not UTF-8")
        << QByteArray("\xEF\xBB\xBF[monster1]\r\nName=J\xF6rg\r\n") << QByteArray()
        << "starts with the UTF-8 byte order mark but is not UTF-8 text";
    // D0 98 is valid UTF-8, but Windows-1252 has no Cyrillic letters, so there is no byte to store
    // it as.
    QTest::newRow("mark and a character beyond Windows-1252")
        << QByteArray("\xEF\xBB\xBF[monster1]\r\nName=\xD0\x98\r\n") << QByteArray()
        << "the character \"\u0418\" cannot be stored in a data file";
    // "[monster1]" and its CR LF take 12 bytes and "Name=Red" 8 more, which puts the lone CR at
    // offset 20.
    QTest::newRow("lone CR inside a line")
        << QByteArray("[monster1]\r\nName=Red\rOni\r\n") << QByteArray()
        << "lone CR at offset 20 inside a line of CR LF or LF text; a data file would break the line there";
}

void TestZorData::packTakesUtf8WithAByteOrderMark()
{
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, packedAs);
    QFETCH(QString, message);
    QTemporaryDir dir;
    writeFile(dir.filePath("plain.ini"), plain);
    const Run run = zorData({"pack", "table", dir.filePath("plain.ini"), dir.filePath("out.tbr")});
    // A row fills either `packedAs` or `message`; a message means that pack has to refuse the text
    // and write no file.
    if (!message.isEmpty()) {
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, "zor-data: " + dir.filePath("plain.ini") + ": " + message + '\n');
        QVERIFY(!QFile::exists(dir.filePath("out.tbr")));
        return;
    }
    QCOMPARE(run.exitCode, 0);
    // `packedAs` begins with "[", so this also shows that the byte order mark is not carried into
    // the packed file, where it would stand before the first section's name. The value checked
    // next is what lies between the first '=' and the closing CR LF.
    QCOMPARE(readAll(dir.filePath("out.tbr")), zor::scrambleText(packedAs, zor::settings::TableKeyPair));
    // The first section of the packed file is found.
    QCOMPARE(zor::UnscrambleToIni(readAll(dir.filePath("out.tbr")), zor::settings::TableKeyPair)
                 .value(u"monster1", u"Name"),
             zor::fromAnsi(packedAs.sliced(packedAs.indexOf('=') + 1).chopped(2)));
}

void TestZorData::digest()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("abc"), "abc");
    Run run = zorData({"digest", dir.filePath("abc")});
    QCOMPARE(run.exitCode, 0);
    // This is the well-known MD5 of "abc", written out so that the check does not rest on the
    // library's own digest function.
    QCOMPARE(run.out, "900150983cd24fb0d6963f7d28e17f72  " + dir.filePath("abc").toUtf8() + "\n");

    // One absent file makes the status 1, but the digest of the other is still printed, and the
    // two streams keep results and complaints apart.
    run = zorData({"digest", dir.filePath("abc"), dir.filePath("none")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.startsWith("900150983cd24fb0d6963f7d28e17f72"));
    QCOMPARE(run.err, QStringLiteral("zor-data: %1: no such file\n").arg(dir.filePath("none")));
}

void TestZorData::digestNamesWhatIsNotAFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message"); // %1: the path
    // Opening a pipe that no one writes to blocks, and /dev/zero has no end. A tool that tried to
    // read them would run into the time limit of zorData and give exit code -1.
    QTest::newRow("named pipe") << "fifo"
                                << "%1: not a regular file (a device, a pipe or a socket); not read";
    QTest::newRow("link to /dev/zero") << "link to device"
                                       << "%1: not a regular file (a device, a pipe or a socket); not read";
    QTest::newRow("folder") << "folder"
                            << "%1: a folder, not a file";
    // A link is judged by what it leads to, so it gets the same message as the folder itself.
    QTest::newRow("link to a folder") << "link to folder"
                                      << "%1: a folder, not a file";
    QTest::newRow("link to nothing") << "dangling link"
                                     << "%1: no such file";
}

void TestZorData::digestNamesWhatIsNotAFile()
{
    // Whatever the name is, it is said as the other commands say it, and
    // the files named beside it still get their digest.
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath("named");
    if (kind == u"fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == u"link to device") {
        QVERIFY(QFile::link("/dev/zero", path));
    } else if (kind == u"folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == u"link to folder") {
        QVERIFY(QFile::link(dir.path(), path));
    } else {
        // "gone" is never made; a symbolic link can be created without its target.
        QVERIFY(QFile::link(dir.filePath("gone"), path));
    }
    writeFile(dir.filePath("abc"), "abc");
    // The odd name stands first, so the digest of "abc" shows that the tool goes on after a
    // complaint.
    const Run run = zorData({"digest", path, dir.filePath("abc")});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, "zor-data: " + message.arg(path) + "\n");
    QCOMPARE(run.out, "900150983cd24fb0d6963f7d28e17f72  " + dir.filePath("abc").toUtf8() + "\n");
}

void TestZorData::verifyGoodInstallation()
{
    QTemporaryDir dir;
    copyShippedData(dir.filePath("data"));
    // The default folder is "data" in the working directory.
    const Run run = zorData({"verify"}, dir.path());
    QCOMPARE(run.exitCode, 0);
    // The paths are printed relative, as the default folder is, and the files come in a fixed
    // order.
    QCOMPARE(run.out, QByteArray("data/monster.tbr: good\ndata/npc.tbr: good\ndata/questori.tbr: good\n"));
}

void TestZorData::verifyWithoutFolderChecksTheInstallation_data()
{
    QTest::addColumn<QString>("toolFolder"); // below the installation
    QTest::addColumn<QString>("dataFolder");
    // From usr/bin the data lie in ../share/zor-world/data; in the portable folder they lie in
    // "data" right beside the tool.
    QTest::newRow("installed system-wide") << "usr/bin"
                                           << "usr/share/zor-world/data";
    QTest::newRow("portable folder") << "zor-world"
                                     << "zor-world/data";
}

void TestZorData::verifyWithoutFolderChecksTheInstallation()
{
    // The tool of an installation checks that installation's data, as the
    // program finds them, wherever it is run from; a data folder in the
    // working directory does not count then.
    QFETCH(QString, toolFolder);
    QFETCH(QString, dataFolder);
    QTemporaryDir dir;
    const QString tool = dir.filePath(toolFolder + "/zor-data");
    QVERIFY(QDir().mkpath(dir.filePath(toolFolder)));
    // The tool has to run from inside the made-up installation, since its own place decides which
    // data it checks. That is also why the process is started here and not by zorData, which runs
    // the tool where it was built.
    QVERIFY(QFile::copy(QStringLiteral(ZOR_DATA_TOOL), tool));
    const QString data = dir.filePath(dataFolder);
    copyShippedData(data);
    // Only the installation's file is altered, while the copy in the working directory stays
    // whole. If the tool checked the wrong folder, it would report three good files and end with
    // 0.
    writeFile(data + "/npc.tbr", "changed");
    const QString elsewhere = dir.filePath("home");
    copyShippedData(elsewhere + "/data");

    QProcess process;
    process.setWorkingDirectory(elsewhere);
    process.start(tool, {"verify"});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(process.readAllStandardOutput(),
             (data + "/monster.tbr: good\n" + data + "/npc.tbr: changed (digest " +
              zor::bytesDigest("changed") + ", expected " + zor::settings::NpcFileDigest + ")\n" + data +
              "/questori.tbr: good\n")
                 .toUtf8());
}

void TestZorData::verifyBrokenInstallation()
{
    QTemporaryDir dir;
    const QString data = dir.filePath("install");
    copyShippedData(data);
    // One file is missing and one altered, so the run shows that verify reports on all three and
    // does not stop at the first problem.
    QFile::remove(data + "/npc.tbr");
    writeFile(data + "/questori.tbr", "changed");
    const Run run = zorData({"verify", data});
    QCOMPARE(run.exitCode, 1);
    const QList<QByteArray> lines = run.out.split('\n');
    // Three lines, each ended by a newline, split into four parts, the last of them empty.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], (data + "/monster.tbr: good").toUtf8());
    QCOMPARE(lines[1], (data + "/npc.tbr: missing").toUtf8());
    QCOMPARE(lines[2], (data + "/questori.tbr: changed (digest " + zor::bytesDigest("changed") +
                        ", expected " + zor::settings::QuestFileDigest + ")")
                           .toUtf8());

    // A folder that does not exist is named once on the error stream, instead of each file in it
    // being called missing.
    const Run noFolder = zorData({"verify", dir.filePath("nowhere")});
    QCOMPARE(noFolder.exitCode, 1);
    QCOMPARE(noFolder.err, QStringLiteral("zor-data: %1: no such folder\n").arg(dir.filePath("nowhere")));
}

// No window is opened here, so a core application is enough and the tests run without a display.
QTEST_GUILESS_MAIN(TestZorData)
#include "tst_zordata.moc"
