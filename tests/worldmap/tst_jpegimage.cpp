// The JPEG decoder: the encodings a picture may come in decode, and broken
// pictures give a clear message naming the picture, never a crash or a huge
// allocation.

#include "worldmap/JpegImage.h"

#include <QFile>
#include <QPainter>
#include <QtTest>

#include <turbojpeg.h>

#include <algorithm>
#include <chrono>
#include <future>

namespace {

QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(ZOR_TESTDATA_DIR "/jpeg/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) qFatal("missing test picture %s", name);
    return file.readAll();
}

// The segments of a JPEG stream up to its first frame header, as
// (marker, offset of the marker, length including the marker).
struct Segment {
    uchar marker;
    int offset;
    int length;
};

QList<Segment> segments(const QByteArray& jpeg)
{
    QList<Segment> list;
    int at = 2; // after SOI
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xff) {
        const uchar marker = uchar(jpeg[at + 1]);
        const int length = 2 + (uchar(jpeg[at + 2]) << 8 | uchar(jpeg[at + 3]));
        list.append({marker, at, length});
        if (marker == 0xda) break; // start of scan: entropy-coded data follows
        at += length;
    }
    return list;
}

QByteArray withFrameSize(QByteArray jpeg, int width, int height)
{
    for (const Segment& s : segments(jpeg))
        if (s.marker == 0xc0) {
            jpeg[s.offset + 5] = char(height >> 8);
            jpeg[s.offset + 6] = char(height & 0xff);
            jpeg[s.offset + 7] = char(width >> 8);
            jpeg[s.offset + 8] = char(width & 0xff);
        }
    return jpeg;
}

bool near(QRgb a, QRgb b, int tolerance = 24)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// A picture with smooth colours and sharp coloured edges, encoded with the
// given sampling of its colour planes.
QByteArray encoded(QSize size, int subsampling)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            QRgb rgb = qRgb(40 + 180 * x / size.width(), 200 - 150 * y / size.height(), 90);
            if ((x / 5 + y / 7) % 4 == 0) rgb = qRgb(220, 30, 40);
            if ((x / 3 + y / 5) % 9 == 0) rgb = qRgb(30, 60, 230);
            image.setPixel(x, y, rgb);
        }
    tjhandle encoder = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long length = 0;
    const int format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB;
    if (tjCompress2(encoder, image.constBits(), image.width(), int(image.bytesPerLine()), image.height(),
                    format, &jpeg, &length, subsampling, 92, 0) != 0)
        qFatal("cannot encode the test picture: %s", tjGetErrorStr2(encoder));
    const QByteArray data(reinterpret_cast<const char*>(jpeg), qsizetype(length));
    tjFree(jpeg);
    tjDestroy(encoder);
    return data;
}

// The picture decoded whole by libjpeg-turbo with its colour planes widened
// by repeating samples.
QImage decodedRepeatingColours(const QByteArray& jpeg, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    tjhandle decoder = tjInitDecompress();
    const int format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB;
    if (tjDecompress2(decoder, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                      static_cast<unsigned long>(jpeg.size()), image.bits(), size.width(),
                      int(image.bytesPerLine()), size.height(), format,
                      TJFLAG_FASTUPSAMPLE | TJFLAG_ACCURATEDCT) != 0)
        qFatal("cannot decode the test picture: %s", tjGetErrorStr2(decoder));
    tjDestroy(decoder);
    return image;
}

// The mean difference per colour channel of two pictures of one size.
double meanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

} // namespace

class TestJpegImage : public QObject {
    Q_OBJECT
private slots:
    void encodingsDecode_data();
    void encodingsDecode();
    void brokenPicturesGiveAClearMessage_data();
    void brokenPicturesGiveAClearMessage();
    void wrongSizeIsRefused();
    void missingFileIsNamed();
    void startedDecodeIsTakenOnce();
    void planesGiveThePicture_data();
    void planesGiveThePicture();
    void picturesWithoutPlanesKeepTheirPixels();
};

void TestJpegImage::encodingsDecode_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QRgb>("topLeft");
    QTest::newRow("baseline") << "baseline.jpg" << qRgb(0xc0, 0x30, 0x20);
    QTest::newRow("progressive") << "progressive.jpg" << qRgb(0xc0, 0x30, 0x20);
    QTest::newRow("arithmetic-coded") << "arithmetic.jpg" << qRgb(192, 48, 32);
    QTest::newRow("grayscale") << "grayscale.jpg" << qRgb(0x5a, 0x5a, 0x5a);
    QTest::newRow("CMYK") << "cmyk.jpg" << qRgb(0xc0, 0x30, 0x20);
}

void TestJpegImage::encodingsDecode()
{
    QFETCH(QString, file);
    QFETCH(QRgb, topLeft);
    const zor::DecodedPicture picture = zor::decodeJpeg(fixture(qPrintable(file)), file, QSize(32, 24));
    QVERIFY2(picture.ok(), qPrintable(picture.error));
    QVERIFY(picture.error.isEmpty());
    QCOMPARE(picture.image.size(), QSize(32, 24));
    const QRgb pixel = picture.image.pixel(0, 0);
    QVERIFY2(near(pixel, topLeft), qPrintable(QStringLiteral("top-left pixel %1").arg(pixel, 8, 16)));
    if (file == QLatin1String("grayscale.jpg"))
        QVERIFY(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel));
}

void TestJpegImage::brokenPicturesGiveAClearMessage_data()
{
    const QByteArray good = fixture("baseline.jpg");
    QByteArray tablesOnly = good.left(2);
    for (const Segment& s : segments(good))
        if (s.marker == 0xdb || s.marker == 0xc4) tablesOnly += good.mid(s.offset, s.length);
    tablesOnly += QByteArray("\xff\xd9", 2);

    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("says");
    QTest::newRow("empty") << QByteArray() << "empty";
    QTest::newRow("not a JPEG") << QByteArray("\x89PNG\r\n\x1a\n0000000000000000", 24)
                                << "not a readable JPEG";
    const int scan = segments(good).last().offset; // start of scan
    QTest::newRow("truncated in its picture data") << good.left(scan + (good.size() - scan) / 2) << "damaged";
    QTest::newRow("only its header") << good.left(scan) << "";
    QTest::newRow("tables only") << tablesOnly << "";
    QTest::newRow("huge size claimed")
        << withFrameSize(good, 60000, 60000) << "impossible size of 60000 x 60000";
    QTest::newRow("too wide for its data") << withFrameSize(good, 4000, 24) << "";
}

void TestJpegImage::brokenPicturesGiveAClearMessage()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, says);
    const zor::DecodedPicture picture = zor::decodeJpeg(data, QStringLiteral("broken.jpg"));
    QVERIFY(!picture.ok());
    QVERIFY(picture.image.isNull());
    QVERIFY2(picture.error.contains(QLatin1String("\"broken.jpg\"")), qPrintable(picture.error));
    QVERIFY2(picture.error.contains(says), qPrintable(picture.error));

    const zor::DecodedPlanes planes = zor::decodeJpegPlanes(data, QStringLiteral("broken.jpg"));
    QVERIFY(!planes.ok());
    QVERIFY(planes.picture.isNull());
    QVERIFY(planes.picture.toImage().isNull());
    QVERIFY2(planes.error.contains(QLatin1String("\"broken.jpg\"")), qPrintable(planes.error));
    QVERIFY2(planes.error.contains(says), qPrintable(planes.error));
}

void TestJpegImage::wrongSizeIsRefused()
{
    const zor::DecodedPicture picture =
        zor::decodeJpeg(fixture("baseline.jpg"), QStringLiteral("world.jpg"), QSize(1280, 1908));
    QVERIFY(!picture.ok());
    QCOMPARE(
        picture.error,
        QStringLiteral("The picture \"world.jpg\" is 32 x 24 pixels, but 1280 x 1908 pixels are needed."));
}

void TestJpegImage::missingFileIsNamed()
{
    const zor::DecodedPicture picture = zor::loadJpeg(QStringLiteral("/nonexistent/folder/map.jpg"));
    QVERIFY(!picture.ok());
    QVERIFY2(picture.error.contains(QLatin1String("/nonexistent/folder/map.jpg")), qPrintable(picture.error));

    const zor::DecodedPicture fromFile =
        zor::loadJpeg(QStringLiteral(ZOR_TESTDATA_DIR "/jpeg/progressive.jpg"));
    QVERIFY2(fromFile.ok(), qPrintable(fromFile.error));
}

// A decode started ahead runs in a thread of its own and gives what a load on
// the spot gives: the same pixels, the same refusal of a wrong size, errors
// naming the picture. Each start is a decode of its own, so two at once for
// one picture both give it; one never asked for is waited for when it goes.
// (How a map layer takes a decode ahead is in tst_largepictures.)
void TestJpegImage::startedDecodeIsTakenOnce()
{
    const QString path = QStringLiteral(ZOR_TESTDATA_DIR "/jpeg/baseline.jpg");
    const zor::DecodedPlanes direct = zor::loadJpegPlanes(path, QSize(32, 24));
    QVERIFY2(direct.ok(), qPrintable(direct.error));
    const QImage picture = direct.picture.toImage();

    std::future<zor::DecodedPlanes> otherSizeAhead = zor::startDecodingPlanes(path, QSize(64, 48));
    std::future<zor::DecodedPlanes> ahead = zor::startDecodingPlanes(path, QSize(32, 24));
    std::future<zor::DecodedPlanes> againAhead =
        zor::startDecodingPlanes(path, QSize(32, 24), zor::DecodePriority::Low);
    {
        // Running already, not put off until asked: dropping it waits for
        // its thread instead of leaving it running.
        std::future<zor::DecodedPlanes> never = zor::startDecodingPlanes(path, QSize(32, 24));
        QVERIFY(never.wait_for(std::chrono::seconds(0)) != std::future_status::deferred);
    }
    const zor::DecodedPlanes otherSize = otherSizeAhead.get();
    QVERIFY(!otherSize.ok());
    QVERIFY2(otherSize.error.contains(QLatin1String("64 x 48")), qPrintable(otherSize.error));
    const zor::DecodedPlanes started = ahead.get();
    QVERIFY2(started.ok(), qPrintable(started.error));
    QCOMPARE(started.picture.toImage(), picture);
    // Its own decode, not the one taken before: it still gives the picture.
    const zor::DecodedPlanes again = againAhead.get();
    QCOMPARE(again.picture.toImage(), picture);

    const QString missing = QStringLiteral("/nonexistent/folder/started.jpg");
    const zor::DecodedPlanes failed = zor::startDecodingPlanes(missing).get();
    QVERIFY(!failed.ok());
    QVERIFY2(failed.error.contains(missing), qPrintable(failed.error));
}

// Every sampling of the colour planes: the planes give the decoded picture,
// and any part of them, at odd places and across the strips a drawing is
// made in, gives exactly that part of the whole.
void TestJpegImage::planesGiveThePicture_data()
{
    QTest::addColumn<int>("subsampling");
    QTest::newRow("4:4:4") << int(TJSAMP_444);
    QTest::newRow("4:2:2") << int(TJSAMP_422);
    QTest::newRow("4:2:0") << int(TJSAMP_420);
    QTest::newRow("4:4:0") << int(TJSAMP_440);
    QTest::newRow("4:1:1") << int(TJSAMP_411);
    QTest::newRow("grey") << int(TJSAMP_GRAY);
}

void TestJpegImage::planesGiveThePicture()
{
    QFETCH(int, subsampling);
    // Odd, taller than a drawing's strip, and larger than the areas turned
    // into pixels without libjpeg-turbo: both ways are checked against it.
    const QSize size(181, 141);
    const QByteArray jpeg = encoded(size, subsampling);
    const zor::DecodedPicture pixels = zor::decodeJpeg(jpeg, QStringLiteral("map.jpg"), size);
    QVERIFY2(pixels.ok(), qPrintable(pixels.error));
    const zor::DecodedPlanes planes = zor::decodeJpegPlanes(jpeg, QStringLiteral("map.jpg"), size);
    QVERIFY2(planes.ok(), qPrintable(planes.error));
    QCOMPARE(planes.picture.size(), size);
    QVERIFY(planes.picture.byteCount() <= pixels.image.sizeInBytes() * 3 / 4);

    const QImage whole = planes.picture.toImage();
    QCOMPARE(whole.size(), size);
    QCOMPARE(whole.format(), QImage::Format_RGB32);
    // The colour planes are widened by repeating samples, not smoothly:
    // exactly as libjpeg-turbo decodes the picture that way, and close to
    // the smooth decode (this picture is all sharp coloured edges).
    QCOMPARE(whole, decodedRepeatingColours(jpeg, size));
    const double near = meanDifference(whole, pixels.image);
    QVERIFY2(near < 12.0, qPrintable(QString::number(near)));

    const QList<QRect> areas{QRect(0, 0, 181, 141),  QRect(1, 1, 5, 7),     QRect(3, 2, 170, 130),
                             QRect(180, 140, 1, 1),  QRect(13, 7, 31, 120), QRect(7, 63, 2, 3),
                             QRect(150, 100, 40, 80)};
    for (const QRect& area : areas) {
        const QRect part = area & QRect(QPoint(), size);
        QCOMPARE(planes.picture.toImage(area), whole.copy(part));

        QImage drawn(size, QImage::Format_RGB32);
        drawn.fill(Qt::magenta);
        QPainter painter(&drawn);
        planes.picture.draw(painter, area);
        painter.end();
        QImage expected(size, QImage::Format_RGB32);
        expected.fill(Qt::magenta);
        QPainter copy(&expected);
        copy.drawImage(part.topLeft(), whole, part);
        copy.end();
        QVERIFY2(drawn == expected, qPrintable(QStringLiteral("area %1,%2 %3x%4")
                                                   .arg(area.x())
                                                   .arg(area.y())
                                                   .arg(area.width())
                                                   .arg(area.height())));
    }
    // Larger and smaller, smoothed, in bands of a few rows each: as the
    // whole picture draws at that place and scale, clipped to the target,
    // band edges and the picture's edges included.
    struct Scaled {
        QRectF target;
        QRectF source;
    };
    const QList<Scaled> scaled{{QRectF(0, 0, 90, 282), QRectF(0, 0, 45, 141)},
                               {QRectF(3, 5, 80, 200), QRectF(2.5, 7.25, 40, 100)},
                               {QRectF(0, 0, 30, 94), QRectF(0, 0, 45, 141)},
                               {QRectF(10, 0, 40, 300), QRectF(30, 90.5, 15, 50.5)}};
    for (const Scaled& s : scaled) {
        QImage drawn(200, 310, QImage::Format_RGB32);
        drawn.fill(Qt::magenta);
        QImage expected = drawn;
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        planes.picture.draw(painter, s.target, s.source);
        painter.end();
        const double sx = s.source.width() / s.target.width(), sy = s.source.height() / s.target.height();
        QPainter all(&expected);
        all.setRenderHint(QPainter::SmoothPixmapTransform);
        all.setClipRect(s.target);
        all.drawImage(QRectF(s.target.x() - s.source.x() / sx, s.target.y() - s.source.y() / sy,
                             whole.width() / sx, whole.height() / sy),
                      whole, QRectF(whole.rect()));
        all.end();
        int worst = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb p = drawn.pixel(x, y), q = expected.pixel(x, y);
                worst = std::max(
                    {worst, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))});
            }
        QVERIFY2(worst <= 1, qPrintable(QStringLiteral("%1 x %2 from %3, %4: %5 apart")
                                            .arg(s.target.width())
                                            .arg(s.target.height())
                                            .arg(s.source.x())
                                            .arg(s.source.y())
                                            .arg(worst)));
    }
}

// CMYK pictures have no brightness and colour planes: they are kept and
// drawn as their decoded pixels.
void TestJpegImage::picturesWithoutPlanesKeepTheirPixels()
{
    const QByteArray jpeg = fixture("cmyk.jpg");
    const zor::DecodedPicture pixels = zor::decodeJpeg(jpeg, QStringLiteral("cmyk.jpg"));
    const zor::DecodedPlanes planes = zor::decodeJpegPlanes(jpeg, QStringLiteral("cmyk.jpg"));
    QVERIFY2(planes.ok(), qPrintable(planes.error));
    QCOMPARE(planes.picture.toImage(), pixels.image);
    QCOMPARE(planes.picture.toImage(QRect(3, 5, 7, 9)), pixels.image.copy(3, 5, 7, 9));
    QImage drawn(pixels.image.size(), QImage::Format_RGB32);
    QPainter painter(&drawn);
    planes.picture.draw(painter, drawn.rect());
    painter.end();
    QCOMPARE(drawn, pixels.image);
}

QTEST_GUILESS_MAIN(TestJpegImage)
#include "tst_jpegimage.moc"
