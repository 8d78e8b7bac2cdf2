// A quest profile read and written in memory, as the quest window does on
// Load and Save, and one key of a plain INI text changed, as WriteIniValue()
// does: the text parsed, the key set, the text written out. Timed with the
// full profile of the tests' data (every quest's six keys).

#include "BenchSupport.h"
#include "gamedata/DataSettings.h"
#include "gamedata/IniText.h"
#include "gamedata/ScrambledIniFile.h"
#include "quests/QuestProgress.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

QByteArray fullProfile()
{
    QFile file(QStringLiteral(ZOR_SOURCE_DIR "/tests/data/profiles/written.qpd"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void BM_ProfileRead(benchmark::State& state)
{
    const QByteArray bytes = fullProfile();
    QuestProgress progress;
    for (auto _ : state) {
        const QuestProgress::ReadResult read =
            progress.fromIni(zor::UnscrambleToIni(bytes, zor::settings::TableKeyPair));
        if (!read.valid) {
            state.SkipWithError("the profile does not read");
            break;
        }
        benchmark::DoNotOptimize(progress.record(1).done().constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ProfileRead)->Unit(benchmark::kMicrosecond);

void BM_ProfileWrite(benchmark::State& state)
{
    QuestProgress progress;
    const QuestProgress::ReadResult read =
        progress.fromIni(zor::UnscrambleToIni(fullProfile(), zor::settings::TableKeyPair));
    for (auto _ : state) {
        const QByteArray bytes = progress.toFileBytes(read.name);
        if (bytes.isEmpty()) {
            state.SkipWithError("the profile cannot be written");
            break;
        }
        benchmark::DoNotOptimize(bytes.constData());
    }
}
BENCHMARK(BM_ProfileWrite)->Unit(benchmark::kMicrosecond);

// A key added in the middle of the text moves every later line.
void BM_IniSetValueInside(benchmark::State& state)
{
    const QByteArray plain = zor::scrambleText(fullProfile(), zor::settings::TableKeyPair);
    for (auto _ : state) {
        zor::IniText ini = zor::IniText::fromBytes(plain);
        ini.setValue(u"Quest30", u"t2", u"true");
        ini.setValue(u"Quest30", u"note", u"a key of its own");
        benchmark::DoNotOptimize(ini.toBytes().constData());
    }
    state.SetBytesProcessed(state.iterations() * plain.size());
}
BENCHMARK(BM_IniSetValueInside)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return benchsupport::runBenchmarks(argc, argv);
}
