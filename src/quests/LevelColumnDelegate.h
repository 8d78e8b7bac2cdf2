#pragma once

#include <QStyledItemDelegate>

// Draws a quest list's entries with the quest's level requirement in a
// column of its own at the right: the entry's text stays as it is, the level
// is the item's data under LevelRole.
class LevelColumnDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int LevelRole = Qt::UserRole + 1;

    LevelColumnDelegate(int columnWidth, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    int m_columnWidth;
};
