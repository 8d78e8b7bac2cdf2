#include "ZorWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace {

// The borders the window manager draws around a window, as far as it has
// told them (none before the window first showed).
QMargins frameMargins(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom());
}

// The part of the screen a widget covers. Where it reaches an edge of its
// window, the window's frame there counts too: a panel that fills its
// window covers the whole window.
QRect screenArea(const QWidget* widget)
{
    const QWidget* window = widget->window();
    QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    const QRect inner = window->geometry();
    const QRect frame = window->frameGeometry();
    if (area.left() <= inner.left()) area.setLeft(frame.left());
    if (area.top() <= inner.top()) area.setTop(frame.top());
    if (area.right() >= inner.right()) area.setRight(frame.right());
    if (area.bottom() >= inner.bottom()) area.setBottom(frame.bottom());
    return area;
}

// Where a window whose frame would take `usual` goes so that it does not
// cover `keepClear`: right, left, below or above it, whichever lies nearest
// to `usual` and fits on the screen. `usual` when it covers nothing, or when
// no side has room.
QPoint placeClearOf(const QRect& usual, const QRect& keepClear, const QRect& screen)
{
    if (!usual.intersects(keepClear)) return usual.topLeft();
    if (usual.width() > screen.width() || usual.height() > screen.height()) return usual.topLeft();
    // A little space between the two windows, so their frames do not touch.
    constexpr int Gap = 8;
    const int x = std::clamp(usual.x(), screen.left(), screen.right() + 1 - usual.width());
    const int y = std::clamp(usual.y(), screen.top(), screen.bottom() + 1 - usual.height());
    const QPoint sides[] = {
        {keepClear.right() + 1 + Gap, y},
        {keepClear.left() - Gap - usual.width(), y},
        {x, keepClear.bottom() + 1 + Gap},
        {x, keepClear.top() - Gap - usual.height()},
    };
    std::optional<QPoint> nearest;
    for (const QPoint& side : sides) {
        const QRect place(side, usual.size());
        if (!screen.contains(place) || place.intersects(keepClear)) continue;
        if (!nearest ||
            (side - usual.topLeft()).manhattanLength() < (*nearest - usual.topLeft()).manhattanLength())
            nearest = side;
    }
    return nearest.value_or(usual.topLeft());
}

} // namespace

ZorWindow::ZorWindow(Frame frame, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_prompts(prompts)
    , m_frame(frame)
{
    Qt::WindowFlags flags = Qt::Window;
    if (frame != Frame::Main) {
        flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        if (frame == Frame::Tool) flags |= Qt::WindowStaysOnTopHint;
    }
    setWindowFlags(flags);

    // Geometry is managed by hand: the layouts of the program's windows give
    // fixed places and sizes, and the main window's resize rule must see
    // exactly the sizes it sets.
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
}

QMenuBar* ZorWindow::menuBar()
{
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(this);
        m_menuBar->setNativeMenuBar(false);
        m_menuBar->setObjectName(QStringLiteral("MainMenu1"));
    }
    return m_menuBar;
}

int ZorWindow::menuBarHeight() const
{
    return m_menuBar ? m_menuBar->sizeHint().height() : 0;
}

void ZorWindow::setClientSize(int width, int height)
{
    const int bar = menuBarHeight();
    if (m_menuBar) m_menuBar->setGeometry(0, 0, width, bar);
    m_client->setGeometry(0, bar, width, height);
    if (m_sizeable)
        resize(width, height + bar);
    else
        setFixedSize(width, height + bar);
}

void ZorWindow::setSizeable(bool sizeable, QSize minimumClient)
{
    m_sizeable = sizeable;
    const int bar = menuBarHeight();
    if (sizeable) {
        setMinimumSize(minimumClient.width(), minimumClient.height() + bar);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        // A window with a fixed border is never maximised.
        if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
            setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        setFixedSize(m_client->width(), m_client->height() + bar);
    }
}

void ZorWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int bar = menuBarHeight();
    if (m_menuBar) m_menuBar->setGeometry(0, 0, width(), bar);
    m_client->setGeometry(0, bar, width(), height() - bar);
}

QSize ZorWindow::clientSize() const
{
    return m_client->size();
}

void ZorWindow::fitClientToChildren(QSize minimum)
{
    QRect bounds;
    for (QObject* child : m_client->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->isHidden()) bounds = bounds.united(w->geometry());
    }
    const QSize size(std::max(bounds.right() + 1, minimum.width()),
                     std::max(bounds.bottom() + 1, minimum.height()));
    setClientSize(std::max(size.width(), 1), std::max(size.height(), 1));
}

void ZorWindow::showWindow(Focus focus)
{
    if (!m_placed) {
        // Windows open centred on the screen the first time they appear.
        placeAt(centredPlace());
        m_placed = true;
    }
    // A help window that the player opens would otherwise open under the
    // stay-on-top tool windows and look as if nothing happened.
    if (focus == Focus::Take && m_frame == Frame::ToolNoTopmost) keepInFront(true);
    // The window manager is told not to focus a window that keeps the focus
    // elsewhere when it maps it.
    setAttribute(Qt::WA_ShowWithoutActivating, focus == Focus::Keep);
    show();
    raise();
    if (focus == Focus::Take) activateWindow();
}

void ZorWindow::showClearOf(const QWidget* workingIn, Focus focus)
{
    const bool movedByPlayer = m_placed && (m_placedByPlayer || pos() != m_programPlace);
    if (workingIn && !isVisible() && !movedByPlayer) {
        // Until the window first shows, the window manager has not told its
        // frame's borders; those of the window the player works in stand in.
        QMargins frame = frameMargins(this);
        if (frame.isNull()) frame = frameMargins(workingIn->window());
        const QRect usual(m_placed ? pos() : centredPlace(), size().grownBy(frame));
        const QScreen* screen = workingIn->screen();
        if (screen) {
            placeAt(placeClearOf(usual, screenArea(workingIn), screen->availableGeometry()));
            m_placed = true;
        }
    }
    showWindow(focus);
}

void ZorWindow::placeAt(QPoint place)
{
    move(place);
    m_programPlace = pos();
}

void ZorWindow::keepInFront(bool front)
{
    if (front == m_inFront) return;
    m_inFront = front;
    // Only the platform window changes: changing the widget's own flags would
    // hide it. The window manager moves the window between its layers.
    if (!windowHandle()) create();
    windowHandle()->setFlag(Qt::WindowStaysOnTopHint, front);
}

void ZorWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Once the player turns to another window, a help window is an ordinary
    // window again.
    if (event->type() == QEvent::ActivationChange && m_inFront && !isActiveWindow()) keepInFront(false);
}

void ZorWindow::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier) {
        // Keys reach the window when the focused control has no use for them.
        auto* button = qobject_cast<QPushButton*>(focusWidget());
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && button && button->isEnabled()) {
            button->animateClick();
            return;
        }
        if (key == Qt::Key_Escape && m_frame != Frame::Main) {
            closeWindow();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void ZorWindow::restorePlace(QPoint topLeft)
{
    placeAt(topLeft);
    m_placed = true;
    m_placedByPlayer = true;
}

void ZorWindow::forgetPlace()
{
    m_placed = false;
    m_placedByPlayer = false;
    if (!isVisible()) return;
    placeAt(centredPlace());
    m_placed = true;
}

void ZorWindow::reappear()
{
    m_reappearing = true;
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
    m_reappearing = false;
}

void ZorWindow::ensureBuilt()
{
    if (m_built || m_building) return;
    m_building = true;
    buildContents();
    m_building = false;
    m_built = true;
}

void ZorWindow::setVisible(bool visible)
{
    if (visible) ensureBuilt();
    QWidget::setVisible(visible);
}

bool ZorWindow::closeWindow()
{
    if (m_closing) return false;
    m_closing = true;
    const bool allowed = canClose();
    if (allowed) {
        handleClose();
        emit closed();
        hide();
    }
    m_closing = false;
    return allowed;
}

void ZorWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show (the window manager restoring a minimised window) is
    // not a showing of the window in the program's sense.
    if (!event->spontaneous() && !m_reappearing) {
        handleShow();
        emit opened();
    }
}

void ZorWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    keepInFront(false);
}

void ZorWindow::closeEvent(QCloseEvent* event)
{
    if (m_closing) { // hide() during closeWindow() does not come here, a nested close does
        event->ignore();
        return;
    }
    m_closing = true;
    const bool allowed = canClose();
    if (allowed) {
        handleClose();
        emit closed();
    }
    m_closing = false;
    event->setAccepted(allowed);
}

QPoint ZorWindow::centredPlace() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return pos();
    const QRect area = screen->availableGeometry();
    const QSize size = frameGeometry().size().expandedTo(this->size());
    return area.center() - QPoint(size.width() / 2, size.height() / 2);
}
