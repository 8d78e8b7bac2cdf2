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

QMenu* CellMenu::menuAt(QPoint widgetPoint)
{
    const QString cell = m_cellAt(widgetPoint);
    if (cell.isEmpty()) return nullptr;
    if (!m_menu) {
        m_menu = new QMenu(m_map);
        m_menu->setObjectName(QStringLiteral("cellMenu"));
    }
    m_menu->clear();
    QAction* copy = m_menu->addAction(QStringLiteral("Copy cell"));
    copy->setObjectName(QStringLiteral("copyCell"));
    copy->setToolTip(cell);
    connect(copy, &QAction::triggered, this, [cell] { QGuiApplication::clipboard()->setText(cell); });
    return m_menu;
}

bool CellMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_map && event->type() == QEvent::ContextMenu) {
        auto* request = static_cast<QContextMenuEvent*>(event);
        if (QMenu* menu = menuAt(request->pos())) menu->popup(request->globalPos());
        return true;
    }
    return QObject::eventFilter(watched, event);
}
