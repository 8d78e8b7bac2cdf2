// libFuzzer target: the scrambled-file and INI reader, and the in-memory INI
// writer, on arbitrary bytes.
//
// Input: two bytes choose the key pair, the rest is the scrambled file. The
// target checks that reading never crashes and that what it reads obeys the
// format's rules.

#include "gamedata/IniText.h"
#include "gamedata/ScrambledIniFile.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition) std::abort();
}

bool holdsLineBreakOrNul(const QList<QByteArray>& lines)
{
    return std::any_of(lines.cbegin(), lines.cend(), [](const QByteArray& line) {
        return line.contains('\r') || line.contains('\n') || line.contains('\0');
    });
}

// A name of ASCII letters and digits made from input bytes.
QString nameFrom(QByteArrayView bytes)
{
    static const char Alphabet[] = "abcdefghijklmnopqrstuvwxyzQUEST0123456789";
    QString name;
    for (char c : bytes)
        name += QLatin1Char(Alphabet[std::uint8_t(c) % (sizeof Alphabet - 1)]);
    return name.isEmpty() ? QStringLiteral("s") : name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    const std::uint8_t a = data[0] | 0x80;
    const std::uint8_t b = data[1] | 0x80;
    const zor::KeyPair keys{std::min(a, b), std::max(a, b)};
    const QByteArrayView file(reinterpret_cast<const char*>(data) + 2, qsizetype(size - 2));

    const zor::IniText ini = zor::UnscrambleToIni(file, keys);

    // Scrambling the lines again gives back the file's lines.
    QList<QByteArray> lines = ini.lines();
    zor::scrambleLines(lines, keys);
    check(lines == zor::splitLines(file));

    // The loaders' reads: never longer than the cut, "Default" when missing.
    for (QStringView section : {u"monster1", u"npc1", u"Quest1", u"EventQuest9", u"Charaktername"})
        for (QStringView key : {u"Name", u"name", u"Drop", u"x", u"aufg1text", u"a"}) {
            const std::optional<QString> value = ini.find(section, key);
            check(!value || value->size() <= zor::IniText::MaxValueLength);
            check(ini.value(section, key) == value.value_or(QStringLiteral("Default")));
        }

    // Writing a key: it reads back as written, and the text, parsed afresh,
    // reads the same as the text in memory.
    const qsizetype third = file.size() / 3;
    const QString section = nameFrom(file.first(std::min<qsizetype>(third, 8)));
    const QString key = nameFrom(file.sliced(third).first(std::min<qsizetype>(third, 8)));
    const QString value =
        QStringLiteral("v") + nameFrom(file.sliced(2 * third).first(std::min<qsizetype>(third, 40)));
    zor::IniText written = ini;
    written.setValue(section, key, value);
    check(written.value(section, key) == value);
    if (!holdsLineBreakOrNul(written.lines())) {
        const zor::IniText reparsed = zor::IniText::fromBytes(written.toBytes());
        check(reparsed.lines() == written.lines());
        check(reparsed.find(section, key) == written.find(section, key));
        check(reparsed.find(u"monster1", u"Name") == written.find(u"monster1", u"Name"));
    }
    return 0;
}
