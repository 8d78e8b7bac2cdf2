#pragma once

#include "AreaMapWindow.h"

#include <QPushButton>

#include <array>

// The nine windows with one map.
class Dungeon1MapWindow : public AreaMapWindow {
    Q_OBJECT
public:
    Dungeon1MapWindow();
};

class Dungeon2MapWindow : public AreaMapWindow {
    Q_OBJECT
public:
    Dungeon2MapWindow();

    // Pointer movement over the window itself and over its map: the cursor
    // becomes the normal arrow, and pointerMoved() lets the world map hide its
    // Dungeon 2 hover label, also when this window covers the pin.
    void trackPointerOverWindow();
    void trackPointerOverMap();

signals:
    void pointerMoved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The six town windows, one class: town 0 to 5 is Narootuh, Jook-Suh Cargo
// Station, Geum Oh-Mine, Pub of the Giant Bird, Temporary Fort and City of
// Priest.
class TownMapWindow : public AreaMapWindow {
    Q_OBJECT
public:
    static constexpr int TownCount = 6;
    explicit TownMapWindow(int town);
};

class IslandMapWindow : public AreaMapWindow {
    Q_OBJECT
public:
    IslandMapWindow();
};

// Dungeon 3 (nine floors) and Dungeon 4 (six caves): a picture and an overlay
// per level, stacked on the same spot, and a column of level buttons. Exactly
// one level is in front at a time. A level button carries a small red mark
// while its level holds the dots of a result (the spawn display sets it);
// clearing the level or closing the window takes it away.
class MultiLevelMapWindow : public AreaMapWindow {
    Q_OBJECT
public:
    MultiLevelMapWindow(const Layout& layout, const QString& buttonPrefix, const QString& buttonSuffix,
                        const char* buttonName, QPoint columnPosition);

    // Brings level k to the front: its overlay and picture visible, the
    // others hidden, its button down.
    void selectFloor(int level);
    int frontLevel() const { return m_front; }
    QPushButton* levelButton(int level) const;
    bool isLevelMarked(int level) const;
    void setLevelMarked(int level, bool marked);
    QString levelName(int level) const override;

protected:
    // The close query resets the window to level 1 with every overlay hidden.
    bool canClose() override;

    std::vector<QPushButton*> m_buttons;
    std::vector<QWidget*> m_marks;
    QString m_levelWord; // "floor" or "cave"
    int m_front = 1;
};

class Dungeon3MapWindow : public MultiLevelMapWindow {
    Q_OBJECT
public:
    Dungeon3MapWindow();

    // The switcher's first box of this window runs the usual switch and then
    // puts "Dungeons" back into the box.
    void switchToDungeonAndReset();
};

class Dungeon4MapWindow : public MultiLevelMapWindow {
    Q_OBJECT
public:
    Dungeon4MapWindow();
};

// The program's area windows, created and destroyed by the window set; empty
// while it does not exist.
extern Dungeon1MapWindow* dungeon1Window;
extern Dungeon2MapWindow* dungeon2Window;
extern Dungeon3MapWindow* dungeon3Window;
extern Dungeon4MapWindow* dungeon4Window;
extern std::array<TownMapWindow*, TownMapWindow::TownCount> townWindows;
extern IslandMapWindow* islandWindow;
