#pragma once

// Helpers shared by the tests that click search results: stand-in tables, a
// click on one result, and what the overlays and area windows show after it.

#include "areamaps/AreaWindows.h"
#include "gamedata/GameTables.h"
#include "search/SearchPanel.h"
#include "worldmap/SpawnOverlay.h"

#include <QList>
#include <QListWidget>

namespace spawntest {

// Tables of plain names: "Monster n" and "Npc n", every NPC at (10, 20).
inline void fillTables()
{
    for (int n = 1; n <= MonsterCount; ++n)
        monsterTable[n - 1] = {QStringLiteral("Monster %1").arg(n), QString()};
    for (int n = 1; n <= NpcCount; ++n)
        npcTable[n - 1] = {QStringLiteral("Npc %1").arg(n), "10", "20"};
}

// Lists `name` alone in the panel's result list and clicks it.
inline void clickResult(SearchPanel* panel, const QString& name)
{
    panel->resultList->clear();
    panel->resultList->addItem(name);
    panel->resultList->setCurrentRow(0);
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

inline QList<AreaMapWindow*> visibleAreaWindows()
{
    QList<AreaMapWindow*> shown;
    for (AreaMapWindow* w : allAreaWindows())
        if (w->isVisible()) shown << w;
    return shown;
}

} // namespace spawntest
