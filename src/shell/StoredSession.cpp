/*
 * Turns a StoredSession into keys of a QSettings store and back, chooses the file it lives in, and
 * moves a stored window frame back onto a screen. Reading goes from readSessionFile through
 * readSession to small parsers that yield a value or nothing, so one bad entry costs that entry
 * alone. Writing empties the store, fills it and syncs. Both directions meet in the key names and
 * text forms, which have to change together.
 */
#include "StoredSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The pins are kept by the area's number; one outside the areas is dropped.
std::optional<Area> areaFromNumber(const QVariant& value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    // The range is tested before the cast: as std::size_t a -1 would become a huge index into
    // AllAreas.
    if (!ok || number < 0 || number >= AreaCount) return std::nullopt;
    return AllAreas[std::size_t(number)];
}

// Takes true, false, 1 and 0 in either case, with blanks around them. Any other word gives the
// fallback, whereas QVariant::toBool would read "no" as true.
bool readBool(const QSettings& settings, const QString& key, bool fallback)
{
    const QVariant value = settings.value(key);
    if (!value.isValid()) return fallback;
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1")) return true;
    if (text == QLatin1String("false") || text == QLatin1String("0")) return false;
    return fallback;
}

std::optional<int> readInt(const QSettings& settings, const QString& key)
{
    bool ok = false;
    const int value = settings.value(key).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// A rectangle kept as "x y width height": readable and hand-editable.
QString rectText(const QRect& rect)
{
    return QStringLiteral("%1 %2 %3 %4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

std::optional<QRect> rectFromText(const QString& text)
{
    // "10 20 800 600" becomes a rectangle at (10, 20) of 800 by 600. Doubled blanks do no harm,
    // while "10 20 800" has three parts and gives nothing.
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 4) return std::nullopt;
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toInt(&ok);
        if (!ok) return std::nullopt;
    }
    // A window never had a size below one pixel nor beyond any screen.
    constexpr int Far = 100000;
    // A position may be negative, as on a screen left of the primary one, but a size may not:
    // "-1200 0 800 600" passes, "0 0 0 600" does not.
    if (numbers[2] < 1 || numbers[3] < 1 || numbers[2] > Far || numbers[3] > Far ||
        std::abs(numbers[0]) > Far || std::abs(numbers[1]) > Far)
        return std::nullopt;
    return QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

} // namespace

std::optional<StoredSession> readSession(QSettings& settings)
{
    if (settings.status() != QSettings::NoError) return std::nullopt;
    const std::optional<int> version = readInt(settings, QStringLiteral("version"));
    // An empty store ends here for want of a version. With FormatVersion at 1, the value 1 alone
    // passes.
    if (!version || *version < 1 || *version > StoredSession::FormatVersion) return std::nullopt;

    StoredSession session;
    // Keys are relative to the open group, so each beginGroup needs its endGroup before the next
    // section: otherwise windows/open would be looked up below places.
    settings.beginGroup(QStringLiteral("places"));
    for (const QString& name : settings.childKeys()) {
        if (const std::optional<QRect> place = rectFromText(settings.value(name).toString()))
            session.places.insert(name, *place);
    }
    settings.endGroup();
    settings.beginGroup(QStringLiteral("levels"));
    for (const QString& name : settings.childKeys()) {
        const std::optional<int> level = readInt(settings, name);
        if (level && *level >= 1) session.levels.insert(name, *level);
    }
    settings.endGroup();
    session.openWindows = settings.value(QStringLiteral("windows/open")).toStringList();
    // A hand-written "open=" reads as an empty string, which toStringList makes a list of one;
    // removing it leaves no windows.
    session.openWindows.removeAll(QString());

    settings.beginGroup(QStringLiteral("map"));
    bool ok = false;
    const double zoom = settings.value(QStringLiteral("zoom")).toDouble(&ok);
    if (ok && zoom >= 0.25 && zoom <= 2.0) session.zoom = zoom;
    session.wholeMap = readBool(settings, QStringLiteral("wholeMap"), false);
    bool leftOk = false;
    bool topOk = false;
    const double left = settings.value(QStringLiteral("left")).toDouble(&leftOk);
    const double top = settings.value(QStringLiteral("top")).toDouble(&topOk);
    // Both coordinates count or neither does. The finite test is needed because std::clamp hands
    // NaN through; after it, -5 becomes 0 and 250000 becomes 100000.
    if (leftOk && topOk && std::isfinite(left) && std::isfinite(top))
        session.scroll = QPointF(std::clamp(left, 0.0, 100000.0), std::clamp(top, 0.0, 100000.0));
    session.grid = readBool(settings, QStringLiteral("grid"), false);
    session.quickBar = readBool(settings, QStringLiteral("quickBar"), true);
    for (const QVariant& pin : settings.value(QStringLiteral("pins")).toList())
        if (const std::optional<Area> area = areaFromNumber(pin))
            if (!session.pins.contains(*area)) session.pins.append(*area);
    session.mapMaximised = readBool(settings, QStringLiteral("maximised"), false);
    if (const std::optional<QRect> size =
            rectFromText(settings.value(QStringLiteral("maximisedSize")).toString()))
        session.maximisedSize = size->size();
    settings.endGroup();

    session.questProfile = settings.value(QStringLiteral("quests/profile")).toString();
    session.questEventList = readBool(settings, QStringLiteral("quests/eventList"), false);
    session.macroFile = settings.value(QStringLiteral("macros/file")).toString();
    return session;
}

bool writeSession(QSettings& settings, const StoredSession& session)
{
    // Without this, places and levels of windows no longer in the session would stay in the file
    // and come back at the next read.
    settings.clear();
    settings.setValue(QStringLiteral("version"), StoredSession::FormatVersion);
    for (auto place = session.places.cbegin(); place != session.places.cend(); ++place)
        settings.setValue(QStringLiteral("places/") + place.key(), rectText(place.value()));
    for (auto level = session.levels.cbegin(); level != session.levels.cend(); ++level)
        settings.setValue(QStringLiteral("levels/") + level.key(), level.value());
    settings.setValue(QStringLiteral("windows/open"), session.openWindows);

    settings.beginGroup(QStringLiteral("map"));
    settings.setValue(QStringLiteral("zoom"), session.zoom);
    settings.setValue(QStringLiteral("wholeMap"), session.wholeMap);
    settings.setValue(QStringLiteral("left"), session.scroll.x());
    settings.setValue(QStringLiteral("top"), session.scroll.y());
    settings.setValue(QStringLiteral("grid"), session.grid);
    settings.setValue(QStringLiteral("quickBar"), session.quickBar);
    QVariantList pins;
    // readSession uses this number as an index into AllAreas, so reordering the areas changes what
    // stored pins mean.
    for (Area area : session.pins)
        pins.append(int(areaIndex(area)));
    settings.setValue(QStringLiteral("pins"), pins);
    settings.setValue(QStringLiteral("maximised"), session.mapMaximised);
    if (session.maximisedSize.isValid())
        settings.setValue(QStringLiteral("maximisedSize"), rectText(QRect(QPoint(), session.maximisedSize)));
    settings.endGroup();

    settings.setValue(QStringLiteral("quests/profile"), session.questProfile);
    settings.setValue(QStringLiteral("quests/eventList"), session.questEventList);
    settings.setValue(QStringLiteral("macros/file"), session.macroFile);
    // QSettings otherwise writes at some later time; syncing first makes status() report a failed
    // write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

std::optional<StoredSession> readSessionFile(const QString& path)
{
    if (!QFile::exists(path)) return std::nullopt;
    QSettings settings(path, QSettings::IniFormat);
    return readSession(settings);
}

bool writeSessionFile(const QString& path, const StoredSession& session)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        // A damaged file is not merged into: it goes, and the new one takes
        // its place.
        QSettings existing(path, QSettings::IniFormat);
        // An absent file opens without error too and takes this way. A failed write returns false
        // from here and does not lead to the removal below.
        if (existing.status() == QSettings::NoError) return writeSession(existing, session);
    }
    // `existing` has gone out of scope by now, so it no longer holds the path while the file is
    // removed.
    QFile::remove(path);
    QSettings fresh(path, QSettings::IniFormat);
    return writeSession(fresh, session);
}

QString sessionFilePath(const zor::Installation& installation, const QString& userConfigFolder)
{
    const QString name = QStringLiteral("session.ini");
    // The profiles lie beside the program exactly when that folder is the
    // player's to write: the session follows them there.
    const QString programFolder = QDir(installation.dataFolder).absolutePath();
    // absolutePath() of the profile folder is its parent: with data in /games/zor and profiles in
    // /games/zor/quests both sides are equal. The match is by text; links are not resolved.
    if (installation.portable && QFileInfo(installation.questProfileFolder()).absolutePath() == programFolder)
        return QDir(programFolder).filePath(name);
    return QDir(userConfigFolder).filePath(name);
}

QRect bringOnScreen(const QRect& place, const QList<QRect>& screens)
{
    if (screens.isEmpty()) return place;
    // The title bar's strip must show enough to grab the window by it.
    constexpr int TitleHeight = 24;
    constexpr int GrabWidth = 64;
    const QRect titleBar(place.x(), place.y(), place.width(), TitleHeight);
    for (const QRect& screen : screens) {
        const QRect shown = titleBar.intersected(screen);
        // At least 12 of the strip's 24 rows must show, and 64 pixels across or the whole of a
        // narrower window. On a 1920-wide screen at 0, an 800-wide window at x 1856 shows 64 and
        // stays; at 1857 it shows too little. Each screen is judged alone.
        if (shown.width() >= std::min(GrabWidth, place.width()) && shown.height() >= TitleHeight / 2)
            return place;
    }
    const QRect& first = screens.first();
    // On a 1920 by 1080 screen at the origin, center() is (959, 539), so an 800 by 600 window goes
    // to (559, 239).
    QPoint topLeft = first.center() - QPoint(place.width() / 2, place.height() / 2);
    // A window larger than the screen shows its title bar.
    topLeft.setX(std::max(topLeft.x(), first.left()));
    topLeft.setY(std::max(topLeft.y(), first.top()));
    return QRect(topLeft, place.size());
}
