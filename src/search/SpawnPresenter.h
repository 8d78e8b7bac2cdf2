#pragma once

#include "SearchCategory.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>

class AreaMapWindow;
class AreaWindows;
class GameData;
class Prompts;
class QWidget;
class SearchPanel;
class WorldMapView;

// Shows where monsters and NPCs are: red dots on the world map's overlay, or
// on the overlays of the area map windows, which open for them. Whoever shows
// a result calls here: the search panels, the drop generator.
class SpawnPresenter : public QObject {
    Q_OBJECT
public:
    SpawnPresenter(WorldMapView& worldMap, AreaWindows& areas, const GameData& data, Prompts& prompts,
                   QObject* parent = nullptr);

    // A result click on a monster: clears what is shown, then runs the spawn
    // row of every monster of that name, and rings the new dots for a moment.
    // False when the name is the data file's "Default" (the file lacked the
    // entry): the player is told so, with the window of `asking` as the
    // message's window, and nothing more is shown. `asking` is where the
    // player works (a search panel, a window): area windows that open for
    // the result keep clear of it where the screen has room.
    bool showMonster(const QString& name, QWidget* asking = nullptr);
    // The same for an NPC: one dot at its place, on its town's window or on
    // the world map.
    bool showNpc(const QString& name, QWidget* asking = nullptr);
    bool show(SearchCategory::Kind kind, const QString& name, QWidget* asking = nullptr);
    // Shows a name the player reached from elsewhere (a link, a find box) as
    // its result click would, and lets the search panels select it, so the
    // arrow keys go on from there.
    bool reveal(SearchCategory::Kind kind, const QString& name, QWidget* asking = nullptr);

    // Shows the results the panel's player chooses; a result that names no
    // entry of the data file empties the panel's list.
    // A panel also selects each name revealed.
    void showResultsOf(SearchPanel* panel);

    // Closes the area map windows (each runs its close handling, also when
    // hidden, so "Maps" unticks) and clears the world map's overlay.
    void clear();

    // Runs spawn row n (1..170): scrolls the world map to the row's view and
    // paints its dots on the world map, or shows the row's area window on its
    // front floor and paints the dots there; the window keeps clear of
    // `workingIn` as for showMonster(). Expects clear() to have run.
    void paintSpawnRow(int n, const QWidget* workingIn = nullptr);

signals:
    // A name was shown through reveal().
    void revealed(SearchCategory::Kind kind, const QString& name);

private:
    // One NPC's dot; false when its place is not a number (the player was
    // told), which ends the result's painting.
    bool paintNpc(int number, const QString& name, const QWidget* workingIn);
    // Runs a result's painting and rings what it painted.
    void paintAndPulse(const std::function<void()>& paint);
    void notePainted(AreaMapWindow* window, int level, const QList<QRect>& boxes);
    bool rejectDefault(const QString& name, const QString& message, QWidget* asking);
    bool toCoordinate(const QString& text, int& value);

    WorldMapView& m_worldMap;
    AreaWindows& m_areas;
    const GameData& m_data;
    Prompts& m_prompts;

    // While a result's painting runs, what it paints is noted here to be
    // ringed once all is painted: on the world map, or on a level of an area
    // window.
    struct Painted {
        bool worldMap = false;
        QPointer<AreaMapWindow> window;
        int level = 1;
        QList<QRect> boxes;
    };
    bool m_notingPainted = false;
    QList<Painted> m_painted;
};
