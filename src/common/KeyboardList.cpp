/*
 * Turns clicks and row-moving keys into the one signal rowChosen(). The base class does the
 * moving; comparing the current row before and after tells whether a key moved it.
 */
#include "common/KeyboardList.h"

#include <QKeyEvent>

KeyboardList::KeyboardList(QWidget* parent)
    : QListWidget(parent)
{
    connect(this, &QListWidget::itemClicked, this, &KeyboardList::rowChosen);
}

void KeyboardList::enterFromOutside()
{
    // In an empty list item(0) would be null, and a row already selected must not give way to the
    // first.
    if (count() == 0 || !selectedItems().isEmpty()) return;
    setCurrentRow(0);
    scrollToItem(item(0));
    emit rowChosen();
}

void KeyboardList::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (currentItem()) {
            // rowChosen() goes out first, so a handler of rowEntered() finds the row already
            // reported.
            emit rowChosen();
            emit rowEntered();
            return;
        }
        break;
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_Home:
    case Qt::Key_PageUp:
        // Taking the focus makes the first row current without selecting
        // it; the first step goes there, not past it.
        if (count() > 0 && selectedItems().isEmpty() && event->modifiers() == Qt::NoModifier) {
            enterFromOutside();
            return;
        }
        break;
    default:
        break;
    }
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before && currentItem()) emit rowChosen();
}
