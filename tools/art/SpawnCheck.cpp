// Builds the spawn table, checks it and writes src/gamedata/SpawnTable.txt.

#include "Areas.h"
#include "SpawnDots.h"
#include "Viewport.h"

#include <QTextStream>

#include <map>

namespace art {

namespace {

// Tells whether dots carry a level prefix. The same two targets are tested in spawnTableText and
// spawnAreaKey, so a new target with several levels has to be added in all three places.
bool layered(const QString& target)
{
    return target == QLatin1String("dungeon3") || target == QLatin1String("dungeon4");
}

// Parses one dot of the text. With a level, 4:85,145,90,150 gives level 4 and the box 85,145 to
// 90,150; without one, a colon is refused and the level keeps its default of 0. On false the box
// may already be partly filled.
bool parseBoxWord(const QByteArray& word, bool withLevel, SpawnBoxOut& box)
{
    QByteArray rest = word;
    if (withLevel) {
        const int colon = rest.indexOf(':');
        if (colon < 0) return false;
        bool ok = false;
        box.level = rest.left(colon).toInt(&ok);
        if (!ok) return false;
        rest = rest.mid(colon + 1);
    } else if (rest.contains(':')) {
        return false;
    }
    const QList<QByteArray> p = rest.split(',');
    if (p.size() != 4) return false;
    // Every number reports its own success, since toInt returns 0 for bad text and 0 is a valid
    // coordinate.
    bool a, b, c, d;
    box.x1 = p[0].toInt(&a);
    box.y1 = p[1].toInt(&b);
    box.x2 = p[2].toInt(&c);
    box.y2 = p[3].toInt(&d);
    return a && b && c && d;
}

} // namespace

// Works in three passes: the text is parsed into rows, each row is held against its shape and the
// maps, and then fixed and shared rows are compared. It goes on after a fault, so one run shows
// many of them; an empty list means the table passed.
QStringList checkSpawnTable(const QByteArray& text)
{
    QStringList faults;
    auto fault = [&](const QString& f) {
        // Keeps the first 40 faults, because one broken rule can repeat for hundreds of dots.
        if (faults.size() < 40) faults << f;
    };
    std::map<int, std::pair<QList<QByteArray>, std::vector<SpawnBoxOut>>> rows;
    int boxes = 0;
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QList<QByteArray> w = line.simplified().split(' ');
        // A word that is no number becomes 0 and is caught by the range test below, together with
        // numbers seen before.
        const int n = w[0].toInt();
        if (n < 1 || n > 170 || rows.count(n)) {
            fault(QStringLiteral("row number %1 out of range or twice").arg(QString::fromLatin1(w[0])));
            continue;
        }
        // Five header words and at least one dot are needed. A row dropped here is not stored, so
        // it is reported again as missing further down.
        if (w.size() < 6) {
            fault(QStringLiteral("row %1 has no dots").arg(n));
            continue;
        }
        std::vector<SpawnBoxOut> dots;
        for (int i = 5; i < w.size(); ++i) {
            SpawnBoxOut b;
            // A bad box is reported but still stored, which keeps the number of dots in the row
            // right for the later counts.
            if (!parseBoxWord(w[i], layered(QString::fromLatin1(w[1])), b))
                fault(QStringLiteral("row %1: bad box %2").arg(n).arg(QString::fromLatin1(w[i])));
            dots.push_back(b);
        }
        boxes += int(dots.size());
        rows[n] = {w, dots};
    }
    if (rows.size() != 170) fault(QStringLiteral("%1 rows instead of 170").arg(rows.size()));
    // These totals are written out here rather than taken from the shapes, so a change to the dot
    // counts in kShapes that alters the sum needs a new number here too.
    if (boxes != 2218) fault(QStringLiteral("%1 boxes instead of 2218").arg(boxes));

    for (const SpawnRowShape& s : spawnShapes()) {
        auto it = rows.find(s.row);
        if (it == rows.end()) {
            fault(QStringLiteral("row %1 missing").arg(s.row));
            continue;
        }
        const QList<QByteArray>& w = it->second.first;
        const std::vector<SpawnBoxOut>& dots = it->second.second;
        if (QString::fromLatin1(w[1]) != s.target || w[2].toInt() != s.front || w[3].toInt() != s.viewV ||
            w[4].toInt() != s.viewH)
            fault(QStringLiteral("row %1: target, front floor or view differ").arg(s.row));
        // dots per level, in the row's order
        std::vector<std::pair<int, int>> runs;
        for (const SpawnBoxOut& d : dots) {
            // Joins neighbouring dots of one level into runs: levels 1, 1, 2 give (1,2), (2,1).
            // Dots of a level that are not side by side make an extra run, so the comparison below
            // tests order as well as number.
            if (!runs.empty() && runs.back().first == d.level)
                ++runs.back().second;
            else
                runs.push_back({d.level, 1});
        }
        if (runs != s.counts) fault(QStringLiteral("row %1: dots per level differ").arg(s.row));
        for (const SpawnBoxOut& d : dots) {
            // The tall box is known by all its coordinates, not by its size alone; another 5 x 6
            // box falls to the 5 x 5 test below.
            const bool tall = d == tallSpawnBox();
            if (tall && s.row != 10 && s.row != 11)
                fault(QStringLiteral("row %1: the 5 x 6 box is only for rows 10 and 11").arg(s.row));
            if (!tall && (d.x2 != d.x1 + 5 || d.y2 != d.y1 + 5))
                fault(QStringLiteral("row %1: box not 5 x 5").arg(s.row));
            if (s.target == QLatin1String("world")) {
                // The far edges are excluded, so x2 may equal the width of 1280 and y2 the height
                // of 1700.
                if (d.x1 < 0 || d.y1 < 0 || d.x2 > 1280 || d.y2 > 1700)
                    fault(QStringLiteral("row %1: box outside the overlay").arg(s.row));
                if (!dotInView(d.x1, d.y1, d.x2, d.y2, s.viewV, s.viewH))
                    fault(
                        QStringLiteral("row %1: box %2,%3 outside the view").arg(s.row).arg(d.x1).arg(d.y1));
                // Margin 0 asks less than makeWorldRow, which places its dots with a margin of 1;
                // the fixed rows do not go through that function and have to pass here as well.
                if (!worldBoxOpen(d.x1, d.y1, d.x2, d.y2, 0))
                    fault(QStringLiteral("row %1: box %2,%3 not on open ground")
                              .arg(s.row)
                              .arg(d.x1)
                              .arg(d.y1));
            } else {
                const AreaMap& a = areaMap(spawnAreaKey(s.target, d.level));
                // The bounds come first, so the floor of the area is looked up only for a box that
                // lies inside its picture.
                if (d.x1 < 0 || d.y1 < 0 || d.x2 > a.width() || d.y2 > a.height())
                    fault(QStringLiteral("row %1: box outside %2").arg(s.row).arg(a.key));
                else if (!a.boxWalkable(d.x1, d.y1, d.x2 - d.x1, d.y2 - d.y1, 0))
                    fault(QStringLiteral("row %1: box %2,%3 not on floor of %4")
                              .arg(s.row)
                              .arg(d.x1)
                              .arg(d.y1)
                              .arg(a.key));
            }
        }
        // The loop above keeps the tall box out of other rows; this makes sure that each of its
        // own two rows has it exactly once.
        if ((s.row == 10 || s.row == 11) && std::count(dots.begin(), dots.end(), tallSpawnBox()) != 1)
            fault(QStringLiteral("row %1 must hold the 5 x 6 box once").arg(s.row));
    }
    for (const auto& [n, boxesOfRow] : fixedSpawnRows()) {
        auto it = rows.find(n);
        // Compares level, coordinates and order, so even the same boxes in another order are a
        // fault. A missing row was reported earlier and is passed over.
        if (it != rows.end() && it->second.second != boxesOfRow)
            fault(QStringLiteral("row %1 differs from its fixed dots").arg(n));
    }
    // Both rows are looked up with count first, since rows[n] would otherwise add an empty row.
    // The first of a group is compared with itself, which does no harm.
    for (const std::vector<int>& group : identicalSpawnRows())
        for (int n : group)
            if (rows.count(n) && rows.count(group[0]) && rows[n].second != rows[group[0]].second)
                fault(QStringLiteral("row %1 differs from row %2").arg(n).arg(group[0]));
    return faults;
}

// Fills each row from one of three sources: its fixed boxes, a copy of the first row of its group,
// or a fresh layout by makeWorldRow or makeAreaRow. The first failure ends the work with false,
// leaving later rows empty.
bool buildSpawnRows(std::vector<std::vector<SpawnBoxOut>>& rows, QString* error)
{
    // Row n is kept at index n - 1, here and in the other functions that take these rows.
    rows.assign(170, {});
    std::map<int, std::vector<SpawnBoxOut>> fixed(fixedSpawnRows().begin(), fixedSpawnRows().end());
    for (const SpawnRowShape& s : spawnShapes()) {
        std::vector<SpawnBoxOut>& out = rows[std::size_t(s.row - 1)];
        if (fixed.count(s.row)) {
            out = fixed[s.row];
            continue;
        }
        bool copied = false;
        for (const std::vector<int>& group : identicalSpawnRows())
            if (s.row != group[0] && std::find(group.begin(), group.end(), s.row) != group.end()) {
                // The first row of the group must be filled already. That holds because the shapes
                // come in rising order and each group starts with its lowest row: row 96 copies
                // row 95.
                out = rows[std::size_t(group[0] - 1)];
                copied = true;
            }
        if (copied) continue;
        if (s.target == QLatin1String("world")) {
            if (!makeWorldRow(s, out, error)) return false;
        } else if (!makeAreaRow(s, out, error)) {
            return false;
        }
    }
    return true;
}

namespace {

bool runSpawns(const Context& ctx)
{
    QTextStream err(stderr);
    std::vector<std::vector<SpawnBoxOut>> rows;
    QString error;
    if (!buildSpawnRows(rows, &error)) {
        err << "spawns: " << error << "\n";
        return false;
    }
    // The finished text is checked rather than the rows in memory, so mistakes in writing or
    // reading the format show up too. The file is saved only when no fault is left.
    const QByteArray text = spawnTableText(rows);
    const QStringList faults = checkSpawnTable(text);
    if (!faults.isEmpty()) {
        for (const QString& f : faults)
            err << "spawns: " << f << "\n";
        err << "spawns: the spawn table breaks its rules\n";
        return false;
    }
    return saveText(text, ctx.root.filePath(QStringLiteral("src/gamedata/SpawnTable.txt")));
}

} // namespace

ART_GENERATOR("spawns", 40, runSpawns);

} // namespace art
