#include "Markers.h"

#include "GridReadout.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

const QSize LabelSize(113, 34);

// The label picture's speech bubble: its body's border runs from column 9
// (right of the arrow) to column 111 of 113, and its inside (the text on a
// fill that darkens only from top to bottom) lies within BubbleInside.
constexpr int BubbleLeft = 9;
constexpr int BubbleRightMargin = 1;
const QRect BubbleInside(13, 4, 95, 25);

// The bubble with its arrow on the right: the picture mirrored, with the
// inside copied back unmirrored so the text reads as before.
QPixmap pointingRight(const QPixmap& picture)
{
    const double ratio = picture.devicePixelRatio();
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage mirrored = image.mirrored(true, false);
    auto scaled = [ratio](int length) { return qRound(length * ratio); };
    const QRect inside(scaled(BubbleInside.x()), scaled(BubbleInside.y()), scaled(BubbleInside.width()),
                       scaled(BubbleInside.height()));
    // Mirrored, the body's left border lies BubbleRightMargin from the edge.
    const int shift = scaled(BubbleLeft - BubbleRightMargin);
    {
        QPainter painter(&mirrored);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(inside.topLeft() - QPoint(shift, 0), image, inside);
    }
    mirrored.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(mirrored);
}

} // namespace

const std::array<MarkerPlace, 10> markerPlaces = {{
    {Area::Narootuh, "stadt1", {675, 1040}, "stadt1kommentar", {700, 1040}, "Narootuh", 825, 450},
    {Area::JookSuhCargoStation,
     "stadt2",
     {795, 985},
     "stadt2kommentar",
     {821, 985},
     "Jook-Suh Cargo Station",
     755,
     559},
    {Area::GeumOhMine, "stadt3", {803, 620}, "stadt3kommentar", {829, 620}, "Geum Oh-Mine", 390, 559},
    {Area::PubOfTheGiantBird,
     "stadt4",
     {659, 563},
     "stadt4kommentar",
     {684, 563},
     "Pub of the Giant Bird",
     335,
     400},
    {Area::TemporaryFort, "stadt5", {845, 1276}, "stadt5kommentar", {869, 1276}, "Temporary Fort", 1052, 609},
    {Area::CityOfPriest, "stadt6", {286, 472}, "stadt6kommentar", {311, 472}, "City of Priest", 249, 67},
    {Area::Dungeon1,
     "D1Bild",
     {1068, 1371},
     "d1kommentar",
     {1094, 1371},
     "Dungeon 1, Level: 35 - 60",
     1145,
     788},
    {Area::Dungeon2, "D2Bild", {448, 417}, "d2kommentar", {473, 417}, "Dungeon 2, Level: 48 - 88", 198, 223},
    {Area::Dungeon3,
     "D3Bild",
     {1052, 1167},
     "d3kommentar",
     {1078, 1167},
     "Dungeon 3, Level: 45 - 85",
     959,
     788},
    {Area::Dungeon4, "D4Bild", {203, 93}, "d4kommentar", {230, 93}, "Dungeon 4, Level: 45 - 85", 0, 0},
}};

int markerIndex(Area area)
{
    for (std::size_t i = 0; i < markerPlaces.size(); ++i)
        if (markerPlaces[i].area == area) return int(i);
    return -1;
}

QString pinCell(Area area)
{
    const int index = markerIndex(area);
    if (index < 0) return {};
    const QPoint tip = markerPlaces[std::size_t(index)].position + PinTip;
    return zor::gridCellText(tip.x(), tip.y());
}

QString pinToolTip(const MarkerPlace& place)
{
    // A dungeon's label also gives its level range; the tooltip names the
    // place only.
    const QString name = QString::fromLatin1(place.labelText).section(QLatin1Char(','), 0, 0);
    return QStringLiteral("%1, %2").arg(name, pinCell(place.area));
}

MarkerPin::MarkerPin(const QString& picture, QWidget* parent)
    : QLabel(parent)
{
    setFixedSize(33, 33);
    setPixmap(QPixmap(picture));
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

void MarkerPin::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event->position().toPoint());
}

void MarkerPin::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    emit pointerLeft();
}

void MarkerPin::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

MarkerLabel::MarkerLabel(const QString& picture, const QString& text, QWidget* parent)
    : QLabel(parent)
    , m_picturePath(picture)
    , m_text(text)
{
    setFixedSize(LabelSize);
    setAccessibleName(text);
    setAttribute(Qt::WA_TranslucentBackground);
    // The label takes the pointer's moves itself, so resting on it neither
    // changes the grid readout nor hides it.
    setMouseTracking(true);
}

void MarkerLabel::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void MarkerLabel::loadPicture()
{
    if (m_loaded) return;
    m_loaded = true;
    m_picture = QPixmap(m_picturePath);
    if (m_picture.isNull()) {
        setText(m_text);
        return;
    }
    showPicture();
}

void MarkerLabel::showPicture()
{
    if (m_pointsRight && m_mirroredPicture.isNull()) m_mirroredPicture = pointingRight(m_picture);
    setPixmap(m_pointsRight ? m_mirroredPicture : m_picture);
}

void MarkerLabel::showEvent(QShowEvent* event)
{
    loadPicture();
    QLabel::showEvent(event);
}

void MarkerLabel::setPointsRight(bool right)
{
    if (right == m_pointsRight) return;
    m_pointsRight = right;
    // A plain text label has no arrow; an unread picture is turned when read.
    if (m_loaded && !m_picture.isNull()) showPicture();
}

MarkerLabelPlace markerLabelPlace(QPoint pin, QPoint offset, const QRect& room)
{
    // The pin is drawn in columns 6 to 23 of its box. On its left the label
    // stands as far from the pin's middle (column 15) as it does on the right,
    // and at least clear of the pin.
    const QRect right(pin + offset, LabelSize);
    const QRect left(QPoint(pin.x() - 82 - std::max(offset.x(), 25), pin.y() + offset.y()), LabelSize);
    auto fits = [&room](const QRect& r) { return r.left() >= room.left() && r.right() <= room.right(); };
    bool pointsRight = false;
    if (!fits(right)) {
        if (fits(left))
            pointsRight = true;
        else // a view too narrow for either: the side with more room
            pointsRight = pin.x() + 6 - room.left() > room.right() - (pin.x() + 23);
    }
    QPoint topLeft = pointsRight ? left.topLeft() : right.topLeft();
    topLeft.setX(std::max(room.left(), std::min(topLeft.x(), room.right() + 1 - LabelSize.width())));
    topLeft.setY(std::max(room.top(), std::min(topLeft.y(), room.bottom() + 1 - LabelSize.height())));
    return {topLeft, pointsRight};
}
