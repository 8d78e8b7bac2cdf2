#pragma once

#include "JpegImage.h"
#include "TilePyramid.h"

#include <QCache>
#include <QFutureWatcher>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QSet>

#include <functional>

class QPainter;

// The tiles of a map picture (see zor::TilePyramid) as a view paints them:
// only the tiles of the level the view's scale asks for that lie in view,
// and a margin around it, are decoded, on Qt's thread pool. Decoded tiles
// stay in a cache bounded in bytes that holds a few views' worth, and the
// coarsest level is kept whole (it is small), so that while a tile decodes
// the nearest coarser tile at hand is drawn in its place, scaled: the map
// never shows a blank square.
class MapTiles : public QObject {
    Q_OBJECT
public:
    // Starts the decode of one tile of the given size; zor::startDecoding
    // when not given.
    using StartDecode = std::function<QFuture<zor::DecodedPicture>(const QString& path, QSize size)>;
    // Tile decodes started before the view exists, by tile path: the
    // program starts its first frame's tiles while it builds its windows.
    using DecodesAhead = QHash<QString, QFuture<zor::DecodedPicture>>;

    // Starts decoding, on the pool, what the first paint of a view
    // `viewSize` widget pixels large waits for (see paint()): its tiles in
    // view.
    static DecodesAhead startDecodingView(const zor::TilePyramid& pyramid, QSize viewSize, double zoom,
                                          QPoint offset, double ratio, const StartDecode& startDecode = {});

    // The first paint takes the tiles it needs from `ahead` instead of
    // starting them again, and drops the rest (a view other than the one
    // they were started for).
    explicit MapTiles(zor::TilePyramid pyramid, StartDecode startDecode = {}, DecodesAhead ahead = {},
                      QObject* parent = nullptr);
    // Decodes still running finish on the pool on their own; those not yet
    // begun are dropped. Nothing waits for them.
    ~MapTiles() override;

    const zor::TilePyramid& pyramid() const { return m_pyramid; }

    // Paints the widget rectangle `area` of a view that shows map point
    // (p + offset) / zoom at widget point p, on a screen of `ratio` device
    // pixels per widget pixel. The paints of the first frame (those before
    // the program handles events again) wait for the tiles they show; the
    // coarsest level and a margin start decoding right after them, and
    // later paints never wait.
    void paint(QPainter& painter, const QRect& area, double zoom, QPoint offset, double ratio);

    bool isDecoding() const { return !m_decodes.isEmpty(); }
    // How many tile decodes were started.
    int decodeCount() const { return m_decodeCount; }
    // The bytes of decoded tiles held now.
    qint64 heldBytes() const;

signals:
    // A tile arrived: the view repaints.
    void tileReady();
    // A tile could not be decoded: the message names it. Sent once, queued.
    void decodeFailed(const QString& message);

private:
    using Key = quint32;
    static Key keyOf(int level, QPoint tile)
    {
        return Key(level) << 24 | Key(tile.y()) << 12 | Key(tile.x());
    }
    const QImage* tile(int level, QPoint tile) const;
    void request(int level, QPoint tile);
    void requestAll(int level, const QRect& tiles);
    void finishNow(Key key);
    void take(Key key, const zor::DecodedPicture& decoded);
    // Draws the part of `tile` of `level` from its nearest coarser tile at
    // hand; false when none is.
    bool drawCoarser(QPainter& painter, int level, QPoint tile, const QRectF& target);

    zor::TilePyramid m_pyramid;
    StartDecode m_startDecode;
    DecodesAhead m_ahead;
    // The coarsest level, kept whole: the last fallback of every tile.
    QHash<Key, QImage> m_coarsest;
    // The other levels' tiles, cost in kilobytes. Its bound follows the
    // view: a few times the tiles a view shows, and at least MinimumKilobytes.
    static constexpr int MinimumKilobytes = 6 * 1024;
    static constexpr int ViewsKept = 2;
    QCache<Key, QImage> m_tiles{MinimumKilobytes};
    QHash<Key, QFutureWatcher<zor::DecodedPicture>*> m_decodes;
    QSet<Key> m_broken;
    // The tiles around the last view painted, in its level.
    int m_marginLevel = 0;
    QRect m_margin;
    // Every paint until events run again belongs to the first frame: a
    // window shown and then resized at once paints twice before it is seen.
    enum class Stage { NotPainted, FirstFrame, Shown };
    Stage m_stage = Stage::NotPainted;
    bool m_failureTold = false;
    int m_decodeCount = 0;
};
