// The world map drawn from its tiles: every view shows the map's own picture
// at that place (the whole picture's decode, within what JPEG's re-encoding
// of a tile changes), at every level, corner and edge and at scale 2; while
// a tile decodes its coarser level stands in for it; a tile that cannot be
// decoded is told once; the decoded tiles stay within a bound in bytes; and
// a view that goes leaves its decodes behind without waiting for them; the
// first frame takes the decodes started ahead for it and drops the others.

#include "worldmap/JpegImage.h"
#include "worldmap/MapLayers.h"
#include "worldmap/MapTiles.h"

#include <QPainter>
#include <QPromise>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include <memory>

namespace {

const QSize WorldSize(1280, 1908);
const zor::TilePyramid World{QStringLiteral(":/assets/world"), WorldSize};

// The picture shrunk by `scale`, each pixel the mean of its block, as the
// picture generator makes the smaller levels.
QImage shrunk(const QImage& picture, int scale)
{
    QImage small(picture.width() / scale, picture.height() / scale, QImage::Format_RGB32);
    const int n = scale * scale;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (int j = 0; j < scale; ++j)
                for (int i = 0; i < scale; ++i) {
                    const QRgb p = picture.pixel(x * scale + i, y * scale + j);
                    r += qRed(p);
                    g += qGreen(p);
                    b += qBlue(p);
                }
            small.setPixel(x, y, qRgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n));
        }
    return small;
}

// The whole map's picture at a level, decoded whole: the large picture at
// 200 %, the picture itself at 100 %, and its pixel means below.
const QImage& wholeLevel(int percent)
{
    static const QImage normal = zor::loadJpeg(QStringLiteral(":/assets/world.jpg"), WorldSize).image;
    static const QImage large = zor::loadJpeg(QStringLiteral(":/assets/world@2x.jpg"), WorldSize * 2).image;
    static const QImage half = shrunk(normal, 2);
    static const QImage quarter = shrunk(normal, 4);
    return percent == 200 ? large : percent == 100 ? normal : percent == 50 ? half : quarter;
}

struct Difference {
    double mean = 0;     // per channel, 0 .. 255
    double farShare = 0; // share of pixels with a channel more than Far apart
    static constexpr int Far = 32;
};

Difference differenceOf(const QImage& a, const QImage& b)
{
    Difference d;
    if (a.size() != b.size()) return {255, 1};
    qint64 sum = 0, far = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int dr = std::abs(qRed(p) - qRed(q)), dg = std::abs(qGreen(p) - qGreen(q)),
                      db = std::abs(qBlue(p) - qBlue(q));
            sum += dr + dg + db;
            if (std::max({dr, dg, db}) > Difference::Far) ++far;
        }
    const double pixels = double(a.width()) * a.height();
    d.mean = sum / (3 * pixels);
    d.farShare = far / pixels;
    return d;
}

// What the tiles paint of a view `size` widget pixels large, on a screen of
// `ratio`, in device pixels.
QImage painted(MapTiles& tiles, QSize size, double zoom, QPoint offset, double ratio = 1.0)
{
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    tiles.paint(painter, QRect(QPoint(), size), zoom, offset, ratio);
    painter.end();
    image.setDevicePixelRatio(1.0);
    return image;
}

// Tiles whose decodes the test finishes itself, except the coarsest level's,
// which decode at once.
struct HeldDecodes {
    QList<std::shared_ptr<QPromise<zor::DecodedPicture>>> promises;
    QStringList paths;
    QList<QSize> sizes;

    MapTiles::StartDecode starter()
    {
        return [this](const QString& path, QSize size) {
            if (path.contains(QLatin1String("/25/"))) return zor::startDecoding(path, size);
            auto promise = std::make_shared<QPromise<zor::DecodedPicture>>();
            promise->start();
            promises.append(promise);
            paths.append(path);
            sizes.append(size);
            return promise->future();
        };
    }
    void finishAll()
    {
        for (int i = 0; i < promises.size(); ++i) {
            promises[i]->addResult(zor::loadJpeg(paths[i], sizes[i]));
            promises[i]->finish();
        }
    }
};

} // namespace

class TestMapTiles : public QObject {
    Q_OBJECT
private slots:
    void viewsShowTheWholePicture_data();
    void viewsShowTheWholePicture();
    void coarserLevelStandsInWhileATileDecodes();
    void everyPaintBeforeEventsRunIsSharp();
    void brokenTileIsToldOnceAndCoveredByACoarserOne();
    void panningTheWholeMapKeepsTheTilesBounded();
    void aViewThatGoesLeavesItsDecodes();
    void firstFrameTakesTheDecodesStartedAhead();
};

void TestMapTiles::viewsShowTheWholePicture_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<int>("percent");
    const QSize view(300, 200);
    QTest::newRow("100 %, top-left corner") << 1.0 << 1.0 << QPoint(0, 0) << 100;
    QTest::newRow("100 %, across tile edges") << 1.0 << 1.0 << QPoint(200, 230) << 100;
    QTest::newRow("100 %, bottom-right corner")
        << 1.0 << 1.0 << QPoint(1280 - view.width(), 1908 - view.height()) << 100;
    QTest::newRow("200 %, right edge") << 2.0 << 1.0 << QPoint(2560 - view.width(), 1000) << 200;
    QTest::newRow("200 %, bottom edge") << 2.0 << 1.0 << QPoint(700, 3816 - view.height()) << 200;
    QTest::newRow("50 %, bottom-left corner") << 0.5 << 1.0 << QPoint(0, 954 - view.height()) << 50;
    QTest::newRow("25 %, whole width") << 0.25 << 1.0 << QPoint(10, 100) << 25;
    QTest::newRow("scale 2, 100 %") << 1.0 << 2.0 << QPoint(500, 700) << 200;
    QTest::newRow("scale 2, 100 %, bottom-right corner")
        << 1.0 << 2.0 << QPoint(1280 - view.width(), 1908 - view.height()) << 200;
    QTest::newRow("scale 2, 50 %") << 0.5 << 2.0 << QPoint(100, 300) << 100;
    QTest::newRow("scale 2, 25 %") << 0.25 << 2.0 << QPoint(20, 250) << 50;
}

void TestMapTiles::viewsShowTheWholePicture()
{
    QFETCH(double, zoom);
    QFETCH(double, ratio);
    QFETCH(QPoint, offset);
    QFETCH(int, percent);
    const QSize view(300, 200);
    QVERIFY2(!wholeLevel(percent).isNull(), "the map's picture is missing");
    MapTiles tiles(World);
    // The first frame waits for its tiles: it is sharp at once.
    const QImage shown = painted(tiles, view, zoom, offset, ratio);
    const QRect place(offset * ratio, view * ratio);
    const QImage expected = wholeLevel(percent).copy(place);
    // The small levels hold more detail per pixel, which JPEG keeps less
    // exactly; an error of one pixel in place would differ far more.
    const double mostMean = percent >= 100 ? 2.0 : 6.0;
    const double mostFar = percent >= 100 ? 0.002 : 0.01;
    const Difference d = differenceOf(shown, expected);
    QVERIFY2(d.mean < mostMean && d.farShare < mostFar,
             qPrintable(QStringLiteral("mean %1, far %2").arg(d.mean).arg(d.farShare)));
}

void TestMapTiles::coarserLevelStandsInWhileATileDecodes()
{
    HeldDecodes held;
    MapTiles tiles(World, held.starter());
    const QSize view(300, 200);
    // The first frame, at 25 %, decodes the coarsest level's tiles in view
    // only; the rest of that level follows once events run.
    painted(tiles, view, 0.25, QPoint(0, 0));
    QVERIFY(held.promises.isEmpty());
    QCOMPARE(tiles.decodeCount(), 2);
    QTRY_COMPARE(tiles.decodeCount(), 4);
    QTRY_VERIFY(!tiles.isDecoding());

    const QPoint offset(700, 900);
    const QImage waiting = painted(tiles, view, 1.0, offset);
    QVERIFY(!held.promises.isEmpty());
    QVERIFY(tiles.isDecoding());
    const QImage sharp = wholeLevel(100).copy(QRect(offset, view));
    // The place's picture, coarser: no square left blank, none sharp yet.
    for (int y = 0; y < view.height(); y += 10)
        for (int x = 0; x < view.width(); x += 10)
            QVERIFY(waiting.pixel(x, y) != QColor(Qt::magenta).rgb() &&
                    waiting.pixel(x, y) != QColor(0x40, 0x40, 0x40).rgb());
    const Difference coarse = differenceOf(waiting, sharp);
    QVERIFY2(coarse.mean < 20.0, qPrintable(QString::number(coarse.mean)));
    QVERIFY2(coarse.mean >= 2.0, qPrintable(QString::number(coarse.mean)));

    QSignalSpy ready(&tiles, &MapTiles::tileReady);
    held.finishAll();
    QTRY_VERIFY(!tiles.isDecoding());
    QVERIFY(!ready.isEmpty());
    QVERIFY(differenceOf(painted(tiles, view, 1.0, offset), sharp).mean < 2.0);
}

void TestMapTiles::everyPaintBeforeEventsRunIsSharp()
{
    // A window shown and resized or scrolled at once paints twice before
    // the player sees it: both paints are the first frame.
    MapTiles tiles(World);
    const QSize view(300, 200);
    painted(tiles, view, 1.0, QPoint(0, 0));
    const QPoint offset(700, 900);
    const QImage second = painted(tiles, view, 1.0, offset);
    QVERIFY(differenceOf(second, wholeLevel(100).copy(QRect(offset, view))).mean < 2.0);
    const int decodes = tiles.decodeCount();
    // Then the coarsest level and the margin follow, and paints stop waiting.
    QTRY_VERIFY(tiles.decodeCount() > decodes);
    QTRY_VERIFY(!tiles.isDecoding());
}

void TestMapTiles::brokenTileIsToldOnceAndCoveredByACoarserOne()
{
    // Every tile of the 100 % level is damaged.
    MapTiles tiles(World, [](const QString& path, QSize size) {
        if (!path.contains(QLatin1String("/100/"))) return zor::startDecoding(path, size);
        return QtConcurrent::run([path] { return zor::decodeJpeg(QByteArray("no picture"), path); });
    });
    QSignalSpy failed(&tiles, &MapTiles::decodeFailed);
    const QSize view(300, 200);
    const QPoint offset(100, 600);
    painted(tiles, view, 1.0, offset);
    // The coarsest level and the margin start once events run.
    QCoreApplication::processEvents();
    QVERIFY(tiles.isDecoding());
    QTRY_VERIFY(!tiles.isDecoding());
    const QImage shown = painted(tiles, view, 1.0, offset);
    QTRY_COMPARE(failed.size(), 1);
    QVERIFY(failed.first().first().toString().contains(QLatin1String("/100/")));
    // The coarsest level stands in, so the place still shows its picture.
    const Difference d = differenceOf(shown, wholeLevel(100).copy(QRect(offset, view)));
    QVERIFY2(d.mean < 20.0, qPrintable(QString::number(d.mean)));
    QCoreApplication::processEvents();
    QCOMPARE(failed.size(), 1);
}

void TestMapTiles::panningTheWholeMapKeepsTheTilesBounded()
{
    MapTiles tiles(World);
    const QSize view(1000, 500);
    painted(tiles, view, 2.0, QPoint(0, 0));
    const qint64 firstFrame = tiles.heldBytes();
    for (int y = 0; y < 3816; y += view.height())
        for (int x = 0; x < 2560; x += view.width()) {
            painted(tiles, view, 2.0, QPoint(x, y));
            QTRY_VERIFY(!tiles.isDecoding());
        }
    // The whole large picture is 39 MB; a couple of views' tiles stay.
    QVERIFY(tiles.decodeCount() >= 150);
    QVERIFY2(tiles.heldBytes() < 16 * 1024 * 1024, qPrintable(QString::number(tiles.heldBytes())));
    QVERIFY(tiles.heldBytes() > firstFrame);
}

void TestMapTiles::aViewThatGoesLeavesItsDecodes()
{
    HeldDecodes held;
    auto tiles = std::make_unique<MapTiles>(World, held.starter());
    painted(*tiles, QSize(300, 200), 0.25, QPoint());
    QCoreApplication::processEvents();
    QTRY_VERIFY(!tiles->isDecoding());
    painted(*tiles, QSize(300, 200), 2.0, QPoint(1000, 1000));
    QVERIFY(!held.promises.isEmpty());
    tiles.reset(); // returns at once, though no decode has finished
    for (const auto& promise : held.promises)
        QVERIFY(promise->isCanceled());
    held.finishAll(); // decodes ending later reach nobody
    QCoreApplication::processEvents();

    // A layer that goes with real decodes under way.
    {
        PictureLayer layer(QStringLiteral(":/assets/world.jpg"), WorldSize);
        layer.setTiles(World);
        layer.setFixedSize(800, 600);
        layer.setView(2.0, QPoint(1200, 2000));
        layer.grab();
        QCoreApplication::processEvents();
        layer.setView(2.0, QPoint(0, 0));
        layer.grab();
        QVERIFY(layer.isDecoding());
    }
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

void TestMapTiles::firstFrameTakesTheDecodesStartedAhead()
{
    const QSize view(300, 200);
    // Scale 2 at 100 %: the 200 % level's tiles in view, nothing more.
    const MapTiles::DecodesAhead ahead = MapTiles::startDecodingView(World, view, 1.0, QPoint(), 2.0);
    QStringList expected;
    for (const QPoint at :
         {QPoint(0, 0), QPoint(1, 0), QPoint(2, 0), QPoint(0, 1), QPoint(1, 1), QPoint(2, 1)})
        expected << World.tilePath(3, at);
    QStringList started = ahead.keys();
    started.sort();
    expected.sort();
    QCOMPARE(started, expected);

    // The first frame starts none of them again, and shows them.
    QStringList startedByView;
    MapTiles tiles(
        World,
        [&startedByView](const QString& path, QSize size) {
            startedByView << path;
            return zor::startDecoding(path, size);
        },
        ahead);
    const QImage shown = painted(tiles, view, 1.0, QPoint(), 2.0);
    QVERIFY2(startedByView.isEmpty(), qPrintable(startedByView.join(u' ')));
    // The coarsest level and the margin follow the first frame.
    QTRY_VERIFY(startedByView.contains(World.tilePath(0, QPoint(1, 1))));
    for (const QString& path : expected)
        QVERIFY2(!startedByView.contains(path), qPrintable(path));
    QTRY_VERIFY(!tiles.isDecoding());
    QVERIFY(differenceOf(shown, wholeLevel(200).copy(QRect(QPoint(), view * 2))).mean < 2.0);

    // Decodes started for a view the first frame does not show are dropped,
    // not waited for.
    HeldDecodes held;
    MapTiles::DecodesAhead elsewhere =
        MapTiles::startDecodingView(World, view, 1.0, QPoint(), 1.0, held.starter());
    QVERIFY(!held.promises.isEmpty());
    MapTiles other(World, {}, elsewhere);
    const QPoint offset(700, 900);
    const QImage otherShown = painted(other, view, 1.0, offset);
    for (const auto& promise : held.promises)
        QVERIFY(promise->isCanceled());
    QVERIFY(differenceOf(otherShown, wholeLevel(100).copy(QRect(offset, view))).mean < 2.0);
    held.finishAll();
    QTRY_VERIFY(!other.isDecoding());
}

QTEST_MAIN(TestMapTiles)
#include "tst_maptiles.moc"
