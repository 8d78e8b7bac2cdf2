#include "MarkLayer.h"

#include "MapLayers.h"
#include "SpawnOverlay.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <cmath>

namespace {

// The outline that lets a flag of any colour stand out on light and dark
// ground alike.
const QColor Outline(0x14, 0x14, 0x14);

// A flag's tooltip: its note as written, wrapped when long.
QString toolTipText(const QString& note)
{
    return QStringLiteral("<p>%1</p>").arg(note.toHtmlEscaped());
}

} // namespace

MarkLayer::MarkLayer(QWidget* picture)
    : QWidget(picture)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(picture->rect());
    picture->installEventFilter(this);
    hide();
}

void MarkLayer::setView(double zoom, QPoint offset)
{
    if (zoom == m_zoom && offset == m_offset) return;
    m_zoom = zoom;
    m_offset = offset;
    update();
}

void MarkLayer::setMarks(const QList<Mark>& marks)
{
    m_marks = marks;
    updateVisibility();
    update();
}

void MarkLayer::setMarksShown(bool shown)
{
    m_shown = shown;
    updateVisibility();
}

void MarkLayer::updateVisibility()
{
    // A layer with nothing to draw costs the map's paints nothing.
    setVisible(m_shown && !m_marks.isEmpty());
}

QPoint MarkLayer::mapPointAt(QPoint widgetPoint) const
{
    return QPoint(int(std::floor((widgetPoint.x() + m_offset.x() + 0.5) / m_zoom)),
                  int(std::floor((widgetPoint.y() + m_offset.y() + 0.5) / m_zoom)));
}

QPointF MarkLayer::footCorner(QPoint mapPoint, double ratio) const
{
    // The middle of the map pixel on screen, in device pixels; the pole's
    // line and the foot are one widget pixel wide, that is `ratio` device
    // pixels, with that middle inside.
    const double x = ((mapPoint.x() + 0.5) * m_zoom - m_offset.x()) * ratio;
    const double y = ((mapPoint.y() + 0.5) * m_zoom - m_offset.y()) * ratio;
    return QPointF(std::round(x - ratio / 2) / ratio, std::round(y - ratio / 2) / ratio + 1);
}

QRect MarkLayer::flagArea(QPoint mapPoint) const
{
    // On any screen the flag lies within a pixel of where it lies at ratio 1.
    const QPointF foot = footCorner(mapPoint, 1.0);
    const QRectF flag(foot.x() - 1, foot.y() - PoleHeight - 1, PennantLength + 3, PoleHeight + 1);
    return flag.toAlignedRect().adjusted(-1, -1, 1, 1);
}

std::optional<Mark> MarkLayer::markAt(QPoint widgetPoint) const
{
    if (isHidden()) return std::nullopt;
    for (auto it = m_marks.crbegin(); it != m_marks.crend(); ++it)
        if (flagArea(it->place.point).contains(widgetPoint)) return *it;
    return std::nullopt;
}

void MarkLayer::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const double ratio = painter.device()->devicePixelRatioF();
    for (const Mark& mark : std::as_const(m_marks)) {
        if (!flagArea(mark.place.point).intersects(event->rect())) continue;
        const QPointF foot = footCorner(mark.place.point, ratio);
        const double left = foot.x();
        const double top = foot.y() - PoleHeight;
        // The pole: a line of the mark's colour in a dark frame, the frame's
        // bottom the foot. Edges on whole device pixels keep it sharp.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(QRectF(left - 1, top - 1, 3, PoleHeight + 1), Outline);
        // The pennant: a triangle blowing right from the pole's top, its
        // outline half outside it, so the fill keeps the whole triangle.
        QPainterPath pennant;
        pennant.moveTo(left + 1, top);
        pennant.lineTo(left + 1 + PennantLength, top + PennantHeight / 2.0);
        pennant.lineTo(left + 1, top + PennantHeight);
        pennant.closeSubpath();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.strokePath(pennant, QPen(Outline, 2.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        painter.fillPath(pennant, mark.colour);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(QRectF(left, top, 1, PoleHeight - 1), mark.colour);
    }
}

void MarkLayer::takeToolTipsFrom(OverlayLayer* layer)
{
    layer->installEventFilter(this);
}

bool MarkLayer::showToolTip(QWidget* pointerLayer, QPoint at, QPoint globalAt)
{
    if (!isVisible()) return false;
    // A labelled dot lies above the flags: it names itself.
    if (auto* overlayLayer = qobject_cast<OverlayLayer*>(pointerLayer)) {
        const double reach = 3.0 / overlayLayer->zoom();
        if (!overlayLayer->overlay()->labelAt(overlayLayer->toMap(at), reach).isEmpty()) return false;
    }
    const QPoint here = mapFrom(window(), pointerLayer->mapTo(window(), at));
    const std::optional<Mark> mark = markAt(here);
    if (!mark) return false;
    if (mark->note.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    // The tip goes once the pointer leaves the flag.
    const QRect flag = flagArea(mark->place.point);
    const QRect near(pointerLayer->mapFrom(window(), mapTo(window(), flag.topLeft())), flag.size());
    QToolTip::showText(globalAt, toolTipText(mark->note), pointerLayer, near);
    return true;
}

bool MarkLayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    } else if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (showToolTip(static_cast<QWidget*>(watched), help->pos(), help->globalPos())) return true;
    }
    return QWidget::eventFilter(watched, event);
}
