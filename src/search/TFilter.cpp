/*
 * Wraps a search frame in a fixed-size tool window, passes the frame's radio group signals back to
 * its handlers, and ends the maximised map layout on closing.
 */
#include "TFilter.h"

#include "TFilterFrame.h"
#include "shell/Forms.h"
#include "shell/TForm1.h"

TFilter::TFilter()
    : ZorWindow(Frame::Tool)
{
    setObjectName(QStringLiteral("Filter"));
    setWindowTitle(QStringLiteral("Filter"));
    setClientSize(433, 390);
    // With this host the frame leaves its group signal unconnected; otherwise each group click
    // would fill the list twice.
    FilterFrame1 = new TFilterFrame(TFilterFrame::Host::FloatingWindow, client());
    FilterFrame1->move(0, 0);
    connect(FilterFrame1, &TFilterFrame::radioGroup1Clicked, this, &TFilter::FilterFrame1RadioGroup1Click);
    connect(FilterFrame1, &TFilterFrame::radioGroup2Clicked, this, &TFilter::FilterFrame1RadioGroup2Click);
}

void TFilter::FilterFrame1RadioGroup1Click()
{
    FilterFrame1->RadioGroup1Click();
}

void TFilter::FilterFrame1RadioGroup2Click()
{
    FilterFrame1->RadioGroup2Click();
}

void TFilter::FormClose()
{
    // Closing the floating search window ends the maximised map layout.
    if (Form1 && Form1->MapMaximised) Form1->RestoreMapLayout();
}
