// The quoted names of a quest step that lead somewhere: found each time the
// quest window shows a quest, for five steps at once. Timed with the longest
// step text of the shipped quests and with the shipped tables' names; the
// names themselves are gathered once, when the window is built, and timed
// apart.

#include "BenchSupport.h"
#include "gamedata/GameData.h"
#include "gamedata/Installation.h"
#include "quests/QuestLinks.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QString longestStep(const GameData& data)
{
    QString longest;
    for (const QuestTextRecord& quest : data.quests())
        for (int k = 1; k <= 5; ++k)
            if (quest.step(k).size() > longest.size()) longest = quest.step(k);
    return longest;
}

void BM_FindLinksInLongestStep(benchmark::State& state, const GameData& data)
{
    const QuestLinkNames names = QuestLinkNames::of(data);
    const QString text = longestStep(data);
    qsizetype found = 0;
    for (auto _ : state) {
        const QList<QuestLink> links = findQuestLinks(text, names);
        found = links.size();
        benchmark::DoNotOptimize(links.constData());
    }
    state.SetLabel(QStringLiteral("%1 characters, %2 links").arg(text.size()).arg(found).toStdString());
}

void BM_GatherLinkNames(benchmark::State& state, const GameData& data)
{
    for (auto _ : state) {
        const QuestLinkNames names = QuestLinkNames::of(data);
        benchmark::DoNotOptimize(&names);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // An installation folder of our own: the loaders read "data/..." from the
    // working directory.
    QTemporaryDir install;
    benchsupport::useShippedData(install, QStringLiteral(ZOR_SOURCE_DIR));
    GameData data;
    const zor::Installation installation;
    if (!data.loadMonsters(installation).isEmpty() || !data.loadNpcs(installation).isEmpty() ||
        !data.loadQuests(installation).isEmpty()) {
        qWarning("the shipped data files do not load");
        return 1;
    }
    benchmark::RegisterBenchmark("BM_FindLinksInLongestStep", [&data](benchmark::State& state) {
        BM_FindLinksInLongestStep(state, data);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_GatherLinkNames", [&data](benchmark::State& state) {
        BM_GatherLinkNames(state, data);
    })->Unit(benchmark::kMicrosecond);
    return benchsupport::runBenchmarks(argc, argv);
}
