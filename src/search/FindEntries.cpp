/*
 * Builds the rows that the find box can offer: monsters and NPCs read from the game data, and
 * places from a table fixed in the code. The three builders do not depend on each other and share
 * only the small helpers at the top. Monsters and NPCs are walked in record order, and a repeated
 * name falls onto the row of its first record. There the two differ: a monster's row gathers the
 * group captions of its namesakes, while an NPC's row keeps what its first record gave.
 */
#include "FindEntries.h"

#include "Groups.h"
#include "gamedata/GameData.h"

#include <QSet>

namespace {

bool isName(const QString& name)
{
    // The match on "Default" is exact, so a name that merely contains the word, or spells it in
    // another case, is kept.
    return !name.trimmed().isEmpty() && name != QLatin1String("Default");
}

FindEntry named(FindKind kind, const QString& name, const QString& detail)
{
    FindEntry entry;
    entry.kind = kind;
    entry.name = name;
    entry.detail = detail;
    return entry;
}

FindEntry place(Area area, int level, const QString& name, const QString& detail)
{
    FindEntry entry = named(FindKind::Place, name, detail);
    entry.area = area;
    entry.level = level;
    return entry;
}

} // namespace

QList<FindEntry> monsterFindEntries(const GameData& data)
{
    // A name that several monsters share (one per group) is one row, naming
    // every group.
    QList<FindEntry> entries;
    // Holds row numbers rather than pointers, because the list may move its rows as it grows.
    QHash<QString, qsizetype> rowOf;
    for (int n = 1; n <= data.monsters().size(); ++n) {
        const QString& name = data.monster(n).name;
        if (!isName(name)) continue;
        // A negative group means that the monster belongs to none. Its caption is then empty, and
        // a later namesake with a group can still fill in the detail.
        const int group = monsterGroupOf(n);
        const QString caption =
            group >= 0 ? QLatin1String(monsterGroups[std::size_t(group)].caption) : QString();
        const auto known = rowOf.constFind(name);
        if (known == rowOf.cend()) {
            rowOf.insert(name, entries.size());
            entries << named(FindKind::Monster, name, caption);
            continue;
        }
        // Compares whole captions, not substrings, so a caption that is part of a longer one
        // already listed is still added, and the same caption is not added twice.
        QString& detail = entries[*known].detail;
        if (!caption.isEmpty() && !detail.split(QStringLiteral(", ")).contains(caption))
            detail = detail.isEmpty() ? caption : detail + QStringLiteral(", ") + caption;
    }
    return entries;
}

QList<FindEntry> npcFindEntries(const GameData& data)
{
    QList<FindEntry> entries;
    QSet<QString> seen;
    for (int n = 1; n <= data.npcs().size(); ++n) {
        const QString& name = data.npc(n).name;
        if (!isName(name) || seen.contains(name)) continue;
        seen.insert(name);
        const int group = npcGroupOf(n);
        QString detail = group >= 0 ? QLatin1String(npcGroups[std::size_t(group)].caption) : QString();
        // The last group of npcGroups is shown with this wording in place of its caption. A group
        // appended to that table would take the wording over, so the order there matters.
        if (group == int(npcGroups.size()) - 1) detail = QStringLiteral("outside of town");
        entries << named(FindKind::Npc, name, detail);
    }
    return entries;
}

QList<FindEntry> placeFindEntries()
{
    const QString town = QStringLiteral("town");
    const QString dungeon = QStringLiteral("dungeon");
    QList<FindEntry> entries{
        place(Area::Narootuh, 0, QStringLiteral("Narootuh"), town),
        place(Area::JookSuhCargoStation, 0, QStringLiteral("Jook-Suh Cargo Station"), town),
        place(Area::GeumOhMine, 0, QStringLiteral("Geum Oh-Mine"), town),
        place(Area::PubOfTheGiantBird, 0, QStringLiteral("Pub of the Giant Bird"), town),
        place(Area::TemporaryFort, 0, QStringLiteral("Temporary Fort of Geum-Ohee Castle"), town),
        place(Area::CityOfPriest, 0, QStringLiteral("City of Priest"), town),
        place(Area::Dungeon1, 0, QStringLiteral("Dungeon 1"), dungeon),
        place(Area::Dungeon2, 0, QStringLiteral("Dungeon 2"), dungeon),
        place(Area::Dungeon3, 0, QStringLiteral("Dungeon 3 - Doggebi Tower"), dungeon),
        place(Area::Dungeon4, 0, QStringLiteral("Dungeon 4 - The Demons Advance Base"), dungeon),
        place(Area::EmokIsland, 0, QStringLiteral("E-Mok Island"), QStringLiteral("island")),
    };
    // The number goes into both the name and the level, so "Dungeon 3, floor 7" carries level 7.
    // FindIndex matches names only, so the tower's name in the detail does not make these rows a
    // match.
    for (int floor = 1; floor <= 9; ++floor)
        entries << place(Area::Dungeon3, floor, QStringLiteral("Dungeon 3, floor %1").arg(floor),
                         QStringLiteral("Doggebi Tower"));
    for (int cave = 1; cave <= 6; ++cave)
        entries << place(Area::Dungeon4, cave, QStringLiteral("Dungeon 4, cave %1").arg(cave),
                         QStringLiteral("Demons Advance Base"));
    return entries;
}
