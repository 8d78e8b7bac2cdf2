#include "QuestProgress.h"

#include "gamedata/Ansi.h"
#include "gamedata/DataSettings.h"
#include "gamedata/ScrambledIniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The writer puts the name on the second line of the file, right below the
// [Charaktername] header, so it is always scrambled with this line's key.
constexpr qsizetype NameLine = 1;

bool breaksLine(char scrambled)
{
    return scrambled == '\r' || scrambled == '\n' || scrambled == '\0';
}

QString describeCharacter(const QString& character)
{
    QString code;
    for (const char32_t c : character.toUcs4())
        code = QStringLiteral("U+%1").arg(quint32(c), 4, 16, QLatin1Char('0')).toUpper();
    const QChar first = character.front();
    const bool visible =
        character.size() > 1 || (first.isPrint() && first.category() != QChar::Other_Format &&
                                 first.category() != QChar::Separator_Space);
    return visible ? QStringLiteral("\"%1\" (%2)").arg(character, code) : code;
}

} // namespace

bool QuestProgressRecord::isDone() const
{
    return done() == QLatin1String(StatusFinished);
}

bool QuestProgressRecord::isStepDone(int k) const
{
    return step(k) == QLatin1String(StatusFinished);
}

QString questStatusKey(int index)
{
    return index == 0 ? QStringLiteral("a") : QStringLiteral("t%1").arg(index);
}

QuestProgress::QuestProgress()
{
    reset();
}

void QuestProgress::reset()
{
    for (QuestProgressRecord& record : m_records)
        record.status.fill(QString::fromLatin1(StatusOpen));
}

zor::IniText QuestProgress::toIni(const QString& name) const
{
    zor::IniText ini;
    ini.setValue(CharacterSection, CharacterKey, name);
    for (int n = 1; n <= QuestCount; ++n) {
        const QString section = questSectionName(n);
        for (int i = 0; i < QuestProgressRecord::StatusCount; ++i)
            ini.setValue(section, questStatusKey(i), record(n).status[i]);
    }
    return ini;
}

QuestProgress::ReadResult QuestProgress::fromIni(const zor::IniText& ini)
{
    ReadResult result;
    result.readable = true;
    result.name = ini.value(CharacterSection, CharacterKey);
    for (int n = 1; n <= QuestCount; ++n) {
        const QString section = questSectionName(n);
        for (int i = 0; i < QuestProgressRecord::StatusCount; ++i)
            record(n).status[i] = ini.value(section, questStatusKey(i));
    }
    result.valid = record(1).done() != QLatin1String(zor::MissingIniValue);
    return result;
}

QuestProgress::ReadResult QuestProgress::read(const QString& path)
{
    ReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    if (file.size() > MaxQuestProfileSize) {
        // Far too large for a profile: read as a file that is not one.
        result.readable = true;
        result.name = QString::fromLatin1(zor::MissingIniValue);
        for (QuestProgressRecord& record : m_records)
            record.status.fill(QString::fromLatin1(zor::MissingIniValue));
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    return fromIni(zor::UnscrambleToIni(bytes, zor::settings::TableKeyPair));
}

QByteArray QuestProgress::toFileBytes(const QString& name, QString* problem) const
{
    const QString nameProblem = characterNameProblem(name);
    if (!nameProblem.isEmpty()) {
        if (problem) *problem = nameProblem;
        return {};
    }
    QList<QByteArray> lines = toIni(name).lines();
    // Status texts are written back as they were read; one that came from
    // another line of another file could still hold a byte this line's key
    // turns into a line break.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const char key = char(zor::lineKey(zor::settings::TableKeyPair, i));
        for (const char c : std::as_const(lines[i])) {
            if (!breaksLine(char(c ^ key))) continue;
            if (problem)
                *problem =
                    QStringLiteral("The quest profile cannot be saved: the line \"%1\" holds a character "
                                   "that a quest profile cannot store.")
                        .arg(zor::fromAnsi(lines[i]));
            return {};
        }
    }
    zor::scrambleLines(lines, zor::settings::TableKeyPair);
    return zor::joinLines(lines);
}

QString QuestProgress::write(const QString& path, const QString& name) const
{
    QString problem;
    const QByteArray bytes = toFileBytes(name, &problem);
    if (bytes.isEmpty()) return problem;
    QSaveFile file(path);
    // The explicit flush matters: when the disk takes only part of the file,
    // closing it does not report that, and the commit would put the cut-off
    // file in place of the old one.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return {};
    const QString reason = file.errorString();
    if (reason.isEmpty() || reason == QLatin1String("Unknown error"))
        return QStringLiteral("Only part of the profile could be written; the disk may be full.");
    return reason;
}

QString unstorableNameCharacters(const QString& name)
{
    const char key = char(zor::lineKey(zor::settings::TableKeyPair, NameLine));
    QString found;
    for (qsizetype i = 0; i < name.size(); ++i) {
        QString character = name.mid(i, 1);
        if (name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate())
            character = name.mid(i++, 2);
        bool storable = false;
        if (character.size() == 1) {
            const QByteArray byte = zor::toAnsi(character);
            const bool inCodePage = zor::fromAnsi(byte) == character;
            storable = inCodePage && !breaksLine(byte[0]) && !breaksLine(char(byte[0] ^ key));
        }
        if (!storable && !found.contains(character)) found += character;
    }
    return found;
}

QString characterNameProblem(const QString& name)
{
    const QString bad = unstorableNameCharacters(name);
    if (bad.isEmpty()) return {};
    QStringList described;
    for (qsizetype i = 0; i < bad.size(); ++i) {
        const qsizetype length = bad[i].isHighSurrogate() && i + 1 < bad.size() ? 2 : 1;
        described += describeCharacter(bad.mid(i, length));
        i += length - 1;
    }
    return QStringLiteral("The character name cannot be saved: a quest profile cannot store %1 %2. "
                          "Please change the name; the profile has not been saved.")
        .arg(described.size() == 1 ? QStringLiteral("the character") : QStringLiteral("the characters"),
             described.join(QStringLiteral(", ")));
}
