#pragma once

#include <QFrame>

class QToolButton;

// The quick bar above the world map: four toggle buttons, each switching
// independently between up and down.
class QuickBar : public QFrame {
    Q_OBJECT
public:
    explicit QuickBar(QWidget* parent = nullptr);

    QToolButton* townsButton = nullptr;     // show or hide all town markers
    QToolButton* dungeonsButton = nullptr;  // show or hide all dungeon markers
    QToolButton* gridButton = nullptr;      // grid
    QToolButton* mapMaxMinButton = nullptr; // map maximise / restore

signals:
    // The pointer moved over the bar itself (not over a button).
    void mouseMoved();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};
