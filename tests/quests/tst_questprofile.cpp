// Quest profiles on disk: reading a profile made by hand, the exact file the
// writer produces, invalid files, texts kept as read, the character-name guard
// and the list entry texts.

#include "FileSizeLimit.h"
#include "SpecialFiles.h"
#include "quests/QuestProgress.h"
#include "quests/QuestRules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The line scrambling of a profile, written out independently of the
// program: each key serves two lines, rising from 0xA7 to 0xE3 and starting
// over. Lines end with CR LF in the scrambled file.
QByteArray scramble(const QList<QByteArray>& lines)
{
    QByteArray out;
    for (int i = 0; i < lines.size(); ++i) {
        const int key = 0xA7 + (i / 2) % (0xE3 - 0xA7 + 1);
        for (const char c : lines[i])
            out += char(c ^ key);
        // The line end is added after the scrambling and stays readable. Each key has its top bit
        // set, so a scrambled ASCII character can never become a CR or LF itself.
        out += "\r\n";
    }
    return out;
}

QList<QByteArray> unscramble(const QByteArray& file)
{
    QList<QByteArray> lines = file.split('\n');
    // A file that ends with a line feed leaves an empty last piece after the split; it is no line
    // and would upset the comparison of the lists.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].endsWith('\r')) lines[i].chop(1);
        const int key = 0xA7 + (i / 2) % (0xE3 - 0xA7 + 1);
        // XOR with the same key undoes itself, so the key formula must stay the same as in
        // scramble(). The CR was cut off first because it was never scrambled.
        for (char& c : lines[i])
            c = char(c ^ key);
    }
    return lines;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty one, so a test that
    // needs to tell them apart must check for existence.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure, so no test goes on with half of its input.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A profile as a player's older copy of the program could have left it: names
// in other letter cases, blanks around the equals sign, keys in another order,
// quotes, an empty line, sections the profile does not use, missing keys.
void setAll(QuestProgressRecord& record, const QString& text)
{
    // Fills every status of the record, the quest's own as well as those of its steps.
    record.status.fill(text);
}

// The name is given as Windows-1252 bytes. Its literal is split before the last "e" because a hex
// escape takes in every hex digit that follows, and "\xDFe" would be read as one number.
const QList<QByteArray> HandMade = {
    "[charaktername]",
    "name = J\xF6rg der Gro\xDF"
    "e",
    "",
    "[EventQuest2]",
    "t1=true",
    "A=true",
    "[Quest1]",
    "t2=true",
    "a=false",
    "t1 = \"true\"",
    "t3=True",
    "[Quest60]",
    "a=true",
    "[Quest10]",
    "a=true",
    "t1=true",
    "[Quest1]",
    "t4=true",
};

} // namespace

// Each test and each data row runs in a fresh temporary directory that is also the working
// directory, so a relative path lands there and a stray file is noticed.
class TestQuestProfile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void readsAHandMadeProfile();
    void writeThenReadGivesBackEveryText();
    void writtenFileHasTheExactLayout();
    void writingReplacesTheWholeFile();
    void interruptedWriteKeepsTheOldFile();
    void invalidProfiles_data();
    void invalidProfiles();
    void unreadableFileLeavesTheRecords();
    void missingKeysAreWrittenBackAsDefault();
    void onlyExactTrueCountsAsFinished_data();
    void onlyExactTrueCountsAsFinished();
    void nothingIsLeftInTheWorkingDirectory();
    void nameGuard_data();
    void nameGuard();
    void refusedNameLeavesTheOldFile();
    void entryTexts_data();
    void entryTexts();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // The working directory from before the test, which cleanup() restores.
    QString m_previous;
};

void TestQuestProfile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Must be read before the change of directory below, or the way back would be lost.
    m_previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void TestQuestProfile::cleanup()
{
    // The process leaves the directory before it is removed, as Windows does not delete a
    // directory that is some process's current one.
    QDir::setCurrent(m_previous);
    m_dir.reset();
}

void TestQuestProfile::readsAHandMadeProfile()
{
    const QString path = m_dir->filePath("Hero.qpd");
    QVERIFY(writeAll(path, scramble(HandMade)));

    QuestProgress progress;
    const QuestProgress::ReadResult read = progress.read(path);
    QVERIFY(read.readable);
    QVERIFY(read.valid);
    QCOMPARE(read.name, QStringLiteral("Jörg der Große"));

    const QuestProgressRecord& quest1 = progress.record(1);
    QCOMPARE(quest1.done(), QStringLiteral("false"));
    QCOMPARE(quest1.step(1), QStringLiteral("true")); // quotes removed
    QCOMPARE(quest1.step(2), QStringLiteral("true"));
    // The letter case of a status is kept as read, although section and key names match in any
    // case.
    QCOMPARE(quest1.step(3), QStringLiteral("True"));
    QCOMPARE(quest1.step(4), QStringLiteral("Default")); // the repeated section does not count
    QCOMPARE(quest1.step(5), QStringLiteral("Default"));
    QVERIFY(progress.record(10).isDone());
    QVERIFY(progress.record(10).isStepDone(1));
    QCOMPARE(progress.record(10).step(2), QStringLiteral("Default"));

    // Event quest 2 is record 61 and comes from EventQuest2 only; Quest60 is
    // no section of a profile, and event quest 1 has no section here.
    QVERIFY(progress.record(61).isDone());
    QVERIFY(progress.record(61).isStepDone(1));
    // Record 60 is event quest 1. The "a=true" under [Quest60] must not reach it, even though the
    // numbers agree.
    QCOMPARE(progress.record(60).done(), QStringLiteral("Default"));
    QCOMPARE(progress.record(2).done(), QStringLiteral("Default"));
}

void TestQuestProfile::writeThenReadGivesBackEveryText()
{
    QuestProgress written;
    for (int n = 1; n <= QuestCount; ++n)
        for (int i = 0; i < QuestProgressRecord::StatusCount; ++i)
            written.record(n).status[i] = (n + i) % 3 == 0 ? "true" : (n + i) % 3 == 1 ? "false" : "Default";
    written.record(7).step(2) = QString(); // an empty status stays empty
    // Capitals must come back unchanged, which shows that the writer does not tidy a status into
    // "true".
    written.record(68).done() = "TRUE";

    // The names cover an empty one, letters outside ASCII, and the equals sign and brackets that
    // have a meaning of their own in a profile's lines.
    for (const QString& name :
         {QStringLiteral("Hero"), QString(), QStringLiteral("Zoë Ærøskøbing"), QStringLiteral("a=b [c]")}) {
        const QString path = m_dir->filePath("round.qpd");
        QCOMPARE(written.write(path, name), QString());
        QuestProgress read;
        const QuestProgress::ReadResult result = read.read(path);
        QVERIFY(result.valid);
        QCOMPARE(result.name, name);
        for (int n = 1; n <= QuestCount; ++n)
            QCOMPARE(read.record(n).status, written.record(n).status);
    }
}

void TestQuestProfile::writtenFileHasTheExactLayout()
{
    QuestProgress progress;
    progress.record(1).done() = "true";
    progress.record(59).step(5) = "true";
    progress.record(68).step(3) = "Default";
    const QString path = m_dir->filePath("layout.qpd");
    QCOMPARE(progress.write(path, QStringLiteral("Gr\u00FCn")), QString());

    // The ü is the single byte 0xFC, so the file is Windows-1252 and not UTF-8. No split literal
    // is needed here, as "n" is no hex digit.
    QList<QByteArray> expected = {"[Charaktername]", "Name=Gr\xFCn"};
    for (int n = 1; n <= 68; ++n) {
        // Records 60 to 68 are written as EventQuest1 to EventQuest9, after all the normal quests.
        expected += n <= 59 ? "[Quest" + QByteArray::number(n) + ']'
                            : "[EventQuest" + QByteArray::number(n - 59) + ']';
        for (const char* key : {"a", "t1", "t2", "t3", "t4", "t5"})
            expected += QByteArray(key) + '=' + "false";
    }
    expected[2 + 1] = "a=true";              // Quest1, key a
    expected[2 + 58 * 7 + 6] = "t5=true";    // Quest59, key t5
    expected[2 + 67 * 7 + 4] = "t3=Default"; // EventQuest9, key t3
    // 69 headings, and 68 * 6 quest keys plus the name make 409 more lines. The total of 478 is
    // well past the 122 lines of one key round, so the start over is covered too.
    QCOMPARE(expected.size(), 69 + 409);

    const QByteArray file = readAll(path);
    QCOMPARE(file, scramble(expected)); // CR LF after every line, the last one included
    // Reading the file back with unscramble() checks that the two helpers agree with each other.
    QCOMPARE(unscramble(file), expected);
}

void TestQuestProfile::writingReplacesTheWholeFile()
{
    const QString path = m_dir->filePath("old.qpd");
    // The old content is several times longer than a profile, so a writer that failed to cut the
    // file would leave a tail of it.
    QVERIFY(writeAll(path, QByteArray(20000, 'x')));
    QuestProgress progress;
    QCOMPARE(progress.write(path, "Hero"), QString());
    QCOMPARE(readAll(path), progress.toFileBytes("Hero"));
    // No helper file may remain beside the profile after a successful write.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"old.qpd"});
}

void TestQuestProfile::interruptedWriteKeepsTheOldFile()
{
#ifdef Q_OS_UNIX
    const QString path = m_dir->filePath("Hero.qpd");
    QuestProgress progress;
    QCOMPARE(progress.write(path, "Hero"), QString());
    const QByteArray before = readAll(path);

    // The records must differ from the saved ones, or an overwritten file could not be told from
    // an untouched one.
    setAll(progress.record(20), "true");
    {
        // The disk fills up part-way through the new file.
        FileSizeLimit limit(1000);
        QVERIFY(!progress.write(path, "Hero").isEmpty());
    }
    QCOMPARE(readAll(path), before);
    // Hidden files are listed as well, so a partly written helper file with a leading dot would be
    // found.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Hero.qpd"});
#else
    QSKIP("needs a file size limit");
#endif
}

void TestQuestProfile::invalidProfiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QList<QByteArray> noKeyA = HandMade;
    // Only the first [Quest1] holds "a=false"; the other sections say true. The key is then
    // missing from the whole file, as the repeated [Quest1] has none either.
    noKeyA.removeAll("a=false");
    QTest::newRow("no key a in Quest1") << scramble(noKeyA);
    // Another quest with its key a does not make up for it: validity depends on Quest1.
    QTest::newRow("Quest1 missing") << scramble({"[Charaktername]", "Name=Hero", "[Quest2]", "a=true"});
    QList<QByteArray> plain = HandMade;
    QByteArray unscrambled;
    for (const QByteArray& line : plain)
        unscrambled += line + "\r\n";
    QTest::newRow("not scrambled") << unscrambled;
    QTest::newRow("empty") << QByteArray();
    // The file begins with a profile that reads well by itself, so what makes it invalid is the
    // megabyte of blanks added.
    QTest::newRow("far too large") << scramble(HandMade) + QByteArray(1024 * 1024, ' ');
}

void TestQuestProfile::invalidProfiles()
{
    QFETCH(QByteArray, bytes);
    const QString path = m_dir->filePath("bad.qpd");
    QVERIFY(writeAll(path, bytes));
    QuestProgress progress;
    const QuestProgress::ReadResult read = progress.read(path);
    QVERIFY(read.readable);
    QVERIFY(!read.valid);
    // An invalid file still resets the record, from the "false" of a new QuestProgress to
    // "Default". An unreadable file, in the next test, changes nothing.
    QCOMPARE(progress.record(1).done(), QStringLiteral("Default"));
}

void TestQuestProfile::unreadableFileLeavesTheRecords()
{
    QuestProgress progress;
    progress.record(3).done() = "true";
    // A pipe no one writes to would block the reader, and a link to
    // /dev/zero (size 0) would read without end: both are refused unread.
    QVERIFY(specialfiles::makePipe(m_dir->filePath("pipe.qpd")));
    QVERIFY(specialfiles::makeLinkToZero(m_dir->filePath("zero.qpd")));
    // One QuestProgress goes through all four reads, so a change made by any of them would show in
    // the checks at the end of the loop.
    for (const QString& path : {m_dir->filePath("missing.qpd"), m_dir->path(), m_dir->filePath("pipe.qpd"),
                                m_dir->filePath("zero.qpd")}) {
        const QuestProgress::ReadResult read = progress.read(path);
        QVERIFY(!read.readable);
        QVERIFY(!read.error.isEmpty());
        if (path.endsWith("pipe.qpd") || path.endsWith("zero.qpd"))
            QVERIFY2(read.error.contains("not an ordinary file"), qPrintable(read.error));
        QVERIFY(progress.record(3).isDone());
        // Record 4 was never set and still holds the "false" it started with. "Default" here would
        // mean that the failed read had cleared the records.
        QCOMPARE(progress.record(4).done(), QStringLiteral("false"));
    }
}

void TestQuestProfile::missingKeysAreWrittenBackAsDefault()
{
    const QString path = m_dir->filePath("Hero.qpd");
    // The smallest valid profile: no name section and one quest with its key a. All else has to be
    // filled in by the reader.
    QVERIFY(writeAll(path, scramble({"[Quest1]", "a=false", "t1=true"})));
    QuestProgress progress;
    const QuestProgress::ReadResult read = progress.read(path);
    QVERIFY(read.valid);
    // A missing name is read as the word "Default", just like a missing status, and is then saved
    // as an ordinary name.
    QCOMPARE(read.name, QStringLiteral("Default"));
    QCOMPARE(progress.write(path, read.name), QString());

    const QList<QByteArray> lines = unscramble(readAll(path));
    QCOMPARE(lines.mid(0, 9),
             (QList<QByteArray>{"[Charaktername]", "Name=Default", "[Quest1]", "a=false", "t1=true",
                                "t2=Default", "t3=Default", "t4=Default", "t5=Default"}));
    // The last line belongs to event quest 9, so quests without a section are written out in full
    // as well.
    QCOMPARE(lines.last(), QByteArray("t5=Default"));
}

void TestQuestProfile::onlyExactTrueCountsAsFinished_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("finished");
    QTest::newRow("true") << "true" << true;
    QTest::newRow("True") << "True" << false;
    QTest::newRow("TRUE") << "TRUE" << false;
    // The blank is part of the text and makes it a different one; the comparison does not trim.
    QTest::newRow("true with a blank") << "true " << false;
    QTest::newRow("false") << "false" << false;
    QTest::newRow("Default") << "Default" << false;
    QTest::newRow("empty") << "" << false;
}

void TestQuestProfile::onlyExactTrueCountsAsFinished()
{
    QFETCH(QString, text);
    QFETCH(bool, finished);
    QuestProgressRecord record;
    record.status.fill(text);
    QCOMPARE(record.isDone(), finished);
    QCOMPARE(record.isStepDone(3), finished);
    // The list entry follows the same exact comparison, so "True" leaves the quest open in the
    // list too.
    QCOMPARE(questEntry(12, record),
             finished ? QStringLiteral("Quest 12 finish!") : QStringLiteral("Quest 12 still open! =>"));
}

void TestQuestProfile::nothingIsLeftInTheWorkingDirectory()
{
    // Profiles are read and written in memory: a file in the working
    // directory that carries a profile's name in lower case with ".ini"
    // appended is not touched, and no such file appears.
    const QString folder = m_dir->filePath("profiles");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/Hero.qpd";
    // The relative path lands in the working directory set by init(). The file must be there
    // before the first write, so that any use of that name would change it.
    QVERIFY(writeAll("hero.qpd.ini", "a player's own file"));

    QuestProgress progress;
    QCOMPARE(progress.write(path, "Hero"), QString());
    QVERIFY(progress.read(path).valid);
    // A read that fails must not leave a file behind either, which the listings below confirm.
    QVERIFY(!progress.read(folder + "/Other.qpd").readable);
    QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{"hero.qpd.ini"});
    QCOMPARE(readAll("hero.qpd.ini"), QByteArray("a player's own file"));
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"Hero.qpd"});
}

void TestQuestProfile::nameGuard_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refused"); // the characters the message must name
    // Brackets and the equals sign are allowed, although they also mark sections and keys in the
    // file.
    QTest::newRow("ASCII") << "Hero_42 of [Narootuh] = best!"
                           << "";
    QTest::newRow("German letters") << "Jörg Müßig Ä Ö Ü"
                                    << "";
    QTest::newRow("other Windows-1252 letters") << "Zoë Ørsted Çelik Œuvre Š €"
                                                << "";
    QTest::newRow("empty") << ""
                           << "";
    // The name's line is scrambled with 0xA7: these three bytes would become
    // a NUL, a CR and an LF.
    QTest::newRow("section sign") << "§Hero"
                                  << "\"§\" (U+00A7)";
    // The name stands on the second line, whose key is 0xA7. The ª is 0xAA, and 0xAA ^ 0xA7 =
    // 0x0D, a CR that would break the line.
    QTest::newRow("feminine ordinal") << "Señoraª"
                                      << "\"ª\" (U+00AA)";
    // 0xAD ^ 0xA7 = 0x0A, an LF. The row asks only for the code, since the character itself is not
    // visible in a message.
    QTest::newRow("soft hyphen") << "Hero\u00ADine"
                                 << "U+00AD";
    QTest::newRow("not in Windows-1252") << "Иван"
                                         << "\"И\" (U+0418), \"в\" (U+0432), \"а\" (U+0430), \"н\" (U+043D)";
    // QString holds this character as two 16-bit units. The message must name it once, by its full
    // code, and not as two halves.
    QTest::newRow("beyond 16 bits") << "Hero\U0001F409"
                                    << "\"\U0001F409\" (U+1F409)";
    QTest::newRow("line break") << "He\nro"
                                << "U+000A";
    QTest::newRow("each named once") << "§a§b§"
                                     << "\"§\" (U+00A7)";
    // Names that would not read back as they were written.
    QTest::newRow("blank at the start") << " Hero"
                                        << "a name that begins with a blank";
    QTest::newRow("tab at the end") << "Hero\t"
                                    << "a name that ends with a blank";
    QTest::newRow("blanks at both ends") << " Hero "
                                         << "a name that begins and ends with a blank";
    // The byte 0x1A at the end is treated like a blank there and gets the same message.
    QTest::newRow("DOS end-of-file byte at the end") << "Hero\x1A"
                                                     << "a name that ends with a blank";
    QTest::newRow("only a blank") << " "
                                  << "a name that begins and ends with a blank";
    QTest::newRow("in double quotes") << "\"Hero\""
                                      << "a name enclosed in quotes (\"...\")";
    QTest::newRow("in single quotes") << "'Hero'"
                                      << "a name enclosed in quotes ('...')";
    // Only a matching pair around the whole name is refused; a single quote mark at one end reads
    // back unchanged.
    QTest::newRow("one quote") << "\"Hero"
                               << "";
    QTest::newRow("quotes inside") << "Hero's \"best\" Bow"
                                   << "";
    QTest::newRow("blank inside") << "Red Oni"
                                  << "";
    // 2,047 characters is the longest name allowed, and the next row goes one over it.
    QTest::newRow("2047 characters") << QString(2047, 'x') << "";
    QTest::newRow("2048 characters") << QString(2048, 'x')
                                     << "a name longer than 2,047 characters (this one has 2,048)";
}

void TestQuestProfile::nameGuard()
{
    QFETCH(QString, name);
    QFETCH(QString, refused);
    const QString problem = characterNameProblem(name);
    QuestProgress progress;
    const QString path = m_dir->filePath("guard.qpd");
    // The name is checked on its own and again through write(), so that the guard and the writer
    // cannot come to differ.
    const QString error = progress.write(path, name);
    if (refused.isEmpty()) {
        QCOMPARE(problem, QString());
        QCOMPARE(error, QString());
        // An accepted name must also read back the same; a guard that let too much through would
        // fail here.
        QCOMPARE(progress.read(path).name, name);
        return;
    }
    // The row gives only the part that must be named, so the rest of the message is free to change
    // apart from its opening words.
    QVERIFY2(problem.contains(refused), qPrintable(problem));
    QVERIFY(problem.startsWith("The character name cannot be saved"));
    QCOMPARE(error, problem);
    // The refusal comes before the file is touched: not even an empty one is created.
    QVERIFY(!QFile::exists(path));
}

void TestQuestProfile::refusedNameLeavesTheOldFile()
{
    const QString path = m_dir->filePath("Hero.qpd");
    QuestProgress progress;
    progress.record(5).done() = "true";
    QCOMPARE(progress.write(path, "Hero"), QString());
    const QByteArray before = readAll(path);

    // The new records differ from those on disk, so a write that went ahead in spite of the name
    // would be noticed.
    progress.record(6).done() = "true";
    QVERIFY(!progress.write(path, "Hero§").isEmpty());
    QCOMPARE(readAll(path), before);
}

void TestQuestProfile::entryTexts_data()
{
    QTest::addColumn<int>("record");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<QString>("text");
    // Numbers below 10 are set off by three blanks in place of one, while event quests, which have
    // one digit only, have a single blank.
    QTest::newRow("quest 1") << 1 << false << "Quest   1 still open! =>";
    QTest::newRow("quest 9") << 9 << true << "Quest   9 finish!";
    QTest::newRow("quest 10") << 10 << false << "Quest 10 still open! =>";
    QTest::newRow("quest 59") << 59 << true << "Quest 59 finish!";
    // Event quests are numbered from 1 again: record 60 is shown as 60 - 59 = 1.
    QTest::newRow("event quest 1") << 60 << false << "Event Quest 1 still open! =>";
    QTest::newRow("event quest 9") << 68 << true << "Event Quest 9 finish!";
}

void TestQuestProfile::entryTexts()
{
    QFETCH(int, record);
    QFETCH(bool, finished);
    QFETCH(QString, text);
    QuestProgressRecord progress;
    progress.status.fill(finished ? "true" : "false");
    QCOMPARE(questEntry(record, progress), text);
}

// Nothing here needs a window, so this main creates only a QCoreApplication and the test runs
// without a display.
QTEST_GUILESS_MAIN(TestQuestProfile)
#include "tst_questprofile.moc"
