// Laying out dungeon levels: rooms, corridors, caves, walls and features.

#include "DungeonKit.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <deque>

namespace art::dungeon {

namespace {

// Builds a dungeon level as a map of material pixels, where carving turns void into floor and
// later steps grow walls and lay features on it. Rooms and chambers also record spawn regions, and
// connect() reads those to decide where passages go, so it has to follow them. walls() turns only
// void near floor into wall, and torches() looks for wall pixels, so the carving must be finished
// before both. Boxes given to keep() are remembered and respected by smoothing, pools, lava and
// free-space tests. Pictures for stairs and props are only queued here as functions to be run when
// the level is painted. Several steps draw from the one generator m_rng, so changing their order
// changes the level.
bool floorish(std::uint8_t m)
{
    return walkableMat(m) || m == M_Stairs;
}

// The number after the first slash of the key is the level: "a/2" gives 2. A key without a slash,
// or with something other than a number after it, gives 0.
int levelOf(const QString& key)
{
    const int slash = key.indexOf(QLatin1Char('/'));
    return slash < 0 ? 0 : key.mid(slash + 1).toInt();
}

} // namespace

// The seed is used in two ways: m_rng hands out numbers in sequence, while m_seed goes into
// position hashes and noise, whose results do not depend on the order of calls.
Dungeon::Dungeon(const QString& key, int w, int h, std::uint32_t seed)
    : m_w(w)
    , m_h(h)
    , m_seed(seed)
    , m_rng(seed)
{
    m_area.key = key;
    m_area.mat = newMat(w, h, M_Void);
}

// Only pixels that are not yet walkable become M_Floor, so cave floor already inside the box keeps
// its look. QRect's right() and bottom() are the last pixels inside, hence the <= in both loops.
void Dungeon::keep(const QRect& box)
{
    m_kept.push_back(box);
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (!walkableMat(matPixel(mat(), x, y))) setMatPixel(mat(), x, y, M_Floor);
}

bool Dungeon::nearKept(const QRectF& r, double margin) const
{
    // Growing r by the margin turns a distance test into an overlap test. With a margin of 3, a
    // rectangle ending at x = 20 reaches to 23, so a box starting at 22 is near and one starting
    // at 23 is not.
    const QRectF grown = r.adjusted(-margin, -margin, margin, margin);
    for (const QRect& k : m_kept)
        if (grown.intersects(QRectF(k))) return true;
    return false;
}

void Dungeon::room(const QRectF& r, const QString& kind, Mat floor, bool region)
{
    fillMatRect(mat(), r, floor);
    // With region false the floor is carved but not recorded, so connect() will not lead a passage
    // to it; ensureConnected() still sees it because that works from pixels.
    if (region) m_area.regions.push_back({kind, r.toRect(), levelOf(m_area.key)});
}

void Dungeon::roundRoom(QPointF c, double r, const QString& kind, Mat floor)
{
    fillMatEllipse(mat(), c, r, r, floor);
    // The region is a square that fits inside the circle: its corners lie 0.7 * 1.414 = 0.99 radii
    // from the centre, so spawn places in it stay on the round floor.
    const double s = r * 0.7;
    m_area.regions.push_back(
        {kind, QRectF(c - QPointF(s, s), QSizeF(2 * s, 2 * s)).toRect(), levelOf(m_area.key)});
}

// An L-shaped passage. With horizontalFirst it leaves a along x and turns at b's x; otherwise it
// goes along y first. If a and b share a row or column, one leg has no length and the passage is
// straight.
void Dungeon::corridor(QPointF a, QPointF b, double width, bool horizontalFirst, Mat floor)
{
    const QPointF corner = horizontalFirst ? QPointF(b.x(), a.y()) : QPointF(a.x(), b.y());
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(corner);
    path.lineTo(b);
    QPainter p(&mat());
    // The pen's grey value is the material number itself. Antialiasing would blend it with its
    // surroundings into in-between numbers, which would read as other materials.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(
        QPen(QColor(int(floor), int(floor), int(floor)), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(path);
}

void Dungeon::chamber(QPointF c, double r, double rough, const QString& kind, Mat floor)
{
    QPolygonF poly;
    // The noise seed comes from m_rng, so each chamber gets its own outline, and adding a chamber
    // shifts the random numbers of everything built after it.
    const std::uint32_t s = m_rng.next() & 0xffff;
    for (int i = 0; i < 64; ++i) {
        const double a = i * 6.2831853 / 64;
        // The noise is sampled along a circle rather than along the angle, so the outline meets
        // itself without a jump where the last corner joins the first.
        const double n = fbm(std::cos(a) * 1.6 + 10, std::sin(a) * 1.6 + 10, s, 3);
        // Noise of 0.5 leaves the radius as it is. With r = 40, rough = 0.3 and n = 0.7 the factor
        // is 1 + 0.3 * 0.2 * 2.2 = 1.132, a corner about 45 pixels out. The next line squashes the
        // height to nine tenths.
        const double rr = r * (1.0 + rough * (n - 0.5) * 2.2);
        poly << c + QPointF(std::cos(a) * rr, std::sin(a) * rr * 0.9);
    }
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    fillMat(mat(), path, floor);
    const double k = r * 0.62;
    QRect box = QRectF(c - QPointF(k, k * 0.9), QSizeF(2 * k, 1.8 * k)).toRect();
    // A chamber may be centred near the border and run off the map; clipping keeps its spawn
    // region on real pixels.
    box = box.intersected(QRect(0, 0, m_w, m_h));
    m_area.regions.push_back({kind, box, levelOf(m_area.key)});
}

void Dungeon::tunnel(QPointF a, QPointF b, double width, Mat floor)
{
    const double len = QLineF(a, b).length();
    // Ends that nearly coincide have no usable direction, and dividing by len below would blow up.
    if (len < 1) return;
    const QPointF d = (b - a) / len, n(-d.y(), d.x());
    const std::uint32_t s = m_rng.next() & 0xffff;
    // The tunnel is a chain of overlapping discs about 6 pixels apart: a length of 120 gives 20
    // steps and 21 discs. At least two steps keep a disc in the middle of a short one.
    const int steps = std::max(2, int(len / 6));
    QPainter p(&mat());
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(int(floor), int(floor), int(floor)));
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        // The sine is zero at t = 0 and almost zero at t = 1, so the tunnel bends sideways in
        // between yet still meets both ends. The swing is limited to 18 pixels or 16% of the
        // length, so a tunnel of 50 uses 8.
        const double wobble =
            (fbm(t * 3.0, 0.5, s, 3) - 0.5) * 2.0 * std::min(18.0, len * 0.16) * std::sin(t * 3.14159);
        const QPointF q = a + d * (len * t) + n * wobble;
        const double rr = width / 2 * (0.85 + 0.3 * valueNoise(t * 6, 1.5, s + 1));
        p.drawEllipse(q, rr, rr);
    }
}

void Dungeon::scatterRooms(int count, double minSize, double maxSize, double gap, const QRectF& bounds,
                           const QString& kind)
{
    int placed = 0;
    // Rooms are placed by trial and rejection. The cap of 200 tries per wanted room ends the
    // search when the bounds are full, so fewer than count rooms may result.
    for (int attempt = 0; attempt < count * 200 && placed < count; ++attempt) {
        const double w = std::round(m_rng.uniform(minSize, maxSize)),
                     h = std::round(m_rng.uniform(minSize, maxSize));
        const double x = std::round(m_rng.uniform(bounds.left(), bounds.right() - w));
        const double y = std::round(m_rng.uniform(bounds.top(), bounds.bottom() - h));
        const QRectF r(x, y, w, h);
        bool free = true;
        // The room is tested together with a border of gap pixels, looking at every second pixel
        // in both directions. Places outside the map do not count as taken. The break leaves only
        // the inner loop; the free test in the outer loop ends the rest.
        const QRect probe = r.adjusted(-gap, -gap, gap, gap).toRect();
        for (int yy = probe.top(); yy <= probe.bottom() && free; yy += 2)
            for (int xx = probe.left(); xx <= probe.right(); xx += 2)
                if (matPixel(mat(), xx, yy) != M_Void && xx >= 0 && yy >= 0 && xx < m_w && yy < m_h) {
                    free = false;
                    break;
                }
        if (!free || nearKept(r, gap)) continue;
        room(r, kind);
        ++placed;
    }
}

// Grows a tree from the first region: each turn adds the outside region whose centre is nearest to
// any region already joined, giving n - 1 edges for n regions. Passages are carved only after all
// edges are chosen.
void Dungeon::connect(double width, int extra, bool caves)
{
    const int level = levelOf(m_area.key);
    std::vector<QPointF> centres;
    for (const SpawnRegion& r : m_area.regions)
        if (r.level == level) centres.push_back(QRectF(r.box).center());
    const int n = int(centres.size());
    if (n < 2) return;
    std::vector<bool> in(std::size_t(n), false);
    in[0] = true;
    std::vector<std::pair<int, int>> edges;
    for (int k = 1; k < n; ++k) {
        double best = 1e18;
        int bi = -1, bj = -1;
        for (int i = 0; i < n; ++i) {
            if (!in[std::size_t(i)]) continue;
            for (int j = 0; j < n; ++j) {
                if (in[std::size_t(j)]) continue;
                const double d = QLineF(centres[std::size_t(i)], centres[std::size_t(j)]).length();
                if (d < best) {
                    best = d;
                    bi = i;
                    bj = j;
                }
            }
        }
        in[std::size_t(bj)] = true;
        edges.push_back({bi, bj});
    }
    // a few loops so the level is not a plain tree
    for (int e = 0; e < extra; ++e) {
        double best = 1e18;
        int bi = -1, bj = -1;
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) {
                // An edge is stored in the direction it was found, so both orders are compared
                // before a pair counts as unused.
                const bool used = std::any_of(edges.begin(), edges.end(), [&](auto p) {
                    return (p.first == i && p.second == j) || (p.first == j && p.second == i);
                });
                const double d = QLineF(centres[std::size_t(i)], centres[std::size_t(j)]).length();
                // Loops take the shortest unused pairs, but only those over 60 pixels apart, as a
                // second passage between close neighbours would add little.
                if (!used && d < best && d > 60) {
                    best = d;
                    bi = i;
                    bj = j;
                }
            }
        // Every pair is either joined already or too close, so further rounds would find nothing.
        if (bi < 0) break;
        edges.push_back({bi, bj});
    }
    for (auto [i, j] : edges) {
        if (caves)
            tunnel(centres[std::size_t(i)], centres[std::size_t(j)], width);
        else
            corridor(centres[std::size_t(i)], centres[std::size_t(j)], width, m_rng.chance(0.5));
    }
}

// Each round labels the separate pieces of floor by flood fill, takes the largest as the main one
// and carves a passage from it to the nearest other piece. The labels are then rebuilt, since a
// passage may have joined several pieces at once. The cap of 60 rounds bounds the work.
void Dungeon::ensureConnected(double width, bool caves)
{
    for (int round = 0; round < 60; ++round) {
        std::vector<int> label(std::size_t(m_w * m_h), -1);
        std::vector<int> sizes;
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x) {
                if (label[std::size_t(y * m_w + x)] >= 0 || !floorish(matPixel(mat(), x, y))) continue;
                const int id = int(sizes.size());
                int size = 0;
                std::deque<QPoint> queue{QPoint(x, y)};
                label[std::size_t(y * m_w + x)] = id;
                while (!queue.empty()) {
                    const QPoint q = queue.front();
                    queue.pop_front();
                    ++size;
                    // Only the four straight neighbours count, so two floors that touch at a
                    // corner are separate pieces. Pixels are labelled when queued, not when taken
                    // out, so none enters the queue twice.
                    for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                        const QPoint r = q + d;
                        if (r.x() < 0 || r.y() < 0 || r.x() >= m_w || r.y() >= m_h) continue;
                        const std::size_t at = std::size_t(r.y() * m_w + r.x());
                        if (label[at] >= 0 || !floorish(matPixel(mat(), r.x(), r.y()))) continue;
                        label[at] = id;
                        queue.push_back(r);
                    }
                }
                sizes.push_back(size);
            }
        if (sizes.size() <= 1) return;
        const int main = int(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
        // the nearest pair of pixels between the main floor and any other piece
        std::vector<QPoint> a, b;
        for (int y = 0; y < m_h; y += 2)
            for (int x = 0; x < m_w; x += 2) {
                const int l = label[std::size_t(y * m_w + x)];
                if (l < 0) continue;
                (l == main ? a : b).push_back(QPoint(x, y));
            }
        double best = 1e18;
        QPoint pa, pb;
        for (const QPoint& q : b)
            for (const QPoint& r : a) {
                // Squared distance is enough to find the nearest pair and saves a root in this
                // long double loop. The sampled points lie on a grid of 2 pixels, so the chosen
                // ends are never too close for tunnel() to carve.
                const double d =
                    double((q.x() - r.x()) * (q.x() - r.x()) + (q.y() - r.y()) * (q.y() - r.y()));
                if (d < best) {
                    best = d;
                    pa = r;
                    pb = q;
                }
            }
        if (b.empty() || a.empty()) {
            // pieces too small to be sampled: fill them in
            for (int y = 0; y < m_h; ++y)
                for (int x = 0; x < m_w; ++x) {
                    const int l = label[std::size_t(y * m_w + x)];
                    if (l >= 0 && l != main) setMatPixel(mat(), x, y, M_Void);
                }
            // Go round again to label the map without the removed specks; with one piece left, the
            // next round returns.
            continue;
        }
        if (caves)
            tunnel(pa, pb, width);
        else
            corridor(pa, pb, width, std::abs(pa.x() - pb.x()) > std::abs(pa.y() - pb.y()));
    }
}

void Dungeon::smoothCaves(int passes)
{
    for (int pass = 0; pass < passes; ++pass) {
        // All counts read this copy. Reading the map being changed would let pixels already
        // handled in this pass affect their neighbours, and the result would lean with the scan
        // direction.
        const QImage before = mat();
        for (int y = 1; y < m_h - 1; ++y)
            for (int x = 1; x < m_w - 1; ++x) {
                int n = 0;
                for (int j = -1; j <= 1; ++j)
                    for (int i = -1; i <= 1; ++i)
                        n += walkableMat(matPixel(before, x + i, y + j)) ? 1 : 0;
                const std::uint8_t m = matPixel(before, x, y);
                bool kept = false;
                for (const QRect& k : m_kept)
                    if (k.contains(x, y)) kept = true;
                if (kept) continue;
                // n includes the pixel itself, so floor with fewer than three walkable neighbours
                // is closed as a spur, while void with six or more of its eight neighbours
                // walkable is opened. Counts in between change nothing.
                if (walkableMat(m) && n < 4)
                    setMatPixel(mat(), x, y, M_Void);
                else if (m == M_Void && n >= 6)
                    setMatPixel(mat(), x, y, M_CaveFloor);
            }
    }
}

void Dungeon::walls(double thickness, Mat wall)
{
    // Stairs count as floor here, so walls close around them too. Only void is replaced below,
    // which leaves features already laid untouched.
    const QImage solid = maskOf(mat(), [](std::uint8_t m) { return !floorish(m); });
    const std::vector<float> d = distanceInside(solid);
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x)
            if (matPixel(mat(), x, y) == M_Void && d[std::size_t(y * m_w + x)] <= thickness)
                setMatPixel(mat(), x, y, wall);
}

void Dungeon::stairs(QPointF c, int dir, bool down)
{
    const bool horizontal = dir == 0 || dir == 2;
    const QRectF r =
        horizontal ? QRectF(c - QPointF(8, 5), QSizeF(16, 10)) : QRectF(c - QPointF(5, 8), QSizeF(10, 16));
    // The footprint is one pixel larger on each side than the drawing: 18 by 12 for a horizontal
    // flight drawn 16 by 10.
    fillMatRect(mat(), r.adjusted(-1, -1, 1, 1), M_Stairs);
    m_area.stairs.push_back(c.toPoint());
    // The rectangle and flags are captured by value because the function runs during painting,
    // long after this call has returned.
    m_below.push_back([r, dir, down](QPainter& p) { drawStairs(p, r, dir, down, QColor(150, 142, 128)); });
}

void Dungeon::pillar(QPointF c, double r)
{
    fillMatEllipse(mat(), c, r + 0.5, r + 0.5, M_Pillar);
    m_pillars.push_back({c, r});
}

void Dungeon::pool(QPointF c, double rx, double ry, Mat m)
{
    const std::uint32_t s = m_rng.next() & 0xffff;
    for (int y = int(c.y() - ry - 4); y <= int(c.y() + ry + 4); ++y)
        for (int x = int(c.x() - rx - 4); x <= int(c.x() + rx + 4); ++x) {
            const double dx = (x - c.x()) / rx, dy = (y - c.y()) / ry;
            // Noise moves the shore in and out: a value of 0.5 gives the plain ellipse, 0.7 puts
            // the edge at 1.14 times the radius.
            const double edge = 1.0 + (fbm(x / 9.0, y / 9.0, s, 3) - 0.5) * 0.7;
            if (dx * dx + dy * dy < edge * edge && walkableMat(matPixel(mat(), x, y))) {
                QRect probe(x, y, 1, 1);
                if (nearKept(QRectF(probe), 2)) continue;
                setMatPixel(mat(), x, y, m);
            }
        }
}

void Dungeon::lava(const QPolygonF& pts, double width)
{
    QPainterPath path;
    path.addPolygon(pts);
    // The stroke below overwrites whatever it crosses, so this copy is what lets rock, stairs and
    // the ground near kept boxes be put back.
    QImage before = mat();
    strokeMat(mat(), path, width, M_Lava);
    // lava only flows over open floor; kept pixels stay floor
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x) {
            if (matPixel(mat(), x, y) != M_Lava) continue;
            const std::uint8_t was = matPixel(before, x, y);
            if (!walkableMat(was) || nearKept(QRectF(x, y, 1, 1), 3)) setMatPixel(mat(), x, y, Mat(was));
        }
}

// Only M_Floor is covered, so pillars, stairs and cave floor inside the rectangle stay. Carpet
// against a wall also stops torches() from using that wall, as it looks for M_Floor.
void Dungeon::carpet(const QRectF& r)
{
    for (int y = int(r.top()); y < int(r.bottom()); ++y)
        for (int x = int(r.left()); x < int(r.right()); ++x)
            if (matPixel(mat(), x, y) == M_Floor) setMatPixel(mat(), x, y, M_Carpet);
}

// The footprint changes the map at once, while the drawing waits for the painting. M_None adds a
// picture without touching the material. Drawings above come after the pillars, the others before
// them.
void Dungeon::prop(const QPainterPath& footprint, Mat m, std::function<void(QPainter&)> draw, bool above)
{
    if (m != M_None) fillMat(mat(), footprint, m);
    (above ? m_above : m_below).push_back(std::move(draw));
}

void Dungeon::torch(QPointF c)
{
    m_torches.push_back(c);
}

void Dungeon::glow(QPointF c, double r, QColor colour, double strength)
{
    m_glows.emplace_back(c, r, colour, strength);
}

void Dungeon::torches(double spacing)
{
    std::vector<QPointF> placed;
    // The border of 2 pixels keeps the looks two pixels behind a wall inside the map.
    for (int y = 2; y < m_h - 2; y += 1)
        for (int x = 2; x < m_w - 2; x += 1) {
            const std::uint8_t m = matPixel(mat(), x, y);
            if (m != M_DWall && m != M_CaveWall) continue;
            // a wall pixel with floor right beside it and wall behind it
            QPoint into;
            if (matPixel(mat(), x, y + 1) == M_Floor && matPixel(mat(), x, y - 2) != M_Floor)
                into = QPoint(0, 1);
            else if (matPixel(mat(), x + 1, y) == M_Floor && matPixel(mat(), x - 2, y) != M_Floor)
                into = QPoint(1, 0);
            else if (matPixel(mat(), x - 1, y) == M_Floor && matPixel(mat(), x + 2, y) != M_Floor)
                into = QPoint(-1, 0);
            else
                continue;
            const QPointF c(x + 0.5, y + 0.5);
            bool crowded = false;
            for (const QPointF& q : placed)
                if (QLineF(q, c).length() < spacing) crowded = true;
            // The hash lets about one in five suitable pixels through, so torches do not simply
            // start at the first corner scanned. It depends on place and seed alone and leaves
            // m_rng as it was.
            if (crowded || hash2(x, y, m_seed) % 5 != 0) continue;
            placed.push_back(c);
            torch(c);
        }
}

bool Dungeon::floorAt(double x, double y) const
{
    // Rounding down matters left of and above the map: -0.5 becomes -1, where a plain cast would
    // give 0 and test a pixel inside.
    return walkableMat(matPixel(m_area.mat, int(std::floor(x)), int(std::floor(y))));
}

bool Dungeon::areaFree(const QRectF& r, double margin) const
{
    // The aligned rectangle takes in each pixel the area touches, even partly. Carpet is not
    // accepted as free, although it is floor to walk on.
    const QRect probe = r.adjusted(-margin, -margin, margin, margin).toAlignedRect();
    for (int y = probe.top(); y <= probe.bottom(); ++y)
        for (int x = probe.left(); x <= probe.right(); ++x)
            if (matPixel(m_area.mat, x, y) != M_Floor && matPixel(m_area.mat, x, y) != M_CaveFloor &&
                matPixel(m_area.mat, x, y) != M_Moss)
                return false;
    return !nearKept(r, margin);
}

} // namespace art::dungeon
