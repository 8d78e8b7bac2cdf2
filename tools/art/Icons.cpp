// The program's emblem: a shield with a compass star over the sea and a coast.
// It is the application and tray icon (assets/ui/zor-world.png), the
// desktop's icon in smaller sizes (packaging/icons) and, on a
// piece of the world map, the about window's artwork (assets/help/about.jpg).
// Also the donation window's heading (assets/help/donate.png).

#include "Art.h"
#include "WorldPaint.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace art {

namespace {

// The shield's outline in a 256 x 256 box.
QPainterPath shieldPath(double inset)
{
    const double l = 34 + inset, r = 222 - inset, t = 22 + inset, mid = 128;
    QPainterPath s;
    s.moveTo(l, t + 10);
    s.quadTo(mid, t - 8, r, t + 10);
    s.lineTo(r, 128);
    s.cubicTo(r, 180, mid + 40, 214 - inset * 0.6, mid, 238 - inset * 1.3);
    s.cubicTo(mid - 40, 214 - inset * 0.6, l, 180, l, 128);
    s.closeSubpath();
    return s;
}

void compassStar(QPainter& p, QPointF c, double r)
{
    for (int pass = 0; pass < 2; ++pass) {
        const double len = pass == 0 ? 0.62 : 1.0, width = pass == 0 ? 0.16 : 0.2;
        for (int i = 0; i < 4; ++i) {
            const double a = -M_PI / 2 + M_PI / 2 * i + (pass == 0 ? M_PI / 4 : 0);
            const QPointF tip = c + QPointF(std::cos(a), std::sin(a)) * r * len;
            const QPointF left = c + QPointF(std::cos(a - M_PI / 2), std::sin(a - M_PI / 2)) * r * width;
            const QPointF right = c + QPointF(std::cos(a + M_PI / 2), std::sin(a + M_PI / 2)) * r * width;
            p.setPen(QPen(QColor(70, 44, 8), r / 40.0, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
            p.setBrush(pass == 0 ? QColor(238, 226, 196) : QColor(255, 218, 92));
            p.drawPolygon(QPolygonF({c, left, tip}));
            p.setBrush(pass == 0 ? QColor(176, 160, 128) : QColor(196, 128, 20));
            p.drawPolygon(QPolygonF({c, tip, right}));
        }
    }
    // the north point in red
    const QPointF north = c + QPointF(0, -r);
    p.setBrush(QColor(214, 52, 36));
    p.drawPolygon(QPolygonF({c, c + QPointF(-r * 0.2, 0), north}));
    p.setBrush(QColor(150, 24, 20));
    p.drawPolygon(QPolygonF({c, north, c + QPointF(r * 0.2, 0)}));
    QRadialGradient hub(c - QPointF(r * 0.03, r * 0.03), r * 0.12);
    hub.setColorAt(0, QColor(255, 244, 200));
    hub.setColorAt(1, QColor(170, 110, 20));
    p.setBrush(hub);
    p.drawEllipse(c, r * 0.09, r * 0.09);
}

// The emblem drawn into a 256 x 256 space; scale the painter for other sizes.
void drawEmblem(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    // shadow, gold rim, dark enamel edge, then the sea and the land inside
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawPath(shieldPath(0).translated(4, 6));
    QLinearGradient gold(40, 20, 220, 240);
    gold.setColorAt(0, QColor(255, 232, 140));
    gold.setColorAt(0.5, QColor(214, 156, 40));
    gold.setColorAt(1, QColor(140, 88, 10));
    p.setPen(QPen(QColor(70, 44, 8), 3));
    p.setBrush(gold);
    p.drawPath(shieldPath(0));
    p.setPen(QPen(QColor(60, 36, 6), 2));
    p.setBrush(QColor(26, 40, 72));
    p.drawPath(shieldPath(11));
    const QPainterPath field = shieldPath(17);
    p.save();
    p.setClipPath(field);
    QLinearGradient sea(0, 30, 0, 230);
    sea.setColorAt(0, QColor(52, 112, 168));
    sea.setColorAt(1, QColor(20, 58, 110));
    p.fillRect(QRectF(0, 0, 256, 256), sea);
    // a coast: land from the lower left, with a beach and a forest
    QPainterPath land;
    land.moveTo(20, 110);
    land.cubicTo(70, 96, 92, 130, 122, 150);
    land.cubicTo(150, 168, 176, 160, 200, 186);
    land.cubicTo(214, 200, 226, 230, 240, 260);
    land.lineTo(0, 260);
    land.closeSubpath();
    p.setPen(QPen(QColor(200, 226, 226, 160), 7));
    p.setBrush(Qt::NoBrush);
    p.drawPath(land);
    QLinearGradient grass(60, 110, 150, 240);
    grass.setColorAt(0, QColor(150, 190, 96));
    grass.setColorAt(1, QColor(70, 120, 56));
    p.setPen(QPen(QColor(226, 206, 150), 3));
    p.setBrush(grass);
    p.drawPath(land);
    // a mountain on the land
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 140, 126));
    p.drawPolygon(QPolygonF({QPointF(52, 200), QPointF(84, 150), QPointF(118, 204)}));
    p.setBrush(QColor(96, 86, 78));
    p.drawPolygon(QPolygonF({QPointF(84, 150), QPointF(118, 204), QPointF(92, 204)}));
    p.setBrush(QColor(246, 248, 252));
    p.drawPolygon(QPolygonF({QPointF(76, 163), QPointF(84, 150), QPointF(92, 163), QPointF(84, 160)}));
    // the road to a red X
    p.setPen(QPen(QColor(150, 30, 24), 3.5, Qt::DashLine, Qt::RoundCap));
    QPainterPath route;
    route.moveTo(150, 200);
    route.cubicTo(130, 180, 100, 226, 72, 214);
    p.drawPath(route);
    p.setPen(QPen(QColor(176, 28, 20), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(150, 194), QPointF(162, 206));
    p.drawLine(QPointF(162, 194), QPointF(150, 206));
    p.restore();
    // the compass star over it all, and a glint on the rim
    compassStar(p, {128, 112}, 74);
    p.setPen(QPen(QColor(255, 250, 220, 150), 3, Qt::SolidLine, Qt::RoundCap));
    QPainterPath glint;
    glint.moveTo(52, 40);
    glint.quadTo(90, 30, 120, 30);
    p.drawPath(glint);
}

QImage emblem(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(size / 256.0, size / 256.0);
    drawEmblem(p);
    return image;
}

// The pictures below are drawn at a scale of 1 or 2 (twice the size, for
// high-density screens) with the painter working in 1x pixels.

QImage aboutPicture(int scale)
{
    // A piece of the world map around Narootuh, darkened at the rim, with the
    // emblem in front.
    QImage image(266 * scale, 266 * scale, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    if (scale != 1) p.scale(scale, scale);
    // The large picture gives the large one its detail.
    const QImage& map = world::worldPicture(scale == 1 ? 1 : 2);
    const double k = map.width() / double(world::worldPicture().width());
    p.drawImage(QRectF(0, 0, 266, 266), map, QRectF(560 * k, 880 * k, 400 * k, 400 * k));
    QRadialGradient vignette(133, 133, 190);
    vignette.setColorAt(0.45, QColor(20, 14, 8, 0));
    vignette.setColorAt(1, QColor(20, 14, 8, 190));
    p.fillRect(QRectF(0, 0, 266, 266), vignette);
    p.save();
    p.translate(133 - 96, 18);
    p.scale(192 / 256.0, 192 / 256.0);
    drawEmblem(p);
    p.restore();
    world::haloText(p, {133, 236}, QStringLiteral("ZOR-World"), world::serifFont(26, true),
                    QColor(255, 226, 130), QColor(40, 24, 10, 230), 4.0, 1.0);
    return image;
}

QImage donateHeading(int scale)
{
    QImage image(114 * scale, 31 * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (scale != 1) p.scale(scale, scale);
    const QRectF body(1.5, 1.5, 110, 27);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 30, 0, 60));
    p.drawRoundedRect(body.translated(1, 1.2), 13, 13);
    QLinearGradient fill(0, 1, 0, 29);
    fill.setColorAt(0, QColor(255, 226, 120));
    fill.setColorAt(0.55, QColor(246, 176, 40));
    fill.setColorAt(1, QColor(214, 130, 14));
    p.setPen(QPen(QColor(120, 70, 4), 1.2));
    p.setBrush(fill);
    p.drawRoundedRect(body, 13, 13);
    // a heart on a coin
    const QPointF coin(16, 15);
    QRadialGradient gold(coin - QPointF(3, 3), 12);
    gold.setColorAt(0, QColor(255, 248, 200));
    gold.setColorAt(1, QColor(200, 140, 30));
    p.setPen(QPen(QColor(120, 70, 4), 1.0));
    p.setBrush(gold);
    p.drawEllipse(coin, 10, 10);
    QPainterPath heart;
    heart.moveTo(coin + QPointF(0, 6));
    heart.cubicTo(coin + QPointF(-9, 0), coin + QPointF(-5, -8), coin + QPointF(0, -3));
    heart.cubicTo(coin + QPointF(5, -8), coin + QPointF(9, 0), coin + QPointF(0, 6));
    p.setPen(QPen(QColor(110, 10, 10), 0.8));
    p.setBrush(QColor(214, 40, 36));
    p.drawPath(heart);
    world::haloText(p, {68, 15}, QStringLiteral("Donate"), world::serifFont(17, true), QColor(84, 34, 4),
                    QColor(255, 240, 190, 200), 2.0, 0.5);
    return image;
}

bool generateIcons(const Context& context)
{
    const QDir assets(context.root.filePath(QStringLiteral("assets")));
    // The desktop's icons in the usual theme sizes; 256 is the program's own.
    const QDir icons(context.root.filePath(QStringLiteral("packaging/icons")));
    for (int size : {16, 22, 24, 32, 48, 64, 128}) {
        if (!savePng(emblem(size), icons.filePath(QStringLiteral("%1x%1/zor-world.png").arg(size))))
            return false;
    }
    // The program's own pictures also at twice the size, as NAME@2x. The
    // emblem is not: at 256 pixels it already has twice the pixels of any
    // window or tray icon, and a 512-pixel one would go to the window
    // manager with every window at start-up on a screen at scale 2.
    return savePng(emblem(256), assets.filePath(QStringLiteral("ui/zor-world.png"))) &&
           saveJpeg(aboutPicture(1), assets.filePath(QStringLiteral("help/about.jpg")), 90) &&
           saveJpeg(aboutPicture(2), assets.filePath(QStringLiteral("help/about@2x.jpg")), 90) &&
           savePng(donateHeading(1), assets.filePath(QStringLiteral("help/donate.png"))) &&
           savePng(donateHeading(2), assets.filePath(QStringLiteral("help/donate@2x.png")));
}

} // namespace

ART_GENERATOR("icons", 40, generateIcons);

} // namespace art
