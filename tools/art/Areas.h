#pragma once

// The area pictures (six towns, two single-floor dungeons, the nine floors of
// the Doggebi Tower, the six caves of the Advance Base and E-Mok Island) and
// what the NPC places and the spawn dots need to know about them.
//
// Every area is laid out once into a material map (one byte per pixel); the
// picture is painted from that map and the walkable ground is read from the
// same map, so dots placed on walkable ground always sit on painted floor.

#include "Art.h"

#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cmath>
#include <cstdint>
#include <vector>

namespace art {

// --- materials -------------------------------------------------------------------

enum Mat : std::uint8_t {
    M_None = 0,
    // open ground one can stand on
    M_Grass,
    M_Meadow,
    M_Dirt,
    M_Road,
    M_Cobble,
    M_Plaza,
    M_Sand,
    M_Gravel,
    M_Bridge,
    M_Yard,
    M_Boards,
    M_Beach,
    M_JungleFloor,
    M_RuinFloor,
    M_Floor,
    M_Carpet,
    M_CaveFloor,
    M_Moss,
    M_FirstBlocked, // everything from here on is not walkable
    M_Water = M_FirstBlocked,
    M_Shallow,
    M_Deep,
    M_Building,
    M_Wall,
    M_Tower,
    M_Tree,
    M_Rock,
    M_Cliff,
    M_Field,
    M_Prop,
    M_Fence,
    M_Jungle,
    M_RuinWall,
    M_Tent,
    M_DWall,
    M_Void,
    M_Stairs,
    M_Pillar,
    M_CaveWall,
    M_Lava,
    M_Chasm,
    M_Pool,
    M_Rails, // rails are drawn over ground but nobody stands between the sleepers
    M_Count
};

inline bool walkableMat(std::uint8_t m)
{
    return m > M_None && m < M_FirstBlocked;
}

// --- one laid-out area -----------------------------------------------------------

// A place where NPCs of a kind stand: "gate", "merchant", "smith", "temple" ...
// `p` is the centre of the spot; `dir` points away from the door or gate, the
// way a second NPC of the same kind steps aside.
struct Spot {
    QPoint p;
    QString kind;
    QPoint dir{0, 1};
};

// A spawn region: where a group of monsters lives.
struct SpawnRegion {
    QString kind; // "hall", "crypt", "beach", "jungle", "ruins" ...
    QRect box;
    int level = 0; // floor or cave, 0 for single-map areas
};

struct AreaMap {
    QString key;    // "stadt1", "dungeon1", "dungeon3/4", "emokisland" ...
    QImage image;   // the finished picture, RGB
    QImage image2x; // the same picture drawn at twice the size, for high-density screens and zoom
    QImage mat;     // Grayscale8, one Mat per pixel
    std::vector<Spot> spots;
    std::vector<SpawnRegion> regions;
    std::vector<QPoint> stairs; // centres of the stairs and passages on this level

    int width() const { return mat.width(); }
    int height() const { return mat.height(); }
    std::uint8_t matAt(int x, int y) const;
    bool walkable(int x, int y) const { return walkableMat(matAt(x, y)); }
    // Every pixel of the box (x, y)-(x + w, y + h), right and bottom edges
    // excluded, widened by `margin` on each side, is walkable.
    bool boxWalkable(int x, int y, int w = 5, int h = 5, int margin = 0) const;
};

// All area keys in a fixed order, and the laid-out area of one key. Areas are
// built on first use and kept for the run.
const std::vector<QString>& areaKeys();
const AreaMap& areaMap(const QString& key);
QString areaAssetPath(const QString& key); // "areas/stadt1.jpg", "areas/dungeon3/1.jpg"
// The picture drawn at twice the size beside it: "areas/stadt1@2x.jpg".
QString doubleSizePath(const QString& path);

// Builders, one per family (Towns.cpp, Dungeons.cpp, Island.cpp).
AreaMap buildTown(const QString& key);
AreaMap buildDungeon(const QString& key);
AreaMap buildIsland();

// --- material map helpers --------------------------------------------------------

QImage newMat(int w, int h, Mat fill);
void fillMat(QImage& mat, const QPainterPath& path, Mat m);
void strokeMat(QImage& mat, const QPainterPath& path, double width, Mat m, bool roundCaps = true);
void fillMatRect(QImage& mat, const QRectF& r, Mat m);
void fillMatEllipse(QImage& mat, QPointF c, double rx, double ry, Mat m);
inline std::uint8_t matPixel(const QImage& mat, int x, int y)
{
    if (x < 0 || y < 0 || x >= mat.width() || y >= mat.height()) return M_None;
    return mat.constScanLine(y)[x];
}
inline void setMatPixel(QImage& mat, int x, int y, Mat m)
{
    if (x < 0 || y < 0 || x >= mat.width() || y >= mat.height()) return;
    mat.scanLine(y)[x] = m;
}
// True when every pixel of the path's area has one of the allowed materials.
bool pathOnly(const QImage& mat, const QPainterPath& path, const std::vector<Mat>& allowed);

// --- painting helpers (AreaPaint.cpp) ----------------------------------------------

// Every picture is painted from the 1x material map at a scale of 1 or 2: pixel
// (X, Y) of a picture at scale s shows map point (X / s, Y / s), so pixel x of
// the 1x picture and pixels 2x, 2x + 1 of the 2x one cover the same ground, and
// noise sampled at map points gives the same texture, only finer.

// The material map at scale 2 (scale 1: the map itself). Each map pixel
// becomes a 2 x 2 block whose corners follow diagonal edges (Scale2x), so
// slanted walls and shores do not turn into stairs while every straight edge
// stays exactly where it is.
QImage scaleMat(const QImage& mat, int scale);
// x modulo m in [0, m), for the tile and plank patterns.
inline double posMod(double x, double m)
{
    const double r = std::fmod(x, m);
    return r < 0 ? r + m : r;
}

// A Grayscale8 mask of the pixels whose material satisfies `pred`.
template <class Pred> QImage maskOf(const QImage& mat, Pred pred)
{
    QImage m(mat.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < mat.height(); ++y) {
        const uchar* s = mat.constScanLine(y);
        uchar* d = m.scanLine(y);
        for (int x = 0; x < mat.width(); ++x)
            d[x] = pred(s[x]) ? 255 : 0;
    }
    return m;
}
QImage blurGray(const QImage& gray, int radius, int passes = 3);
// Distance in pixels (chamfer 3-4) from each pixel to the nearest pixel where mask is 0.
std::vector<float> distanceInside(const QImage& mask);
// Darkens `img` by a soft shadow of `caster` (Grayscale8, 255 = casts), shifted by (dx, dy).
void castShadow(QImage& img, const QImage& caster, int dx, int dy, int blur, double strength,
                const QImage* on = nullptr);
// Darkens `img` near blocked pixels (ambient occlusion), only on pixels where `on` is set.
void occlude(QImage& img, const QImage& blocker, const QImage& on, int blur, double strength);
// Warm light pools (torches, braziers, lanterns); `c` and `radius` in map pixels.
void addGlow(QImage& img, QPointF c, double radius, QColor colour, double strength, int scale = 1);
// Film grain and a soft darkening towards the border, the last step of every picture.
void finishPicture(QImage& img, std::uint32_t seed, double vignette = 0.18, int scale = 1);

// Worley cell noise: distance to the nearest and second nearest feature point
// of a jittered grid, and a hash of the nearest cell.
struct Cell {
    double f1, f2;
    std::uint32_t id;
};
Cell worley(double x, double y, std::uint32_t seed);
std::uint32_t hash2(int x, int y, std::uint32_t seed);

QColor jitter(const QColor& c, double amount, double n); // n in [0,1]
// The colour of open ground, water, fields and rock of the outdoor areas at one pixel.
// Paints the outdoor ground of a material map at `scale` (1 or 2; the map
// scaled by scaleMat): textures, soft borders, kerbs and water that deepens
// away from the shore. `under` is the ground shown beneath buildings, walls
// and props.
QImage paintOutdoorGround(const QImage& scaledMat, std::uint32_t seed, Mat under, int scale);

// Objects drawn with QPainter, in the common style (light from the upper left).
void drawTree(QPainter& p, QPointF c, double r, Rng& rng, QColor leaf);
void drawPine(QPainter& p, QPointF c, double r, Rng& rng, QColor leaf);
void drawPalm(QPainter& p, QPointF c, double r, Rng& rng);
void drawBush(QPainter& p, QPointF c, double r, Rng& rng, QColor leaf);
void drawRock(QPainter& p, QPointF c, double r, Rng& rng, QColor stone);
void drawCrate(QPainter& p, QRectF r);
void drawBarrel(QPainter& p, QPointF c, double r);
void drawTorch(QPainter& p, QPointF c);
// Stairs inside `r`, the steps running across `dir` (0 right, 1 down, 2 left, 3 up);
// `down` darkens the steps towards the far end, otherwise they lighten.
void drawStairs(QPainter& p, const QRectF& r, int dir, bool down, QColor stone);

} // namespace art
