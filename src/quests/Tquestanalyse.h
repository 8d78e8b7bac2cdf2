#pragma once

#include "shell/ZorWindow.h"

// True while the open quest profile has changes that were not saved.
extern bool QuestProfileModified;

class Tquestanalyse : public ZorWindow {
    Q_OBJECT
public:
    Tquestanalyse();

    // The creation handler: loads the quest database.
    void FormCreate();

private:
    // Loads QuestTextTable; a missing or changed file ends the start.
    void loadQuestDatabase();
};
