#include "MapTiles.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {
using zor::TilePyramid;

// Tiles decoded beyond the view's edge, in level pixels: a short pan finds
// them at hand, and the first frame's memory stays close to what it shows.
constexpr int Margin = TilePyramid::TileSize / 4;
const QColor Missing(0x40, 0x40, 0x40);

// The level pixels of a map rectangle.
QRect levelPixels(const QRectF& map, int level)
{
    const double f = TilePyramid::factor(level);
    return QRectF(map.x() * f, map.y() * f, map.width() * f, map.height() * f).toAlignedRect();
}

// The level a view paints and the map rectangle of its widget area.
struct ViewPlace {
    int level;
    QRectF map;
};

ViewPlace placeOf(const QRect& area, double zoom, QPoint offset, double ratio)
{
    return {TilePyramid::levelFor(zoom * ratio),
            QRectF((area.x() + offset.x()) / zoom, (area.y() + offset.y()) / zoom, area.width() / zoom,
                   area.height() / zoom)};
}
} // namespace

MapTiles::DecodesAhead MapTiles::startDecodingView(const zor::TilePyramid& pyramid, QSize viewSize,
                                                   double zoom, QPoint offset, double ratio,
                                                   const StartDecode& startDecode)
{
    DecodesAhead ahead;
    auto start = [&](int level, const QRect& tiles) {
        for (int row = tiles.top(); row <= tiles.bottom(); ++row)
            for (int column = tiles.left(); column <= tiles.right(); ++column) {
                const QPoint at(column, row);
                const QString path = pyramid.tilePath(level, at);
                const QSize size = pyramid.tileRect(level, at).size();
                if (!ahead.contains(path))
                    ahead.insert(path,
                                 startDecode ? startDecode(path, size) : zor::startDecoding(path, size));
            }
    };
    const ViewPlace place = placeOf(QRect(QPoint(), viewSize), zoom, offset, ratio);
    start(place.level, pyramid.tilesCovering(place.level, levelPixels(place.map, place.level)));
    return ahead;
}

MapTiles::MapTiles(zor::TilePyramid pyramid, StartDecode startDecode, DecodesAhead ahead, QObject* parent)
    : QObject(parent)
    , m_pyramid(std::move(pyramid))
    , m_startDecode(std::move(startDecode))
    , m_ahead(std::move(ahead))
{
    if (!m_startDecode)
        m_startDecode = [](const QString& path, QSize size) { return zor::startDecoding(path, size); };
}

MapTiles::~MapTiles()
{
    for (QFutureWatcher<zor::DecodedPicture>* decode : std::as_const(m_decodes))
        decode->future().cancel();
    for (QFuture<zor::DecodedPicture>& decode : m_ahead)
        decode.cancel();
}

qint64 MapTiles::heldBytes() const
{
    qint64 bytes = 0;
    for (const QImage& image : m_coarsest)
        bytes += image.sizeInBytes();
    for (const Key& key : m_tiles.keys())
        bytes += m_tiles.object(key)->sizeInBytes();
    return bytes;
}

const QImage* MapTiles::tile(int level, QPoint tile) const
{
    const Key key = keyOf(level, tile);
    if (level == 0) {
        auto it = m_coarsest.constFind(key);
        return it == m_coarsest.constEnd() ? nullptr : &*it;
    }
    return m_tiles.object(key);
}

void MapTiles::request(int level, QPoint at)
{
    const Key key = keyOf(level, at);
    if (m_decodes.contains(key) || m_broken.contains(key) || tile(level, at)) return;
    ++m_decodeCount;
    const QString path = m_pyramid.tilePath(level, at);
    QFuture<zor::DecodedPicture> decode = m_ahead.take(path);
    if (!decode.isValid()) decode = m_startDecode(path, m_pyramid.tileRect(level, at).size());
    auto* watcher = new QFutureWatcher<zor::DecodedPicture>(this);
    m_decodes.insert(key, watcher);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, key, watcher] {
        if (m_decodes.value(key) != watcher) return; // taken by finishNow()
        finishNow(key);
        emit tileReady();
    });
    watcher->setFuture(decode);
}

void MapTiles::requestAll(int level, const QRect& tiles)
{
    for (int row = tiles.top(); row <= tiles.bottom(); ++row)
        for (int column = tiles.left(); column <= tiles.right(); ++column)
            request(level, QPoint(column, row));
}

void MapTiles::finishNow(Key key)
{
    QFutureWatcher<zor::DecodedPicture>* watcher = m_decodes.take(key);
    if (!watcher) return;
    QFuture<zor::DecodedPicture> decode = watcher->future();
    watcher->deleteLater();
    // A decode not yet begun runs here rather than waiting for the pool.
    decode.waitForFinished();
    if (decode.isValid() && decode.resultCount() > 0) {
        take(key, decode.result());
    } else {
        const int level = int(key >> 24);
        const QPoint at(int(key & 0xfff), int((key >> 12) & 0xfff));
        zor::DecodedPicture none;
        none.error =
            QStringLiteral("The picture \"%1\" could not be decoded.").arg(m_pyramid.tilePath(level, at));
        take(key, none);
    }
}

void MapTiles::take(Key key, const zor::DecodedPicture& decoded)
{
    if (!decoded.ok()) {
        // The coarser tiles stand in for a broken one; the player hears of
        // the first, not of every tile of a damaged installation.
        m_broken.insert(key);
        if (!std::exchange(m_failureTold, true))
            QMetaObject::invokeMethod(
                this, [this, message = decoded.error] { emit decodeFailed(message); }, Qt::QueuedConnection);
        return;
    }
    if ((key >> 24) == 0)
        m_coarsest.insert(key, decoded.image);
    else
        m_tiles.insert(key, new QImage(decoded.image), std::max(1, int(decoded.image.sizeInBytes() / 1024)));
}

bool MapTiles::drawCoarser(QPainter& painter, int level, QPoint at, const QRectF& target)
{
    const QRect area = m_pyramid.tileRect(level, at);
    for (int coarser = level - 1; coarser >= 0; --coarser) {
        // Each level has twice the pixels of the one below it, so a tile
        // lies within one tile of every coarser level.
        const int shrink = 1 << (level - coarser);
        const QPoint holder(at.x() / shrink, at.y() / shrink);
        const QImage* image = tile(coarser, holder);
        if (!image) continue;
        const QRectF source(QPointF(area.topLeft()) / shrink - QPointF(holder * TilePyramid::TileSize),
                            QSizeF(area.size()) / shrink);
        painter.drawImage(target, *image, source);
        return true;
    }
    return false;
}

void MapTiles::paint(QPainter& painter, const QRect& area, double zoom, QPoint offset, double ratio)
{
    const auto [level, map] = placeOf(area, zoom, offset, ratio);
    const double f = TilePyramid::factor(level);
    const QRect inView = m_pyramid.tilesCovering(level, levelPixels(map, level));

    // A few views of this size stay decoded; a small repaint leaves the
    // bound where a full one put it.
    constexpr int TileKilobytes = TilePyramid::TileSize * TilePyramid::TileSize * 4 / 1024;
    const int viewKilobytes = (inView.width() + 1) * (inView.height() + 1) * TileKilobytes;
    if (ViewsKept * viewKilobytes > m_tiles.maxCost()) m_tiles.setMaxCost(ViewsKept * viewKilobytes);

    const bool firstFrame = m_stage != Stage::Shown;
    if (firstFrame) {
        // The first frame shows the map sharp: it waits for its own tiles,
        // decoded on the pool and on this thread at once, and for nothing
        // else.
        requestAll(level, inView);
        for (Key key : m_decodes.keys())
            finishNow(key);
        // Decodes started ahead for another view are not waited for.
        for (QFuture<zor::DecodedPicture>& decode : m_ahead)
            decode.cancel();
        m_ahead.clear();
    }

    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int row = inView.top(); row <= inView.bottom(); ++row)
        for (int column = inView.left(); column <= inView.right(); ++column) {
            const QPoint at(column, row);
            const QRect pixels = m_pyramid.tileRect(level, at);
            const QRectF target(pixels.x() / f * zoom - offset.x(), pixels.y() / f * zoom - offset.y(),
                                pixels.width() / f * zoom, pixels.height() / f * zoom);
            if (const QImage* image = tile(level, at)) {
                painter.drawImage(target, *image, QRectF(image->rect()));
                continue;
            }
            request(level, at);
            if (!drawCoarser(painter, level, at, target)) painter.fillRect(target, Missing);
        }
    const QRect margin =
        m_pyramid.tilesCovering(level, levelPixels(map, level).adjusted(-Margin, -Margin, Margin, Margin));
    m_marginLevel = level;
    m_margin = margin;
    if (!firstFrame) {
        requestAll(level, margin);
        return;
    }
    if (std::exchange(m_stage, Stage::FirstFrame) == Stage::FirstFrame) return;
    // The coarsest level, which stands in for every tile from now on, and
    // the first frame's margin decode once the program has shown that frame
    // and handles events, so that they do not compete with it; the margin
    // is the one of the view shown then, which may have moved.
    QTimer::singleShot(0, this, [this] {
        m_stage = Stage::Shown;
        requestAll(0, QRect(QPoint(), m_pyramid.tileCount(0)));
        requestAll(m_marginLevel, m_margin);
    });
}
