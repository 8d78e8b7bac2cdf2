/*
 * Keeps a bottom-to-top list of the followed windows by filtering their events. Showing,
 * restacking, activating or clicking a window moves it to the end of the list, and its index there
 * is its height. A move can shift the other heights, so compare only numbers read at the same
 * moment.
 */
#include "WindowStacking.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

WindowStacking::WindowStacking(QObject* parent)
    : QObject(parent)
{}

void WindowStacking::track(QWidget* window)
{
    if (!window || m_tracked.contains(window)) return;
    m_tracked.append(window);
    window->installEventFilter(this);
    if (window->isVisible()) bringToTop(window);
}

int WindowStacking::height(const QWidget* window) const
{
    for (qsizetype i = 0; i < m_order.size(); ++i)
        if (m_order[i] == window) return int(i);
    return -1;
}

void WindowStacking::bringToTop(QWidget* window)
{
    // Removing the old entry first keeps each live window in the list once: the lowest of three
    // goes from height 0 to 2, and the other two sink by one. Entries of deleted windows go as
    // well.
    m_order.removeIf([window](const QPointer<QWidget>& w) { return !w || w == window; });
    m_order.append(window);
}

bool WindowStacking::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (auto* window = qobject_cast<QWidget*>(watched)) {
            bringToTop(window);
            // A click anywhere in the window reaches its platform window
            // first, whichever control takes it. The platform window exists
            // from the first showing on (and may be made anew later).
            if (QWindow* handle = window->windowHandle()) handle->installEventFilter(this);
        }
        break;
    case QEvent::ZOrderChange:
    case QEvent::WindowActivate:
        if (auto* window = qobject_cast<QWidget*>(watched)) bringToTop(window);
        break;
    case QEvent::MouseButtonPress:
        // The press is seen on the platform window, so its widget is found by comparing handles.
        for (const QPointer<QWidget>& window : std::as_const(m_tracked))
            if (window && window->windowHandle() == watched) bringToTop(window);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
