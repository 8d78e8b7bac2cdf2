#pragma once

#include "shell/ZorWindow.h"

class TSpenden : public ZorWindow {
    Q_OBJECT
public:
    TSpenden();

    // The creation handler: removes the maximise button.
    void FormCreate();
};
