// The town and dungeon pins of the world map and their hover labels
// (assets/markers), and the small pictures of the quick bar and the menus
// (assets/ui: the two pins and the map max/min arrow).

#include "Art.h"
#include "WorldPaint.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace art {

namespace {

// The hover labels of the ten pins: picture name and text, in pin order. They
// must read as the main window's marker table does.
struct LabelText {
    const char* name;
    const char* text;
};
constexpr LabelText Labels[] = {
    {"stadt1kommentar", "Narootuh"},
    {"stadt2kommentar", "Jook-Suh Cargo Station"},
    {"stadt3kommentar", "Geum Oh-Mine"},
    {"stadt4kommentar", "Pub of the Giant Bird"},
    {"stadt5kommentar", "Temporary Fort"},
    {"stadt6kommentar", "City of Priest"},
    {"d1kommentar", "Dungeon 1, Level: 35 - 60"},
    {"d2kommentar", "Dungeon 2, Level: 48 - 88"},
    {"d3kommentar", "Dungeon 3, Level: 45 - 85"},
    {"d4kommentar", "Dungeon 4, Level: 45 - 85"},
};

struct PinColours {
    QColor light, base, dark, outline;
};
const PinColours TownPin{QColor(255, 240, 140), QColor(240, 186, 24), QColor(168, 112, 0), QColor(78, 50, 6)};
const PinColours DungeonPin{QColor(182, 244, 150), QColor(62, 176, 64), QColor(20, 102, 34),
                            QColor(10, 52, 18)};

// A map pin: a round head and a point that ends exactly at `tip`.
void drawPin(QPainter& p, QPointF head, double r, QPointF tip, const PinColours& colours, bool town)
{
    const QPointF toTip = tip - head;
    const double dist = std::hypot(toTip.x(), toTip.y());
    const double down = std::atan2(toTip.y(), toTip.x());
    const double spread = std::acos(r / dist);
    QPainterPath pin;
    pin.moveTo(tip);
    pin.lineTo(head + QPointF(std::cos(down + spread), std::sin(down + spread)) * r);
    const QRectF circle(head.x() - r, head.y() - r, 2 * r, 2 * r);
    const double startDeg = -(down + spread) * 180 / M_PI;
    const double sweep = (2 * M_PI - 2 * spread) * 180 / M_PI;
    pin.arcTo(circle, startDeg, -sweep);
    pin.closeSubpath();

    QRadialGradient fill(head + QPointF(-r * 0.35, -r * 0.4), r * 1.9);
    fill.setColorAt(0, colours.light);
    fill.setColorAt(0.45, colours.base);
    fill.setColorAt(1, colours.dark);
    p.setPen(QPen(colours.outline, std::max(0.8, r / 8), Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    p.setBrush(fill);
    p.drawPath(pin);

    // the cream eye of the pin with the place's sign: a tower or a cave mouth
    const double e = r * 0.48;
    p.setPen(QPen(colours.outline, std::max(0.5, r / 14)));
    p.setBrush(QColor(255, 248, 228));
    p.drawEllipse(head, e, e);
    p.setPen(Qt::NoPen);
    p.setBrush(colours.outline);
    if (town) {
        const double w = e * 0.9, h = e * 1.0;
        QPainterPath tower;
        tower.moveTo(head + QPointF(-w / 2, h / 2));
        tower.lineTo(head + QPointF(-w / 2, -h / 2));
        tower.lineTo(head + QPointF(-w / 6, -h / 2));
        tower.lineTo(head + QPointF(-w / 6, -h / 4));
        tower.lineTo(head + QPointF(w / 6, -h / 4));
        tower.lineTo(head + QPointF(w / 6, -h / 2));
        tower.lineTo(head + QPointF(w / 2, -h / 2));
        tower.lineTo(head + QPointF(w / 2, h / 2));
        tower.closeSubpath();
        p.drawPath(tower);
    } else {
        p.drawChord(QRectF(head.x() - e * 0.55, head.y() - e * 0.5, e * 1.1, e * 1.9), 0, 180 * 16);
        p.drawRect(QRectF(head.x() - e * 0.55, head.y() + e * 0.42, e * 1.1, e * 0.12));
    }
    // a glint
    p.setBrush(QColor(255, 255, 240, 150));
    p.drawEllipse(head + QPointF(-r * 0.5, -r * 0.52), r * 0.2, r * 0.14);
}

// A picture of w x h pixels at a scale of 1 or 2, transparent, with a
// painter that draws in 1x pixels.
QImage canvas(int w, int h, int scale)
{
    QImage image(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void begin(QPainter& p, int scale)
{
    p.setRenderHint(QPainter::Antialiasing);
    if (scale != 1) p.scale(scale, scale);
}

QImage markerPin(bool town, int scale)
{
    QImage image = canvas(33, 33, scale);
    QPainter p(&image);
    begin(p, scale);
    // The hover area is x 6..23, y 0..24; the tip points at (15, 24).
    drawPin(p, {15.5, 8.6}, 7.6, {15.5, 24.6}, town ? TownPin : DungeonPin, town);
    return image;
}

QImage uiPin(bool town, int scale)
{
    QImage image = canvas(22, 22, scale);
    QPainter p(&image);
    begin(p, scale);
    drawPin(p, {11, 7.6}, 6.6, {11, 21.4}, town ? TownPin : DungeonPin, town);
    return image;
}

QImage maxMinArrow(int scale)
{
    QImage image = canvas(22, 22, scale);
    QPainter p(&image);
    begin(p, scale);
    const QColor ink(44, 58, 84);
    p.setPen(QPen(ink, 2.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(6, 11), QPointF(16, 11));
    p.setPen(QPen(ink, 1.0));
    p.setBrush(ink);
    p.drawPolygon(QPolygonF({QPointF(1.5, 11), QPointF(7.5, 5.5), QPointF(7.5, 16.5)}));
    p.drawPolygon(QPolygonF({QPointF(20.5, 11), QPointF(14.5, 5.5), QPointF(14.5, 16.5)}));
    return image;
}

// Splits a text into at most two lines so that the wider line is as narrow as
// possible; a name that fits stays on one line.
QStringList fitLines(const QString& text, const QFont& font, double width)
{
    const QFontMetricsF fm(font);
    if (fm.horizontalAdvance(text) <= width) return {text};
    QStringList best{text};
    double bestWidth = 1e9;
    const QStringList words = text.split(QLatin1Char(' '));
    for (int k = 1; k < words.size(); ++k) {
        const QString a = words.mid(0, k).join(QLatin1Char(' ')), b = words.mid(k).join(QLatin1Char(' '));
        const double w = std::max(fm.horizontalAdvance(a), fm.horizontalAdvance(b));
        if (w < bestWidth) {
            bestWidth = w;
            best = {a, b};
        }
    }
    return best;
}

QImage hoverLabel(const QString& text, int scale)
{
    QImage image = canvas(113, 34, scale);
    QPainter p(&image);
    begin(p, scale);
    // The bubble, its arrow pointing left at the pin's head (8.6 pixels down).
    QPainterPath bubble;
    const QRectF body(9.5, 1.5, 102, 30);
    bubble.addRoundedRect(body, 7, 7);
    QPainterPath arrow;
    arrow.moveTo(body.left() + 2, 4.5);
    arrow.lineTo(1.0, 8.6);
    arrow.lineTo(body.left() + 2, 14.5);
    arrow.closeSubpath();
    bubble = bubble.united(arrow);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 20, 10, 60));
    p.drawPath(bubble.translated(1, 1));
    QLinearGradient fill(0, 1, 0, 32);
    fill.setColorAt(0, QColor(255, 252, 238));
    fill.setColorAt(1, QColor(240, 228, 196));
    p.setPen(QPen(QColor(110, 80, 40), 1.0));
    p.setBrush(fill);
    p.drawPath(bubble);

    const QColor ink(48, 32, 18);
    const double available = body.width() - 10;
    const double cx = body.center().x();
    QStringList lines;
    QList<QFont> fonts;
    const int comma = text.indexOf(QStringLiteral(", "));
    if (comma > 0) {
        lines = {text.left(comma), text.mid(comma + 2)};
        fonts = {world::sansFont(11, true), world::sansFont(10, false)};
    } else {
        QFont font = world::sansFont(11, true);
        lines = fitLines(text, font, available);
        for (const QString& line : lines)
            while (QFontMetricsF(font).horizontalAdvance(line) > available && font.pixelSize() > 8)
                font.setPixelSize(font.pixelSize() - 1);
        fonts = {font, font};
    }
    const double lineHeight = 13;
    const double top = body.center().y() - lineHeight * (lines.size() - 1) / 2.0;
    p.setPen(ink);
    for (int k = 0; k < lines.size(); ++k) {
        QPainterPath path;
        path.addText(0, 0, fonts[k], lines[k]);
        const QRectF box = path.boundingRect();
        const QFontMetricsF fm(fonts[k]);
        // centre on the cap height so lines with and without descenders sit alike
        const double baseline = top + k * lineHeight + fm.capHeight() / 2.0;
        path.translate(cx - box.center().x(), baseline);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPath(path);
    }
    return image;
}

bool generatePins(const Context& context)
{
    const QDir assets(context.root.filePath(QStringLiteral("assets")));
    // every picture at 1x and, as NAME@2x.png, drawn at twice the size for
    // high-density screens and zoom
    bool ok = true;
    for (int scale : {1, 2}) {
        const QString suffix = scale == 1 ? QStringLiteral(".png") : QStringLiteral("@2x.png");
        auto save = [&](const QImage& image, const QString& name) {
            ok = ok && savePng(image, assets.filePath(name + suffix));
        };
        save(markerPin(true, scale), QStringLiteral("markers/pin-town"));
        save(markerPin(false, scale), QStringLiteral("markers/pin-dungeon"));
        for (const LabelText& label : Labels)
            save(hoverLabel(QString::fromLatin1(label.text), scale),
                 QStringLiteral("markers/%1").arg(QLatin1String(label.name)));
        save(uiPin(true, scale), QStringLiteral("ui/pin-town"));
        save(uiPin(false, scale), QStringLiteral("ui/pin-dungeon"));
        save(maxMinArrow(scale), QStringLiteral("ui/maxmin"));
    }
    return ok;
}

} // namespace

ART_GENERATOR("pins", 30, generatePins);

} // namespace art
