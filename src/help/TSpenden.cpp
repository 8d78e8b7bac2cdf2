#include "TSpenden.h"

TSpenden::TSpenden()
    : ZorWindow(Frame::ToolNoTopmost)
{
    setObjectName(QStringLiteral("Spenden"));
    setWindowTitle(QStringLiteral("Donations - Paypal"));
    setClientSize(242, 214);
}

void TSpenden::FormCreate()
{
}
