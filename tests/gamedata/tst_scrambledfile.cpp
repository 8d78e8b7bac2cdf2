// The scrambled file format: the line key schedule, line splitting, the
// scramble round trip, golden files and the digest.

#include "gamedata/DataSettings.h"
#include "gamedata/ScrambledIniFile.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using zor::KeyPair;

// QtTest keeps the values of a data column in a QVariant, so KeyPair must be a declared metatype
// before addColumn<KeyPair> and QFETCH can use it. The macro specializes a Qt template and
// therefore stands at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(KeyPair)

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // QVERIFY returns from a void function and cannot be used here, so an unreadable file ends the
    // whole run instead of failing one test.
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

QString goldenFile(const char* name)
{
    // ZOR_TESTDATA_DIR has to be defined as a quoted string: the compiler joins it with the
    // literal beside it before QStringLiteral sees the text.
    return QStringLiteral(ZOR_TESTDATA_DIR "/scrambled/") + QLatin1String(name);
}

} // namespace

// QtTest runs the private slots in the order of their declaration and calls a slot ending in _data
// first, to fill the rows for the test of the same name. A new test needs its slot declared here
// to be run.
class TestScrambledFile : public QObject {
    Q_OBJECT
private slots:
    void lineKey_data();
    void lineKey();
    void scheduleOfWholeFileMatchesLineKey_data();
    void scheduleOfWholeFileMatchesLineKey();
    void splitLines_data();
    void splitLines();
    void scrambleIsItsOwnInverse();
    void bytesThatWouldBreakTheLines();
    void golden_data();
    void golden();
    void goldenValues();
    void truncatedFileGivesThePlainLinesItHolds();
    void garbageNeitherCrashesNorHangs();
    void fileDigest();
};

void TestScrambledFile::lineKey_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("key");
    QTest::newRow("line 0 uses KeyStart") << 0xA0 << 0xA3 << 0 << 0xA0;
    QTest::newRow("line 1 uses KeyStart") << 0xA0 << 0xA3 << 1 << 0xA0;
    QTest::newRow("line 2 rises by one") << 0xA0 << 0xA3 << 2 << 0xA1;
    QTest::newRow("KeyLimit serves two lines") << 0xA0 << 0xA3 << 6 << 0xA3;
    QTest::newRow("second line at KeyLimit") << 0xA0 << 0xA3 << 7 << 0xA3;
    QTest::newRow("wrap back to KeyStart") << 0xA0 << 0xA3 << 8 << 0xA0;
    QTest::newRow("second round") << 0xA0 << 0xA3 << 11 << 0xA1;
    QTest::newRow("KeyLimit 255") << 0xFE << 0xFF << 3 << 0xFF;
    QTest::newRow("wrap from 255") << 0xFE << 0xFF << 4 << 0xFE;
    QTest::newRow("KeyStart equals KeyLimit") << 0x80 << 0x80 << 9 << 0x80;
    QTest::newRow("full range") << 0x80 << 0xFF << 256 << 0x80;
    QTest::newRow("table pair wraps after 122 lines")
        << int(zor::settings::TableKeyPair.KeyStart) << int(zor::settings::TableKeyPair.KeyLimit) << 122
        << int(zor::settings::TableKeyPair.KeyStart);
}

void TestScrambledFile::lineKey()
{
    QFETCH(int, start);
    QFETCH(int, limit);
    QFETCH(int, line);
    QFETCH(int, key);
    // The columns are int because a row's values must have exactly the column's type and plain
    // literals are int; the casts go to the key's byte type and back.
    QCOMPARE(int(zor::lineKey(KeyPair{quint8(start), quint8(limit)}, line)), key);
}

void TestScrambledFile::scheduleOfWholeFileMatchesLineKey_data()
{
    QTest::addColumn<KeyPair>("keys");
    QTest::newRow("table") << zor::settings::TableKeyPair;
    QTest::newRow("quest") << zor::settings::QuestKeyPair;
    // Seven keys give a round of 14 lines. The step after 0xFF has to return to 0xF9 and not run
    // over to 0.
    QTest::newRow("up to 255") << KeyPair{0xF9, 0xFF};
    QTest::newRow("one key") << KeyPair{0xC0, 0xC0};
}

void TestScrambledFile::scheduleOfWholeFileMatchesLineKey()
{
    // A line of one zero byte scrambles into its own key.
    QFETCH(KeyPair, keys);
    // A thousand lines take every pair here through several rounds; the table pair, at 122 lines a
    // round, completes eight.
    QList<QByteArray> lines(1000, QByteArray(1, '\0'));
    zor::scrambleLines(lines, keys);
    // scrambleLines walks the schedule over a whole list while lineKey answers for one index. This
    // loop holds the two to the same key at each index.
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(quint8(lines[i][0]) == zor::lineKey(keys, i), qPrintable(QString::number(i)));
    // With the top bit set in the key, a scrambled ASCII byte has it set too and cannot turn into
    // NUL, LF or CR, which would disturb the splitting.
    QVERIFY(keys.KeyStart >= 0x80 && keys.KeyStart <= keys.KeyLimit);
}

void TestScrambledFile::splitLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QByteArray>>("lines");
    using L = QList<QByteArray>;
    QTest::newRow("empty file") << QByteArray() << L{};
    QTest::newRow("no final separator") << QByteArray("a\r\nb") << L{"a", "b"};
    QTest::newRow("final CR LF starts no line") << QByteArray("a\r\nb\r\n") << L{"a", "b"};
    QTest::newRow("lone LF") << QByteArray("a\nb\n") << L{"a", "b"};
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << L{"a", "b"};
    QTest::newRow("mixed") << QByteArray("a\rb\nc\r\nd") << L{"a", "b", "c", "d"};
    // A separator ends the line before it, even an empty one, so this gives one empty line,
    // whereas an empty file gives none.
    QTest::newRow("only a separator") << QByteArray("\r\n") << L{""};
    QTest::newRow("empty line between") << QByteArray("a\r\n\r\nb") << L{"a", "", "b"};
    QTest::newRow("LF CR is two separators") << QByteArray("a\n\rb") << L{"a", "", "b"};
    QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << L{"a", "", "b"};
    // The length is passed because QByteArray would otherwise measure the literal up to its first
    // NUL. The text before the NUL is kept as a line; everything after it is dropped.
    QTest::newRow("NUL stops inside a line") << QByteArray("ab\0c\r\nd", 7) << L{"ab"};
    QTest::newRow("NUL at start") << QByteArray("\0a\r\n", 4) << L{};
    QTest::newRow("NUL after separator") << QByteArray("a\r\n\0\r\nb", 7) << L{"a"};
    // The CR has already ended "a" when the NUL stops the reading, so no empty line follows.
    QTest::newRow("NUL between CR and LF") << QByteArray("a\r\0\nb", 5) << L{"a"};
}

void TestScrambledFile::splitLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QByteArray>, lines);
    QCOMPARE(zor::splitLines(bytes), lines);
}

void TestScrambledFile::scrambleIsItsOwnInverse()
{
    const KeyPair keys = zor::settings::TableKeyPair;
    QList<QByteArray> lines;
    // A fixed seed gives the same lines in each run, so a failure can be repeated.
    QRandomGenerator random(7);
    for (int i = 0; i < 300; ++i) {
        // The upper bound is exclusive: lengths run from 0 to 79.
        QByteArray line(random.bounded(0, 80), Qt::Uninitialized);
        for (char& c : line)
            c = char(random.bounded(256));
        lines.append(line);
    }
    lines.insert(10, QByteArray()); // empty lines take their turn in the schedule
    const QList<QByteArray> original = lines;
    zor::scrambleLines(lines, keys);
    // Without this check a scrambleLines that did nothing would pass the comparison below.
    QVERIFY(lines != original);
    zor::scrambleLines(lines, keys);
    QCOMPARE(lines, original);

    // A shipped-style file (CR LF after every line) gives back its own bytes.
    const QByteArray file = readAll(goldenFile("table.tbr"));
    QCOMPARE(zor::scrambleText(zor::scrambleText(file, keys), keys), file);
}

void TestScrambledFile::bytesThatWouldBreakTheLines()
{
    const KeyPair keys{0xA0, 0xA3};
    QByteArray ascii;
    for (int c = 1; c < 128; ++c)
        ascii += char(c);
    QList<QByteArray> lines = {"[Charaktername]", ascii, "", "Name=Hero", ascii};
    QVERIFY(!zor::firstUnscramblableByte(lines, keys));

    // 0xAC is harmless under line 0's key (0xA0) and a CR under line 2's (0xA1).
    lines[0] += char(0xAC);
    QVERIFY(!zor::firstUnscramblableByte(lines, keys));
    lines[3] += char(0xAC);
    auto bad = zor::firstUnscramblableByte(lines, keys);
    QVERIFY(bad);
    QCOMPARE(bad->line, 3);
    // "Name=Hero" has nine characters, so the appended byte stands at column 9, counted from zero.
    QCOMPARE(bad->column, 9);
    lines[1][5] = char(0xA0); // a NUL under KeyStart
    bad = zor::firstUnscramblableByte(lines, keys);
    QVERIFY(bad);
    QCOMPARE(bad->line, 1);
    QCOMPARE(bad->column, 5);
}

void TestScrambledFile::golden_data()
{
    QTest::addColumn<QString>("scrambled");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<KeyPair>("keys");
    QTest::addColumn<bool>("reversible"); // the scrambled file has CR LF after every line
    QTest::newRow("every separator, short pair")
        << goldenFile("schedule.tbr") << goldenFile("schedule.ini") << KeyPair{0xF0, 0xF2} << false;
    QTest::newRow("NUL byte") << goldenFile("nul.tbr") << goldenFile("nul.ini") << KeyPair{0xF0, 0xF2}
                              << false;
    // These two fail when a key pair changes: files written with the old
    // pair (quest profiles, data files) would no longer read.
    QTest::newRow("table key pair") << goldenFile("table.tbr") << goldenFile("table.ini")
                                    << zor::settings::TableKeyPair << true;
    QTest::newRow("quest key pair") << goldenFile("quest.tbr") << goldenFile("quest.ini")
                                    << zor::settings::QuestKeyPair << true;
}

void TestScrambledFile::golden()
{
    QFETCH(QString, scrambled);
    QFETCH(QString, plain);
    QFETCH(KeyPair, keys);
    QFETCH(bool, reversible);
    const QByteArray scrambledBytes = readAll(scrambled);
    const QByteArray plainBytes = readAll(plain);
    // Unscrambling has to work for every row, while the way back is compared only where the
    // separators survive it.
    QCOMPARE(zor::UnscrambleToIni(scrambledBytes, keys).toBytes(), plainBytes);
    if (reversible) QCOMPARE(zor::scrambleText(plainBytes, keys), scrambledBytes);
}

void TestScrambledFile::goldenValues()
{
    const zor::IniText schedule =
        zor::UnscrambleToIni(readAll(goldenFile("schedule.tbr")), KeyPair{0xF0, 0xF2});
    // These lookups go through sections and keys, which the byte comparison in golden() does not
    // exercise.
    QCOMPARE(schedule.value(u"Quest1", u"aufg1text"), QStringLiteral("Kill 5 Red Oni"));
    QCOMPARE(schedule.value(u"Quest1", u"reward"), QStringLiteral("Gold 500"));
    QCOMPARE(schedule.value(u"EventQuest1", u"lvl"), QStringLiteral("30"));
    QCOMPARE(schedule.value(u"EventQuest1", u"x"), QStringLiteral("1"));

    const zor::IniText nul = zor::UnscrambleToIni(readAll(goldenFile("nul.tbr")), KeyPair{0xF0, 0xF2});
    QCOMPARE(nul.value(u"monster1", u"Name"), QStringLiteral("Red Oni"));
    // "Default" is what value() returns for an entry it does not find; reading stopped at the NUL
    // before this one.
    QCOMPARE(nul.value(u"monster1", u"Drop"), QStringLiteral("Default"));
    QCOMPARE(nul.value(u"monster2", u"Name"), QStringLiteral("Default"));
}

void TestScrambledFile::truncatedFileGivesThePlainLinesItHolds()
{
    const QByteArray file = readAll(goldenFile("table.tbr"));
    const QList<QByteArray> plain = zor::splitLines(readAll(goldenFile("table.ini")));
    // Both ends count: cut 0 is an empty file and the last cut is the whole one. The cuts also
    // fall between CR and LF, where the CR alone must end the line.
    for (qsizetype cut = 0; cut <= file.size(); ++cut) {
        const QList<QByteArray> lines =
            zor::UnscrambleToIni(file.first(cut), zor::settings::TableKeyPair).lines();
        // This also keeps plain[i] below within its list.
        QVERIFY(lines.size() <= plain.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const bool last = i == lines.size() - 1;
            // The key depends on the line number and not on the length, so a cut line unscrambles
            // to the beginning of its plain line. Lines before the last must be whole.
            if (last ? !plain[i].startsWith(lines[i]) : plain[i] != lines[i])
                QFAIL(qPrintable(QStringLiteral("cut at %1, line %2").arg(cut).arg(i)));
        }
    }
}

void TestScrambledFile::garbageNeitherCrashesNorHangs()
{
    QRandomGenerator random(11);
    QByteArray garbage(10 * 1024 * 1024, Qt::Uninitialized);
    // fillRange counts 32-bit words. The size is a multiple of four, so no byte stays
    // uninitialized.
    random.fillRange(reinterpret_cast<quint32*>(garbage.data()), garbage.size() / 4);
    const zor::IniText stopped = zor::UnscrambleToIni(garbage, zor::settings::TableKeyPair);
    qsizetype kept = 0;
    for (const QByteArray& line : stopped.lines())
        kept += line.size();
    // Separators are not kept in lines, so the sum stays below the NUL's index as soon as one CR
    // or LF comes before it. The fixed seed makes that outcome repeatable.
    QVERIFY(kept < garbage.indexOf('\0')); // reading ended at the first NUL byte

    // Without NUL bytes every byte but the separators ends up in a line.
    garbage.replace('\0', '\1');
    const zor::IniText ini = zor::UnscrambleToIni(garbage, zor::settings::TableKeyPair);
    kept = 0;
    for (const QByteArray& line : ini.lines())
        kept += line.size();
    // The separators are counted in the scrambled bytes, since splitting comes before
    // unscrambling; a CR that appears only after unscrambling is content.
    QCOMPARE(kept, garbage.size() - garbage.count('\r') - garbage.count('\n'));
    QCOMPARE(ini.value(u"monster1", u"Name"), QStringLiteral("Default"));

    // Without NUL bytes every byte is read: 10 MB of one line.
    QByteArray oneLine = "[s]\r\nk=" + QByteArray(10 * 1024 * 1024, 'x');
    oneLine = zor::scrambleText(oneLine, zor::settings::TableKeyPair);
    const zor::IniText longValue = zor::UnscrambleToIni(oneLine, zor::settings::TableKeyPair);
    // The line is read in full, but value() hands out no more than MaxValueLength characters of
    // it.
    QCOMPARE(longValue.value(u"s", u"k"), QString(zor::IniText::MaxValueLength, QLatin1Char('x')));

    // Many section headers and bare lines.
    QByteArray headers;
    for (int i = 0; headers.size() < 2 * 1024 * 1024; ++i)
        headers += "[Quest" + QByteArray::number(i) + "]\nline\r";
    const zor::IniText many = zor::IniText::fromBytes(headers);
    // The header says "Quest0": section names are found regardless of case.
    QVERIFY(many.hasSection(u"quest0"));
    // A line without "=" defines no key, so asking for it gives the fallback.
    QCOMPARE(many.value(u"Quest0", u"line"), QStringLiteral("Default"));
}

void TestScrambledFile::fileDigest()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The QFile closes when the lambda returns, so the bytes are on disk before FileDigest opens
    // the file. A QVERIFY in here leaves the lambda, not the test.
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("empty", QByteArray());
    write("abc", "abc");
    write("abd", "abd");
    // The well-known MD5 values of empty input and of "abc", in lowercase hex, pin both the
    // algorithm and the spelling of the digest.
    QCOMPARE(zor::FileDigest(dir.filePath("empty")), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    QCOMPARE(zor::FileDigest(dir.filePath("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    QVERIFY(zor::FileDigest(dir.filePath("abd")) != zor::FileDigest(dir.filePath("abc")));
    QCOMPARE(zor::bytesDigest("abc"), zor::FileDigest(dir.filePath("abc")));
    // A file that cannot be read gives an empty string, which differs from the digest of an empty
    // file above.
    QCOMPARE(zor::FileDigest(dir.filePath("missing")), QString());
    QCOMPARE(zor::FileDigest(dir.path()), QString()); // a folder cannot be read as a file
}

// These tests need no widgets, so a QCoreApplication without a display is enough. The moc file is
// included below because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestScrambledFile)
#include "tst_scrambledfile.moc"
