// Area maps: decoding the 24 area pictures, creating the area windows (which
// must not decode anything), and showing a window whose overlays are cleared.

#include "BenchWindows.h"
#include "areamaps/AreaWindows.h"
#include "common/Prompts.h"
#include "shell/AllWindows.h"
#include "shell/WindowSet.h"
#include "worldmap/JpegImage.h"
#include "worldmap/MapLayers.h"
#include "worldmap/SpawnOverlay.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Picture {
    QString resource;
    QSize size;
};

// The pictures of every area window, level by level.
std::vector<Picture> areaPictures()
{
    std::vector<Picture> pictures;
    for (AreaMapWindow* window : allAreaWindows())
        for (int k = 1; k <= window->levelCount(); ++k)
            pictures.push_back({window->pictureLayer(k)->resource(), window->overlay(k)->size()});
    return pictures;
}

// A spawn row's worth of dots on every level: 47 dots, the most a row has.
void paintRow(AreaMapWindow* window)
{
    for (int k = 1; k <= window->levelCount(); ++k) {
        const QSize size = window->overlay(k)->size();
        for (int i = 0; i < 47; ++i) {
            const int x = (i * 37) % (size.width() - 5);
            const int y = (i * 53) % (size.height() - 5);
            window->overlay(k)->paintDot(x, y, x + 5, y + 5);
        }
    }
}

AreaMapWindow* windowNamed(const char* name)
{
    for (AreaMapWindow* window : allAreaWindows())
        if (window->objectName() == QLatin1String(name)) return window;
    return nullptr;
}

void BM_DecodeAllAreaPictures(benchmark::State& state)
{
    const std::vector<Picture> pictures = areaPictures();
    qint64 bytes = 0;
    for (auto _ : state) {
        for (const Picture& picture : pictures) {
            zor::DecodedPicture decoded = zor::loadJpeg(picture.resource, picture.size);
            if (!decoded.ok()) {
                state.SkipWithError(qPrintable(decoded.error));
                return;
            }
            bytes += decoded.image.sizeInBytes();
            benchmark::DoNotOptimize(decoded.image.constBits());
        }
    }
    state.counters["pictures"] = double(pictures.size());
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_DecodeAllAreaPictures)->Unit(benchmark::kMillisecond);

// Creating the eleven area windows: pictures and the switcher's boxes wait
// until they are first shown.
void BM_CreateAreaWindows(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<std::unique_ptr<AreaMapWindow>> windows;
        windows.emplace_back(new Dungeon1MapWindow);
        windows.emplace_back(new Dungeon2MapWindow);
        windows.emplace_back(new Dungeon3MapWindow);
        windows.emplace_back(new Dungeon4MapWindow);
        for (int town = 0; town < TownMapWindow::TownCount; ++town)
            windows.emplace_back(new TownMapWindow(town));
        windows.emplace_back(new IslandMapWindow);
        benchmark::DoNotOptimize(windows.data());
    }
}
BENCHMARK(BM_CreateAreaWindows)->Unit(benchmark::kMillisecond);

// The first showing of a fresh window: creating it, clearing, decoding the
// front picture and painting the window once.
template <typename Window, auto... arguments> void BM_FirstShow(benchmark::State& state)
{
    for (auto _ : state) {
        Window window(arguments...);
        window.showWindow();
        window.repaint();
        benchmark::DoNotOptimize(window.pictureLayer()->picture().constBits());
        window.hide();
    }
}
BENCHMARK_TEMPLATE(BM_FirstShow, TownMapWindow, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_FirstShow, Dungeon3MapWindow)->Unit(benchmark::kMillisecond);

// Showing a window again after its spawn display painted a row on every
// level: the show clears every overlay and the window paints once.
void BM_ShowWithClearedOverlay(benchmark::State& state, const char* name)
{
    AreaMapWindow* window = windowNamed(name);
    window->showWindow();
    window->repaint(); // the pictures are decoded from here on
    for (auto _ : state) {
        state.PauseTiming();
        window->closeWindow();
        paintRow(window);
        state.ResumeTiming();
        window->showWindow();
        window->repaint();
    }
    window->closeWindow();
}
BENCHMARK_CAPTURE(BM_ShowWithClearedOverlay, narootuh, "stadt1map")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ShowWithClearedOverlay, doggebiTower, "dungeon3map")->Unit(benchmark::kMicrosecond);

// Painting one spawn row of 47 dots on a shown window.
void BM_PaintRowOfDots(benchmark::State& state)
{
    AreaMapWindow* window = windowNamed("emokisland");
    window->showWindow();
    for (auto _ : state) {
        window->overlay()->clear();
        paintRow(window);
    }
    window->closeWindow();
}
BENCHMARK(BM_PaintRowOfDots)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchsupport::PrintedPrompts printed;
    return benchsupport::runWindowBenchmarks(argc, argv, printed);
}
