/*
 * Catches context menu requests on the map and on layers added through alsoOver(), and answers
 * them with one menu refilled for the requested point. The event filter passes the point to
 * menuAt(), which runs the added fillers in order, appends the copy entry if the point names a
 * cell, and hands back the menu to pop up.
 */
#include "CellMenu.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QWidget>

CellMenu::CellMenu(QWidget* map, CellAt cellAt)
    : QObject(map)
    , m_map(map)
    , m_cellAt(std::move(cellAt))
{
    map->installEventFilter(this);
}

void CellMenu::alsoOver(QWidget* layer)
{
    m_alsoOver.append(layer);
    layer->installEventFilter(this);
}

void CellMenu::addEntries(Entries entries)
{
    m_entries.append(std::move(entries));
}

QMenu* CellMenu::menuAt(QPoint widgetPoint)
{
    if (!m_menu) {
        m_menu = new QMenu(m_map);
        m_menu->setObjectName(QStringLiteral("cellMenu"));
    }
    // The same menu object serves every request, so the entries of the last one must go first or
    // they would pile up.
    m_menu->clear();
    for (const Entries& entries : std::as_const(m_entries))
        entries(*m_menu, widgetPoint);
    const QString cell = m_cellAt(widgetPoint);
    if (!cell.isEmpty()) {
        if (!m_menu->isEmpty()) m_menu->addSeparator();
        QAction* copy = m_menu->addAction(QStringLiteral("Copy cell"));
        copy->setObjectName(QStringLiteral("copyCell"));
        copy->setToolTip(cell);
        // The text is captured by value, because the click comes after this call has returned.
        connect(copy, &QAction::triggered, this, [cell] { QGuiApplication::clipboard()->setText(cell); });
    }
    return m_menu->isEmpty() ? nullptr : m_menu;
}

bool CellMenu::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_map || m_alsoOver.contains(watched)) && event->type() == QEvent::ContextMenu) {
        auto* request = static_cast<QContextMenuEvent*>(event);
        // The widgets lie on one another: their points are the map's.
        if (QMenu* menu = menuAt(request->pos())) {
            emit aboutToPopUp();
            menu->popup(request->globalPos());
        }
        // Handled even when there is no menu, so the request does not travel on to a parent
        // widget.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
