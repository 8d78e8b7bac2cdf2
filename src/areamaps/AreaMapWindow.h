#pragma once

#include "MapSwitcher.h"
#include "common/ZorWindow.h"
#include "gamedata/Area.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

class CellMenu;
class MarkLayer;
class QLabel;
class QScrollBar;
class OverlayLayer;
class Zoom;
class PictureLayer;
class SpawnOverlay;

// The common shape of the town, dungeon and island windows: the map switcher
// at the top, the area's name in large letters, and per level a map picture
// with a spawn overlay on top. The single-map windows have one level; Dungeon 3
// and Dungeon 4 have several (see MultiLevelMapWindow).
//
// Ctrl+wheel over the map zooms it inside its box (100 % to 200 %, about the
// pointer); scroll bars then appear in the box, and the wheel scrolls the
// zoomed map. Closing the window returns it to 100 %.
//
// The area windows are kept by AreaWindows, which switches between them.
class AreaMapWindow : public ZorWindow {
    Q_OBJECT
public:
    struct Level {
        QString resource;    // JPEG picture resource
        QString pictureName; // object name of the picture
        QString overlayName; // object name of the overlay (spawn, spawn1, ...)
    };
    struct Layout {
        const char* objectName; // the window's object name
        QString caption;        // "Narootuh Map"
        QString title;          // name label text
        const char* titleName;  // object name of the name label
        QSize pictureSize;      // picture and overlay size
        QSize clientSize;
        std::vector<Level> levels;
    };

    AreaMapWindow(Area area, const Layout& layout, Prompts& prompts);

    Area area() const { return m_area; }
    int levelCount() const { return int(m_overlays.size()); }
    // The overlay of level k (1-based); single-map windows have level 1 only.
    SpawnOverlay* overlay(int level = 1) const;
    // Rings the dots in `boxes` (map coordinates) of level k for a moment,
    // as a result's new dots are ringed.
    void pulseDots(int level, const QList<QRect>& boxes);
    bool isPulsing(int level = 1) const;

    // The player's marks on level k, beneath its dots (hidden while empty),
    // and the level's context menu; nullptr for a level the window lacks.
    MarkLayer* markLayer(int level = 1) const;
    CellMenu* cellMenu(int level = 1) const;

    // clearSpawnOverlay on every overlay of the window, level 1 first.
    void clearOverlays();

    // Where level k is, as a dot's tooltip names it: the area's name, or the
    // floor or cave of a multi-level dungeon.
    virtual QString levelName(int level) const;

    static constexpr int TitlePixelSize = 32;

    // --- zoom ------------------------------------------------------------
    Zoom* zoom() const { return m_zoom; }
    // Zooms to `factor` keeping the map point under `anchor` (coordinates of
    // the map's box) in place; without an anchor, the box's centre.
    void zoomTo(double factor, QPoint anchor = QPoint(-1, -1));
    // The zoomed map's scroll position (zoomed pixels at the box's top-left corner).
    QPoint pan() const { return m_pan; }
    void setPan(QPoint pan);

signals:
    // The window was shown or hidden, or its close handling ran.
    void visibilityChanged();
    // The player changed a box of the window's switcher.
    void switchRequested(MapSwitcher::Box box, std::optional<Area> chosen);
    // The pointer moved over a window that follows it (Dungeon 2).
    void pointerMoved();

protected:
    // Puts the name label into its box, one line or wrapped, in bold letters
    // 32 pixels high where the face allows.
    void placeTitle(const QRect& box, bool wrap);
    MapSwitcher* switcher() const { return m_switcher; }
    OverlayLayer* overlayLayer(int level = 1) const;
    PictureLayer* pictureLayer(int level = 1) const;

    void buildContents() override;
    void handleShow() override;
    void handleClose() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    const Area m_area;
    const Layout m_layout;
    MapSwitcher* m_switcher = nullptr;
    QLabel* m_titleLabel = nullptr;
    std::vector<SpawnOverlay*> m_overlays;
    std::vector<OverlayLayer*> m_overlayLayers;
    std::vector<PictureLayer*> m_pictures;
    std::vector<MarkLayer*> m_markLayers;
    std::vector<CellMenu*> m_cellMenus;

private:
    // The map's box in client coordinates.
    QRect mapBox() const;
    void applyZoom();
    void ensureZoomBars();

    Zoom* m_zoom = nullptr;
    double m_shownZoom = 1.0;
    QPoint m_pan;
    QPoint m_zoomAnchor{-1, -1};
    QScrollBar* m_horizontalBar = nullptr;
    QScrollBar* m_verticalBar = nullptr;
    int m_wheelRemainder = 0;
};
