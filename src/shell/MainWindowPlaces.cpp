// The town and dungeon pins on the world map: opening a place's window from its
// pin, and the View menu's "Towns" and "Dungeon" submenus.

#include "MainWindow.h"

#include "QuickBar.h"
#include "areamaps/AreaWindows.h"
#include "worldmap/Markers.h"

#include <QAction>

// Gives null for an area without a pin. Callers that walk markerPlaces use the result unchecked,
// while togglePlace tests it because its area comes from outside.
QAction* MainWindow::placeAction(Area area) const
{
    const int index = markerIndex(area);
    return index >= 0 ? m_placeActions[std::size_t(index)] : nullptr;
}

void MainWindow::openPlace(Area area)
{
    if (!m_windows) return;
    AreaWindows& areas = m_windows->areas;
    // For an area without a pin the loop below skips nothing, so the windows of all pins close.
    if (AreaMapWindow* target = areas.window(area)) target->showWindow(ZorWindow::Focus::Keep);
    // The windows of the other pins close; the island's has no pin.
    for (const MarkerPlace& place : markerPlaces)
        if (place.area != area)
            if (AreaMapWindow* other = areas.window(place.area)) other->closeWindow();
}

// Keeps "show all" and its quick-bar button down exactly while all pins of the group show: hiding
// one pin releases both, showing the last one sets both.
void MainWindow::togglePlace(Area area)
{
    QAction* item = placeAction(area);
    if (!item) return;
    const bool town = isTown(area);
    QAction* showAll = town ? m_allTownsAction : m_allDungeonsAction;
    const QuickBar::Button button = town ? QuickBar::Button::Towns : QuickBar::Button::Dungeons;
    if (item->isChecked()) {
        m_quickBar->setDown(button, false);
        showAll->setChecked(false);
        item->setChecked(false);
        m_worldMap->setPinShown(area, false);
        return;
    }
    m_worldMap->showPinPlace(area);
    m_worldMap->setPinShown(area, true);
    // Must come before the loop, which counts this pin by its mark too; otherwise the group could
    // not come out as complete.
    item->setChecked(true);
    bool all = true;
    for (const MarkerPlace& place : markerPlaces)
        if (isTown(place.area) == town) all = all && placeAction(place.area)->isChecked();
    if (all) {
        m_quickBar->setDown(button, true);
        showAll->setChecked(true);
    }
}

void MainWindow::toggleAllTowns()
{
    togglePlaceGroup(true);
}

void MainWindow::toggleAllDungeons()
{
    togglePlaceGroup(false);
}

void MainWindow::togglePlaceGroup(bool towns)
{
    QAction* showAll = towns ? m_allTownsAction : m_allDungeonsAction;
    // The new state follows the "show all" mark, not the single pins. With two pins of a group
    // showing the mark is off, so the first call shows the rest and the next one hides them all.
    const bool shown = !showAll->isChecked();
    m_quickBar->setDown(towns ? QuickBar::Button::Towns : QuickBar::Button::Dungeons, shown);
    for (const MarkerPlace& place : markerPlaces) {
        if (isTown(place.area) != towns) continue;
        m_worldMap->setPinShown(place.area, shown);
        // setChecked does not emit triggered, so togglePlace does not run for these items.
        placeAction(place.area)->setChecked(shown);
    }
    showAll->setChecked(shown);
}
