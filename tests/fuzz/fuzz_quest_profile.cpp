// libFuzzer target: the quest-profile reader on arbitrary bytes.
//
// Input: the scrambled profile file. The target checks that reading never
// crashes, that every status text and the name are what a look-up of their
// key in the unscrambled text gives, and that a profile written from what was
// read reads back the same.

#include "gamedata/DataSettings.h"
#include "gamedata/IniText.h"
#include "gamedata/QuestDatabase.h"
#include "gamedata/ScrambledIniFile.h"
#include "quests/QuestProgress.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition) std::abort();
}

// A status text as the writer stores it: a line break or NUL byte inside
// one (only a damaged file holds them) becomes a blank.
QString asWritten(const QString& text)
{
    const auto breaks = [](QChar c) { return c == u'\r' || c == u'\n' || c == u'\0'; };
    if (std::none_of(text.cbegin(), text.cend(), breaks)) return text;
    QString written = text;
    for (QChar& c : written)
        if (breaks(c)) c = u' ';
    return written;
}

// The 408 status keys' section and key names, made once rather than for
// every input.
struct StatusName {
    QString section;
    QString key;
};

const std::vector<StatusName>& statusNames()
{
    static const std::vector<StatusName> names = [] {
        std::vector<StatusName> all;
        for (int n = 1; n <= QuestCount; ++n)
            for (int i = 0; i < QuestProgressRecord::StatusCount; ++i)
                all.push_back({questSectionName(n), questStatusKey(i)});
        return all;
    }();
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView file(reinterpret_cast<const char*>(data), qsizetype(size));
    const zor::IniText ini = zor::UnscrambleToIni(file, zor::settings::TableKeyPair);

    QuestProgress progress;
    const QuestProgress::ReadResult read = progress.fromIni(ini);
    check(read.readable);
    check(read.name == ini.value(CharacterSection, CharacterKey));
    const std::vector<StatusName>& names = statusNames();
    for (int n = 1; n <= QuestCount; ++n) {
        for (int i = 0; i < QuestProgressRecord::StatusCount; ++i) {
            const QString& text = progress.record(n).status[i];
            const StatusName& name = names[size_t((n - 1) * QuestProgressRecord::StatusCount + i)];
            check(text.size() <= zor::IniText::MaxValueLength);
            check(text == ini.value(name.section, name.key));
        }
    }
    check(read.valid == (progress.record(1).done() != QLatin1String(zor::MissingIniValue)));

    // What was read, written again, reads back the same: the writer refuses
    // what it cannot store rather than storing something else.
    QString problem;
    const QByteArray written = progress.toFileBytes(read.name, &problem);
    check(written.isEmpty() != problem.isEmpty());
    if (!written.isEmpty()) {
        QuestProgress again;
        const QuestProgress::ReadResult reread =
            again.fromIni(zor::UnscrambleToIni(written, zor::settings::TableKeyPair));
        check(reread.valid == read.valid);
        check(reread.name == read.name);
        for (int n = 1; n <= QuestCount; ++n)
            for (int i = 0; i < QuestProgressRecord::StatusCount; ++i)
                check(again.record(n).status[i] == asWritten(progress.record(n).status[i]));
    }
    return 0;
}
