/*
 * Paints in two passes, the standard entry first and the text under LevelRole on top, so an entry
 * without that text keeps its ordinary look.
 */
#include "LevelColumnDelegate.h"

#include <QPainter>

LevelColumnDelegate::LevelColumnDelegate(int columnWidth, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_columnWidth(columnWidth)
{}

void LevelColumnDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QString level = index.data(LevelRole).toString();
    if (level.isEmpty()) return;
    // QRect::right() is the last pixel inside, hence the + 1: for x from 0 to 199 and a column
    // width of 40, the text gets 160 to 195, with four pixels left free.
    const QRect column(option.rect.right() - m_columnWidth + 1, option.rect.top(), m_columnWidth - 4,
                       option.rect.height());
    // The level reads like its entry: in the selection's text colour when
    // selected, greyed out with it otherwise.
    QColor colour = option.palette.color(QPalette::Text);
    if (option.state & QStyle::State_Selected)
        colour = option.palette.color(QPalette::HighlightedText);
    else if (const QVariant foreground = index.data(Qt::ForegroundRole); foreground.isValid())
        colour = foreground.value<QBrush>().color();
    // The painter is the caller's, so its pen and font are put back afterwards.
    painter->save();
    painter->setPen(colour);
    painter->setFont(option.font);
    painter->drawText(column, Qt::AlignRight | Qt::AlignVCenter, level);
    painter->restore();
}
