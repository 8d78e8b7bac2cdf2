/*
 * Turns the spawn table's text into one row per monster number, and loads the copy kept in the
 * program's resources. Each line is cut into words at its blanks; its number picks the slot to
 * fill, and its target sets the floor count by which the front floor and the boxes are then
 * checked. The first bad line ends the parse with a message, so parsing yields a complete table or
 * none.
 */
#include "SpawnTable.h"

#include <QFile>
#include <QList>

namespace {

// The area a target names (none for the world map); false for an unknown name.
bool targetFromName(QByteArrayView name, std::optional<Area>& area)
{
    static constexpr std::pair<const char*, Area> Names[] = {
        {"dungeon1", Area::Dungeon1}, {"dungeon2", Area::Dungeon2},     {"dungeon3", Area::Dungeon3},
        {"dungeon4", Area::Dungeon4}, {"emokisland", Area::EmokIsland},
    };
    if (name == "world") {
        area.reset();
        return true;
    }
    for (const auto& [text, named] : Names) {
        if (name == text) {
            area = named;
            return true;
        }
    }
    return false;
}

// The count is the upper bound for the front floor and the box layers. 0 stands for a target with
// a single map, whose front floor must be 0 and whose boxes carry no layer.
int floorsOf(std::optional<Area> area)
{
    return area == Area::Dungeon3 ? 9 : area == Area::Dungeon4 ? 6 : 0;
}

bool toInt(QByteArrayView text, int& value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok;
}

// With 9 floors, "3:10,20,30,40" gives layer 3 and the corners (10, 20) and (30, 40); with 0
// floors the colon alone refuses it. On false the box may be half filled.
bool parseBox(QByteArrayView word, int floors, SpawnBox& box)
{
    const qsizetype colon = word.indexOf(':');
    if (floors > 0) {
        if (colon < 0 || !toInt(word.first(colon), box.layer) || box.layer < 1 || box.layer > floors)
            return false;
        word = word.sliced(colon + 1);
    } else if (colon >= 0) {
        return false;
    }
    const QList<QByteArray> parts = word.toByteArray().split(',');
    if (parts.size() != 4) return false;
    // Both differences must be positive, so an empty or reversed box is refused.
    return toInt(parts[0], box.x1) && toInt(parts[1], box.y1) && toInt(parts[2], box.x2) &&
           toInt(parts[3], box.y2) && box.x2 > box.x1 && box.y2 > box.y1;
}

} // namespace

std::optional<SpawnRows> parseSpawnTable(const QByteArray& text, QString* error)
{
    auto fail = [error](int line, const QString& why) -> std::optional<SpawnRows> {
        if (error) *error = QStringLiteral("spawn table, line %1: %2").arg(line).arg(why);
        return std::nullopt;
    };
    SpawnRows rows;
    std::array<bool, SpawnRowCount> seen{};
    const QList<QByteArray> lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        // simplified() turns tabs and runs of blanks into one blank, so split() yields no empty
        // words.
        const QList<QByteArray> words = line.simplified().split(' ');
        // Five fixed fields and at least one box: a row without dots is refused.
        if (words.size() < 6)
            return fail(i + 1, QStringLiteral("a row needs a number, target, front floor, view and dots"));
        int number = 0;
        if (!toInt(words[0], number) || number < 1 || number > SpawnRowCount)
            return fail(i + 1, QStringLiteral("row number out of range"));
        if (seen[std::size_t(number - 1)])
            return fail(i + 1, QStringLiteral("row %1 appears twice").arg(number));
        seen[std::size_t(number - 1)] = true;
        SpawnRow& row = rows[std::size_t(number - 1)];
        if (!targetFromName(words[1], row.area)) return fail(i + 1, QStringLiteral("unknown target"));
        const int floors = floorsOf(row.area);
        if (!toInt(words[2], row.frontFloor) ||
            (floors == 0 ? row.frontFloor != 0 : (row.frontFloor < 1 || row.frontFloor > floors)))
            return fail(i + 1, QStringLiteral("bad front floor"));
        if (!toInt(words[3], row.viewV) || !toInt(words[4], row.viewH) || row.viewV < 0 || row.viewH < 0)
            return fail(i + 1, QStringLiteral("bad world view"));
        for (int w = 5; w < words.size(); ++w) {
            SpawnBox box;
            if (!parseBox(words[w], floors, box))
                return fail(i + 1, QStringLiteral("bad dot \"%1\"").arg(QString::fromLatin1(words[w])));
            row.dots.push_back(box);
        }
    }
    // A missing row has no line of its own, so the message carries the number of the last line.
    for (int n = 0; n < SpawnRowCount; ++n)
        if (!seen[std::size_t(n)]) return fail(lines.size(), QStringLiteral("row %1 is missing").arg(n + 1));
    return rows;
}

SpawnRows builtInSpawnTable()
{
    QFile file(QStringLiteral(":/gamedata/SpawnTable.txt"));
    QString error;
    std::optional<SpawnRows> rows;
    if (file.open(QIODevice::ReadOnly)) rows = parseSpawnTable(file.readAll(), &error);
    if (!rows) {
        // The error is still empty only if the file did not open, as each failed parse sets it.
        qWarning("%s", qPrintable(error.isEmpty() ? QStringLiteral("spawn table missing") : error));
        return SpawnRows{};
    }
    return *rows;
}
