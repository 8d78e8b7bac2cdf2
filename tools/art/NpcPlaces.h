#pragma once

// NPC places: who stands where in the towns and beside the world's roads.

#include "Areas.h"

#include <QDir>
#include <QPoint>
#include <QString>

#include <vector>

namespace art {

struct NpcRole {
    int n;
    QString name;
    QString role;
};

// content/npc-roles.txt: "N|name|role" lines for N = 1 .. 188 in order.
std::vector<NpcRole> readNpcRoles(const QString& path, QString* error);
// The town picture of NPC n ("stadt1" ...), empty for the NPCs outside of town.
QString townOfNpc(int n);
// Top-left corners of the 5 x 5 dot boxes of the given NPCs of one town, in order.
std::vector<QPoint> placeTownNpcs(const AreaMap& town, const std::vector<NpcRole>& npcs, QString* error);
// The same for the NPCs outside of town, on the world map beside the roads.
std::vector<QPoint> placeWorldNpcs(const std::vector<NpcRole>& npcs, QString* error);
// The world view the program scrolls to for an outside NPC at y, and whether
// the NPC's dot box at (x, y) lies inside that view.
bool worldNpcVisible(int x, int y);
// Every NPC's dot box (index = NPC number); *worldPlaced tells whether the
// outside NPCs could be placed (it needs the world's geography).
bool placeAllNpcs(const QDir& root, std::vector<NpcRole>& npcs, std::vector<QPoint>& at, bool* worldPlaced,
                  QString* error);

} // namespace art
