#include "Tquestanalyse.h"

#include "gamedata/DataFile.h"
#include "quests/QuestDatabase.h"
#include "shell/Prompts.h"
#include "shell/StartAbort.h"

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
    loadQuestDatabase();
}

void Tquestanalyse::loadQuestDatabase()
{
    const QString message = loadQuestTextTable();
    if (message.isEmpty()) return;
    prompts().showError(this, QLatin1String(zor::DataErrorCaption), message);
    // The window is still hidden; closing it runs its close handling.
    Close();
    AbortStart();
}
