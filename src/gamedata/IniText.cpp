#include "IniText.h"

#include "Ansi.h"
#include "RegularFile.h"

#include <QHashFunctions>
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

// The first byte from `begin` on that is no blank, or `end`.
const char* skipBlanks(const char* begin, const char* end)
{
    while (begin != end && isBlank(*begin))
        ++begin;
    return begin;
}

// Where the blanks at the end of [begin, end) start.
const char* skipBlanksBack(const char* begin, const char* end)
{
    while (end != begin && isBlank(end[-1]))
        --end;
    return end;
}

QByteArrayView trimBlanks(QByteArrayView text)
{
    const char* begin = skipBlanks(text.data(), text.data() + text.size());
    return QByteArrayView(begin, skipBlanksBack(begin, text.data() + text.size()));
}

// Every line of a text is parsed when it is read: the line's ends are
// trimmed once, and the name and the value each only on their inner side.
ParsedLine parseLine(QByteArrayView line)
{
    ParsedLine parsed;
    const char* begin = skipBlanks(line.data(), line.data() + line.size());
    const char* end = skipBlanksBack(begin, line.data() + line.size());
    if (begin == end) return parsed;
    if (*begin == '[') {
        // The name ends at the last closing bracket of the line, as the
        // Windows profile functions read it: "[a]]" is the section "a]".
        const qsizetype close = QByteArrayView(begin, end).lastIndexOf(']');
        if (close > 0) {
            parsed.kind = LineKind::Section;
            parsed.name = trimBlanks(QByteArrayView(begin + 1, close - 1));
            return parsed;
        }
    }
    // The first equals sign of the line lies between its blanks.
    const auto* equals = static_cast<const char*>(std::memchr(begin, '=', size_t(end - begin)));
    if (!equals) return parsed;
    parsed.kind = LineKind::Key;
    parsed.name = QByteArrayView(begin, skipBlanksBack(begin, equals));
    parsed.valueAt = equals + 1 - line.data();
    parsed.value = QByteArrayView(skipBlanks(equals + 1, end), end);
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

void appendFoldedAscii(QByteArray& out, const char16_t* data, qsizetype size)
{
    const qsizetype at = out.size();
    out.resize(at + size);
    char* folded = out.data() + at;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = char(data[i]);
        folded[i] = (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
    }
}

// Eight bytes folded at once: every byte from 'A' to 'Z' gets its lower case
// bit. Only the result for ASCII bytes counts; a word with another byte
// folds to something else. Without a branch a byte, a text's names fold in
// a few steps each.
constexpr quint64 foldAsciiWord(quint64 word)
{
    constexpr quint64 ones = 0x0101'0101'0101'0101ULL;
    constexpr quint64 highBits = ones * 0x80;
    const quint64 fromA = word + ones * (0x80 - 'A');     // high bit set from 'A' up
    const quint64 pastZ = word + ones * (0x80 - 'Z' - 1); // high bit set past 'Z'
    const quint64 capitals = fromA & ~pastZ & ~word & highBits;
    return word | (capitals >> 2); // 0x80 >> 2 is the case bit 0x20
}
static_assert(foldAsciiWord(0x4041'5A5B'6061'7A7BULL) == 0x4061'7A5B'6061'7A7BULL);

// Adds the name case-folded when it is all ASCII; otherwise adds nothing and
// returns false. One pass does both.
bool appendFoldedAscii(QByteArray& out, QByteArrayView name)
{
    const qsizetype at = out.size();
    const qsizetype size = name.size();
    out.resize(at + size);
    char* folded = out.data() + at;
    quint64 seen = 0;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, name.data() + i, sizeof word);
        seen |= word;
        word = foldAsciiWord(word);
        std::memcpy(folded + i, &word, sizeof word);
    }
    if (i < size) {
        quint64 word = 0;
        std::memcpy(&word, name.data() + i, size_t(size - i));
        seen |= word;
        word = foldAsciiWord(word);
        std::memcpy(folded + i, &word, size_t(size - i));
    }
    if ((seen & 0x8080'8080'8080'8080ULL) == 0) return true;
    out.resize(at);
    return false;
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
    if (!appendFoldedAscii(out, name)) out += fromAnsi(name).toCaseFolded().toUtf8();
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
    const qsizetype at = out.size();
    out.resize(at + qsizetype(sizeof length) + foldedSection.size());
    char* id = out.data() + at;
    std::memcpy(id, &length, sizeof length);
    std::memcpy(id + sizeof length, foldedSection.data(), size_t(foldedSection.size()));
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

QByteArray sectionHeader(const QByteArray& name)
{
    return '[' + name + ']';
}

// Windows reads a text as lines ending at LF (a CR before it belongs to the
// line break); only a text with no further LF breaks at a lone CR. A lone CR
// inside a CR LF text is part of its line. Reading stops at the first NUL byte.
IniText::Lines plainTextLines(QByteArrayView bytes)
{
    qsizetype end = bytes.indexOf('\0');
    if (end < 0) end = bytes.size();
    const QByteArrayView text = bytes.first(end);
    IniText::Lines lines;
    // Every line gets CR LF: at most one byte more a line than an LF text.
    const qsizetype breaks = text.count('\n');
    lines.reserve(end + breaks + 2, breaks + 1);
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
        lines.append(text.sliced(start, lineEnd - start));
        start = next;
    }
    return lines;
}

// The indexes of sections and keys, an IniText::IdIndex each.
size_t idHash(QByteArrayView id)
{
    return qHash(id, QHashSeed::globalSeed());
}

// The low 32 bits, which an entry keeps.
quint32 hashBits(size_t hash)
{
    return quint32(hash);
}

template <typename Index> void resetIndex(Index& index, qsizetype expected)
{
    index.entries.clear();
    index.entries.reserve(size_t(expected));
    size_t size = 16;
    while (size < 2 * size_t(expected))
        size *= 2;
    index.table.assign(size, -1);
}

// The slot of the entry with this id, or the free slot where it goes.
template <typename Index>
size_t slotOf(const Index& index, const QByteArray& ids, QByteArrayView id, size_t hash)
{
    const size_t mask = index.table.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const qint32 at = index.table[slot];
        if (at < 0) return slot;
        const auto& entry = index.entries[size_t(at)];
        if (entry.hash == hashBits(hash) && QByteArrayView(ids.constData() + entry.idAt, entry.idSize) == id)
            return slot;
    }
}

template <typename Index>
const typename decltype(Index::entries)::value_type* findEntry(const Index& index, const QByteArray& ids,
                                                               QByteArrayView id)
{
    if (index.table.empty()) return nullptr;
    const qint32 at = index.table[slotOf(index, ids, id, idHash(id))];
    return at < 0 ? nullptr : &index.entries[size_t(at)];
}

// Adds the entry, whose id lies in `ids`, unless an entry has its id; gives
// the entry added, or nothing.
template <typename Index, typename Entry> Entry* addEntry(Index& index, const QByteArray& ids, Entry entry)
{
    if (2 * (index.entries.size() + 1) > index.table.size()) {
        // A table twice the size, the entries placed anew.
        index.table.assign(std::max<size_t>(16, 2 * index.table.size()), -1);
        const size_t mask = index.table.size() - 1;
        for (size_t at = 0; at < index.entries.size(); ++at) {
            size_t slot = index.entries[at].hash & mask;
            while (index.table[slot] >= 0)
                slot = (slot + 1) & mask;
            index.table[slot] = qint32(at);
        }
    }
    const QByteArrayView id(ids.constData() + entry.idAt, entry.idSize);
    const size_t hash = idHash(id);
    entry.hash = hashBits(hash);
    const size_t slot = slotOf(index, ids, id, hash);
    if (index.table[slot] >= 0) return nullptr;
    index.table[slot] = qint32(index.entries.size());
    index.entries.push_back(entry);
    return &index.entries.back();
}

} // namespace

void IniText::Lines::reserve(qsizetype bytes, qsizetype lines)
{
    m_text.reserve(bytes);
    m_ends.reserve(size_t(lines));
}

char* IniText::Lines::append(QByteArrayView line)
{
    const qsizetype start = m_text.size();
    m_text.append(line);
    m_ends.push_back(m_text.size());
    m_text.append("\r\n", 2);
    return m_text.data() + start;
}

void IniText::Lines::replace(qsizetype i, qsizetype at, qsizetype length, QByteArrayView bytes)
{
    m_text.replace(startOf(i) + at, length, bytes);
    const qsizetype moved = bytes.size() - length;
    for (size_t j = size_t(i); j < m_ends.size(); ++j)
        m_ends[j] += moved;
}

void IniText::Lines::insert(qsizetype i, QByteArrayView line)
{
    const qsizetype start = startOf(i);
    m_text.insert(start, line);
    m_text.insert(start + line.size(), QByteArrayView("\r\n", 2));
    m_ends.insert(m_ends.begin() + i, start + line.size());
    for (size_t j = size_t(i) + 1; j < m_ends.size(); ++j)
        m_ends[j] += line.size() + 2;
}

IniText::IniText(Lines lines)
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
    const qsizetype lineCount = m_lines.size();
    m_ids.clear();
    // Room for ids as long as their lines, each with its length before it:
    // the ids of most texts fit without a move.
    m_ids.reserve(m_lines.m_text.size() + lineCount * qsizetype(sizeof(qint32)));
    resetIndex(m_keys, lineCount);
    // A guess: a profile has a section for every six keys.
    resetIndex(m_sections, lineCount / 4 + 1);

    // The current section's name is copied out, as m_ids may move while the
    // section's key ids are added to it.
    QVarLengthArray<char, 64> current;
    SectionEntry* counting = nullptr; // none before the first section and in a repeated one
    // The lines one after the other in their buffer, which does not move here.
    const char* text = m_lines.m_text.constData();
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < lineCount; ++i) {
        const qsizetype lineEnd = m_lines.m_ends[size_t(i)];
        // A line's id takes at most its section's name, 4 bytes and, once
        // folded to UTF-8, a few bytes for each of the line's.
        if (lineEnd > MaxIndexedOffset ||
            m_ids.size() + current.size() + 4 + 6 * (lineEnd - lineStart) > MaxIndexedOffset)
            break;
        const QByteArrayView line(text + lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 2;
        const ParsedLine parsed = parseLine(line);
        if (parsed.kind == LineKind::Section) {
            const qsizetype at = m_ids.size();
            appendFolded(m_ids, parsed.name);
            counting =
                addEntry(m_sections, m_ids, SectionEntry{Offset(at), Offset(m_ids.size() - at), Offset(i)});
            if (counting) {
                current.resize(counting->idSize);
                std::memcpy(current.data(), m_ids.constData() + at, size_t(counting->idSize));
            } else {
                m_ids.resize(at);
            }
        } else if (parsed.kind == LineKind::Key && counting) {
            const qsizetype at = m_ids.size();
            appendKeyId(m_ids, QByteArrayView(current.constData(), current.size()), parsed.name);
            const KeyEntry key{Offset(at), Offset(m_ids.size() - at), Offset(i),
                               Offset(parsed.value.data() - line.data()), Offset(parsed.value.size())};
            if (!addEntry(m_keys, m_ids, key)) m_ids.resize(at);
            counting->lastLine = Offset(i);
        }
    }
}

const IniText::KeyEntry* IniText::findKey(QByteArrayView id) const
{
    return findEntry(m_keys, m_ids, id);
}

void IniText::readValue(KeyEntry& key) const
{
    // A key setValue() added may read as another kind of line ("[a]=1" is
    // a section header): then its value is empty, as a read of it gives.
    const QByteArrayView line = m_lines.at(key.line);
    const ParsedLine parsed = parseLine(line);
    key.valueFrom = parsed.kind == LineKind::Key ? Offset(parsed.value.data() - line.data()) : 0;
    key.valueSize = parsed.kind == LineKind::Key ? Offset(parsed.value.size()) : 0;
}

void IniText::addKey(QByteArrayView id, qsizetype line)
{
    const qsizetype at = m_ids.size();
    m_ids.append(id);
    KeyEntry key{Offset(at), Offset(id.size()), Offset(line)};
    readValue(key);
    addEntry(m_keys, m_ids, key);
}

IniText::SectionEntry* IniText::findSection(QByteArrayView foldedName)
{
    return const_cast<SectionEntry*>(findEntry(m_sections, m_ids, foldedName));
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
    return valueOf(rawValueOf(*found));
}

QByteArray IniText::keyId(QStringView section, QStringView key)
{
    return makeKeyId(foldName(section), key);
}

QString IniText::valueById(QByteArrayView keyId) const
{
    const KeyEntry* found = findKey(keyId);
    return found ? valueOf(rawValueOf(*found)) : QStringLiteral("Default");
}

std::optional<QByteArrayView> IniText::rawValueById(QByteArrayView keyId) const
{
    const KeyEntry* found = findKey(keyId);
    if (!found) return std::nullopt;
    return rawValueOf(*found);
}

QString IniText::value(QStringView section, QStringView key) const
{
    // A literal: a missing key costs no allocation.
    static_assert(std::string_view(MissingIniValue) == "Default");
    return find(section, key).value_or(QStringLiteral("Default"));
}

bool IniText::hasSection(QStringView section) const
{
    return findEntry(m_sections, m_ids, foldName(section)) != nullptr;
}

void IniText::setValue(QStringView section, QStringView key, QStringView value)
{
    const QByteArray sectionBytes = lineSafe(section);
    QByteArray keyLine = lineSafe(key);
    const QByteArray sectionName = foldName(QByteArrayView(sectionBytes));
    const QByteArray id = makeKeyId(sectionName, QByteArrayView(keyLine));
    const qsizetype valueAt = keyLine.size() + 1;
    keyLine += '=';
    appendValue(keyLine, value);

    SectionEntry* s = findSection(sectionName);
    if (!s) {
        m_lines.append(sectionHeader(sectionBytes));
        m_lines.append(keyLine);
        const qsizetype at = m_ids.size();
        m_ids.append(sectionName);
        addEntry(m_sections, m_ids,
                 SectionEntry{Offset(at), Offset(sectionName.size()), Offset(m_lines.size() - 1)});
        addKey(id, m_lines.size() - 1);
        return;
    }
    if (KeyEntry* found = const_cast<KeyEntry*>(findKey(id))) {
        // Keep the line up to its equals sign as it is; only the value changes.
        const QByteArrayView line = m_lines.at(found->line);
        const qsizetype oldValueAt = parseLine(line).valueAt;
        m_lines.replace(found->line, oldValueAt, line.size() - oldValueAt,
                        QByteArrayView(keyLine).sliced(valueAt));
        readValue(*found);
        return;
    }
    const qsizetype at = s->lastLine + 1;
    m_lines.insert(at, keyLine);
    if (at == m_lines.size() - 1) {
        // Added at the very end: no other line moved.
        addKey(id, at);
        s->lastLine = Offset(at);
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

QList<QByteArray> IniText::lines() const
{
    QList<QByteArray> lines;
    lines.reserve(m_lines.size());
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        lines.append(m_lines.at(i).toByteArray());
    return lines;
}

QByteArray IniText::toBytes() const
{
    // The lines are kept as they are written.
    return m_byteOrderMark ? Utf8ByteOrderMark + m_lines.m_text : m_lines.m_text;
}

QString IniText::valueOf(QByteArrayView rawValue)
{
    return valueText(rawValue);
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
