#include "DataFile.h"

#include "gamedata/DataSettings.h"

#include <QFile>
#include <QFileInfo>

namespace zor {

DataFileSpec monsterDataFile()
{
    return {QStringLiteral("data/monster.tbr"),
            QStringLiteral("data/m.ini"),
            settings::TableKeyPair,
            QLatin1String(settings::MonsterFileDigest),
            QStringLiteral("monster1"),
            QStringLiteral("Name"),
            true};
}

DataFileSpec npcDataFile()
{
    return {QStringLiteral("data/npc.tbr"),
            QStringLiteral("data/n.ini"),
            settings::TableKeyPair,
            QLatin1String(settings::NpcFileDigest),
            QStringLiteral("npc1"),
            QStringLiteral("name"),
            true};
}

DataFileSpec questDataFile()
{
    return {QStringLiteral("data/questori.tbr"),
            QStringLiteral("data/questori.ini"),
            settings::QuestKeyPair,
            QLatin1String(settings::QuestFileDigest),
            QStringLiteral("Quest1"),
            QStringLiteral("aufg1text"),
            false};
}

DataFileLoad loadDataFile(const DataFileSpec& spec, const QString& path)
{
    DataFileLoad load;
    QFile file(path.isEmpty() ? spec.path : path);
    if (!QFileInfo::exists(file.fileName())) {
        load.status = DataFileStatus::Missing;
        return load;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        load.status = DataFileStatus::Unreadable;
        load.errorText = file.errorString();
        return load;
    }
    if (file.size() > MaxDataFileSize) {
        load.status = DataFileStatus::Changed;
        return load;
    }
    // One read serves both the digest and the text, so the text checked is
    // the text used.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        load.status = DataFileStatus::Unreadable;
        load.errorText = file.errorString();
        return load;
    }
    load.digest = bytesDigest(bytes);
    if (load.digest != spec.expectedDigest) {
        load.status = DataFileStatus::Changed;
        return load;
    }
    load.ini = UnscrambleToIni(bytes, spec.keys);
    load.status = load.ini.value(spec.sentinelSection, spec.sentinelKey) == QLatin1String(MissingIniValue)
                      ? DataFileStatus::NoContent
                      : DataFileStatus::Loaded;
    return load;
}

QString dataFileMessage(const DataFileSpec& spec, const DataFileLoad& load)
{
    switch (load.status) {
    case DataFileStatus::Loaded:
        return {};
    case DataFileStatus::Missing:
        return QStringLiteral("The file \"%1\" %2. Please install the programm new!")
            .arg(spec.path, spec.missingReadsExists ? QStringLiteral("does not exists")
                                                    : QStringLiteral("does not exist"));
    case DataFileStatus::Unreadable:
        return QStringLiteral("The file \"%1\" cannot be read: %2").arg(spec.path, load.errorText);
    case DataFileStatus::Changed:
    case DataFileStatus::NoContent:
        break;
    }
    return QStringLiteral("The file \"%1\" was change. Please install the programm new!").arg(spec.path);
}

void removeLeftoverIni(const DataFileSpec& spec)
{
    if (!spec.leftoverIni.isEmpty()) QFile::remove(spec.leftoverIni);
}

} // namespace zor
