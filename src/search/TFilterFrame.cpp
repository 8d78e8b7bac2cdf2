#include "TFilterFrame.h"

TFilterFrame::TFilterFrame(Host host, QWidget* parent)
    : QFrame(parent)
    , m_host(host)
{
    setFixedSize(433, 390);
}

void TFilterFrame::resetToStart()
{
}

void TFilterFrame::RadioGroup1Click()
{
}
