// Chat macro editor and help windows: converting a macro file's bytes and
// text, opening and saving a file through the editor, and showing the longest
// FAQ answer.

#include "BenchWindows.h"
#include "common/Prompts.h"
#include "help/FaqWindow.h"
#include "macros/MacroEditorWindow.h"
#include "macros/MacroFile.h"
#include "shell/AllWindows.h"
#include "shell/WindowSet.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A macro file of about `size` bytes: chat lines with mixed line breaks and
// some single-byte letters beyond ASCII.
QByteArray macroFile(qsizetype size)
{
    QByteArray bytes("[chatting]\r\n");
    for (int i = 1; bytes.size() < size; ++i) {
        bytes += "F" + QByteArray::number(i) + "=lfp D3 \xE4\xF6\xFC gl hf, thx for the party!";
        bytes += (i % 3 == 0) ? "\n" : "\r\n";
    }
    return bytes;
}

QString g_chosen; // the file the open dialog returns

class BenchPrompts final : public Prompts {
public:
    bool askYesNo(QWidget*, const QString&, const QString&) override { return true; }
    void showError(QWidget*, const QString&, const QString& text) override
    {
        qFatal("error: %s", qPrintable(text));
    }
    void showMessage(QWidget*, const QString&, const QString&) override {}
    QString openFile(QWidget*, const FileDialog&) override { return g_chosen; }
    QString saveFile(QWidget*, const FileDialog&) override { return {}; }
    bool openUrl(const QUrl&) override { return true; }
};

void BM_MacroTextFromBytes(benchmark::State& state)
{
    const QByteArray bytes = macroFile(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(zor::macroTextFromBytes(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_MacroTextFromBytes)->Arg(4 << 10)->Arg(1 << 20);

void BM_MacroBytesFromText(benchmark::State& state)
{
    const QString text = zor::macroTextFromBytes(macroFile(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(zor::macroBytesFromText(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_MacroBytesFromText)->Arg(4 << 10)->Arg(1 << 20);

// "Open macrolist" and "Save macroliste" in the editor, with the file on disk.
void BM_EditorOpenAndSave(benchmark::State& state)
{
    QTemporaryDir dir;
    g_chosen = dir.filePath(QStringLiteral("chttingmacro.ini"));
    QFile file(g_chosen);
    file.open(QIODevice::WriteOnly);
    file.write(macroFile(state.range(0)));
    file.close();
    macroEditorWindow->showWindow();
    for (auto _ : state) {
        macroEditorWindow->openAction->trigger();
        macroEditorWindow->saveAction->trigger();
    }
    macroEditorWindow->closeWindow();
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EditorOpenAndSave)->Arg(4 << 10)->Arg(256 << 10)->Unit(benchmark::kMillisecond);

// "Open macrolist" on a file of one line without a line break, up to the
// largest file the editor opens, with the window painted afterwards: the time
// a player waits for the window to respond.
void BM_EditorOpenOneLongLine(benchmark::State& state)
{
    QTemporaryDir dir;
    g_chosen = dir.filePath(QStringLiteral("chttingmacro.ini"));
    QFile file(g_chosen);
    file.open(QIODevice::WriteOnly);
    file.write("F1=" + QByteArray(state.range(0) - 3, 'x'));
    file.close();
    macroEditorWindow->showWindow();
    for (auto _ : state) {
        macroEditorWindow->openAction->trigger();
        benchmark::DoNotOptimize(macroEditorWindow->grab());
        state.PauseTiming();
        macroEditorWindow->textEdit->clear();
        macroEditorWindow->saveAction->setEnabled(false);
        state.ResumeTiming();
    }
    macroEditorWindow->closeWindow();
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EditorOpenOneLongLine)
    ->Arg(100 << 10)
    ->Arg(512 << 10)
    ->Arg(zor::MaxMacroFileSize)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Choosing "What are abbreviations?" (25 lines) in the FAQ window.
void BM_FaqLongestAnswer(benchmark::State& state)
{
    faqWindow->showWindow();
    faqWindow->questionList->setCurrentRow(4);
    for (auto _ : state)
        faqWindow->showAnswer();
    faqWindow->closeWindow();
}
BENCHMARK(BM_FaqLongestAnswer)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    BenchPrompts prompts;
    return benchsupport::runWindowBenchmarks(argc, argv, prompts);
}
