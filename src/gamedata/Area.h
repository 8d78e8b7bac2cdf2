#pragma once

#include <array>
#include <optional>

// The places of the game world that have a map of their own: the four
// dungeons, the six towns and E-Mok Island. Each has its area map window; the
// towns and dungeons also have a pin on the world map.
enum class Area {
    Dungeon1,
    Dungeon2,
    Dungeon3, // Doggebi Tower, nine floors
    Dungeon4, // the Demons' Advance Base, six caves
    Narootuh,
    JookSuhCargoStation,
    GeumOhMine,
    PubOfTheGiantBird,
    TemporaryFort,
    CityOfPriest,
    EmokIsland,
};

inline constexpr int AreaCount = 11;

// Every area, dungeons first, then the towns, then the island.
inline constexpr std::array<Area, AreaCount> AllAreas{
    Area::Dungeon1,     Area::Dungeon2,          Area::Dungeon3,
    Area::Dungeon4,     Area::Narootuh,          Area::JookSuhCargoStation,
    Area::GeumOhMine,   Area::PubOfTheGiantBird, Area::TemporaryFort,
    Area::CityOfPriest, Area::EmokIsland};

// The six towns in the game's order (town 1 to 6).
inline constexpr std::array<Area, 6> Towns{Area::Narootuh,      Area::JookSuhCargoStation,
                                           Area::GeumOhMine,    Area::PubOfTheGiantBird,
                                           Area::TemporaryFort, Area::CityOfPriest};

inline constexpr bool isTown(Area area)
{
    return area >= Area::Narootuh && area <= Area::CityOfPriest;
}

// Town `index` (0 to 5 for town 1 to 6), or nothing for any other index.
inline constexpr std::optional<Area> townArea(int index)
{
    if (index < 0 || index >= int(Towns.size())) return std::nullopt;
    return Towns[std::size_t(index)];
}

// The area's place in AllAreas, for tables kept per area.
inline constexpr std::size_t areaIndex(Area area)
{
    return std::size_t(area);
}
