#pragma once

// Inside the world map: the hand-placed geography (coast, mountains, rivers,
// lakes, forests, regions, roads, places) and the per-pixel fields computed
// from it once. World.h is the public face; the painter reads this.

#include "World.h"

#include <QPointF>
#include <QPolygonF>

#include <array>
#include <cstdint>
#include <vector>

namespace art::world {

using Line = std::vector<QPointF>;

struct Ridge {
    Line line;
    double width;  // distance from the crest where the slope ends
    double height; // 0 .. 1; above about 0.45 the crest becomes steep
};

struct RiverDef {
    Line line; // from the source to the mouth (the mouth lies inside the water)
    double sourceWidth;
    double mouthWidth;
};

struct LakeDef {
    QPointF centre;
    double rx, ry;
    double angle; // degrees
};

struct RegionSeed {
    Region region;
    QPointF at;
};

struct ForestDef {
    QPointF centre;
    double rx, ry;
    double density; // 0 .. 1
};

enum class PlaceStyle { Narootuh, CargoStation, Mine, Pub, Fort, PriestCity, Cave, Ruin, Tower, DemonBase };

struct PlaceDef {
    const char* name;
    QPoint tip;     // the pin's tip
    QPointF centre; // centre of the built area
    double rx, ry;  // half sizes of the town or the entrance works
    PlaceStyle style;
    bool town;
    QRectF blocked = {}; // the ellipse in this box is not walkable; empty: the built area and its wall
    QRectF blockedArea() const
    {
        return blocked.isEmpty() ? QRectF(centre.x() - rx - 2, centre.y() - ry - 2, 2 * rx + 4, 2 * ry + 4)
                                 : blocked;
    }
};

struct Geography {
    QPolygonF continent;
    std::vector<QPolygonF> islands; // E-Mok Island first
    QPointF volcano;                // the smoking mountain's crater
    std::vector<Ridge> ridges;
    std::vector<RiverDef> rivers;
    std::vector<RiverDef> lava;
    std::vector<LakeDef> lakes;
    std::vector<RegionSeed> seeds;
    std::vector<ForestDef> forests;
    std::vector<Line> roads; // control points, smoothed by the model
    std::vector<PlaceDef> places;
    std::vector<QPointF> hamlets; // small villages without a map of their own
    QPointF graveyard;            // where the moor road ends
};
constexpr double HamletRadius = 8;
const Geography& geography();

// Smooth curve through control points (Catmull-Rom), sampled about every
// `step` pixels, with a gentle sideways wander of up to `wander` pixels that
// fades out at both ends so the end points stay where they are.
QPolygonF smoothLine(const Line& points, double step, double wander, double wanderScale, std::uint32_t seed);

enum Water : std::uint8_t { WaterNone = 0, WaterSea, WaterLake, WaterRiver, WaterLava };

// The per-pixel fields; index y * WorldWidth + x.
struct Model {
    std::vector<float> relief;    // 0 .. ~1.2: hills and mountains, for shading
    std::vector<float> mountain;  // 0 .. 1: how much of a mountain a spot is
    std::vector<float> seaDist;   // land: distance to the sea; sea: minus the distance to land
    std::vector<float> waterDist; // land: distance to any water (sea, lake, river, lava)
    std::vector<float> lakeDist;  // lake: distance to the shore (depth for shading)
    std::vector<std::uint8_t> water;
    std::vector<std::uint8_t> riverAlpha; // anti-aliased river coverage
    std::vector<std::uint8_t> lavaAlpha;
    std::vector<std::uint8_t> roadAlpha;
    std::vector<std::uint8_t> builtAlpha; // place footprints
    std::vector<float> forest;            // tree density 0 .. 1
    std::vector<std::uint8_t> region;
    std::vector<QPolygonF> roads; // smoothed centre lines
    std::vector<QPolygonF> riverLines;
    QImage terrain; // Grayscale8, Terrain codes
};
const Model& model();

// The lakes' outline the model's lake pixels are sampled from, at any spot of
// the map (map pixels, fractions allowed): above 0 inside a lake, sea or not;
// -1 far from every lake.
double lakeLevel(double x, double y);

// Rivers and lava drawn `scale` times finer than the model's fields: coverage
// 0 .. 255, index y * WorldWidth * scale + x.
struct FineWater {
    std::vector<std::uint8_t> riverAlpha;
    std::vector<std::uint8_t> lavaAlpha;
};
FineWater fineWater(int scale);

// Soft weights of the regions at a spot (sum 1), for blending ground colours.
void regionWeights(double x, double y, std::array<float, RegionCount>& weights);

inline int idx(int x, int y)
{
    return y * WorldWidth + x;
}

} // namespace art::world
