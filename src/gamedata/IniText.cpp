#include "IniText.h"

#include "Ansi.h"
#include "RegularFile.h"
#include "ScrambledIniFile.h"

#include <QSaveFile>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace zor {

namespace {

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    QByteArrayView name;
    QByteArrayView value;  // raw: trimmed, still quoted, not cut
    qsizetype valueAt = 0; // where the text after the equals sign starts
};

// The blanks trimmed from lines, names and values: white space, and the DOS
// end-of-file byte 0x1A, which the Windows profile functions also skip.
constexpr std::array<bool, 256> BlankBytes = [] {
    std::array<bool, 256> blank{};
    for (const char c : {' ', '\t', '\n', '\v', '\f', '\r', '\x1A'})
        blank[static_cast<unsigned char>(c)] = true;
    return blank;
}();

bool isBlank(char c)
{
    return BlankBytes[static_cast<unsigned char>(c)];
}

QByteArrayView trimBlanks(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

ParsedLine parseLine(QByteArrayView line)
{
    ParsedLine parsed;
    const QByteArrayView text = trimBlanks(line);
    if (text.startsWith('[')) {
        // The name ends at the last closing bracket of the line, as the
        // Windows profile functions read it: "[a]]" is the section "a]".
        const qsizetype close = text.lastIndexOf(']');
        if (close > 0) {
            parsed.kind = LineKind::Section;
            parsed.name = trimBlanks(text.sliced(1, close - 1));
            return parsed;
        }
    }
    const qsizetype equals = line.indexOf('=');
    if (equals < 0) return parsed;
    parsed.kind = LineKind::Key;
    parsed.name = trimBlanks(line.first(equals));
    parsed.valueAt = equals + 1;
    parsed.value = trimBlanks(line.sliced(equals + 1));
    return parsed;
}

bool isQuoted(QByteArrayView value)
{
    return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
           value.back() == value.front();
}

// Names compare without regard to case: the index holds them case-folded, as
// UTF-8. Names are nearly always ASCII, which folds byte by byte.
template <typename Char> bool isAscii(const Char* data, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i)
        if (std::make_unsigned_t<Char>(data[i]) >= 0x80) return false;
    return true;
}

template <typename Char> void appendFoldedAscii(QByteArray& out, const Char* data, qsizetype size)
{
    const qsizetype at = out.size();
    out.resize(at + size);
    char* folded = out.data() + at;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = char(data[i]);
        folded[i] = (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
    }
}

void appendFolded(QByteArray& out, QStringView name)
{
    if (isAscii(name.utf16(), name.size()))
        appendFoldedAscii(out, name.utf16(), name.size());
    else
        out += name.toString().toCaseFolded().toUtf8();
}

void appendFolded(QByteArray& out, QByteArrayView name)
{
    if (isAscii(name.data(), name.size()))
        appendFoldedAscii(out, name.data(), name.size());
    else
        out += fromAnsi(name).toCaseFolded().toUtf8();
}

template <typename Name> QByteArray foldName(Name name)
{
    QByteArray folded;
    appendFolded(folded, name);
    return folded;
}

// A key's id: its section's folded name, preceded by its length so that no
// pair of names can give another pair's id, then the key's folded name.
template <typename Name> void appendKeyId(QByteArray& out, QByteArrayView foldedSection, Name key)
{
    const qint32 length = qint32(foldedSection.size());
    out.append(reinterpret_cast<const char*>(&length), sizeof length);
    out.append(foldedSection);
    appendFolded(out, key);
}

template <typename Name> QByteArray makeKeyId(QByteArrayView foldedSection, Name key)
{
    QByteArray id;
    id.reserve(qsizetype(sizeof(qint32)) + foldedSection.size() + key.size());
    appendKeyId(id, foldedSection, key);
    return id;
}

QString valueText(QByteArrayView raw)
{
    QByteArrayView value = raw;
    if (isQuoted(value)) value = value.sliced(1, value.size() - 2);
    if (value.size() > IniText::MaxValueLength) value = value.first(IniText::MaxValueLength);
    return fromAnsi(value);
}

// A name or value that goes into one line of the text, added to `out`.
void appendLineSafe(QByteArray& out, QStringView text)
{
    const qsizetype start = out.size();
    appendAnsi(out, text);
    for (char* c = out.data() + start; c != out.data() + out.size(); ++c)
        if (*c == '\r' || *c == '\n' || *c == '\0') *c = ' ';
}

QByteArray lineSafe(QStringView text)
{
    QByteArray bytes;
    appendLineSafe(bytes, text);
    return bytes;
}

// A value as it goes into its line: one that a read would trim or unquote is
// enclosed in double quotes, so it reads back as it was written.
void appendValue(QByteArray& out, QStringView value)
{
    const qsizetype start = out.size();
    appendLineSafe(out, value);
    const QByteArrayView written(out.constData() + start, out.size() - start);
    if (trimBlanks(written).size() != written.size() || isQuoted(written)) {
        out.insert(start, '"');
        out += '"';
    }
}

QByteArray valueBytes(QStringView value)
{
    QByteArray bytes;
    appendValue(bytes, value);
    return bytes;
}

QByteArray sectionHeader(const QByteArray& name)
{
    return '[' + name + ']';
}

// Windows reads a text as lines ending at LF (a CR before it belongs to the
// line break); only a text with no further LF breaks at a lone CR. A lone CR
// inside a CR LF text is part of its line. Reading stops at the first NUL byte.
QList<QByteArray> plainTextLines(QByteArrayView bytes)
{
    qsizetype end = bytes.indexOf('\0');
    if (end < 0) end = bytes.size();
    const QByteArrayView text = bytes.first(end);
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < end) {
        qsizetype lineEnd = text.indexOf('\n', start);
        qsizetype next = lineEnd + 1;
        if (lineEnd >= 0) {
            if (lineEnd > start && text[lineEnd - 1] == '\r') --lineEnd;
        } else {
            lineEnd = text.indexOf('\r', start);
            next = lineEnd + 1;
            if (lineEnd < 0) lineEnd = next = end;
        }
        lines.append(text.sliced(start, lineEnd - start).toByteArray());
        start = next;
    }
    return lines;
}

} // namespace

IniText::IniText(QList<QByteArray> lines)
    : m_lines(std::move(lines))
{
    buildIndex();
}

IniText IniText::fromBytes(QByteArrayView bytes)
{
    // A byte order mark an editor put before the text is no part of the first
    // line; it is written back as it was.
    const bool mark = bytes.startsWith(Utf8ByteOrderMark);
    IniText ini(plainTextLines(mark ? bytes.sliced(3) : bytes));
    ini.m_byteOrderMark = mark;
    return ini;
}

void IniText::buildIndex()
{
    m_sectionEnds.clear();
    m_keys.clear();
    m_keys.reserve(size_t(m_lines.size()));
    m_ids.clear();
    qsizetype idBytes = 0;
    for (const QByteArray& line : std::as_const(m_lines))
        idBytes += line.size() + qsizetype(sizeof(qint32));
    m_ids.reserve(idBytes);
    // The section whose keys count: none before the first section and in a
    // repeated one.
    QByteArray current;
    bool counting = false;
    qsizetype lastLine = 0;
    const auto endSection = [&] {
        if (counting) m_sectionEnds.insert(current, lastLine);
    };
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const ParsedLine parsed = parseLine(m_lines[i]);
        if (parsed.kind == LineKind::Section) {
            endSection();
            current = foldName(parsed.name);
            counting = !m_sectionEnds.contains(current);
            lastLine = i;
            // Taken now, so that a repeat of it later in the text is known.
            if (counting) m_sectionEnds.insert(current, i);
        } else if (parsed.kind == LineKind::Key && counting) {
            const qsizetype at = m_ids.size();
            appendKeyId(m_ids, current, parsed.name);
            m_keys.push_back({at, m_ids.size() - at, i});
            lastLine = i;
        }
    }
    endSection();
    // By id, and of a key that occurs twice the first occurrence only.
    const auto byId = [this](const KeyEntry& a, const KeyEntry& b) { return idOf(a) < idOf(b); };
    std::stable_sort(m_keys.begin(), m_keys.end(), byId);
    const auto sameId = [this](const KeyEntry& a, const KeyEntry& b) { return idOf(a) == idOf(b); };
    m_keys.erase(std::unique(m_keys.begin(), m_keys.end(), sameId), m_keys.end());
}

const IniText::KeyEntry* IniText::findKey(QByteArrayView id) const
{
    const auto k =
        std::lower_bound(m_keys.cbegin(), m_keys.cend(), id,
                         [this](const KeyEntry& key, QByteArrayView wanted) { return idOf(key) < wanted; });
    return k != m_keys.cend() && idOf(*k) == id ? &*k : nullptr;
}

void IniText::addKey(QByteArrayView id, qsizetype line)
{
    const qsizetype at = m_ids.size();
    m_ids.append(id);
    const KeyEntry key{at, id.size(), line};
    const auto place =
        std::lower_bound(m_keys.begin(), m_keys.end(), key,
                         [this](const KeyEntry& a, const KeyEntry& b) { return idOf(a) < idOf(b); });
    m_keys.insert(place, key);
}

std::optional<QString> IniText::find(QStringView section, QStringView key) const
{
    // Names in ASCII, as nearly all are, make their id on the stack.
    const KeyEntry* found = nullptr;
    if (isAscii(section.utf16(), section.size()) && isAscii(key.utf16(), key.size())) {
        QVarLengthArray<char, 256> id(qsizetype(sizeof(qint32)) + section.size() + key.size());
        const qint32 length = qint32(section.size());
        std::memcpy(id.data(), &length, sizeof length);
        char* out = id.data() + sizeof length;
        for (const QStringView name : {section, key})
            for (const QChar c : name) {
                const char byte = char(c.unicode());
                *out++ = (byte >= 'A' && byte <= 'Z') ? char(byte + ('a' - 'A')) : byte;
            }
        found = findKey(QByteArrayView(id.constData(), id.size()));
    } else {
        found = findKey(keyId(section, key));
    }
    if (!found) return std::nullopt;
    return valueAt(found->line);
}

QByteArray IniText::keyId(QStringView section, QStringView key)
{
    return makeKeyId(foldName(section), key);
}

QString IniText::value(QStringView section, QStringView key) const
{
    // A literal: a missing key costs no allocation.
    static_assert(std::string_view(MissingIniValue) == "Default");
    return find(section, key).value_or(QStringLiteral("Default"));
}

bool IniText::hasSection(QStringView section) const
{
    return m_sectionEnds.contains(foldName(section));
}

void IniText::setValue(QStringView section, QStringView key, QStringView value)
{
    const QByteArray sectionBytes = lineSafe(section);
    const QByteArray keyBytes = lineSafe(key);
    const QByteArray valueLine = valueBytes(value);
    const QByteArray sectionName = foldName(QByteArrayView(sectionBytes));

    auto s = m_sectionEnds.find(sectionName);
    const QByteArray id = makeKeyId(sectionName, QByteArrayView(keyBytes));
    if (s == m_sectionEnds.end()) {
        m_lines.append(sectionHeader(sectionBytes));
        m_lines.append(keyBytes + '=' + valueLine);
        m_sectionEnds.insert(sectionName, m_lines.size() - 1);
        addKey(id, m_lines.size() - 1);
        return;
    }
    if (const KeyEntry* found = findKey(id)) {
        // Keep the line up to its equals sign as it is; only the value changes.
        QByteArray& line = m_lines[found->line];
        line = line.first(parseLine(line).valueAt) + valueLine;
        return;
    }
    const qsizetype at = *s + 1;
    m_lines.insert(at, keyBytes + '=' + valueLine);
    if (at == m_lines.size() - 1) {
        // Added at the very end: no other line moved.
        addKey(id, at);
        *s = at;
    } else {
        buildIndex();
    }
}

void IniText::appendSectionLine(QByteArray& out, QStringView section)
{
    out += '[';
    appendLineSafe(out, section);
    out += ']';
}

void IniText::appendKeyLine(QByteArray& out, QStringView key, QStringView value)
{
    appendLineSafe(out, key);
    out += '=';
    appendValue(out, value);
}

QByteArray IniText::toBytes() const
{
    const QByteArray text = joinLines(m_lines);
    return m_byteOrderMark ? QByteArray(Utf8ByteOrderMark) + text : text;
}

QString IniText::valueAt(qsizetype line) const
{
    return valueText(parseLine(m_lines[line]).value);
}

QString ReadIniValue(const QString& path, const QString& section, const QString& key)
{
    const RegularFileRead file = readRegularFile(path, MaxIniFileSize);
    if (!file.ok()) return QString::fromLatin1(MissingIniValue);
    return IniText::fromBytes(file.bytes).value(section, key);
}

bool WriteIniValue(const QString& path, const QString& section, const QString& key, const QString& value,
                   QString* error)
{
    IniText ini;
    const RegularFileRead existing = readRegularFile(path, MaxIniFileSize);
    if (existing.ok()) {
        ini = IniText::fromBytes(existing.bytes);
    } else if (existing.status != RegularFileRead::Status::Missing) {
        if (error) *error = existing.reason();
        return false;
    }
    ini.setValue(section, key, value);
    QSaveFile file(path);
    const QByteArray bytes = ini.toBytes();
    // Without the flush a disk that takes only part of the text goes
    // unnoticed, and the commit puts the cut-off file in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        !file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace zor
