#pragma once

#include <QFrame>

class QToolButton;

// The quick bar above the world map: four toggle buttons, each switching
// independently between up and down.
class Tschnellleiste : public QFrame {
    Q_OBJECT
public:
    explicit Tschnellleiste(QWidget* parent = nullptr);

    QToolButton* stadt = nullptr;       // show or hide all town markers
    QToolButton* dungeon = nullptr;     // show or hide all dungeon markers
    QToolButton* rastershow = nullptr;  // grid
    QToolButton* kartemaxmin = nullptr; // map maximise / restore

signals:
    // The pointer moved over the bar itself (not over a button).
    void mouseMoved();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};
