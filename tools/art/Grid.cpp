// assets/grid.png: the lettered grid laid over the world map. White is
// see-through in the program, so everything drawn here avoids pure white:
// dark lines and dark lettering with a cream halo.

#include "Art.h"
#include "WorldPaint.h"

#include "worldmap/GridReadout.h"

#include <QPainterPath>

namespace art {

namespace {

constexpr int GridWidth = 1280;
constexpr int GridHeight = 1700;
constexpr int Rows = 25;
constexpr int Columns = 19;

const QColor LineInk(44, 34, 26);
const QColor LabelInk(70, 20, 14);
const QColor CellInk(44, 34, 26);
const QColor Halo(252, 244, 222);

// Text whose top-left corner of its ink lies at `topLeft`.
void textAt(QPainter& p, QPointF topLeft, const QString& text, const QFont& font, const QColor& ink)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    world::haloText(p, topLeft + QPointF(box.width() / 2, box.height() / 2), text, font, ink, Halo, 2.4);
}

// The grid `scale` times its size: lines `scale` pixels wide on the same
// cells, the lettering drawn in grid coordinates by a scaled painter.
QImage drawGrid(int scale)
{
    QImage grid(GridWidth * scale, GridHeight * scale, QImage::Format_RGB32);
    grid.fill(Qt::white);
    QPainter p(&grid);
    // Lines on the first pixel of every row and column after the first, and
    // round the edge: each within one pixel of the boundary between cells.
    p.setRenderHint(QPainter::Antialiasing, false);
    if (scale == 1) {
        p.setPen(QPen(LineInk, 1));
        for (int c = 1; c < Columns; ++c)
            p.drawLine(zor::GridColumnStarts[c], 0, zor::GridColumnStarts[c], GridHeight - 1);
        for (int r = 1; r < Rows; ++r)
            p.drawLine(0, zor::GridRowStarts[r], GridWidth - 1, zor::GridRowStarts[r]);
        p.drawRect(0, 0, GridWidth - 1, GridHeight - 1);
    } else {
        // the same pixels, each a block of scale x scale
        const int w = GridWidth * scale, h = GridHeight * scale;
        for (int c = 1; c < Columns; ++c)
            p.fillRect(zor::GridColumnStarts[c] * scale, 0, scale, h, LineInk);
        for (int r = 1; r < Rows; ++r)
            p.fillRect(0, zor::GridRowStarts[r] * scale, w, scale, LineInk);
        p.fillRect(0, 0, w, scale, LineInk);
        p.fillRect(0, h - scale, w, scale, LineInk);
        p.fillRect(0, 0, scale, h, LineInk);
        p.fillRect(w - scale, 0, scale, h, LineInk);
    }

    p.setRenderHint(QPainter::Antialiasing, true);
    if (scale != 1) p.scale(scale, scale);
    const QFont header = world::sansFont(13, true);
    const QFont cell = world::sansFont(9, false);
    for (int c = 0; c < Columns; ++c) {
        const int x0 = zor::GridColumnStarts[c], x1 = zor::GridColumnStarts[c + 1];
        world::haloText(p, {(x0 + x1) / 2.0, 10}, QString::number(c + 1), header, LabelInk, Halo, 3.0);
    }
    for (int r = 0; r < Rows; ++r) {
        const int y0 = zor::GridRowStarts[r], y1 = zor::GridRowStarts[r + 1];
        world::haloText(p, {10, (y0 + y1) / 2.0}, QString(QChar('A' + r)), header, LabelInk, Halo, 3.0);
    }
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c) {
            const QString name = QString(QChar('A' + r)) + QString::number(c + 1);
            textAt(p, {zor::GridColumnStarts[c] + 4.0, zor::GridRowStarts[r] + 4.0}, name, cell, CellInk);
        }
    return grid;
}

bool generateGrid(const Context& context)
{
    return savePng(drawGrid(1), context.root.filePath(QStringLiteral("assets/grid.png"))) &&
           savePng(drawGrid(2), context.root.filePath(QStringLiteral("assets/grid@2x.png")));
}

} // namespace

ART_GENERATOR("grid", 20, generateGrid);

} // namespace art
