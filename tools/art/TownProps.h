#pragma once

// Landmarks and props of the towns: fountains, market stalls, wells, training
// yards, tents, carts and crates, the mine entrance, the giant bird, the temple.

#include "TownKit.h"

namespace art::town {

void fountain(Town& t, QPointF c, double r);
void marketStall(Town& t, QPointF c, int seed);
void well(Town& t, QPointF c);
void trainingYard(Town& t, const QRectF& r);
void crates(Town& t, QPointF c, int count, int seed);
// A tent: canvas roof with a ridge, door at the +v side.
void tent(Town& t, QPointF c, double hw, double hd, double angle, QColor canvas, const QString& kind);
void cart(Town& t, QPointF c, double angle, bool loaded, QColor load = QColor(96, 90, 84));
void wagon(Town& t, QPointF c, double angle, QColor body, bool covered);
void flag(Town& t, QPointF c, QColor colour);
void statue(Town& t, QPointF c, double r);
void stoneLantern(Town& t, QPointF c);
void haystack(Town& t, QPointF c, double r);
void ore(Town& t, QPointF c, double r, QColor colour);
void table(Town& t, QPointF c);

} // namespace art::town
