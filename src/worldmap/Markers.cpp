#include "Markers.h"

#include <QMouseEvent>
#include <QPixmap>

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

void MarkerPin::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

MarkerLabel::MarkerLabel(const QString& picture, const QString& text, QWidget* parent)
    : QLabel(parent)
{
    setFixedSize(113, 34);
    const QPixmap pixmap(picture);
    if (pixmap.isNull())
        setText(text);
    else
        setPixmap(pixmap);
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
