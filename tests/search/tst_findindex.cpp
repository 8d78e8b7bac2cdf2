// The find box's matching: which names a typed text finds and in what order,
// which letters show bold, the grid cells, and the names the index is built
// from.

#include "gamedata/GameData.h"
#include "search/FindEntries.h"
#include "search/FindIndex.h"
#include "search/Groups.h"

#include <QtTest>

namespace {

// Sets just the kind and the name. The other members, such as detail, area and level, keep
// whatever FindEntry gives them on its own, so fixture hits say nothing about those.
FindEntry entry(FindKind kind, const QString& name)
{
    FindEntry e;
    e.kind = kind;
    e.name = name;
    return e;
}

// A few names of every kind, each there to tell two orders or spellings apart.
QList<FindEntry> fixtureEntries()
{
    // The order is deliberately not the expected one: "Kkoma Demon" stands before "Demon Lord" and
    // "Trinket Thief" before "Trinket", so a search that merely kept the list's order would fail.
    // A name added here can push into the first rows that queries_data() expects, or break the
    // single hit for "ogre" further down.
    return {
        entry(FindKind::Monster, QStringLiteral("Kkoma Demon")),
        entry(FindKind::Monster, QStringLiteral("Demon Lord")),
        entry(FindKind::Monster, QStringLiteral("Pandemonium")),
        entry(FindKind::Monster, QStringLiteral("Trinket Thief")),
        entry(FindKind::Monster, QStringLiteral("Shadow")),
        entry(FindKind::Monster, QStringLiteral("Ogre")),
        entry(FindKind::Npc, QStringLiteral("Séo Yun")),
        entry(FindKind::Npc, QStringLiteral("Shadow")),
        entry(FindKind::Npc, QStringLiteral("Ee Gate Keeper")),
        entry(FindKind::Item, QStringLiteral("Trinket")),
        entry(FindKind::Item, QStringLiteral("G13 YeonGak Bow")),
        entry(FindKind::Item, QStringLiteral("Crow\"s Feather")),
        entry(FindKind::Place, QStringLiteral("Pub of the Giant Bird")),
    };
}

QString kindName(FindKind kind)
{
    // There is no default case, so a compiler that checks enum switches can point out a kind added
    // later.
    switch (kind) {
    case FindKind::Monster:
        return QStringLiteral("monster");
    case FindKind::Npc:
        return QStringLiteral("npc");
    case FindKind::Item:
        return QStringLiteral("item");
    case FindKind::Place:
        return QStringLiteral("place");
    case FindKind::GridCell:
        return QStringLiteral("cell");
    }
    // Reached only by a value that none of the cases names; the function still has to return
    // something then.
    return {};
}

// "kind:name" of each hit, best first.
QStringList described(const QList<FindHit>& hits)
{
    QStringList rows;
    // The kind in front keeps equal names apart: both "Shadow" entries would otherwise read the
    // same in a comparison.
    for (const FindHit& hit : hits)
        rows << kindName(hit.entry.kind) + QLatin1Char(':') + hit.entry.name;
    return rows;
}

} // namespace

// Makes FindRank known to Qt's meta type system, which a test table column of that type and QFETCH
// rely on. The macro belongs outside any namespace, hence its place after the anonymous one is
// closed.
Q_DECLARE_METATYPE(FindRank)

class TestFindIndex : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the private slots as tests. For a slot with a partner named with _data it calls
    // the partner first, then the test once per row, so the two names must change together.
    void queries_data();
    void queries();
    void boldLetters_data();
    void boldLetters();
    void gridCells_data();
    void gridCells();
    void limitKeepsTheBest();
    void namesAreReadWhenFirstSearched();
    void monstersAndNpcsOfTheGameData();
    void placesOpenTheirFloors();
};

void TestFindIndex::queries_data()
{
    QTest::addColumn<QString>("text");
    // A row names just the head of the result. Further hits below it do not fail the test, so a
    // row is no proof that nothing else was found.
    QTest::addColumn<QStringList>("first"); // the first rows, in order
    QTest::addColumn<FindRank>("rank");     // of the first row

    QTest::newRow("case does not count")
        << "KKOMA" << QStringList{"monster:Kkoma Demon"} << FindRank::NameStart;
    // Without its blanks the text is "kkomademon", the same letters as the full name, so the rank
    // is WholeName and not NameStart.
    QTest::newRow("blanks do not count")
        << " kkomadem on " << QStringList{"monster:Kkoma Demon"} << FindRank::WholeName;
    // Both names start with the text, but only "Trinket" is used up by it. The better rank has to
    // lift it over "Trinket Thief", which the fixture lists earlier.
    QTest::newRow("whole name before its start")
        << "trinket" << QStringList{"item:Trinket", "monster:Trinket Thief"} << FindRank::WholeName;
    QTest::newRow("accent in the name") << "seo" << QStringList{"npc:Séo Yun"} << FindRank::NameStart;
    QTest::newRow("accent in the text") << "Séo y" << QStringList{"npc:Séo Yun"} << FindRank::NameStart;
    // One text at three depths: it starts "Demon Lord", starts the second word of "Kkoma Demon"
    // and sits inside "Pandemonium".
    QTest::newRow("start, word start, inside a word")
        << "demon" << QStringList{"monster:Demon Lord", "monster:Kkoma Demon", "monster:Pandemonium"}
        << FindRank::NameStart;
    QTest::newRow("word start inside a name")
        << "lord" << QStringList{"monster:Demon Lord"} << FindRank::WordStart;
    // "YeonGak" has no blank before "Gak"; the capital G alone makes it a word start.
    QTest::newRow("capital inside a word starts one")
        << "gak" << QStringList{"item:G13 YeonGak Bow"} << FindRank::WordStart;
    // The quote mark in the name and the blank in the text both drop out, which leaves "crowsf"
    // against "crowsfeather".
    QTest::newRow("punctuation does not count")
        << "crows f" << QStringList{"item:Crow\"s Feather"} << FindRank::NameStart;
    // "giantpub" is no run of letters in the name, so the two words have to be looked up one by
    // one. The rank is WordStart even though "pub" begins the name.
    QTest::newRow("words in any order")
        << "giant pub" << QStringList{"place:Pub of the Giant Bird"} << FindRank::WordStart;
    // Both hits are whole names, so this row pins down the tie: the monster comes before the NPC.
    QTest::newRow("equal names of two kinds")
        << "shadow" << QStringList{"monster:Shadow", "npc:Shadow"} << FindRank::WholeName;
    QTest::newRow("one wrong letter")
        << "kkona" << QStringList{"monster:Kkoma Demon"} << FindRank::OneLetterOff;
    QTest::newRow("one letter missing")
        << "kkma" << QStringList{"monster:Kkoma Demon"} << FindRank::OneLetterOff;
    QTest::newRow("one letter too many")
        << "kkomma" << QStringList{"monster:Kkoma Demon"} << FindRank::OneLetterOff;
    // Two neighbours in the wrong order count as one mistake, although two positions differ from
    // "kkoma".
    QTest::newRow("two letters swapped")
        << "kkmoa" << QStringList{"monster:Kkoma Demon"} << FindRank::OneLetterOff;
    // The tolerance for a typo also holds at the start of a later word: "thiaf" is compared with
    // "Thief", not just with the beginning of "Trinket".
    QTest::newRow("typo at a word start")
        << "thiaf" << QStringList{"monster:Trinket Thief"} << FindRank::OneLetterOff;
    QTest::newRow("exact matches before typos")
        << "demo" << QStringList{"monster:Demon Lord", "monster:Kkoma Demon", "monster:Pandemonium"}
        << FindRank::NameStart;
    // The fixture has no grid cells; the index makes this entry itself from the typed text.
    QTest::newRow("grid cell before names") << "e 5" << QStringList{"cell:E/5"} << FindRank::GridCell;
}

void TestFindIndex::queries()
{
    QFETCH(QString, text);
    QFETCH(QStringList, first);
    QFETCH(FindRank, rank);
    FindIndex index([] { return fixtureEntries(); });
    const QList<FindHit> hits = index.find(text);
    // Checked before the rows are compared, so that a short result prints what it did find. It
    // also guards hits.first() below, since each row of the table expects at least one hit.
    QVERIFY2(hits.size() >= first.size(), qPrintable(described(hits).join(QLatin1String(" | "))));
    QCOMPARE(described(hits.mid(0, first.size())), first);
    QCOMPARE(hits.first().rank, rank);
}

void TestFindIndex::boldLetters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");         // the hit the letters are of
    // Positions count the characters of the name as it is written, including blanks that the
    // matching skips.
    QTest::addColumn<QList<int>>("positions"); // in that name

    QTest::newRow("word inside the name") << "demon"
                                          << "Kkoma Demon" << QList<int>{6, 7, 8, 9, 10};
    // The blank at position 5 is passed over, so the "d" lands on 6 and the blank itself is not
    // bold.
    QTest::newRow("a blank between the letters") << "kkomad"
                                                 << "Kkoma Demon" << QList<int>{0, 1, 2, 3, 4, 6};
    QTest::newRow("accented letter") << "seo"
                                     << "Séo Yun" << QList<int>{0, 1, 2};
    // "Pub" takes 0 to 2 and "Giant" 11 to 15. The positions come in the order of the name, not in
    // the order the words were typed.
    QTest::newRow("two words") << "giant pub"
                               << "Pub of the Giant Bird" << QList<int>{0, 1, 2, 11, 12, 13, 14, 15};
    QTest::newRow("swapped letters") << "kkmoa"
                                     << "Kkoma Demon" << QList<int>{0, 1, 2, 3, 4};
    // The text has no "o", so position 2 of the name stays plain while the letters around it are
    // bold.
    QTest::newRow("missing letter") << "kkma"
                                    << "Kkoma Demon" << QList<int>{0, 1, 3, 4};
    // The "n" was typed where the name has its "m", so position 3 is left out.
    QTest::newRow("wrong letter") << "kkona"
                                  << "Kkoma Demon" << QList<int>{0, 1, 2, 4};
    QTest::newRow("letter too many") << "kkomma"
                                     << "Kkoma Demon" << QList<int>{0, 1, 2, 3, 4};
}

void TestFindIndex::boldLetters()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QList<int>, positions);
    FindIndex index([] { return fixtureEntries(); });
    for (const FindHit& hit : index.find(text)) {
        // Other names may match the same text; they are passed over until the one the row is about
        // turns up.
        if (hit.entry.name != name) continue;
        QCOMPARE(hit.matched, positions);
        return;
    }
    // Reached only when the loop ends without meeting the name, because the return above leaves as
    // soon as the letters have been compared.
    QFAIL("the name was not found");
}

void TestFindIndex::gridCells_data()
{
    QTest::addColumn<QString>("text");
    // The rows put the limits at the letters A to Y and the numbers 1 to 19, with one row on each
    // side of either end.
    QTest::addColumn<QString>("cell"); // empty: no cell

    QTest::newRow("readout form") << "E/5"
                                  << "E/5";
    QTest::newRow("without the slash") << "E5"
                                       << "E/5";
    QTest::newRow("small letter and a blank") << "e 5"
                                              << "E/5";
    QTest::newRow("blanks about the slash") << " e / 15 "
                                            << "E/15";
    QTest::newRow("first cell") << "a1"
                                << "A/1";
    QTest::newRow("last cell") << "Y19"
                               << "Y/19";
    QTest::newRow("row past the grid") << "Z5"
                                       << "";
    QTest::newRow("column past the grid") << "E20"
                                          << "";
    QTest::newRow("column zero") << "E0"
                                 << "";
    QTest::newRow("leading zero") << "E05"
                                  << "";
    QTest::newRow("letter alone") << "E"
                                  << "";
    QTest::newRow("more after the number") << "E5x"
                                           << "";
}

void TestFindIndex::gridCells()
{
    QFETCH(QString, text);
    QFETCH(QString, cell);
    const std::optional<GridCell> parsed = parseGridCell(text);
    // A refused text gives a null QString here, which Qt compares as equal to an empty one.
    QCOMPARE(parsed ? gridCellName(*parsed) : QString(), cell);

    FindIndex index([] { return fixtureEntries(); });
    const QList<FindHit> hits = index.find(text);
    const bool cellFirst = !hits.isEmpty() && hits.first().entry.kind == FindKind::GridCell;
    // Works in both directions: a text the parser takes must put a cell first, and one it refuses
    // must not, even if names were found for it.
    QCOMPARE(cellFirst, !cell.isEmpty());
    if (!cellFirst) return;
    const FindEntry& found = hits.first().entry;
    QCOMPARE(found.name, cell);
    // The row counts from 0 and the column from 1: "E/5" needs row 4, as 'A' + 4 is 'E', and
    // column 5.
    QCOMPARE(QStringLiteral("%1/%2").arg(QChar('A' + found.row)).arg(found.column), cell);
}

void TestFindIndex::limitKeepsTheBest()
{
    FindIndex index([] { return fixtureEntries(); });
    // "e" is in most names; the one that starts with it comes first.
    const QList<FindHit> all = index.find(u"e");
    // More than three hits make sure that the limit of 2 below really cuts something off.
    QVERIFY(all.size() > 3);
    QCOMPARE(described(index.find(u"e", 2)), described(all.mid(0, 2)));
    // The name is ninth in the fixture, so it can come first only by its rank.
    QCOMPARE(all.first().entry.name, QStringLiteral("Ee Gate Keeper"));
    QVERIFY(index.find(u"zzzz").isEmpty());
    // Once blanks and punctuation are dropped no letter is left. That has to find nothing rather
    // than match every name.
    QVERIFY(index.find(u" - ").isEmpty());
    QVERIFY(index.find(u"").isEmpty());
}

void TestFindIndex::namesAreReadWhenFirstSearched()
{
    // The index is made before the game data loads; it reads the names
    // when first searched, and only then.
    int reads = 0;
    // Empty while the index is made and filled only afterwards. An index that read the names in
    // its constructor would find no "Ogre" below.
    QList<FindEntry> names;
    FindIndex index([&] {
        ++reads;
        return names;
    });
    names = fixtureEntries();
    QCOMPARE(reads, 0);
    QCOMPARE(index.find(u"ogre").size(), 1);
    // The result does not matter; a second search shows that the names of the first reading are
    // used again.
    index.find(u"kkoma");
    QCOMPARE(reads, 1);
}

void TestFindIndex::monstersAndNpcsOfTheGameData()
{
    GameData data;
    // Makes all the entries with empty names; four of them get a text below. The single row
    // expected later shows that the empty ones and "Default" are left out.
    QList<MonsterEntry> monsters(MonsterCount);
    monsters[0].name = QStringLiteral("Kkoma Demon");
    monsters[1].name = QStringLiteral("Default");     // a missing entry of the data file
    monsters[9].name = QStringLiteral("Kkoma Demon"); // again, in the second group
    monsters[160].name = QStringLiteral("Kkoma Demon");
    data.setMonsters(monsters);
    QList<NpcEntry> npcs(NpcCount);
    npcs[0].name = QStringLiteral("Baek");
    npcs[186].name = QStringLiteral("Hermit");
    data.setNpcs(npcs);

    const QList<FindEntry> monsterRows = monsterFindEntries(data);
    QCOMPARE(monsterRows.size(), 1);
    QCOMPARE(monsterRows[0].name, QStringLiteral("Kkoma Demon"));
    // Three entries of the same name become one row, whose detail lists their groups in table
    // order: entry 0 is in group 0, entry 9 in group 1 and entry 160 in group 17.
    QCOMPARE(monsterRows[0].detail,
             QStringLiteral("%1, %2, %3")
                 .arg(QLatin1String(monsterGroups[0].caption), QLatin1String(monsterGroups[1].caption),
                      QLatin1String(monsterGroups[17].caption)));

    const QList<FindEntry> npcRows = npcFindEntries(data);
    QCOMPARE(npcRows.size(), 2);
    QCOMPARE(npcRows[0].kind, FindKind::Npc);
    QCOMPARE(npcRows[0].detail, QLatin1String(npcGroups[0].caption));
    QCOMPARE(npcRows[1].name, QStringLiteral("Hermit"));
    // The detail is a text of its own for this group: it begins with a small letter, unlike the
    // caption the search panel shows.
    QCOMPARE(npcRows[1].detail, QStringLiteral("outside of town"));
}

void TestFindIndex::placesOpenTheirFloors()
{
    FindIndex index([] { return placeFindEntries(); });
    const QList<FindHit> floor = index.find(u"dungeon 3 floor 7");
    QVERIFY(!floor.isEmpty());
    QCOMPARE(floor.first().entry.area, Area::Dungeon3);
    QCOMPARE(floor.first().entry.level, 7);
    const QList<FindHit> cave = index.find(u"dungeon 4, cave 6");
    QVERIFY(!cave.isEmpty());
    QCOMPARE(cave.first().entry.area, Area::Dungeon4);
    QCOMPARE(cave.first().entry.level, 6);
    const QList<FindHit> island = index.find(u"emok");
    QVERIFY(!island.isEmpty());
    QCOMPARE(island.first().entry.area, Area::EmokIsland);
    // Level 0 stands for the area as a whole, as opposed to one of its floors.
    QCOMPARE(island.first().entry.level, 0);
    // Every area is found by its own name.
    for (Area area : AllAreas) {
        // Looks through the entries themselves instead of searching, so no ranking or limit can
        // hide an area.
        const bool listed =
            std::any_of(index.entries().cbegin(), index.entries().cend(),
                        [area](const FindEntry& e) { return e.area == area && e.level == 0; });
        QVERIFY2(listed, qPrintable(QString::number(int(area))));
    }
}

// Needs no display, since nothing here uses widgets. The include after it brings in the moc code
// for the Q_OBJECT class; without it the program does not link.
QTEST_GUILESS_MAIN(TestFindIndex)
#include "tst_findindex.moc"
