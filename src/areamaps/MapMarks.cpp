/*
 * Joins the mark book to the maps' layers and context menus. The constructor registers the world
 * map and each level of the area windows, and from then on menu actions change only the book,
 * whose signals bring the change back to the layers. The layers are held as bare pointers and the
 * book by reference, so both must stay alive while those signals can arrive.
 */
#include "MapMarks.h"

#include "AreaMapWindow.h"
#include "AreaWindows.h"
#include "worldmap/CellMenu.h"
#include "worldmap/MarkBook.h"
#include "MarkDialog.h"
#include "worldmap/MarkLayer.h"
#include "worldmap/WorldMapView.h"

#include <QAction>
#include <QMenu>

MapMarks::MapMarks(WorldMapView& worldMap, AreaWindows& areas, MarkBook& book, QObject* parent)
    : QObject(parent)
    , m_book(book)
{
    attach({std::nullopt, 1, worldMap.markLayer()}, *worldMap.cellMenu());
    areas.forEach([this](AreaMapWindow& window) {
        for (int level = 1; level <= window.levelCount(); ++level)
            attach({window.area(), level, window.markLayer(level)}, *window.cellMenu(level));
    });
    connect(&m_book, &MarkBook::changed, this, &MapMarks::showMarks);
    connect(&m_book, &MarkBook::shownChanged, this, [this](bool shown) {
        for (const Map& map : std::as_const(m_maps))
            map.layer->setMarksShown(shown);
    });
    // The signal tells only of later switches, so the layers take the book's present state here.
    for (const Map& map : std::as_const(m_maps))
        map.layer->setMarksShown(m_book.isShown());
    showMarks();
}

void MapMarks::attach(const Map& map, CellMenu& menu)
{
    m_maps.append(map);
    // The map is captured by copy, because the constructor passes temporaries that are gone by the
    // time a menu opens.
    menu.addEntries([this, map](QMenu& entries, QPoint point) { addEntries(map, entries, point); });
}

void MapMarks::showMarks()
{
    // Each layer gets its full list again, so adding, editing and deleting need no separate
    // handling.
    for (const Map& map : std::as_const(m_maps))
        map.layer->setMarks(m_book.marksOn(map.area, map.level));
}

void MapMarks::addEntries(const Map& map, QMenu& menu, QPoint point)
{
    // The menu's points are those of the layers lying on the map, as are the
    // flags' (the world map's layers all start at its top-left corner).
    if (const std::optional<Mark> mark = map.layer->markAt(point)) {
        // Only the id is kept for the actions; the mark itself may change or go before one is
        // triggered.
        const int id = mark->id;
        QAction* edit = menu.addAction(QStringLiteral("Edit mark…"));
        edit->setObjectName(QStringLiteral("editMark"));
        connect(edit, &QAction::triggered, this, [this, map, id] { askToEdit(map, id); });
        QAction* remove = menu.addAction(QStringLiteral("Delete mark"));
        remove->setObjectName(QStringLiteral("deleteMark"));
        connect(remove, &QAction::triggered, this, [this, id] { m_book.remove(id); });
        return;
    }
    // Converted while the menu is being filled, so a later zoom or scroll does not shift the
    // place.
    const QPoint mapPoint = map.layer->mapPointAt(point);
    QAction* add = menu.addAction(QStringLiteral("Mark here…"));
    add->setObjectName(QStringLiteral("markHere"));
    connect(add, &QAction::triggered, this, [this, map, mapPoint] { askForNewMark(map, mapPoint); });
}

void MapMarks::askForNewMark(const Map& map, QPoint mapPoint)
{
    auto* dialog = new MarkDialog(MarkDialog::Purpose::Add, map.layer->window());
    // open() returns at once and nothing here keeps the dialog, so it has to delete itself when
    // closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The mark goes where the menu was opened, whatever the map does while
    // the note is written.
    const MarkPlace place{map.area, map.level, mapPoint};
    connect(dialog, &QDialog::accepted, this,
            [this, dialog, place] { m_book.add(place, dialog->note(), dialog->colour()); });
    dialog->open();
}

void MapMarks::askToEdit(const Map& map, int id)
{
    // Looked up afresh, so the dialog starts from the book's current note and colour; a mark
    // already deleted opens no dialog.
    const std::optional<Mark> mark = m_book.mark(id);
    if (!mark) return;
    auto* dialog = new MarkDialog(MarkDialog::Purpose::Edit, map.layer->window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setNote(mark->note);
    dialog->setColour(mark->colour);
    // Deleted meanwhile (from the marks window): nothing to change.
    connect(dialog, &QDialog::accepted, this,
            [this, dialog, id] { m_book.edit(id, dialog->note(), dialog->colour()); });
    dialog->open();
}
