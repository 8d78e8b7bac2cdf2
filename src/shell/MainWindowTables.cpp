// Loading the monster and NPC tables while the main window is created.

#include "MainWindow.h"

#include "common/Prompts.h"
#include "common/StartAbort.h"
#include "gamedata/DataFile.h"
#include "gamedata/GameTables.h"

void MainWindow::loadGameTables()
{
    // The NPC table loads whatever became of the monster table, so a broken
    // installation reports every broken file, monster first.
    const QString caption = QLatin1String(zor::DataErrorCaption);
    // A message box shows the program's icon, though the start has not set
    // it yet.
    auto showError = [&](const QString& message) {
        useProgramIcon();
        prompts().showError(this, caption, message);
    };
    const QString monsterMessage = loadMonsterTable();
    if (!monsterMessage.isEmpty()) {
        showError(monsterMessage);
        abortStart();
    }
    const QString npcMessage = loadNpcTable();
    if (!npcMessage.isEmpty()) {
        showError(npcMessage);
        abortStart();
    }
}
