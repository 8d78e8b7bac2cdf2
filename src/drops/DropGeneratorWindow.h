#pragma once

#include "common/ZorWindow.h"

class QAction;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;

// The drop generator: which monsters drop an item or belong to a group, and
// what a chosen monster drops and where it spawns. Its client area follows
// its visible controls through four states: empty, a list, the monsters of a
// row, and a monster's drops.
class DropGeneratorWindow : public ZorWindow {
    Q_OBJECT
public:
    DropGeneratorWindow();

    // --- menu "Drop information" -----------------------------------------
    QMenu* dropMenu = nullptr;
    QMenu* weaponsMenu = nullptr;
    QAction* archerWeaponsAction = nullptr;
    QAction* knightWeaponsAction = nullptr;
    QAction* mageWeaponsAction = nullptr;
    QMenu* armorsMenu = nullptr;
    QAction* archerArmorsAction = nullptr;
    QAction* knightArmorsAction = nullptr;
    QAction* mageArmorsAction = nullptr;
    QAction* talismansAction = nullptr;
    QAction* otherAction = nullptr;
    QAction* itemSeparator = nullptr;
    QAction* monsterGroupsAction = nullptr;
    QAction* closeSeparator = nullptr;
    QAction* closeAction = nullptr;

    // --- controls ----------------------------------------------------------
    // They exist once the window's contents are built: when it is first
    // shown, by the menu's commands, or by ensureBuilt().
    QListWidget* itemList = nullptr;     // rows of the chosen list
    QListWidget* monsterList = nullptr;  // monsters found for the chosen row
    QListWidget* dropList = nullptr;     // drop list of the chosen monster
    QLabel* monsterLabel = nullptr;      // "Monster:"
    QLabel* monsterCountLabel = nullptr; // number of monsters listed
    QFrame* upperRule = nullptr;         // double rule above the drop list
    QFrame* lowerRule = nullptr;

    // How a click on an itemList row is read: a monster group (true) or an
    // item name to search for (false).
    bool monsterGroupMode = false;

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
    void closeGenerator();

protected:
    void buildContents() override;
    void handleClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void buildControls();
    void showList(const QStringList& rows, bool groupMode);
    void setCount(const QString& text);
    void fitToControls();
};

// The program's drop generator, created and destroyed by the window set.
extern DropGeneratorWindow* dropGeneratorWindow;
