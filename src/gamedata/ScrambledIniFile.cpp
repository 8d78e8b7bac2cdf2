#include "ScrambledIniFile.h"

#include "RegularFile.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>

namespace zor {

quint8 lineKey(KeyPair keys, qsizetype line)
{
    const int span = int(keys.KeyLimit) - int(keys.KeyStart) + 1;
    if (span <= 0) return keys.KeyStart; // a reversed pair never advances
    return quint8(keys.KeyStart + (line / 2) % span);
}

QList<QByteArray> splitLines(QByteArrayView bytes)
{
    qsizetype end = bytes.indexOf('\0');
    if (end < 0) end = bytes.size();
    const QByteArrayView text = bytes.first(end);
    QList<QByteArray> lines;
    lines.reserve(text.count('\n') + 1);
    // The next CR and the next LF, each searched for again only once passed:
    // a search runs through the text at memory speed, a loop byte by byte
    // does not.
    qsizetype cr = text.indexOf('\r');
    qsizetype lf = text.indexOf('\n');
    qsizetype start = 0;
    while (cr >= 0 || lf >= 0) {
        const qsizetype at = cr < 0 ? lf : lf < 0 ? cr : std::min(cr, lf);
        lines.append(text.sliced(start, at - start).toByteArray());
        start = (at == cr && lf == at + 1) ? at + 2 : at + 1;
        if (cr >= 0 && cr < start) cr = text.indexOf('\r', start);
        if (lf >= 0 && lf < start) lf = text.indexOf('\n', start);
    }
    if (start < end) lines.append(text.sliced(start).toByteArray());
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
    // The schedule as the file format states it: a key per pair of lines,
    // wrapping from KeyLimit back to KeyStart.
    int key = keys.KeyStart;
    int count = 0;
    for (QByteArray& line : lines) {
        char* data = line.data();
        for (qsizetype i = 0; i < line.size(); ++i)
            data[i] = char(data[i] ^ key);
        if (++count == 2) {
            count = 0;
            key = key < keys.KeyLimit ? key + 1 : keys.KeyStart;
        }
    }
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
    QList<QByteArray> lines = splitLines(bytes);
    scrambleLines(lines, keys);
    return joinLines(lines);
}

IniText UnscrambleToIni(QByteArrayView scrambled, KeyPair keys)
{
    QList<QByteArray> lines = splitLines(scrambled);
    scrambleLines(lines, keys);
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
