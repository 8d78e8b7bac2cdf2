// Laying out a town: streets, water, walls with gates, houses, trees and props.

#include "TownKit.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace art::town {

namespace {

// Builds a town picture in two stages. The layout calls write materials into one map and store
// streets, walls, buildings, trees, props, lights and shadow casters; finish() then adds the door
// spots and paints the stored items at scales 1 and 2. The material map is also the collision
// record: houses, gardens and forests go only where it still holds open ground, so earlier calls
// take space from later ones. Streets and rails must come before the walls, houses and street
// spots derived from them, shop() needs buildings to choose from, and finish() comes last.
const std::vector<Mat> kBuildable = {M_Grass,  M_Meadow, M_Dirt,        M_Yard,
                                     M_Gravel, M_Sand,   M_JungleFloor, M_Beach};

// An empty or one-point polygon gives 0. With closed set, the edge from the last point back to the
// first is counted too, so a closed line of two points measures twice its length.
double polyLength(const QPolygonF& p, bool closed)
{
    double len = 0;
    const int n = int(p.size());
    for (int i = 0; i + 1 < n; ++i)
        len += QLineF(p[i], p[i + 1]).length();
    if (closed && n > 1) len += QLineF(p[n - 1], p[0]).length();
    return len;
}

// The point at perimeter position s of a closed polygon, and the edge direction there.
QPointF pointAt(const QPolygonF& p, double s, QPointF* dir = nullptr)
{
    // The perimeter must be longer than zero, because the position is reduced modulo this length.
    // On a square of side 10, s = -5 becomes 35, the middle of the fourth edge.
    const double total = polyLength(p, true);
    s = std::fmod(s, total);
    if (s < 0) s += total;
    const int n = int(p.size());
    for (int i = 0; i < n; ++i) {
        const QPointF a = p[i], b = p[(i + 1) % n];
        const double l = QLineF(a, b).length();
        // The last edge takes whatever is left, so rounding in the subtractions can't run the
        // position off the end. A position exactly on a corner belongs to the edge that ends there
        // and reports that edge's direction.
        if (s <= l || i == n - 1) {
            // The lower bound keeps a zero-length edge, as from a repeated point, from dividing by
            // zero; the direction is then (0, 0).
            const QPointF d = (b - a) / std::max(l, 1e-9);
            if (dir) *dir = d;
            return a + d * std::min(s, l);
        }
        s -= l;
    }
    return p[0];
}

QPolygonF piece(const QPolygonF& p, double s0, double s1)
{
    // the open polyline of the closed polygon from s0 to s1 (s1 > s0, may wrap)
    QPolygonF out;
    const double total = polyLength(p, true);
    const int n = int(p.size());
    // Perimeter position of each corner, with the full length as the extra last entry.
    std::vector<double> at(std::size_t(n) + 1, 0.0);
    for (int i = 0; i < n; ++i)
        at[std::size_t(i) + 1] = at[std::size_t(i)] + QLineF(p[i], p[(i + 1) % n]).length();
    out << pointAt(p, s0);
    // Two laps let a stretch run past the starting corner. On a square of side 10, the stretch
    // from 35 to 55 finds nothing on the first lap and the corners at 40 and 50 on the second. The
    // strict comparisons keep a corner that coincides with an end from being added twice.
    for (int lap = 0; lap < 2; ++lap)
        for (int i = 0; i < n; ++i) {
            const double v = at[std::size_t(i)] + lap * total;
            if (v > s0 && v < s1) out << p[i];
        }
    out << pointAt(p, s1);
    return out;
}

// Shoelace formula; only the sign is used here, to tell which side of a wall is inside. The square
// (0,0), (10,0), (10,10), (0,10) gives +100, and the normal (-dy, dx) of its first edge is (0, 1),
// pointing into it.
double signedArea(const QPolygonF& p)
{
    double a = 0;
    for (int i = 0; i < p.size(); ++i) {
        const QPointF u = p[i], v = p[(i + 1) % p.size()];
        a += u.x() * v.y() - v.x() * u.y();
    }
    return a / 2;
}

// A vector of almost no length yields (1, 0) instead of a division by zero, so a repeated street
// point still gets a usable direction.
QPointF unit(QPointF v)
{
    const double l = std::hypot(v.x(), v.y());
    return l > 1e-9 ? v / l : QPointF(1, 0);
}

double dot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}

// Each listed roof takes exactly one number from the generator, so swapping one roof type for
// another leaves the later random layout as it was.
QColor roofColour(Roof r, Rng& rng)
{
    switch (r) {
    case Roof::Tiles:
        return jitter(QColor(76, 84, 98), 0.12, rng.uniform());
    case Roof::Slate:
        return jitter(QColor(96, 108, 126), 0.1, rng.uniform());
    case Roof::Thatch:
        return jitter(QColor(186, 154, 96), 0.1, rng.uniform());
    case Roof::Wood:
        return jitter(QColor(126, 92, 62), 0.12, rng.uniform());
    case Roof::Red:
        return jitter(QColor(156, 76, 56), 0.12, rng.uniform());
    case Roof::Teal:
        return jitter(QColor(58, 112, 108), 0.1, rng.uniform());
    case Roof::Canvas:
        return jitter(QColor(214, 204, 176), 0.06, rng.uniform());
    case Roof::Gold:
        return jitter(QColor(196, 150, 64), 0.06, rng.uniform());
    }
    return QColor(90, 90, 90);
}

} // namespace

// --- Building ----------------------------------------------------------------------

QPointF Building::u() const
{
    return QPointF(std::cos(angle), std::sin(angle));
}

// The house's second axis, a quarter turn from u(). At angle 0 it is (0, 1), down the screen.
QPointF Building::v() const
{
    return QPointF(-std::sin(angle), std::cos(angle));
}

// The corners run in order round the rectangle, so the result can be filled directly. The margin
// is added to both half sizes: grow 0.8 makes the rectangle 1.6 wider and 1.6 deeper.
QPolygonF Building::corners(double grow) const
{
    const QPointF U = u() * (hw + grow), V = v() * (hd + grow);
    return QPolygonF({c - U - V, c + U - V, c + U + V, c - U + V});
}

// Sides 0 and 1 face along +v and -v, 2 and the rest along +u and -u. A negative side stands for a
// building without a door, yet it would fall into the default here, so callers test for it first.
QPointF Building::doorNormal() const
{
    switch (doorSide) {
    case 0:
        return v();
    case 1:
        return -v();
    case 2:
        return u();
    default:
        return -u();
    }
}

QPointF Building::doorPoint() const
{
    // Doors on the v sides lie half the depth from the centre, those on the u sides half the
    // width.
    const double half = (doorSide <= 1) ? hd : hw;
    return c + doorNormal() * half;
}

Building Building::make(QPointF c, double hw, double hd, Roof roof, int doorSide, const QString& kind,
                        double height, double angle)
{
    Building b;
    b.c = c;
    b.hw = hw;
    b.hd = hd;
    b.roof = roof;
    b.doorSide = doorSide;
    b.kind = kind;
    b.height = height;
    b.angle = angle;
    return b;
}

// --- Town --------------------------------------------------------------------------

Town::Town(const QString& key, int w, int h, std::uint32_t seed, Mat ground)
    : m_w(w)
    , m_h(h)
    , m_seed(seed)
    , m_rng(seed)
    , m_ground(ground)
{
    // The whole map starts as the ground material; later calls overwrite parts of it.
    m_area.key = key;
    m_area.mat = newMat(w, h, ground);
}

// The street is both stroked into the material map and remembered as a line, because walls, houses
// and street spots work from the line and not from the map.
void Town::street(const QPolygonF& pts, double width, Mat m)
{
    QPainterPath path;
    path.addPolygon(pts);
    strokeMat(mat(), path, width, m);
    m_streets.push_back({pts, width, m});
}

// Changes the map only. Ground laid this way gets no gates, houses or street spots, which come
// from recorded streets.
void Town::area(const QPainterPath& path, Mat m)
{
    fillMat(mat(), path, m);
}

void Town::river(const QPolygonF& pts, double width)
{
    QPainterPath path;
    path.addPolygon(pts);
    // The wider shallow stroke goes first; the water then covers its middle and leaves a strip 2
    // units wide along either bank.
    strokeMat(mat(), path, width + 4, M_Shallow);
    strokeMat(mat(), path, width, M_Water);
}

// The deck is material, so it must be laid after the river it crosses. The rails are a layer 1
// prop, painted after the buildings and before the tall trees.
void Town::bridge(QPointF a, QPointF b, double width)
{
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    strokeMat(mat(), path, width, M_Bridge, false);
    const QPointF d = unit(b - a), n(-d.y(), d.x());
    // Captured by value, since the drawing runs only in finish(), long after the arguments are
    // gone, and once for each picture scale.
    m_props.push_back({1, [a, b, d, n, width](QPainter& p) {
                           p.save();
                           // rails of the bridge
                           p.setPen(QPen(QColor(78, 54, 32), 1.6, Qt::SolidLine, Qt::FlatCap));
                           p.drawLine(a + n * (width / 2 + 0.2), b + n * (width / 2 + 0.2));
                           p.drawLine(a - n * (width / 2 + 0.2), b - n * (width / 2 + 0.2));
                           p.setPen(QPen(QColor(60, 40, 24), 1.0));
                           p.setBrush(QColor(120, 86, 52));
                           for (double t : {0.0, 1.0}) {
                               const QPointF q = a + (b - a) * t;
                               p.drawEllipse(q + n * (width / 2 + 0.4), 1.3, 1.3);
                               p.drawEllipse(q - n * (width / 2 + 0.4), 1.3, 1.3);
                           }
                           p.restore();
                       }});
}

void Town::rails(const QPolygonF& pts, bool withBed)
{
    QPainterPath path;
    path.addPolygon(pts);
    if (withBed) strokeMat(mat(), path, 11, M_Gravel);
    strokeMat(mat(), path, 6, M_Rails, false);
    // Recorded as a street with the rail flag set: walls still open a gate for it, while houses
    // and street spots pass it over. The width is 11 even without a bed.
    m_streets.push_back({pts, 11, M_Rails, true});
    m_props.push_back({0, [pts](QPainter& p) {
                           p.save();
                           // sleepers across, then the two rails
                           for (int i = 0; i + 1 < pts.size(); ++i) {
                               const QPointF a = pts[i], b = pts[i + 1];
                               const double len = QLineF(a, b).length();
                               const QPointF d = unit(b - a), n(-d.y(), d.x());
                               p.setPen(QPen(QColor(78, 56, 36), 1.5, Qt::SolidLine, Qt::FlatCap));
                               // Sleepers start anew on each segment. One of length 10 gets three,
                               // at 1.5, 4.7 and 7.9.
                               for (double t = 1.5; t < len; t += 3.2) {
                                   const QPointF q = a + d * t;
                                   p.drawLine(q - n * 4.2, q + n * 4.2);
                               }
                           }
                           QPainterPath line;
                           line.addPolygon(pts);
                           QPainterPathStroker s;
                           for (double off : {-2.2, 2.2}) {
                               QPolygonF shifted;
                               for (int i = 0; i < pts.size(); ++i) {
                                   // At an inner point the normal comes from the line between both
                                   // neighbours, so the two rails bend together at a corner
                                   // without a break. At the ends the clamped index uses the point
                                   // itself as the missing neighbour.
                                   const QPointF a = pts[std::max(0, i - 1)],
                                                 b = pts[std::min(int(pts.size()) - 1, i + 1)];
                                   const QPointF d = unit(b - a), n(-d.y(), d.x());
                                   shifted << pts[i] + n * off;
                               }
                               // A dark line with a thin bright one on top, moved slightly up and
                               // left, makes the rail look raised.
                               p.setPen(QPen(QColor(54, 54, 60), 1.1));
                               p.drawPolyline(shifted);
                               p.setPen(QPen(QColor(176, 176, 184), 0.4));
                               p.drawPolyline(shifted.translated(-0.3, -0.3));
                           }
                           p.restore();
                       }});
}

// Gates come from the streets and rails recorded so far, so a street added after this call gets
// none. The positions are kept as distances along the perimeter, which paintWall() uses later to
// cut the drawn wall at the same places.
void Town::wall(const QPolygonF& closed, bool palisade, double thickness)
{
    WallLine w{closed, palisade, thickness, {}, {}, {}};
    const int n = int(closed.size());
    // gates: where a street crosses an edge of the wall
    std::vector<double> at(std::size_t(n) + 1, 0.0);
    for (int i = 0; i < n; ++i)
        at[std::size_t(i) + 1] = at[std::size_t(i)] + QLineF(closed[i], closed[(i + 1) % n]).length();
    for (const StreetLine& s : m_streets)
        for (int i = 0; i + 1 < s.pts.size(); ++i) {
            const QLineF sl(s.pts[i], s.pts[i + 1]);
            for (int e = 0; e < n; ++e) {
                const QLineF wl(closed[e], closed[(e + 1) % n]);
                QPointF hit;
                // Only a crossing that lies within both segments counts. A street that stops short
                // of the wall opens no gate, and one running parallel to an edge doesn't either.
                if (sl.intersects(wl, &hit) != QLineF::BoundedIntersection) continue;
                // Length of the edges before this one plus the way along it: on a square of side
                // 100, a hit in the middle of the second edge is at 150.
                w.gates.push_back(at[std::size_t(e)] + QLineF(closed[e], hit).length());
                // One unit of clearance on either side of the street; a street 8 wide gets a gate
                // 10 wide.
                w.gateWidths.push_back(s.width + 2);
                w.gateRail.push_back(s.rail);
            }
        }
    QPainterPath ring;
    ring.addPolygon(closed);
    ring.closeSubpath();
    // The full ring is stroked first and the gaps are cut into it afterwards. In the other order
    // the ring would close the gates again.
    strokeMat(mat(), ring, thickness + 1, palisade ? M_Fence : M_Wall);
    // open the gates again and guard them with towers
    const double inward = signedArea(closed) > 0 ? 1.0 : -1.0; // y down: positive area is clockwise on screen
    for (std::size_t g = 0; g < w.gates.size(); ++g) {
        QPointF dir;
        const QPointF gp = pointAt(closed, w.gates[g], &dir);
        // The edge normal, turned by the winding so that it points into the town whichever way
        // round the polygon was given.
        const QPointF in = QPointF(-dir.y(), dir.x()) * inward;
        const double half = w.gateWidths[g] / 2;
        QPainterPath gap;
        gap.moveTo(gp - dir * half);
        gap.lineTo(gp + dir * half);
        // Slightly wider than the ring's thickness + 1, so that no strip of wall material stays
        // across the opening.
        strokeMat(mat(), gap, thickness + 3, w.gateRail[g] ? M_Gravel : M_Road, false);
        // The gravel of the gap has just covered the rails, so the track is laid again across the
        // gate.
        if (w.gateRail[g]) {
            QPainterPath track;
            track.moveTo(gp - in * (thickness + 3));
            track.lineTo(gp + in * (thickness + 3));
            strokeMat(mat(), track, 6, M_Rails, false);
        }
        for (double side : {-1.0, 1.0}) {
            // paintWall() uses the same 0.7 and 0.95 for the drawn towers. Change both together,
            // or the picture and the blocked ground no longer agree.
            const QPointF t = gp + dir * side * (half + thickness * 0.7);
            fillMatEllipse(mat(), t, thickness * 0.95, thickness * 0.95, M_Tower);
            // A railway gate gets its towers but no guard spots.
            if (w.gateRail[g]) continue;
            // the guards stand beside the road, inside and outside the gate
            spot(gp + in * (thickness + 5) + dir * side * (half + 3.5), QStringLiteral("gate"), dir * side);
            spot(gp - in * (thickness + 5) + dir * side * (half + 3.5), QStringLiteral("gate-out"),
                 dir * side);
        }
        if (!w.gateRail[g]) spot(gp + in * (thickness + 9), QStringLiteral("gate-road"), in);
    }
    // sentries walk the inside of the wall
    const double total = at[std::size_t(n)];
    // One sentry about every 46 units, left out within 26 units of a gate.
    for (double s = 20; s < total; s += 46) {
        bool nearGate = false;
        for (double g : w.gates) {
            double dd = std::fabs(g - s);
            // The shorter way round the ring. With a perimeter of 400 and a gate at 5, the sentry
            // at 388 is 383 away one way but only 17 the other, so it is dropped.
            dd = std::min(dd, total - dd);
            if (dd < 26) nearGate = true;
        }
        if (nearGate) continue;
        QPointF dir;
        const QPointF p = pointAt(closed, s, &dir);
        spot(p + QPointF(-dir.y(), dir.x()) * inward * (thickness / 2 + 6.5), QStringLiteral("wall"), dir);
    }
    // corner towers
    for (int i = 0; i < n; ++i) {
        bool nearGate = false;
        for (double g : w.gates) {
            double d = std::fabs(g - at[std::size_t(i)]);
            d = std::min(d, at[std::size_t(n)] - d);
            if (d < 14) nearGate = true;
        }
        if (!nearGate) fillMatEllipse(mat(), closed[i], thickness * 1.15, thickness * 1.15, M_Tower);
    }
    caster(true, [ring, thickness](QPainter& p) {
        p.setPen(QPen(QColor(255, 255, 255), thickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(ring);
    });
    m_walls.push_back(w);
}

// Stores the building and blocks its ground at once. The returned reference is to the stored copy,
// but the footprint and the shadow are already fixed, so moving or resizing the building through
// it would part them from the painted house.
Building& Town::building(const Building& b)
{
    m_buildings.push_back(b);
    Building& nb = m_buildings.back();
    // A colour set by the caller is kept and uses up no random number.
    if (!nb.colour.isValid()) nb.colour = roofColour(nb.roof, m_rng);
    QPainterPath path;
    // The blocked ground reaches 0.8 beyond the walls, just past the 0.6 overhang of the painted
    // roof.
    path.addPolygon(nb.corners(0.8));
    path.closeSubpath();
    fillMat(mat(), path, M_Building);
    // Above 1.3 the building joins the tall casters, which paint() gives the longer shadow; prop()
    // draws the line at the same height.
    caster(nb.height > 1.3, [path](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255));
        p.drawPath(path);
    });
    return nb;
}

// The zone is tested at the corners only, while the map is tested with the whole outline against
// the buildable materials. Streets, water, fields, trees and earlier houses are not among those,
// which is what keeps plots apart.
bool Town::freeFor(const QPolygonF& poly, const QPainterPath& zone) const
{
    for (const QPointF& q : poly)
        if (!zone.contains(q)) return false;
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    return pathOnly(m_area.mat, path, kBuildable);
}

// Walks each side of each street segment and tries a house at every stop. The roofs list must not
// be empty, as an index is drawn from it. Houses placed earlier have already marked the map, so
// rows from crossing streets don't overlap.
void Town::houses(const QPainterPath& zone, const std::vector<Roof>& roofs, double minW, double maxW,
                  double minD, double maxD, double density, const QString& kind)
{
    for (const StreetLine& s : m_streets) {
        if (s.rail) continue;
        for (int i = 0; i + 1 < s.pts.size(); ++i) {
            const QPointF a = s.pts[i], b = s.pts[i + 1];
            const double len = QLineF(a, b).length();
            const QPointF d = unit(b - a), n(-d.y(), d.x());
            const double angle = std::atan2(d.y(), d.x());
            for (double side : {-1.0, 1.0}) {
                double t = m_rng.uniform(2, 6);
                // Only the near end of the house is held to the segment. A house that starts close
                // to the end may reach beyond it if the ground there is free.
                while (t < len - 4) {
                    const double hw = m_rng.uniform(minW, maxW) / 2, hd = m_rng.uniform(minD, maxD) / 2;
                    // Keeps the front wall 2 to 3.5 units from the edge of the street. For a
                    // street 8 wide and a random part of 1 the setback is 7; with hd = 5 the
                    // centre lies 12 from the middle line.
                    const double setback = s.width / 2 + 2.0 + m_rng.uniform(0, 1.5);
                    Building h;
                    h.c = a + d * (t + hw) + n * side * (setback + hd);
                    h.hw = hw;
                    h.hd = hd;
                    h.angle = angle;
                    h.roof = roofs[std::size_t(m_rng.range(0, int(roofs.size()) - 1))];
                    // The house is turned with the street, so its v axis equals n. On the +n side
                    // the door must face -v to look back at the street, on the other side +v.
                    h.doorSide = side > 0 ? 1 : 0;
                    h.kind = kind;
                    h.gable = m_rng.chance(0.35);
                    // The margin of 1.6 is wider than the 0.8 that building() fills, which leaves
                    // a gap to the neighbours. The density is drawn anew at each stop, so a low
                    // value thins the row out.
                    if (m_rng.chance(density) && freeFor(h.corners(1.6), zone)) {
                        building(h);
                        t += 2 * hw + m_rng.uniform(2.5, 5.5);
                    } else {
                        // Both outcomes move forward, which is what ends the loop. A failed try
                        // makes only a small step, so the next one may still fit beside the
                        // obstacle.
                        t += m_rng.uniform(3, 7);
                    }
                }
            }
        }
    }
}

// Gives the kind to the unnamed building whose door is nearest, and strictly nearer than the
// radius. Once named it is skipped by later calls, so two shops never share a house. Returns false
// when no building qualifies. The kind supplies the door spot in finish() and selects the sign, so
// call it before then.
bool Town::shop(QPointF near, const QString& kind, double radius)
{
    Building* best = nullptr;
    double bestD = radius;
    for (Building& b : m_buildings) {
        if (!b.kind.isEmpty() || b.doorSide < 0) continue;
        const double dd = QLineF(b.doorPoint(), near).length();
        if (dd < bestD) {
            bestD = dd;
            best = &b;
        }
    }
    if (!best) return false;
    best->kind = kind;
    return true;
}

void Town::tree(QPointF c, double r, int type, QColor leaf)
{
    // A missing leaf colour is chosen now and stored with the tree, so both picture scales show
    // the same one.
    if (!leaf.isValid()) {
        switch (type) {
        case 1:
            leaf = jitter(QColor(52, 94, 58), 0.12, m_rng.uniform());
            break;
        case 2:
            leaf = jitter(QColor(226, 160, 184), 0.08, m_rng.uniform());
            break;
        case 3:
            leaf = jitter(QColor(76, 120, 54), 0.12, m_rng.uniform());
            break;
        case 5:
            leaf = jitter(QColor(128, 122, 112), 0.1, m_rng.uniform());
            break;
        default:
            leaf = jitter(QColor(70, 116, 50), 0.14, m_rng.uniform());
            break;
        }
    }
    m_trees.push_back({c, r, type, leaf});
    // The blocked circle is smaller than the crown, so the outer edge of the leaves can hang over
    // open ground.
    fillMatEllipse(mat(), c, r * 0.85, r * 0.85, type == 5 ? M_Rock : M_Tree);
    // Types 3 and 5 are the low ones: they get the short shadow here and are painted before walls
    // and houses by paintTrees().
    caster(!(type == 3 || type == 5), [c, r](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255));
        p.drawEllipse(c, r * 0.85, r * 0.85);
    });
}

// Throws random points into the bounding box and keeps those that pass every test. After 40
// attempts per wanted tree it gives up, so a crowded zone may end with fewer than count. The types
// list must not be empty.
void Town::forest(const QPainterPath& zone, int count, double rmin, double rmax,
                  const std::vector<int>& types, double clump, bool canopy)
{
    const QRectF box = zone.boundingRect();
    int placed = 0;
    for (int attempt = 0; attempt < count * 40 && placed < count; ++attempt) {
        const QPointF c(m_rng.uniform(box.left(), box.right()), m_rng.uniform(box.top(), box.bottom()));
        if (!zone.contains(c)) continue;
        // Slow noise gathers the trees into groups. With clump 0.6 a point needs a noise value of
        // at least 0.4; a larger clump lowers the bar and spreads the trees more evenly.
        if (fbm(c.x() / 70.0, c.y() / 70.0, m_seed + 77, 3) < 1.0 - clump) continue;
        const double r = m_rng.uniform(rmin, rmax);
        QPainterPath foot;
        // a closed canopy lets crowns overlap; only the trunk needs open ground
        foot.addEllipse(c, canopy ? r * 0.45 : r + 1.5, canopy ? r * 0.45 : r + 1.5);
        // Built once and kept. Trees already placed count as open ground here, otherwise no crown
        // could overlap another.
        static const std::vector<Mat> underCanopy = [] {
            std::vector<Mat> v = kBuildable;
            v.push_back(M_Tree);
            return v;
        }();
        if (!pathOnly(mat(), foot, canopy ? underCanopy : kBuildable)) continue;
        if (canopy) {
            // keep the canopy off paths, beaches and clearings
            QPainterPath crown;
            crown.addEllipse(c, r + 1.0, r + 1.0);
            if (!pathOnly(mat(), crown, {M_JungleFloor, M_Tree, M_Grass})) continue;
        }
        tree(c, r, types[std::size_t(m_rng.range(0, int(types.size()) - 1))]);
        ++placed;
    }
}

// M_None leaves the ground as it was, and a height of zero or less casts no shadow. Layer 0 is
// painted before the low trees and walls, 1 after the buildings, 2 above the tall trees; paint()
// draws no other layer.
void Town::prop(int layer, const QPainterPath& footprint, Mat m, double height,
                std::function<void(QPainter&)> draw)
{
    if (m != M_None) fillMat(mat(), footprint, m);
    if (height > 0) {
        caster(height > 1.3, [footprint](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255));
            p.drawPath(footprint);
        });
    }
    m_props.push_back({layer, std::move(draw)});
}

// Plots must keep 2.5 units clear on all sides. The field material isn't buildable, so a plot also
// keeps later plots and houses away; lay gardens after the houses if the houses should have first
// choice. It stops after 60 attempts per plot, with fewer than count if need be.
void Town::gardens(const QPainterPath& zone, int count)
{
    const QRectF box = zone.boundingRect();
    int placed = 0;
    for (int attempt = 0; attempt < count * 60 && placed < count; ++attempt) {
        const QPointF c(m_rng.uniform(box.left(), box.right()), m_rng.uniform(box.top(), box.bottom()));
        const double hw = m_rng.uniform(5, 9), hd = m_rng.uniform(4, 6.5), angle = m_rng.uniform(-0.3, 0.3);
        Building probe;
        probe.c = c;
        probe.hw = hw;
        probe.hd = hd;
        probe.angle = angle;
        if (!freeFor(probe.corners(2.5), zone)) continue;
        const QPolygonF plot = probe.corners(0);
        QPainterPath path;
        path.addPolygon(plot);
        path.closeSubpath();
        fillMat(mat(), path, M_Field);
        m_props.push_back({0, [plot](QPainter& p) {
                               p.save();
                               p.setPen(QPen(QColor(112, 84, 52), 0.9));
                               p.setBrush(Qt::NoBrush);
                               p.drawPolygon(plot);
                               p.restore();
                           }});
        ++placed;
    }
}

// Only remembered here. The glow is added to the finished painting, so it also falls on roofs and
// trees.
void Town::lantern(QPointF c, double radius, QColor colour, double strength)
{
    m_lights.emplace_back(c, radius, colour, strength);
}

// The direction is stored as a whole-number offset about 7 units long: (0.6, 0.8) becomes (4, 6).
// Position and direction are both rounded, so small differences are lost.
void Town::spot(QPointF p, const QString& kind, QPointF dir)
{
    m_area.spots.push_back(
        {p.toPoint(), kind, QPointF(std::round(dir.x() * 7), std::round(dir.y() * 7)).toPoint()});
}

// Places spots along the whole polyline at an even distance, the first half a step in. The step
// must be greater than zero, or the inner loop would not advance.
void Town::streetSpots(double step)
{
    for (const StreetLine& s : m_streets) {
        if (s.rail) continue;
        double carry = step / 2;
        for (int i = 0; i + 1 < s.pts.size(); ++i) {
            const QPointF a = s.pts[i], b = s.pts[i + 1];
            const double len = QLineF(a, b).length();
            const QPointF d = unit(b - a);
            for (double t = carry; t < len; t += step)
                spot(a + d * t, QStringLiteral("street"), d);
            // Carries the unused distance over the corner. With step 10, a carry of 5 and a
            // segment of 12, the spot after 5 would be at 15, so the next segment starts at 3: -7
            // from fmod, plus 10.
            carry = std::fmod(carry - len, step);
            if (carry < 0) carry += step;
        }
    }
}

// Each call appends the door spots to the same list, so call it once, after all layout and naming
// is done.
AreaMap Town::finish()
{
    // door spots of every building, in the order the buildings were laid out
    for (const Building& b : m_buildings) {
        if (b.doorSide < 0) continue;
        const QPointF out = b.doorNormal();
        // The spot stands in front of the door, with its direction running along the house wall
        // instead of away from it.
        const QPointF side(-out.y(), out.x());
        spot(b.doorPoint() + out * 5.5, b.kind.isEmpty() ? QStringLiteral("door") : b.kind, side);
    }

    m_area.image = paint(1);
    m_area.image2x = paint(2);
    return m_area;
}

void Town::caster(bool tall, std::function<void(QPainter&)> draw)
{
    m_casters.push_back({tall, std::move(draw)});
}

// Draws the casters of one height class in white on black. The painter is scaled, so the stored
// drawings keep using town coordinates at either size.
QImage Town::casterMask(bool tall, int scale) const
{
    QImage mask(m_w * scale, m_h * scale, QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter p(&mask);
    if (scale != 1) p.scale(scale, scale);
    for (const Caster& c : m_casters)
        if (c.tall == tall) c.draw(p);
    return mask;
}

// The picture at a scale of 1 or 2 (see scaleMat): ground from the material
// map, shadows, then everything drawn with the painter scaled to the picture.
QImage Town::paint(int scale) const
{
    const int s = scale;
    const QImage mat = scaleMat(m_area.mat, s);
    QImage img = paintOutdoorGround(mat, m_seed, m_ground, s);
    const QImage blocker = maskOf(mat, [](std::uint8_t m) {
        return m == M_Building || m == M_Wall || m == M_Tower || m == M_Prop || m == M_Fence || m == M_Tent;
    });
    const QImage open = maskOf(mat, walkableMat);
    // From here the shadow steps work on image pixels, so their distances are multiplied by the
    // scale; the painter below is scaled once instead. Shadows come before the painting, so that
    // roofs and walls cover the part of a shadow lying under them.
    occlude(img, blocker, open, 2 * s, 0.3);
    castShadow(img, casterMask(false, s), 2 * s, 3 * s, 1 * s, 0.32);
    castShadow(img, casterMask(true, s), 4 * s, 5 * s, 2 * s, 0.38);

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    if (s != 1) p.scale(s, s);
    // The order is the stacking order: flat props, low trees, walls, buildings, raised props, tall
    // trees and last the top layer. Within a group, later additions cover earlier ones.
    for (const Prop& pr : m_props)
        if (pr.layer == 0) pr.draw(p);
    paintTrees(p, 0);
    for (const WallLine& w : m_walls)
        paintWall(p, w);
    for (const Building& b : m_buildings)
        paintBuilding(p, b);
    for (const Prop& pr : m_props)
        if (pr.layer == 1) pr.draw(p);
    paintTrees(p, 1);
    for (const Prop& pr : m_props)
        if (pr.layer == 2) pr.draw(p);
    // The painter must let go of the image before the glow and the finishing step change its
    // pixels directly.
    p.end();
    for (const auto& [c, r, colour, strength] : m_lights)
        addGlow(img, c, r, colour, strength, s);
    finishPicture(img, m_seed + 99, 0.14, s);
    return img.convertToFormat(QImage::Format_RGB32);
}

void Town::paintTrees(QPainter& p, int pass) const
{
    // One generator runs through all trees of a pass, in the order they were added. An added tree
    // can therefore change the look of those behind it in the same pass, but not of the other
    // pass.
    Rng rng(m_seed + 500 + std::uint64_t(pass));
    for (const Tree& t : m_trees) {
        const bool low = t.type == 3 || t.type == 5;
        // Pass 0 keeps the low types, pass 1 the rest, so each tree is drawn exactly once.
        if (low != (pass == 0)) continue;
        switch (t.type) {
        case 1:
            drawPine(p, t.c, t.r, rng, t.leaf);
            break;
        case 3:
            drawBush(p, t.c, t.r, rng, t.leaf);
            break;
        case 4:
            drawPalm(p, t.c, t.r, rng);
            break;
        case 5:
            drawRock(p, t.c, t.r, rng, t.leaf);
            break;
        default:
            drawTree(p, t.c, t.r, rng, t.leaf);
            break;
        }
    }
}

// Cuts the ring at the gates and draws the pieces, then the towers and the gate wings over them.
void Town::paintWall(QPainter& p, const WallLine& w) const
{
    const double total = polyLength(w.closed, true);
    const double inward = signedArea(w.closed) > 0 ? 1.0 : -1.0;
    std::vector<std::pair<double, double>> gates;
    for (std::size_t i = 0; i < w.gates.size(); ++i)
        gates.push_back({w.gates[i], w.gateWidths[i] / 2});
    // Walking from gate to gate needs them in perimeter order. The sorted copy is separate, so the
    // indices in w.gates and w.gateWidths still match for the wings below.
    std::sort(gates.begin(), gates.end());
    std::vector<QPolygonF> pieces;
    if (gates.empty()) {
        QPolygonF ring = w.closed;
        // drawPolyline() doesn't close a line by itself, so the first corner is repeated.
        ring << w.closed.first();
        pieces.push_back(ring);
    } else {
        for (std::size_t i = 0; i < gates.size(); ++i) {
            const auto [g0, h0] = gates[i];
            const auto [g1, h1] = gates[(i + 1) % gates.size()];
            double s0 = g0 + h0, s1 = g1 - h1;
            // The last piece runs over the starting corner back to the first gate. With perimeter
            // 400 and gates at 50 and 250, each 10 wide, the pieces are 55 to 245 and 255 to 445.
            // A single gate is its own neighbour and gives one piece round the whole ring.
            if (i + 1 == gates.size()) s1 += total;
            // Leaves out stretches with hardly any length, and negative ones, which arise when two
            // gates overlap.
            if (s1 > s0 + 1) pieces.push_back(piece(w.closed, s0, s1));
        }
    }
    p.save();
    const double t = w.thickness;
    if (!w.palisade) {
        for (const QPolygonF& pc : pieces) {
            // Flat caps end the wall exactly at the opening; round ones would reach into the gate.
            p.setPen(QPen(QColor(64, 58, 52), t + 2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
            p.drawPolyline(pc);
            p.setPen(QPen(QColor(156, 148, 134), t, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
            p.drawPolyline(pc);
            p.setPen(QPen(QColor(126, 118, 106), t * 0.42, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
            p.drawPolyline(pc);
            // merlons along the outer edge
            p.setPen(QPen(QColor(88, 82, 74), 0.5));
            p.setBrush(QColor(184, 176, 160));
            for (int i = 0; i + 1 < pc.size(); ++i) {
                const QPointF a = pc[i], b = pc[i + 1];
                const double len = QLineF(a, b).length();
                const QPointF d = unit(b - a), out = QPointF(-d.y(), d.x()) * -inward;
                for (double s = 1.5; s < len - 1; s += 3.6) {
                    // Sets the merlons just inside the outer edge: for t = 6 the centre is 1.9
                    // from the middle line, and half a merlon more makes 2.8 of the 3 available.
                    const QPointF q = a + d * s + out * (t / 2 - 1.1);
                    p.drawRect(QRectF(q - QPointF(0.9, 0.9), QSizeF(1.8, 1.8)));
                }
            }
        }
    } else {
        for (const QPolygonF& pc : pieces) {
            p.setPen(QPen(QColor(66, 46, 28), t, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
            p.drawPolyline(pc);
            for (int i = 0; i + 1 < pc.size(); ++i) {
                const QPointF a = pc[i], b = pc[i + 1];
                const double len = QLineF(a, b).length();
                const QPointF d = unit(b - a);
                for (double s = 1.2; s < len; s += 3.0) {
                    const QPointF q = a + d * s;
                    // Brightness from 0.85 to 1.15, taken from the position of the post and not
                    // from a generator. The same post thus looks alike at both scales.
                    const double k = 0.85 + 0.3 * double(hash2(int(q.x()), int(q.y()), 5) & 255) / 255.0;
                    p.setPen(QPen(QColor(58, 40, 24), 0.6));
                    p.setBrush(shade(QColor(140, 102, 62), k));
                    p.drawEllipse(q, t * 0.36, t * 0.36);
                    p.setPen(Qt::NoPen);
                    p.setBrush(shade(QColor(186, 146, 98), k));
                    p.drawEllipse(q - QPointF(0.4, 0.4), t * 0.16, t * 0.16);
                }
            }
        }
    }
    // towers: at the corners away from gates, and two beside each gate
    auto tower = [&](QPointF c, double r) {
        p.setPen(QPen(QColor(54, 48, 42), 1.0));
        // The bright point lies up and to the left of the centre, matching the light on the roofs.
        QRadialGradient g(c - QPointF(r * 0.4, r * 0.4), r * 1.6);
        if (w.palisade) {
            g.setColorAt(0, QColor(176, 134, 84));
            g.setColorAt(1, QColor(104, 72, 42));
            p.setBrush(g);
            p.drawRect(QRectF(c - QPointF(r, r), QSizeF(2 * r, 2 * r)));
            p.setPen(QPen(QColor(84, 58, 34), 0.6));
            p.drawLine(c - QPointF(r, r), c + QPointF(r, r));
            p.drawLine(c + QPointF(r, -r), c + QPointF(-r, r));
        } else {
            g.setColorAt(0, QColor(190, 182, 166));
            g.setColorAt(1, QColor(120, 112, 100));
            p.setBrush(g);
            p.drawEllipse(c, r, r);
            QRadialGradient roof(c - QPointF(r * 0.3, r * 0.3), r);
            roof.setColorAt(0, QColor(176, 92, 70));
            roof.setColorAt(1, QColor(104, 46, 36));
            p.setBrush(roof);
            p.setPen(QPen(QColor(70, 30, 24), 0.6));
            p.drawEllipse(c, r * 0.74, r * 0.74);
            for (int k = 0; k < 8; ++k) {
                const double a = k * 3.14159265 / 4;
                p.drawLine(c, c + QPointF(std::cos(a), std::sin(a)) * r * 0.74);
            }
        }
    };
    const int n = int(w.closed.size());
    // Perimeter position of the current corner, so the test for a nearby gate gives the same
    // answer as the one in wall().
    double acc = 0;
    for (int i = 0; i < n; ++i) {
        bool nearGate = false;
        for (double g : w.gates) {
            double d = std::fabs(g - acc);
            d = std::min(d, total - d);
            if (d < 14) nearGate = true;
        }
        if (!nearGate) tower(w.closed[i], t * 1.15);
        acc += QLineF(w.closed[i], w.closed[(i + 1) % n]).length();
    }
    for (std::size_t g = 0; g < w.gates.size(); ++g) {
        QPointF dir;
        const QPointF gp = pointAt(w.closed, w.gates[g], &dir);
        const double half = w.gateWidths[g] / 2;
        const QPointF in = QPointF(-dir.y(), dir.x()) * inward;
        // the gate wings stand open against the inside of the wall
        p.setPen(QPen(QColor(58, 38, 20), 0.6));
        p.setBrush(QColor(122, 84, 46));
        for (double side : {-1.0, 1.0}) {
            // Each wing hangs at the edge of the opening on the inner face of the wall and points
            // into the town, a little shorter than half the gate: 4.5 for a gate 10 wide.
            const QPointF hinge = gp + dir * side * half + in * (t / 2);
            QPolygonF wing({hinge, hinge + in * (half * 0.9), hinge + in * (half * 0.9) - dir * side * 1.4,
                            hinge - dir * side * 1.4});
            p.drawPolygon(wing);
        }
        // Drawn after the wings, so that the towers cover the hinges where they overlap.
        for (double side : {-1.0, 1.0})
            tower(gp + dir * side * (half + t * 0.7), t * 0.95);
    }
    p.restore();
}

void Town::paintBuilding(QPainter& p, const Building& b) const
{
    p.save();
    // The ridge follows the longer side, whichever axis that is. L and a belong to the long
    // direction, S and s to the short one, both including the 0.6 overhang.
    const bool alongU = b.hw >= b.hd;
    const QPointF L = alongU ? b.u() : b.v(), S = alongU ? b.v() : b.u();
    const double a = (alongU ? b.hw : b.hd) + 0.6, s = (alongU ? b.hd : b.hw) + 0.6;
    // Maps roof coordinates from -1 to 1 onto the picture, so P(1, 1) is an eaves corner at any
    // angle and size.
    auto P = [&](double sl, double ss) { return b.c + L * (sl * a) + S * (ss * s); };
    const QPointF light = unit(QPointF(-1.0, -1.25));
    struct Facet {
        QPolygonF poly;
        QPointF normal;
    };
    std::vector<Facet> facets;
    QPointF r0, r1;
    if (b.gable || b.roof == Roof::Canvas) {
        // A gabled or canvas roof has its ridge over the full length and therefore only two
        // slopes.
        r0 = b.c - L * a;
        r1 = b.c + L * a;
        facets.push_back({QPolygonF({P(1, 1), P(-1, 1), r0, r1}), S});
        facets.push_back({QPolygonF({P(-1, -1), P(1, -1), r1, r0}), -S});
    } else {
        // Ending the ridge s short of each eave makes the hips run at 45 degrees in plan. For hw =
        // 8 and hd = 5, a is 8.6 and s is 5.6, so the ridge reaches 3 either way. On a square
        // house it shrinks to a point and the roof becomes a pyramid.
        const double ridge = std::max(0.0, a - s);
        r0 = b.c - L * ridge;
        r1 = b.c + L * ridge;
        facets.push_back({QPolygonF({P(1, 1), P(-1, 1), r0, r1}), S});
        facets.push_back({QPolygonF({P(-1, -1), P(1, -1), r1, r0}), -S});
        facets.push_back({QPolygonF({P(1, -1), P(1, 1), r1}), L});
        facets.push_back({QPolygonF({P(-1, 1), P(-1, -1), r0}), -L});
    }
    // the door and its step peep out from under the eaves
    if (b.doorSide >= 0) {
        const QPointF out = b.doorNormal(), side(-out.y(), out.x());
        const QPointF d = b.doorPoint();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(168, 160, 146));
        p.drawPolygon(QPolygonF({d + side * 2.6 + out * 0.6, d - side * 2.6 + out * 0.6,
                                 d - side * 2.6 + out * 2.6, d + side * 2.6 + out * 2.6}));
        p.setBrush(QColor(70, 44, 26));
        p.drawPolygon(QPolygonF({d + side * 1.7 - out * 0.5, d - side * 1.7 - out * 0.5,
                                 d - side * 1.7 + out * 1.2, d + side * 1.7 + out * 1.2}));
    }
    const QColor base = b.colour;
    for (const Facet& f : facets) {
        // Slopes facing the light get brighter, the others darker. At angle 0 the slope facing up
        // the screen gets about 1.25 and the one facing down about 0.75.
        const double k = 1.0 + 0.32 * dot(f.normal, light);
        const QColor fc = shade(base, k);
        p.setPen(Qt::NoPen);
        p.setBrush(fc);
        p.drawPolygon(f.poly);
        QPainterPath clip;
        clip.addPolygon(f.poly);
        clip.closeSubpath();
        p.save();
        // The lines below run right across the house, so without the clip they would spill onto
        // the other slopes and the ground.
        p.setClipPath(clip);
        // courses of tiles, thatch strands or planks running down the slope
        const QPointF down = f.normal, across(-down.y(), down.x());
        // Longer than the distance from the centre to an eaves corner, so the lines cover the
        // slope at any angle.
        const double reach = a + s + 2;
        if (b.roof == Roof::Thatch) {
            // Seeded from the house's position, so the strands come out the same at both scales
            // and don't depend on the other buildings.
            Rng rng(hash2(int(b.c.x()), int(b.c.y()), 7));
            for (double t = -reach; t < reach; t += 1.1) {
                p.setPen(QPen(shade(fc, rng.uniform(0.78, 1.14)), 0.7));
                const QPointF o = b.c + across * t;
                p.drawLine(o - down * reach, o + down * reach);
            }
        } else if (b.roof == Roof::Wood) {
            p.setPen(QPen(shade(fc, 0.72), 0.6));
            for (double t = -reach; t < reach; t += 2.4) {
                const QPointF o = b.c + down * t;
                p.drawLine(o - across * reach, o + across * reach);
            }
        } else if (b.roof == Roof::Canvas) {
            QLinearGradient g(b.c, b.c + down * s);
            g.setColorAt(0, shade(fc, 1.08));
            g.setColorAt(1, shade(fc, 0.9));
            p.setBrush(g);
            p.drawPolygon(f.poly);
            p.setPen(QPen(shade(fc, 0.82), 0.5));
            for (double t = -reach; t < reach; t += 5.0) {
                const QPointF o = b.c + across * t;
                p.drawLine(o - down * reach, o + down * reach);
            }
        } else {
            p.setPen(QPen(shade(fc, 0.72), 0.65));
            for (double t = -reach; t < reach; t += 1.9) {
                const QPointF o = b.c + across * t;
                p.drawLine(o - down * reach, o + down * reach);
            }
            p.setPen(QPen(shade(fc, 0.86), 0.5));
            // Starts near the centre and goes only downhill, because the slope lies entirely on
            // that side of the ridge.
            for (double t = 0.8; t < reach; t += 2.6) {
                const QPointF o = b.c + down * t;
                p.drawLine(o - across * reach, o + across * reach);
            }
        }
        p.restore();
    }
    // ridge and hips
    p.setPen(QPen(shade(base, 1.3), 0.9, Qt::SolidLine, Qt::RoundCap));
    if (!(b.gable || b.roof == Roof::Canvas)) {
        p.drawLine(P(1, 1), r1);
        p.drawLine(P(1, -1), r1);
        p.drawLine(P(-1, 1), r0);
        p.drawLine(P(-1, -1), r0);
    }
    // A wide dark stroke under a narrow light one gives the ridge an outline.
    p.setPen(QPen(shade(base, 0.5), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r0, r1);
    p.setPen(QPen(shade(base, b.roof == Roof::Canvas ? 1.1 : 1.45), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r0, r1);
    // eaves
    p.setPen(QPen(shade(base, 0.42), 0.9));
    p.setBrush(Qt::NoBrush);
    // The same 0.6 as in a and s, so the outline meets the edge of the slopes.
    p.drawPolygon(b.corners(0.6));
    if (b.roof == Roof::Canvas) {
        // guy ropes to the pegs, and the open flap of the entrance
        p.setPen(QPen(QColor(96, 80, 60, 200), 0.5));
        for (double sl : {-1.0, 1.0})
            for (double ss : {-1.0, 1.0}) {
                const QPointF corner = P(sl, ss);
                p.drawLine(corner, corner + L * (sl * 2.2) + S * (ss * 2.2));
            }
        if (b.doorSide >= 0) {
            const QPointF out = b.doorNormal(), side(-out.y(), out.x());
            const QPointF d = b.doorPoint();
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(60, 46, 34));
            // A dark triangle with its base on the door line and its tip 3.5 inside, painted over
            // the canvas because the roof has already covered the door below.
            p.drawPolygon(QPolygonF({d + side * 2.2, d - side * 2.2, d - out * 3.5}));
        }
    }
    // Plain houses, marked by an empty kind or by "door", get no sign. Other kinds are passed on,
    // and drawSign() ignores those it has no board for.
    if (!b.kind.isEmpty() && b.doorSide >= 0 && b.kind != QLatin1String("door")) {
        const QPointF out = b.doorNormal(), side(-out.y(), out.x());
        drawSign(p, b.doorPoint() + side * 5.2 + out * 1.2, b.kind);
    }
    p.restore();
}

// Works in two steps: the kind first selects the board colour, then the symbol. Without a board
// colour it returns before touching the painter, so a new kind needs an entry in both chains.
void drawSign(QPainter& p, QPointF c, const QString& kind)
{
    QColor board;
    if (kind == QLatin1String("merchant"))
        board = QColor(58, 120, 66);
    else if (kind == QLatin1String("smith"))
        board = QColor(156, 52, 40);
    else if (kind == QLatin1String("armorer"))
        board = QColor(48, 80, 146);
    else if (kind == QLatin1String("inn") || kind == QLatin1String("pub"))
        board = QColor(186, 124, 36);
    else if (kind == QLatin1String("bank"))
        board = QColor(104, 60, 128);
    else if (kind == QLatin1String("storage"))
        board = QColor(120, 86, 52);
    else if (kind == QLatin1String("teacher"))
        board = QColor(34, 112, 116);
    else if (kind == QLatin1String("temple"))
        board = QColor(236, 230, 214);
    else if (kind == QLatin1String("hall") || kind == QLatin1String("command"))
        board = QColor(172, 40, 40);
    else
        return;
    p.save();
    p.setPen(QPen(QColor(30, 24, 18), 0.8));
    p.setBrush(board);
    p.drawRoundedRect(QRectF(c - QPointF(3.4, 3.4), QSizeF(6.8, 6.8)), 1.2, 1.2);
    p.setPen(Qt::NoPen);
    const QColor ink(250, 240, 206);
    p.setBrush(ink);
    if (kind == QLatin1String("merchant")) {
        p.setBrush(QColor(246, 206, 80));
        p.drawEllipse(c + QPointF(0, 0.5), 1.9, 1.9);
        p.drawRect(QRectF(c + QPointF(-0.8, -2.2), QSizeF(1.6, 1.2)));
    } else if (kind == QLatin1String("smith")) {
        p.setBrush(QColor(210, 210, 214));
        p.drawRect(QRectF(c + QPointF(-2.4, -1.0), QSizeF(4.8, 1.4)));
        p.drawRect(QRectF(c + QPointF(-0.8, 0.3), QSizeF(1.6, 1.8)));
    } else if (kind == QLatin1String("armorer")) {
        p.setBrush(QColor(214, 218, 226));
        QPainterPath sh;
        sh.moveTo(c + QPointF(-2.0, -2.0));
        sh.lineTo(c + QPointF(2.0, -2.0));
        sh.lineTo(c + QPointF(2.0, 0.2));
        sh.quadTo(c + QPointF(1.4, 1.8), c + QPointF(0, 2.4));
        sh.quadTo(c + QPointF(-1.4, 1.8), c + QPointF(-2.0, 0.2));
        sh.closeSubpath();
        p.drawPath(sh);
    } else if (kind == QLatin1String("inn") || kind == QLatin1String("pub")) {
        p.drawRect(QRectF(c + QPointF(-1.8, -1.8), QSizeF(2.8, 3.8)));
        p.setBrush(Qt::NoBrush);
        // The handle is an outline, so the fill is switched off and a pen set just for it.
        p.setPen(QPen(ink, 0.7));
        p.drawEllipse(c + QPointF(1.6, 0.1), 0.9, 1.0);
    } else if (kind == QLatin1String("bank")) {
        p.setBrush(QColor(246, 206, 80));
        p.drawEllipse(c, 2.1, 2.1);
        p.setBrush(QColor(180, 140, 40));
        p.drawEllipse(c, 0.8, 0.8);
    } else if (kind == QLatin1String("storage")) {
        p.setBrush(QColor(218, 178, 118));
        p.drawRect(QRectF(c - QPointF(2.0, 2.0), QSizeF(4.0, 4.0)));
    } else if (kind == QLatin1String("teacher")) {
        p.drawRect(QRectF(c + QPointF(-2.4, -1.6), QSizeF(2.2, 3.2)));
        p.drawRect(QRectF(c + QPointF(0.2, -1.6), QSizeF(2.2, 3.2)));
    } else if (kind == QLatin1String("healer")) {
        p.setBrush(QColor(40, 150, 70));
        p.drawRect(QRectF(c + QPointF(-0.8, -2.4), QSizeF(1.6, 4.8)));
        p.drawRect(QRectF(c + QPointF(-2.4, -0.8), QSizeF(4.8, 1.6)));
    } else if (kind == QLatin1String("temple")) {
        p.setBrush(QColor(196, 40, 40));
        p.drawEllipse(c, 1.8, 1.8);
    } else {
        // The kinds left for this branch are hall and command, which share a flag: a pole and a
        // cloth to its right.
        p.drawRect(QRectF(c + QPointF(-1.6, -2.2), QSizeF(0.7, 4.4)));
        p.drawRect(QRectF(c + QPointF(-0.9, -2.2), QSizeF(2.8, 1.9)));
    }
    p.restore();
}

} // namespace art::town
