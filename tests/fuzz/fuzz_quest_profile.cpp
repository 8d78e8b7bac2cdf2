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
    // Searched for by Qt, not a loop here: the fuzzer traces every
    // comparison of this file, and 408 texts are checked for each input.
    if (!text.contains(u'\r') && !text.contains(u'\n') && !text.contains(QChar(u'\0'))) return text;
    QString written = text;
    for (QChar& c : written)
        if (breaks(c)) c = u' ';
    return written;
}

// The 408 status keys' ids (IniText::keyId of the section and key names),
// made once rather than for every input: a look-up by id gives what
// IniText::value() gives for the names.
const std::vector<QByteArray>& statusKeyIds()
{
    static const std::vector<QByteArray> ids = [] {
        std::vector<QByteArray> all;
        for (int n = 1; n <= QuestCount; ++n)
            for (int i = 0; i < QuestProgressRecord::StatusCount; ++i)
                all.push_back(zor::IniText::keyId(questSectionName(n), questStatusKey(i)));
        return all;
    }();
    return ids;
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
    // Every status in turn, record by record, as the ids are made.
    auto id = statusKeyIds().cbegin();
    for (int n = 1; n <= QuestCount; ++n) {
        for (const QString& text : progress.record(n).status) {
            check(text.size() <= zor::IniText::MaxValueLength);
            check(text == ini.valueById(*id++));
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
        for (int n = 1; n <= QuestCount; ++n) {
            const auto& readBack = again.record(n).status;
            const auto& read = progress.record(n).status;
            for (auto back = readBack.cbegin(), text = read.cbegin(); text != read.cend(); ++back, ++text)
                check(*back == asWritten(*text));
        }
    }
    return 0;
}
