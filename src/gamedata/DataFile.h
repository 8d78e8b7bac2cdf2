#pragma once

#include "gamedata/IniText.h"
#include "gamedata/ScrambledIniFile.h"

#include <QString>

namespace zor {

struct Installation;

// One of the scrambled data files installed beside the program.
struct DataFileInfo {
    QString path;        // "data/monster.tbr", relative to the installation
    QString leftoverIni; // plain copy an older version left beside it
    KeyPair keys;
    QString expectedDigest;  // FileDigest of the shipped file
    QString sentinelSection; // the first record's first key: "Default" there
    QString sentinelKey;     //   means the text is not the expected INI
    bool missingReadsExists; // the missing-file message reads "does not exists"
};

DataFileInfo monsterDataFile();
DataFileInfo npcDataFile();
DataFileInfo questDataFile();

enum class DataFileStatus {
    Loaded,     // digest matches, sentinel present
    Missing,    // no file of that name
    Unreadable, // present but cannot be read
    Changed,    // digest differs; nothing was unscrambled
    NoContent,  // digest matches but the sentinel reads "Default"
};

struct DataFileLoad {
    DataFileStatus status = DataFileStatus::Missing;
    IniText ini;       // the plain text for Loaded and NoContent
    QString errorText; // the reason for Unreadable
    QString digest;    // the file's digest when it was read
};

// Reads, checks and unscrambles a data file in memory. `path` overrides the
// file's path (the data tool checks other folders). Writes nothing.
DataFileLoad loadDataFile(const DataFileInfo& info, const QString& path = QString());

// The message for a data file whose content is not the shipped one: a changed
// digest, or an entry the program needs that the file lacks.
QString changedFileMessage(const QString& path);

// The message a player sees for a failed load; empty for a good one.
QString dataFileMessage(const DataFileInfo& info, const DataFileLoad& load);

// Removes the plain INI file an older version of the program could leave
// beside a data file after an interrupted load: only a plain file, and only
// beside the data file itself or in a folder that holds the program's data
// (both paths taken in `installation`).
void removeLeftoverIni(const DataFileInfo& info, const Installation& installation);

// Caption of every data file error box.
inline constexpr char DataErrorCaption[] = "Attention - Error";

// A data file larger than this cannot be a shipped one; it is not read.
inline constexpr qint64 MaxDataFileSize = 16 * 1024 * 1024;

} // namespace zor
