#include "SpawnDisplay.h"

#include "Groups.h"
#include "SearchPanel.h"
#include "SpawnTable.h"
#include "areamaps/AreaWindows.h"
#include "common/Prompts.h"
#include "gamedata/DataFile.h"
#include "gamedata/GameTables.h"
#include "worldmap/GridReadout.h"
#include "worldmap/MapLayers.h"
#include "worldmap/SpawnOverlay.h"
#include "worldmap/WorldMapView.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPointer>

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

// "Name, grid B/7": the tooltip of a dot on the world map names its grid cell.
QString dotLabel(const QString& name, const QString& place)
{
    return place.isEmpty() ? name : QStringLiteral("%1, %2").arg(name, place);
}

// "grid B/7": the grid cell of a dot's centre.
QString gridPlace(const QRect& box)
{
    const QPoint c = box.normalized().center();
    return QStringLiteral("grid ") + zor::gridRowAt(c.y()) + QLatin1Char('/') + zor::gridColumnAt(c.x());
}

void labelWorldDots(SpawnOverlay* overlay, const QList<QRect>& boxes, const QString& name)
{
    if (!name.isEmpty()) overlay->labelDots(boxes, name, gridPlace);
}

// While a result click paints, the layers and dots it paints are noted here
// to be ringed by a pulse once all are painted.
bool notingPainted = false;
QList<QPair<QPointer<OverlayLayer>, QList<QRect>>> painted;

void notePainted(OverlayLayer* layer, const QList<QRect>& boxes)
{
    if (notingPainted && layer && !boxes.isEmpty()) painted.append({layer, boxes});
}

// Runs a result click's painting and rings what it painted.
template <typename Paint> void paintAndPulse(Paint paint)
{
    painted.clear();
    notingPainted = true;
    paint();
    notingPainted = false;
    QMap<OverlayLayer*, QList<QRect>> byLayer;
    for (const auto& [layer, boxes] : std::as_const(painted))
        if (layer) byLayer[layer] += boxes;
    painted.clear();
    for (auto it = byLayer.cbegin(); it != byLayer.cend(); ++it)
        it.key()->pulse(it.value());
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
    AreaMapWindow* window = spawnTargetWindow(row.target);
    // The dots of each overlay, painted together.
    QMap<int, QList<QRect>> boxes;
    for (const SpawnBox& dot : row.dots)
        boxes[window && dot.layer > 0 ? dot.layer : 1].append(
            QRect(QPoint(dot.x1, dot.y1), QSize(dot.x2 - dot.x1, dot.y2 - dot.y1)));
    // The row's view is a place on the map: under zoom its dots are centred.
    QRect dotArea;
    if (!window)
        for (const QRect& box : boxes.value(1))
            dotArea |= box.normalized();
    worldMap->showMapView(QPoint(row.viewH, row.viewV), dotArea);
    // The monster's name, for the dots' tooltips.
    const QString name = n <= monsterTable.size() ? monsterTable[n - 1].name : QString();
    if (!window) {
        worldMap->spawnOverlay()->paintDots(boxes.value(1), Qt::red);
        labelWorldDots(worldMap->spawnOverlay(), boxes.value(1), name);
        notePainted(worldMap->spawnLayer(), boxes.value(1));
        return;
    }
    window->showWindow(ZorWindow::Focus::Keep);
    auto* floors = qobject_cast<MultiLevelMapWindow*>(window);
    if (floors) floors->selectFloor(row.frontFloor);
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it) {
        SpawnOverlay* overlay = window->overlay(it.key());
        if (!overlay) continue;
        overlay->paintDots(it.value(), Qt::red);
        // The level's button shows that the level holds dots of the result.
        if (floors && !overlay->isEmpty()) floors->setLevelMarked(it.key(), true);
        if (!name.isEmpty()) overlay->labelDots(it.value(), dotLabel(name, window->levelName(it.key())));
        notePainted(window->overlayLayer(it.key()), it.value());
    }
}

void showMonsterSpawns(SearchPanel* panel)
{
    clearSpawnDisplay();
    const QString name = clickedText(panel);
    if (rejectDefault(panel, name, MonsterFileChanged)) return;
    paintAndPulse([&] {
        for (int n = 1; n <= MonsterCount && n <= monsterTable.size(); ++n)
            if (monsterTable[n - 1].name == name) paintSpawnRow(n);
    });
}

void showNpcSpawn(SearchPanel* panel)
{
    clearSpawnDisplay();
    const QString name = clickedText(panel);
    if (rejectDefault(panel, name, NpcFileChanged)) return;
    worldMap->setScrollV(0);
    worldMap->setScrollH(0);
    paintAndPulse([&] {
        for (int n = 1; n <= NpcCount && n <= npcTable.size(); ++n) {
            const NpcEntry& npc = npcTable[n - 1];
            if (npc.name != name) continue;
            int x = 0, y = 0;
            if (AreaMapWindow* town = npcTownWindow(n)) {
                town->showWindow(ZorWindow::Focus::Keep);
                if (!toCoordinate(npc.x, x) || !toCoordinate(npc.y, y)) return;
                const QRect box(x, y, 5, 5);
                town->overlay()->paintDot(x, y, x + 5, y + 5, Qt::red);
                town->overlay()->labelDots({box}, dotLabel(name, town->levelName(1)));
                notePainted(town->overlayLayer(), {box});
            } else {
                if (!toCoordinate(npc.x, x) || !toCoordinate(npc.y, y)) return;
                const QRect box(x, y, 5, 5);
                worldMap->showMapView(QPoint(548, y - 150), box);
                worldMap->spawnOverlay()->paintDot(x, y, x + 5, y + 5, Qt::red);
                labelWorldDots(worldMap->spawnOverlay(), {box}, name);
                notePainted(worldMap->spawnLayer(), {box});
            }
        }
    });
}
