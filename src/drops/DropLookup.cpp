/*
 * Answers lookups by linear scans and table reads, in monster numbers that start at 1, so number n
 * is table entry n - 1.
 */
#include "DropLookup.h"

#include "ItemCatalogue.h"
#include "search/NameContains.h"

#include <algorithm>

QStringList splitDropList(const QString& drop)
{
    // Splitting an empty string would yield one empty part, a blank row in the drop list.
    if (drop.isEmpty()) return {};
    return drop.split(QLatin1Char(','), Qt::KeepEmptyParts);
}

QList<int> monstersDropping(const QList<MonsterEntry>& table, const QString& item)
{
    QList<int> found;
    // A table shorter than MonsterCount ends the scan early.
    const int last = std::min<int>(MonsterCount, int(table.size()));
    for (int n = 1; n <= last; ++n)
        if (nameContains(table[n - 1].drops, item)) found << n;
    return found;
}

QList<int> groupMembers(int row)
{
    QList<int> members;
    if (row < 0 || row >= MonsterGroupTableRows) return members;
    const MonsterGroupRow& group = monsterGroupTable()[std::size_t(row)];
    // With first 5 and count 3 this gives 5, 6, 7.
    for (int n = group.first; n < group.first + group.count; ++n)
        members << n;
    return members;
}

QStringList monsterGroupNames()
{
    QStringList names;
    for (const MonsterGroupRow& group : monsterGroupTable())
        names << group.name;
    return names;
}

// Several entries may share a name, so the scan goes on after a match.
QList<int> monstersNamed(const QList<MonsterEntry>& table, const QString& name, int last)
{
    QList<int> found;
    last = std::min<int>(last, int(table.size()));
    for (int n = 1; n <= last; ++n)
        if (table[n - 1].name == name) found << n;
    return found;
}
