// The marks file: written and read back whole, single bad marks left out,
// a damaged or newer file put aside and never overwritten, imports merged
// without duplicates, and a folder that cannot be written told once.

#include "worldmap/MarkFile.h"
#include "worldmap/MarkStore.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Exercises the marks file at several depths: JSON text parsed in memory, files written and read
// back, mark lists merged, and a MarkStore that ties a MarkBook to a path. The free functions
// build marks and raw contents, and turn mark lists into text for comparing. Files live in a
// temporary folder made afresh before each test, and many results are checked on the disk itself
// instead of through the store. Where a store is used, its book is declared first and so outlives
// it, because the store may still write the book's marks while it is being destroyed.
Mark mark(std::optional<Area> area, int level, QPoint point, const QString& note, QColor colour = Qt::white)
{
    Mark m;
    m.place = {area, level, point};
    m.note = note;
    m.colour = colour;
    return m;
}

// A file that cannot be opened and an empty file both give an empty array, so a test that must
// tell them apart needs QFile::exists() as well.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held, and does not create missing folders. A short or failed write
// returns false, since write() then gives fewer bytes than asked or -1.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Place, note and colour of each mark: what the file keeps (ids are the book's).
QStringList described(const QList<Mark>& marks)
{
    // A mark on floor 4 of Dungeon3 at 5,6 with the note "n" becomes "2 4 5,6 n #1e90ff"; -1
    // stands for the world map. Note and colour go into one arg() call, so a note that itself
    // contains %6 is not taken for a placeholder.
    QStringList lines;
    for (const Mark& m : marks)
        lines << QStringLiteral("%1 %2 %3,%4 %5 %6")
                     .arg(m.place.area ? int(*m.place.area) : -1)
                     .arg(m.place.level)
                     .arg(m.place.point.x())
                     .arg(m.place.point.y())
                     .arg(m.note, m.colour.name());
    return lines;
}

// The text is put between the brackets as it is, so a caller can pass several objects separated by
// commas, or something that is no object at all.
QByteArray oneMarkFile(const QByteArray& markObject)
{
    return "{\"version\": 1, \"marks\": [" + markObject + "]}";
}

} // namespace

// Qt Test runs the private slots as tests, except init() and those ending in _data, which prepare
// them. Two tests run once for each row of their data function.
class TestMarkFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void marksComeBackAsTheyWereWritten();
    void singleValues_data();
    void singleValues();
    void unreadableFileIsPutAsideAndReported_data();
    void unreadableFileIsPutAsideAndReported();
    void earlierAsideFileIsNeverOverwritten();
    void fileWithBadMarksIsCopiedAsideBeforeItIsRewritten();
    void changesAreWrittenOnceAMomentLaterAndAtTheEnd();
    void folderThatCannotBeWrittenIsToldOnce();
    void importAddsOnlyMarksNotHeldYet();

private:
    // Replacing or destroying the pointer deletes the folder with all its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString& name) const { return m_dir->filePath(name); }
};

// Runs before each test and before each data row, so a file put aside by one row cannot change the
// numbering of aside names in the next. If the folder cannot be made, the test itself is not run.
void TestMarkFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestMarkFile::marksComeBackAsTheyWereWritten()
{
    // Chosen for what could get lost on the way: the zero point, quotes and a backslash that JSON
    // must escape, the top levels of both dungeons, an empty note, and letters and a symbol
    // outside ASCII.
    const QList<Mark> marks = {
        mark(std::nullopt, 1, QPoint(0, 0), QStringLiteral("Corner"), QColor(0xff, 0xd4, 0x00)),
        mark(std::nullopt, 1, QPoint(1279, 1907), QStringLiteral("Far \"south\" \\ east"), Qt::blue),
        mark(Area::Dungeon3, 9, QPoint(379, 379), QStringLiteral("Top floor boss"), QColor(0x8a, 0x2b, 0xe2)),
        mark(Area::Dungeon4, 6, QPoint(10, 20), QString(), QColor(0x00, 0xe0, 0xd0)),
        mark(Area::EmokIsland, 1, QPoint(200, 150), QString::fromUtf8("Ünïcödé 🐉 quest"), Qt::white),
    };
    // An empty string means success. Neither "sub" nor "sub/folder" exists yet, so writing has to
    // create them.
    QCOMPARE(writeMarksFile(path("sub/folder/marks.json"), marks), QString());
    const MarksRead read = readMarksFile(path("sub/folder/marks.json"));
    QCOMPARE(read.status, MarksRead::Status::Read);
    QCOMPARE(read.skipped, 0);
    QCOMPARE(described(read.marks), described(marks));

    // Through the store, as the program keeps the book.
    MarkBook book;
    // The book is filled before the store exists, so save() must write what the book holds and not
    // just changes the store has seen.
    book.replaceAll(marks);
    {
        MarkStore store(book, path("marks.json"));
        QVERIFY(store.save());
    }
    MarkBook again;
    MarkStore store(again, path("marks.json"));
    QCOMPARE(store.load(), QString());
    QCOMPARE(described(again.marks()), described(marks));
    // Reading writes nothing.
    QVERIFY(!store.isSavePending());
}

void TestMarkFile::singleValues_data()
{
    QTest::addColumn<QByteArray>("markObject");
    QTest::addColumn<QString>("kept"); // described() of the mark read, empty: left out
    // The tail of an object, closing brace included: the rows that use it supply the opening brace
    // and the fields before it. The upper case in the colour shows that hex digits of either case
    // are read, as described() gives lower case.
    const QByteArray good = R"("x": 5, "y": 6, "note": "n", "colour": "#1E90ff"})";
    QTest::newRow("complete") << R"({"area": "dungeon-3", "level": 4, )" + good << "2 4 5,6 n #1e90ff";
    // Without a level the mark gets level 1.
    QTest::newRow("one map without a level") << R"({"area": "narootuh", )" + good << "4 1 5,6 n #1e90ff";
    // The two blanks in the expected text surround the empty note. A missing colour becomes
    // #ffd400.
    QTest::newRow("no note, no colour")
        << QByteArray(R"({"area": "world", "x": 5, "y": 6})") << "-1 1 5,6  #ffd400";
    QTest::newRow("whole number written with a point")
        << QByteArray(R"({"area": "world", "x": 5.0, "y": 6, "note": "n"})") << "-1 1 5,6 n #ffd400";
    QTest::newRow("note of two lines")
        << QByteArray(R"({"area": "world", "x": 5, "y": 6, "note": " a\nb "})") << "-1 1 5,6 a b #ffd400";
    QTest::newRow("unknown area") << R"({"area": "dungeon-9", )" + good << "";
    QTest::newRow("area by number") << R"({"area": 2, )" + good << "";
    QTest::newRow("no area") << "{" + good << "";
    // Levels count from 1 up to the number the area has: nine for dungeon-3, six for dungeon-4,
    // one for narootuh. A level outside that range drops the mark; it is not moved to the nearest
    // valid one.
    QTest::newRow("floor 0") << R"({"area": "dungeon-3", "level": 0, )" + good << "";
    QTest::newRow("floor 10 of nine") << R"({"area": "dungeon-3", "level": 10, )" + good << "";
    QTest::newRow("cave 7 of six") << R"({"area": "dungeon-4", "level": 7, )" + good << "";
    QTest::newRow("second level of a town") << R"({"area": "narootuh", "level": 2, )" + good << "";
    QTest::newRow("level as text") << R"({"area": "dungeon-3", "level": "4", )" + good << "";
    QTest::newRow("negative x") << QByteArray(R"({"area": "world", "x": -1, "y": 6})") << "";
    QTest::newRow("half pixel") << QByteArray(R"({"area": "world", "x": 5.5, "y": 6})") << "";
    QTest::newRow("far off the map") << QByteArray(R"({"area": "world", "x": 5, "y": 1e9})") << "";
    QTest::newRow("no y") << QByteArray(R"({"area": "world", "x": 5})") << "";
    // A missing note or colour is filled in, but one of the wrong type or form costs the whole
    // mark.
    QTest::newRow("note as number") << QByteArray(R"({"area": "world", "x": 5, "y": 6, "note": 7})") << "";
    QTest::newRow("colour by name") << QByteArray(R"({"area": "world", "x": 5, "y": 6, "colour": "red"})")
                                    << "";
    QTest::newRow("colour too short")
        << QByteArray(R"({"area": "world", "x": 5, "y": 6, "colour": "#12345"})") << "";
    QTest::newRow("colour with alpha")
        << QByteArray(R"({"area": "world", "x": 5, "y": 6, "colour": "#ff123456"})") << "";
    QTest::newRow("not an object") << QByteArray(R"("world 5 6")") << "";
}

void TestMarkFile::singleValues()
{
    QFETCH(QByteArray, markObject);
    QFETCH(QString, kept);
    // The mark in question stands between two good ones, which are kept.
    const QByteArray neighbour = R"({"area": "world", "x": 1, "y": 2, "note": "ok"})";
    // With a neighbour on both sides, a reader that stopped at the bad mark would lose the last
    // one and fail the comparison.
    const MarksRead read = marksFromJson(oneMarkFile(neighbour + "," + markObject + "," + neighbour));
    QCOMPARE(read.status, MarksRead::Status::Read);
    QCOMPARE(read.skipped, kept.isEmpty() ? 1 : 0);
    // The expected list is neighbour, kept mark if there is one, neighbour again: two lines for a
    // bad value, three for a good one.
    QStringList expected = {QStringLiteral("-1 1 1,2 ok #ffd400")};
    if (!kept.isEmpty()) expected << kept;
    expected << expected.first();
    QCOMPARE(described(read.marks), expected);
}

void TestMarkFile::unreadableFileIsPutAsideAndReported_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("told");
    // The text breaks off inside the list, as a file cut short would.
    QTest::newRow("not JSON") << QByteArray(R"({"version": 1, "marks": [)") << "is damaged (not JSON";
    QTest::newRow("empty") << QByteArray() << "is damaged (not JSON";
    QTest::newRow("a list") << QByteArray("[]") << "is damaged (no marks file)";
    QTest::newRow("no version") << QByteArray(R"({"marks": []})") << "is damaged (no marks file";
    QTest::newRow("version as text") << QByteArray(R"({"version": "1", "marks": []})")
                                     << "is damaged (no marks file";
    QTest::newRow("marks not a list")
        << QByteArray(R"({"version": 1, "marks": {}})") << "is damaged (no marks file";
    // Well-formed, but version 2: it gets its own message, yet is put aside like a damaged file so
    // that saving cannot destroy it.
    QTest::newRow("newer version") << QByteArray(R"({"version": 2, "marks": [], "layers": {}})")
                                   << "was written by a newer version of ZOR-World";
}

void TestMarkFile::unreadableFileIsPutAsideAndReported()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, told);
    const QString file = path("marks.json");
    QVERIFY(writeBytes(file, contents));
    const QDate day(2026, 12, 18);
    // The aside name is the file name, ".damaged-" and the day given to load(); a fixed day makes
    // it predictable.
    const QString aside = path("marks.json.damaged-2026-12-18");

    MarkBook book;
    // A mark already in the book shows that a failed read empties the book instead of leaving old
    // marks in it.
    book.add({std::nullopt, 1, QPoint(1, 1)}, QStringLiteral("from before"), Qt::white);
    MarkStore store(book, file);
    const QString message = store.load(day);
    QVERIFY2(message.contains(told), qPrintable(message));
    // The message names the file and where it went.
    QVERIFY2(message.contains(QDir::toNativeSeparators(file)), qPrintable(message));
    QVERIFY2(message.contains(QDir::toNativeSeparators(aside)), qPrintable(message));
    QVERIFY(book.marks().isEmpty());
    QCOMPARE(fileBytes(aside), contents);
    // The file was moved, not copied, so the path is free for the next save.
    QVERIFY(!QFile::exists(file));

    // The next change writes a new file; the one put aside stays.
    book.add({Area::Dungeon1, 1, QPoint(5, 5)}, QStringLiteral("new"), Qt::white);
    QVERIFY(store.save());
    QCOMPARE(readMarksFile(file).marks.size(), 1);
    QCOMPARE(fileBytes(aside), contents);
}

void TestMarkFile::earlierAsideFileIsNeverOverwritten()
{
    const QDate day(2026, 12, 18);
    QVERIFY(writeBytes(path("marks.json.damaged-2026-12-18"), "first"));
    QVERIFY(writeBytes(path("marks.json.damaged-2026-12-18-2"), "second"));
    // The plain name and "-2" are both taken for that day, so the third file has to go to "-3".
    QVERIFY(writeBytes(path("marks.json"), "third"));
    MarkBook book;
    MarkStore store(book, path("marks.json"));
    const QString message = store.load(day);
    QVERIFY2(message.contains(QDir::toNativeSeparators(path("marks.json.damaged-2026-12-18-3"))),
             qPrintable(message));
    QCOMPARE(fileBytes(path("marks.json.damaged-2026-12-18")), QByteArray("first"));
    QCOMPARE(fileBytes(path("marks.json.damaged-2026-12-18-2")), QByteArray("second"));
    QCOMPARE(fileBytes(path("marks.json.damaged-2026-12-18-3")), QByteArray("third"));
}

void TestMarkFile::fileWithBadMarksIsCopiedAsideBeforeItIsRewritten()
{
    const QByteArray contents = oneMarkFile(R"({"area": "world", "x": 1, "y": 2, "note": "good"},)"
                                            R"({"area": "moon", "x": 1, "y": 2, "note": "bad"})");
    QVERIFY(writeBytes(path("marks.json"), contents));
    MarkBook book;
    MarkStore store(book, path("marks.json"));
    // The file can be read, so the good mark is loaded and the message counts the one left out.
    // The copy has to be made now, because the next save writes the good mark alone.
    const QString message = store.load(QDate(2026, 1, 2));
    QVERIFY2(message.startsWith(QStringLiteral("One mark in your marks file")), qPrintable(message));
    QVERIFY2(message.contains(QDir::toNativeSeparators(path("marks.json.damaged-2026-01-02"))),
             qPrintable(message));
    QCOMPARE(book.marks().size(), 1);
    QCOMPARE(book.marks().front().note, QStringLiteral("good"));
    QCOMPARE(fileBytes(path("marks.json.damaged-2026-01-02")), contents);

    // A file of good marks only is read without a word.
    QVERIFY(store.save());
    MarkBook again;
    MarkStore second(again, path("marks.json"));
    // A different day is passed so that a copy made by mistake would get a name of its own, which
    // the last check looks for.
    QCOMPARE(second.load(QDate(2026, 1, 3)), QString());
    QCOMPARE(again.marks().size(), 1);
    QVERIFY(!QFile::exists(path("marks.json.damaged-2026-01-03")));
}

void TestMarkFile::changesAreWrittenOnceAMomentLaterAndAtTheEnd()
{
    const QString file = path("marks.json");
    MarkBook book;
    {
        MarkStore store(book, file);
        QCOMPARE(store.load(), QString());
        QVERIFY(!QFile::exists(file)); // no marks, no file
        book.add({std::nullopt, 1, QPoint(1, 1)}, QStringLiteral("a"), Qt::white);
        book.add({std::nullopt, 1, QPoint(2, 2)}, QStringLiteral("b"), Qt::white);
        // No event loop has run since the two adds, so the delayed save is still waiting and the
        // disk is untouched.
        QVERIFY(store.isSavePending());
        QVERIFY(!QFile::exists(file));
        // Runs the event loop until the delayed save has been done, for five seconds at most.
        QTRY_VERIFY_WITH_TIMEOUT(!store.isSavePending(), 5000);
        QCOMPARE(readMarksFile(file).marks.size(), 2);

        // A change made just before the end is not lost.
        book.remove(book.marks().front().id);
        // The block ends with this save still pending, so the store's destructor has to do the
        // writing.
        QVERIFY(store.isSavePending());
    }
    const MarksRead read = readMarksFile(file);
    QCOMPARE(read.marks.size(), 1);
    QCOMPARE(read.marks.front().note, QStringLiteral("b"));
}

void TestMarkFile::folderThatCannotBeWrittenIsToldOnce()
{
    // A file where the folder should be: no user, root included, can write
    // below it.
    QVERIFY(writeBytes(path("blocked"), "not a folder"));
    const QString file = path("blocked/marks.json");
    MarkBook book;
    MarkStore store(book, file);
    // A file that cannot exist counts as no marks yet, so loading gives no message; the trouble
    // shows at the first save.
    QCOMPARE(store.load(), QString());
    QSignalSpy failed(&store, &MarkStore::saveFailed);
    book.add({std::nullopt, 1, QPoint(1, 1)}, QStringLiteral("a"), Qt::white);
    QVERIFY(!store.save());
    book.add({std::nullopt, 1, QPoint(2, 2)}, QStringLiteral("b"), Qt::white);
    QVERIFY(!store.save());
    // Both saves returned false, but the signal came with the first alone.
    QCOMPARE(failed.size(), 1);
    // The first argument of the first signal is the text for the user.
    const QString message = failed.front().front().toString();
    QVERIFY2(message.contains(QDir::toNativeSeparators(file)), qPrintable(message));
    // The marks stay while the program runs.
    QCOMPARE(book.marks().size(), 2);

    // Once the folder can be written the marks go to the file; a later
    // failure is told again.
    QVERIFY(QFile::remove(path("blocked")));
    // The folder is missing now, so the save creates it. Its success also ends the silence about
    // failures.
    QVERIFY(store.save());
    QCOMPARE(readMarksFile(file).marks.size(), 2);
    // The folder just created has to go before a plain file can take its name again.
    QVERIFY(QDir(path("blocked")).removeRecursively());
    QVERIFY(writeBytes(path("blocked"), "not a folder"));
    // Nothing changed in the book since the last save, yet save() tries to write again and so
    // meets the new failure.
    QVERIFY(!store.save());
    QCOMPARE(failed.size(), 2);
}

void TestMarkFile::importAddsOnlyMarksNotHeldYet()
{
    // Two marks are the same when area, level, point and cleaned note agree; colour does not
    // count. Each incoming mark below differs from a held one in one respect, or repeats one.
    const Mark camp = mark(std::nullopt, 1, QPoint(10, 10), QStringLiteral("camp"), Qt::yellow);
    const Mark floor2 = mark(Area::Dungeon3, 2, QPoint(10, 10), QStringLiteral("stairs"));
    const QList<Mark> existing = {camp, floor2};
    const QList<Mark> incoming = {
        mark(std::nullopt, 1, QPoint(10, 10), QStringLiteral("camp"), Qt::blue),     // another colour: same
        mark(std::nullopt, 1, QPoint(10, 10), QStringLiteral("  camp\n"), Qt::blue), // same once cleaned
        mark(std::nullopt, 1, QPoint(10, 10), QStringLiteral("Camp"), Qt::blue),     // another note
        mark(std::nullopt, 1, QPoint(10, 11), QStringLiteral("camp"), Qt::blue),     // another point
        mark(Area::Dungeon3, 2, QPoint(10, 10), QStringLiteral("stairs")),           // same
        mark(Area::Dungeon3, 3, QPoint(10, 10), QStringLiteral("stairs")),           // another floor
        mark(Area::Dungeon4, 2, QPoint(10, 10), QStringLiteral("stairs")),           // another area
        mark(Area::Dungeon3, 3, QPoint(10, 10), QStringLiteral("stairs"), Qt::red),  // twice in the file
    };
    const QList<Mark> added = marksToAdd(existing, incoming);
    // The marks keep their order in the file. The red one at the end matches incoming[5] apart
    // from its colour, so the earlier white one stays.
    QCOMPARE(described(added), described({incoming[2], incoming[3], incoming[5], incoming[6]}));
    // Importing the same file again adds nothing.
    QVERIFY(marksToAdd(existing + added, incoming).isEmpty());
}

// Starts a QCoreApplication without a window system, which is enough for the event loop that the
// delayed save needs.
QTEST_GUILESS_MAIN(TestMarkFile)
#include "tst_markfile.moc"
