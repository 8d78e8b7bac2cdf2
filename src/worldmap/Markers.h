#pragma once

#include "gamedata/Area.h"

#include <QLabel>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>

// A town or dungeon pin on the world map (33 x 33, transparent margin around
// the pin). It reports pointer movement and clicks in its own coordinates.
class MarkerPin : public QLabel {
    Q_OBJECT
public:
    MarkerPin(const QString& picture, QWidget* parent = nullptr);

signals:
    void mouseMoved(QPoint position);
    void clicked();
    // The pointer left the pin's box: moved off it, however fast, onto
    // another widget, or out of the window.
    void pointerLeft();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// The name label shown while the pointer rests on a pin (113 x 34): a speech
// bubble whose arrow points left at a pin on its left. Where there is no room
// on the pin's right, the label stands on its left and points right.
class MarkerLabel : public QLabel {
    Q_OBJECT
public:
    MarkerLabel(const QString& picture, const QString& text, QWidget* parent = nullptr);

    void setPointsRight(bool right);
    bool pointsRight() const { return m_pointsRight; }

    // Reads the picture, or falls back to the text when it cannot be read.
    // A label reads it when it first shows: the labels wait hidden until
    // the pointer rests on a pin, so the program's start reads none.
    void loadPicture();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showPicture();

    QString m_picturePath;
    QString m_text;
    bool m_loaded = false;
    QPixmap m_picture;
    QPixmap m_mirroredPicture; // made the first time the label points right
    bool m_pointsRight = false;
};

// Where a pin's label goes: beside the pin as the places give it (offset from
// the pin's box), or mirrored onto the pin's other side when that does not fit
// into `room` (the part of the map on screen, in the same coordinates), and
// moved up or down into it; never over the pin itself.
struct MarkerLabelPlace {
    QPoint topLeft;
    bool pointsRight = false;
};
MarkerLabelPlace markerLabelPlace(QPoint pin, QPoint offset, const QRect& room);

// The ten places with a pin: six towns, then four dungeons.
struct MarkerPlace {
    Area area;
    const char* marker;    // object name of the pin
    QPoint position;       // top-left corner of the pin on the map
    const char* label;     // object name of the hover label
    QPoint labelPosition;  // top-left corner of the label
    const char* labelText; // what the label reads
    int scrollV;           // where the View menu item scrolls the map
    int scrollH;
};

extern const std::array<MarkerPlace, 10> markerPlaces;

// The place of an area's pin in markerPlaces, or -1 for an area without a
// pin (E-Mok Island).
int markerIndex(Area area);

// The pin's tip in its box: the point that stands on the place at any zoom.
inline constexpr QPoint PinTip(15, 24);

// The grid cell of the world map where an area's pin stands, in the
// readout's form ("P/11"); empty for an area without a pin.
QString pinCell(Area area);

// A pin's tooltip: the place and its cell, as a dot's tooltip names its
// cell ("Narootuh, P/11").
QString pinToolTip(const MarkerPlace& place);
