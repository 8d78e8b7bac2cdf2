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

    IniText() = default;
    explicit IniText(QList<QByteArray> lines);
    // Splits plain text into lines (at LF or CR LF; in a text without a
    // further LF, at CR; NUL ends the text). A UTF-8 byte order mark at the
    // start is set aside and written back by toBytes().
    static IniText fromBytes(QByteArrayView bytes);

    // The value, or nothing when the section or the key is missing.
    std::optional<QString> find(QStringView section, QStringView key) const;
    // The value, or the text "Default" when the section or the key is missing.
    QString value(QStringView section, QStringView key) const;
    bool hasSection(QStringView section) const;

    // Visits every key a read finds, each once, in no set order: its id
    // (keyId() of the names of its section and of the key) and its line,
    // whose value valueAt() gives. Reading many keys this way costs one pass
    // instead of one search per key.
    template <typename Visit> void forEachKey(Visit&& visit) const
    {
        for (const KeyEntry& key : m_keys)
            visit(idOf(key), key.line);
    }
    // The id of a key in a section, as forEachKey() gives it: both names
    // case-folded, as the text compares them.
    static QByteArray keyId(QStringView section, QStringView key);
    // The value of a key line, as find() gives it.
    QString valueAt(qsizetype line) const;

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

    const QList<QByteArray>& lines() const { return m_lines; }
    // The text with every line followed by CR LF, after the byte order mark
    // the text was read with.
    QByteArray toBytes() const;

private:
    // A key in the index: its id, kept in m_ids, and its line.
    struct KeyEntry {
        qsizetype idAt = 0;
        qsizetype idSize = 0;
        qsizetype line = 0;
    };

    void buildIndex();
    QByteArrayView idOf(const KeyEntry& key) const { return {m_ids.constData() + key.idAt, key.idSize}; }
    const KeyEntry* findKey(QByteArrayView id) const;
    void addKey(QByteArrayView id, qsizetype line);

    QList<QByteArray> m_lines;
    QHash<QByteArray, qsizetype> m_sectionEnds; // by folded name: the header's or last key's line
    // One index for all keys, sorted by id, each key's first occurrence only;
    // the ids lie one after the other in one array. A profile's 408 keys
    // are indexed without an allocation each.
    std::vector<KeyEntry> m_keys;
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
