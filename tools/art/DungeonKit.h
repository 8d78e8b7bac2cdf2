#pragma once

// The kit the dungeon pictures are built with: rooms and corridors of dressed
// stone, cave chambers and winding tunnels, walls grown around the floor,
// stairs, pillars, water and lava, and the painter that turns it into a picture.

#include "Areas.h"

#include <QPainter>
#include <QRectF>

#include <functional>

namespace art::dungeon {

enum class FloorStyle { Flagstones, Planks, Cave, Tiles };

struct Theme {
    FloorStyle floor = FloorStyle::Flagstones;
    QColor floorColour{128, 118, 104};
    QColor wallColour{150, 140, 126};
    QColor voidColour{22, 20, 24};
    QColor light{255, 178, 96}; // torch light
    QColor accent{150, 40, 40}; // carpets and banners
    QColor pillarColour;        // invalid: like the walls
    double darkness = 0.18;     // how much the floor darkens away from lights
    bool brickWalls = true;
    int tile = 10;
};

class Dungeon {
public:
    Dungeon(const QString& key, int w, int h, std::uint32_t seed);

    AreaMap& area() { return m_area; }
    QImage& mat() { return m_area.mat; }
    Rng& rng() { return m_rng; }
    int width() const { return m_w; }
    int height() const { return m_h; }

    // Pixels that must end as floor: fixed spawn points and the ground before stairs.
    void keep(const QRect& box);
    bool nearKept(const QRectF& r, double margin) const;

    // carving floor
    void room(const QRectF& r, const QString& kind, Mat floor = M_Floor, bool region = true);
    void roundRoom(QPointF c, double r, const QString& kind, Mat floor = M_Floor);
    void corridor(QPointF a, QPointF b, double width, bool horizontalFirst, Mat floor = M_Floor);
    void chamber(QPointF c, double r, double rough, const QString& kind, Mat floor = M_CaveFloor);
    void tunnel(QPointF a, QPointF b, double width, Mat floor = M_CaveFloor);
    // Random rooms that keep `gap` pixels from everything carved so far.
    void scatterRooms(int count, double minSize, double maxSize, double gap, const QRectF& bounds,
                      const QString& kind);
    // Joins the regions into a tree by their nearest centres (plus `extra` loops).
    void connect(double width, int extra, bool caves);
    // Carves passages until every piece of floor is reachable from every other.
    void ensureConnected(double width, bool caves);
    // Smooths cave outlines (cellular automaton) without touching kept pixels.
    void smoothCaves(int passes);

    // Grows walls of `thickness` around all floor; the rest stays solid rock.
    void walls(double thickness, Mat wall = M_DWall);

    // features (after walls)
    void stairs(QPointF c, int dir, bool down);
    void pillar(QPointF c, double r);
    void pool(QPointF c, double rx, double ry, Mat m = M_Pool);
    void lava(const QPolygonF& pts, double width);
    void carpet(const QRectF& r);
    void prop(const QPainterPath& footprint, Mat m, std::function<void(QPainter&)> draw, bool above = true);
    void torch(QPointF c);
    void glow(QPointF c, double r, QColor colour, double strength);
    // Torches on wall pixels beside floor, about `spacing` apart.
    void torches(double spacing);

    bool floorAt(double x, double y) const;
    bool areaFree(const QRectF& r, double margin) const; // all floor, away from kept boxes

    AreaMap finish(const Theme& theme);

private:
    // The floor at map point (x, y); (px, py) is the pixel, for the grain.
    QColor floorColour(const Theme& t, std::uint8_t m, double x, double y, int px, int py) const;
    // The picture at a scale of 1 or 2 (see scaleMat).
    QImage paint(const Theme& t, int scale) const;

    AreaMap m_area;
    int m_w, m_h;
    std::uint32_t m_seed;
    Rng m_rng;
    std::vector<QRect> m_kept;
    std::vector<std::function<void(QPainter&)>> m_below, m_above;
    std::vector<std::tuple<QPointF, double, QColor, double>> m_glows;
    std::vector<QPointF> m_torches;
    std::vector<std::pair<QPointF, double>> m_pillars;
};

} // namespace art::dungeon
