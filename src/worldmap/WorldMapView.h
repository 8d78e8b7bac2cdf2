#pragma once

#include "gamedata/Area.h"
#include "worldmap/JpegImage.h"
#include "worldmap/MapTiles.h"

#include <QPoint>
#include <QRect>
#include <QScrollArea>
#include <array>
#include <optional>

class CellMenu;
class MarkLayer;
class MarkerLabel;
class MarkerPin;
class OverlayLayer;
class PictureLayer;
class SpawnOverlay;
class Zoom;

// The world map: a scrollable view of the 1280 x 1908 map picture with the grid
// and the spawn overlay lying on it, and the pins of the six towns and four
// dungeons with their hover labels. It scrolls by wheel (20 pixels a notch,
// only while its window is active) and by dragging, and reports the grid
// cell under the pointer and clicks on the pins; the window that holds it
// decides what they mean.
//
// The map zooms (Ctrl+wheel at the pointer, or in steps about the view's
// centre) from the whole map up to 200 %: picture, grid and dots are drawn
// at the zoom, the pins keep their size and stand on their places, and the
// readout still names the map cell under the pointer. The wheel and dragging
// scroll in screen pixels at any zoom. At 100 % nothing differs from a map
// without zoom. Below 50 % the grid shows its lines and edge labels only.
//
// A pin's label stands wholly inside the view (on the pin's other side, or
// moved up or down, at the view's edges) and goes as soon as the pointer
// leaves the pin. When the map moves under a pointer that stays put (wheel,
// zoom, scroll bar, menu), the readout names the cell now under it.
class WorldMapView : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int MapWidth = 1280;
    static constexpr int MapHeight = 1908;
    static constexpr int OverlayHeight = 1700;
    static constexpr int PlaceCount = 10;

    // Starts decoding the tiles of the view's first frame, at 100 % from the
    // map's top-left corner, for a view of `size` on a screen of `ratio`:
    // the program calls this first thing, so they decode while it builds
    // its windows, and gives them to the view it builds.
    static MapTiles::DecodesAhead startDecodingFirstView(QSize size, double ratio);

    explicit WorldMapView(QWidget* parent = nullptr, MapTiles::DecodesAhead tilesAhead = {});

    PictureLayer* mapPicture() const { return m_mapPicture; }
    OverlayLayer* gridLayer() const { return m_gridLayer; } // hidden at start
    OverlayLayer* spawnLayer() const { return m_spawnLayer; }
    SpawnOverlay* spawnOverlay() const { return m_spawnOverlay; }
    SpawnOverlay* gridOverlay() const { return m_gridOverlay; }
    // The player's marks, between the grid and the dots (hidden while empty).
    MarkLayer* markLayer() const { return m_markLayer; }
    // The map's context menu, over the spawn layer and the picture below it.
    CellMenu* cellMenu() const { return m_cellMenu; }

    // Scroll positions: V and H are the map coordinates at the top-left corner
    // of the viewport, clamped to the scroll range.
    int scrollV() const;
    int scrollH() const;
    void setScrollV(int value);
    void setScrollH(int value);
    // Shows a map view given by its top-left corner (map coordinates, as for
    // setScrollV and setScrollH). At 100 % that is exactly the corner; at other
    // zooms the view is centred on `focus` (the dots or the pin the view is
    // for), or on the middle of the 100 % view when it is empty.
    void showMapView(QPoint topLeft, const QRect& focus = QRect());
    // Scrolls so that `area` (map coordinates) lies in the middle of the view
    // at the current zoom, as far as the map reaches, and rings its outline
    // for a moment.
    void showArea(const QRect& area);

    // --- zoom ------------------------------------------------------------
    Zoom* zoom() const { return m_zoom; }
    double zoomFactor() const;
    // Zooms to `factor` keeping the map point under `anchor` (viewport
    // coordinates) in its place; without an anchor, the view's centre.
    void zoomTo(double factor, std::optional<QPoint> anchor = std::nullopt);
    void zoomIn();
    void zoomOut();
    void resetZoom();
    void showWholeMap();
    // The map point under a point of the map's layers (widget pixels).
    QPoint mapPointAt(QPoint layerPoint) const;

    // Every pixel of the spawn overlay becomes white, that is, empty.
    void clearSpawnOverlay();

    // Shows or hides the grid; its picture is loaded the first time it shows.
    void setGridShown(bool shown);
    bool isGridShown() const;

    // The pins of the six towns and four dungeons, hidden at first, with the
    // hover labels that name them (markerPlaces). E-Mok Island has none.
    void setPinShown(Area area, bool shown);
    // Shows the place of the area's pin: the view the View menu's item gives
    // (at other zooms centred on the pin).
    void showPinPlace(Area area);
    void hidePinLabel(Area area);
    // Hides all ten hover labels.
    void hideMarkerLabels();

    // Pointer handlers of the layers (map coordinates) and the pins (the
    // pin's own coordinates).
    void startDrag(QPoint position);
    void endDrag(QPoint position);
    void dragOrTrack(QPoint position);
    void trackPointerOnPicture(QPoint position);
    void hoverMarker(Area area, QPoint position);
    void clickMarker(Area area);

signals:
    // The grid readout for the status bar changed.
    void readoutChanged(const QString& text);
    // A pin was clicked where its picture is.
    void placeClicked(Area area);
    // The zoom changed (1.0 is 100 %).
    void zoomChanged(double factor);
    // The map picture could not be shown; the message names the picture.
    void pictureFailed(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMarkers();
    void wheelNotches(int notches);
    void wheelZoom(const QWheelEvent& wheel);
    // Scrolls by screen pixels, whatever the zoom.
    void scrollScreenBy(int dx, int dy);
    // Lays the layers and pins out for the zoom, keeping the map point under
    // the pending anchor in place.
    void applyZoom();
    void placeMarkers();
    // Puts a pin's label beside it, wholly inside the part of the map on screen.
    void placePinLabel(int index);
    // The map moved under a pointer that did not: the readout names the cell
    // now under it, and a label whose pin left the pointer goes.
    void followStillPointer();
    // The grid readout for a point of the viewport.
    QString readoutAt(QPoint viewportPoint) const;
    void updateWholeFactor();

    // Dragging the map with a button held on the spawn overlay.
    struct DragState {
        bool down = false;
        int lastX = 0;
        int lastY = 0;
    } m_drag;
    // Town and dungeon pins with their hover labels, in the order of
    // markerPlaces: the six towns, then Dungeon 1 to 4.
    std::array<MarkerPin*, PlaceCount> m_pins{};
    std::array<MarkerLabel*, PlaceCount> m_pinLabels{};
    SpawnOverlay* m_spawnOverlay = nullptr;
    SpawnOverlay* m_gridOverlay = nullptr;
    PictureLayer* m_mapPicture = nullptr;
    OverlayLayer* m_gridLayer = nullptr;
    OverlayLayer* m_spawnLayer = nullptr;
    MarkLayer* m_markLayer = nullptr;
    CellMenu* m_cellMenu = nullptr;
    int m_wheelRemainder = 0;
    Zoom* m_zoom = nullptr;
    double m_shownZoom = 1.0;
    std::optional<QPoint> m_zoomAnchor;
    Qt::Alignment m_normalAlignment;
};
