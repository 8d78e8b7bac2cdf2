// The player's marks kept in memory: notes kept to one short line, marks
// found by the map and level they stand on, and every change announced.

#include "worldmap/MarkBook.h"

#include <QSignalSpy>
#include <QtTest>

// Checks how MarkBook cleans notes, looks marks up and signals changes, with fresh books for each
// run so that no marks or ids carry over. The cleaning test takes its rows from the function of
// the same name ending in _data and compares the result of cleanNote() with what add() stores. The
// other two follow the ids that add() returns: one through marksOn(), the other through edits,
// removal and replacement while signal spies count the announcements.
class TestMarkBook : public QObject {
    Q_OBJECT
private slots:
    void notesAreOneShortLine_data();
    void notesAreOneShortLine();
    void marksAreFoundByTheirMapAndLevel();
    void changesAreAnnouncedAndUnknownIdsRefused();
};

void TestMarkBook::notesAreOneShortLine_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("kept");
    QTest::newRow("plain") << "Boss at dawn"
                           << "Boss at dawn";
    QTest::newRow("blanks at the ends") << "  camp \t"
                                        << "camp";
    // Each break character becomes one blank, so \r\n leaves two in a row: blanks inside a note
    // are not merged.
    QTest::newRow("line breaks") << "first\nsecond\r\nthird"
                                 << "first second  third";
    QTest::newRow("only blanks") << " \n\t "
                                 << "";
    QTest::newRow("long") << QString(250, QLatin1Char('x'))
                          << QString(MarkBook::MaxNoteLength, QLatin1Char('x'));
    // A character outside the basic plane cut in half at the limit goes whole.
    QTest::newRow("pair at the limit")
        << QString(199, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x90\x89")
        << QString(199, QLatin1Char('a'));
}

void TestMarkBook::notesAreOneShortLine()
{
    QFETCH(QString, note);
    QFETCH(QString, kept);
    QCOMPARE(MarkBook::cleanNote(note), kept);
    MarkBook book;
    // add() cleans the note itself, so it can be handed raw text. The default QColor is invalid,
    // which makes the book take the first colour of its palette.
    const int id = book.add({std::nullopt, 1, QPoint(3, 4)}, note, QColor());
    QCOMPARE(book.mark(id)->note, kept);
    QCOMPARE(book.mark(id)->colour, MarkBook::palette().front());
}

void TestMarkBook::marksAreFoundByTheirMapAndLevel()
{
    MarkBook book;
    const int world = book.add({std::nullopt, 1, QPoint(10, 20)}, QStringLiteral("world"), Qt::yellow);
    // The level means nothing on the world map.
    const int worldLevel =
        book.add({std::nullopt, 4, QPoint(11, 21)}, QStringLiteral("world too"), Qt::yellow);
    // Both floors use the point 30,40, so the level alone has to tell them apart.
    const int floor5 = book.add({Area::Dungeon3, 5, QPoint(30, 40)}, QStringLiteral("floor 5"), Qt::blue);
    const int floor6 = book.add({Area::Dungeon3, 6, QPoint(30, 40)}, QStringLiteral("floor 6"), Qt::blue);
    const int town = book.add({Area::Narootuh, 1, QPoint(5, 5)}, QStringLiteral("town"), Qt::white);

    // Comparing lists of ids also checks the order: marks come back in the order they were added.
    const auto ids = [](const QList<Mark>& marks) {
        QList<int> list;
        for (const Mark& m : marks)
            list.append(m.id);
        return list;
    };
    QCOMPARE(ids(book.marksOn(std::nullopt)), QList<int>({world, worldLevel}));
    // The two marks were added with levels 1 and 4, yet asking for level 2 finds both.
    QCOMPARE(ids(book.marksOn(std::nullopt, 2)), QList<int>({world, worldLevel}));
    QCOMPARE(ids(book.marksOn(Area::Dungeon3, 5)), QList<int>({floor5}));
    QCOMPARE(ids(book.marksOn(Area::Dungeon3, 6)), QList<int>({floor6}));
    QCOMPARE(ids(book.marksOn(Area::Narootuh)), QList<int>({town}));
    QVERIFY(book.marksOn(Area::Dungeon4, 5).isEmpty());
}

void TestMarkBook::changesAreAnnouncedAndUnknownIdsRefused()
{
    MarkBook book;
    // The spies have to be connected before the first add(), or the counts below would miss it.
    QSignalSpy changed(&book, &MarkBook::changed);
    QSignalSpy shown(&book, &MarkBook::shownChanged);

    const int first = book.add({Area::EmokIsland, 1, QPoint(1, 2)}, QStringLiteral("one"), Qt::red);
    const int second = book.add({Area::EmokIsland, 1, QPoint(1, 2)}, QStringLiteral("two"), Qt::red);
    QVERIFY(first != second);
    QCOMPARE(changed.size(), 2);

    QVERIFY(book.edit(first, QStringLiteral(" edited\n"), QColor()));
    QCOMPARE(book.mark(first)->note, QStringLiteral("edited"));
    QCOMPARE(book.mark(first)->colour, QColor(Qt::red)); // an invalid colour keeps the old one
    QVERIFY(!book.edit(999, QStringLiteral("x"), Qt::red));
    QVERIFY(!book.remove(999));
    // Two adds and one edit make three; the refused calls with id 999 add nothing.
    QCOMPARE(changed.size(), 3);

    QVERIFY(book.remove(first));
    QVERIFY(!book.mark(first));
    QCOMPARE(book.marks().size(), 1);
    QCOMPARE(changed.size(), 4);

    // Replacing gives new ids, so an id never names two marks.
    book.replaceAll(book.marks());
    QCOMPARE(book.marks().size(), 1);
    // The mark left in the book was the second one, so its new id must differ from that.
    QVERIFY(book.marks().front().id != second);
    QCOMPARE(changed.size(), 5);

    book.setShown(true); // already shown: nothing to announce
    book.setShown(false);
    QVERIFY(!book.isShown());
    QCOMPARE(shown.size(), 1);
}

QTEST_GUILESS_MAIN(TestMarkBook)
#include "tst_markbook.moc"
