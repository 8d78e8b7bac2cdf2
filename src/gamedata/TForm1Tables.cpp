// Loading the monster and NPC tables while the main window is created.

#include "gamedata/DataFile.h"
#include "gamedata/GameTables.h"
#include "shell/Prompts.h"
#include "shell/StartAbort.h"
#include "shell/TForm1.h"

void TForm1::loadGameTables()
{
    // The NPC table loads whatever became of the monster table, so a broken
    // installation reports every broken file, monster first.
    const QString caption = QLatin1String(zor::DataErrorCaption);
    const QString monsterMessage = loadMonsterTable();
    if (!monsterMessage.isEmpty()) {
        prompts().showError(this, caption, monsterMessage);
        AbortStart();
    }
    const QString npcMessage = loadNpcTable();
    if (!npcMessage.isEmpty()) {
        prompts().showError(this, caption, npcMessage);
        AbortStart();
    }
}
