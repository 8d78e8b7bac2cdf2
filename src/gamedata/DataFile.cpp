/*
 * Describes the three scrambled data files and turns one of them into plain INI text in memory. A
 * load passes its gates in a fixed order: one size-limited read, the digest check, the
 * unscrambling, then a probe for a sentinel key. The first gate that fails sets the status and
 * ends the load. The player's message is built separately from that status, and removing a
 * leftover plain copy needs no load before it.
 */
#include "DataFile.h"

#include "gamedata/DataSettings.h"
#include "gamedata/Installation.h"
#include "gamedata/RegularFile.h"

#include <QFile>
#include <QFileInfo>

namespace zor {

DataFileInfo monsterDataFile()
{
    // The values follow the field order of DataFileInfo, so a field added there needs its value at
    // the same place in all three descriptions.
    return {QStringLiteral("data/monster.tbr"),
            QStringLiteral("data/m.ini"),
            settings::TableKeyPair,
            QLatin1String(settings::MonsterFileDigest),
            QStringLiteral("monster1"),
            QStringLiteral("Name"),
            true};
}

DataFileInfo npcDataFile()
{
    return {QStringLiteral("data/npc.tbr"),
            QStringLiteral("data/n.ini"),
            settings::TableKeyPair,
            QLatin1String(settings::NpcFileDigest),
            QStringLiteral("npc1"),
            QStringLiteral("name"),
            true};
}

DataFileInfo questDataFile()
{
    // The quest file has a key pair of its own, and the false at the end makes its missing-file
    // message read "does not exist".
    return {QStringLiteral("data/questori.tbr"),
            QStringLiteral("data/questori.ini"),
            settings::QuestKeyPair,
            QLatin1String(settings::QuestFileDigest),
            QStringLiteral("Quest1"),
            QStringLiteral("aufg1text"),
            false};
}

DataFileLoad loadDataFile(const DataFileInfo& info, const QString& path)
{
    DataFileLoad load;
    const RegularFileRead file = readRegularFile(path.isEmpty() ? info.path : path, MaxDataFileSize);
    switch (file.status) {
    case RegularFileRead::Status::Read:
        break;
    case RegularFileRead::Status::Missing:
        load.status = DataFileStatus::Missing;
        return load;
    // An oversized file counts as changed without being hashed, so load.digest stays empty here,
    // unlike after a digest mismatch.
    case RegularFileRead::Status::TooLarge:
        load.status = DataFileStatus::Changed;
        return load;
    case RegularFileRead::Status::Folder:
    case RegularFileRead::Status::NotRegular:
    case RegularFileRead::Status::Failed:
        load.status = DataFileStatus::Unreadable;
        load.errorText = file.reason();
        return load;
    }
    // One read serves both the digest and the text, so the text checked is
    // the text used.
    const QByteArray& bytes = file.bytes;
    load.digest = bytesDigest(bytes);
    if (load.digest != info.expectedDigest) {
        load.status = DataFileStatus::Changed;
        return load;
    }
    load.ini = UnscrambleToIni(bytes, info.keys);
    // A lookup that finds nothing gives "Default", so a sentinel that is absent and one holding
    // that very word both end as NoContent. For the monsters the probe is Name in [monster1].
    load.status = load.ini.value(info.sentinelSection, info.sentinelKey) == QLatin1String(MissingIniValue)
                      ? DataFileStatus::NoContent
                      : DataFileStatus::Loaded;
    return load;
}

QString dataFileMessage(const DataFileInfo& info, const DataFileLoad& load)
{
    switch (load.status) {
    case DataFileStatus::Loaded:
        return {};
    case DataFileStatus::Missing:
        return QStringLiteral("The file \"%1\" %2. Please install the programm new!")
            .arg(info.path, info.missingReadsExists ? QStringLiteral("does not exists")
                                                    : QStringLiteral("does not exist"));
    case DataFileStatus::Unreadable:
        return QStringLiteral("The file \"%1\" cannot be read: %2").arg(info.path, load.errorText);
    // Oversized files get this message too, as they load as Changed.
    case DataFileStatus::Changed:
    case DataFileStatus::NoContent:
        break;
    }
    return changedFileMessage(info.path);
}

QString changedFileMessage(const QString& path)
{
    return QStringLiteral("The file \"%1\" was change. Please install the programm new!").arg(path);
}

void removeLeftoverIni(const DataFileInfo& info, const Installation& installation)
{
    if (info.leftoverIni.isEmpty()) return;
    // Only a plain file, and only in a folder that holds the program's own
    // data: a start in a stranger's folder deletes nothing there.
    const QString leftover = installation.dataPath(info.leftoverIni);
    const QFileInfo file(leftover);
    // isFile() follows a symbolic link to its target, so links need the second test.
    if (!file.isFile() || file.isSymLink()) return;
    const QString dataFile = installation.dataPath(info.path);
    // Both files must lie in one folder, as data/m.ini and data/monster.tbr do.
    if (file.absolutePath() != QFileInfo(dataFile).absolutePath()) return;
    // Either sign is enough, so the copy also goes when the data file itself is missing but the
    // folder holds other program data.
    if (QFileInfo(dataFile).isFile() || holdsProgramData(file.absolutePath())) QFile::remove(leftover);
}

} // namespace zor
