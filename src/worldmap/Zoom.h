#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

// The zoom of a map view, shared by the world map and the area maps: a factor
// from the "whole map" step (the map fits into the view, never below 25 %) up
// to 200 %, moved in fixed steps. The view that holds it sets the whole-map
// factor whenever its size changes, turns wheel notches and key presses into
// steps, and draws itself at factor().
class Zoom : public QObject {
    Q_OBJECT
public:
    static constexpr double Smallest = 0.25;
    static constexpr double Largest = 2.0;

    explicit Zoom(QObject* parent = nullptr);

    double factor() const { return m_factor; }
    bool isIdentity() const { return m_factor == 1.0; }
    // True while the view shows the whole map (the factor follows the view's size).
    bool isWhole() const { return m_whole; }

    // The factor at which the whole map fits into the view; the smallest step.
    // Clamped to 25 %..100 %: a map smaller than its view needs no smaller step.
    void setWholeFactor(double factor);
    double wholeFactor() const { return m_wholeFactor; }

    // The steps, smallest first: the whole map, then the fixed steps above it.
    QList<double> steps() const;

    // The next step above or below the current factor (the same at the ends).
    double stepIn() const;
    double stepOut() const;

    // Sets the factor, clamped to the whole map and 200 %; false when it stays.
    // The factor then stays when the view's size changes (unless it would
    // fall below the whole map).
    bool setFactor(double factor);
    void zoomIn() { setFactor(stepIn()); }
    void zoomOut();
    void reset() { setFactor(1.0); }
    // The whole map, following the view's size from now on.
    void showWhole();

    // Wheel turns (angle delta, 120 a notch) add up to whole notches, as for
    // a fine-grained touchpad; returns the notches to step (positive: in).
    int addWheelTurn(int angleDelta);

    // "Zoom 150%", for the status bar.
    QString text() const;

    // The keys of the zoom commands, the same in every map window: Ctrl+Plus
    // (also Ctrl with the = key, which carries the plus on many keyboards),
    // Ctrl+Minus and Ctrl+0 for 100 %.
    static QList<QKeySequence> inKeys();
    static QList<QKeySequence> outKeys();
    static QList<QKeySequence> resetKeys();

signals:
    void changed(double factor);

private:
    double m_factor = 1.0;
    double m_wholeFactor = Smallest;
    bool m_whole = false;
    int m_wheelRemainder = 0;
};
