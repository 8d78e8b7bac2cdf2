#include "AreaMapEvents.h"

AreaMapEvents& AreaMapEvents::instance()
{
    static AreaMapEvents events;
    return events;
}
