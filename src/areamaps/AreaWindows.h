#pragma once

#include "AreaMapWindow.h"
#include "MapSwitcher.h"
#include "gamedata/Area.h"

#include <QObject>

#include <array>
#include <memory>
#include <span>

class MultiLevelMapWindow;
class Prompts;

// The area map windows, one per Area, created together and owned here: the
// program holds all eleven, a test may hold only the ones it needs. The
// switchers of the windows lead here: choosing an area in a window's switcher
// shows that area's window and closes the others of the two boxes.
class AreaWindows : public QObject {
    Q_OBJECT
public:
    explicit AreaWindows(Prompts& prompts, std::span<const Area> areas = AllAreas, QObject* parent = nullptr);
    ~AreaWindows() override;

    // The area's window; nullptr for an area this set does not hold.
    AreaMapWindow* window(Area area) const;
    // The window of Dungeon 3 or Dungeon 4, with its levels; nullptr otherwise.
    MultiLevelMapWindow* multiLevelWindow(Area area) const;

    // Runs `visit` on every window held, dungeons first, then the towns, then
    // the island.
    template <typename Visit> void forEach(Visit&& visit) const
    {
        for (const auto& window : m_windows)
            if (window) visit(*window);
    }

    // True while a town or dungeon window is shown (the island window does not
    // count: "Maps" neither opens nor closes it).
    bool townOrDungeonShown() const;

    // Runs the close handling of every window, shown or not.
    void closeAll();
    // The same for every town and dungeon window; the island's stays.
    void closeTownsAndDungeons();

signals:
    // Whether a town or dungeon window is shown, told after every showing,
    // hiding and close handling of an area window (a close handling tells it
    // also when nothing changed, so whatever mirrors it is put right).
    void townOrDungeonShownChanged(bool shown);

private:
    // A switcher's box changed: the other box's windows close, the chosen
    // area's window shows and the other windows of its box close.
    void switchTo(MapSwitcher::Box box, std::optional<Area> chosen);
    void close(Area area) const;

    std::array<std::unique_ptr<AreaMapWindow>, AreaCount> m_windows;
};
