#pragma once

#include "AreaMapWindow.h"

#include <vector>

class QPushButton;

// The kinds of area map window. AreaWindows creates one of each area.

// The nine windows with one map.
class Dungeon1MapWindow : public AreaMapWindow {
    Q_OBJECT
public:
    explicit Dungeon1MapWindow(Prompts& prompts);
};

class Dungeon2MapWindow : public AreaMapWindow {
    Q_OBJECT
public:
    explicit Dungeon2MapWindow(Prompts& prompts);

    // Pointer movement over the window itself and over its map: the cursor
    // becomes the normal arrow, and pointerMoved() lets the world map hide its
    // Dungeon 2 hover label, also when this window covers the pin.
    void trackPointerOverWindow();
    void trackPointerOverMap();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The six town windows, one class.
class TownMapWindow : public AreaMapWindow {
    Q_OBJECT
public:
    // `town` is one of the six towns.
    TownMapWindow(Area town, Prompts& prompts);
};

class IslandMapWindow : public AreaMapWindow {
    Q_OBJECT
public:
    explicit IslandMapWindow(Prompts& prompts);
};

// Dungeon 3 (nine floors) and Dungeon 4 (six caves): a picture and an overlay
// per level, stacked on the same spot, and a column of level buttons. Exactly
// one level is in front at a time. A level button carries a small red mark
// while its level holds the dots of a result (the spawn display sets it);
// clearing the level or closing the window takes it away.
class MultiLevelMapWindow : public AreaMapWindow {
    Q_OBJECT
public:
    // The level buttons read buttonPrefix + k + buttonSuffix and are named
    // buttonName + k; levelWord names a level in the dots' tooltips.
    struct Levels {
        QString buttonPrefix;
        QString buttonSuffix;
        const char* buttonName;
        QPoint columnPosition;
        QString levelWord; // "floor" or "cave"
    };
    MultiLevelMapWindow(Area area, const Layout& layout, Prompts& prompts, const Levels& levels);

    // Brings level k to the front: its overlay and picture visible, the
    // others hidden, its button down.
    void selectFloor(int level);
    int frontLevel() const { return m_front; }
    bool isLevelMarked(int level) const;
    void setLevelMarked(int level, bool marked);
    QString levelName(int level) const override;

protected:
    // The close query resets the window to level 1 with every overlay hidden.
    bool canClose() override;

private:
    std::vector<QPushButton*> m_buttons;
    std::vector<QWidget*> m_marks;
    QString m_levelWord;
    int m_front = 1;
};

// The switcher's first box of the Dungeon 3 window shows "Dungeons" again
// after every switch.
class Dungeon3MapWindow : public MultiLevelMapWindow {
    Q_OBJECT
public:
    explicit Dungeon3MapWindow(Prompts& prompts);
};

class Dungeon4MapWindow : public MultiLevelMapWindow {
    Q_OBJECT
public:
    explicit Dungeon4MapWindow(Prompts& prompts);
};
