#include "TFilter.h"

#include "TFilterFrame.h"

TFilter::TFilter()
    : ZorWindow(Frame::Tool)
{
    setObjectName(QStringLiteral("Filter"));
    setWindowTitle(QStringLiteral("Filter"));
    setClientSize(433, 390);
    FilterFrame1 = new TFilterFrame(TFilterFrame::Host::FloatingWindow, client());
    FilterFrame1->setObjectName(QStringLiteral("FilterFrame1"));
    FilterFrame1->move(0, 0);
}

void TFilter::FormClose()
{
}
