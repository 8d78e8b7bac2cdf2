#pragma once

// The world map's geography, for the generators that must agree with the
// picture: where the ground is walkable (spawn dots, NPCs beside the roads),
// which region a spot belongs to, the roads and the places. Everything is
// computed once, deterministically, from the same data that draws world.jpg.

#include <QImage>
#include <QPoint>
#include <QPolygonF>
#include <QRect>

#include <cstdint>
#include <vector>

namespace art {

constexpr int WorldWidth = 1280;
constexpr int WorldHeight = 1908;
// Spawn dots and the grid cover rows 0 .. 1699 only.
constexpr int WorldOverlayHeight = 1700;

// One code per pixel of worldTerrain().
enum Terrain : std::uint8_t {
    TerrainSea = 0,
    TerrainLake,
    TerrainRiver,
    TerrainLava,
    TerrainCliff,    // steep mountain side or peak
    TerrainBuilding, // inside a town wall or a dungeon's entrance works
    TerrainShore,    // the two pixels of land along any water (not walkable)
    TerrainOpen,     // grass, steppe, ash, moor (walkable)
    TerrainForest,   // under trees (walkable)
    TerrainHills,    // foothills and rocky slopes (walkable)
    TerrainMarsh,    // wet ground around the lake (walkable)
    TerrainRoad,     // on a road or bridge (walkable)
    TerrainCount
};

// The regions of the map, each with its own ground and its own monsters.
enum Region : std::uint8_t {
    RegionAshenWastes = 0, // far north-west around Dungeon 4: traitors and giants
    RegionPriestHighlands, // west, around the City of Priest
    RegionWhisperingWood,  // north centre, around Dungeon 2 and the pub: spirits
    RegionIronPeaks,       // north-east mountains above Geum Oh-Mine
    RegionHeartlands,      // centre: Narootuh and the cargo station, low demons
    RegionGoldenSteppe,    // east of the heartlands: big handed, demon troops
    RegionDoggebiBadlands, // south-east around Dungeons 1 and 3
    RegionDragonFen,       // the lake and its marshes: water dragons
    RegionGhostMoor,       // the far south: ghosts and devil soldiers
    RegionSea,             // open water around the continent
    RegionCount
};

// The terrain codes as a Format_Grayscale8 picture of WorldWidth x WorldHeight.
const QImage& worldTerrain();
// Terrain code at a map pixel; outside the map: TerrainSea.
Terrain worldTerrainAt(int x, int y);
// A pixel where a monster or a person can stand: land that is not water, lava,
// steep mountain or building.
bool worldWalkable(int x, int y);
// True when every pixel of the dot box (x1, y1)-(x1 + w, y1 + h), both ends
// included, is walkable and the box lies inside the spawn overlay.
bool worldDotFits(int x1, int y1, int w = 5, int h = 5);
// The region a pixel belongs to (RegionSea over the sea).
Region worldRegionAt(int x, int y);
const char* regionName(Region region);

// Road centre lines in map pixels (each a polyline from end to end, dense
// enough to follow as is). Roads are about 3 pixels wide.
const std::vector<QPolygonF>& worldRoads();

struct WorldPlace {
    const char* name;
    QPoint tip;      // where the marker pin points (marker position + (15, 24))
    QRect footprint; // the built area, not walkable
    bool town;
};
// The six towns, then the four dungeon entrances, in marker order.
const std::vector<WorldPlace>& worldPlaces();
// E-Mok Island, in the southern sea below the spawn overlay.
QRect emokIsland();

} // namespace art
