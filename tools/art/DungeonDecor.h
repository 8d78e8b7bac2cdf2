#pragma once

// Furnishings of the dungeon levels: bones, rubble, coffins, crystals,
// braziers, banners and barricades, and the pillared halls.

#include "DungeonKit.h"

namespace art::dungeon {

void bones(Dungeon& d, QPointF c);
void rubble(Dungeon& d, QPointF c, QColor stone);
void sarcophagus(Dungeon& d, QPointF c, bool vertical);
void crystal(Dungeon& d, QPointF c, QColor colour);
void brazier(Dungeon& d, QPointF c, QColor flame);
void banner(Dungeon& d, QPointF c, QColor colour);
void barricade(Dungeon& d, QPointF a, QPointF b);
void altar(Dungeon& d, QPointF c, QColor glowColour);
void chest(Dungeon& d, QPointF c);
void stalagmite(Dungeon& d, QPointF c, double r);
// Rows of pillars inside `r`, skipping places that are not open floor.
void pillarHall(Dungeon& d, const QRectF& r, double spacing, double radius);
// Bones, rubble and chests strewn over free floor of the level's regions.
void litter(Dungeon& d, int count, QColor stone, bool chests);

} // namespace art::dungeon
