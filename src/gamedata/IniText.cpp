#include "IniText.h"

#include "Ansi.h"
#include "RegularFile.h"
#include "ScrambledIniFile.h"

#include <QSaveFile>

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
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '\x1A';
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

template <typename Char> QByteArray foldAscii(const Char* data, qsizetype size)
{
    QByteArray folded(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) {
        const char c = char(data[i]);
        folded[i] = (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
    }
    return folded;
}

QByteArray foldName(QStringView name)
{
    if (isAscii(name.utf16(), name.size())) return foldAscii(name.utf16(), name.size());
    return name.toString().toCaseFolded().toUtf8();
}

QByteArray foldName(QByteArrayView name)
{
    if (isAscii(name.data(), name.size())) return foldAscii(name.data(), name.size());
    return fromAnsi(name).toCaseFolded().toUtf8();
}

QString valueText(QByteArrayView raw)
{
    QByteArrayView value = raw;
    if (isQuoted(value)) value = value.sliced(1, value.size() - 2);
    if (value.size() > IniText::MaxValueLength) value = value.first(IniText::MaxValueLength);
    return fromAnsi(value);
}

// A name or value that goes into one line of the text.
QByteArray lineSafe(QStringView text)
{
    QByteArray bytes = toAnsi(text);
    for (char& c : bytes)
        if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    return bytes;
}

// A value as it goes into its line: one that a read would trim or unquote is
// enclosed in double quotes, so it reads back as it was written.
QByteArray valueBytes(QStringView value)
{
    QByteArray bytes = lineSafe(value);
    if (trimBlanks(bytes).size() != bytes.size() || isQuoted(bytes)) bytes = '"' + bytes + '"';
    return bytes;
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
    m_sections.clear();
    Section* current = nullptr; // null before the first section and in repeated sections
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const ParsedLine parsed = parseLine(m_lines[i]);
        if (parsed.kind == LineKind::Section) {
            const QByteArray name = foldName(parsed.name);
            if (m_sections.contains(name)) {
                current = nullptr;
            } else {
                current = &m_sections[name];
                current->lastLine = i;
            }
        } else if (parsed.kind == LineKind::Key && current) {
            const QByteArray name = foldName(parsed.name);
            if (!current->keys.contains(name)) current->keys.insert(name, i);
            current->lastLine = i;
        }
    }
}

std::optional<QString> IniText::find(QStringView section, QStringView key) const
{
    const auto s = m_sections.constFind(foldName(section));
    if (s == m_sections.cend()) return std::nullopt;
    const auto k = s->keys.constFind(foldName(key));
    if (k == s->keys.cend()) return std::nullopt;
    return valueAt(*k);
}

QString IniText::value(QStringView section, QStringView key) const
{
    return find(section, key).value_or(QString::fromLatin1(MissingIniValue));
}

bool IniText::hasSection(QStringView section) const
{
    return m_sections.contains(foldName(section));
}

void IniText::setValue(QStringView section, QStringView key, QStringView value)
{
    const QByteArray sectionBytes = lineSafe(section);
    const QByteArray keyBytes = lineSafe(key);
    const QByteArray valueLine = valueBytes(value);
    const QByteArray sectionName = foldName(sectionBytes);
    const QByteArray keyName = foldName(keyBytes);

    auto s = m_sections.find(sectionName);
    if (s == m_sections.end()) {
        m_lines.append('[' + sectionBytes + ']');
        m_lines.append(keyBytes + '=' + valueLine);
        Section& added = m_sections[sectionName];
        added.lastLine = m_lines.size() - 1;
        added.keys.insert(keyName, added.lastLine);
        return;
    }
    const auto k = s->keys.constFind(keyName);
    if (k != s->keys.cend()) {
        // Keep the line up to its equals sign as it is; only the value changes.
        QByteArray& line = m_lines[*k];
        line = line.first(parseLine(line).valueAt) + valueLine;
        return;
    }
    const qsizetype at = s->lastLine + 1;
    m_lines.insert(at, keyBytes + '=' + valueLine);
    if (at == m_lines.size() - 1) {
        // Added at the very end: no other line moved.
        s->keys.insert(keyName, at);
        s->lastLine = at;
    } else {
        buildIndex();
    }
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

QByteArray IniText::foldedName(QStringView name)
{
    return foldName(name);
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
