// The pictures of twice the size: a map picture layer and the grid draw them
// where the screen shows more than one pixel per map pixel, the map is drawn
// from the normal picture while the large one decodes, and a missing or
// broken large picture leaves the normal one without a word to the player.
// Decodes started ahead are what a layer shows, and their failures reach its
// window, and a layer that goes drops the decodes it still waits for. At
// 100 % the layer shows the picture's pixels however it is repainted: the
// whole view at once, or small parts again and again.

#include "worldmap/JpegImage.h"
#include "worldmap/MapLayers.h"
#include "worldmap/SpawnOverlay.h"

#include <QPainter>
#include <QPromise>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QString WorldPicture = QStringLiteral(":/assets/world.jpg");
const QSize WorldSize(1280, 1908);

// The picture the layer shows, at the layer's own size.
QImage grabbed(PictureLayer& layer)
{
    return layer.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void waitForLargePicture(PictureLayer& layer)
{
    QTRY_VERIFY_WITH_TIMEOUT(!layer.isDecoding(), 10000);
    QCoreApplication::processEvents();
}

} // namespace

class TestLargePictures : public QObject {
    Q_OBJECT
private slots:
    void highResolutionNames_data();
    void highResolutionNames();
    void zoomedMapShowsTheLargePicturePixelForPixel_data();
    void zoomedMapShowsTheLargePicturePixelForPixel();
    void hundredPercentNeverDecodesTheLargePicture();
    void missingOrBrokenLargePictureLeavesTheNormalOne_data();
    void missingOrBrokenLargePictureLeavesTheNormalOne();
    void decodesAheadAreWhatTheLayerShows();
    void zoomedGridDrawsItsLargePicture();
    void repaintsOfSmallPartsShowThePicture();
};

void TestLargePictures::highResolutionNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("large");
    QTest::newRow("resource") << ":/assets/world.jpg"
                              << ":/assets/world@2x.jpg";
    QTest::newRow("folder with a dot") << "/a.b/areas/1.jpg"
                                       << "/a.b/areas/1@2x.jpg";
    QTest::newRow("no extension") << "/a.b/picture"
                                  << "/a.b/picture@2x";
    QTest::newRow("two dots") << "maps/x.tar.jpg"
                              << "maps/x.tar@2x.jpg";
}

void TestLargePictures::highResolutionNames()
{
    QFETCH(QString, path);
    QFETCH(QString, large);
    QCOMPARE(zor::highResolutionPath(path), large);
}

void TestLargePictures::zoomedMapShowsTheLargePicturePixelForPixel_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("offset");
    QTest::newRow("world") << WorldPicture << WorldSize << QPoint(900, 1500);
    QTest::newRow("town") << QStringLiteral(":/assets/areas/stadt1.jpg") << QSize(480, 385)
                          << QPoint(300, 200);
    QTest::newRow("tower floor") << QStringLiteral(":/assets/areas/dungeon3/4.jpg") << QSize(380, 380)
                                 << QPoint(250, 300);
}

void TestLargePictures::zoomedMapShowsTheLargePicturePixelForPixel()
{
    QFETCH(QString, resource);
    QFETCH(QSize, size);
    QFETCH(QPoint, offset);
    const QImage large = zor::loadJpeg(zor::highResolutionPath(resource), size * 2).image;
    QVERIFY2(!large.isNull(), "the large picture is missing or broken");

    // An area map pans its layer at a fixed widget size.
    PictureLayer layer(resource, size);
    layer.setFixedSize(300, 200);
    QCOMPARE(layer.largeResource(), zor::highResolutionPath(resource));
    layer.setView(2.0, offset);
    // The first frame comes from the normal picture, without waiting.
    const QImage first = grabbed(layer);
    QVERIFY(layer.isDecoding());
    waitForLargePicture(layer);
    const QImage sharp = grabbed(layer);
    QCOMPARE(sharp, large.copy(QRect(offset, QSize(300, 200))).convertToFormat(QImage::Format_RGB32));
    QVERIFY(first != sharp);
    QCOMPARE(layer.decodeCount(), 2);
}

void TestLargePictures::hundredPercentNeverDecodesTheLargePicture()
{
    PictureLayer layer(WorldPicture, WorldSize);
    layer.setView(1.0, QPoint());
    grabbed(layer);
    layer.setView(0.5, QPoint());
    grabbed(layer);
    waitForLargePicture(layer);
    grabbed(layer);
    QCOMPARE(layer.decodeCount(), 2); // the picture and its half size
}

void TestLargePictures::missingOrBrokenLargePictureLeavesTheNormalOne_data()
{
    QTest::addColumn<QString>("large");
    QTest::newRow("missing") << QString();
    QTest::newRow("not there") << QStringLiteral(":/assets/nothing@2x.jpg");
    QTest::newRow("not a JPEG") << QStringLiteral(":/assets/grid.png");
    QTest::newRow("wrong size") << QStringLiteral(":/assets/areas/stadt2.jpg");
}

void TestLargePictures::missingOrBrokenLargePictureLeavesTheNormalOne()
{
    QFETCH(QString, large);
    const QString resource = QStringLiteral(":/assets/areas/stadt1.jpg");
    const QSize size(480, 385);
    PictureLayer plain(resource, size);
    plain.setFixedSize(240, 160);
    plain.setLargeResource(QString());
    plain.setView(2.0, QPoint(100, 100));
    const QImage expected = grabbed(plain);

    PictureLayer layer(resource, size);
    QSignalSpy failed(&layer, &PictureLayer::decodeFailed);
    layer.setFixedSize(240, 160);
    layer.setLargeResource(large);
    layer.setView(2.0, QPoint(100, 100));
    grabbed(layer);
    waitForLargePicture(layer);
    QCOMPARE(grabbed(layer), expected);
    QCOMPARE(grabbed(layer), expected); // and nothing is decoded again
    QCOMPARE(layer.decodeCount(), large.isEmpty() ? 1 : 2);
    QCoreApplication::processEvents(); // the failure signal is queued
    QVERIFY(failed.isEmpty());
}

// The program starts decoding the world map's pictures before it builds its
// windows and hands the decodes to the map's layer: the layer shows them and
// decodes neither itself. A decode ahead that fails is the layer's failure,
// told to its window once, after the paint. A layer that goes while its
// decodes run cancels them and waits for none.
void TestLargePictures::decodesAheadAreWhatTheLayerShows()
{
    const QString resource = QStringLiteral(":/assets/areas/stadt1.jpg");
    const QString largeResource = zor::highResolutionPath(resource);
    const QSize size(480, 385);
    const QImage normal = zor::loadJpeg(resource, size).image;
    const QImage large = zor::loadJpeg(largeResource, size * 2).image;
    QVERIFY(!normal.isNull());
    QVERIFY(!large.isNull());

    PictureLayer layer(resource, size);
    QSignalSpy failed(&layer, &PictureLayer::decodeFailed);
    layer.takeDecodesAhead(zor::startDecoding(resource, size), zor::startDecoding(largeResource, size * 2));
    layer.setFixedSize(300, 200);
    layer.setView(1.0, QPoint(100, 150));
    QCOMPARE(grabbed(layer), normal.copy(QRect(QPoint(100, 150), QSize(300, 200))));
    QCOMPARE(layer.decodeCount(), 1);
    layer.setView(2.0, QPoint(500, 300));
    grabbed(layer);
    QVERIFY(layer.isDecoding());
    waitForLargePicture(layer);
    QCOMPARE(grabbed(layer), large.copy(QRect(QPoint(500, 300), QSize(300, 200))));
    QCOMPARE(layer.decodeCount(), 2);
    QCoreApplication::processEvents();
    QVERIFY(failed.isEmpty());

    // The layer takes what it is handed, even for a picture it could decode
    // itself: the failure is the one started ahead.
    const QString missing = QStringLiteral("/nonexistent/folder/stadt1.jpg");
    PictureLayer broken(resource, size);
    QSignalSpy brokenFailed(&broken, &PictureLayer::decodeFailed);
    broken.takeDecodesAhead(zor::startDecoding(missing, size), {});
    grabbed(broken);
    QVERIFY(broken.picture().isNull());
    QVERIFY2(broken.error().contains(missing), qPrintable(broken.error()));
    QVERIFY(brokenFailed.isEmpty()); // never from inside the paint
    QTRY_COMPARE(brokenFailed.count(), 1);
    QCOMPARE(brokenFailed.first().first().toString(), broken.error());
    grabbed(broken);
    QCoreApplication::processEvents();
    QCOMPARE(brokenFailed.count(), 1);
    QCOMPARE(broken.decodeCount(), 1);

    // Decodes that never finish while their layer lives: one never taken,
    // and one the layer is still waiting for while it shows the normal
    // picture enlarged.
    PictureLayer plain(resource, size);
    plain.setFixedSize(300, 200);
    plain.setLargeResource(QString());
    plain.setView(2.0, QPoint(500, 300));
    QPromise<zor::DecodedPicture> neverTaken, pending;
    neverTaken.start();
    pending.start();
    {
        PictureLayer unused(resource, size);
        unused.takeDecodesAhead(neverTaken.future(), {});
    }
    {
        PictureLayer going(resource, size);
        going.setFixedSize(300, 200);
        going.takeDecodesAhead({}, pending.future());
        grabbed(going);
        going.setView(2.0, QPoint(500, 300));
        QCOMPARE(grabbed(going), grabbed(plain));
        QVERIFY(going.isDecoding());
    }
    QVERIFY(neverTaken.isCanceled());
    QVERIFY(pending.isCanceled());
    // Finishing them now reaches nothing that is gone.
    pending.addResult(zor::loadJpeg(largeResource, size * 2));
    pending.finish();
    neverTaken.finish();
    QCoreApplication::processEvents();
}

void TestLargePictures::zoomedGridDrawsItsLargePicture()
{
    const QString grid = QStringLiteral(":/assets/grid.png");
    const QImage normal(grid);
    const QImage large(zor::highResolutionPath(grid));
    QCOMPARE(large.size(), normal.size() * 2);
    SpawnOverlay overlay(normal.size());
    overlay.load(normal);
    overlay.setLargePicture(zor::highResolutionPath(grid));

    const QPoint offset(700, 900);
    const QRect area(0, 0, 400, 300);
    QImage drawn(area.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        overlay.drawZoomed(painter, 2.0, offset, area);
    }
    // Every drawn pixel is the large picture's own; white stays see-through.
    int lines = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            const QRgb want = large.pixel(offset.x() + x, offset.y() + y);
            const bool empty = qAlpha(want) == 0 || (want & 0xffffff) == 0xffffff;
            const QRgb got = drawn.pixel(x, y);
            if (empty) {
                QVERIFY2(qAlpha(got) == 0, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            } else {
                QCOMPARE(got & 0xffffff, want & 0xffffff);
                ++lines;
            }
        }
    QVERIFY(lines > 0);
}

void TestLargePictures::repaintsOfSmallPartsShowThePicture()
{
    const QImage picture = zor::loadJpeg(WorldPicture, WorldSize).image;
    QVERIFY(!picture.isNull());
    // The layer seen through a window of 600 x 1000: thirty-two rows of 32.
    QWidget window;
    window.setFixedSize(600, 1000);
    auto* layer = new PictureLayer(WorldPicture, WorldSize, &window);
    layer->setView(1.0, QPoint());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto shows = [&](const QRect& area) {
        QImage shot(area.size(), QImage::Format_RGB32);
        shot.fill(Qt::magenta);
        layer->render(&shot, QPoint(), QRegion(area));
        return shot == picture.copy(area);
    };
    QVERIFY(shows(QRect(0, 0, 600, 1000)));
    // Small parts in more rows than are kept, each twice, out of order.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 40; ++i) {
            const QRect area((i * 137) % 560, (i * 389) % 970, 13 + i % 29, 5 + (i * 7) % 40);
            QVERIFY2(shows(area), qPrintable(QStringLiteral("round %1, %2,%3 %4x%5")
                                                 .arg(round)
                                                 .arg(area.x())
                                                 .arg(area.y())
                                                 .arg(area.width())
                                                 .arg(area.height())));
        }
    QVERIFY(shows(QRect(0, 0, 600, 1000)));
}

QTEST_MAIN(TestLargePictures)
#include "tst_largepictures.moc"
