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
class Tswitchframe : public QFrame {
    Q_OBJECT
public:
    explicit Tswitchframe(QWidget* parent = nullptr);

    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;

    // Puts the idle texts "Dungeons" and "Towns" back, with no item chosen.
    void resetTexts();
    // Puts "Dungeons" back into the first box only.
    void resetComboBox1Text();

    // A host window that handles the first box's change itself (Dungeon 3)
    // calls this and connects comboBox1Changed to its own handler, which runs
    // ComboBox1Change.
    void detachComboBox1Change();

signals:
    // The user changed the text of a box.
    void comboBox1Changed();
    void comboBox2Changed();

public slots:
    void ComboBox1Change();
    void ComboBox2Change();

private:
    void watchUserChanges(QComboBox* box, void (Tswitchframe::*changed)());

    QMetaObject::Connection m_comboBox1Route;
};
