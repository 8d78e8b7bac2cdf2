#pragma once

#include <QString>

namespace zor {

// Where this copy of the program finds its data files and keeps the quest
// profiles.
// The default value is the working directory, as relative paths: the folder
// the tests run in.
struct Installation {
    QString dataFolder;    // the folder that holds data/; empty: the working directory
    QString profileFolder; // the quest profiles; empty: questprofile/ below the working directory
    bool portable = false; // the data lie beside the program
    // The player's remembered choices (an INI file); empty: zor-world.ini in
    // the working directory.
    QString settingsFile;
    // The player's marks on the maps (a JSON file); empty: marks.json in the
    // working directory.
    QString marksFile;

    // A path such as "data/monster.tbr" in this installation; absolute paths
    // stay as they are.
    QString dataPath(const QString& path) const;
    // The quest profiles' folder, as an absolute path.
    QString questProfileFolder() const;
    // The settings file, as an absolute path.
    QString settingsPath() const;
    // The marks file, as an absolute path.
    QString marksPath() const;
};

// Looks for the data of the program that lives in `programFolder`: beside it
// (a portable folder: data/ next to the program), else in the share folder of
// its prefix (bin/../share/zor-world/data). When neither holds data, the
// program folder is named, so the player reads which file is missing.
// Profiles stay beside the program in a portable folder that the user owns
// and can write; otherwise they go to `userDataFolder`/questprofile, so that
// nothing is ever written into a folder of the system or of someone else.
// The settings file zor-world.ini and the marks file marks.json lie beside
// the profiles' folder.
Installation findInstallation(const QString& programFolder, const QString& userDataFolder);

// True when `dataFolder` (a folder named data) holds one of the program's
// data files: only such a folder is the program's to tidy up.
bool holdsProgramData(const QString& dataFolder);

} // namespace zor
