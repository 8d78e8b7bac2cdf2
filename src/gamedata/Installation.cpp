/*
 * Picks the folder the data are read from and the folder the player's own files go to.
 * findInstallation() tries the program's folder, then the shared one, and fills an Installation;
 * the path methods later turn its fields into paths without checking the disk, the working
 * directory standing in for an empty field.
 */
#include "Installation.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace zor {

namespace {

// A folder the program may write its profiles into: the user's own, and
// writable by the user.
bool ownWritableFolder(const QString& folder)
{
    struct stat st {};
    const QByteArray native = QFile::encodeName(folder);
    // The owner check is needed beside access(), since root may write almost anywhere: for root,
    // another user's folder passes access() but fails here.
    return ::stat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           ::access(native.constData(), W_OK) == 0;
}

} // namespace

bool holdsProgramData(const QString& dataFolder)
{
    const QDir dir(dataFolder);
    for (const char* name : {"monster.tbr", "npc.tbr", "questori.tbr"}) {
        // One file is enough, so an incomplete data folder still counts as found.
        if (QFileInfo(dir.filePath(QLatin1String(name))).isFile()) return true;
    }
    return false;
}

Installation findInstallation(const QString& programFolder, const QString& userDataFolder)
{
    const QDir program(programFolder);
    const QString shared = QDir::cleanPath(program.filePath(QStringLiteral(ZOR_SHARE_FROM_PROGRAM)));
    Installation found;
    if (holdsProgramData(program.filePath(QStringLiteral("data")))) {
        found.dataFolder = program.absolutePath();
        found.portable = true;
    } else if (holdsProgramData(QDir(shared).filePath(QStringLiteral("data")))) {
        found.dataFolder = shared;
    } else {
        found.dataFolder = program.absolutePath();
    }
    // A portable copy its user cannot write to still reads its data there and stays marked
    // portable; only the three paths below move to userDataFolder.
    const QDir own(found.portable && ownWritableFolder(found.dataFolder) ? found.dataFolder : userDataFolder);
    found.profileFolder = own.filePath(QStringLiteral("questprofile"));
    found.settingsFile = own.filePath(QStringLiteral("zor-world.ini"));
    found.marksFile = own.filePath(QStringLiteral("marks.json"));
    return found;
}

QString Installation::settingsPath() const
{
    return settingsFile.isEmpty() ? QDir::current().absoluteFilePath(QStringLiteral("zor-world.ini"))
                                  : settingsFile;
}

QString Installation::marksPath() const
{
    return marksFile.isEmpty() ? QDir::current().absoluteFilePath(QStringLiteral("marks.json")) : marksFile;
}

QString Installation::dataPath(const QString& path) const
{
    if (dataFolder.isEmpty() || QDir::isAbsolutePath(path)) return path;
    return QDir(dataFolder).filePath(path);
}

QString Installation::questProfileFolder() const
{
    return profileFolder.isEmpty() ? QDir::current().absoluteFilePath(QStringLiteral("questprofile"))
                                   : profileFolder;
}

} // namespace zor
