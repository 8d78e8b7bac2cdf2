#pragma once

#include "gamedata/Area.h"

#include <QFrame>

#include <array>
#include <optional>
#include <span>

class QComboBox;

// The map switcher at the top of every area map window: one box for the
// dungeons and the island, one for the towns. Choosing an entry asks for that
// area's window (the area windows switch to it and close the others).
//
// A box "changes" when the user changes its text: a choice from the list (by
// mouse, arrow keys or wheel) or typing. Texts the program sets, such as the
// idle texts a window puts back when it is shown, never count as a change.
//
// A box's list opens wide enough for every name in full, with the entry of
// the map its window shows highlighted (none in the box of the other kind).
class MapSwitcher : public QFrame {
    Q_OBJECT
public:
    enum class Box { Dungeons, Towns };

    // The areas of each box, in item order.
    static constexpr std::array<Area, 5> DungeonBoxAreas{Area::Dungeon1, Area::Dungeon2, Area::Dungeon3,
                                                         Area::Dungeon4, Area::EmokIsland};
    static constexpr const std::array<Area, 6>& TownBoxAreas = Towns;
    static std::span<const Area> areasOf(Box box)
    {
        return box == Box::Dungeons ? std::span<const Area>(DungeonBoxAreas)
                                    : std::span<const Area>(TownBoxAreas);
    }

    // `shownArea` is the map of the window that holds the switcher.
    explicit MapSwitcher(Area shownArea, QWidget* parent = nullptr);

    // The two boxes are built the first time they are needed: by the host
    // window before it first shows, or by any function here that uses them.
    void ensureBuilt();

    // Puts the idle texts "Dungeons" and "Towns" back, with no item chosen.
    void resetTexts();
    // Puts "Dungeons" back into the first box only.
    void resetDungeonBoxText();
    // After every change of the first box, once the change is handled, the
    // box shows "Dungeons" again (the Dungeon 3 window's switcher).
    void setResetsDungeonBoxAfterChange(bool resets) { m_resetsDungeonBox = resets; }

    // The text each box shows.
    QString dungeonBoxText();
    QString townBoxText();

signals:
    // The user changed the text of a box: `chosen` is the area whose entry
    // the box now shows, none for any other text.
    void boxChanged(MapSwitcher::Box box, std::optional<Area> chosen);

private:
    QComboBox* dungeonBox();
    QComboBox* townBox();
    void watchUserChanges(QComboBox* box, Box which);
    void reportChange(Box which);

    const Area m_shownArea;
    QComboBox* m_dungeonBox = nullptr;
    QComboBox* m_townBox = nullptr;
    bool m_resetsDungeonBox = false;
};
