#pragma once

#include "MarkBook.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The file the player's marks are kept in, and the files they are exported
// to and imported from: one JSON document,
//
//   { "version": 1,
//     "marks": [ { "area": "dungeon-3", "level": 4, "x": 120, "y": 88,
//                  "note": "Chest behind the stairs", "colour": "#1e90ff" } ] }
//
// "area" is "world" for the world map, otherwise a stable name of the area
// (never its number, so a later version may add areas); "x" and "y" are
// pixels of the map's picture at 100 %.

// The layout of the marks file this version writes and reads. A file of a
// later version may mean something else by the same keys: it is not read.
inline constexpr int MarksFormatVersion = 1;
// A marks file is small (a thousand marks take some 200 kB); anything far
// larger is not one.
inline constexpr qint64 MaxMarksFileSize = 16 * 1024 * 1024;

// The floors or caves of an area's map: nine in Doggebi Tower (Dungeon 3),
// six caves in the Advance Base (Dungeon 4), one map elsewhere, the world
// map included.
int markLevelCount(std::optional<Area> area);

// Two marks are the same when they stand at the same place with the same
// note, whatever their colours; the world map has no levels.
bool isSameMark(const Mark& a, const Mark& b);

struct MarksRead {
    enum class Status {
        Read,       // the marks of the file (some may have been left out)
        Missing,    // no file: no marks yet
        Unreadable, // the file exists but cannot be opened
        Damaged,    // not JSON, not a marks file, or far too large
        Newer,      // written by a later version
    };
    Status status = Status::Read;
    QList<Mark> marks; // ids are not given: the book gives them
    int skipped = 0;   // marks of a readable file left out for a bad value
    QString detail;    // what is wrong, for the player's message
    int version = 0;   // the file's version, when it is newer
};

// The marks as the file holds them.
QByteArray marksToJson(const QList<Mark>& marks);
// Reads a marks document. A mark with a value that makes no sense (an
// unknown area, a level the area lacks, a point off the map's range, a
// colour not written "#rrggbb") is left out and counted; a document that is
// no marks file at all is Damaged.
MarksRead marksFromJson(const QByteArray& json);
MarksRead readMarksFile(const QString& path);
// Writes the marks atomically: the file is either replaced whole or left as
// it was. Returns what went wrong, empty on success.
QString writeMarksFile(const QString& path, const QList<Mark>& marks);

// The marks of `incoming` that `existing` does not hold yet, each once.
QList<Mark> marksToAdd(const QList<Mark>& existing, const QList<Mark>& incoming);
