// The name search's substring test and the spawn table's text form.

#include "gamedata/SpawnTable.h"
#include "search/NameContains.h"

#include <QtTest>

// Two separate sets of tests share this class. matches() runs nameContains() over a table of names
// and texts. The spawn table tests pass parseSpawnTable() a full table from fullTable() with its
// first row replaced, so that a refusal can be put down to that one row.
class TestNameContains : public QObject {
    Q_OBJECT
private slots:
    void matches_data();
    void matches();
    void spawnTableRejectsBrokenText_data();
    void spawnTableRejectsBrokenText();
    void spawnTableReadsRows();
};

void TestNameContains::matches_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("match");
    QTest::newRow("lower in lower") << "Slab Crab"
                                    << "ab" << true;
    QTest::newRow("upper text") << "Slab Crab"
                                << "AB" << true;
    QTest::newRow("mixed text") << "Slab Crab"
                                << "aB" << true;
    QTest::newRow("at start") << "Abyss Ghost"
                              << "ab" << true;
    QTest::newRow("at end") << "Grab"
                            << "ab" << true;
    QTest::newRow("one letter other case") << "Ghost"
                                           << "G" << true;
    QTest::newRow("one letter missing") << "Ghost"
                                        << "z" << false;
    // The letters have to stand next to each other; here the hyphen counts, while the find box
    // skips punctuation.
    QTest::newRow("broken run") << "a-b"
                                << "ab" << false;
    QTest::newRow("longer than name") << "Imp"
                                      << "Imps" << false;
    QTest::newRow("same length") << "Imp"
                                 << "iMP" << true;
    QTest::newRow("digits exact") << "Doggebi Mirror 1"
                                  << "r 1" << true;
    // The name has a small u umlaut and the text a capital one. Case is ignored for A to Z only,
    // so they differ.
    QTest::newRow("non-ascii letters compare exactly")
        << QString::fromUtf8("G\xc3\xbcrtel") << QString::fromUtf8("\xc3\x9c") << false;
    QTest::newRow("non-ascii same letter")
        << QString::fromUtf8("G\xc3\xbcrtel") << QString::fromUtf8("\xc3\xbc") << true;
    QTest::newRow("empty name") << ""
                                << "a" << false;
    QTest::newRow("punctuation") << "G50 Steel Bow with Crow\"s Feather"
                                 << "w\"S" << true;
}

void TestNameContains::matches()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, match);
    QCOMPARE(nameContains(name, text), match);
}

namespace {
QByteArray fullTable(const QByteArray& replaceRow1 = {})
{
    QByteArray text = "# test table\n";
    for (int n = 1; n <= SpawnRowCount; ++n) {
        // Tests for null and not for empty: without an argument the first row is generated like
        // the rest.
        if (n == 1 && !replaceRow1.isNull())
            text += replaceRow1 + '\n';
        else
            text += QByteArray::number(n) + " world 0 10 20 1,2,6,7\n";
    }
    return text;
}
} // namespace

void TestNameContains::spawnTableRejectsBrokenText_data()
{
    // Each text takes the place of row 1 in a table that is otherwise good.
    QTest::addColumn<QByteArray>("row1");
    QTest::newRow("unknown target") << QByteArray("1 moon 0 0 0 1,1,6,6");
    QTest::newRow("floor on a single map") << QByteArray("1 world 2 0 0 1,1,6,6");
    QTest::newRow("floor out of range") << QByteArray("1 dungeon4 7 0 0 1:1,1,6,6");
    QTest::newRow("layer missing in a dungeon") << QByteArray("1 dungeon3 1 0 0 1,1,6,6");
    QTest::newRow("layer on a single map") << QByteArray("1 dungeon1 0 0 0 1:1,1,6,6");
    QTest::newRow("three numbers") << QByteArray("1 world 0 0 0 1,1,6");
    // The first and third numbers are both 6, which leaves the box no extent between them.
    QTest::newRow("empty box") << QByteArray("1 world 0 0 0 6,1,6,6");
    QTest::newRow("no dots") << QByteArray("1 world 0 0 0");
    // Row 1 is replaced by a second row numbered 2.
    QTest::newRow("row twice") << QByteArray("2 world 0 0 0 1,1,6,6");
    QTest::newRow("letters") << QByteArray("1 world 0 x 0 1,1,6,6");
}

void TestNameContains::spawnTableRejectsBrokenText()
{
    QFETCH(QByteArray, row1);
    QString error;
    QVERIFY(!parseSpawnTable(fullTable(row1), &error));
    QVERIFY(!error.isEmpty());
}

void TestNameContains::spawnTableReadsRows()
{
    QString error;
    // The fields are the row number, the area, the front floor, the two view values and then the
    // dots, each as a layer, a colon and four numbers.
    const auto rows = parseSpawnTable(fullTable("1 dungeon3 7 5 9 7:1,2,6,7 8:10,20,15,26"), &error);
    QVERIFY2(rows, qPrintable(error));
    const SpawnRow& row = (*rows)[0];
    QCOMPARE(row.area, std::optional<Area>(Area::Dungeon3));
    QCOMPARE(row.frontFloor, 7);
    QCOMPARE(row.viewV, 5);
    QCOMPARE(row.viewH, 9);
    QCOMPARE(int(row.dots.size()), 2);
    QCOMPARE(row.dots[1], (SpawnBox{8, 10, 20, 15, 26}));
    // Index 169 is row 170, one of the generated rows. Its dot has no layer in the text and reads
    // as layer 0.
    QCOMPARE((*rows)[169].dots.front(), (SpawnBox{0, 1, 2, 6, 7}));
}

QTEST_GUILESS_MAIN(TestNameContains)
#include "tst_namecontains.moc"
