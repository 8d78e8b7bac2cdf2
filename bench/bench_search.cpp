// The search panel and the spawn display, with the tables loaded from the
// shipped data files:
// - the name search over the monster and the NPC table, bare and through the
//   panel's search button;
// - a click on a monster name, from the list click to the painted frame, for
//   the heaviest area rows (the 47-dot rows of Dungeon 2, the rows of Dungeon 3
//   that paint several floors) and for world rows with many dots.
// Each click benchmark times, in the same iteration, the same work without the
// dots: the same window shown on the same floor (or the world map scrolled to
// the same view) and painted the same way. The counters give that baseline
// and the ratio click / baseline.

#include "BenchWindows.h"
#include "areamaps/AreaWindows.h"
#include "areamaps/MapWindows.h"
#include "common/Prompts.h"
#include "gamedata/GameData.h"
#include "search/NameContains.h"
#include "search/SearchPanel.h"
#include "search/SpawnPresenter.h"
#include "shell/MainWindow.h"
#include "shell/WindowSet.h"
#include "worldmap/MapLayers.h"
#include "worldmap/SpawnOverlay.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using benchsupport::control;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// --- the name search ---------------------------------------------------------

// Texts with many hits, a few hits and none.
const char* const SearchTexts[] = {"a", "or", "zzq"};

void BM_NameContainsBothTables(benchmark::State& state, const GameData& data)
{
    const QString text = QString::fromLatin1(SearchTexts[state.range(0)]);
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const MonsterEntry& entry : data.monsters())
            if (!entry.name.isEmpty() && nameContains(entry.name, text)) ++hits;
        for (const NpcEntry& entry : data.npcs())
            if (!entry.name.isEmpty() && nameContains(entry.name, text)) ++hits;
        benchmark::DoNotOptimize(hits);
    }
    state.SetLabel(text.toStdString());
    state.counters["hits"] = hits;
}

// The main window's search panel and its result list.
SearchPanel* searchPanel(WindowSet& set)
{
    return control<SearchPanel>(&set.mainWindow(), "FilterFrame1");
}

QListWidget* resultList(SearchPanel* panel)
{
    return control<QListWidget>(panel, "ListBox1");
}

// The search button of the main window's panel: clears the result list, walks
// the category's table, fills the list and sets the label.
void BM_PanelSearch(benchmark::State& state, WindowSet& set)
{
    SearchPanel* panel = searchPanel(set);
    const int category = int(state.range(0));
    const QString text = QString::fromLatin1(SearchTexts[state.range(1)]);
    panel->setCategoryIndex(category);
    panel->chooseCategory();
    control<QLineEdit>(panel, "suchfeld")->setText(text);
    for (auto _ : state)
        panel->searchNames();
    state.SetLabel((category == 0 ? "Monster " : "NPC ") + text.toStdString());
    state.counters["hits"] = resultList(panel)->count();
    resultList(panel)->clear();
}

// --- a click on a monster name -----------------------------------------------

// Puts the name of monster table entry n into the panel's result list as the
// clicked entry, as a search or group listing followed by a click leaves it.
void prepareClick(WindowSet& set, SearchPanel* panel, int n)
{
    set.searchCategory().set(SearchCategory::Kind::Monster);
    QListWidget* results = resultList(panel);
    results->clear();
    results->addItem(set.gameData().monster(n).name);
    results->setCurrentRow(0);
}

// Rows that run for a click on the name of entry n (a name may occur twice).
int rowsOfName(const GameData& data, int n)
{
    int rows = 0;
    for (const MonsterEntry& entry : data.monsters())
        if (entry.name == data.monster(n).name) ++rows;
    return rows;
}

void paintNow(QWidget* widget)
{
    widget->repaint();
    QCoreApplication::processEvents();
}

// Decodes every picture of the window once, so neither side of the comparison
// pays for a first decode: the window makes one picture per level on its
// client area.
void decodeAll(AreaMapWindow* window)
{
    const QList<PictureLayer*> pictures =
        control<QWidget>(window, "client")
            ->findChildren<PictureLayer*>(QString(), Qt::FindDirectChildrenOnly);
    for (PictureLayer* picture : pictures)
        benchmark::DoNotOptimize(picture->picture().constBits());
}

// The same steps as the click without painting dots: close the area windows,
// scroll the world map, show the row's window on the row's floor.
void showWithoutDots(WindowSet& set, const SpawnRow& row, AreaMapWindow* window)
{
    MainWindow& main = set.mainWindow();
    set.spawnPresenter().clear();
    main.worldMap().setScrollV(row.viewV);
    main.worldMap().setScrollH(row.viewH);
    control<QAction>(&main, "menuemap1")->setChecked(true);
    window->showWindow();
    if (auto* floors = qobject_cast<MultiLevelMapWindow*>(window)) floors->selectFloor(row.frontFloor);
}

void reportRatio(benchmark::State& state, double click, double baseline, int dots)
{
    state.counters["baseline_us"] = benchmark::Counter(baseline * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = baseline > 0 ? click / baseline : 0;
    state.counters["dots"] = dots;
}

// A click on the name of entry n, whose row targets an area window: the click
// closes everything, shows the window on the row's front floor and paints the
// dots; the frame is painted at once. The window is hidden between iterations.
void BM_ClickAreaRow(benchmark::State& state, WindowSet& set)
{
    const int n = int(state.range(0));
    const SpawnRow& row = set.gameData().spawnRow(n);
    AreaMapWindow* window = row.area ? set.areaWindows().window(*row.area) : nullptr;
    if (!window) {
        state.SkipWithError("the row is not one of an area window");
        return;
    }
    SpawnPresenter& presenter = set.spawnPresenter();
    SearchPanel* panel = searchPanel(set);
    decodeAll(window);
    prepareClick(set, panel, n);
    double click = 0, baseline = 0;
    for (auto _ : state) {
        presenter.clear();
        QCoreApplication::processEvents();
        Clock::time_point start = Clock::now();
        showWithoutDots(set, row, window);
        paintNow(window);
        baseline += secondsSince(start);

        presenter.clear();
        QCoreApplication::processEvents();
        start = Clock::now();
        panel->showResult();
        paintNow(window);
        const double seconds = secondsSince(start);
        click += seconds;
        state.SetIterationTime(seconds);
    }
    int paintedFloors = 0;
    for (int k = 1; k <= window->levelCount(); ++k)
        paintedFloors += window->overlay(k)->isEmpty() ? 0 : 1;
    reportRatio(state, click, baseline, int(row.dots.size()) * rowsOfName(set.gameData(), n));
    state.counters["floors_painted"] = paintedFloors;
    state.SetLabel(window->objectName().toStdString() + " row " + std::to_string(n));
    presenter.clear();
}

// A click on the name of entry n, whose row targets the world map: the map
// scrolls from the top-left corner to the row's view and shows the dots. The
// baseline scrolls the same way to the same view without dots.
void BM_ClickWorldRow(benchmark::State& state, WindowSet& set)
{
    const int n = int(state.range(0));
    const SpawnRow& row = set.gameData().spawnRow(n);
    SpawnPresenter& presenter = set.spawnPresenter();
    WorldMapView& worldMap = set.mainWindow().worldMap();
    SearchPanel* panel = searchPanel(set);
    QWidget* map = worldMap.viewport();
    prepareClick(set, panel, n);
    double click = 0, baseline = 0;
    auto toCorner = [&presenter, &worldMap, map] {
        presenter.clear();
        worldMap.setScrollV(0);
        worldMap.setScrollH(0);
        paintNow(map);
    };
    for (auto _ : state) {
        toCorner();
        Clock::time_point start = Clock::now();
        presenter.clear();
        worldMap.setScrollV(row.viewV);
        worldMap.setScrollH(row.viewH);
        paintNow(map);
        baseline += secondsSince(start);

        toCorner();
        start = Clock::now();
        panel->showResult();
        paintNow(map);
        const double seconds = secondsSince(start);
        click += seconds;
        state.SetIterationTime(seconds);
    }
    reportRatio(state, click, baseline, int(row.dots.size()) * rowsOfName(set.gameData(), n));
    state.SetLabel("world row " + std::to_string(n));
    presenter.clear();
}

// The benchmarks above, in their order, on the windows of the set.
void registerBenchmarks(WindowSet& set)
{
    const GameData& data = set.gameData();
    benchmark::RegisterBenchmark("BM_NameContainsBothTables",
                                 [&data](benchmark::State& state) { BM_NameContainsBothTables(state, data); })
        ->DenseRange(0, 2)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_PanelSearch",
                                 [&set](benchmark::State& state) { BM_PanelSearch(state, set); })
        ->ArgsProduct({{0, 1}, {0, 1, 2}})
        ->Unit(benchmark::kMicrosecond);
    // Dungeon 2: the four 47-dot rows. Dungeon 3: 111 (floors 1-2, 37 dots),
    // 113 (floors 1-3), 115 (floors 7-8, 42 dots), 119 (floors 4-5).
    benchmark::RegisterBenchmark("BM_ClickAreaRow",
                                 [&set](benchmark::State& state) { BM_ClickAreaRow(state, set); })
        ->Arg(95)
        ->Arg(98)
        ->Arg(111)
        ->Arg(113)
        ->Arg(115)
        ->Arg(119)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    // 73 (45 dots), 76 (42 dots), 7 (34 dots).
    benchmark::RegisterBenchmark("BM_ClickWorldRow",
                                 [&set](benchmark::State& state) { BM_ClickWorldRow(state, set); })
        ->Arg(73)
        ->Arg(76)
        ->Arg(7)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
}

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform says on every showWindow() that it cannot raise a window.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("does not support raise()"))) return;
    defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    defaultHandler = qInstallMessageHandler(quietHandler);
    benchsupport::PrintedPrompts printed;

    // An installation folder of our own: the window set loads the tables from
    // "data/..." in the working directory as it is created.
    QTemporaryDir install;
    benchsupport::useShippedData(install, QStringLiteral(ZOR_SOURCE_DIR));

    int status = 0;
    {
        WindowSet set(printed);
        const GameData& data = set.gameData();
        if (data.monsters().isEmpty() || data.monster(95).name.isEmpty() || data.npcs().isEmpty()) {
            qWarning("the shipped data files did not load");
            status = 1;
        } else {
            // The player clicks in the main window, which stays shown.
            set.mainWindow().showWindow();
            paintNow(&set.mainWindow());
            registerBenchmarks(set);
            if (benchsupport::runBenchmarks(argc, argv) != 0) return 1;
        }
    }
    return status;
}
