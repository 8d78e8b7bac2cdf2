/*
 * Each report rescans the area windows and emits the result, even when it has not changed.
 */
#include "AreaMapEvents.h"

#include "AreaWindows.h"

AreaMapEvents& AreaMapEvents::instance()
{
    static AreaMapEvents events;
    return events;
}

void AreaMapEvents::reportVisibilityChange()
{
    emit mapsShown(townOrDungeonWindowShown());
}

bool townOrDungeonWindowShown()
{
    // Entries can be null, so that test must come before isVisible().
    for (AreaMapWindow* window : allAreaWindows())
        if (window && window != static_cast<AreaMapWindow*>(islandWindow) && window->isVisible()) return true;
    return false;
}
