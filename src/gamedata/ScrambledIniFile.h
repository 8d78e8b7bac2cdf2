#pragma once

#include "IniText.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace zor {

// The two constants of a line key schedule. KeyStart is not above KeyLimit;
// both are 128 or more, so a line of 7-bit text never scrambles into a line
// break or a NUL byte.
struct KeyPair {
    quint8 KeyStart;
    quint8 KeyLimit;
};

// The key of line `line` (counted from 0): each key serves two lines, rises by
// one after every second line and goes back to KeyStart after the two lines
// at KeyLimit.
quint8 lineKey(KeyPair keys, qsizetype line);

// Splits a file into lines. Lines end at CR LF, a lone CR or a lone LF; a
// separator after the last line does not start a further line, an empty line
// between two separators is a line. Reading stops at the first NUL byte.
QList<QByteArray> splitLines(QByteArrayView bytes);

// Each line followed by CR LF, the last one included.
QByteArray joinLines(const QList<QByteArray>& lines);

// XORs each of `size` bytes with the key: scrambles or unscrambles a line.
void scrambleBytes(char* data, qsizetype size, quint8 key);

// XORs every byte of line i with lineKey(keys, i). Scrambling is its own
// inverse: the same call unscrambles.
void scrambleLines(QList<QByteArray>& lines, KeyPair keys);

// Where a plain byte would scramble into CR, LF or NUL and so break the line
// structure of the scrambled file (only bytes of 128 or more can). Nothing when
// every line scrambles cleanly. Writers check this before they scramble.
struct BytePosition {
    qsizetype line;   // from 0
    qsizetype column; // from 0
};
std::optional<BytePosition> firstUnscramblableByte(const QList<QByteArray>& plainLines, KeyPair keys);

// A whole file: split, scramble (or unscramble) and join with CR LF.
QByteArray scrambleText(QByteArrayView bytes, KeyPair keys);

// The plain INI text of a scrambled file, unscrambled in memory: nothing is
// written to disk.
IniText UnscrambleToIni(QByteArrayView scrambled, KeyPair keys);

// MD5 of the file's bytes as 32 lowercase hexadecimal digits; the empty text
// when the file cannot be read or is not a regular file.
QString FileDigest(const QString& path);
QString bytesDigest(QByteArrayView bytes);

} // namespace zor
