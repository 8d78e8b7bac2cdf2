#pragma once

#include "shell/ZorWindow.h"

class TDropGenerator : public ZorWindow {
    Q_OBJECT
public:
    TDropGenerator();
};
