#pragma once

// The main of a benchmark of the program's windows.

#include "BenchSupport.h"
#include "shell/WindowSet.h"

#include <QApplication>
#include <QObject>
#include <QString>

#include <functional>

namespace benchsupport {

// Registers the benchmarks that use the program's windows with the window set
// they run against (benchmark::RegisterBenchmark); they run while it lives.
using WindowBenchmarks = std::function<void(WindowSet& set)>;

// Runs the benchmarks on the offscreen platform with the shipped data in a
// folder of its own, `prompts` answering every message, and the window set
// created as at start-up. The benchmarks registered by `registerWithWindows`
// run after those registered statically (BENCHMARK), in the order it
// registers them.
inline int runWindowBenchmarks(int argc, char** argv, Prompts& prompts,
                               const WindowBenchmarks& registerWithWindows = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir install;
    useShippedData(install, QStringLiteral(ZOR_SOURCE_DIR));
    int status = 0;
    {
        WindowSet set(prompts);
        if (registerWithWindows) registerWithWindows(set);
        status = runBenchmarks(argc, argv);
    }
    return status;
}

// A window's control by its object name (docs/object-names.md); a control
// that is missing ends the run with its name.
template <typename T> T* control(const QObject* parent, const char* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("%s has no %s named \"%s\"", qPrintable(parent->objectName()), T::staticMetaObject.className(),
               name);
    return found;
}

} // namespace benchsupport
