/*
 * Fills, paints and places the list of matches that belongs to a find box. setHits() keeps a copy
 * of the hits and adds one list row for each, so a row number is also an index into m_hits; the
 * delegate goes back through hit() with that number for the kind, the detail and the matched
 * letters. Without hits the list holds a single row that has no entry in m_hits, and a null from
 * hit() is how the painting tells it apart. showUnder() takes the height from the rows present, so
 * it has to run again after setHits() for the window to fit a new list.
 */
#include "FindPopup.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>

namespace {

enum Role { HitRole = Qt::UserRole + 1 };

// The tag's word is painted white on these colours, so a new one has to be dark enough to read it.
// A kind without a case of its own comes out grey.
QColor kindColour(FindKind kind)
{
    switch (kind) {
    case FindKind::Monster:
        return QColor(0xb0, 0x30, 0x28);
    case FindKind::Npc:
        return QColor(0x2e, 0x7d, 0x32);
    case FindKind::Item:
        return QColor(0xa8, 0x6a, 0x00);
    case FindKind::Place:
        return QColor(0x1f, 0x5f, 0xa8);
    case FindKind::GridCell:
        return QColor(0x5a, 0x5a, 0x66);
    }
    return Qt::gray;
}

// Paints a row: the kind as a small coloured tag, the name with its matched
// letters bold, and the detail in grey at the right end.
class FindRowDelegate : public QStyledItemDelegate {
public:
    // Qt wants a non-const parent, hence the cast. As parent the popup deletes the delegate, which
    // itself reads the popup only through the const pointer.
    FindRowDelegate(const FindPopup* popup)
        : QStyledItemDelegate(const_cast<FindPopup*>(popup))
        , m_popup(popup)
    {}

    // The height has to stay RowHeight: showUnder() multiplies the same constant by the number of
    // rows to size the window.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return QSize(option.rect.width(), FindPopup::RowHeight);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The view paints its rows with one painter, so both ways out of this method restore it;
        // otherwise fonts and pens would leak into the next row.
        painter->save();
        const QRect row = option.rect;
        const bool current = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        if (current) painter->fillRect(row, palette.highlight());
        const QColor text = palette.color(current ? QPalette::HighlightedText : QPalette::Text);
        // Null means the "Nothing found" row, which is drawn from the item's own text, in italics
        // and without a tag.
        const FindHit* hit = m_popup->hit(index.row());
        QFont font = option.font;
        if (!hit) {
            font.setItalic(true);
            painter->setFont(font);
            painter->setPen(palette.color(QPalette::Disabled, QPalette::Text));
            painter->drawText(row.adjusted(10, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
                              index.data().toString());
            painter->restore();
            return;
        }

        // The kind's tag.
        QFont tagFont = font;
        tagFont.setPixelSize(10);
        tagFont.setBold(true);
        // In a row 24 pixels high the tag is 16 high, with 4 pixels free above and below.
        const QRect tag(row.left() + 5, row.top() + 4, 54, row.height() - 8);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(kindColour(hit->entry.kind));
        painter->drawRoundedRect(QRectF(tag).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        painter->setFont(tagFont);
        painter->setPen(Qt::white);
        painter->drawText(tag, Qt::AlignCenter, FindPopup::kindWord(hit->entry.kind));

        // The detail, right-aligned; the name gets the room that is left.
        const QFont& detailFont = font;
        const QFontMetrics detailMetrics(detailFont);
        // QRect::right() is left + width - 1: in a row starting at 0 the tag covers 5 to 58, and
        // the name starts at 67.
        const int nameLeft = tag.right() + 9;
        const int right = row.right() - 8;
        QFont bold = font;
        bold.setBold(true);
        const QFontMetrics plainMetrics(font);
        const QFontMetrics boldMetrics(bold);
        const QString& name = hit->entry.name;
        // Each letter is measured in the weight it will be painted in, as bold letters are usually
        // wider. The sum only decides how much room the detail gets.
        int nameWidth = 0;
        for (int i = 0; i < name.size(); ++i)
            nameWidth += (hit->matched.contains(i) ? boldMetrics : plainMetrics).horizontalAdvance(name[i]);
        // The name goes first and the detail is cut to fit, with 16 pixels between them. With
        // right at 419, nameLeft at 67 and a name 200 wide, the detail gets 136; a name that fills
        // the row would make this negative, so it stops at 0.
        const int detailRoom = std::max(0, right - nameLeft - nameWidth - 16);
        const QString detail = detailMetrics.elidedText(hit->entry.detail, Qt::ElideRight, detailRoom);
        if (!detail.isEmpty()) {
            painter->setFont(detailFont);
            // The grey of the disabled text is meant for the plain background; on the highlight
            // the detail takes the same colour as the name.
            painter->setPen(current ? text : palette.color(QPalette::Disabled, QPalette::Text));
            painter->drawText(QRect(nameLeft, row.top(), right - nameLeft, row.height()),
                              Qt::AlignVCenter | Qt::AlignRight, detail);
        }

        // The name in runs of plain and bold letters.
        painter->setPen(text);
        int x = nameLeft;
        // drawText() with a point takes the baseline, not the top. For a row of 24, an ascent of
        // 12 and a descent of 4 it lies 16 below the row's top, so the text covers 4 to 20. Bold
        // runs use the same baseline and stay level with the plain ones.
        const int baseline = row.top() + (row.height() + plainMetrics.ascent() - plainMetrics.descent()) / 2;
        int i = 0;
        while (i < name.size() && x < right) {
            const bool matched = hit->matched.contains(i);
            int end = i + 1;
            // Extends the run while the weight stays the same: "Goblin" with letters 0, 1 and 4
            // matched is painted as "Go", "bl", "i", "n".
            while (end < name.size() && hit->matched.contains(end) == matched)
                ++end;
            const QString run = name.mid(i, end - i);
            painter->setFont(matched ? bold : font);
            const QFontMetrics& metrics = matched ? boldMetrics : plainMetrics;
            // Each run may use only what the runs before it left, so a long name is cut off before
            // the row's right margin.
            const QString shown = metrics.elidedText(run, Qt::ElideRight, right - x);
            painter->drawText(QPoint(x, baseline), shown);
            x += metrics.horizontalAdvance(shown);
            i = end;
        }
        painter->restore();
    }

private:
    const FindPopup* m_popup;
};

} // namespace

// The box is the parent although the list is a window of its own, so Qt deletes the list together
// with the box.
FindPopup::FindPopup(QWidget* box)
    : QListWidget(box)
{
    setObjectName(QStringLiteral("findList"));
    setAccessibleName(QStringLiteral("Found"));
    // A window of its own, so the list may reach beyond the box's window,
    // that neither takes the focus nor waits for the window manager.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    // Holds because the delegate gives each row the same height; the view then need not measure
    // them one by one.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, itemEntered would not be emitted while the pointer moves with no button
    // pressed, and the connection below would do nothing.
    setMouseTracking(true);
    setItemDelegate(new FindRowDelegate(this));
    // The list takes the ordinary window colours, not those of tool tips.
    QPalette colours = QGuiApplication::palette();
    // A plain QFrame draws its line in the WindowText colour, so this makes the border grey; the
    // row texts use other palette roles.
    colours.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    setPalette(colours);
    setFont(box->font());
    // The row under the pointer becomes current, as Up and Down make it.
    connect(this, &QListWidget::itemEntered, this, [this](QListWidgetItem* item) {
        // The "Nothing found" row is not selectable, so the pointer leaves it alone.
        if (item->flags() & Qt::ItemIsSelectable) setCurrentItem(item);
    });
}

// The painted tag and the accessible text both take their word from here, so they stay the same.
// An unlisted kind gives a null string.
QString FindPopup::kindWord(FindKind kind)
{
    switch (kind) {
    case FindKind::Monster:
        return QStringLiteral("Monster");
    case FindKind::Npc:
        return QStringLiteral("NPC");
    case FindKind::Item:
        return QStringLiteral("Item");
    case FindKind::Place:
        return QStringLiteral("Place");
    case FindKind::GridCell:
        return QStringLiteral("Grid");
    }
    return {};
}

void FindPopup::setHits(const QList<FindHit>& hits)
{
    // Stored before the new rows exist, so a slot called when the current row changes already gets
    // the matching hit from hit().
    m_hits = hits;
    clear();
    for (const FindHit& found : hits) {
        auto* item = new QListWidgetItem(found.entry.name, this);
        // The kind is only painted by the delegate, so it is added here for screen readers, as in
        // "Goblin, Monster". Passing both values to one arg() call keeps a "%2" inside a name from
        // being replaced.
        item->setData(Qt::AccessibleTextRole,
                      QStringLiteral("%1, %2").arg(found.entry.name, kindWord(found.entry.kind)));
        item->setToolTip(found.entry.detail);
    }
    if (hits.isEmpty()) {
        auto* item = new QListWidgetItem(QStringLiteral("Nothing found"), this);
        // Enabled but not selectable: the row can be read but neither highlighted nor chosen.
        item->setFlags(Qt::ItemIsEnabled);
    } else {
        setCurrentRow(0);
    }
}

// The pointer leads into m_hits and is valid only until the next setHits(). A row of -1, which is
// what currentRow() gives when there is none, yields null.
const FindHit* FindPopup::hit(int row) const
{
    return row >= 0 && row < m_hits.size() ? &m_hits[row] : nullptr;
}

void FindPopup::moveCurrent(int step)
{
    if (m_hits.isEmpty()) return;
    // With five hits, a step of 10 from row 3 ends on row 4, and a step of -10 on row 0. Without a
    // current row, currentRow() is -1 and a step of 1 lands on the first.
    const int row = std::clamp(currentRow() + step, 0, int(m_hits.size()) - 1);
    setCurrentRow(row);
    scrollToItem(item(row));
}

// Counts the rows of the list, not the hits, so the "Nothing found" row gets its place too. Longer
// lists scroll.
int FindPopup::visibleRows() const
{
    return std::clamp(int(count()), 1, MostRowsShown);
}

void FindPopup::showUnder(QWidget* box)
{
    const int width = std::max(box->width(), 430);
    // Ten rows and a frame of one pixel make 10 * 24 + 2 = 242.
    const int height = visibleRows() * RowHeight + 2 * frameWidth();
    QPoint place = box->mapToGlobal(QPoint(0, box->height() + 1));
    if (const QScreen* screen = box->screen()) {
        const QRect room = screen->availableGeometry();
        // Goes above only when the list does not fit below and does fit above. For a box at y
        // 1000, 26 high, a list of 242 would run from 1027 to 1269; on a screen ending at 1079 it
        // moves up to 757.
        if (place.y() + height > room.bottom() && box->mapToGlobal(QPoint()).y() - height - 1 >= room.top())
            place.setY(box->mapToGlobal(QPoint()).y() - height - 1);
        // The inner max keeps the upper bound from falling below the lower one when the list is
        // wider than the screen, as std::clamp requires; the list then starts at the left edge.
        place.setX(std::clamp(place.x(), room.left(), std::max(room.left(), room.right() - width)));
    }
    setGeometry(QRect(place, QSize(width, height)));
    if (!isVisible()) show();
    raise();
    // Comes after the resize, since how far to scroll depends on the height of the list.
    if (currentItem()) scrollToItem(currentItem());
}
