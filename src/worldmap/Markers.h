#pragma once

#include "gamedata/Area.h"

#include <QLabel>
#include <QPoint>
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

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The name label shown while the pointer rests on a pin (113 x 34).
class MarkerLabel : public QLabel {
    Q_OBJECT
public:
    MarkerLabel(const QString& picture, const QString& text, QWidget* parent = nullptr);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};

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
