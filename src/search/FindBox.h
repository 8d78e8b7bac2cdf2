#pragma once

#include "FindIndex.h"

#include <QLineEdit>

class FindPopup;
class QAction;

// The find box: one line for any name of the game (monsters, NPCs, items,
// places) or a grid cell. As the player types, a list under it shows the best
// matches; Up and Down move through it, Enter or a click acts on a row,
// Escape closes the list and a second Escape empties the box. Acting leaves
// the player in the box with the text selected, so the next search is one
// keystroke away. What a row does is up to the window that holds the box: it
// listens to chosen().
class FindBox : public QLineEdit {
    Q_OBJECT
public:
    FindBox(const FindIndex& index, QWidget* parent = nullptr);

    // Puts the keyboard focus in the box, with its window active and the text
    // selected.
    void focusForFinding();
    bool isListShown() const;

signals:
    // A row was acted on.
    void chosen(const FindEntry& entry);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Finds the text again and shows the list (or hides it for an empty box).
    void refresh();
    void actOn(int row);
    void hideList();

    const FindIndex& m_index;
    FindPopup* m_popup = nullptr;
    QAction* m_clearAction = nullptr;
    QWidget* m_watchedWindow = nullptr;
};
