#include "QuestProgress.h"

#include "gamedata/Ansi.h"
#include "gamedata/DataSettings.h"
#include "gamedata/RegularFile.h"
#include "gamedata/ScrambledIniFile.h"

#include <QLocale>
#include <QSaveFile>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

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
    // Literals: a profile's 408 keys are named on every read and write.
    switch (index) {
    case 0:
        return QStringLiteral("a");
    case 1:
        return QStringLiteral("t1");
    case 2:
        return QStringLiteral("t2");
    case 3:
        return QStringLiteral("t3");
    case 4:
        return QStringLiteral("t4");
    case 5:
        return QStringLiteral("t5");
    }
    return QStringLiteral("t%1").arg(index);
}

QuestProgress::QuestProgress()
{
    reset();
}

void QuestProgress::reset()
{
    const QString open = QString::fromLatin1(StatusOpen);
    for (QuestProgressRecord& record : m_records)
        record.status.fill(open);
}

namespace {

// The quest sections' header lines as the writer writes them, each with its
// line break, made once rather than on every write.
const std::array<QByteArray, QuestCount>& sectionLines()
{
    static const std::array<QByteArray, QuestCount> lines = [] {
        std::array<QByteArray, QuestCount> all;
        for (int n = 1; n <= QuestCount; ++n) {
            QByteArray& line = all[size_t(n - 1)];
            zor::IniText::appendSectionLine(line, questSectionName(n));
            line += "\r\n";
        }
        return all;
    }();
    return lines;
}

// The 408 status keys' ids in an INI text (IniText::keyId), record by
// record and status by status, made once.
constexpr size_t StatusKeyCount = size_t(QuestCount) * QuestProgressRecord::StatusCount;

const std::array<QByteArray, StatusKeyCount>& statusKeyIds()
{
    static const std::array<QByteArray, StatusKeyCount> ids = [] {
        std::array<QByteArray, StatusKeyCount> all;
        size_t k = 0;
        for (int n = 1; n <= QuestCount; ++n) {
            const QString section = questSectionName(n);
            for (int i = 0; i < QuestProgressRecord::StatusCount; ++i)
                all[k++] = zor::IniText::keyId(section, questStatusKey(i));
        }
        return all;
    }();
    return ids;
}

} // namespace

QuestProgress::ReadResult QuestProgress::fromIni(const zor::IniText& ini)
{
    ReadResult result;
    result.readable = true;
    result.name = ini.value(CharacterSection, CharacterKey);
    // A missing key reads "Default".
    const QString missing = QString::fromLatin1(zor::MissingIniValue);
    // The keys are found by their ids, made once: no names are folded for
    // a read.
    const auto& ids = statusKeyIds();
    // Nearly every status is "true" or "false": the last few texts read are
    // shared by the statuses with the same bytes, rather than made anew for
    // each of them.
    struct Recent {
        QByteArrayView bytes;
        QString text;
    };
    std::array<Recent, 4> recent;
    size_t filled = 0;
    size_t nextRecent = 0;
    auto id = ids.cbegin();
    for (QuestProgressRecord& record : m_records) {
        for (QString& status : record.status) {
            const std::optional<QByteArrayView> raw = ini.rawValueById(*id++);
            if (!raw) {
                status = missing;
                continue;
            }
            const QByteArrayView bytes = *raw;
            const auto end = recent.begin() + filled;
            auto known =
                std::find_if(recent.begin(), end, [bytes](const Recent& r) { return r.bytes == bytes; });
            if (known == end) {
                const size_t slot = nextRecent;
                nextRecent = (slot + 1) % recent.size();
                filled = std::max(filled, slot + 1);
                known = recent.begin() + slot;
                *known = {bytes, zor::IniText::valueOf(bytes)};
            }
            status = known->text;
        }
    }
    result.valid = record(1).done() != QLatin1String(zor::MissingIniValue);
    return result;
}

QuestProgress::ReadResult QuestProgress::read(const QString& path)
{
    ReadResult result;
    const zor::RegularFileRead file = zor::readRegularFile(path, MaxQuestProfileSize);
    if (file.status == zor::RegularFileRead::Status::TooLarge) {
        // Far too large for a profile: read as a file that is not one.
        result.readable = true;
        result.name = QString::fromLatin1(zor::MissingIniValue);
        for (QuestProgressRecord& record : m_records)
            record.status.fill(QString::fromLatin1(zor::MissingIniValue));
        return result;
    }
    if (!file.ok()) {
        result.error = file.reason();
        return result;
    }
    return fromIni(zor::UnscrambleToIni(file.bytes, zor::settings::TableKeyPair));
}

QByteArray QuestProgress::toFileBytes(const QString& name, QString* problem) const
{
    const QString nameProblem = characterNameProblem(name);
    if (!nameProblem.isEmpty()) {
        if (problem) *problem = nameProblem;
        return {};
    }
    // Each line of the plain text is scrambled in place, in the one buffer
    // of the whole file; a plain line holds no CR, LF or NUL byte.
    QByteArray bytes = plainText(name);
    qsizetype lines = 0;
    for (qsizetype start = 0; start < bytes.size(); ++lines) {
        const qsizetype end = bytes.indexOf('\r', start);
        zor::scrambleBytes(bytes.data() + start, end - start,
                           zor::lineKey(zor::settings::TableKeyPair, lines));
        start = end + 2;
    }
    // Status texts are written back as they were read; one that came from
    // another line of another file could still hold a byte this line's key
    // turns into a line break. Then the file holds more than its line breaks.
    if (bytes.count('\r') == lines && bytes.count('\n') == lines && !bytes.contains('\0')) return bytes;
    if (problem) {
        const QList<QByteArray> plain = zor::splitLines(plainText(name));
        const std::optional<zor::BytePosition> fault =
            zor::firstUnscramblableByte(plain, zor::settings::TableKeyPair);
        *problem = QStringLiteral("The quest profile cannot be saved: the line \"%1\" holds a "
                                  "character that a quest profile cannot store.")
                       .arg(zor::fromAnsi(plain.value(fault ? fault->line : 0)));
    }
    return {};
}

QByteArray QuestProgress::plainText(const QString& name) const
{
    // Section Charaktername, then Quest1 .. Quest59 and EventQuest1 ..
    // EventQuest9 with the keys a, t1 .. t5, in this order, as
    // IniText::setValue() writes them.
    qsizetype size = 64 + name.size();
    for (const QuestProgressRecord& record : m_records)
        for (const QString& status : record.status)
            size += 8 + status.size();
    QByteArray bytes;
    bytes.reserve(size + QuestCount * 16);
    zor::IniText::appendSectionLine(bytes, CharacterSection);
    bytes += "\r\n";
    zor::IniText::appendKeyLine(bytes, CharacterKey, name);
    bytes += "\r\n";
    // A status read from a file shares its text with the statuses of the
    // same text (see fromIni()): a key's line for a text it had just before
    // is copied rather than made again. Nearly every status is "true" or
    // "false".
    struct Written {
        QString status;
        qsizetype from = 0;
        qsizetype size = 0;
    };
    std::array<std::array<Written, 2>, QuestProgressRecord::StatusCount> written;
    const std::array<QByteArray, QuestCount>& sections = sectionLines();
    for (int n = 1; n <= QuestCount; ++n) {
        bytes += sections[size_t(n - 1)];
        for (int i = 0; i < QuestProgressRecord::StatusCount; ++i) {
            const QString& status = record(n).status[i];
            std::array<Written, 2>& before = written[size_t(i)];
            const auto same = std::find_if(before.cbegin(), before.cend(), [&status](const Written& w) {
                return w.size > 0 && w.status.isSharedWith(status);
            });
            if (same != before.cend()) {
                // Through a copy: the line lies in the array it is added to.
                QVarLengthArray<char, 64> line;
                line.append(bytes.constData() + same->from, same->size);
                bytes.append(line.constData(), line.size());
            } else {
                const qsizetype from = bytes.size();
                zor::IniText::appendKeyLine(bytes, questStatusKey(i), status);
                bytes += "\r\n";
                before[1] = std::exchange(before[0], Written{status, from, bytes.size() - from});
            }
        }
    }
    return bytes;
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
        // An ASCII character is its own byte: most names need no more.
        const char16_t code = name[i].unicode();
        if (code < 0x80 && !breaksLine(char(code)) && !breaksLine(char(code ^ key))) continue;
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

namespace {

// The characters the INI reader trims from the ends of a value.
bool isTrimmedBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' ||
           c == QChar(0x1A);
}

// What keeps a name of storable characters from reading back as it was
// written: the reader trims blanks, removes one pair of enclosing quotes and
// cuts values at 2047 characters. Empty when nothing does.
QString nameShapeProblem(const QString& name)
{
    if (name.size() > zor::IniText::MaxValueLength)
        return QStringLiteral("a name longer than %1 characters (this one has %2)")
            .arg(QLocale(QLocale::English).toString(zor::IniText::MaxValueLength))
            .arg(QLocale(QLocale::English).toString(name.size()));
    if (name.isEmpty()) return {};
    const bool blankFirst = isTrimmedBlank(name.front());
    const bool blankLast = isTrimmedBlank(name.back());
    if (blankFirst && blankLast) return QStringLiteral("a name that begins and ends with a blank");
    if (blankFirst) return QStringLiteral("a name that begins with a blank");
    if (blankLast) return QStringLiteral("a name that ends with a blank");
    if (name.size() >= 2 && (name.front() == u'"' || name.front() == u'\'') && name.back() == name.front())
        return QStringLiteral("a name enclosed in quotes (%1...%1)").arg(name.front());
    return {};
}

} // namespace

QString characterNameProblem(const QString& name)
{
    const QString bad = unstorableNameCharacters(name);
    QString what;
    if (!bad.isEmpty()) {
        QStringList described;
        for (qsizetype i = 0; i < bad.size(); ++i) {
            const qsizetype length = bad[i].isHighSurrogate() && i + 1 < bad.size() ? 2 : 1;
            described += describeCharacter(bad.mid(i, length));
            i += length - 1;
        }
        what = QStringLiteral("%1 %2").arg(described.size() == 1 ? QStringLiteral("the character")
                                                                 : QStringLiteral("the characters"),
                                           described.join(QStringLiteral(", ")));
    } else {
        what = nameShapeProblem(name);
        if (what.isEmpty()) return {};
    }
    return QStringLiteral("The character name cannot be saved: a quest profile cannot store %1. "
                          "Please change the name; the profile has not been saved.")
        .arg(what);
}
