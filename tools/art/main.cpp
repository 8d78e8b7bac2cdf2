// zor-art SOURCE_DIR [NAME]: draws the program's pictures into SOURCE_DIR/assets
// (and the data that must agree with them), all generators or only NAME.

#include "Art.h"

#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>

int main(int argc, char* argv[])
{
    // Fonts and painting need a GUI application; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3) {
        err << "usage: zor-art SOURCE_DIR [GENERATOR]\n";
        return 2;
    }
    art::Context context{QDir(args[1]), args.size() == 3 ? args[2] : QString()};
    auto all = art::generators();
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
    bool found = context.only.isEmpty();
    for (const art::Generator& g : all) {
        if (!context.only.isEmpty() && g.name != context.only) continue;
        found = true;
        err << "zor-art: " << g.name << "\n";
        err.flush();
        if (!g.run(context)) {
            err << "zor-art: " << g.name << " failed\n";
            return 1;
        }
    }
    if (!found) {
        err << "zor-art: no generator named " << context.only << "\n";
        return 2;
    }
    return 0;
}
