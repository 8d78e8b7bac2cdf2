/*
 * Builds one map window per requested area and keeps it in an array indexed by area, where the
 * slot of an area not asked for stays null. A choice in a window's switcher arrives at switchTo,
 * which shows the chosen window and closes the others in both boxes. When a window's visibility
 * changes, the whole set is looked through again and the result is announced.
 */
#include "AreaWindows.h"

#include "MapWindows.h"

namespace {

// Areas without a case of their own share TownMapWindow, which is told the area; a new area that
// is no town needs its own case.
std::unique_ptr<AreaMapWindow> makeWindow(Area area, Prompts& prompts)
{
    switch (area) {
    case Area::Dungeon1:
        return std::make_unique<Dungeon1MapWindow>(prompts);
    case Area::Dungeon2:
        return std::make_unique<Dungeon2MapWindow>(prompts);
    case Area::Dungeon3:
        return std::make_unique<Dungeon3MapWindow>(prompts);
    case Area::Dungeon4:
        return std::make_unique<Dungeon4MapWindow>(prompts);
    case Area::EmokIsland:
        return std::make_unique<IslandMapWindow>(prompts);
    default:
        return std::make_unique<TownMapWindow>(area, prompts);
    }
}

} // namespace

AreaWindows::AreaWindows(Prompts& prompts, std::span<const Area> areas, QObject* parent)
    : QObject(parent)
{
    for (Area area : areas) {
        auto& slot = m_windows[areaIndex(area)];
        // A repeated area keeps its first window; building another would destroy that one.
        if (slot) continue;
        slot = makeWindow(area, prompts);
        AreaMapWindow* window = slot.get();
        connect(window, &AreaMapWindow::visibilityChanged, this,
                [this] { emit townOrDungeonShownChanged(townOrDungeonShown()); });
        connect(window, &AreaMapWindow::switchRequested, this, &AreaWindows::switchTo);
    }
}

AreaWindows::~AreaWindows()
{
    // A window going away is hidden: nothing is told about it any more.
    for (const auto& window : m_windows)
        if (window) window->disconnect(this);
}

AreaMapWindow* AreaWindows::window(Area area) const
{
    return m_windows[areaIndex(area)].get();
}

MultiLevelMapWindow* AreaWindows::multiLevelWindow(Area area) const
{
    return qobject_cast<MultiLevelMapWindow*>(window(area));
}

bool AreaWindows::townOrDungeonShown() const
{
    for (const auto& window : m_windows)
        if (window && window->area() != Area::EmokIsland && window->isVisible()) return true;
    return false;
}

void AreaWindows::close(Area area) const
{
    if (AreaMapWindow* shown = window(area)) shown->closeWindow();
}

void AreaWindows::closeAll()
{
    for (Area area : AllAreas)
        close(area);
}

void AreaWindows::closeTownsAndDungeons()
{
    for (Area area : AllAreas)
        if (area != Area::EmokIsland) close(area);
}

void AreaWindows::switchTo(MapSwitcher::Box box, std::optional<Area> chosen)
{
    const MapSwitcher::Box otherBox =
        box == MapSwitcher::Box::Dungeons ? MapSwitcher::Box::Towns : MapSwitcher::Box::Dungeons;
    for (Area area : MapSwitcher::areasOf(otherBox))
        close(area);
    // Text that names no entry opens and closes nothing more.
    if (!chosen) return;
    // Shown before its neighbours close, so townOrDungeonShown() stays true while going from one
    // town to another. If the set lacks the chosen area, nothing is shown, yet the others still
    // close.
    if (AreaMapWindow* shown = window(*chosen)) shown->showWindow();
    for (Area area : MapSwitcher::areasOf(box))
        if (area != *chosen) close(area);
}
