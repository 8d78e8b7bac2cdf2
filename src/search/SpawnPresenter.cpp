/*
 * Turns a monster or NPC name into red dots on the world map or on area windows. show() picks
 * showMonster() or showNpc(); both clear the old display, turn away "Default", then run their
 * painting inside paintAndPulse(). The painters put each box on an overlay and note it in
 * m_painted, so that the pulse comes once at the end. Panels are tied in through showResultsOf(),
 * while other callers use reveal(), which also lets the panels select the name.
 */
#include "SpawnPresenter.h"

#include "Groups.h"
#include "SearchPanel.h"
#include "areamaps/AreaWindows.h"
#include "areamaps/MapWindows.h"
#include "common/Prompts.h"
#include "gamedata/DataFile.h"
#include "gamedata/GameData.h"
#include "worldmap/GridReadout.h"
#include "worldmap/MapLayers.h"
#include "worldmap/SpawnOverlay.h"
#include "worldmap/WorldMapView.h"

#include <QMap>

namespace {

QString monsterFileChanged()
{
    return zor::changedFileMessage(QStringLiteral("data/monster.tbr"));
}

// The NPC variant has always read this way; players know it as it stands.
QString npcFileChanged()
{
    return QStringLiteral("The file data/npc.tbr\" was change. Please install the programm new!");
}

// "Name, B/7": the tooltip of a dot on the world map names its grid cell.
QString dotLabel(const QString& name, const QString& place)
{
    return place.isEmpty() ? name : QStringLiteral("%1, %2").arg(name, place);
}

// "B/7": the grid cell of a dot's centre, named as the status bar's readout
// names the cell under the pointer.
QString gridPlace(const QRect& box)
{
    // A dot at 100,200 of 5 by 5 covers 100 to 104 across and 200 to 204 down, so its centre is
    // 102,202.
    const QPoint c = box.normalized().center();
    return zor::gridReadoutText(c.x(), c.y()).trimmed();
}

// Passes gridPlace as a function, so a place can be worked out per box rather than once for the
// row. An empty name, as for a row beyond the monster list, leaves the dots without labels.
void labelWorldDots(SpawnOverlay* overlay, const QList<QRect>& boxes, const QString& name)
{
    if (!name.isEmpty()) overlay->labelDots(boxes, name, gridPlace);
}

} // namespace

SpawnPresenter::SpawnPresenter(WorldMapView& worldMap, AreaWindows& areas, const GameData& data,
                               Prompts& prompts, QObject* parent)
    : QObject(parent)
    , m_worldMap(worldMap)
    , m_areas(areas)
    , m_data(data)
    , m_prompts(prompts)
{}

// Call once per panel: a second call would connect the lambda again and show each click twice. The
// panel is also the sender, so the captured pointer cannot be used after the panel is gone.
void SpawnPresenter::showResultsOf(SearchPanel* panel)
{
    connect(panel, &SearchPanel::resultChosen, this,
            [this, panel](SearchCategory::Kind kind, const QString& name) {
                if (!show(kind, name, panel)) panel->clearResults();
            });
    // Only reveal() emits this, so a click in a panel does not come back to it as a selection.
    connect(this, &SpawnPresenter::revealed, panel, &SearchPanel::selectResult);
}

// The signal goes out after the painting, and not for a rejected name, so no panel selects an
// entry that was not shown.
bool SpawnPresenter::reveal(SearchCategory::Kind kind, const QString& name, QWidget* asking)
{
    if (!show(kind, name, asking)) return false;
    emit revealed(kind, name);
    return true;
}

bool SpawnPresenter::show(SearchCategory::Kind kind, const QString& name, QWidget* asking)
{
    return kind == SearchCategory::Kind::Monster ? showMonster(name, asking) : showNpc(name, asking);
}

void SpawnPresenter::clear()
{
    m_areas.closeAll();
    m_worldMap.clearSpawnOverlay();
}

// By now clear() has run, so a rejected name leaves the maps empty rather than showing the
// previous result.
bool SpawnPresenter::rejectDefault(const QString& name, const QString& message, QWidget* asking)
{
    if (name != QLatin1String("Default")) return false;
    m_prompts.showMessage(asking ? asking->window() : nullptr, applicationTitle(), message);
    return true;
}

// Text such as "12a" or an empty string fails: the player gets an error, value becomes 0 and the
// caller must stop on false.
bool SpawnPresenter::toCoordinate(const QString& text, int& value)
{
    bool ok = false;
    value = text.toInt(&ok, 10);
    if (!ok) {
        m_prompts.showError(nullptr, applicationTitle(),
                            QStringLiteral("'%1' is not a valid integer value.").arg(text));
    }
    return ok;
}

// A null window stands for the world map. That is kept as a flag, because the QPointer also turns
// null when an area window is deleted before the pulse. Outside paintAndPulse() nothing is noted,
// so a direct paintSpawnRow() paints without a pulse.
void SpawnPresenter::notePainted(AreaMapWindow* window, int level, const QList<QRect>& boxes)
{
    if (m_notingPainted && !boxes.isEmpty()) m_painted.append({window == nullptr, window, level, boxes});
}

void SpawnPresenter::paintAndPulse(const std::function<void()>& paint)
{
    m_painted.clear();
    m_notingPainted = true;
    paint();
    m_notingPainted = false;
    // One pulse per overlay, for all the dots it got.
    QList<QRect> worldBoxes;
    QMap<QPair<AreaMapWindow*, int>, QList<QRect>> areaBoxes;
    // Boxes are merged by window and level: two rows with 3 and 4 dots on level 2 of one window
    // give one pulse of 7 boxes. Entries whose window has been deleted are dropped.
    for (const Painted& painted : std::as_const(m_painted)) {
        if (painted.worldMap)
            worldBoxes += painted.boxes;
        else if (painted.window)
            areaBoxes[{painted.window.data(), painted.level}] += painted.boxes;
    }
    m_painted.clear();
    if (!worldBoxes.isEmpty()) m_worldMap.spawnLayer()->pulse(worldBoxes);
    for (auto it = areaBoxes.cbegin(); it != areaBoxes.cend(); ++it)
        it.key().first->pulseDots(it.key().second, it.value());
}

void SpawnPresenter::paintSpawnRow(int n, const QWidget* workingIn)
{
    if (n < 1 || n > SpawnRowCount) return;
    const SpawnRow& row = m_data.spawnRow(n);
    AreaMapWindow* window = row.area ? m_areas.window(*row.area) : nullptr;
    // A row for an area whose window is not there shows nothing.
    if (row.area && !window) return;
    // The dots of each overlay, painted together.
    QMap<int, QList<QRect>> boxes;
    // Layer 0 and world rows go to overlay 1; in an area window, layer 3 goes to overlay 3.
    // Corners 10,20 and 15,25 give a box of 5 by 5; building the QRect from two points would count
    // the end corner in and give 6 by 6.
    for (const SpawnBox& dot : row.dots)
        boxes[window && dot.layer > 0 ? dot.layer : 1].append(
            QRect(QPoint(dot.x1, dot.y1), QSize(dot.x2 - dot.x1, dot.y2 - dot.y1)));
    // The row's view is a place on the map: under zoom its dots are centred.
    QRect dotArea;
    if (!window)
        for (const QRect& box : boxes.value(1))
            dotArea |= box.normalized();
    // Runs for area rows too, with a null dotArea, so the world map moves to the row's view even
    // when the dots go to a window.
    m_worldMap.showMapView(QPoint(row.viewH, row.viewV), dotArea);
    // The monster's name, for the dots' tooltips.
    const QString name = n <= m_data.monsters().size() ? m_data.monster(n).name : QString();
    if (!window) {
        m_worldMap.spawnOverlay()->paintDots(boxes.value(1), Qt::red);
        labelWorldDots(m_worldMap.spawnOverlay(), boxes.value(1), name);
        notePainted(nullptr, 1, boxes.value(1));
        return;
    }
    window->showClearOf(workingIn, ZorWindow::Focus::Keep);
    auto* floors = qobject_cast<MultiLevelMapWindow*>(window);
    if (floors) floors->selectFloor(row.frontFloor);
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it) {
        // A level without an overlay is skipped, and the other levels are still painted.
        SpawnOverlay* overlay = window->overlay(it.key());
        if (!overlay) continue;
        overlay->paintDots(it.value(), Qt::red);
        // The level's button shows that the level holds dots of the result.
        if (floors && !overlay->isEmpty()) floors->setLevelMarked(it.key(), true);
        if (!name.isEmpty()) overlay->labelDots(it.value(), dotLabel(name, window->levelName(it.key())));
        notePainted(window, it.key(), it.value());
    }
}

bool SpawnPresenter::showMonster(const QString& name, QWidget* asking)
{
    clear();
    if (rejectDefault(name, monsterFileChanged(), asking)) return false;
    // Several entries may share a name, so the loop does not stop at the first match; the world
    // map's view is set anew for each row. A name without a match paints nothing but still counts
    // as shown.
    paintAndPulse([&] {
        for (int n = 1; n <= MonsterCount && n <= m_data.monsters().size(); ++n)
            if (m_data.monster(n).name == name) paintSpawnRow(n, asking);
    });
    return true;
}

bool SpawnPresenter::showNpc(const QString& name, QWidget* asking)
{
    clear();
    if (rejectDefault(name, npcFileChanged(), asking)) return false;
    // The scroll reset has to precede the painting, since paintNpc() moves the view to an NPC
    // outside of town.
    m_worldMap.setScrollV(0);
    m_worldMap.setScrollH(0);
    paintAndPulse([&] {
        for (int n = 1; n <= NpcCount && n <= m_data.npcs().size(); ++n) {
            if (m_data.npc(n).name != name) continue;
            // A bad coordinate ends the search for further NPCs of this name. Dots painted before
            // it stay and still pulse, and showNpc() returns true, so the panel keeps its list.
            if (!paintNpc(n, name, asking)) return;
        }
    });
    return true;
}

bool SpawnPresenter::paintNpc(int number, const QString& name, const QWidget* workingIn)
{
    const NpcEntry& npc = m_data.npc(number);
    int x = 0, y = 0;
    // The NPC's group decides its town; the last group stands outside of town.
    const std::optional<Area> town = townArea(npcGroupOf(number));
    if (town) {
        AreaMapWindow* window = m_areas.window(*town);
        // True here means "go on": a missing town window skips this NPC but not others of the same
        // name.
        if (!window) return true;
        window->showClearOf(workingIn, ZorWindow::Focus::Keep);
        if (!toCoordinate(npc.x, x) || !toCoordinate(npc.y, y)) return false;
        const QRect box(x, y, 5, 5);
        window->overlay()->paintDot(x, y, x + 5, y + 5, Qt::red);
        window->overlay()->labelDots({box}, dotLabel(name, window->levelName(1)));
        notePainted(window, 1, {box});
        return true;
    }
    if (!toCoordinate(npc.x, x) || !toCoordinate(npc.y, y)) return false;
    const QRect box(x, y, 5, 5);
    // The view starts 150 above the dot: y = 700 asks for 550.
    m_worldMap.showMapView(QPoint(548, y - 150), box);
    m_worldMap.spawnOverlay()->paintDot(x, y, x + 5, y + 5, Qt::red);
    labelWorldDots(m_worldMap.spawnOverlay(), {box}, name);
    notePainted(nullptr, 1, {box});
    return true;
}
