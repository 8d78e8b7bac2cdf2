// The JPEG decoder: the encodings a picture may come in decode, and broken
// pictures give a clear message naming the picture, never a crash or a huge
// allocation.

#include "worldmap/JpegImage.h"

#include <QFile>
#include <QtTest>

#include <turbojpeg.h>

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

// The picture as libjpeg-turbo decodes it by default, at 1 / `shrink` of its
// size.
QImage libjpegTurboDecode(const QByteArray& jpeg, QSize size, int shrink = 1)
{
    const tjscalingfactor fraction{1, shrink};
    QImage image(TJSCALED(size.width(), fraction), TJSCALED(size.height(), fraction), QImage::Format_RGB32);
    tjhandle decoder = tjInitDecompress();
    const int format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB;
    if (tjDecompress2(decoder, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                      static_cast<unsigned long>(jpeg.size()), image.bits(), image.width(),
                      int(image.bytesPerLine()), image.height(), format, 0) != 0)
        qFatal("cannot decode the test picture: %s", tjGetErrorStr2(decoder));
    tjDestroy(decoder);
    return image;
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
    void startedDecodeGivesWhatALoadGives();
    void everySamplingDecodesAsLibjpegTurboDoes_data();
    void everySamplingDecodesAsLibjpegTurboDoes();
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

    // At half its size too, CMYK included.
    const zor::DecodedPicture half = zor::decodeJpeg(fixture(qPrintable(file)), file, QSize(32, 24), 2);
    QVERIFY2(half.ok(), qPrintable(half.error));
    QCOMPARE(half.image.size(), QSize(16, 12));
    QCOMPARE(half.image.format(), QImage::Format_RGB32);
    QVERIFY2(near(half.image.pixel(0, 0), topLeft),
             qPrintable(QStringLiteral("top-left pixel %1").arg(half.image.pixel(0, 0), 8, 16)));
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

    // Refused before any size of it is decoded.
    const zor::DecodedPicture half = zor::decodeJpeg(data, QStringLiteral("broken.jpg"), QSize(), 2);
    QVERIFY(!half.ok());
    QVERIFY2(half.error.contains(says), qPrintable(half.error));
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

// A decode started ahead runs on the thread pool and gives what a load on
// the spot gives: the same pixels, the same refusal of a wrong size, errors
// naming the picture. Each start is a decode of its own, so two at once for
// one picture both give it. (How a map layer takes a decode ahead, and drops
// one it no longer wants, is in tst_largepictures.)
void TestJpegImage::startedDecodeGivesWhatALoadGives()
{
    const QString path = QStringLiteral(ZOR_TESTDATA_DIR "/jpeg/baseline.jpg");
    const zor::DecodedPicture direct = zor::loadJpeg(path, QSize(32, 24));
    QVERIFY2(direct.ok(), qPrintable(direct.error));

    QFuture<zor::DecodedPicture> otherSize = zor::startDecoding(path, QSize(64, 48));
    QFuture<zor::DecodedPicture> ahead = zor::startDecoding(path, QSize(32, 24));
    QFuture<zor::DecodedPicture> again = zor::startDecoding(path, QSize(32, 24));
    QFuture<zor::DecodedPicture> half = zor::startDecoding(path, QSize(32, 24), 2);
    QVERIFY(!otherSize.result().ok());
    QVERIFY2(otherSize.result().error.contains(QLatin1String("64 x 48")),
             qPrintable(otherSize.result().error));
    QCOMPARE(ahead.result().image, direct.image);
    QCOMPARE(again.result().image, direct.image);
    QCOMPARE(half.result().image, zor::loadJpeg(path, QSize(32, 24), 2).image);

    const QString missing = QStringLiteral("/nonexistent/folder/started.jpg");
    const zor::DecodedPicture failed = zor::startDecoding(missing).result();
    QVERIFY(!failed.ok());
    QVERIFY2(failed.error.contains(missing), qPrintable(failed.error));
}

// Every sampling of the colour planes, at every size the map views use:
// exactly libjpeg-turbo's own default decode, whose colour planes are
// widened smoothly.
void TestJpegImage::everySamplingDecodesAsLibjpegTurboDoes_data()
{
    QTest::addColumn<int>("subsampling");
    QTest::newRow("4:4:4") << int(TJSAMP_444);
    QTest::newRow("4:2:2") << int(TJSAMP_422);
    QTest::newRow("4:2:0") << int(TJSAMP_420);
    QTest::newRow("4:4:0") << int(TJSAMP_440);
    QTest::newRow("4:1:1") << int(TJSAMP_411);
    QTest::newRow("grey") << int(TJSAMP_GRAY);
}

void TestJpegImage::everySamplingDecodesAsLibjpegTurboDoes()
{
    QFETCH(int, subsampling);
    const QSize size(181, 141); // odd, so the smaller sizes round up
    const QByteArray jpeg = encoded(size, subsampling);
    for (int shrink : {1, 2, 4}) {
        const zor::DecodedPicture picture = zor::decodeJpeg(jpeg, QStringLiteral("map.jpg"), size, shrink);
        QVERIFY2(picture.ok(), qPrintable(picture.error));
        QCOMPARE(picture.image.format(), QImage::Format_RGB32);
        QCOMPARE(picture.image, libjpegTurboDecode(jpeg, size, shrink));
    }
}

QTEST_GUILESS_MAIN(TestJpegImage)
#include "tst_jpegimage.moc"
