#pragma once

// The main of a benchmark of the program's windows.

#include "BenchSupport.h"
#include "shell/WindowSet.h"

#include <QApplication>

namespace benchsupport {

// Runs the benchmarks on the offscreen platform with the shipped data in a
// folder of its own, `prompts` answering every message, and the window set
// created as at start-up.
inline int runWindowBenchmarks(int argc, char** argv, Prompts& prompts)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir install;
    useShippedData(install, QStringLiteral(ZOR_SOURCE_DIR));
    setPrompts(&prompts);
    int status = 0;
    {
        WindowSet set;
        status = runBenchmarks(argc, argv);
    }
    setPrompts(nullptr);
    return status;
}

} // namespace benchsupport
