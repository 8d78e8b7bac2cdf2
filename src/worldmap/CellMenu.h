#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class QMenu;
class QWidget;

// The context menu of a map with "Copy cell": a right click on the map offers
// to put the grid cell the click names on the clipboard, in the readout's
// form ("E/5"), so players can pass a spot on ("meet at E/5"). Which cell a
// point names is the map's to say (the dot under the pointer, or the area's
// place on the world map); a point that names none gets no menu.
class CellMenu : public QObject {
    Q_OBJECT
public:
    // The cell a point of the watched widget names; empty for none.
    using CellAt = std::function<QString(QPoint widgetPoint)>;

    // Watches `map` for context menu requests; the menu is owned by `map`.
    CellMenu(QWidget* map, CellAt cellAt);

    // The menu for a point of the map, filled and not yet shown; nullptr
    // when the point names no cell. The map shows it at the pointer.
    QMenu* menuAt(QPoint widgetPoint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_map;
    CellAt m_cellAt;
    QMenu* m_menu = nullptr;
};
