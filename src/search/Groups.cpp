#include "search/Groups.h"

#include <algorithm>

const std::array<GroupRun, MonsterGroupCount>& monsterGroups() {
    static const std::array<GroupRun, MonsterGroupCount> groups{{
        {QStringLiteral("Low Classes Demon"), 1, 9},
        {QStringLiteral("Big Handed"), 10, 4},
        {QStringLiteral("Troop Of Demon"), 14, 11},
        {QStringLiteral("Demon Water Dragon"), 25, 4},
        {QStringLiteral("Ghost"), 29, 7},
        {QStringLiteral("Devil Soldier"), 36, 7},
        {QStringLiteral("Devil Troop"), 43, 7},
        {QStringLiteral("Doggebi"), 50, 7},
        {QStringLiteral("Spirit"), 57, 8},
        {QStringLiteral("Traitor"), 65, 7},
        {QStringLiteral("Gigantic Species"), 72, 7},
        {QStringLiteral("Dungeon 1"), 79, 14},
        {QStringLiteral("Dungeon 2"), 93, 18},
        {QStringLiteral("Dungeon 3"), 111, 19},
        {QStringLiteral("Dungeon 4"), 130, 14},
        {QStringLiteral("E-Mok Island"), 144, 11},
        {QStringLiteral("Boss Monster"), 155, 6},
        {QStringLiteral("Quest Monster"), 161, 10},
    }};
    return groups;
}

const std::array<GroupRun, NpcGroupCount>& npcGroups() {
    static const std::array<GroupRun, NpcGroupCount> groups{{
        {QStringLiteral("Narootuh"), 1, 35},
        {QStringLiteral("Cargo Station"), 36, 22},
        {QStringLiteral("Geum Oh-Mine"), 58, 22},
        {QStringLiteral("Pub of the Giant Bird"), 80, 17},
        {QStringLiteral("Temporary Fort"), 97, 52},
        {QStringLiteral("City of Priest"), 149, 27},
        {QStringLiteral("Outside of town"), 176, 13},
    }};
    return groups;
}

namespace {

template <std::size_t N> int groupOf(const std::array<GroupRun, N>& groups, int number) {
    const auto it = std::find_if(groups.begin(), groups.end(),
                                 [number](const GroupRun& group) { return group.holds(number); });
    return it == groups.end() ? -1 : int(it - groups.begin());
}

} // namespace

int monsterGroupOf(int number) {
    return groupOf(monsterGroups(), number);
}

int npcGroupOf(int number) {
    return groupOf(npcGroups(), number);
}
