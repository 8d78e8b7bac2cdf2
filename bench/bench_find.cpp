// The find box over every name of the shipped game data (monsters, NPCs,
// items, places):
// - the match alone, for texts of one to twenty letters: starts of a long
//   name, typos, words in another order, a grid cell, and texts that find
//   nothing (the slowest: every name is also tried one letter off). Target:
//   under 1 ms at the median for every text.
// - reading the names into the index, which the first search does;
// - one keystroke in the main window's find box, from the key to the list
//   painted with its new rows.

#include "BenchWindows.h"
#include "search/FindBox.h"
#include "search/FindIndex.h"
#include "search/FindPopup.h"
#include "shell/MainWindow.h"
#include "shell/WindowSet.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

namespace {

using benchsupport::control;

const char* const FindTexts[] = {
    "t",                      // 1 letter: most names hit
    "te",                     //
    "temp",                   //
    "temporar",               // 8
    "temporaryfort",          // 13 letters of one name
    "temporary fort of geum", // 19 letters, blanks
    "temporaryfortofgeumoh",  // 20 letters
    "kkomma",                 // a letter too many
    "trinkte",                // two letters swapped
    "giant pub",              // words in another order
    "E/5",                    // a grid cell
    "q",                      // 1 letter, few hits
    "qzxv",                   // nothing, each name tried one letter off
    "qzxvqzxvqzxvqzxvqzxv",   // 20 letters, nothing
};

void BM_Find(benchmark::State& state, const FindIndex& index)
{
    const QString text = QString::fromLatin1(FindTexts[state.range(0)]);
    qsizetype hits = 0;
    for (auto _ : state) {
        const QList<FindHit> found = index.find(text);
        hits = found.size();
        benchmark::DoNotOptimize(found.constData());
    }
    state.SetLabel(text.toStdString());
    state.counters["hits"] = double(hits);
    state.counters["names"] = double(index.entries().size());
}

void BM_ReadNames(benchmark::State& state, WindowSet& set)
{
    // The window set's index reads its names once; a copy of its source
    // shows the cost of that first read.
    const QList<FindEntry> names = set.findIndex().entries();
    for (auto _ : state) {
        FindIndex index([&names] { return names; });
        benchmark::DoNotOptimize(index.find(u"kkoma").size());
    }
}

// One letter typed into the find box and taken back, each followed by the
// list painted with its rows, as the next frame shows it.
void BM_Keystroke(benchmark::State& state, WindowSet& set)
{
    FindBox* box = control<FindBox>(&set.mainWindow(), "findBox");
    FindPopup* list = control<FindPopup>(box, "findList");
    box->setFocus();
    box->setText(QStringLiteral("temporary fo"));
    auto press = [box, list](int key, const QString& text) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(box, &down);
        list->viewport()->repaint();
    };
    for (auto _ : state) {
        press(Qt::Key_R, QStringLiteral("r"));
        press(Qt::Key_Backspace, QString());
    }
    // Two keystrokes an iteration.
    state.SetItemsProcessed(state.iterations() * 2);
    box->clear();
}

} // namespace

int main(int argc, char** argv)
{
    benchsupport::PrintedPrompts printed;
    return benchsupport::runWindowBenchmarks(argc, argv, printed, [](WindowSet& set) {
        set.mainWindow().showWindow();
        for (int i = 0; i < int(std::size(FindTexts)); ++i)
            benchmark::RegisterBenchmark("BM_Find", BM_Find, std::cref(set.findIndex()))
                ->Arg(i)
                ->Unit(benchmark::kMicrosecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark("BM_ReadNames", BM_ReadNames, std::ref(set))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_Keystroke", BM_Keystroke, std::ref(set))
            ->Unit(benchmark::kMicrosecond);
    });
}
