#pragma once

#include "gamedata/Area.h"
#include "gamedata/Installation.h"

#include <QList>
#include <QMap>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class QSettings;

// What the program keeps of the player's last session, so that the next
// start looks as the last one ended: places of the windows, the world map's
// view, the pins and the layout, which windows were open, and the files the
// quest window and the macro editor worked on. Plain values; the shell reads
// them from its windows and gives them back (SessionKeeper).
struct StoredSession {
    // The layout of the stored values. A file written by a later version may
    // mean something else by the same keys: it is not read.
    static constexpr int FormatVersion = 1;

    // Window places by the window's object name: the frame's top-left corner
    // and the window's size (a window of fixed size keeps its own).
    QMap<QString, QRect> places;
    // The object names of the windows that were open (tool and area windows),
    // and the floor or cave in front of a multi-level window.
    QStringList openWindows;
    QMap<QString, int> levels;

    // The world map: its zoom (or the whole map) and the map point at the
    // view's top-left corner, in fractions of a map pixel: at 200 % the view
    // moves by half pixels of the map.
    double zoom = 1.0;
    bool wholeMap = false;
    QPointF scroll;
    bool grid = false;
    bool quickBar = true;
    QList<Area> pins;
    // The maximised map layout with the main window's outer size in it.
    bool mapMaximised = false;
    QSize maximisedSize;

    // The quest window's last profile and whether its event list was in front;
    // the macro editor's last file.
    QString questProfile;
    bool questEventList = false;
    QString macroFile;

    bool operator==(const StoredSession&) const = default;
};

// Reads the session stored in `settings`. Nothing comes back when none is
// stored, when the file is damaged or when a later version wrote it: the
// program then starts as without one. A single value that makes no sense is
// left at its start value, the rest is kept.
std::optional<StoredSession> readSession(QSettings& settings);

// Replaces whatever `settings` holds by `session`, and writes it to disk.
// False when the file could not be written.
bool writeSession(QSettings& settings, const StoredSession& session);

// Reads or writes the session file at `path` (INI format). A file that is
// damaged is replaced by the new one.
std::optional<StoredSession> readSessionFile(const QString& path);
bool writeSessionFile(const QString& path, const StoredSession& session);

// Where the session is kept: beside the program in a portable folder that is
// the player's to write (where the quest profiles are kept too), otherwise
// in the user's configuration folder `userConfigFolder`.
QString sessionFilePath(const zor::Installation& installation, const QString& userConfigFolder);

// A window's stored frame `place`, moved so that a part of its title bar lies
// on one of the `screens` (their available areas, the first the primary
// one): a place that no screen shows any more (a screen unplugged, a lower
// resolution) is centred on the first screen. Places that are shown stay.
QRect bringOnScreen(const QRect& place, const QList<QRect>& screens);
