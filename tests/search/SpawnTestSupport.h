#pragma once

// Helpers shared by the tests that click search results: stand-in tables, a
// click on one result, and what the overlays and area windows show after it.

#include "AreaMapParts.h"
#include "Controls.h"
#include "areamaps/AreaWindows.h"
#include "areamaps/MapWindows.h"
#include "gamedata/GameData.h"
#include "gamedata/GameTables.h"
#include "search/SearchPanel.h"
#include "shell/MainWindow.h"
#include "shell/WindowSet.h"
#include "worldmap/MapLayers.h"
#include "worldmap/SpawnOverlay.h"

#include <QAction>
#include <QLabel>
#include <QList>
#include <QListWidget>
#include <QPushButton>

namespace spawntest {

// Tables of plain names: "Monster n" and "Npc n", every NPC at (10, 20).
inline GameData plainTables()
{
    QList<MonsterEntry> monsters;
    for (int n = 1; n <= MonsterCount; ++n)
        monsters.append({QStringLiteral("Monster %1").arg(n), QString()});
    QList<NpcEntry> npcs;
    for (int n = 1; n <= NpcCount; ++n)
        npcs.append({QStringLiteral("Npc %1").arg(n), "10", "20"});
    GameData data;
    data.setMonsters(std::move(monsters));
    data.setNpcs(std::move(npcs));
    return data;
}

// Entry n (1-based, as the game data numbers them) of a fixture's tables.
inline void setMonsterName(GameData& data, int n, const QString& name)
{
    QList<MonsterEntry> monsters = data.monsters();
    monsters[n - 1].name = name;
    data.setMonsters(std::move(monsters));
}

inline void setNpc(GameData& data, int n, const NpcEntry& entry)
{
    QList<NpcEntry> npcs = data.npcs();
    npcs[n - 1] = entry;
    data.setNpcs(std::move(npcs));
}

// The window set's options for a fixture of one's own: nothing is loaded.
inline WindowSet::Options withData(const GameData& data)
{
    WindowSet::Options options;
    options.gameData = data;
    return options;
}

inline SearchPanel* searchPanel(const QWidget* window)
{
    return controls::find<SearchPanel>(window, "FilterFrame1");
}

inline QListWidget* resultList(const SearchPanel* panel)
{
    return controls::find<QListWidget>(panel, "ListBox1");
}

inline QLabel* resultCountLabel(const SearchPanel* panel)
{
    return controls::find<QLabel>(panel, "Label1");
}

// The main window's "Maps" item, ticked while a town or dungeon window is open.
inline QAction* mapsAction(const MainWindow& main)
{
    return controls::find<QAction>(&main, "menuemap1");
}

// Lists `name` alone in the panel's result list and clicks it.
inline void clickResult(SearchPanel* panel, const QString& name)
{
    QListWidget* list = resultList(panel);
    list->clear();
    list->addItem(name);
    list->setCurrentRow(0);
    panel->showResult();
}

inline QRgb red()
{
    return qRgb(255, 0, 0);
}

// The centre pixel of a 5 x 5 dot box.
inline QRgb centre(SpawnOverlay* overlay, int x1, int y1)
{
    return overlay->pixel(x1 + 2, y1 + 2);
}

inline QList<AreaMapWindow*> visibleAreaWindows(const AreaWindows& areas)
{
    QList<AreaMapWindow*> shown;
    areas.forEach([&shown](AreaMapWindow& window) {
        if (window.isVisible()) shown << &window;
    });
    return shown;
}

// The parts of an area window.
using areaparts::levelButton;
using areaparts::overlayLayer;
using areaparts::titleLabel;

} // namespace spawntest
