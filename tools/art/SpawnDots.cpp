// The monster spawn table: the dots of every row, laid out in clusters where
// each group lives (rooms of the dungeons, beaches and ruins of the island,
// the group's own region of the world map), written to src/gamedata/SpawnTable.txt
// and checked against every rule the program relies on.

#include "SpawnDots.h"
#include "Areas.h"
#include "SpawnRows.h"
#include "Viewport.h"

#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <map>

namespace art {

namespace {

// Two dots of one level are too close only if both their x and y distances are below the gap. Left
// upper corners are compared: with a gap of 6, a dot at x = 10 covers 10 to 14 and the next may
// start at 16 in the same line, leaving one pixel free.
bool apart(const std::vector<SpawnBoxOut>& dots, int level, int x, int y, int gap)
{
    for (const SpawnBoxOut& d : dots)
        if (d.level == level && std::abs(d.x1 - x) < gap && std::abs(d.y1 - y) < gap) return false;
    return true;
}

// Regions of one level, in an order that differs from row to row so that the
// monsters of a level share it out between them.
std::vector<SpawnRegion> regionsFor(const AreaMap& a, int row, const std::vector<QString>& prefer)
{
    std::vector<SpawnRegion> all = a.regions;
    // Preferred kinds come first. Within each part a hash of the region's corner and the row
    // number decides, so the order is mixed anew for each row yet stays the same from run to run.
    std::stable_sort(all.begin(), all.end(), [&](const SpawnRegion& p, const SpawnRegion& q) {
        const bool pp = std::find(prefer.begin(), prefer.end(), p.kind) != prefer.end();
        const bool qp = std::find(prefer.begin(), prefer.end(), q.kind) != prefer.end();
        if (pp != qp) return pp;
        return hash2(p.box.x(), p.box.y(), std::uint32_t(row)) <
               hash2(q.box.x(), q.box.y(), std::uint32_t(row));
    });
    return all;
}

// The kinds only move regions to the front of the list in regionsFor; the others remain as a
// fallback, and a kind that the level does not have changes nothing.
std::vector<QString> preferredKinds(const QString& target, int row)
{
    if (target == QLatin1String("emokisland")) {
        if (row >= 158) return {QStringLiteral("heart")};
        static const char* const kinds[] = {"beach", "beach", "clearing", "ruins", "beach", "clearing"};
        // Row 144 gives 144 % 6 = 0 and prefers a beach, row 146 gives 2 and prefers a clearing,
        // row 147 gives 3 and prefers ruins.
        return {QLatin1String(kinds[row % 6])};
    }
    if (target == QLatin1String("dungeon3") && row == 129) return {QStringLiteral("throne")};
    if (target == QLatin1String("dungeon1") && row >= 90)
        return {QStringLiteral("crypt"), QStringLiteral("ossuary")};
    if (target == QLatin1String("dungeon2") && row >= 95 && row <= 98) return {QStringLiteral("lake")};
    return {};
}

// Dots of one level of an area row.
bool areaLevelDots(const SpawnRowShape& s, int level, int count, std::vector<SpawnBoxOut>& out,
                   QString* error)
{
    const AreaMap& a = areaMap(spawnAreaKey(s.target, level));
    // The seed depends on row and level alone, so the random numbers of one row do not shift when
    // another row is changed.
    Rng rng(std::uint64_t(s.row) * 7919 + std::uint64_t(level) * 104729);
    std::vector<SpawnRegion> regions = regionsFor(a, s.row, preferredKinds(s.target, s.row));
    // At least one region is needed: the clamp below has 1 as its lower bound and the size of the
    // list as its upper one.
    if (regions.empty())
        regions.push_back({QStringLiteral("all"), QRect(0, 0, a.width(), a.height()), level});
    // One cluster for every ten dots begun, limited by the regions there are: 47 dots ask for 5
    // clusters, 10 dots for 1.
    const int clusters = std::clamp((count + 9) / 10, 1, int(regions.size()));
    auto tryPlace = [&](const QRect& box, int gap, int tries) {
        for (int t = 0; t < tries; ++t) {
            // The max keeps the range from running backwards in a region narrower than a dot.
            const int x = rng.range(box.left(), std::max(box.left(), box.right() - 5));
            const int y = rng.range(box.top(), std::max(box.top(), box.bottom() - 5));
            if (x < 0 || y < 0 || x + 5 > a.width() || y + 5 > a.height()) continue;
            // The dot needs floor for itself and one pixel around it, and distance to the dots
            // placed earlier.
            if (!a.boxWalkable(x, y, 5, 5, 1) || !apart(out, level, x, y, gap)) continue;
            out.push_back({level, x, y, x + 5, y + 5});
            return true;
        }
        return false;
    };
    for (int i = 0; i < count; ++i) {
        bool done = false;
        // the row's own clusters first, then any other region of the level
        std::vector<int> order{i % clusters};
        for (int c = 0; c < int(regions.size()); ++c)
            if (c != i % clusters) order.push_back(c);
        // The gap is the outer loop, so all regions are tried at 8 pixels before any is tried at
        // 7. Spacing therefore counts for more than staying in the row's own cluster.
        for (int gap : {8, 7, 6}) {
            for (int c : order) {
                // Growing the region by 6 pixels lets dots settle at its rim; boxWalkable still
                // turns down those that hit a wall.
                done = tryPlace(regions[std::size_t(c)].box.adjusted(-6, -6, 6, 6), gap, 300);
                if (done) break;
            }
            if (done) break;
        }
        // As a last resort the dot may go anywhere on the level at the smallest gap, with many
        // more tries.
        if (!done) done = tryPlace(QRect(0, 0, a.width(), a.height()), 6, 20000);
        if (!done) {
            if (error) *error = QStringLiteral("row %1: no room for a dot on %2").arg(s.row).arg(a.key);
            return false;
        }
    }
    return true;
}

} // namespace

// Appends the dots level by level in the order of the counts, which checkSpawnTable later expects
// to find as runs. On false the dots placed so far stay in out.
bool makeAreaRow(const SpawnRowShape& s, std::vector<SpawnBoxOut>& out, QString* error)
{
    for (auto [level, count] : s.counts)
        if (!areaLevelDots(s, level, count, out, error)) return false;
    return true;
}

// --- the table as text ---------------------------------------------------------------

QByteArray spawnTableText(const std::vector<std::vector<SpawnBoxOut>>& rows)
{
    QByteArray text = "# Monster spawn rows, written by the picture generator (tools/art) from the same\n"
                      "# layouts that draw the maps: every dot lies on open ground of its picture.\n"
                      "# <row> <target> <front floor> <view V> <view H> <dot> <dot> ...\n"
                      "# A dot is x1,y1,x2,y2 (right and bottom edge excluded); on Dungeon 3 and\n"
                      "# Dungeon 4 it is L:x1,y1,x2,y2 with L the floor or cave.\n";
    // The order of the lines follows the shapes. Row 157 comes out as 157 dungeon4 6 0 0
    // 6:96,199,101,204.
    for (const SpawnRowShape& s : spawnShapes()) {
        QByteArray line = QByteArray::number(s.row) + ' ' + s.target.toLatin1() + ' ' +
                          QByteArray::number(s.front) + ' ' + QByteArray::number(s.viewV) + ' ' +
                          QByteArray::number(s.viewH);
        // Must agree with layered in the checker: parseBoxWord refuses a missing level as well as
        // one too many.
        const bool layered = s.target == QLatin1String("dungeon3") || s.target == QLatin1String("dungeon4");
        for (const SpawnBoxOut& b : rows[std::size_t(s.row - 1)]) {
            line += ' ';
            if (layered) line += QByteArray::number(b.level) + ':';
            line += QByteArray::number(b.x1) + ',' + QByteArray::number(b.y1) + ',' +
                    QByteArray::number(b.x2) + ',' + QByteArray::number(b.y2);
        }
        text += line + '\n';
    }
    return text;
}

} // namespace art
