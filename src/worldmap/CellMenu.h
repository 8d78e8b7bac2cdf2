#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class QMenu;
class QWidget;

// The context menu of a map. "Copy cell" puts the grid cell a right click
// names on the clipboard, in the readout's form ("E/5"), so players can pass
// a spot on ("meet at E/5"). Which cell a point names is the map's to say
// (the dot under the pointer, or the area's place on the world map); a point
// that names none gets no "Copy cell". Other parts of the program add their
// own entries above it (the player's marks); a point with no entry at all
// gets no menu.
class CellMenu : public QObject {
    Q_OBJECT
public:
    // The cell a point of the watched widget names; empty for none.
    using CellAt = std::function<QString(QPoint widgetPoint)>;
    // Adds entries for a point of the map to the menu being filled.
    using Entries = std::function<void(QMenu& menu, QPoint widgetPoint)>;

    // Watches `map` for context menu requests; the menu is owned by `map`.
    CellMenu(QWidget* map, CellAt cellAt);

    // Offers the menu over another widget too, one lying exactly on the map
    // (the picture under a layer that is hidden at times).
    void alsoOver(QWidget* layer);
    void addEntries(Entries entries);

    // The menu for a point of the map, filled and not yet shown; nullptr
    // when it would be empty. The map shows it at the pointer.
    QMenu* menuAt(QPoint widgetPoint);

signals:
    // The menu is about to show at the pointer. It takes the pointer from
    // the map: the release of the button that asked for it goes to the menu.
    void aboutToPopUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_map;
    QList<QWidget*> m_alsoOver;
    CellAt m_cellAt;
    QList<Entries> m_entries;
    QMenu* m_menu = nullptr;
};
