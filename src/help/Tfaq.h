#pragma once

#include "shell/ZorWindow.h"

class Tfaq : public ZorWindow {
    Q_OBJECT
public:
    Tfaq();
};
