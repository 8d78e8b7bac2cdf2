/*
 * Makes a name inside a step text clickable without drawing the name itself. place() turns the
 * rectangles handed to it into the button's geometry, its mask and a stored list in button
 * coordinates. hitButton() and paintEvent() both work from that list, so the area that reacts is
 * the area that gets shaded or framed.
 */
#include "StepLinkButton.h"

#include <QKeyEvent>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

// Item leaves the switch and shares the last return, so a kind without a case of its own also gets
// a text.
QString toolTipFor(const QuestLink& link)
{
    switch (link.kind) {
    case QuestLinkKind::Monster:
        return QStringLiteral("Show where %1 lives").arg(link.name);
    case QuestLinkKind::Npc:
        return QStringLiteral("Show where %1 stands").arg(link.name);
    case QuestLinkKind::Item:
        break;
    }
    return QStringLiteral("Show who drops %1").arg(link.name);
}

} // namespace

StepLinkButton::StepLinkButton(const QuestLink& link, QWidget* parent)
    : QAbstractButton(parent)
    , m_link(link)
{
    setText(link.name);
    setAccessibleName(link.name);
    setToolTip(toolTipFor(link));
    // Reached with Tab; a click keeps the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void StepLinkButton::place(const QList<QRect>& boxes)
{
    if (boxes.isEmpty()) {
        m_boxes.clear();
        hide();
        return;
    }
    // Uniting with a null rectangle yields the other one, so the first box starts the bounds.
    // Boxes at (100,10) sized 50x12 and (0,22) sized 30x12 give bounds at (0,10) sized 150x24, and
    // are stored at (100,0) and (0,12).
    QRect bounds;
    for (const QRect& box : boxes)
        bounds |= box;
    setGeometry(bounds);
    m_boxes.clear();
    QRegion region;
    for (const QRect& box : boxes) {
        m_boxes.append(box.translated(-bounds.topLeft()));
        region += m_boxes.last();
    }
    // A name that wraps takes the pointer only over its own two pieces.
    if (m_boxes.size() > 1)
        setMask(region);
    else
        clearMask();
    show();
}

// The base class accepts its whole rectangle, which for a wrapped name includes the gaps beside
// the pieces.
bool StepLinkButton::hitButton(const QPoint& pos) const
{
    for (const QRect& box : m_boxes)
        if (box.contains(pos)) return true;
    return false;
}

void StepLinkButton::keyPressEvent(QKeyEvent* event)
{
    // Space clicks every button; Enter follows a link too.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Shows the button pressed for a moment before it clicks, so paintEvent() gets to draw the
        // darker shade.
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void StepLinkButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (underMouse() || isDown()) {
        QColor shade = palette().color(QPalette::Link);
        shade.setAlpha(isDown() ? 60 : 32);
        for (const QRect& box : std::as_const(m_boxes))
            painter.fillRect(box, shade);
    }
    if (!hasFocus()) return;
    for (const QRect& box : std::as_const(m_boxes)) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = box;
        option.backgroundColor = palette().color(QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
