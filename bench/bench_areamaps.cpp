// Area maps: decoding the 24 area pictures, creating the area windows (which
// must not decode anything), and showing a window whose overlays are cleared.

#include "BenchWindows.h"
#include "areamaps/AreaWindows.h"
#include "areamaps/MapWindows.h"
#include "common/Prompts.h"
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

// The picture of level k of a window: the window makes one per level on its
// client area, in the order of the levels.
PictureLayer* pictureOf(const AreaMapWindow& window, int level = 1)
{
    const QList<PictureLayer*> pictures =
        benchsupport::control<QWidget>(&window, "client")
            ->findChildren<PictureLayer*>(QString(), Qt::FindDirectChildrenOnly);
    if (pictures.size() != window.levelCount())
        qFatal("%s has %d pictures for %d levels", qPrintable(window.objectName()), int(pictures.size()),
               window.levelCount());
    return pictures.at(level - 1);
}

// The pictures of every area window, level by level.
std::vector<Picture> areaPictures(const AreaWindows& areas)
{
    std::vector<Picture> pictures;
    areas.forEach([&pictures](const AreaMapWindow& window) {
        for (int k = 1; k <= window.levelCount(); ++k)
            pictures.push_back({pictureOf(window, k)->resource(), window.overlay(k)->size()});
    });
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

void BM_DecodeAllAreaPictures(benchmark::State& state, const AreaWindows& areas)
{
    const std::vector<Picture> pictures = areaPictures(areas);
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

// Creating the eleven area windows: pictures and the switcher's boxes wait
// until they are first shown.
void BM_CreateAreaWindows(benchmark::State& state, Prompts& prompts)
{
    for (auto _ : state) {
        std::vector<std::unique_ptr<AreaMapWindow>> windows;
        windows.emplace_back(new Dungeon1MapWindow(prompts));
        windows.emplace_back(new Dungeon2MapWindow(prompts));
        windows.emplace_back(new Dungeon3MapWindow(prompts));
        windows.emplace_back(new Dungeon4MapWindow(prompts));
        for (Area town : Towns)
            windows.emplace_back(new TownMapWindow(town, prompts));
        windows.emplace_back(new IslandMapWindow(prompts));
        benchmark::DoNotOptimize(windows.data());
    }
}

// The first showing of a fresh window: creating it, clearing, decoding the
// front picture and painting the window once.
template <typename Window, auto... arguments> void BM_FirstShow(benchmark::State& state, Prompts& prompts)
{
    for (auto _ : state) {
        Window window(arguments..., prompts);
        window.showWindow();
        window.repaint();
        benchmark::DoNotOptimize(pictureOf(window)->picture().constBits());
        window.hide();
    }
}

// Showing a window again after its spawn display painted a row on every
// level: the show clears every overlay and the window paints once.
void BM_ShowWithClearedOverlay(benchmark::State& state, AreaMapWindow* window)
{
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

// Painting one spawn row of 47 dots on a shown window.
void BM_PaintRowOfDots(benchmark::State& state, AreaMapWindow* window)
{
    window->showWindow();
    for (auto _ : state) {
        window->overlay()->clear();
        paintRow(window);
    }
    window->closeWindow();
}

} // namespace

int main(int argc, char** argv)
{
    benchsupport::PrintedPrompts printed;
    // The benchmarks keep the names of earlier runs, so their results compare:
    // town 0 is Narootuh.
    return benchsupport::runWindowBenchmarks(argc, argv, printed, [&printed](WindowSet& set) {
        AreaWindows& areas = set.areaWindows();
        benchmark::RegisterBenchmark("BM_DecodeAllAreaPictures", [&areas](benchmark::State& state) {
            BM_DecodeAllAreaPictures(state, areas);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_CreateAreaWindows", [&printed](benchmark::State& state) {
            BM_CreateAreaWindows(state, printed);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_FirstShow<TownMapWindow, 0>", [&printed](benchmark::State& state) {
            BM_FirstShow<TownMapWindow, Area::Narootuh>(state, printed);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_FirstShow<Dungeon3MapWindow>", [&printed](benchmark::State& state) {
            BM_FirstShow<Dungeon3MapWindow>(state, printed);
        })->Unit(benchmark::kMillisecond);
        // Narootuh and Doggebi Tower.
        for (Area area : {Area::Narootuh, Area::Dungeon3}) {
            AreaMapWindow* window = areas.window(area);
            const std::string name = area == Area::Narootuh ? "narootuh" : "doggebiTower";
            benchmark::RegisterBenchmark(
                ("BM_ShowWithClearedOverlay/" + name).c_str(),
                [window](benchmark::State& state) { BM_ShowWithClearedOverlay(state, window); })
                ->Unit(benchmark::kMicrosecond);
        }
        AreaMapWindow* island = areas.window(Area::EmokIsland);
        benchmark::RegisterBenchmark("BM_PaintRowOfDots", [island](benchmark::State& state) {
            BM_PaintRowOfDots(state, island);
        })->Unit(benchmark::kMicrosecond);
    });
}
