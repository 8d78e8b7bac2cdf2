#pragma once

#include "AreaMapWindow.h"

#include <QPushButton>

// The nine windows with one map.
class Tdungeon1map : public AreaMapWindow {
    Q_OBJECT
public:
    Tdungeon1map();
};

class Tdungeon2map : public AreaMapWindow {
    Q_OBJECT
public:
    Tdungeon2map();

    // Pointer movement over the window itself and over its map: the cursor
    // becomes the normal arrow and the world map's Dungeon 2 hover label
    // (d2kommentar) hides, also when this window covers the marker.
    void FormMouseMove();
    void Image1MouseMove();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class Tstadt1map : public AreaMapWindow {
    Q_OBJECT
public:
    Tstadt1map();
};

class Tstadt2map : public AreaMapWindow {
    Q_OBJECT
public:
    Tstadt2map();
};

class Tstadt3map : public AreaMapWindow {
    Q_OBJECT
public:
    Tstadt3map();
};

class Tstadt4map : public AreaMapWindow {
    Q_OBJECT
public:
    Tstadt4map();
};

class Tstadt5map : public AreaMapWindow {
    Q_OBJECT
public:
    Tstadt5map();
};

class Tstadt6map : public AreaMapWindow {
    Q_OBJECT
public:
    Tstadt6map();
};

class Temokisland : public AreaMapWindow {
    Q_OBJECT
public:
    Temokisland();
};

// Dungeon 3 (nine floors) and Dungeon 4 (six caves): a picture and an overlay
// per level, stacked on the same spot, and a column of level buttons. Exactly
// one level is in front at a time.
class MultiLevelMapWindow : public AreaMapWindow {
    Q_OBJECT
public:
    MultiLevelMapWindow(const Layout& layout, const QString& buttonPrefix, const QString& buttonSuffix,
                        const char* buttonName, QPoint columnPosition);

    // Brings level k to the front: its overlay and picture visible, the
    // others hidden, its button down.
    void SelectFloor(int level);
    int frontLevel() const { return m_front; }
    QPushButton* levelButton(int level) const;

protected:
    // The close query is the close handling of these windows: it unchecks
    // "Maps" and resets the window to level 1 with every overlay hidden.
    bool FormCloseQuery() override;
    void FormClose() override {}

    std::vector<QPushButton*> m_buttons;
    int m_front = 1;
};

class Tdungeon3map : public MultiLevelMapWindow {
    Q_OBJECT
public:
    Tdungeon3map();

    // The switcher's first box of this window runs the usual switch and then
    // puts "Dungeons" back into the box.
    void switchframe1ComboBox1Change();
};

class Tdungeon4map : public MultiLevelMapWindow {
    Q_OBJECT
public:
    Tdungeon4map();
};
