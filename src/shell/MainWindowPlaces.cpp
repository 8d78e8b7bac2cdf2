// The town and dungeon pins on the world map: opening a place's window from its
// pin, and the View menu's "Towns" and "Dungeon" submenus.

#include "MainWindow.h"

#include "QuickBar.h"
#include "areamaps/AreaWindows.h"
#include "worldmap/Markers.h"

#include <QAction>
#include <QToolButton>

namespace {

// The area window each pin opens, in pin order.
AreaMapWindow* placeWindow(int index)
{
    switch (index) {
    case 6:
        return dungeon1Window;
    case 7:
        return dungeon2Window;
    case 8:
        return dungeon3Window;
    case 9:
        return dungeon4Window;
    default:
        return townWindow(index);
    }
}

} // namespace

void MainWindow::openPlace(int index)
{
    AreaMapWindow* target = placeWindow(index);
    if (target) target->showWindow(ZorWindow::Focus::Keep);
    for (int i = 0; i < WorldMapView::PlaceCount; ++i)
        if (i != index && placeWindow(i)) placeWindow(i)->closeWindow();
}

void MainWindow::togglePlace(int index)
{
    const bool town = index < 6;
    QAction* item = placeActions[index];
    QAction* showAll = town ? allTownsAction : allDungeonsAction;
    QToolButton* button = town ? quickBar->townsButton : quickBar->dungeonsButton;
    if (item->isChecked()) {
        button->setChecked(false);
        showAll->setChecked(false);
        item->setChecked(false);
        m_worldMap->markers[index]->hide();
        return;
    }
    // Under zoom the view is centred on the pin instead.
    const MarkerPlace& place = markerPlaces[index];
    m_worldMap->showMapView(QPoint(place.scrollH, place.scrollV), QRect(place.position, QSize(33, 33)));
    m_worldMap->markers[index]->show();
    item->setChecked(true);
    const int first = town ? 0 : 6;
    const int last = town ? 6 : 10;
    bool all = true;
    for (int i = first; i < last; ++i)
        all = all && placeActions[i]->isChecked();
    if (all) {
        button->setChecked(true);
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
    QAction* showAll = towns ? allTownsAction : allDungeonsAction;
    const bool shown = !showAll->isChecked();
    (towns ? quickBar->townsButton : quickBar->dungeonsButton)->setChecked(shown);
    for (int i = towns ? 0 : 6; i < (towns ? 6 : WorldMapView::PlaceCount); ++i) {
        m_worldMap->markers[i]->setVisible(shown);
        placeActions[i]->setChecked(shown);
    }
    showAll->setChecked(shown);
}
