#pragma once

#include "common/ZorWindow.h"

#include <memory>

class GameData;
class KeyboardList;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class SpawnPresenter;

// The drop generator: which monsters drop an item or belong to a group, and
// what a chosen monster drops and where it spawns. Its client area follows
// its visible controls through four states: empty, a list, the monsters of a
// row, and a monster's drops. It reads the monsters from the game data and
// shows their spawns through the presenter; both outlive the window.
class DropGeneratorWindow : public ZorWindow {
    Q_OBJECT
public:
    DropGeneratorWindow(const GameData& data, SpawnPresenter& presenter, Prompts& prompts);

    // How a click on a row of the shown list is read: as a monster group
    // (true) or as an item to search the drop lists for (false). The last
    // list shown decides; a close keeps it.
    bool isMonsterGroupMode() const { return m_monsterGroupMode; }

    // Opens the window on the item list that holds `item`, with the item's row
    // current and the monsters that drop it listed, as a click on that row
    // lists them. False (and nothing changes) when no item list holds it.
    bool showItem(const QString& item, Focus focus = Focus::Take);

public slots:
    void showArcherWeapons();
    void showKnightWeapons();
    void showMageWeapons();
    void showArcherArmors();
    void showKnightArmors();
    void showMageArmors();
    void showTalismans();
    void showOther();
    void showMonsterGroups();
    void findMonsters();
    void showMonster();
    // The item current in a monster's drop list: the item list that holds
    // it, with its droppers listed (as showItem). A drop that no item list
    // holds leads nowhere.
    void showDroppers();
    void closeGenerator();

protected:
    void buildContents() override;
    void handleClose() override;

private:
    // The controls, built the first time they are needed: when the window is
    // first shown, by the menu's commands, or by ensureBuilt().
    struct Contents {
        KeyboardList* itemList = nullptr;    // rows of the chosen list
        KeyboardList* monsterList = nullptr; // monsters found for the chosen row
        KeyboardList* dropList = nullptr;    // drop list of the chosen monster
        QLabel* monsterLabel = nullptr;      // "Monster:"
        QLabel* monsterCountLabel = nullptr; // number of monsters listed
        QFrame* upperRule = nullptr;         // double rule above the drop list
        QFrame* lowerRule = nullptr;
    };
    // The controls, built first if they do not exist yet.
    Contents& contents();

    void buildMenu();
    void buildControls();
    void showList(const QStringList& rows, bool groupMode);
    void setCount(const QString& text);
    void fitToControls();

    const GameData& m_data;
    SpawnPresenter& m_presenter;

    // --- menu "Drop information" -----------------------------------------
    QMenu* m_dropMenu = nullptr;
    QMenu* m_weaponsMenu = nullptr;
    QAction* m_archerWeaponsAction = nullptr;
    QAction* m_knightWeaponsAction = nullptr;
    QAction* m_mageWeaponsAction = nullptr;
    QMenu* m_armorsMenu = nullptr;
    QAction* m_archerArmorsAction = nullptr;
    QAction* m_knightArmorsAction = nullptr;
    QAction* m_mageArmorsAction = nullptr;
    QAction* m_talismansAction = nullptr;
    QAction* m_otherAction = nullptr;
    QAction* m_itemSeparator = nullptr;
    QAction* m_monsterGroupsAction = nullptr;
    QAction* m_closeSeparator = nullptr;
    QAction* m_closeAction = nullptr;

    std::unique_ptr<Contents> m_contents;

    bool m_monsterGroupMode = false; // see isMonsterGroupMode()
};
