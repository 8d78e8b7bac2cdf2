#include "FindBox.h"

#include "FindPopup.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

namespace {

// A 16-point icon drawn with thin round strokes in the text's colour, sharp
// at two pixels per point. Drawn rather than taken from the desktop theme:
// looking up a theme's icon took a sixth of the work before the first frame.
template <typename Draw> QIcon strokedIcon(const QColor& colour, Draw draw)
{
    QPixmap picture(QSize(32, 32));
    picture.setDevicePixelRatio(2.0);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
    draw(painter);
    return QIcon(picture);
}

// A magnifying glass for the box's left end.
QIcon findIcon(const QColor& colour)
{
    return strokedIcon(colour, [](QPainter& painter) {
        painter.drawEllipse(QPointF(6.5, 6.5), 4.2, 4.2);
        painter.drawLine(QPointF(9.6, 9.6), QPointF(13.5, 13.5));
    });
}

// A cross for the clear button at the box's right end.
QIcon clearIcon(const QColor& colour)
{
    return strokedIcon(colour, [](QPainter& painter) {
        painter.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
        painter.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
    });
}

} // namespace

FindBox::FindBox(const FindIndex& index, QWidget* parent)
    : QLineEdit(parent)
    , m_index(index)
{
    setObjectName(QStringLiteral("findBox"));
    setAccessibleName(QStringLiteral("Find"));
    setPlaceholderText(QStringLiteral("Find monster, NPC, item, place, E/5"));
    setToolTip(QStringLiteral("Find a monster, an NPC, an item, a place or a grid cell (Ctrl+F)"));
    addAction(findIcon(palette().color(QPalette::PlaceholderText)), QLineEdit::LeadingPosition);
    // The clear button shows while the box holds text.
    m_clearAction =
        addAction(clearIcon(palette().color(QPalette::PlaceholderText)), QLineEdit::TrailingPosition);
    m_clearAction->setObjectName(QStringLiteral("clearFind"));
    m_clearAction->setToolTip(QStringLiteral("Clear"));
    m_clearAction->setVisible(false);
    connect(m_clearAction, &QAction::triggered, this, &QLineEdit::clear);
    m_popup = new FindPopup(this);
    connect(this, &QLineEdit::textEdited, this, &FindBox::refresh);
    // The clear button empties the box without an edit of the player's.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_clearAction->setVisible(!text.isEmpty());
        if (text.isEmpty()) hideList();
    });
    connect(m_popup, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { actOn(m_popup->row(item)); });
}

bool FindBox::isListShown() const
{
    return m_popup->isVisible();
}

void FindBox::focusForFinding()
{
    QWidget* host = window();
    if (host->isMinimized()) host->showNormal();
    host->activateWindow();
    setFocus(Qt::ShortcutFocusReason);
    selectAll();
}

void FindBox::refresh()
{
    if (text().trimmed().isEmpty()) {
        hideList();
        return;
    }
    m_popup->setHits(m_index.find(text()));
    if (!m_popup->isVisible()) {
        // A press anywhere else in the program closes the list.
        qApp->installEventFilter(this);
    }
    m_popup->showUnder(this);
    // While the list shows, a move or a hide of the box's window closes it.
    if (m_watchedWindow != window()) {
        if (m_watchedWindow) m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
}

void FindBox::hideList()
{
    if (!m_popup->isVisible()) return;
    m_popup->hide();
    qApp->removeEventFilter(this);
}

void FindBox::actOn(int row)
{
    const FindHit* hit = m_popup->hit(row);
    if (!hit) return;
    const FindEntry entry = hit->entry;
    hideList();
    emit chosen(entry);
    focusForFinding();
    // A window the action mapped may still be handed the focus by the window
    // manager; the box takes it back once that has happened.
    QTimer::singleShot(0, this, [this] {
        if (!hasFocus()) focusForFinding();
    });
}

void FindBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
        if (!isListShown()) {
            refresh();
            return;
        }
        const int page = m_popup->visibleRows() - 1;
        const int step = event->key() == Qt::Key_Down       ? 1
                         : event->key() == Qt::Key_Up       ? -1
                         : event->key() == Qt::Key_PageDown ? page
                                                            : -page;
        m_popup->moveCurrent(step);
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter acts on the current row; on a closed list, on the best match.
        if (!isListShown()) refresh();
        if (isListShown()) actOn(m_popup->currentRow());
        return;
    case Qt::Key_Escape:
        if (isListShown()) {
            hideList();
            return;
        }
        if (!text().isEmpty()) {
            clear();
            return;
        }
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

void FindBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    hideList();
}

void FindBox::hideEvent(QHideEvent* event)
{
    QLineEdit::hideEvent(event);
    hideList();
}

bool FindBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto* pressed = static_cast<QWidget*>(watched);
        if (pressed != this && !isAncestorOf(pressed) && pressed->window() != m_popup) hideList();
    }
    if (watched == m_watchedWindow) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Hide:
        case QEvent::WindowDeactivate:
            hideList();
            break;
        default:
            break;
        }
    }
    return QLineEdit::eventFilter(watched, event);
}
