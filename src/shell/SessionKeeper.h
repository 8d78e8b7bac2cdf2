#pragma once

#include "StoredSession.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

class WindowSet;
class ZorWindow;

// Keeps the player's session in the session file: reads it once at the
// start and gives it back to the windows in three steps (the main window
// before it shows, its map's view before the first frame, the other windows
// once they exist), and writes it at the end and a moment after a window
// moved, the map zoomed or scrolled, or a menu command ran.
class SessionKeeper : public QObject {
    Q_OBJECT
public:
    // How long the keeper waits after a change before it writes: a drag or a
    // run of wheel notches is written once.
    static constexpr int SaveDelayMs = 1500;

    SessionKeeper(WindowSet& windows, QString path, QObject* parent = nullptr);

    // The session read at construction; nothing when none could be used.
    const std::optional<StoredSession>& stored() const { return m_stored; }

    // The main window's place and view, before it first shows.
    void restoreMainWindow();
    // The map's zoom and scroll position, once the main window shows and
    // before its first paint.
    void restoreMapView();
    // Every other window, once the window set is complete; from then on the
    // keeper writes a moment after every change it watches.
    void restoreOthers();

    // The session as the windows show it now.
    StoredSession collect() const;
    // Writes collect() to the session file; false when it could not be written.
    bool save();
    // True while a write waits for its moment.
    bool isSavePending() const { return m_saveTimer.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<ZorWindow*> windows() const;
    // The tool windows that open again when they were open at the end.
    QList<ZorWindow*> toolWindows() const;
    ZorWindow* windowNamed(const QString& name) const;
    void restorePlace(ZorWindow& window) const;
    void watch();
    void scheduleSave();

    WindowSet& m_windows;
    const QString m_path;
    std::optional<StoredSession> m_stored;
    QTimer m_saveTimer;
    bool m_watching = false;
};
