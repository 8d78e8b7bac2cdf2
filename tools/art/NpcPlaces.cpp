// Where the 188 NPCs stand: the town NPCs at the doors, gates and squares of
// their town picture that fit their trade, the wanderers beside the roads of the
// world map. Reads content/npc-roles.txt and writes content/npc.ini.

#include "NpcPlaces.h"
#include "Areas.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Chooses where each town NPC stands. A table of words turns a name and role into an ordered list
// of spot kinds, and placeTownNpcs tries the town's spots of those kinds until a free, walkable 5
// x 5 box turns up. Reading the roles enforces gapless numbering, which the fixed number ranges of
// the towns and the tables indexed by NPC number rely on. Failures come back as an empty vector,
// with the reason in *error.
struct Rule {
    const char* word; // a word of the name, or of the role after "role:"
    std::vector<const char*> kinds;
};

// Names first (they are the more specific), then the role. The first kind that
// still has room wins; every list ends in the streets and doors of the town.
const std::vector<Rule>& rules()
{
    // Matching is case-sensitive and every rule that matches adds its kinds, so row order is
    // preference order. The trailing space in "Gate " keeps that row from matching "Gatekeeper".
    static const std::vector<Rule> r = {
        {"Gatekeeper", {"gate", "gate-road"}},
        {"Gate ", {"gate", "gate-road", "wall"}},
        {"Wall Sentry", {"wall", "gate"}},
        {"Tower Archer", {"wall", "archery"}},
        {"Signal Fire", {"wall", "command"}},
        {"Night Watchman", {"wall", "gate-road"}},
        {"Stable", {"stable", "yard"}},
        {"Fisherman", {"pier", "gate-out"}},
        {"Ferryman", {"pier"}},
        {"Boatman", {"pier"}},
        {"Sailor", {"pier", "inn"}},
        {"Cook", {"inn", "pub"}},
        {"Tavern", {"inn", "pub"}},
        {"Barmaid", {"pub", "inn"}},
        {"Pub ", {"pub"}},
        {"Drunk", {"pub"}},
        {"Bird Keeper", {"pub"}},
        {"Bard", {"pub", "square"}},
        {"Storyteller", {"pub", "square"}},
        {"Fortune", {"pub", "square"}},
        {"Station Master", {"station", "platform"}},
        {"Cargo Clerk", {"platform", "yard", "storage"}},
        {"Porter", {"platform", "yard"}},
        {"Carter", {"yard", "storage", "gate-road"}},
        {"Caravan", {"yard", "gate-road"}},
        {"Tax Collector", {"station", "hall", "bank"}},
        {"Ore Buyer", {"mine", "merchant"}},
        {"Smelter", {"smith", "mine"}},
        {"Mine Guard", {"mine", "gate"}},
        {"Mine Clerk", {"mine", "storage"}},
        {"Old Miner", {"mine", "square"}},
        {"Commander", {"command"}},
        {"Messenger", {"command", "hall", "square"}},
        {"Royal Envoy", {"command", "hall"}},
        {"Flag Bearer", {"command"}},
        {"War Drummer", {"command", "training"}},
        {"Quartermaster", {"storage", "command"}},
        {"Archer", {"archery", "training"}},
        {"Arrow Maker", {"archery", "smith"}},
        {"Instructor", {"training"}},
        {"Recruit", {"training"}},
        {"Veteran", {"training", "barracks"}},
        {"Army Priest", {"priest", "healer"}},
        {"Medic", {"healer", "priest"}},
        {"Wounded", {"healer", "priest"}},
        {"Prison", {"prison"}},
        {"Scout", {"gate", "gate-road"}},
        {"Patrol", {"gate-road", "street"}},
        {"Engineer", {"storage", "yard"}},
        {"Supply", {"storage", "merchant"}},
        {"Elder", {"hall", "square"}},
        {"Scholar", {"teacher", "hall"}},
        {"Farmer", {"gate-out", "street"}},
        {"Woodcutter", {"gate-out", "street"}},
        {"Hunter", {"gate-out", "gate-road"}},
        {"Pilgrim", {"temple", "street"}},
        {"Bell Ringer", {"temple"}},
        {"Scribe", {"temple", "hall"}},
        {"Gardener", {"temple", "street"}},
        {"Seer", {"temple", "square"}},
        {"Hall Keeper", {"inn", "temple"}},
        {"role:quest", {"square", "street", "door"}},
        {"role:captain", {"barracks", "command", "hall", "gate"}},
        {"role:guard", {"gate", "wall", "gate-road"}},
        {"role:merchant", {"merchant", "merchant-stall", "square"}},
        {"role:armorer", {"armorer", "merchant"}},
        {"role:smith", {"smith"}},
        {"role:banker", {"bank"}},
        {"role:storage", {"storage"}},
        {"role:innkeeper", {"inn", "pub"}},
        {"role:teacher", {"teacher", "training", "hall"}},
        {"role:citizen", {"door", "street", "square"}},
        {"role:priest", {"temple", "priest"}},
        {"role:traveler", {"gate-road", "square", "pub", "street"}},
        {"role:ferryman", {"pier"}},
        {"role:miner", {"mine"}},
        {"role:foreman", {"mine", "hall"}},
        {"role:healer", {"healer", "temple", "priest"}},
        {"role:soldier", {"tent", "training", "barracks", "gate", "wall"}},
    };
    return r;
}

std::vector<QString> kindsFor(const NpcRole& npc)
{
    // A soldier named "Tower Archer" hits three rows and gets wall, archery, training, tent,
    // barracks, gate, and then street, door, square and gate-road from the fallback.
    std::vector<QString> out;
    auto add = [&](const char* k) {
        const QString s = QLatin1String(k);
        // A repeated kind keeps its first, most preferred position.
        if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
    };
    for (const Rule& r : rules()) {
        const QString word = QLatin1String(r.word);
        // A role must equal the text after the five characters of "role:", while a name only has
        // to contain the word.
        const bool hit =
            word.startsWith(QLatin1String("role:")) ? npc.role == word.mid(5) : npc.name.contains(word);
        if (hit)
            for (const char* k : r.kinds)
                add(k);
    }
    // Gives even an NPC that matches no rule somewhere to go.
    for (const char* k : {"street", "door", "square", "gate-road"})
        add(k);
    return out;
}

// Compares box corners, not centres. With a corner at (100, 100), (107, 107) is refused and (108,
// 100) is allowed, which leaves 3 free pixels between the boxes. This is stricter than the
// distance of 6 that runNpcs demands.
bool clear(const std::vector<QPoint>& taken, QPoint p)
{
    for (const QPoint& q : taken)
        if (std::abs(q.x() - p.x()) < 8 && std::abs(q.y() - p.y()) < 8) return false;
    return true;
}

} // namespace

// All or nothing: one bad line or a wrong total gives an empty vector, never a partial list.
std::vector<NpcRole> readNpcRoles(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error) *error = QStringLiteral("cannot read %1").arg(path);
        return {};
    }
    std::vector<NpcRole> out;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList parts = line.split(QLatin1Char('|'));
        bool ok = false;
        const int n = parts.value(0).toInt(&ok);
        // The number must be one more than the entries read so far, which rules out gaps,
        // duplicates and reordering. Skipped blank and # lines do not count.
        if (parts.size() != 3 || !ok || n != int(out.size()) + 1) {
            if (error) *error = QStringLiteral("%1: bad line \"%2\"").arg(path, line);
            return {};
        }
        out.push_back({n, parts[1].trimmed(), parts[2].trimmed()});
    }
    // Only the message depends on error being non-null; the empty result is returned either way.
    if (out.size() != 188 && error)
        *error = QStringLiteral("%1: %2 NPCs, expected 188").arg(path).arg(out.size());
    return out.size() == 188 ? out : std::vector<NpcRole>{};
}

QString townOfNpc(int n)
{
    // Each test is an upper bound that relies on the ones before it: 36 fails the first and lands
    // in stadt2. Numbers from 176 on fall through to the empty string.
    if (n <= 35) return QStringLiteral("stadt1");
    if (n <= 57) return QStringLiteral("stadt2");
    if (n <= 79) return QStringLiteral("stadt3");
    if (n <= 96) return QStringLiteral("stadt4");
    if (n <= 148) return QStringLiteral("stadt5");
    if (n <= 175) return QStringLiteral("stadt6");
    return QString();
}

// Greedy: NPCs are placed in list order and never moved again, so reordering the list can change
// who gets the better spots. Entry i of the result belongs to npcs[i].
std::vector<QPoint> placeTownNpcs(const AreaMap& town, const std::vector<NpcRole>& npcs, QString* error)
{
    std::vector<QPoint> taken;
    // Counts the NPCs standing at each spot, across all kinds and NPCs of this call; a spot with 3
    // is full.
    std::vector<int> used(town.spots.size(), 0);
    // a spot takes its NPC at the spot itself, then one step to either side
    const QPoint steps[] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const NpcRole& npc : npcs) {
        bool placed = false;
        for (const QString& kind : kindsFor(npc)) {
            // the least crowded spot of the kind first, so a crowd spreads over all of them
            std::vector<std::size_t> order;
            for (std::size_t i = 0; i < town.spots.size(); ++i)
                if (town.spots[i].kind == kind && used[i] < 3) order.push_back(i);
            // Stability keeps equally crowded spots in the order of town.spots, so the result is
            // repeatable. Counts 2, 0, 1, 0 give the order 1, 3, 2, 0.
            std::stable_sort(order.begin(), order.end(),
                             [&](std::size_t a, std::size_t b) { return used[a] < used[b]; });
            for (std::size_t i : order) {
                if (placed) break;
                const Spot& s = town.spots[i];
                // Moves along the spot's dir, nearest first, with five small steps tried at each
                // stop, so at most 25 boxes per spot. With p (50, 80) and dir (6, 0), side -1 and
                // step (0, 1) give centre (44, 81) and corner (42, 79).
                for (int side : {0, 1, -1, 2, -2}) {
                    if (placed) break;
                    for (const QPoint& d : steps) {
                        const QPoint c = s.p + s.dir * side + d;
                        const QPoint box(c.x() - 2, c.y() - 2);
                        // The corner is what gets tested and stored, so clear() compares like with
                        // like.
                        if (!town.boxWalkable(box.x(), box.y(), 5, 5, 1) || !clear(taken, box)) continue;
                        taken.push_back(box);
                        ++used[i];
                        placed = true;
                        // Leaves only the loop over steps; the placed flag ends the loops around
                        // it, so one NPC never takes two boxes.
                        break;
                    }
                }
            }
            if (placed) break;
        }
        // Reached when every kind, fallback included, is full or blocked. One such NPC discards
        // the whole town's result.
        if (!placed) {
            if (error)
                *error = QStringLiteral("no place for NPC %1 (%2) in %3").arg(npc.n).arg(npc.name, town.key);
            return {};
        }
    }
    return taken;
}

} // namespace art
