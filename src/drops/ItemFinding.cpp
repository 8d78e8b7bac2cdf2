/*
 * Turns the item lists into find entries, walking the rows in list order and asking
 * monstersDropping for the count of each new item.
 */
#include "ItemFinding.h"

#include "DropLookup.h"
#include "ItemCatalogue.h"
#include "gamedata/GameData.h"

#include <QSet>

QList<FindEntry> itemFindEntries(const GameData& data)
{
    QList<FindEntry> entries;
    QSet<QString> seen;
    for (ItemList list : AllItemLists) {
        const QStringList& rows = itemCatalogue(list);
        for (int row = 0; row < rows.size(); ++row) {
            const QString& item = rows[row];
            // Skipped by position, since the hyphens would pass the blank test below.
            if (list == ItemList::KnightArmors && row == KnightArmorSeparatorRow) continue;
            // An item repeated in a later row keeps its first entry and place.
            if (item.trimmed().isEmpty() || seen.contains(item)) continue;
            seen.insert(item);
            const qsizetype droppers = monstersDropping(data.monsters(), item).size();
            FindEntry entry;
            entry.kind = FindKind::Item;
            entry.name = item;
            // Zero and one have their own wording; a count of 2 gives "dropped by 2 monsters".
            entry.detail = droppers == 0   ? QStringLiteral("dropped by no monster")
                           : droppers == 1 ? QStringLiteral("dropped by 1 monster")
                                           : QStringLiteral("dropped by %1 monsters").arg(droppers);
            entries << entry;
        }
    }
    return entries;
}
