#include "Windows1252.h"

#include <array>

namespace zor {

namespace {

// 0x80..0x9F; the other bytes are the Unicode characters of the same number.
constexpr std::array<char16_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte for one character, or -1 when the code page has none.
int byteFor(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (std::size_t i = 0; i < High.size(); ++i)
        if (High[i] == c) return int(0x80 + i);
    return -1;
}

} // namespace

QString fromWindows1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *out++ = QChar((u >= 0x80 && u < 0xA0) ? High[u - 0x80] : char16_t(u));
    }
    return text;
}

QString charactersOutsideWindows1252(QStringView text) {
    QString outside;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (byteFor(c.unicode()) >= 0) continue;
        // A character beyond the basic plane is one character, not two halves.
        const qsizetype length =
            (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
        const QStringView one = text.mid(i, length);
        if (!outside.contains(one)) outside += one;
        i += length - 1;
    }
    return outside;
}

QByteArray toWindows1252(QStringView text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const int b = byteFor(c.unicode());
        *out++ = b >= 0 ? char(b) : '?';
        // A character beyond the basic plane becomes one '?', not two.
        if (b < 0 && c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}

} // namespace zor
