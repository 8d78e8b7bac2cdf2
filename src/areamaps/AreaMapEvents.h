#pragma once

#include <QObject>

// What the area map windows tell the window that offers them in its menu:
// whenever one of them is shown or hidden, whether any town or dungeon window
// is now on screen. The main window's "Maps" check item follows it, whatever
// opened or closed the windows.
class AreaMapEvents : public QObject {
    Q_OBJECT
public:
    static AreaMapEvents& instance();

    // An area window was shown or hidden.
    void reportVisibilityChange();

signals:
    void mapsShown(bool shown);
};

// True while a town or dungeon window is shown (the island window does not
// count: "Maps" neither opens nor closes it).
bool townOrDungeonWindowShown();
