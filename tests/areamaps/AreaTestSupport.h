#pragma once

// Helpers shared by the area map tests: which area windows a player sees, the
// parts of an area window found by their object names, and the switcher boxes
// driven the way a player drives them.

#include "AreaMapParts.h"
#include "Controls.h"
#include "areamaps/AreaWindows.h"
#include "areamaps/MapSwitcher.h"
#include "areamaps/MapWindows.h"
#include "shell/MainWindow.h"
#include "worldmap/MapLayers.h"
#include "worldmap/SpawnOverlay.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace areatest {

// The names of the visible area windows, dungeons first, then towns, then the island.
inline QStringList visibleAreaWindows(const AreaWindows& areas)
{
    QStringList names;
    for (Area area : AllAreas)
        if (const AreaMapWindow* window = areas.window(area); window && window->isVisible())
            names << window->objectName();
    return names;
}

inline AreaMapWindow* areaWindow(const AreaWindows& areas, const QString& name)
{
    for (Area area : AllAreas)
        if (AreaMapWindow* window = areas.window(area); window && window->objectName() == name) return window;
    return nullptr;
}

// The main window's "Maps" item.
inline QAction* mapsAction(const MainWindow& main)
{
    return controls::find<QAction>(&main, "menuemap1");
}

inline bool mapsChecked(const MainWindow& main)
{
    return mapsAction(main)->isChecked();
}

// The parts of an area window.
using areaparts::levelButton;
using areaparts::overlayLayer;
using areaparts::pictureLayer;
using areaparts::switcher;
using areaparts::titleLabel;

// The switcher's boxes, which exist once the window's contents are built.
inline QComboBox* dungeonBox(AreaMapWindow* window)
{
    window->ensureBuilt();
    return controls::find<QComboBox>(switcher(window), "ComboBox1");
}

inline QComboBox* townBox(AreaMapWindow* window)
{
    window->ensureBuilt();
    return controls::find<QComboBox>(switcher(window), "ComboBox2");
}

// --- driving the switcher --------------------------------------------------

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
