#pragma once

#include "MapLayers.h"

// The grid over the world map. From 50 % up it shows the grid picture as any
// overlay layer shows its picture. Below 50 % the picture's cell names would
// shrink to a speckle over the whole map, so the layer draws the cell
// boundaries as lines instead, with the column numbers along the map's top
// and the row letters down its left side in letters large enough to read.
class GridLayer : public OverlayLayer {
    Q_OBJECT
public:
    // The smallest zoom at which the grid picture is shown.
    static constexpr double SmallestPictureZoom = 0.5;

    using OverlayLayer::OverlayLayer;

    bool showsLinesOnly() const { return zoom() < SmallestPictureZoom; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintLines(QPainter& painter, const QRect& area) const;
    void paintEdgeLabels(QPainter& painter, const QRect& area) const;
};
