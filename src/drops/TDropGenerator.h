#pragma once

#include "shell/ZorWindow.h"

class QAction;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;

// The drop generator: which monsters drop an item or belong to a group, and
// what a chosen monster drops and where it spawns. Its client area follows
// its visible controls through four states: empty, a list, the monsters of a
// row, and a monster's drops.
class TDropGenerator : public ZorWindow {
    Q_OBJECT
public:
    TDropGenerator();

    // --- menu "Drop information" -----------------------------------------
    QMenu* DropInformation1 = nullptr;
    QMenu* Waffen1 = nullptr;
    QAction* Archer1 = nullptr;
    QAction* Knight1 = nullptr;
    QAction* Mage1 = nullptr;
    QMenu* Rstungen1 = nullptr;
    QAction* Archer2 = nullptr;
    QAction* Knight2 = nullptr;
    QAction* Mage2 = nullptr;
    QAction* Talismans1 = nullptr;
    QAction* Sonstiges1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Monster1 = nullptr;
    QAction* N2 = nullptr;
    QAction* Beenden1 = nullptr;

    // --- controls ----------------------------------------------------------
    QListWidget* ListBox1 = nullptr;    // rows of the chosen list
    QListWidget* monsterlist = nullptr; // monsters found for the chosen row
    QListWidget* ListBox2 = nullptr;    // drop list of the chosen monster
    QLabel* Label1 = nullptr;           // "Monster:"
    QLabel* Label2 = nullptr;           // number of monsters listed
    QFrame* Shape1 = nullptr;           // double rule above the drop list
    QFrame* Shape2 = nullptr;

    // How a click on a ListBox1 row is read: a monster group (true) or an
    // item name to search for (false).
    bool MonsterGroupMode = false;

public slots:
    void Archer1Click();
    void Knight1Click();
    void Mage1Click();
    void Archer2Click();
    void Knight2Click();
    void Mage2Click();
    void Talismans1Click();
    void Sonstiges1Click();
    void Monster1Click();
    void ListBox1Click();
    void monsterlistClick();
    void Beenden1Click();

protected:
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void buildControls();
    void showList(const QStringList& rows, bool groupMode);
    void setCount(const QString& text);
    void fitToControls();
};
