#pragma once

#include "shell/ZorWindow.h"

class Tmacrolist : public ZorWindow {
    Q_OBJECT
public:
    Tmacrolist();
};
