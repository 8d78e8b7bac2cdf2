#pragma once

// What the shell tests share: the window set's windows, the parts of the main
// window the tests use most, found by object name (docs/object-names.md), and
// the area windows on screen.

#include "Controls.h"
#include "areamaps/AreaWindows.h"
#include "areamaps/MarksWindow.h"
#include "drops/DropGeneratorWindow.h"
#include "help/AboutWindow.h"
#include "help/DonationWindow.h"
#include "help/FaqWindow.h"
#include "macros/MacroEditorWindow.h"
#include "quests/QuestWindow.h"
#include "search/FloatingSearchWindow.h"
#include "shell/MainWindow.h"
#include "shell/WindowSet.h"
#include "worldmap/Markers.h"

#include <QAction>
#include <QList>
#include <QString>
#include <QToolButton>

namespace shelltest {

// Every window of the set, in the order the set creates them.
inline QList<ZorWindow*> windowsOf(WindowSet& set)
{
    QList<ZorWindow*> windows = {&set.mainWindow(), &set.donationWindow(), &set.aboutWindow(),
                                 &set.faqWindow()};
    set.areaWindows().forEach([&windows](AreaMapWindow& window) { windows << &window; });
    windows << &set.floatingSearchWindow() << &set.questWindow() << &set.dropGenerator() << &set.macroEditor()
            << &set.marksWindow();
    return windows;
}

// The pin of place i of the world map (markerPlaces: the six towns, then
// Dungeon 1 to 4) and its hover label.
inline MarkerPin* pin(const MainWindow& main, int i)
{
    return controls::find<MarkerPin>(&main.worldMap(), markerPlaces[std::size_t(i)].marker);
}

inline MarkerLabel* pinLabel(const MainWindow& main, int i)
{
    return controls::find<MarkerLabel>(&main.worldMap(), markerPlaces[std::size_t(i)].label);
}

// The View menu's check item of place i, in the same order.
inline QAction* placeAction(const MainWindow& main, int i)
{
    const QString name =
        i < 6 ? QStringLiteral("menuestadt%1").arg(i + 1) : QStringLiteral("menuedung%1").arg(i - 5);
    return controls::find<QAction>(&main, name);
}

inline QAction* action(const MainWindow& main, const char* name)
{
    return controls::find<QAction>(&main, name);
}

// A button of the quick bar: "stadt", "dungeon", "rastershow", "kartemaxmin".
inline QToolButton* quickBarButton(const MainWindow& main, const char* name)
{
    return controls::find<QToolButton>(&main, name);
}

// The area windows on screen, dungeons first, then the towns, then the island.
inline QList<AreaMapWindow*> visibleAreaWindows(const AreaWindows& areas)
{
    QList<AreaMapWindow*> shown;
    areas.forEach([&shown](AreaMapWindow& window) {
        if (window.isVisible()) shown << &window;
    });
    return shown;
}

} // namespace shelltest
