#include "StartAbort.h"

#include "Forms.h"
#include "TForm1.h"
#include "WindowSet.h"

#include <QTimer>

bool FatalStartFlag = false;

void AbortStart()
{
    FatalStartFlag = true;
    if (!Form1) return;
    Form1->Timer2->start();
    // While the main window is not shown yet, or windows are still being
    // created, the request has no effect; the close timer ends the program
    // once the event loop runs.
    if (Form1->isVisible() && windowSetComplete()) Form1->Close();
}
