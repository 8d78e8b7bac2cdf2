// Loading a data file: existence, digest, in-memory unscrambling, the first
// record's sentinel, the tables filled from it and the messages a player sees.

#include "gamedata/DataFile.h"
#include "gamedata/DataSettings.h"
#include "gamedata/GameTables.h"
#include "gamedata/Installation.h"
#include "gamedata/QuestDatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using zor::DataFileInfo;
using zor::DataFileStatus;

// Checks loading on data files the tests scramble themselves: Installation puts one in a temporary
// folder with a matching DataFileInfo, and a test may then alter, swap or remove it before calling
// a loader. loadDataFile() yields a status, the parsed text and an error text, while the table
// loaders fill a list and return a message that is empty on success. Two kinds of failure are kept
// apart: a wrong digest leaves the entries blank, but a missing sentinel keeps what was read, with
// "Default" for absent keys. The two declarations here let the enum and the struct serve as
// test-data columns.
Q_DECLARE_METATYPE(DataFileStatus)
Q_DECLARE_METATYPE(DataFileInfo)

namespace {

// The pair scrambles the test text and also goes into the description, so the loader can undo it.
// The "nosentinel" row uses a different pair on purpose.
constexpr zor::KeyPair Keys{0xB0, 0xB4};

// A data file in a folder of its own, with a description whose digest is the digest
// of `packed` (so a test decides which bytes count as the shipped file).
struct Installation {
    // Declared before info because the constructor takes both paths from it; the folder is deleted
    // together with this object.
    QTemporaryDir dir;
    DataFileInfo info;

    Installation(const QByteArray& plain, const char* sentinelSection = "monster1",
                 const char* sentinelKey = "Name")
    {
        // The digest is taken from the scrambled bytes, not the plain text, so it matches the file
        // written below. A test that calls write() later leaves this digest alone, which is how it
        // produces a changed file.
        info = {dir.filePath("data.tbr"),
                dir.filePath("d.ini"),
                Keys,
                zor::bytesDigest(zor::scrambleText(plain, Keys)),
                QLatin1String(sentinelSection),
                QLatin1String(sentinelKey),
                true};
        write(zor::scrambleText(plain, Keys));
    }
    void write(const QByteArray& bytes) const
    {
        // Opening with WriteOnly truncates, so a second write() replaces the earlier content
        // entirely. A failure ends the whole run through qFatal, since a test on a half-written
        // file would prove nothing.
        QFile file(info.path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write");
    }
    QStringList files() const
    {
        // Folders are listed as well as files, so a stray folder would also show up in a
        // comparison.
        return QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }
};

// Entry n of a table, 1-based as the game data numbers them.
template <typename Entry> const Entry& entry(const QList<Entry>& table, int n)
{
    // For example, entry(table, 170) reads index 169; n = 0 is out of range.
    return table.at(n - 1);
}

// The paths of the test's descriptions are absolute: the installation
// leaves them as they are.
const zor::Installation AnyInstallation{};

// Both ends are included: monsters(1, 3) gives three sections, monster1 to monster3, each with a
// name and the same drop text.
QByteArray monsters(int from, int to)
{
    QByteArray text;
    for (int n = from; n <= to; ++n)
        text += "[monster" + QByteArray::number(n) + "]\r\nName=Monster " + QByteArray::number(n) +
                "\r\nDrop=G1 Birch Bow\r\n";
    return text;
}

} // namespace

class TestDataFile : public QObject {
    Q_OBJECT
private slots:
    void status_data();
    void status();
    void messages_data();
    void messages();
    void missingSectionsAndKeysReadDefault();
    void sentinelFailureKeepsWhatWasRead();
    void failedLoadLeavesTheTableEmpty();
    void leftoverPlainCopyIsRemovedAndNothingIsWritten();
    void questRecordsComeFromTheirSections();
};

void TestDataFile::status_data()
{
    // The first column names the damage status() applies; an empty text leaves the constructor's
    // file as it is.
    QTest::addColumn<QString>("change");
    QTest::addColumn<DataFileStatus>("status");
    QTest::newRow("good") << "" << DataFileStatus::Loaded;
    QTest::newRow("missing") << "remove" << DataFileStatus::Missing;
    QTest::newRow("folder in its place") << "folder" << DataFileStatus::Unreadable;
    QTest::newRow("one byte changed") << "flip" << DataFileStatus::Changed;
    QTest::newRow("truncated") << "truncate" << DataFileStatus::Changed;
    QTest::newRow("empty") << "empty" << DataFileStatus::Changed;
    QTest::newRow("larger than any data file") << "huge" << DataFileStatus::Changed;
    QTest::newRow("digest matches, no sentinel") << "nosentinel" << DataFileStatus::NoContent;
}

void TestDataFile::status()
{
    QFETCH(QString, change);
    QFETCH(DataFileStatus, status);
    Installation install(monsters(1, 3));
    QByteArray bytes = zor::scrambleText(monsters(1, 3), Keys);
    if (change == u"remove") QVERIFY(QFile::remove(install.info.path));
    if (change == u"folder") {
        QVERIFY(QFile::remove(install.info.path));
        QVERIFY(QDir().mkdir(install.info.path));
    }
    // Flipping one bit keeps the length the same, so a check of the size alone would not notice
    // it.
    if (change == u"flip") bytes[20] = char(bytes[20] ^ 1);
    if (change == u"truncate") bytes.chop(1);
    if (change == u"empty") bytes.clear();
    // One byte above the limit, the smallest size that counts as too large. It has to be reported
    // as Changed, not as a read error.
    if (change == u"huge") bytes = QByteArray(zor::MaxDataFileSize + 1, 'x');
    if (change == u"nosentinel") {
        // Good digest, but a text without the first record: a file scrambled
        // with another key pair reads as nothing at all.
        bytes = zor::scrambleText(monsters(1, 3), zor::KeyPair{0xC0, 0xC0});
        // The new digest lets the file pass that check, so the missing sentinel is the only thing
        // left to fail.
        install.info.expectedDigest = zor::bytesDigest(bytes);
    }
    // The removed file must stay removed, and write() could not open a folder as a file and would
    // abort the run. The good row needs no second write.
    if (change != u"remove" && change != u"folder" && !change.isEmpty()) install.write(bytes);

    const zor::DataFileLoad load = zor::loadDataFile(install.info);
    QCOMPARE(load.status, status);
    // An error text belongs to Unreadable alone; the other statuses must leave it empty.
    QCOMPARE(load.errorText.isEmpty(), status != DataFileStatus::Unreadable);
    // A changed file is never unscrambled.
    if (status == DataFileStatus::Changed) QVERIFY(load.ini.lines().isEmpty());
    // The last of the three records is looked up, which shows that the text was read through to
    // its end.
    if (status == DataFileStatus::Loaded)
        QCOMPARE(load.ini.value(u"monster3", u"Name"), QStringLiteral("Monster 3"));
}

void TestDataFile::messages_data()
{
    // The rows fix the exact wording, including "does not exists" for the monster and NPC files
    // against "does not exist" for the quest file. NoContent shares its sentence with Changed.
    QTest::addColumn<DataFileInfo>("info");
    QTest::addColumn<DataFileStatus>("status");
    QTest::addColumn<QString>("message");
    const QString install = QStringLiteral(" Please install the programm new!");
    QTest::newRow("monster missing") << zor::monsterDataFile() << DataFileStatus::Missing
                                     << "The file \"data/monster.tbr\" does not exists." + install;
    QTest::newRow("monster changed") << zor::monsterDataFile() << DataFileStatus::Changed
                                     << "The file \"data/monster.tbr\" was change." + install;
    QTest::newRow("monster no content") << zor::monsterDataFile() << DataFileStatus::NoContent
                                        << "The file \"data/monster.tbr\" was change." + install;
    QTest::newRow("npc missing") << zor::npcDataFile() << DataFileStatus::Missing
                                 << "The file \"data/npc.tbr\" does not exists." + install;
    QTest::newRow("npc changed") << zor::npcDataFile() << DataFileStatus::Changed
                                 << "The file \"data/npc.tbr\" was change." + install;
    QTest::newRow("quest missing") << zor::questDataFile() << DataFileStatus::Missing
                                   << "The file \"data/questori.tbr\" does not exist." + install;
    QTest::newRow("quest no content") << zor::questDataFile() << DataFileStatus::NoContent
                                      << "The file \"data/questori.tbr\" was change." + install;
    // This message ends with the system's error text and carries no advice to install again.
    QTest::newRow("unreadable") << zor::npcDataFile() << DataFileStatus::Unreadable
                                << "The file \"data/npc.tbr\" cannot be read: Permission denied";
    QTest::newRow("loaded") << zor::questDataFile() << DataFileStatus::Loaded << "";
}

void TestDataFile::messages()
{
    QFETCH(DataFileInfo, info);
    QFETCH(DataFileStatus, status);
    QFETCH(QString, message);
    // The result is filled in by hand, so the wording is tested without touching a file.
    zor::DataFileLoad load;
    load.status = status;
    if (status == DataFileStatus::Unreadable) load.errorText = QStringLiteral("Permission denied");
    QCOMPARE(zor::dataFileMessage(info, load), message);
}

void TestDataFile::missingSectionsAndKeysReadDefault()
{
    // Monster 170 has no section and monster 5 no drop list: both read
    // "Default", and the file is still good.
    QByteArray plain = monsters(1, 169);
    // The closing bracket in the search text keeps monster50 to monster59 out of the match. Only
    // the Drop line goes; section and name stay.
    plain.replace("[monster5]\r\nName=Monster 5\r\nDrop=G1 Birch Bow", "[monster5]\r\nName=Monster 5");
    Installation install(plain);
    QList<MonsterEntry> monsterTable;
    // An empty message means success: gaps after the first record do not make a file bad, because
    // the sentinel is the name of monster1.
    QCOMPARE(loadMonsterTable(monsterTable, AnyInstallation, install.info), QString());
    QCOMPARE(monsterTable.size(), MonsterCount);
    QCOMPARE(entry(monsterTable, 1).name, QStringLiteral("Monster 1"));
    QCOMPARE(entry(monsterTable, 169).drops, QStringLiteral("G1 Birch Bow"));
    QCOMPARE(entry(monsterTable, 5).drops, QStringLiteral("Default"));
    QCOMPARE(entry(monsterTable, 170).name, QStringLiteral("Default"));
    QCOMPARE(entry(monsterTable, 170).drops, QStringLiteral("Default"));
}

void TestDataFile::sentinelFailureKeepsWhatWasRead()
{
    // The sections are in reverse order and npc1 lacks the name that serves as sentinel, so the
    // digest matches but the content check fails.
    Installation install("[npc2]\r\nname=Smith\r\nx=10\r\ny=20\r\n[npc1]\r\nx=1\r\n", "npc1", "name");
    QList<NpcEntry> npcTable;
    QCOMPARE(loadNpcTable(npcTable, AnyInstallation, install.info),
             QStringLiteral("The file \"%1\" was change. Please install the programm new!")
                 .arg(install.info.path));
    // Despite the message the table is filled: the missing name reads "Default", while x of the
    // same record and the whole of npc2 keep their values.
    QCOMPARE(entry(npcTable, 1).name, QStringLiteral("Default"));
    QCOMPARE(entry(npcTable, 1).x, QStringLiteral("1"));
    QCOMPARE(entry(npcTable, 2).name, QStringLiteral("Smith"));
    QCOMPARE(entry(npcTable, 188).y, QStringLiteral("Default"));
}

void TestDataFile::failedLoadLeavesTheTableEmpty()
{
    Installation install(monsters(1, 170));
    QList<MonsterEntry> monsterTable;
    // A good load comes first so that the table holds real names; the failed load has to clear
    // them, not merely leave a new table blank.
    QCOMPARE(loadMonsterTable(monsterTable, AnyInstallation, install.info), QString());
    QCOMPARE(entry(monsterTable, 170).name, QStringLiteral("Monster 170"));
    // The description still holds the old digest, so these few bytes count as a changed file.
    install.write("changed");
    QVERIFY(!loadMonsterTable(monsterTable, AnyInstallation, install.info).isEmpty());
    // The table keeps its full length, so indexing by number still works after a failure. Blank
    // texts, unlike "Default", show that nothing was read.
    QCOMPARE(monsterTable.size(), MonsterCount);
    for (const MonsterEntry& entry : monsterTable)
        QVERIFY(entry.name.isEmpty() && entry.drops.isEmpty());
}

void TestDataFile::leftoverPlainCopyIsRemovedAndNothingIsWritten()
{
    // Beside its data file the leftover goes; in a folder without the
    // program's data it is someone else's file and stays.
    Installation install(monsters(1, 2));
    // Taken before any leftover exists, so the last comparison shows the folder began with the
    // data file alone.
    const QStringList before = install.files();
    // The order matters: the first pass needs the data file, which the second removes for good.
    // The leftover is created anew in each pass.
    for (bool present : {true, false}) {
        if (!present) QVERIFY(QFile::remove(install.info.path));
        QFile leftover(install.info.leftoverIni);
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
        QList<MonsterEntry> monsterTable;
        loadMonsterTable(monsterTable, AnyInstallation, install.info);
        QCOMPARE(QFile::exists(install.info.leftoverIni), !present);
    }
    // Only the leftover of the second pass remains, so neither load wrote a file of its own.
    QCOMPARE(install.files(), QStringList{"d.ini"});
    QCOMPARE(before, QStringList{"data.tbr"});
}

void TestDataFile::questRecordsComeFromTheirSections()
{
    QByteArray plain;
    // Runs to 60, one past the last ordinary quest, so that a Quest60 section exists which the
    // loader has to ignore.
    for (int n = 1; n <= 60; ++n)
        plain += "[Quest" + QByteArray::number(n) + "]\naufg1text=Step of quest " + QByteArray::number(n) +
                 "\naufg2text=-\nlvl=" + QByteArray::number(n) + "\n";
    plain += "[EventQuest3]\naufg1text=Event three\nreward=Mask\naufg5text=-\n[EventQuest10]\naufg1text=x\n";
    Installation install(plain, "Quest1", "aufg1text");
    QList<QuestTextRecord> questTextTable;
    QCOMPARE(loadQuestTextTable(questTextTable, AnyInstallation, install.info), QString());
    QCOMPARE(questTextTable.size(), QuestCount);
    QCOMPARE(entry(questTextTable, 1).step1Text, QStringLiteral("Step of quest 1"));
    QCOMPARE(entry(questTextTable, 59).level, QStringLiteral("59"));
    QCOMPARE(entry(questTextTable, 59).step(2), QStringLiteral("-"));
    QCOMPARE(entry(questTextTable, 59).reward, QStringLiteral("Default"));
    // Entries from 60 on come from the event sections, numbered n - 59: entry 62 is EventQuest3,
    // entry 68 is EventQuest9.
    QCOMPARE(entry(questTextTable, 62).step1Text, QStringLiteral("Event three"));
    QCOMPARE(entry(questTextTable, 62).reward, QStringLiteral("Mask"));
    QCOMPARE(entry(questTextTable, 62).step(5), QStringLiteral("-"));
    QCOMPARE(entry(questTextTable, 60).step1Text, QStringLiteral("Default")); // Quest60 is not event quest 1
    QCOMPARE(entry(questTextTable, 68).step1Text, QStringLiteral("Default")); // EventQuest10 is not read
    QCOMPARE(questSectionName(60), QStringLiteral("EventQuest1"));
    QCOMPARE(questSectionName(68), QStringLiteral("EventQuest9"));

    // replace() edits plain itself. The line break in the search text limits it to quest 1, as
    // "quest 10" goes on with a digit. The new Installation computes its own digest, so only the
    // sentinel fails.
    Installation noStep(plain.replace("aufg1text=Step of quest 1\n", ""), "Quest1", "aufg1text");
    QCOMPARE(
        loadQuestTextTable(questTextTable, AnyInstallation, noStep.info),
        QStringLiteral("The file \"%1\" was change. Please install the programm new!").arg(noStep.info.path));
}

// No window is created here, so the test runs without a display.
QTEST_GUILESS_MAIN(TestDataFile)
#include "tst_datafile.moc"
