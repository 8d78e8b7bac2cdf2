#include "Tfaq.h"

Tfaq::Tfaq()
    : ZorWindow(Frame::ToolNoTopmost)
{
    setObjectName(QStringLiteral("faq"));
    setWindowTitle(QStringLiteral("Answers on questions"));
    setClientSize(561, 369);
}
