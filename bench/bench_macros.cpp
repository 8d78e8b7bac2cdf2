// Chat macro editor and help windows: converting a macro file's bytes and
// text, opening and saving a file through the editor, and showing the longest
// FAQ answer.

#include "BenchWindows.h"
#include "common/Prompts.h"
#include "help/FaqWindow.h"
#include "macros/MacroEditorWindow.h"
#include "macros/MacroFile.h"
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

using benchsupport::control;

// "Open macrolist" and "Save macroliste" in the editor, with the file on disk.
void BM_EditorOpenAndSave(benchmark::State& state, MacroEditorWindow& editor)
{
    QTemporaryDir dir;
    g_chosen = dir.filePath(QStringLiteral("chttingmacro.ini"));
    QFile file(g_chosen);
    file.open(QIODevice::WriteOnly);
    file.write(macroFile(state.range(0)));
    file.close();
    QAction* openAction = control<QAction>(&editor, "Macrolisteffnen1");
    QAction* saveAction = control<QAction>(&editor, "MacrolisteSpeichern1");
    editor.showWindow();
    for (auto _ : state) {
        openAction->trigger();
        saveAction->trigger();
    }
    editor.closeWindow();
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// "Open macrolist" on a file of one line without a line break, up to the
// largest file the editor opens, with the window painted afterwards: the time
// a player waits for the window to respond.
void BM_EditorOpenOneLongLine(benchmark::State& state, MacroEditorWindow& editor)
{
    QTemporaryDir dir;
    g_chosen = dir.filePath(QStringLiteral("chttingmacro.ini"));
    QFile file(g_chosen);
    file.open(QIODevice::WriteOnly);
    file.write("F1=" + QByteArray(state.range(0) - 3, 'x'));
    file.close();
    QAction* openAction = control<QAction>(&editor, "Macrolisteffnen1");
    QAction* saveAction = control<QAction>(&editor, "MacrolisteSpeichern1");
    QPlainTextEdit* textEdit = control<QPlainTextEdit>(&editor, "Memo1");
    editor.showWindow();
    for (auto _ : state) {
        openAction->trigger();
        benchmark::DoNotOptimize(editor.grab());
        state.PauseTiming();
        textEdit->clear();
        saveAction->setEnabled(false);
        state.ResumeTiming();
    }
    editor.closeWindow();
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Choosing "What are abbreviations?" (25 lines) in the FAQ window.
void BM_FaqLongestAnswer(benchmark::State& state, FaqWindow& faq)
{
    faq.showWindow();
    control<QListWidget>(&faq, "ListBox1")->setCurrentRow(4);
    for (auto _ : state)
        faq.showAnswer();
    faq.closeWindow();
}

// The editor and FAQ benchmarks, on the windows of the set, after the
// conversions above.
void registerWindowBenchmarks(WindowSet& set)
{
    MacroEditorWindow& editor = set.macroEditor();
    benchmark::RegisterBenchmark("BM_EditorOpenAndSave",
                                 [&editor](benchmark::State& state) { BM_EditorOpenAndSave(state, editor); })
        ->Arg(4 << 10)
        ->Arg(256 << 10)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        "BM_EditorOpenOneLongLine",
        [&editor](benchmark::State& state) { BM_EditorOpenOneLongLine(state, editor); })
        ->Arg(100 << 10)
        ->Arg(512 << 10)
        ->Arg(zor::MaxMacroFileSize)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    FaqWindow& faq = set.faqWindow();
    benchmark::RegisterBenchmark("BM_FaqLongestAnswer", [&faq](benchmark::State& state) {
        BM_FaqLongestAnswer(state, faq);
    })->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char** argv)
{
    BenchPrompts prompts;
    return benchsupport::runWindowBenchmarks(argc, argv, prompts, registerWindowBenchmarks);
}
