// What the main window keeps of the last session, and "Reset layout".

#include "MainWindow.h"

#include "QuickBar.h"
#include "StoredSession.h"
#include "search/FloatingSearchWindow.h"
#include "worldmap/Markers.h"
#include "worldmap/Zoom.h"

#include <QAction>
#include <QApplication>
#include <QScrollBar>

void MainWindow::storeViewIn(StoredSession& session) const
{
    session.zoom = m_worldMap->zoomFactor();
    session.wholeMap = m_worldMap->zoom()->isWhole();
    // The scroll bars count pixels of the zoomed map.
    const double zoom = m_worldMap->zoomFactor();
    session.scroll = QPointF(m_worldMap->horizontalScrollBar()->value() / zoom,
                             m_worldMap->verticalScrollBar()->value() / zoom);
    session.grid = m_gridAction->isChecked();
    session.quickBar = m_quickBarAction->isChecked();
    session.pins.clear();
    for (const MarkerPlace& place : markerPlaces)
        if (placeAction(place.area)->isChecked()) session.pins.append(place.area);
    session.mapMaximised = m_mapMaximised;
    session.maximisedSize = m_mapMaximised ? outerSize() : QSize();
}

void MainWindow::restoreView(const StoredSession& session)
{
    if (session.grid != m_gridAction->isChecked()) toggleGrid();
    if (session.quickBar != m_quickBarAction->isChecked()) toggleQuickBar();
    for (const MarkerPlace& place : markerPlaces) {
        const bool shown = session.pins.contains(place.area);
        m_worldMap->setPinShown(place.area, shown);
        placeAction(place.area)->setChecked(shown);
    }
    // "Show all" of a group and its quick-bar button are down when every pin
    // of the group shows.
    for (const bool towns : {true, false}) {
        bool all = true;
        for (const MarkerPlace& place : markerPlaces)
            if (isTown(place.area) == towns) all = all && placeAction(place.area)->isChecked();
        (towns ? m_allTownsAction : m_allDungeonsAction)->setChecked(all);
        m_quickBar->setDown(towns ? QuickBar::Button::Towns : QuickBar::Button::Dungeons, all);
    }
    if (session.mapMaximised && !m_mapMaximised) {
        maximiseMapLayout();
        if (session.maximisedSize.isValid())
            setOuterSize(session.maximisedSize.width(), session.maximisedSize.height());
    }
}

void MainWindow::restoreMapView(const StoredSession& session)
{
    if (session.wholeMap)
        m_worldMap->showWholeMap();
    else if (session.zoom != m_worldMap->zoomFactor())
        m_worldMap->zoomTo(session.zoom);
    const double zoom = m_worldMap->zoomFactor();
    m_worldMap->horizontalScrollBar()->setValue(qRound(session.scroll.x() * zoom));
    m_worldMap->verticalScrollBar()->setValue(qRound(session.scroll.y() * zoom));
}

void MainWindow::resetMapExtras()
{
    hideGridAndPins();
    if (!m_quickBarAction->isChecked()) toggleQuickBar();
}

void MainWindow::resetLayout()
{
    // The open windows stay open, with whatever they show: only where things
    // are and how the map looks goes back.
    if (m_mapMaximised) restoreMapLayout();
    resetMapExtras();
    m_worldMap->resetZoom();
    m_worldMap->setScrollV(0);
    m_worldMap->setScrollH(0);
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<ZorWindow*>(widget)) window->forgetPlace();
}
