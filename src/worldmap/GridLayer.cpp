#include "GridLayer.h"

#include "GridReadout.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// The colour of the grid picture's lines and names.
const QColor GridColour(44, 34, 26);
// A light rim around the edge labels keeps them readable on any part of the map.
const QColor LabelRim(255, 255, 255, 210);

constexpr int RowCount = 25;
constexpr int ColumnCount = 19;

} // namespace

void GridLayer::paintEvent(QPaintEvent* event)
{
    if (!showsLinesOnly()) {
        OverlayLayer::paintEvent(event);
        return;
    }
    QPainter painter(this);
    paintLines(painter, event->rect());
    paintEdgeLabels(painter, event->rect());
}

void GridLayer::paintLines(QPainter& painter, const QRect& area) const
{
    // One pixel on each cell boundary, as in the picture; the boundary at the
    // grid's right and bottom end falls on the last pixel.
    const double z = zoom();
    const int width = int(std::floor(zor::GridColumnStarts[ColumnCount] * z));
    const int height = int(std::floor(zor::GridRowStarts[RowCount] * z));
    auto at = [z](int mapCoordinate, int end) {
        return std::min(int(std::floor(mapCoordinate * z)), end - 1);
    };
    for (int column = 0; column <= ColumnCount; ++column) {
        const QRect line(at(zor::GridColumnStarts[column], width) - offset().x(), -offset().y(), 1, height);
        if (line.intersects(area)) painter.fillRect(line, GridColour);
    }
    for (int row = 0; row <= RowCount; ++row) {
        const QRect line(-offset().x(), at(zor::GridRowStarts[row], height) - offset().y(), width, 1);
        if (line.intersects(area)) painter.fillRect(line, GridColour);
    }
}

void GridLayer::paintEdgeLabels(QPainter& painter, const QRect& area) const
{
    const double z = zoom();
    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(std::clamp(qRound(40 * z), 10, 14));
    const QFontMetrics metrics(font);
    painter.setRenderHint(QPainter::Antialiasing);
    auto label = [&](const QString& text, QPointF baseline) {
        QPainterPath path;
        path.addText(baseline, font, text);
        if (!path.boundingRect().adjusted(-2, -2, 2, 2).intersects(QRectF(area))) return;
        painter.strokePath(path, QPen(LabelRim, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(path, GridColour);
    };
    const QPointF origin(-offset().x(), -offset().y());
    // Row letters down the left side, in the middle of their rows.
    const double letterLeft = 2;
    for (int row = 0; row < RowCount; ++row) {
        const QString letter(QChar('A' + row));
        const double middle = (zor::GridRowStarts[row] + zor::GridRowStarts[row + 1]) * z / 2;
        label(letter, origin + QPointF(letterLeft, middle + (metrics.ascent() - metrics.descent()) / 2.0));
    }
    // Column numbers along the top, in the middle of their columns; the
    // first stands clear of the row letter "A" in the same cell.
    const double numbersFrom = letterLeft + metrics.horizontalAdvance(QStringLiteral("A")) + 1;
    for (int column = 0; column < ColumnCount; ++column) {
        const QString number = QString::number(column + 1);
        const double middle = (zor::GridColumnStarts[column] + zor::GridColumnStarts[column + 1]) * z / 2;
        const double left = std::max(numbersFrom, middle - metrics.horizontalAdvance(number) / 2.0);
        label(number, origin + QPointF(left, 2 + metrics.ascent()));
    }
}
