#include "ScrambledIniFile.h"

#include "RegularFile.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>
#include <cstring>

namespace zor {

quint8 lineKey(KeyPair keys, qsizetype line)
{
    const int span = int(keys.KeyLimit) - int(keys.KeyStart) + 1;
    if (span <= 0) return keys.KeyStart; // a reversed pair never advances
    return quint8(keys.KeyStart + (line / 2) % span);
}

namespace {

// The text up to its first NUL byte, where reading stops.
QByteArrayView upToNul(QByteArrayView bytes)
{
    const qsizetype end = bytes.indexOf('\0');
    return end < 0 ? bytes : bytes.first(end);
}

// Calls visit(line) for each line of `text`, which holds no NUL byte, as
// splitLines() splits it.
template <typename Visit> void forEachLine(QByteArrayView text, Visit&& visit)
{
    // Each line ends at the next LF or at a CR before it, both found by a
    // search at memory speed rather than a loop byte by byte. The next LF is
    // searched for again only once passed: a text of lone CRs is searched
    // through once.
    if (text.isEmpty()) return;
    const char* const end = text.data() + text.size();
    const char* start = text.data();
    const char* lf = static_cast<const char*>(std::memchr(start, '\n', size_t(text.size())));
    while (start != end) {
        if (lf && lf < start) lf = static_cast<const char*>(std::memchr(start, '\n', size_t(end - start)));
        const char* cr = static_cast<const char*>(std::memchr(start, '\r', size_t((lf ? lf : end) - start)));
        if (cr) {
            visit(QByteArrayView(start, cr));
            start = cr + 1 == lf ? lf + 1 : cr + 1;
        } else if (lf) {
            visit(QByteArrayView(start, lf));
            start = lf + 1;
        } else {
            visit(QByteArrayView(start, end));
            start = end;
        }
    }
}

// The keys of the lines one after the other, as the file format states
// them: a key per pair of lines, wrapping from KeyLimit back to KeyStart.
class LineKeys {
public:
    explicit LineKeys(KeyPair keys)
        : m_keys(keys)
        , m_key(keys.KeyStart)
    {}
    quint8 next()
    {
        const quint8 key = quint8(m_key);
        if (++m_count == 2) {
            m_count = 0;
            m_key = m_key < m_keys.KeyLimit ? m_key + 1 : m_keys.KeyStart;
        }
        return key;
    }

private:
    KeyPair m_keys;
    int m_key;
    int m_count = 0;
};

} // namespace

void scrambleBytes(char* data, qsizetype size, quint8 key)
{
    // Eight bytes at a time: every read and write of a profile scrambles
    // its whole text.
    const quint64 wide = 0x0101010101010101ULL * key;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, sizeof word);
        word ^= wide;
        std::memcpy(data + i, &word, sizeof word);
    }
    // The last few bytes as one word too: no step a byte.
    if (i < size) {
        quint64 word = 0;
        std::memcpy(&word, data + i, size_t(size - i));
        word ^= wide;
        std::memcpy(data + i, &word, size_t(size - i));
    }
}

QList<QByteArray> splitLines(QByteArrayView bytes)
{
    const QByteArrayView text = upToNul(bytes);
    QList<QByteArray> lines;
    lines.reserve(text.count('\n') + 1);
    forEachLine(text, [&lines](QByteArrayView line) { lines.append(line.toByteArray()); });
    return lines;
}

QByteArray joinLines(const QList<QByteArray>& lines)
{
    qsizetype size = 0;
    for (const QByteArray& line : lines)
        size += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(size);
    for (const QByteArray& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

void scrambleLines(QList<QByteArray>& lines, KeyPair keys)
{
    LineKeys key(keys);
    for (QByteArray& line : lines)
        scrambleBytes(line.data(), line.size(), key.next());
}

std::optional<BytePosition> firstUnscramblableByte(const QList<QByteArray>& plainLines, KeyPair keys)
{
    for (qsizetype i = 0; i < plainLines.size(); ++i) {
        const char key = char(lineKey(keys, i));
        const QByteArray& line = plainLines[i];
        for (qsizetype at = 0; at < line.size(); ++at) {
            const char c = char(line[at] ^ key);
            if (c == '\r' || c == '\n' || c == '\0') return BytePosition{i, at};
        }
    }
    return std::nullopt;
}

QByteArray scrambleText(QByteArrayView bytes, KeyPair keys)
{
    const QByteArrayView text = upToNul(bytes);
    QByteArray scrambled;
    // Every line gets CR LF: at most one byte more a line than an LF text.
    scrambled.reserve(text.size() + text.count('\n') + 2);
    LineKeys key(keys);
    forEachLine(text, [&](QByteArrayView line) {
        const qsizetype start = scrambled.size();
        scrambled += line;
        scrambleBytes(scrambled.data() + start, line.size(), key.next());
        scrambled += "\r\n";
    });
    return scrambled;
}

IniText UnscrambleToIni(QByteArrayView scrambled, KeyPair keys)
{
    // Unscrambled into the text's one buffer as the lines are split: no
    // allocation a line.
    const QByteArrayView text = upToNul(scrambled);
    IniText::Lines lines;
    const qsizetype breaks = text.count('\n');
    lines.reserve(text.size() + breaks + 2, breaks + 1);
    LineKeys key(keys);
    forEachLine(text,
                [&](QByteArrayView line) { scrambleBytes(lines.append(line), line.size(), key.next()); });
    return IniText(std::move(lines));
}

QString FileDigest(const QString& path)
{
    // A device such as /dev/zero would never end, and a pipe would block.
    if (!isRegularFile(path)) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file) || file.error() != QFileDevice::NoError) return {};
    return QString::fromLatin1(hash.result().toHex());
}

QString bytesDigest(QByteArrayView bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

} // namespace zor
