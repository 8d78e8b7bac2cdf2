#pragma once

#include "common/ZorWindow.h"

class SearchPanel;

// The floating search window shown while the world map is maximised. Closing
// it ends the maximised layout: the main window listens to closed().
class FloatingSearchWindow : public ZorWindow {
    Q_OBJECT
public:
    FloatingSearchWindow();

    SearchPanel* searchPanel = nullptr;
};

// The program's floating search window, created and destroyed by the window set.
extern FloatingSearchWindow* floatingSearchWindow;
