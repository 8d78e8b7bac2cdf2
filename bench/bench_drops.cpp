// Drop generator: the item search of every catalogue row over a full monster
// table, and the window's list -> monsters -> drops round as a player clicks it.

#include "BenchWindows.h"
#include "areamaps/AreaWindows.h"
#include "common/Prompts.h"
#include "drops/DropGeneratorWindow.h"
#include "drops/DropLookup.h"
#include "drops/ItemCatalogue.h"
#include "gamedata/GameData.h"
#include "gamedata/GameTables.h"
#include "search/SpawnPresenter.h"
#include "worldmap/WorldMapView.h"

#include <QApplication>
#include <QListWidget>

#include <benchmark/benchmark.h>

namespace {

QStringList allItemRows()
{
    QStringList rows;
    for (ItemList list : AllItemLists)
        rows << itemCatalogue(list);
    return rows;
}

// 170 monsters, each dropping eight catalogue items: a table as large as the
// shipped one, with longer drop texts than most of its entries.
QList<MonsterEntry> fullTable()
{
    const QStringList items = allItemRows();
    QList<MonsterEntry> table;
    for (int n = 1; n <= MonsterCount; ++n) {
        QStringList drops;
        for (int k = 0; k < 8; ++k)
            drops << items[(n * 7 + k * 13) % items.size()];
        table.append({QStringLiteral("Monster %1").arg(n), drops.join(QLatin1Char(','))});
    }
    return table;
}

void BM_ItemSearchEveryRow(benchmark::State& state)
{
    const QList<MonsterEntry> table = fullTable();
    const QStringList rows = allItemRows();
    qsizetype found = 0;
    for (auto _ : state)
        for (const QString& row : rows)
            found += monstersDropping(table, row).size();
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * rows.size());
}
BENCHMARK(BM_ItemSearchEveryRow)->Unit(benchmark::kMicrosecond);

// "Other", "Ring", the first monster: the lists filled and the window sized,
// without the spawn rows (measured with the spawn display). The window reads
// the full table; no spawn is shown, so it gets a map and no area windows.
void BM_ListAndMonsters(benchmark::State& state)
{
    GameData data;
    data.setMonsters(fullTable());
    benchsupport::PrintedPrompts prompts;
    WorldMapView worldMap;
    AreaWindows areas(prompts, {});
    SpawnPresenter presenter(worldMap, areas, data, prompts);
    DropGeneratorWindow window(data, presenter, prompts);
    window.ensureBuilt();
    auto* itemList = window.findChild<QListWidget*>(QStringLiteral("ListBox1"));
    auto* monsterList = window.findChild<QListWidget*>(QStringLiteral("monsterlist"));
    for (auto _ : state) {
        window.showOther();
        itemList->setCurrentRow(1);
        window.findMonsters();
        benchmark::DoNotOptimize(monsterList->count());
    }
}
BENCHMARK(BM_ListAndMonsters)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchsupport::PrintedPrompts printed;
    return benchsupport::runWindowBenchmarks(argc, argv, printed);
}
