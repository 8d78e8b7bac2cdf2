// One zoom step of the world map, from the Ctrl+wheel event to the painted
// view, onto the whole map (about 26 % in the main window's normal layout),
// 50 %, 100 % and 200 %, with the world spawn row of the most dots painted
// and the grid shown. Each step starts from the step next to it, whose
// pictures are already decoded, as they are after the first steps of a
// player: the timed step draws but decodes nothing it has decoded before
// (the counter "decodes" says how many decodes the timed steps ran).
//
// BM_PanAt200 pans the whole world map at 200 % and back, and reports how
// much more memory the program holds then than after its first frame.

#include "BenchWindows.h"
#include "gamedata/GameData.h"
#include "search/SpawnPresenter.h"
#include "shell/MainWindow.h"
#include "worldmap/MapLayers.h"
#include "worldmap/Zoom.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

int densestWorldRow(const GameData& data)
{
    int best = 0;
    std::size_t most = 0;
    for (int n = 1; n <= SpawnRowCount; ++n) {
        const SpawnRow& row = data.spawnRow(n);
        if (!row.area && row.dots.size() > most) {
            most = row.dots.size();
            best = n;
        }
    }
    return best;
}

// The pictures of a zoom decode on the thread pool: wait until they are in.
void waitForPictures(WorldMapView* view)
{
    while (view->mapPicture()->isDecoding())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    view->viewport()->repaint();
}

// The process's resident memory now, in kB.
double residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble();
    return -1;
}

// Zoom targets: 0 stands for the whole map.
const double Targets[] = {0.0, 0.5, 1.0, 2.0};

void BM_ZoomStep(benchmark::State& state, WindowSet& set)
{
    MainWindow& main = set.mainWindow();
    WorldMapView* view = &main.worldMap();
    main.showWindow();
    QCoreApplication::processEvents();
    if (!benchsupport::control<QAction>(&main, "Raster1")->isChecked()) main.toggleGrid();
    const int row = densestWorldRow(set.gameData());
    set.spawnPresenter().clear();
    set.spawnPresenter().paintSpawnRow(row);
    const double target =
        Targets[state.range(0)] == 0.0 ? view->zoom()->wholeFactor() : Targets[state.range(0)];
    // Step in onto the target from the step below it, or out from the one above.
    view->zoomTo(target);
    const bool stepIn = target > view->zoom()->wholeFactor();
    const double from = stepIn ? view->zoom()->stepOut() : view->zoom()->stepIn();
    const QPoint anchor(view->viewport()->width() / 3, view->viewport()->height() / 2);
    const QPoint global = view->viewport()->mapToGlobal(anchor);
    // Warm up both sizes once.
    for (double factor : {from, target}) {
        view->zoomTo(factor);
        view->viewport()->repaint();
        waitForPictures(view);
    }
    const int decodesBefore = view->mapPicture()->decodeCount();
    for (auto _ : state) {
        state.PauseTiming();
        view->zoomTo(from);
        view->setScrollV(700);
        view->setScrollH(400);
        view->viewport()->repaint();
        state.ResumeTiming();
        QWheelEvent wheel(QPointF(anchor), QPointF(global), QPoint(), QPoint(0, stepIn ? 120 : -120),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
        view->viewport()->repaint();
    }
    if (view->zoomFactor() != target) state.SkipWithError("the wheel did not reach the zoom");
    state.counters["zoom %"] = qRound(target * 100);
    state.counters["dots"] = double(set.gameData().spawnRow(row).dots.size());
    state.counters["decodes"] = view->mapPicture()->decodeCount() - decodesBefore;
    view->resetZoom();
}

void BM_PanAt200(benchmark::State& state, WindowSet& set)
{
    MainWindow& main = set.mainWindow();
    WorldMapView* view = &main.worldMap();
    main.showWindow();
    QCoreApplication::processEvents();
    view->resetZoom();
    view->setScrollV(0);
    view->setScrollH(0);
    view->viewport()->repaint();
    waitForPictures(view);
    const double firstFrame = residentKb();
    double after = firstFrame;
    const int decodesBefore = view->mapPicture()->decodeCount();
    for (auto _ : state) {
        view->zoomTo(2.0);
        QScrollBar* across = view->horizontalScrollBar();
        QScrollBar* down = view->verticalScrollBar();
        for (int y = 0; y <= down->maximum(); y += view->viewport()->height()) {
            down->setValue(y);
            for (int x = 0; x <= across->maximum(); x += view->viewport()->width()) {
                across->setValue(x);
                view->viewport()->repaint();
                waitForPictures(view);
            }
        }
        down->setValue(0);
        across->setValue(0);
        view->resetZoom();
        view->viewport()->repaint();
        waitForPictures(view);
        after = residentKb();
    }
    state.counters["MB over first frame"] = (after - firstFrame) / 1024.0;
    state.counters["decodes"] = view->mapPicture()->decodeCount() - decodesBefore;
}

} // namespace

int main(int argc, char** argv)
{
    benchsupport::PrintedPrompts prompts;
    return benchsupport::runWindowBenchmarks(argc, argv, prompts, [](WindowSet& set) {
        // First, while only the first frame's picture is decoded.
        benchmark::RegisterBenchmark("BM_PanAt200",
                                     [&set](benchmark::State& state) { BM_PanAt200(state, set); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        // Five runs each, reported as mean, median and spread.
        benchmark::RegisterBenchmark("BM_ZoomStep",
                                     [&set](benchmark::State& state) { BM_ZoomStep(state, set); })
            ->DenseRange(0, 3)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    });
}
