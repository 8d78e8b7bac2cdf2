#pragma once

#include <QPoint>
#include <QScrollArea>
#include <array>

class MarkerLabel;
class MarkerPin;
class OverlayLayer;
class PictureLayer;
class SpawnOverlay;

// The world map: a scrollable view of the 1280 x 1908 map picture with the grid
// and the spawn overlay lying on it, and the pins of the six towns and four
// dungeons with their hover labels. It scrolls by wheel (20 pixels a notch,
// only while its window is active) and by dragging, and reports the grid
// cell under the pointer and clicks on the pins; the window that holds it
// decides what they mean.
class WorldMapView : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int MapWidth = 1280;
    static constexpr int MapHeight = 1908;
    static constexpr int OverlayHeight = 1700;
    static constexpr int PlaceCount = 10;

    explicit WorldMapView(QWidget* parent = nullptr);

    // Starts decoding the map picture in a thread of its own; the view's
    // first paint takes the result. The program calls this first thing, so
    // the decode runs while the windows are built.
    static void startDecodingPicture();

    PictureLayer* mapPicture() const { return m_mapPicture; }
    OverlayLayer* gridLayer() const { return m_gridLayer; } // hidden at start
    OverlayLayer* spawnLayer() const { return m_spawnLayer; }
    SpawnOverlay* spawnOverlay() const { return m_spawnOverlay; }
    SpawnOverlay* gridOverlay() const { return m_gridOverlay; }

    // Scroll positions: V and H are the map coordinates at the top-left corner
    // of the viewport, clamped to the scroll range.
    int scrollV() const;
    int scrollH() const;
    void setScrollV(int value);
    void setScrollH(int value);

    // Every pixel of the spawn overlay becomes white, that is, empty.
    void clearSpawnOverlay();

    // Shows or hides the grid; its picture is loaded the first time it shows.
    void setGridShown(bool shown);
    bool isGridShown() const;

    // Town and dungeon pins with their hover labels, in the order of
    // markerPlaces: the six towns, then Dungeon 1 to 4.
    std::array<MarkerPin*, PlaceCount> markers{};
    std::array<MarkerLabel*, PlaceCount> markerLabels{};
    // Hides all ten hover labels.
    void hideMarkerLabels();

    // Dragging the map with a button held on the spawn overlay.
    struct DragState {
        bool down = false;
        int lastX = 0;
        int lastY = 0;
    } dragState;

    // Pointer handlers of the layers (map coordinates).
    void startDrag(QPoint position);
    void endDrag(QPoint position);
    void dragOrTrack(QPoint position);
    void trackPointerOnPicture(QPoint position);
    void hoverMarker(int index, QPoint position);
    void clickMarker(int index);

signals:
    // The grid readout for the status bar changed.
    void readoutChanged(const QString& text);
    // A pin was clicked where its picture is (index as for markers).
    void placeClicked(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMarkers();
    void wheelNotches(int notches);

    SpawnOverlay* m_spawnOverlay = nullptr;
    SpawnOverlay* m_gridOverlay = nullptr;
    PictureLayer* m_mapPicture = nullptr;
    OverlayLayer* m_gridLayer = nullptr;
    OverlayLayer* m_spawnLayer = nullptr;
    int m_wheelRemainder = 0;
};
