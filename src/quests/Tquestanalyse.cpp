#include "Tquestanalyse.h"

bool QuestProfileModified = false;

Tquestanalyse::Tquestanalyse()
    : ZorWindow(Frame::Tool)
{
    setObjectName(QStringLiteral("questanalyse"));
    setWindowTitle(QStringLiteral("Quest Analyse"));
    setClientSize(578, 474);
}

void Tquestanalyse::FormCreate()
{
    QuestProfileModified = false;
}
