#pragma once

// The kit the six towns are built with: streets, squares, water, walls and
// fences with their gates, houses and shops along the streets, trees and props.
// Every piece writes its footprint into the material map when it is added, so
// later pieces see what is taken, and the picture is painted from the same
// pieces at the end.

#include "Areas.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <functional>

namespace art::town {

enum class Roof { Tiles, Slate, Thatch, Wood, Red, Teal, Canvas, Gold };

struct Building {
    QPointF c;
    double hw = 8, hd = 6; // half sizes along u and v
    double angle = 0;      // radians; u = (cos, sin), v = (-sin, cos)
    Roof roof = Roof::Tiles;
    QColor colour;
    int doorSide = 0; // 0: +v, 1: -v, 2: +u, 3: -u, -1: no door
    QString kind;     // empty for a plain house, else the shop or landmark it is
    double height = 1.0;
    bool gable = false;

    QPointF u() const;
    QPointF v() const;
    QPolygonF corners(double grow = 0) const;
    QPointF doorPoint() const;  // on the wall
    QPointF doorNormal() const; // pointing out of the door

    static Building make(QPointF c, double hw, double hd, Roof roof, int doorSide,
                         const QString& kind = QString(), double height = 1.0, double angle = 0.0);
};

struct Tree {
    QPointF c;
    double r;
    int type; // 0 broadleaf, 1 pine, 2 blossom, 3 bush, 4 palm, 5 rock
    QColor leaf;
};

// Something drawn by its own function: a fountain, a cart, a tent ...
struct Prop {
    int layer; // 0 on the ground under everything, 1 with the buildings, 2 above
    std::function<void(QPainter&)> draw;
};

class Town {
public:
    Town(const QString& key, int w, int h, std::uint32_t seed, Mat ground);

    AreaMap& area() { return m_area; }
    const AreaMap& area() const { return m_area; }
    QImage& mat() { return m_area.mat; }
    Rng& rng() { return m_rng; }
    int width() const { return m_w; }
    int height() const { return m_h; }

    // ground pieces
    void street(const QPolygonF& pts, double width, Mat m = M_Cobble);
    void area(const QPainterPath& path, Mat m);
    void river(const QPolygonF& pts, double width);
    void bridge(QPointF a, QPointF b, double width);
    void rails(const QPolygonF& pts, bool withBed = true);

    // the town's wall or fence, a closed polygon; gates open where streets cross it
    void wall(const QPolygonF& closed, bool palisade, double thickness = 7);

    // buildings
    Building& building(const Building& b);
    // Houses along the streets inside `zone`, facing the street they stand on.
    void houses(const QPainterPath& zone, const std::vector<Roof>& roofs, double minW, double maxW,
                double minD, double maxD, double density = 1.0, const QString& kind = QString());
    // A shop: the house in `zone` nearest to `near` that is still plain becomes a shop of that kind.
    bool shop(QPointF near, const QString& kind, double radius = 60);

    // greenery and props
    void tree(QPointF c, double r, int type, QColor leaf = QColor());
    void forest(const QPainterPath& zone, int count, double rmin, double rmax, const std::vector<int>& types,
                double clump = 0.55, bool canopy = false);
    void prop(int layer, const QPainterPath& footprint, Mat m, double height,
              std::function<void(QPainter&)> draw);
    // Small fenced kitchen gardens on free ground inside `zone`.
    void gardens(const QPainterPath& zone, int count);
    void lantern(QPointF c, double radius = 14, QColor colour = QColor(255, 190, 110),
                 double strength = 0.45);
    void spot(QPointF p, const QString& kind, QPointF dir = QPointF(0, 1));
    // Street spots every `step` pixels along the centre lines of every street.
    void streetSpots(double step);

    // Paints the picture and fills the area's image.
    AreaMap finish();

    const std::vector<Building>& buildings() const { return m_buildings; }

private:
    struct StreetLine {
        QPolygonF pts;
        double width;
        Mat m;
        bool rail = false;
    };
    struct WallLine {
        QPolygonF closed;
        bool palisade;
        double thickness;
        std::vector<double> gates; // perimeter positions
        std::vector<double> gateWidths;
        std::vector<bool> gateRail;
    };

    bool freeFor(const QPolygonF& poly, const QPainterPath& zone) const;
    void paintGround(QImage& img) const;
    void paintWall(QPainter& p, const WallLine& w) const;
    void paintBuilding(QPainter& p, const Building& b) const;
    void paintTrees(QPainter& p, int pass) const;

    AreaMap m_area;
    int m_w, m_h;
    std::uint32_t m_seed;
    Rng m_rng;
    Mat m_ground;
    std::vector<StreetLine> m_streets;
    std::vector<WallLine> m_walls;
    std::vector<Building> m_buildings;
    std::vector<Tree> m_trees;
    std::vector<Prop> m_props;
    std::vector<std::tuple<QPointF, double, QColor, double>> m_lights;
    // What casts a shadow, low (bushes, rocks, small props) or tall (walls,
    // trees, high buildings), kept as shapes so they can be drawn at any scale.
    struct Caster {
        bool tall;
        std::function<void(QPainter&)> draw; // white on black
    };
    std::vector<Caster> m_casters;
    void caster(bool tall, std::function<void(QPainter&)> draw);
    QImage casterMask(bool tall, int scale) const;
    QImage paint(int scale) const;
};

// Shop signs: a small board with a picture of the trade.
void drawSign(QPainter& p, QPointF c, const QString& kind);

// A closed path along the polygon.
inline QPainterPath pathOf(const QPolygonF& p)
{
    QPainterPath path;
    path.addPolygon(p);
    path.closeSubpath();
    return path;
}

// Everything of a w x h town picture (and a margin around it) outside its wall.
inline QPainterPath outside(const QPolygonF& wall, int w, int h)
{
    QPainterPath all;
    all.addRect(-20, -20, w + 40, h + 40);
    return all.subtracted(pathOf(wall));
}

} // namespace art::town
