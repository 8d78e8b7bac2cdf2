// The drop generator's lookups: the drop-list split, the item search over the
// monster table, the group runs and the monsters of a name.

#include "drops/DropLookup.h"
#include "drops/ItemCatalogue.h"

#include <QtTest>

namespace {

// A table of `size` monsters named "Monster n" with empty drop lists.
QList<MonsterEntry> plainTable(int size = MonsterCount)
{
    // Monster numbers start at 1 and list indexes at 0, so monster n sits at index n - 1. The
    // tests below rely on this when they write to table[n - 1].
    QList<MonsterEntry> table;
    for (int n = 1; n <= size; ++n)
        table.append({QStringLiteral("Monster %1").arg(n), QString()});
    return table;
}

} // namespace

// Qt Test runs the private slots in declaration order. A slot ending in _data is not a test
// itself: it fills the rows for the slot of the same name, which then runs once per row.
class TestDropLookup : public QObject {
    Q_OBJECT
private slots:
    void splitKeepsEveryPiece_data();
    void splitKeepsEveryPiece();
    void itemSearch_data();
    void itemSearch();
    void itemSearchCoversAllEntriesOnce();
    void groupRuns_data();
    void groupRuns();
    void groupNames();
    void monstersOfAName_data();
    void monstersOfAName();
};

void TestDropLookup::splitKeepsEveryPiece_data()
{
    QTest::addColumn<QString>("drop");
    QTest::addColumn<QStringList>("rows");
    // Empty text is a special case: a plain QString::split of an empty string gives one empty
    // piece, while no row is wanted here.
    QTest::newRow("empty text, no row") << QString() << QStringList();
    QTest::newRow("no comma, one row") << "G1 Birch Bow" << QStringList{"G1 Birch Bow"};
    // Pieces always number one more than the commas: three commas give "A", "", "B" and "", so
    // empty pieces must not be skipped.
    QTest::newRow("doubled and trailing comma") << "A,,B," << QStringList{"A", "", "B", ""};
    QTest::newRow("leading comma") << ",A" << QStringList{"", "A"};
    QTest::newRow("blanks stay") << " A, B" << QStringList{" A", " B"};
    QTest::newRow("only a comma") << "," << QStringList{"", ""};
    QTest::newRow("blank alone") << " " << QStringList{" "};
    QTest::newRow("quotes and backticks kept")
        << "Crow\"s Feather,Mac`s Bow" << QStringList{"Crow\"s Feather", "Mac`s Bow"};
}

void TestDropLookup::splitKeepsEveryPiece()
{
    QFETCH(QString, drop);
    QFETCH(QStringList, rows);
    QCOMPARE(splitDropList(drop), rows);
}

void TestDropLookup::itemSearch_data()
{
    // numbers and drops run in parallel: drops[i] goes to monster numbers[i], so both need the
    // same length. Numbers are 1-based.
    QTest::addColumn<QList<int>>("numbers"); // entries given a drop text
    QTest::addColumn<QStringList>("drops");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QList<int>>("found");

    const QString ring = QStringLiteral("Ring");
    // Monster 5 matches through the "ring" inside "Earring"; monster 9 does not, because the comma
    // in "Rin,g" breaks the run of letters.
    QTest::newRow("any case, inside longer names")
        << QList<int>{2, 5, 7, 9} << QStringList{"Ring", "Earring of Luck,Mix Stones", "RING", "Rin,g"}
        << ring << QList<int>{2, 5, 7};
    // The search runs over the whole drop text, not over the split pieces, so an item text that
    // itself holds a comma can match.
    QTest::newRow("across a comma") << QList<int>{4} << QStringList{"Mix Stones,Stone of Revision"}
                                    << QStringLiteral("Stones,Stone") << QList<int>{4};
    QTest::newRow("listed once however often it drops")
        << QList<int>{12} << QStringList{"Ring,Ring,Ring"} << ring << QList<int>{12};
    QTest::newRow("item longer than the text") << QList<int>{3} << QStringList{"Rin"} << ring << QList<int>{};
    // The match starts at the last possible position: 9 characters less 4 gives index 5. A loop
    // that stops one short would miss it.
    QTest::newRow("item at the very end")
        << QList<int>{3} << QStringList{"Gold,Ring"} << ring << QList<int>{3};
    // Numbers above 160 belong to no group, yet the item search includes them, unlike the search
    // by name.
    QTest::newRow("quest monsters too") << QList<int>{160, 161, 170} << QStringList{"Ring", "Ring", "ring"}
                                        << ring << QList<int>{160, 161, 170};
    // The two spellings differ only in the case of a non-ASCII letter. Qt's own case-insensitive
    // search would find both, so it cannot stand in for the ASCII folding expected here.
    // fromLatin1 is needed because these single bytes are not valid UTF-8.
    QTest::newRow("only ASCII letters fold")
        << QList<int>{1, 2} << QStringList{QString::fromLatin1("G\xC4rtel"), QString::fromLatin1("G\xE4rtel")}
        << QString::fromLatin1("G\xE4rtel") << QList<int>{2};
    QTest::newRow("straight quote is not a backtick")
        << QList<int>{20, 21}
        << QStringList{"G50 Steel Bow with Crow`s Feather", "G50 Steel Bow with Crow\"s Feather"}
        << QStringLiteral("G50 Steel Bow with Crow\"s Feather") << QList<int>{21};
    QTest::newRow("separator row finds nothing")
        << QList<int>{1, 2} << QStringList{"----", "G60 [S] Shield of Darkness"} << knightArmorSeparator()
        << QList<int>{};
    // Thirty dashes contain the separator while the four in the previous row do not, so it gets no
    // special treatment, just a substring search.
    QTest::newRow("separator row is searched like any row")
        << QList<int>{8} << QStringList{QString(30, QLatin1Char('-'))} << knightArmorSeparator()
        << QList<int>{8};
    QTest::newRow("one character") << QList<int>{1, 2} << QStringList{"x", "ABC"} << QStringLiteral("b")
                                   << QList<int>{2};
}

void TestDropLookup::itemSearch()
{
    QFETCH(QList<int>, numbers);
    QFETCH(QStringList, drops);
    QFETCH(QString, item);
    QFETCH(QList<int>, found);
    QList<MonsterEntry> table = plainTable();
    // Entries not named in numbers keep their empty drop text and so must stay out of the result.
    for (int i = 0; i < numbers.size(); ++i)
        table[numbers[i] - 1].drops = drops[i];
    QCOMPARE(monstersDropping(table, item), found);
}

void TestDropLookup::itemSearchCoversAllEntriesOnce()
{
    // Every entry with a drop text is a match for a character they all hold;
    // entries without a drop text never match.
    QList<MonsterEntry> table = plainTable();
    QList<int> expected;
    for (int n = 1; n <= MonsterCount; ++n) {
        if (n % 3 == 0) continue;
        // Two hits in one text would show up as a repeated number if the search did not move on to
        // the next monster after the first.
        table[n - 1].drops = QStringLiteral("a,a");
        expected << n;
    }
    QCOMPARE(monstersDropping(table, QStringLiteral("A")), expected);
    // A short table (a failed load) is searched as far as it goes.
    QCOMPARE(monstersDropping(table.mid(0, 5), QStringLiteral("a")), (QList<int>{1, 2, 4, 5}));
}

void TestDropLookup::groupRuns_data()
{
    // The runs join without gaps: each first is the previous first plus its count, from 1 up to
    // 155 + 6 - 1 = 160.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::newRow("Low Classes Demon") << 0 << 1 << 9;
    QTest::newRow("Big Handed") << 1 << 10 << 4;
    QTest::newRow("Troop Of Demon") << 2 << 14 << 11;
    QTest::newRow("Demon Water Dragon") << 3 << 25 << 4;
    QTest::newRow("Ghost") << 4 << 29 << 7;
    QTest::newRow("Devil Soldier") << 5 << 36 << 7;
    QTest::newRow("Devil Troop") << 6 << 43 << 7;
    QTest::newRow("Doggebi") << 7 << 50 << 7;
    QTest::newRow("Spirit") << 8 << 57 << 8;
    QTest::newRow("Traitor") << 9 << 65 << 7;
    QTest::newRow("Gigantic Species") << 10 << 72 << 7;
    QTest::newRow("Dungeon 1") << 11 << 79 << 14;
    QTest::newRow("Dungeon 2") << 12 << 93 << 18;
    QTest::newRow("Dungeon 3") << 13 << 111 << 19;
    QTest::newRow("Dungeon 4") << 14 << 130 << 14;
    QTest::newRow("E-Mok Island [?]") << 15 << 144 << 11;
    QTest::newRow("Boss Monster") << 16 << 155 << 6;
    // A row outside 0 to 16 must give an empty list; with count 0 the loop in groupRuns builds
    // one.
    QTest::newRow("before the first row") << -1 << 0 << 0;
    QTest::newRow("after the last row") << 17 << 0 << 0;
}

void TestDropLookup::groupRuns()
{
    QFETCH(int, row);
    QFETCH(int, first);
    QFETCH(int, count);
    QList<int> run;
    for (int n = first; n < first + count; ++n)
        run << n;
    QCOMPARE(groupMembers(row), run);
}

void TestDropLookup::groupNames()
{
    const QStringList names = monsterGroupNames();
    // A failed QCOMPARE leaves the function, so the size check also guards first() and at(15)
    // against a short list.
    QCOMPARE(names.size(), 17);
    QCOMPARE(names.first(), QStringLiteral("Low Classes Demon"));
    QCOMPARE(names.at(15), QStringLiteral("E-Mok Island [?]"));
    QCOMPARE(names.last(), QStringLiteral("Boss Monster"));
}

void TestDropLookup::monstersOfAName_data()
{
    QTest::addColumn<QList<int>>("numbers"); // entries renamed
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("found");
    // Nothing is renamed, so the name from plainTable is what gets found.
    QTest::newRow("one entry") << QList<int>{} << QStringList{} << QStringLiteral("Monster 42")
                               << QList<int>{42};
    // Monster 120 is renamed first, but the result follows table order, not the order of renaming.
    QTest::newRow("two entries, lower first")
        << QList<int>{120, 7} << QStringList{"Twin", "Twin"} << QStringLiteral("Twin") << QList<int>{7, 120};
    QTest::newRow("case counts") << QList<int>{7, 8} << QStringList{"Twin", "twin"} << QStringLiteral("twin")
                                 << QList<int>{8};
    QTest::newRow("whole name only") << QList<int>{7} << QStringList{"Twin Head"} << QStringLiteral("Twin")
                                     << QList<int>{};
    // Monster 160 is the last one the name search reports; 161 and 170 carry the same name and are
    // dropped.
    QTest::newRow("quest monsters are left out")
        << QList<int>{160, 161, 170} << QStringList{"Twin", "Twin", "Twin"} << QStringLiteral("Twin")
        << QList<int>{160};
    // Monster 165 does exist in the table under this name, so the empty result comes from its
    // number, not from a missing name.
    QTest::newRow("only a quest monster")
        << QList<int>{} << QStringList{} << QStringLiteral("Monster 165") << QList<int>{};
}

void TestDropLookup::monstersOfAName()
{
    QFETCH(QList<int>, numbers);
    QFETCH(QStringList, names);
    QFETCH(QString, name);
    QFETCH(QList<int>, found);
    QList<MonsterEntry> table = plainTable();
    for (int i = 0; i < numbers.size(); ++i)
        table[numbers[i] - 1].name = names[i];
    QCOMPARE(monstersNamed(table, name), found);
}

// The guiless main sets up a QCoreApplication, so no display is needed. The moc output is included
// after it because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestDropLookup)
#include "tst_droplookup.moc"
