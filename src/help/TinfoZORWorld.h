#pragma once

#include "shell/ZorWindow.h"

class QLabel;

class TinfoZORWorld : public ZorWindow {
    Q_OBJECT
public:
    TinfoZORWorld();

    QLabel* Label1 = nullptr; // "Version " and the version text, set by the main window
};
