#pragma once

#include <QListWidget>

// A list box whose rows the keyboard picks as the mouse does. rowChosen() is
// emitted for a click on a row, for Enter on the current row, and for every
// key that moves the current row (arrows, Page Up/Down, Home/End, typing the
// start of a row's text), so a window shows the row's contents however the
// player got there. Rows the program makes current are not reported.
//
// While no row is selected yet (a list just filled), Down, Up, Home and
// Page Up pick the first row rather than the one after the list's
// placeholder row.
class KeyboardList : public QListWidget {
    Q_OBJECT
public:
    explicit KeyboardList(QWidget* parent = nullptr);

    // Makes the first row current and reports it, unless a row is selected
    // already. For a neighbouring control that hands the keyboard on.
    void enterFromOutside();

signals:
    void rowChosen();
    // Enter on the current row (it is chosen too).
    void rowEntered();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
