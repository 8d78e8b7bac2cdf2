#pragma once

// What the window benchmarks share: messages printed instead of waiting for a
// click, an installation folder holding the shipped data files, and the run
// of the registered benchmarks.

#include "common/Prompts.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace benchsupport {

// Start-up messages (a missing data file, say) must not stop the run with a
// modal box; they are printed instead, and questions are answered No.
class PrintedPrompts : public Prompts {
public:
    bool askYesNo(QWidget*, const QString&, const QString& text) override
    {
        qWarning("question: %s", qPrintable(text));
        return false;
    }
    void showError(QWidget*, const QString&, const QString& text) override
    {
        qWarning("error: %s", qPrintable(text));
    }
    void showMessage(QWidget*, const QString&, const QString& text) override
    {
        qWarning("message: %s", qPrintable(text));
    }
    QString openFile(QWidget*, const FileDialog&) override { return {}; }
    QString saveFile(QWidget*, const FileDialog&) override { return {}; }
    bool openUrl(const QUrl&) override { return true; }
};

// Copies the shipped data files into `install`'s "data" folder and makes
// `install` the working directory, where the loaders look for "data/...".
inline void useShippedData(const QTemporaryDir& install, const QString& sourceDir)
{
    QDir().mkpath(install.filePath(QStringLiteral("data")));
    for (const char* name : {"monster.tbr", "npc.tbr", "questori.tbr"})
        QFile::copy(sourceDir + QStringLiteral("/data/") + QLatin1String(name),
                    install.filePath(QStringLiteral("data/") + QLatin1String(name)));
    QDir::setCurrent(install.path());
}

// Runs the benchmarks named on the command line; 1 for an unknown argument.
inline int runBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace benchsupport
