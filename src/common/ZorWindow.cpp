#include "ZorWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>

ZorWindow::ZorWindow(Frame frame, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_prompts(prompts)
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
        centreOnScreen();
        m_placed = true;
    }
    // The window manager is told not to focus a window that keeps the focus
    // elsewhere when it maps it.
    setAttribute(Qt::WA_ShowWithoutActivating, focus == Focus::Keep);
    show();
    raise();
    if (focus == Focus::Take) activateWindow();
}

void ZorWindow::placeAt(QPoint topLeft)
{
    move(topLeft);
    m_placed = true;
}

void ZorWindow::forgetPlace()
{
    m_placed = false;
    if (!isVisible()) return;
    centreOnScreen();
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

void ZorWindow::centreOnScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QSize size = frameGeometry().size().expandedTo(this->size());
    move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}
