#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace zor {

// An INI text held in memory as its lines of single-byte text, parsed once.
//
// A section starts with a line holding its name in square brackets; a key line
// holds the key name, an equals sign and the value. Names match without
// regard to letter case. The value is the text after the first equals sign,
// blanks trimmed and one pair of enclosing quotes (single or double) removed,
// cut at 2047 characters. Where a section or a key occurs twice, the first
// occurrence counts. Lines before the first section and lines that are neither
// section nor key lines are kept as they are and otherwise ignored.
//
// Where the rules leave a case open, the text reads as the Windows profile
// functions read it: a section name ends at the line's last closing bracket,
// the DOS end-of-file byte 0x1A counts as a blank, and a lone CR breaks a line
// only where no LF follows in the text.
class IniText {
public:
    // Longest value a read returns; longer values are cut.
    static constexpr qsizetype MaxValueLength = 2047;

    // The lines of a text as it is built, before it is indexed: kept in one
    // buffer, each line followed by CR LF as toBytes() writes it, so that a
    // text of hundreds of lines costs a few allocations rather than one a
    // line.
    class Lines {
    public:
        void reserve(qsizetype bytes, qsizetype lines);
        // Adds a line and gives its bytes, to be changed in place until the
        // next line is added.
        char* append(QByteArrayView line);
        qsizetype size() const { return qsizetype(m_ends.size()); }
        QByteArrayView at(qsizetype i) const
        {
            const qsizetype start = startOf(i);
            return {m_text.constData() + start, m_ends[size_t(i)] - start};
        }

    private:
        friend class IniText;
        qsizetype startOf(qsizetype i) const { return i == 0 ? 0 : m_ends[size_t(i - 1)] + 2; }
        // Changes `length` bytes of line i from `at` on to `bytes`.
        void replace(qsizetype i, qsizetype at, qsizetype length, QByteArrayView bytes);
        // Puts a line before line i (or at the end, for i == size()).
        void insert(qsizetype i, QByteArrayView line);

        QByteArray m_text;
        std::vector<qsizetype> m_ends; // where each line's CR LF starts
    };

    IniText() = default;
    explicit IniText(Lines lines);
    // Splits plain text into lines (at LF or CR LF; in a text without a
    // further LF, at CR; NUL ends the text). A UTF-8 byte order mark at the
    // start is set aside and written back by toBytes().
    static IniText fromBytes(QByteArrayView bytes);

    // The value, or nothing when the section or the key is missing.
    std::optional<QString> find(QStringView section, QStringView key) const;
    // The value, or the text "Default" when the section or the key is missing.
    QString value(QStringView section, QStringView key) const;
    bool hasSection(QStringView section) const;

    // The id of a key in a section: both names case-folded, as the text
    // compares them.
    static QByteArray keyId(QStringView section, QStringView key);
    // What value(section, key) and find(section, key) give, for the key
    // with this id (keyId() of the names): many look-ups of the same names
    // fold them once.
    QString valueById(QByteArrayView keyId) const;
    // The raw value of the key with this id (the bytes after the equals
    // sign, blanks trimmed, as valueOf() takes them), or nothing when the
    // text has no such key.
    std::optional<QByteArrayView> rawValueById(QByteArrayView keyId) const;
    // The value a read gives for a raw value: the bytes after the equals
    // sign, blanks trimmed, still in their quotes and not cut. Equal bytes
    // give equal values.
    static QString valueOf(QByteArrayView rawValue);

    // Sets the key to the value, replacing the value of an existing key in
    // place, adding the key at the end of its section, or adding the section
    // at the end of the text. Other lines stay as they are. Line breaks and NUL
    // characters in the names or the value would break the line structure and
    // become blanks. A value with blanks at either end, or in a pair of quotes,
    // is written in double quotes, so that it reads back as it is.
    void setValue(QStringView section, QStringView key, QStringView value);

    // Add the lines setValue() writes to the end of `out`, without their line
    // break: a section's header, and a key with its value. A text made of such
    // lines, each section and key once, reads as setValue() would have left
    // it; writing it this way costs no look-up.
    static void appendSectionLine(QByteArray& out, QStringView section);
    static void appendKeyLine(QByteArray& out, QStringView key, QStringView value);

    qsizetype lineCount() const { return m_lines.size(); }
    QByteArrayView line(qsizetype i) const { return m_lines.at(i); }
    // A copy of every line.
    QList<QByteArray> lines() const;
    // The text with every line followed by CR LF, after the byte order mark
    // the text was read with.
    QByteArray toBytes() const;

private:
    // Places in the index are 32 bits wide: an index of half the size is
    // half the memory to fill and to fault in for every text read. A text
    // whose lines or ids pass 2 GB (far beyond MaxIniFileSize) is indexed up
    // to there.
    using Offset = quint32;
    static constexpr qsizetype MaxIndexedOffset = 0x7FFF'FFFF;

    // A key in the index: its id, kept in m_ids, the id's hash (its low 32
    // bits), its line, and where in the line its raw value lies (found once,
    // when the line is parsed).
    struct KeyEntry {
        Offset idAt = 0;
        Offset idSize = 0;
        Offset line = 0;
        Offset valueFrom = 0;
        Offset valueSize = 0;
        Offset hash = 0;
    };
    // A section in the index: its case-folded name, kept in m_ids, the
    // name's hash, and the line setValue() adds a key after: its header's or
    // its last key's.
    struct SectionEntry {
        Offset idAt = 0;
        Offset idSize = 0;
        Offset lastLine = 0;
        Offset hash = 0;
    };
    // Entries found by their id: the entries in the order they were added,
    // and where each lies by its id's hash (open addressing; a table at most
    // half full). A look-up compares an id only where the hashes match.
    template <typename Entry> struct IdIndex {
        std::vector<Entry> entries;
        std::vector<qint32> table; // an entry's place in `entries`, or -1
    };

    void buildIndex();
    QByteArrayView rawValueOf(const KeyEntry& key) const
    {
        return m_lines.at(key.line).sliced(key.valueFrom, key.valueSize);
    }
    const KeyEntry* findKey(QByteArrayView id) const;
    // Takes the key's raw value from its line.
    void readValue(KeyEntry& key) const;
    SectionEntry* findSection(QByteArrayView foldedName);
    void addKey(QByteArrayView id, qsizetype line);

    Lines m_lines;
    // One index for the sections and one for the keys, each holding a name's
    // first occurrence only (of a section that occurs twice, the keys of the
    // first); the ids lie one after the other in one array. A profile's 69
    // sections and 408 keys are indexed without an allocation each.
    IdIndex<SectionEntry> m_sections;
    IdIndex<KeyEntry> m_keys;
    QByteArray m_ids;
    bool m_byteOrderMark = false;
};

inline constexpr char Utf8ByteOrderMark[] = "\xEF\xBB\xBF";

// An INI file larger than this is not read (the largest data file, unpacked,
// has a few hundred kilobytes).
inline constexpr qint64 MaxIniFileSize = 16 * 1024 * 1024;

// The text every read yields for a missing file, section or key.
inline constexpr char MissingIniValue[] = "Default";

// Reads one key of one section of an INI file; "Default" when the file, the
// section or the key is missing, or the file cannot be read (a folder, a
// device or a pipe, or larger than MaxIniFileSize).
QString ReadIniValue(const QString& path, const QString& section, const QString& key);

// Sets one key of one section of an INI file, creating the file, the section
// or the key as needed; the file is replaced as a whole or not at all. On
// failure returns false and, when asked, the reason.
bool WriteIniValue(const QString& path, const QString& section, const QString& key, const QString& value,
                   QString* error = nullptr);

} // namespace zor
