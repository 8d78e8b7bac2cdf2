#include "IniText.h"

#include "Ansi.h"
#include "ScrambledIniFile.h"

#include <QFile>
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

ParsedLine parseLine(QByteArrayView line)
{
    ParsedLine parsed;
    const QByteArrayView text = line.trimmed();
    if (text.startsWith('[')) {
        const qsizetype close = text.indexOf(']');
        if (close > 0) {
            parsed.kind = LineKind::Section;
            parsed.name = text.sliced(1, close - 1).trimmed();
            return parsed;
        }
    }
    const qsizetype equals = line.indexOf('=');
    if (equals < 0) return parsed;
    parsed.kind = LineKind::Key;
    parsed.name = line.first(equals).trimmed();
    parsed.valueAt = equals + 1;
    parsed.value = line.sliced(equals + 1).trimmed();
    return parsed;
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
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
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

} // namespace

IniText::IniText(QList<QByteArray> lines)
    : m_lines(std::move(lines))
{
    buildIndex();
}

IniText IniText::fromBytes(QByteArrayView bytes)
{
    return IniText(splitLines(bytes));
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
    return valueText(parseLine(m_lines[*k]).value);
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
    const QByteArray valueBytes = lineSafe(value);
    const QByteArray sectionName = foldName(sectionBytes);
    const QByteArray keyName = foldName(keyBytes);

    auto s = m_sections.find(sectionName);
    if (s == m_sections.end()) {
        m_lines.append('[' + sectionBytes + ']');
        m_lines.append(keyBytes + '=' + valueBytes);
        Section& added = m_sections[sectionName];
        added.lastLine = m_lines.size() - 1;
        added.keys.insert(keyName, added.lastLine);
        return;
    }
    const auto k = s->keys.constFind(keyName);
    if (k != s->keys.cend()) {
        // Keep the line up to its equals sign as it is; only the value changes.
        QByteArray& line = m_lines[*k];
        line = line.first(parseLine(line).valueAt) + valueBytes;
        return;
    }
    const qsizetype at = s->lastLine + 1;
    m_lines.insert(at, keyBytes + '=' + valueBytes);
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
    return joinLines(m_lines);
}

QString ReadIniValue(const QString& path, const QString& section, const QString& key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString::fromLatin1(MissingIniValue);
    return IniText::fromBytes(file.readAll()).value(section, key);
}

bool WriteIniValue(const QString& path, const QString& section, const QString& key, const QString& value,
                   QString* error)
{
    IniText ini;
    QFile existing(path);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly)) {
            if (error) *error = existing.errorString();
            return false;
        }
        ini = IniText::fromBytes(existing.readAll());
        existing.close();
    }
    ini.setValue(section, key, value);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(ini.toBytes()) < 0 || !file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace zor
