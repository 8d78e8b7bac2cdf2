#include "Tmacrolist.h"

Tmacrolist::Tmacrolist()
    : ZorWindow(Frame::Tool)
{
    setObjectName(QStringLiteral("macrolist"));
    setWindowTitle(QStringLiteral("ZOR Macros"));
    setClientSize(473, 417);
}
