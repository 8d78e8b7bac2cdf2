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

namespace {

void check(bool condition)
{
    if (!condition) std::abort();
}

// A status text as the writer stores it: a line break or NUL byte inside
// one (only a damaged file holds them) becomes a blank.
QString asWritten(QString text)
{
    for (QChar& c : text)
        if (c == u'\r' || c == u'\n' || c == u'\0') c = u' ';
    return text;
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
    for (int n = 1; n <= QuestCount; ++n) {
        const QString section = questSectionName(n);
        for (int i = 0; i < QuestProgressRecord::StatusCount; ++i) {
            const QString& text = progress.record(n).status[i];
            check(text.size() <= zor::IniText::MaxValueLength);
            check(text == ini.value(section, questStatusKey(i)));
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
