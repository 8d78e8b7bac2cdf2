// The data load at start: the three data files read, checked against their
// digests, unscrambled and parsed in memory, and the monster, NPC and quest
// tables filled, as the window set does at start. Run from a copy of the
// shipped data folder.

#include "BenchSupport.h"
#include "gamedata/DataFile.h"
#include "gamedata/GameData.h"
#include "gamedata/Installation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QByteArray readShipped(const QString& path)
{
    QFile file(QStringLiteral(ZOR_SOURCE_DIR "/") + path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void BM_StartDataLoad(benchmark::State& state)
{
    // The installation in the working directory, as the program's tests and
    // benchmarks run it.
    const zor::Installation installation;
    GameData data;
    for (auto _ : state) {
        const QString monster = data.loadMonsters(installation);
        const QString npc = data.loadNpcs(installation);
        const QString quest = data.loadQuests(installation);
        if (!monster.isEmpty() || !npc.isEmpty() || !quest.isEmpty()) {
            state.SkipWithError("the shipped data files do not load");
            break;
        }
        benchmark::DoNotOptimize(data.monsters().constData());
        benchmark::DoNotOptimize(data.npcs().constData());
        benchmark::DoNotOptimize(data.quests().constData());
    }
}
BENCHMARK(BM_StartDataLoad)->Unit(benchmark::kMicrosecond);

// The steps of one file, in memory: digest, unscramble and parse, table reads.
void BM_MonsterDigest(benchmark::State& state)
{
    const QByteArray bytes = readShipped(zor::monsterDataFile().path);
    for (auto _ : state)
        benchmark::DoNotOptimize(zor::bytesDigest(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_MonsterDigest)->Unit(benchmark::kMicrosecond);

void BM_MonsterUnscrambleAndParse(benchmark::State& state)
{
    const QByteArray bytes = readShipped(zor::monsterDataFile().path);
    for (auto _ : state)
        benchmark::DoNotOptimize(zor::UnscrambleToIni(bytes, zor::monsterDataFile().keys));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_MonsterUnscrambleAndParse)->Unit(benchmark::kMicrosecond);

void BM_MonsterTableReads(benchmark::State& state)
{
    const zor::IniText ini =
        zor::UnscrambleToIni(readShipped(zor::monsterDataFile().path), zor::monsterDataFile().keys);
    for (auto _ : state)
        for (int n = 1; n <= MonsterCount; ++n) {
            const QString section = QStringLiteral("monster%1").arg(n);
            benchmark::DoNotOptimize(ini.value(section, u"Name"));
            benchmark::DoNotOptimize(ini.value(section, u"Drop"));
        }
}
BENCHMARK(BM_MonsterTableReads)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // An installation folder of our own: the loaders read "data/..." from the
    // working directory.
    QTemporaryDir install;
    benchsupport::useShippedData(install, QStringLiteral(ZOR_SOURCE_DIR));

    return benchsupport::runBenchmarks(argc, argv);
}
