#pragma once

// The parts of an area map window, found by their object names as the
// player's tools find them (docs/object-names.md).

#include "Controls.h"
#include "areamaps/AreaMapWindow.h"
#include "areamaps/MapSwitcher.h"
#include "worldmap/MapLayers.h"

#include <QLabel>
#include <QPushButton>

namespace areaparts {

// The picture of level k: "stock1img".. and "cave1img".. on the levels of
// Dungeon 3 and Dungeon 4; the single maps have names of their own.
inline PictureLayer* pictureLayer(const AreaMapWindow* window, int level = 1)
{
    QString name;
    switch (window->area()) {
    case Area::Dungeon1:
        name = QStringLiteral("stock1");
        break;
    case Area::Dungeon3:
        name = QStringLiteral("stock%1img").arg(level);
        break;
    case Area::Dungeon4:
        name = QStringLiteral("cave%1img").arg(level);
        break;
    case Area::EmokIsland:
        name = QStringLiteral("insel");
        break;
    default:
        name = QStringLiteral("Image1");
        break;
    }
    return controls::find<PictureLayer>(window, name);
}

// The overlay layer of level k: "spawn" on a single map, "spawn1".. on levels.
inline OverlayLayer* overlayLayer(const AreaMapWindow* window, int level = 1)
{
    const QString name =
        window->levelCount() > 1 ? QStringLiteral("spawn%1").arg(level) : QStringLiteral("spawn");
    return controls::find<OverlayLayer>(window, name);
}

// Level k's button of Dungeon 3 ("stock1"..) or Dungeon 4 ("cave1"..).
inline QPushButton* levelButton(const AreaMapWindow* window, int level)
{
    const QString prefix =
        window->area() == Area::Dungeon4 ? QStringLiteral("cave") : QStringLiteral("stock");
    return controls::find<QPushButton>(window, prefix + QString::number(level));
}

inline MapSwitcher* switcher(const AreaMapWindow* window)
{
    return controls::find<MapSwitcher>(window, "switchframe1");
}

// The area's name above a window's map.
inline QLabel* titleLabel(const AreaMapWindow* window)
{
    return controls::find<QLabel>(controls::client(window), isTown(window->area())
                                                                ? QStringLiteral("Label2")
                                                                : QStringLiteral("Label1"));
}

} // namespace areaparts
