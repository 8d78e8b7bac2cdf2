#pragma once

#include "common/ZorWindow.h"
#include "worldmap/MarkBook.h"

#include <QList>
#include <QString>

#include <memory>

class AreaWindows;
class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class WorldMapView;

// The player's marks in a list: each mark's note, the map or floor it stands
// on and its cell of the world map. Double-click or Enter shows a mark on its
// map; marks are deleted here too, exported to a file and imported from one,
// and "Show marks" turns the flags on all maps on and off.
class MarksWindow : public ZorWindow {
    Q_OBJECT
public:
    MarksWindow(MarkBook& book, WorldMapView& worldMap, AreaWindows& areas, Prompts& prompts);
    ~MarksWindow() override;

    // Where a mark stands, as the list names it: "World map", the area's
    // name, or a floor or cave of a dungeon as its dots' tooltips name it.
    QString placeName(const MarkPlace& place) const;
    // The world map's cell of a mark ("E/5"): its own on the world map, the
    // cell of the area's pin for an area; empty for the island, which has no pin.
    static QString cellName(const MarkPlace& place);

    // Shows the mark: the world map scrolls it into view, an area's window
    // opens at its floor; the mark's spot is ringed for a moment.
    void showMark(int id);
    // Deletes the marks selected in the list; several are asked about once.
    void deleteSelected();
    // Writes every mark to a file the player chooses.
    void exportMarks();
    // Adds the marks of a file the player chooses that are not held yet, and
    // tells how many were added.
    void importMarks();

    // The ids of the marks selected in the list, in the list's order.
    QList<int> selectedIds() const;

protected:
    void buildContents() override;

private:
    struct Contents;
    Contents& contents();
    // Fills the list from the book, keeping the selection where it can.
    void refill(const QList<int>& select = {}, int currentRow = -1);
    void updateButtons();
    QString askedFolder() const;

    MarkBook& m_book;
    WorldMapView& m_worldMap;
    AreaWindows& m_areas;
    std::unique_ptr<Contents> m_contents;
    // The folder of the last export or import, offered next time.
    QString m_lastFolder;
    bool m_deleting = false;
};
