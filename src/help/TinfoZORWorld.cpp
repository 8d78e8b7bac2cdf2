#include "TinfoZORWorld.h"

#include <QLabel>

TinfoZORWorld::TinfoZORWorld()
    : ZorWindow(Frame::ToolNoTopmost)
{
    setObjectName(QStringLiteral("infoZORWorld"));
    setWindowTitle(QStringLiteral("Info about ZOR-World"));
    setClientSize(592, 280);
    Label1 = new QLabel(client());
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(288, 128);
}
