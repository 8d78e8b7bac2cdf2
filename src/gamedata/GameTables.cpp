#include "GameTables.h"

QList<MonsterEntry> MonsterTable(MonsterCount);
QList<NpcEntry> NpcTable(NpcCount);
