#include "Ansi.h"

#include <array>

namespace zor {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the rest is ISO 8859-1.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The character of every byte: a look-up, where texts are read.
constexpr std::array<char16_t, 256> AnsiCharacters = [] {
    std::array<char16_t, 256> characters{};
    for (std::size_t b = 0; b < characters.size(); ++b)
        characters[b] = (b >= 0x80 && b < 0xA0) ? HighControls[b - 0x80] : char16_t(b);
    return characters;
}();

// The byte of a character, or -1 when Windows-1252 has none.
int ansiByte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (std::size_t i = 0; i < HighControls.size(); ++i)
        if (HighControls[i] == c) return int(0x80 + i);
    return -1;
}

char toAnsiChar(char16_t c)
{
    const int byte = ansiByte(c);
    return byte < 0 ? '?' : char(byte);
}

} // namespace

QString fromAnsi(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char byte : bytes)
        *out++ = AnsiCharacters[static_cast<unsigned char>(byte)];
    return text;
}

QByteArray toAnsi(QStringView text)
{
    QByteArray bytes;
    appendAnsi(bytes, text);
    return bytes;
}

void appendAnsi(QByteArray& out, QStringView text)
{
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char* bytes = out.data() + start;
    qsizetype written = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        bytes[written++] = toAnsiChar(c.unicode());
        // A character beyond the basic plane becomes one question mark, not two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    }
    out.truncate(start + written);
}

QString charactersOutsideAnsi(QStringView text)
{
    QString outside;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (ansiByte(c.unicode()) >= 0) continue;
        // A character beyond the basic plane is one character, not two halves.
        const qsizetype length =
            (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
        const QStringView one = text.mid(i, length);
        if (!outside.contains(one)) outside += one;
        i += length - 1;
    }
    return outside;
}

} // namespace zor
