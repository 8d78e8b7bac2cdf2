/*
 * Keeps the drop generator's fixed texts and hands them out as Qt string lists. The names live in
 * constant C arrays; toList turns each array into a QStringList, and itemCatalogue serves the
 * lists by their ItemList value. monsterGroupTable does the same for the monster groups, but
 * copies its rows from the search panel's monsterGroups and renames one. Both tables are built on
 * their first call and then kept, so callers may hold on to the returned references.
 */
#include "drops/ItemCatalogue.h"

#include "search/Groups.h"

namespace {

// The rows are single-byte text; a straight double quote in the archer list
// (Crow"s Feather) stands where its neighbours have a backtick, and both are
// part of the item names the drop lists use.
const char* const archerWeapons[] = {
    "G1 Birch Bow",
    "G5 Oak Bow",
    "G9 Big Oak Bow",
    "G13 YeonGak Bow",
    "G17 YeonHwang Bow",
    "G21 SooWoo YeonGak Bow",
    "G25 GangGak Bow",
    "G29 SooWoo GangGak Bow",
    "G33 TaeWoon GangGak Bow",
    "G37 HoMiGak Bow",
    "G40 Yellow Tiger HwangHoMi Gak Bow",
    "G40 Red Tiger JuckHoMi Gak Bow",
    "G40 ChulTae Bow",
    "G45 Baek Dae Steel Bow",
    "G45 Yeon Lin Steel Bow",
    "G48 Savage Triebe`s ChulTae Bow",
    "G48 Savage Triebe`s Blue ChulTae Bow",
    "G48 Savage Triebe`s Red ChulTae Bow",
    "G50 Steel Bow [N]",
    "G50 Steel Bow with Crow\"s Feather",
    "G50 Steel Bow with Golden Crow`s Feather",
    "G53 Diamond Bow [N]",
    "G53 Diamond Bow of Pain",
    "G53 Diamond Bow of Phantom",
    "G56 Ancient Tribal Mac`s Bow",
    "G56 General of Ancient Tribal Mac`s Bow",
    "G56 Ancient Dynasty of Tribal Mac`s Bow",
    "G59 Bow of Doggebi [N]",
    "G59 Bow of High Class Doggebi",
    "G59 Bow of Doggebi Lord",
    "G62 Golden Bow",
    "G65 Dragon Bow of Sky",
};

// The G number is part of the key: G40 and G45 HwanDoo SaeHyung Big Sword differ in nothing else,
// and without it itemFindEntries would skip the second as already seen.
const char* const knightWeapons[] = {
    "G1 Short Iron Sword",
    "G5 Short Steel Sword",
    "G9 Small Steel Sword",
    "G13 Iron Sword",
    "G17 Iron Red-Blood Sword",
    "G21 Steel Sword",
    "G25 Big Steel Sword",
    "G29 Red Big Steel Sword",
    "G33 Leaf Shape Big Steel Sword",
    "G37 HwanDoo Big Sword",
    "G40 Red HwanDoo Big Sword",
    "G40 White HwanDoo Big Sword",
    "G40 HwanDoo SaeHyung Big Sword",
    "G45 MaeYak HwanDoo SaeHyung Big Sword",
    "G45 HwanDoo SaeHyung Big Sword",
    "G48 Savage Tribe`s Treasure Sword",
    "G48 Savage Tribe`s Tiger Teeth Sword",
    "G48 Savage Tribe`s Truth Sword",
    "G50 Golden Treasure Sword",
    "G50 Butterfly-Shaped Treasure Sword",
    "G50 Black Golden Treasure Sword",
    "G50 Giant Sword [N]",
    "G50 Revengeful Giant Sword",
    "G50 Butterfly-Shaped Giant Sword",
    "G53 Diamond Treasure Sword [N]",
    "G53 Diamond Treasure Sword of Pain",
    "G53 Diamond Treasure Sword of Phantom",
    "G53 Diamond Giant Sword [N]",
    "G53 Diamond Giant Sword of Pain",
    "G53 Diamond Giant Sword of Phantom",
    "G56 Ancient Treasure Sword",
    "G56 General`s Treasure Sword",
    "G56 Ancient Dynasty Treasure Sword",
    "G56 Ancient Giant Sword",
    "G56 General`s Giant Sword",
    "G56 Ancient Dynasty Giant Sword",
    "G59 Treasure Sword of Doggebi [N]",
    "G59 Treasure Sword of High Class Doggebi",
    "G59 Treasure Sword of Doggebi Lord",
    "G59 Giant Sword of Doggebi [N]",
    "G59 Giant Sword of High Class Doggebi",
    "G59 Giant Sword of Doggebi Lord",
    "G62 Golden Sword",
    "G62 Golden Giant Sword",
    "G65 Dragon Sword of Sky",
    "G65 Dragon Giant Sword of Sky",
};

// Odd spellings such as Religiouse have to stay, since the row is looked for in the drop texts; a
// corrected row would no longer find its monsters.
const char* const mageWeapons[] = {
    "G1 Bamboo Stick",
    "G5 Oak Stick",
    "G9 Oak Petal Stick",
    "G13 Iron Stick",
    "G17 Iron JuckMo Stick",
    "G21 BangChooHyung Iron Stick",
    "G25 HwanDoo Stick",
    "G29 YeongHwa HwanDoo Stick",
    "G33 HwanRae HwanDoo Stick",
    "G37 SaeGum Chairperson`s Stick",
    "G40 SaeDan Chairperson`s Stick",
    "G40 SaeHak Chairperson`s Stick",
    "G40 Joong Bang Chairperson`s Stick",
    "G45 Joong Bang Chairperson`s White Stick",
    "G45 Joong Bang Chairperson`s Single Stick",
    "G48 Savage Tribe`s Religiouse Stick [N]",
    "G48 Savage Tribe`s Big Stick",
    "G48 Savage Tribe`s Grand Stick",
    "G50 Stick with Black Crow`s Feather [N]",
    "G50 Line Pattern Stick with Black Crow`s Feather",
    "G50 Stick with Blue Crow`s Feather",
    "G53 Diamond Stick [N]",
    "G53 Diamond Stick of Pain",
    "G53 Diamond Stick of Phantom",
    "G56 Ancient Stick [N]",
    "G56 General`s Stick",
    "G56 Ancient Dynasty`s Stick",
    "G59 Stick of Doggebi [N]",
    "G59 Stick of High Class Doggebi",
    "G59 Stick of Doggebi Lord",
    "G62 Golden Stick",
    "G65 Dragon Stick of Sky",
};

// G32 has two rows, [A] and [A+6]. The tag sits in the middle of the text, so neither row is
// contained in the other.
const char* const archerArmors[] = {
    "G8 [A] Leather Armor",
    "G16 [A] DooJung PeeGap",
    "G24 [A] ShaeJaGap",
    "G32 [A] Intensified ShaeJaGap",
    "G32 [A+6] Intensified ShaeJaGap",
    "G42 [A] DooSukLin GapJoo",
    "G46 [A] ShinGak DooSukLin GapJoo",
    "G50 [A] Diamond",
    "G55 [A] Armor of Doggebi",
    "G60 [A] Armor of Golden",
};

// Rows 0 to 9 are armours, row 10 is the hyphens and rows 11 to 17 are shields.
// KnightArmorSeparatorRow gives that position as a number, so adding or removing an armour means
// changing it too; otherwise itemFindEntries would offer the hyphens as an item and leave out a
// real one.
const char* const knightArmors[] = {
    "G8 [A] SaSaEul",
    "G16 [A] Gyung Bun Gap",
    "G24 [A] PanGap",
    "G32 [A] ChulGap",
    "G32 [A+6] ChulGap",
    "G42 [A] Gang Chul GapJoo",
    "G46 [A] Gang Chul GooGap",
    "G50 [A] Scaled Diamond",
    "G55 [A] Scaled Armor of Doggebi",
    "G60 [A] Scaled Armor of Golden",
    "-----------------------",
    "G10 [S] Small Iron Shield",
    "G24 [S] Mid-Iron Shield",
    "G40 [S] Mid-Steel Shield",
    "G44 [S] Large Iron Shield",
    "G48 [S] Ghost Shaped Iron Shield",
    "G52 [S] Iron Shield With Gong",
    "G60 [S] Shield of Darkness",
};

const char* const mageArmors[] = {
    "G8 [A] MyungJoo Hak Chang Eau",   "G16 [A] BeeDan Hak Chang Eau",  "G24 [A] MyungJoo So Chang Eau",
    "G32 [A] BeeDan So Chang Eau",     "G32 [A+6] BeeDan So Chang Eau", "G42 [A] MyungJoo Dae Chang Eau",
    "G46 [A] BeeDan Dae Chang Eau",    "G50 [A] White Dae Chang Eau",   "G55 [A] Dae Chang Eau of Doggebi",
    "G60 [A] Dae Chang Eau of Golden",
};

const char* const talismans[] = {
    "[ToI] Talisman of Intensification", "[ToP] Talisman of Protection", "[ToW] Talisman of Wonder",
    "[ToD] Talisman of Defence",         "[ToA] Talisman of Accuracy",
};

const char* const other[] = {
    "Guertel",
    "Ring",
    "Trinket",
    "Sea Bream with Blood",
    "[BoWD] Blood of Water Dragon",
    "[BoBH] Blood of BigHanded",
    "[SoC] Stone of Chance",
    "Doggebi Mirror 1",
    "Doggebi Mirror 2",
    "Doggebi Mirror 3",
    "Doggebi Mirror 4",
    "Doggebi Mirror 5",
    "Doggebi Mirror 6",
    "Doggebi Mirror 7",
    "Doggebi Mirror 8",
    "Mix Stones",
    "Stone of Revision",
    "Key for the Gate of Advance Base",
};
// N is deduced from the array itself, so a row added to a table above reaches its list with no
// count to adjust.
template <std::size_t N> QStringList toList(const char* const (&rows)[N])
{
    QStringList list;
    list.reserve(int(N));
    for (const char* row : rows)
        list.append(QString::fromLatin1(row));
    return list;
}

} // namespace

const QStringList& itemCatalogue(ItemList list)
{
    // The entries must follow the order of the ItemList enumerators. One left out would still
    // compile: the lists after the gap would move up a place and the last place would hold an
    // empty list.
    static const std::array<QStringList, ItemListCount> lists{
        toList(archerWeapons), toList(knightWeapons), toList(mageWeapons), toList(archerArmors),
        toList(knightArmors),  toList(mageArmors),    toList(talismans),   toList(other),
    };
    // The enumerator's value is the index, with no range check: ItemList::Talismans gives entry 6,
    // the seventh list.
    return lists[std::size_t(list)];
}

// Built apart from row 10 of knightArmors, so a change to the length of one has to be made in the
// other for the two to stay equal.
QString knightArmorSeparator()
{
    return QString(23, QLatin1Char('-'));
}

const std::array<MonsterGroupRow, MonsterGroupTableRows>& monsterGroupTable()
{
    // The lambda runs once and lets the rows be filled and renamed before the table becomes const.
    static const std::array<MonsterGroupRow, MonsterGroupTableRows> table = [] {
        std::array<MonsterGroupRow, MonsterGroupTableRows> rows;
        for (int i = 0; i < MonsterGroupTableRows; ++i) {
            // A run is a first number and a length: first 11 with count 10 would stand for
            // monsters 11 to 20.
            const TableRun& group = monsterGroups[std::size_t(i)];
            rows[std::size_t(i)] = {QString::fromLatin1(group.caption), group.first, group.count};
        }
        // Index 15 is the sixteenth group. The rename goes by position, so it has to follow if
        // monsterGroups is reordered.
        rows[15].name = QStringLiteral("E-Mok Island [?]");
        return rows;
    }();
    return table;
}
