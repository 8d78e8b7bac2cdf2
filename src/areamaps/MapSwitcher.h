#pragma once

#include <QFrame>

class QComboBox;

// The map switcher at the top of every area map window: one box for the
// dungeons and the island, one for the towns. Choosing an entry shows that
// area's window and closes the other area windows.
//
// A box "changes" when the user changes its text: a choice from the list (by
// mouse, arrow keys or wheel) or typing. Texts the program sets, such as the
// idle texts a window puts back when it is shown, never count as a change.
class MapSwitcher : public QFrame {
    Q_OBJECT
public:
    explicit MapSwitcher(QWidget* parent = nullptr);

    // The two boxes are built the first time they are needed: by the host
    // window before it first shows, or by any function here that uses them.
    void ensureBuilt();
    QComboBox* dungeonBox();
    QComboBox* townBox();

    // Puts the idle texts "Dungeons" and "Towns" back, with no item chosen.
    void resetTexts();
    // Puts "Dungeons" back into the first box only.
    void resetDungeonBoxText();

    // A host window that handles the first box's change itself (Dungeon 3)
    // calls this and connects dungeonBoxChanged to its own handler, which runs
    // switchToDungeon.
    void detachDungeonBoxChange();

signals:
    // The user changed the text of a box.
    void dungeonBoxChanged();
    void townBoxChanged();

public slots:
    void switchToDungeon();
    void switchToTown();

private:
    void watchUserChanges(QComboBox* box, void (MapSwitcher::*changed)());

    QMetaObject::Connection m_dungeonBoxRoute;
    QComboBox* m_dungeonBox = nullptr;
    QComboBox* m_townBox = nullptr;
};
