/*
 * Turns marks into a JSON document and back, and moves that document to and from disk. Reading
 * runs from readMarksFile() through marksFromJson() to markFrom(), one call per entry: trouble
 * with the document as a whole ends in a status, while a bad entry is only counted. Writing runs
 * from writeMarksFile() through marksToJson(). The area table and markLevelCount() serve the
 * conversion, and isSameMark() lets marksToAdd() drop marks that are already held.
 */
#include "MarkFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>

namespace {

// The areas' names in the file. They are the file's own and never change,
// whatever the areas are called on screen.
struct AreaName {
    Area area;
    const char* name;
};
// Both directions use this one table: areaName() looks up by area and readAreaName() by name. Each
// name must therefore be unique, and none may be "world".
constexpr AreaName AreaNames[] = {
    {Area::Dungeon1, "dungeon-1"},
    {Area::Dungeon2, "dungeon-2"},
    {Area::Dungeon3, "dungeon-3"},
    {Area::Dungeon4, "dungeon-4"},
    {Area::Narootuh, "narootuh"},
    {Area::JookSuhCargoStation, "jook-suh-cargo-station"},
    {Area::GeumOhMine, "geum-oh-mine"},
    {Area::PubOfTheGiantBird, "pub-of-the-giant-bird"},
    {Area::TemporaryFort, "temporary-fort"},
    {Area::CityOfPriest, "city-of-priest"},
    {Area::EmokIsland, "e-mok-island"},
};
constexpr const char* WorldMapName = "world";

// No map of the game is this large: a point beyond it is no place at all.
constexpr int MaxCoordinate = 4096;

QString areaName(std::optional<Area> area)
{
    if (!area) return QLatin1String(WorldMapName);
    for (const AreaName& named : AreaNames)
        if (named.area == *area) return QLatin1String(named.name);
    // Getting here is undefined behaviour, so an Area added to the enum needs its row in AreaNames
    // before a mark can be written with it.
    Q_UNREACHABLE();
}

// Reads an area's name into `area` (nothing for the world map); false for a
// name the file should not hold.
bool readAreaName(const QString& name, std::optional<Area>& area)
{
    if (name == QLatin1String(WorldMapName)) {
        area.reset();
        return true;
    }
    for (const AreaName& named : AreaNames) {
        if (name != QLatin1String(named.name)) continue;
        area = named.area;
        return true;
    }
    return false;
}

// A whole number within [low, high], as JSON writes numbers: 12 and 12.0
// are the same.
std::optional<int> wholeNumber(const QJsonValue& value, int low, int high)
{
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    // The range is tested before the cast, so int() cannot overflow. With the limits 1 and 9, 9.0
    // gives 9, while 9.5 and 10 give nothing.
    if (!std::isfinite(number) || number != std::floor(number) || number < low || number > high)
        return std::nullopt;
    return int(number);
}

// Builds one mark from one list entry, or nothing as soon as a value is bad, so a half-read mark
// never gets out. The caller counts the entry as skipped.
std::optional<Mark> markFrom(const QJsonValue& value)
{
    if (!value.isObject()) return std::nullopt;
    const QJsonObject object = value.toObject();
    Mark mark;
    // A missing or non-string area turns into an empty string here, which matches no name, so the
    // entry is dropped.
    if (!readAreaName(object.value(QLatin1String("area")).toString(), mark.place.area)) return std::nullopt;
    // A map of one level may leave the level out.
    const QJsonValue level = object.value(QLatin1String("level"));
    if (!level.isUndefined()) {
        // The area has to be read by now, since it sets the highest level: 9 passes for
        // "dungeon-3", but 7 is refused for "dungeon-4".
        const std::optional<int> number = wholeNumber(level, 1, markLevelCount(mark.place.area));
        if (!number) return std::nullopt;
        mark.place.level = *number;
    }
    const std::optional<int> x = wholeNumber(object.value(QLatin1String("x")), 0, MaxCoordinate);
    const std::optional<int> y = wholeNumber(object.value(QLatin1String("y")), 0, MaxCoordinate);
    // A missing coordinate is not a number and so counts as a bad one. Both 0 and MaxCoordinate
    // itself are accepted.
    if (!x || !y) return std::nullopt;
    mark.place.point = QPoint(*x, *y);
    const QJsonValue note = object.value(QLatin1String("note"));
    // A missing note is fine and reads as an empty one; a note of another type, such as a number,
    // drops the mark.
    if (!note.isUndefined() && !note.isString()) return std::nullopt;
    mark.note = MarkBook::cleanNote(note.toString());
    const QJsonValue colour = object.value(QLatin1String("colour"));
    if (colour.isUndefined()) {
        mark.colour = MarkBook::palette().front();
    } else {
        // The pattern is tested first because QColor::fromString() also accepts colour names such
        // as "red" and short forms such as "#fff". Being static, it is built only once.
        static const QRegularExpression rgb(QStringLiteral("^#[0-9a-fA-F]{6}$"));
        if (!colour.isString() || !rgb.match(colour.toString()).hasMatch()) return std::nullopt;
        mark.colour = QColor::fromString(colour.toString());
    }
    return mark;
}

MarksRead damaged(const QString& detail)
{
    MarksRead read;
    read.status = MarksRead::Status::Damaged;
    read.detail = detail;
    return read;
}

} // namespace

int markLevelCount(std::optional<Area> area)
{
    // An empty optional equals no Area, so the world map falls through to the single level at the
    // end.
    if (area == Area::Dungeon3) return 9;
    if (area == Area::Dungeon4) return 6;
    return 1;
}

bool isSameMark(const Mark& a, const Mark& b)
{
    // The areas are compared first, so asking only `a` whether it has an area answers for both.
    // Two world marks with levels 1 and 3 can still be the same.
    return a.place.area == b.place.area && a.place.point == b.place.point &&
           (!a.place.area || a.place.level == b.place.level) && a.note == b.note;
}

QByteArray marksToJson(const QList<Mark>& marks)
{
    QJsonArray list;
    for (const Mark& mark : marks) {
        QJsonObject object;
        object.insert(QLatin1String("area"), areaName(mark.place.area));
        // The world map gets level 1 whatever the field holds, which is the one level markFrom()
        // accepts for it.
        object.insert(QLatin1String("level"), mark.place.area ? mark.place.level : 1);
        object.insert(QLatin1String("x"), mark.place.point.x());
        object.insert(QLatin1String("y"), mark.place.point.y());
        object.insert(QLatin1String("note"), mark.note);
        // HexRgb writes "#rrggbb", the form markFrom() demands; an alpha value would be lost.
        object.insert(QLatin1String("colour"), mark.colour.name(QColor::HexRgb));
        list.append(object);
    }
    QJsonObject document;
    document.insert(QLatin1String("version"), MarksFormatVersion);
    document.insert(QLatin1String("marks"), list);
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

MarksRead marksFromJson(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return damaged(QStringLiteral("not JSON: %1 at byte %2").arg(error.errorString()).arg(error.offset));
    if (!document.isObject()) return damaged(QStringLiteral("no marks file"));
    const QJsonObject object = document.object();
    // A version that is missing, 0 or a fraction such as 1.5 gives nothing here, and the document
    // counts as damaged.
    const std::optional<int> version = wholeNumber(object.value(QLatin1String("version")), 1, INT_MAX);
    if (!version) return damaged(QStringLiteral("no marks file: it has no version"));
    // Decided before the list of marks is looked at, so a later layout without a "marks" array is
    // still reported as Newer and not as Damaged.
    if (*version > MarksFormatVersion) {
        MarksRead read;
        read.status = MarksRead::Status::Newer;
        read.version = *version;
        read.detail = QStringLiteral("written by a newer version of ZOR-World (format %1)").arg(*version);
        return read;
    }
    const QJsonValue marks = object.value(QLatin1String("marks"));
    if (!marks.isArray()) return damaged(QStringLiteral("no marks file: it has no list of marks"));
    MarksRead read;
    // The marks keep the file's order. The status stays Read even when every entry is skipped, so
    // callers must look at `skipped` as well.
    for (const QJsonValue& value : marks.toArray()) {
        if (const std::optional<Mark> mark = markFrom(value))
            read.marks.append(*mark);
        else
            ++read.skipped;
    }
    return read;
}

MarksRead readMarksFile(const QString& path)
{
    QFile file(path);
    if (!file.exists()) {
        MarksRead read;
        read.status = MarksRead::Status::Missing;
        return read;
    }
    // Asked before opening, because the status decides what happens next: MarkStore::load()
    // renames a Damaged path aside but leaves an Unreadable one where it is.
    if (QFileInfo(path).isDir()) return damaged(QStringLiteral("a folder, not a file"));
    if (!file.open(QIODevice::ReadOnly)) {
        MarksRead read;
        read.status = MarksRead::Status::Unreadable;
        read.detail = file.errorString();
        return read;
    }
    // A file that is far too large is not read whole into memory.
    if (file.size() > MaxMarksFileSize) return damaged(QStringLiteral("far too large for a marks file"));
    // One byte more than allowed is asked for, so a file that has grown since size() was taken is
    // still caught. A file of exactly MaxMarksFileSize bytes passes.
    const QByteArray bytes = file.read(MaxMarksFileSize + 1);
    if (bytes.size() > MaxMarksFileSize) return damaged(QStringLiteral("far too large for a marks file"));
    return marksFromJson(bytes);
}

QString writeMarksFile(const QString& path, const QList<Mark>& marks)
{
    const QFileInfo info(path);
    // mkpath() also succeeds when the folder is already there.
    if (!QDir().mkpath(info.absolutePath())) return QStringLiteral("the folder cannot be made");
    // QSaveFile collects the data in a temporary file and puts it in place of the old one only on
    // commit(), so every return before that leaves the old file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    const QByteArray json = marksToJson(marks);
    if (file.write(json) != json.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    // Buffered data may reach the disk only now, so a full disk can show up here even though
    // write() reported every byte.
    if (!file.commit()) return file.errorString();
    return {};
}

QList<Mark> marksToAdd(const QList<Mark>& existing, const QList<Mark>& incoming)
{
    QList<Mark> added;
    auto held = [](const QList<Mark>& marks, const Mark& mark) {
        return std::any_of(marks.cbegin(), marks.cend(),
                           [&mark](const Mark& m) { return isSameMark(m, mark); });
    };
    // Taken by value, because the note is cleaned before comparing; otherwise a note differing
    // only in what cleanNote() removes would count as new.
    for (Mark mark : incoming) {
        mark.note = MarkBook::cleanNote(mark.note);
        // Looking in `added` too removes repeats within `incoming`. Of two marks that differ only
        // in colour, the first is kept with its colour.
        if (!held(existing, mark) && !held(added, mark)) added.append(mark);
    }
    return added;
}
