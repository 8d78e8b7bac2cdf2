#pragma once

// Helpers shared by the area map tests: which area windows a player sees, and
// the switcher boxes driven the way a player drives them.

#include "areamaps/AreaWindows.h"
#include "areamaps/MapSwitcher.h"
#include "shell/AllWindows.h"
#include "shell/MainWindow.h"
#include "worldmap/MapLayers.h"
#include "worldmap/SpawnOverlay.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

namespace areatest {

// The names of the visible area windows, dungeons first, then towns, then the island.
inline QStringList visibleAreaWindows()
{
    QStringList names;
    for (AreaMapWindow* window : allAreaWindows())
        if (window->isVisible()) names << window->objectName();
    return names;
}

inline AreaMapWindow* areaWindow(const QString& name)
{
    for (AreaMapWindow* window : allAreaWindows())
        if (window->objectName() == name) return window;
    return nullptr;
}

inline bool mapsChecked()
{
    return mainWindow->mapsAction->isChecked();
}

// Opens the box's list, moves to the entry and presses Enter, as a player
// choosing with the keyboard does.
inline bool chooseFromList(QComboBox* box, const QString& entry)
{
    const int position = box->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (position < 0) return false;
    box->showPopup();
    QAbstractItemView* list = box->view();
    if (!QTest::qWaitFor([list] { return list->isVisible(); }, 2000)) return false;
    list->setCurrentIndex(list->model()->index(position, box->modelColumn()));
    QTest::keyClick(list, Qt::Key_Return);
    return !list->isVisible();
}

// Replaces the box's text by typing, one key at a time.
inline void typeInto(QComboBox* box, const QString& text)
{
    QLineEdit* edit = box->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Paints one dot at (x, y) on every overlay of the window.
inline void paintEveryLevel(AreaMapWindow* window, int x = 100, int y = 100)
{
    for (int level = 1; level <= window->levelCount(); ++level)
        window->overlay(level)->paintDot(x, y, x + 5, y + 5);
}

} // namespace areatest
