// The JPEG decoder: the encodings a picture may come in decode, and broken
// pictures give a clear message naming the picture, never a crash or a huge
// allocation.

#include "worldmap/JpegImage.h"

#include <QFile>
#include <QtTest>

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

// A decode started ahead gives the same picture as a load, only to a load
// that checks the same size, and only once; its errors reach the load.
void TestJpegImage::startedDecodeIsTakenOnce()
{
    const QString path = QStringLiteral(ZOR_TESTDATA_DIR "/jpeg/baseline.jpg");
    const zor::DecodedPicture direct = zor::loadJpeg(path, QSize(32, 24));
    QVERIFY2(direct.ok(), qPrintable(direct.error));

    zor::startDecoding(path, QSize(32, 24));
    const zor::DecodedPicture otherSize = zor::loadJpeg(path, QSize(64, 48));
    QVERIFY(!otherSize.ok());
    QVERIFY2(otherSize.error.contains(QLatin1String("64 x 48")), qPrintable(otherSize.error));
    const zor::DecodedPicture started = zor::loadJpeg(path, QSize(32, 24));
    QVERIFY2(started.ok(), qPrintable(started.error));
    QCOMPARE(started.image, direct.image);
    // Taken: the next load decodes again and still gives the picture.
    const zor::DecodedPicture again = zor::loadJpeg(path, QSize(32, 24));
    QCOMPARE(again.image, direct.image);

    const QString missing = QStringLiteral("/nonexistent/folder/started.jpg");
    zor::startDecoding(missing);
    const zor::DecodedPicture failed = zor::loadJpeg(missing);
    QVERIFY(!failed.ok());
    QVERIFY2(failed.error.contains(missing), qPrintable(failed.error));
}

QTEST_GUILESS_MAIN(TestJpegImage)
#include "tst_jpegimage.moc"
