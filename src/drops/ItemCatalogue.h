#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The item lists behind the drop generator's menu. A row is at once the text the
// player sees and the text searched for in the monsters' drop lists, so every
// row is spelled exactly as the game data spells the item.
enum class ItemList {
    ArcherWeapons,
    KnightWeapons,
    MageWeapons,
    ArcherArmors,
    KnightArmors,
    MageArmors,
    Talismans,
    Other,
};

inline constexpr int ItemListCount = 8;
inline constexpr std::array<ItemList, ItemListCount> AllItemLists{
    ItemList::ArcherWeapons, ItemList::KnightWeapons, ItemList::MageWeapons, ItemList::ArcherArmors,
    ItemList::KnightArmors,  ItemList::MageArmors,    ItemList::Talismans,   ItemList::Other,
};

const QStringList& itemCatalogue(ItemList list);

// The knight armour list separates its armours from its shields with a row of
// hyphens; it is an ordinary row of the list but names no item.
inline constexpr int KnightArmorSeparatorRow = 10;
QString knightArmorSeparator();

// The drop generator's monster groups: the search panel's first 17 groups, with
// the island spelled "E-Mok Island [?]". The quest monsters (161-170) have no row.
struct MonsterGroupRow {
    QString name;
    int first = 0; // first monster number
    int count = 0;
};

inline constexpr int MonsterGroupTableRows = 17;
const std::array<MonsterGroupRow, MonsterGroupTableRows>& monsterGroupTable();
