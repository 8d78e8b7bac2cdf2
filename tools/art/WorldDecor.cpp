// Lettering and decoration of the world map: place and region names, the
// compass rose and the title cartouche in the southern sea, the frame.

#include "WorldPaint.h"

#include "Art.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace art::world {

// Draws the names and ornaments of the world map, with painter positions in map pixels.
// paintLettering names the places, regions and seas; paintDecoration adds the island's name, the
// ornaments at fixed spots and the frame; paintFinish then recolours the pixels themselves, so
// whatever should share its wash must be drawn before it. All lettering goes through haloText,
// with serifFont supplying the face. Each drawing helper saves and restores the painter, so its
// pen, brush and transform do not reach the next one.
QFont serifFont(double pixelSize, bool bold, bool italic)
{
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(int(std::lround(pixelSize)));
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Qt takes whole pixel sizes only, so 10.4 becomes 10 and 10.6 becomes 11; a size that rounds to 0
// is not valid.
QFont sansFont(double pixelSize, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(int(std::lround(pixelSize)));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Turns the text into an outline and puts the middle of its bounding box, not its baseline, on
// `centre`. Callers therefore need no font metrics, but words with descenders sit slightly higher
// than words without.
void haloText(QPainter& p, const QPointF& centre, const QString& text, const QFont& font, const QColor& ink,
              const QColor& halo, double haloWidth, double letterSpacing)
{
    QFont f = font;
    if (letterSpacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    // Italic is slanted here rather than taken from an italic face, which
    // fonts-dejavu-core does not carry: the pictures then need only that package.
    const bool slanted = f.italic();
    f.setItalic(false);
    QPainterPath path;
    path.addText(0, 0, f, text);
    // The shear moves x by -0.2 times y. Letters rise into negative y, so a point 10 pixels above
    // the baseline shifts 2 to the right. The box is measured afterwards, which keeps the slanted
    // word centred.
    if (slanted) path = QTransform().shear(-0.2, 0).map(path);
    const QRectF box = path.boundingRect();
    path.translate(centre.x() - box.center().x(), centre.y() - box.center().y());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The stroke is centred on the outline, so a width of 2.4 shows about 1.2 pixels outside the
    // letters, and the ink drawn next covers the inner half.
    if (halo.alpha() > 0 && haloWidth > 0) {
        p.setPen(QPen(halo, haloWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(path);
    p.restore();
}

namespace {

const QColor Ink(46, 34, 26);
const QColor Parchment(244, 232, 200);

struct Name {
    const char* text;
    QPointF at;
    double size;
    double angle;
};

// Moving the origin to the name's spot before rotating turns the word about its own centre; a
// positive angle, in degrees, turns clockwise. Letter spacing follows the size: 15 pixels gives
// 2.7.
void regionName(QPainter& p, const Name& n, const QColor& ink, const QColor& halo)
{
    p.save();
    p.translate(n.at);
    p.rotate(n.angle);
    haloText(p, {0, 0}, QString::fromLatin1(n.text), serifFont(n.size, false, true), ink, halo, 2.4,
             n.size * 0.18);
    p.restore();
}

void compassRose(QPainter& p, QPointF c, double r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(244, 232, 200, 70));
    p.drawEllipse(c, r * 1.05, r * 1.05);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 44, 30, 220), 1.6));
    p.drawEllipse(c, r * 0.8, r * 0.8);
    p.setPen(QPen(QColor(60, 44, 30, 220), 0.8));
    p.drawEllipse(c, r * 0.74, r * 0.74);
    for (int i = 0; i < 32; ++i) {
        const double a = 2 * M_PI * i / 32;
        const double inner = i % 4 == 0 ? 0.66 : 0.7;
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * r * inner,
                   c + QPointF(std::cos(a), std::sin(a)) * r * 0.74);
    }
    // eight points: the four winds long, the four between short
    for (int pass = 0; pass < 2; ++pass) {
        // The short diagonal points come first so that the long ones cover their feet at the
        // centre.
        const double len = pass == 0 ? 0.58 : 0.92, width = pass == 0 ? 0.12 : 0.16;
        for (int i = 0; i < 4; ++i) {
            // With y growing downwards, -90 degrees is up: i = 0 is north and each step goes a
            // quarter turn clockwise. The first pass adds 45 degrees, so it starts at north-east.
            const double a = -M_PI / 2 + M_PI / 2 * i + (pass == 0 ? M_PI / 4 : 0);
            const QPointF tip = c + QPointF(std::cos(a), std::sin(a)) * r * len;
            const QPointF left = c + QPointF(std::cos(a - M_PI / 2), std::sin(a - M_PI / 2)) * r * width;
            const QPointF right = c + QPointF(std::cos(a + M_PI / 2), std::sin(a + M_PI / 2)) * r * width;
            p.setPen(QPen(QColor(50, 36, 24), 0.8));
            p.setBrush(pass == 0 ? QColor(170, 140, 90) : QColor(250, 240, 214));
            // Each point is two triangles sharing the line from centre to tip, one light and one
            // dark, which makes it look folded.
            p.drawPolygon(QPolygonF({c, left, tip}));
            p.setBrush(pass == 0 ? QColor(96, 70, 44) : QColor(60, 44, 30));
            p.drawPolygon(QPolygonF({c, tip, right}));
        }
    }
    p.setBrush(QColor(196, 150, 60));
    p.setPen(QPen(QColor(50, 36, 24), 0.8));
    p.drawEllipse(c, r * 0.07, r * 0.07);
    haloText(p, c + QPointF(0, -r * 1.0), QStringLiteral("N"), serifFont(r * 0.3, true), QColor(50, 36, 24),
             QColor(244, 232, 200, 200), 2.4);
    p.restore();
}

void cartouche(QPainter& p, QPointF c, double w, double h)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // the scroll's rolled ends
    for (const double side : {-1.0, 1.0}) {
        // The rolls are painted before the sheet, whose ends lie on their centre lines and hide
        // the inner halves. A sheet height of 76 gives rolls of 88, standing out 6 above and
        // below.
        const QPointF end = c + QPointF(side * w / 2, 0);
        QLinearGradient roll(end + QPointF(0, -h / 2), end + QPointF(0, h / 2));
        roll.setColorAt(0, QColor(226, 206, 160));
        roll.setColorAt(0.5, QColor(250, 238, 206));
        roll.setColorAt(1, QColor(170, 140, 96));
        p.setPen(QPen(QColor(80, 56, 34), 1.2));
        p.setBrush(roll);
        p.drawRoundedRect(QRectF(end.x() - 7, end.y() - h / 2 - 6, 14, h + 12), 6, 6);
    }
    QPainterPath sheet;
    sheet.moveTo(c + QPointF(-w / 2, -h / 2));
    sheet.cubicTo(c + QPointF(-w / 6, -h / 2 - 6), c + QPointF(w / 6, -h / 2 + 6),
                  c + QPointF(w / 2, -h / 2));
    sheet.lineTo(c + QPointF(w / 2, h / 2));
    // The bottom edge uses the same offsets as the top, +6 on the right and -6 on the left, so
    // both edges wave in parallel.
    sheet.cubicTo(c + QPointF(w / 6, h / 2 + 6), c + QPointF(-w / 6, h / 2 - 6), c + QPointF(-w / 2, h / 2));
    sheet.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawPath(sheet.translated(3, 4));
    // At a width of 330 the radius is about 206, but a corner is only about 169 from the centre,
    // so the paper darkens outwards without fully reaching the second colour.
    QRadialGradient paper(c, w / 1.6);
    paper.setColorAt(0, QColor(250, 240, 212));
    paper.setColorAt(1, QColor(222, 200, 152));
    p.setPen(QPen(QColor(80, 56, 34), 1.4));
    p.setBrush(paper);
    p.drawPath(sheet);
    p.setPen(QPen(QColor(120, 88, 50), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(sheet.translated(0, 0));
    QPainterPath inner;
    inner.addRoundedRect(QRectF(c.x() - w / 2 + 10, c.y() - h / 2 + 8, w - 20, h - 16), 4, 4);
    p.setPen(QPen(QColor(150, 110, 60, 160), 0.8));
    p.drawPath(inner);
    haloText(p, c + QPointF(0, -7), QStringLiteral("ZOR-World"), serifFont(30, true), QColor(92, 30, 24),
             QColor(255, 246, 220), 3.0, 2.0);
    haloText(p, c + QPointF(0, 19), QStringLiteral("Map of the Known Lands"), serifFont(12, false, true), Ink,
             QColor(0, 0, 0, 0), 0, 1.2);
    p.restore();
}

void scaleBar(QPainter& p, QPointF left, double length)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const int parts = 4;
    for (int i = 0; i < parts; ++i) {
        p.setPen(QPen(Ink, 0.8));
        p.setBrush(i % 2 ? QColor(244, 232, 200) : QColor(60, 44, 30));
        p.drawRect(QRectF(left.x() + length * i / parts, left.y(), length / parts, 4));
    }
    haloText(p, left + QPointF(length / 2, 14), QStringLiteral("one day's march"), serifFont(10, false, true),
             Ink, QColor(244, 232, 200, 160), 2.0);
    p.restore();
}

// A sailing ship seen from the side, its wake trailing behind.
void ship(QPainter& p, QPointF at, double size, bool eastwards)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(at);
    // Everything below is drawn with the bow towards positive x; a negative x scale mirrors ship,
    // wake and pennant for a westward course.
    p.scale(eastwards ? size : -size, size);
    p.setPen(QPen(QColor(236, 244, 240, 150), 0.8));
    for (int k = 0; k < 3; ++k)
        p.drawLine(QPointF(-14 - k * 6, 3 + k * 0.8), QPointF(-22 - k * 7, 3.5 + k * 1.4));
    QPainterPath hull;
    hull.moveTo(-12, 0);
    hull.lineTo(13, 0);
    hull.quadTo(10, 5, 6, 5.5);
    hull.lineTo(-8, 5.5);
    hull.quadTo(-11, 4, -12, 0);
    p.setPen(QPen(QColor(40, 24, 12), 0.8));
    p.setBrush(QColor(118, 70, 36));
    p.drawPath(hull);
    p.drawLine(QPointF(0, 0), QPointF(0, -20));
    p.drawLine(QPointF(-7, 0), QPointF(-7, -13));
    QLinearGradient sail(-6, -18, 6, -4);
    sail.setColorAt(0, QColor(255, 250, 236));
    sail.setColorAt(1, QColor(214, 200, 170));
    p.setBrush(sail);
    QPainterPath main;
    main.moveTo(0.6, -19);
    main.quadTo(9, -12, 0.6, -2);
    main.closeSubpath();
    p.drawPath(main);
    QPainterPath back;
    back.moveTo(-6.4, -12);
    back.quadTo(-1, -7, -6.4, -2);
    back.closeSubpath();
    p.drawPath(back);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 36));
    p.drawPolygon(QPolygonF({QPointF(0, -20), QPointF(5, -19), QPointF(0, -17.6)}));
    p.restore();
}

// The sea serpent of the western gulf: three coils and a head.
void serpent(QPainter& p, QPointF at)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(at);
    const QColor body(46, 96, 76), belly(120, 170, 120), ink(16, 36, 30);
    for (int k = 0; k < 3; ++k) {
        const QPointF c(-26 + k * 13, 0);
        p.setPen(QPen(QColor(236, 244, 240, 140), 1.0));
        p.drawLine(c + QPointF(-7, 2.5), c + QPointF(7, 2.5));
        QPainterPath coil;
        coil.moveTo(c + QPointF(-5, 2));
        coil.cubicTo(c + QPointF(-5, -8), c + QPointF(5, -8), c + QPointF(5, 2));
        // Ink at 4.2 under the body colour at 3.0 leaves a dark rim of 0.6 on either side. The
        // curve meets the water upright, so flat caps cut its ends off level.
        p.setPen(QPen(ink, 4.2, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(coil);
        p.setPen(QPen(body, 3.0, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(coil);
        p.setPen(QPen(belly, 0.8, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(coil.translated(0.4, 0.6));
    }
    QPainterPath neck;
    neck.moveTo(14, 2);
    neck.cubicTo(14, -8, 18, -14, 24, -13);
    p.setPen(QPen(ink, 4.2, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(neck);
    p.setPen(QPen(body, 3.0, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(neck);
    p.setPen(QPen(ink, 0.8));
    p.setBrush(body);
    p.drawEllipse(QPointF(25, -13), 4.2, 2.8);
    p.setBrush(QColor(255, 210, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(26, -14), 0.9, 0.9);
    p.setPen(QPen(QColor(190, 40, 40), 0.7));
    p.drawLine(QPointF(29, -12.5), QPointF(32, -11.5));
    p.restore();
}

} // namespace

void paintLettering(QPainter& p)
{
    const QColor halo(246, 236, 206, 210);
    for (const PlaceDef& d : geography().places) {
        QString name = QString::fromLatin1(d.name);
        // These two styles show a fixed label, so changing their name in the geography data does
        // not change the map.
        if (d.style == PlaceStyle::Tower) name = QStringLiteral("Doggebi Tower");
        if (d.style == PlaceStyle::DemonBase) name = QStringLiteral("Demons' Advance Base");
        const QRectF area = d.blockedArea();
        // This is the middle of the lettering, not its top, so the offset has to cover half the
        // letter height as well as the gap.
        const double below = area.bottom() + (d.town ? 9 : 8);
        haloText(p, {d.centre.x(), below}, name, serifFont(d.town ? 11 : 10, d.town, !d.town), Ink, halo,
                 2.6);
    }
    const QColor ink(58, 40, 28, 170), soft(246, 236, 206, 120);
    // Spot, size and tilt are constants that nothing ties to worldRegionAt: if a region moves, its
    // entry here must be moved too.
    const Name regions[] = {
        {"Ashen Wastes", {110, 205}, 15, -8},        {"Priest Highlands", {150, 640}, 15, -70},
        {"Whispering Wood", {505, 330}, 15, -6},     {"Iron Peaks", {1016, 196}, 16, 38},
        {"Narootuh Heartlands", {560, 870}, 15, -4}, {"Golden Steppe", {1060, 620}, 15, 8},
        {"Doggebi Badlands", {1010, 1270}, 14, -12}, {"Dragon Fen", {700, 1395}, 14, -6},
        {"Ghost Moor", {640, 1610}, 16, 2},
    };
    for (const Name& n : regions)
        regionName(p, n, ink, soft);
    const QColor seaInk(226, 238, 246, 200), seaHalo(20, 50, 90, 90);
    const Name seas[] = {
        {"Northern Sea", {1180, 50}, 13, 28},
        {"Western Gulf", {70, 1225}, 13, -75},
        {"Southern Sea", {860, 1820}, 16, 0},
    };
    for (const Name& n : seas)
        regionName(p, n, seaInk, seaHalo);
}

void paintDecoration(QPainter& p)
{
    // front() needs a non-empty list, and the label takes the first island to be E-Mok Island.
    const QRectF island = geography().islands.front().boundingRect();
    haloText(p, {island.center().x(), island.top() - 9}, QStringLiteral("E-Mok Island"),
             serifFont(12, true, false), Ink, QColor(246, 236, 206, 220), 2.8);
    compassRose(p, {120, 1822}, 66);
    ship(p, {262, 1806}, 1.0, true);
    ship(p, {950, 1862}, 0.8, false);
    serpent(p, {78, 1330});
    cartouche(p, {520, 1836}, 330, 76);
    scaleBar(p, {740, 1874}, 120);
    // a thin double frame round the whole map
    p.save();
    // Straight lines stay sharp without antialiasing. The dark line, 2 wide and centred on 1,
    // spans 0 to 2; the light one, centred on 2.5, spans 2 to 3, so they touch without
    // overlapping.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(52, 38, 28), 2));
    p.drawRect(QRectF(1, 1, WorldWidth - 2, WorldHeight - 2));
    p.setPen(QPen(QColor(200, 170, 110), 1));
    p.drawRect(QRectF(2.5, 2.5, WorldWidth - 5, WorldHeight - 5));
    p.restore();
}

void paintFinish(QImage& map, int scale)
{
    // A faint warm wash and darker corners, like an old painted chart.
    const double cx = WorldWidth / 2.0, cy = WorldHeight / 2.0;
    for (int py = 0; py < map.height(); ++py) {
        // The cast needs an image with 32 bits per pixel.
        QRgb* line = reinterpret_cast<QRgb*>(map.scanLine(py));
        const double y = (py + 0.5) / scale - 0.5; // the pixel's centre in map coordinates
        for (int px = 0; px < map.width(); ++px) {
            const double x = (px + 0.5) / scale - 0.5;
            const double dx = (x - cx) / cx, dy = (y - cy) / cy;
            // The squared distances add up to 0 at the centre and 2 in a corner, so v falls from 1
            // to 0.9, with about 0.965 at the middle of an edge. At scales above 1 the outermost
            // pixels lie just past the corner, and min stops them at 0.9.
            const double v = 1.0 - 0.1 * std::pow(std::min(1.0, (dx * dx + dy * dy) / 2.0), 1.5);
            const QRgb c = line[px];
            // A grey of 100 at the centre becomes 103, 100, 97. Red can pass 255 (white gives
            // 259), hence the limits below. A second run would shift the colours again.
            const double r = qRed(c) * v * 1.01 + 2, g = qGreen(c) * v, b = qBlue(c) * v * 0.97;
            line[px] = qRgb(int(std::min(255.0, r)), int(std::min(255.0, g)), int(std::min(255.0, b)));
        }
    }
}

} // namespace art::world
