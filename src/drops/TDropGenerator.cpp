#include "TDropGenerator.h"

TDropGenerator::TDropGenerator()
    : ZorWindow(Frame::Tool)
{
    setObjectName(QStringLiteral("DropGenerator"));
    setWindowTitle(QStringLiteral("Drop generator"));
    setClientSize(705, 529);
}
