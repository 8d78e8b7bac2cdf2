#pragma once

#include "search/FindIndex.h"

#include <QList>

class GameData;

// The find box's items: every row of the drop generator's item lists, once,
// each with the number of monsters that drop it, as the drop generator counts
// them.
QList<FindEntry> itemFindEntries(const GameData& data);
