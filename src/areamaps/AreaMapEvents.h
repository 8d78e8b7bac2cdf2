#pragma once

#include <QObject>

// What the area map windows tell the window that offers them in its menu.
// The area windows and the spawn display report here; the main window keeps
// its "Maps" check item in step with it.
class AreaMapEvents : public QObject {
    Q_OBJECT
public:
    static AreaMapEvents& instance();

    // The area maps were opened (true) or closed (false) as a whole.
    void reportMapsShown(bool shown) { emit mapsShown(shown); }

signals:
    void mapsShown(bool shown);
};

inline void reportMapsShown(bool shown)
{
    AreaMapEvents::instance().reportMapsShown(shown);
}
