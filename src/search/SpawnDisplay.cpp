#include "SpawnDisplay.h"

#include "Groups.h"
#include "SearchPanel.h"
#include "SpawnTable.h"
#include "areamaps/AreaWindows.h"
#include "common/Prompts.h"
#include "gamedata/DataFile.h"
#include "gamedata/GameTables.h"
#include "worldmap/SpawnOverlay.h"
#include "worldmap/WorldMapView.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMap>

namespace {

// The world map the dots of world rows and outdoor NPCs go to.
WorldMapView* worldMap = nullptr;

const QString MonsterFileChanged = zor::changedFileMessage(QStringLiteral("data/monster.tbr"));
// The NPC variant has always read this way; players know it as it stands.
const QString NpcFileChanged =
    QStringLiteral("The file data/npc.tbr\" was change. Please install the programm new!");

// The town window of an NPC number, or nullptr for the NPCs outside of town.
AreaMapWindow* npcTownWindow(int number)
{
    return townWindow(npcGroupOf(number));
}

QString clickedText(SearchPanel* panel)
{
    QListWidgetItem* item = panel->resultList->currentItem();
    return item ? item->text() : QString();
}

// A "Default" name means the data file lacked the entry: say so and make the
// player list again.
bool rejectDefault(SearchPanel* panel, const QString& name, const QString& message)
{
    if (name != QLatin1String("Default")) return false;
    prompts().showMessage(panel->window(), applicationTitle(), message);
    panel->resultList->clear();
    panel->resultCountLabel->setText(QString());
    return true;
}

bool toCoordinate(const QString& text, int& value)
{
    bool ok = false;
    value = text.toInt(&ok, 10);
    if (!ok) {
        prompts().showError(nullptr, applicationTitle(),
                            QStringLiteral("'%1' is not a valid integer value.").arg(text));
    }
    return ok;
}

} // namespace

void setSpawnDisplayWorldMap(WorldMapView* view)
{
    worldMap = view;
}

AreaMapWindow* spawnTargetWindow(SpawnTarget target)
{
    switch (target) {
    case SpawnTarget::Dungeon1:
        return dungeon1Window;
    case SpawnTarget::Dungeon2:
        return dungeon2Window;
    case SpawnTarget::Dungeon3:
        return dungeon3Window;
    case SpawnTarget::Dungeon4:
        return dungeon4Window;
    case SpawnTarget::EmokIsland:
        return islandWindow;
    case SpawnTarget::World:
        break;
    }
    return nullptr;
}

void clearSpawnDisplay()
{
    for (AreaMapWindow* window : allAreaWindows())
        if (window) window->closeWindow();
    worldMap->clearSpawnOverlay();
}

void paintSpawnRow(int n)
{
    if (n < 1 || n > SpawnRowCount) return;
    const SpawnRow& row = spawnRow(n);
    worldMap->setScrollV(row.viewV);
    worldMap->setScrollH(row.viewH);
    AreaMapWindow* window = spawnTargetWindow(row.target);
    // The dots of each overlay, painted together.
    QMap<int, QList<QRect>> boxes;
    for (const SpawnBox& dot : row.dots)
        boxes[window && dot.layer > 0 ? dot.layer : 1].append(
            QRect(QPoint(dot.x1, dot.y1), QSize(dot.x2 - dot.x1, dot.y2 - dot.y1)));
    if (!window) {
        worldMap->spawnOverlay()->paintDots(boxes.value(1), Qt::red);
        return;
    }
    window->showWindow(ZorWindow::Focus::Keep);
    if (auto* floors = qobject_cast<MultiLevelMapWindow*>(window)) floors->selectFloor(row.frontFloor);
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        if (SpawnOverlay* overlay = window->overlay(it.key())) overlay->paintDots(it.value(), Qt::red);
}

void showMonsterSpawns(SearchPanel* panel)
{
    clearSpawnDisplay();
    const QString name = clickedText(panel);
    if (rejectDefault(panel, name, MonsterFileChanged)) return;
    for (int n = 1; n <= MonsterCount && n <= monsterTable.size(); ++n)
        if (monsterTable[n - 1].name == name) paintSpawnRow(n);
}

void showNpcSpawn(SearchPanel* panel)
{
    clearSpawnDisplay();
    const QString name = clickedText(panel);
    if (rejectDefault(panel, name, NpcFileChanged)) return;
    worldMap->setScrollV(0);
    worldMap->setScrollH(0);
    for (int n = 1; n <= NpcCount && n <= npcTable.size(); ++n) {
        const NpcEntry& npc = npcTable[n - 1];
        if (npc.name != name) continue;
        int x = 0, y = 0;
        if (AreaMapWindow* town = npcTownWindow(n)) {
            town->showWindow(ZorWindow::Focus::Keep);
            if (!toCoordinate(npc.x, x) || !toCoordinate(npc.y, y)) return;
            town->overlay()->paintDot(x, y, x + 5, y + 5, Qt::red);
        } else {
            if (!toCoordinate(npc.x, x) || !toCoordinate(npc.y, y)) return;
            worldMap->setScrollV(y - 150);
            worldMap->setScrollH(548);
            worldMap->spawnOverlay()->paintDot(x, y, x + 5, y + 5, Qt::red);
        }
    }
}
