#include "SpawnDisplay.h"

#include "Groups.h"
#include "SpawnTable.h"
#include "TFilterFrame.h"
#include "areamaps/AreaWindows.h"
#include "gamedata/DataFile.h"
#include "gamedata/GameTables.h"
#include "shell/Forms.h"
#include "shell/Prompts.h"
#include "shell/TForm1.h"
#include "worldmap/SpawnOverlay.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMap>

namespace {

const QString MonsterFileChanged = zor::changedFileMessage(QStringLiteral("data/monster.tbr"));
// The NPC variant has always read this way; players know it as it stands.
const QString NpcFileChanged =
    QStringLiteral("The file data/npc.tbr\" was change. Please install the programm new!");

// The town window of an NPC number, or nullptr for the NPCs outside of town.
AreaMapWindow* npcTownWindow(int number)
{
    return townWindow(npcGroupOf(number));
}

QString clickedText(TFilterFrame* panel)
{
    QListWidgetItem* item = panel->ListBox1->currentItem();
    return item ? item->text() : QString();
}

// A "Default" name means the data file lacked the entry: say so and make the
// player list again.
bool rejectDefault(TFilterFrame* panel, const QString& name, const QString& message)
{
    if (name != QLatin1String("Default")) return false;
    prompts().showMessage(panel->window(), applicationTitle(), message);
    panel->ListBox1->clear();
    panel->Label1->setText(QString());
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

AreaMapWindow* spawnTargetWindow(SpawnTarget target)
{
    switch (target) {
    case SpawnTarget::Dungeon1:
        return dungeon1map;
    case SpawnTarget::Dungeon2:
        return dungeon2map;
    case SpawnTarget::Dungeon3:
        return dungeon3map;
    case SpawnTarget::Dungeon4:
        return dungeon4map;
    case SpawnTarget::EmokIsland:
        return emokisland;
    case SpawnTarget::World:
        break;
    }
    return nullptr;
}

void clearSpawnDisplay()
{
    for (AreaMapWindow* window : allAreaWindows())
        if (window) window->Close();
    Form1->menuemap1->setChecked(false);
    Form1->ClearSpawnOverlay();
}

void PaintSpawnRow(int n)
{
    if (n < 1 || n > SpawnRowCount) return;
    const SpawnRow& row = spawnRow(n);
    Form1->setScrollV(row.viewV);
    Form1->setScrollH(row.viewH);
    AreaMapWindow* window = spawnTargetWindow(row.target);
    // The dots of each overlay, painted together.
    QMap<int, QList<QRect>> boxes;
    for (const SpawnBox& dot : row.dots)
        boxes[window && dot.layer > 0 ? dot.layer : 1].append(
            QRect(QPoint(dot.x1, dot.y1), QSize(dot.x2 - dot.x1, dot.y2 - dot.y1)));
    if (!window) {
        Form1->spawnOverlay()->paintDots(boxes.value(1), Qt::red);
        return;
    }
    Form1->menuemap1->setChecked(true);
    window->Show();
    if (auto* floors = qobject_cast<MultiLevelMapWindow*>(window)) floors->SelectFloor(row.frontFloor);
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        if (SpawnOverlay* overlay = window->overlay(it.key())) overlay->paintDots(it.value(), Qt::red);
}

void showMonsterSpawns(TFilterFrame* panel)
{
    clearSpawnDisplay();
    const QString name = clickedText(panel);
    if (rejectDefault(panel, name, MonsterFileChanged)) return;
    for (int n = 1; n <= MonsterCount && n <= MonsterTable.size(); ++n)
        if (MonsterTable[n - 1].Name == name) PaintSpawnRow(n);
}

void showNpcSpawn(TFilterFrame* panel)
{
    clearSpawnDisplay();
    const QString name = clickedText(panel);
    if (rejectDefault(panel, name, NpcFileChanged)) return;
    Form1->setScrollV(0);
    Form1->setScrollH(0);
    Form1->menuemap1->setChecked(true);
    for (int n = 1; n <= NpcCount && n <= NpcTable.size(); ++n) {
        const NpcEntry& npc = NpcTable[n - 1];
        if (npc.name != name) continue;
        int x = 0, y = 0;
        if (AreaMapWindow* town = npcTownWindow(n)) {
            town->Show();
            if (!toCoordinate(npc.x, x) || !toCoordinate(npc.y, y)) return;
            town->overlay()->paintDot(x, y, x + 5, y + 5, Qt::red);
        } else {
            if (!toCoordinate(npc.x, x) || !toCoordinate(npc.y, y)) return;
            Form1->setScrollV(y - 150);
            Form1->setScrollH(548);
            Form1->spawnOverlay()->paintDot(x, y, x + 5, y + 5, Qt::red);
        }
    }
}
