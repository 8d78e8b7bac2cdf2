#pragma once

#include "shell/ZorWindow.h"

class TFilterFrame;

// The floating search window shown while the world map is maximised.
class TFilter : public ZorWindow {
    Q_OBJECT
public:
    TFilter();

    TFilterFrame* FilterFrame1 = nullptr;

public slots:
    void FilterFrame1RadioGroup1Click();
    void FilterFrame1RadioGroup2Click();

protected:
    void FormClose() override;
};
