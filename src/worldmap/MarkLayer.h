#pragma once

#include "MarkBook.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <optional>

class OverlayLayer;

// The player's marks on one map: a small flag per mark, its pole's foot on
// the mark's point, drawn as shapes at the screen's resolution and at the
// same size at every zoom. The layer lies on the map picture, its child,
// above the picture and the grid and beneath the spawn dots and the pins,
// so it changes none of their pixels, and it shows and hides with the
// picture (a dungeon's floor). It takes no pointer events: the layers that
// take them lie exactly on it, and a flag under the pointer names its note
// as their tooltip (a dot there names itself first).
//
// Widget pixel p shows the map point (p + offset) / zoom, as for the other
// layers; the map's owner sets the view with theirs.
class MarkLayer : public QWidget {
    Q_OBJECT
public:
    // Lies on `picture` at its top-left corner, with the picture's size as
    // it changes.
    explicit MarkLayer(QWidget* picture);

    void setView(double zoom, QPoint offset = QPoint());
    double zoom() const { return m_zoom; }
    QPoint offset() const { return m_offset; }

    // The marks to draw (of this map only); the last drawn on top.
    void setMarks(const QList<Mark>& marks);
    const QList<Mark>& marks() const { return m_marks; }
    // Whether the flags show at all; the layer is hidden without any to show.
    void setMarksShown(bool shown);
    bool marksShown() const { return m_shown; }

    // The map point under a widget pixel: the one under the pixel's middle.
    QPoint mapPointAt(QPoint widgetPoint) const;
    // The mark whose flag covers a widget pixel, the topmost; none when the
    // flags are hidden.
    std::optional<Mark> markAt(QPoint widgetPoint) const;
    // The widget area a flag standing on a map point covers.
    QRect flagArea(QPoint mapPoint) const;

    // A flag under the pointer over `layer` (lying exactly on this layer)
    // shows its note as the tooltip, unless a labelled dot of the layer is
    // there. The picture under the layer is watched from the start.
    void takeToolTipsFrom(OverlayLayer* layer);

    // Sizes of a flag in widget pixels: the pole from the foot to the top of
    // the pennant, and the pennant's length and height.
    static constexpr int PoleHeight = 15;
    static constexpr int PennantLength = 9;
    static constexpr int PennantHeight = 8;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The left edge of the pole's line and the bottom edge of the foot, in
    // widget pixels, on the device's pixels: the pole's line and the foot
    // are one pixel each, and `mapPoint`'s middle lies in both.
    QPointF footCorner(QPoint mapPoint, double ratio) const;
    void updateVisibility();
    bool showToolTip(QWidget* pointerLayer, QPoint at, QPoint globalAt);

    QList<Mark> m_marks;
    bool m_shown = true;
    double m_zoom = 1.0;
    QPoint m_offset;
};
