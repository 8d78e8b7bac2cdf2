#pragma once

#include "gamedata/Area.h"

#include <QList>
#include <QObject>
#include <QPoint>

#include <optional>

class AreaWindows;
class CellMenu;
class MarkBook;
class MarkLayer;
class QMenu;
class WorldMapView;

// The player's marks on the maps: every map (the world map, each area map's
// level) draws the book's marks that stand on it and follows the book's
// changes and whether it shows marks. Each map's context menu offers
// "Mark here…", which asks for a note and a colour and marks the point
// clicked; over a flag it offers "Edit mark…" and "Delete mark" instead.
class MapMarks : public QObject {
    Q_OBJECT
public:
    MapMarks(WorldMapView& worldMap, AreaWindows& areas, MarkBook& book, QObject* parent = nullptr);

private:
    // One map the marks are drawn on: the world map (no area) or a level.
    struct Map {
        std::optional<Area> area;
        int level = 1;
        MarkLayer* layer = nullptr;
    };

    void attach(const Map& map, CellMenu& menu);
    void addEntries(const Map& map, QMenu& menu, QPoint point);
    // Draws the book's marks on every map.
    void showMarks();
    void askForNewMark(const Map& map, QPoint mapPoint);
    void askToEdit(const Map& map, int id);

    MarkBook& m_book;
    QList<Map> m_maps;
};
