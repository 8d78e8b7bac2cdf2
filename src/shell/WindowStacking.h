#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// The order in which the program's windows lie on the desktop, as far as the
// program can tell: a window comes to the top when it shows, when it is
// raised, when it becomes active, and when the player clicks into it (window
// managers raise the window the player clicks). The desktop itself does not
// tell a program how its windows lie, and the program needs the order when
// it brings its windows back from the tray.
class WindowStacking : public QObject {
    Q_OBJECT
public:
    explicit WindowStacking(QObject* parent = nullptr);

    // Follows a top-level window from now on.
    void track(QWidget* window);

    // How high the window lies: above another window, it has the larger
    // number. -1 for a window not followed or not shown since.
    int height(const QWidget* window) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bringToTop(QWidget* window);

    QList<QPointer<QWidget>> m_tracked;
    // Bottom first.
    QList<QPointer<QWidget>> m_order;
};
