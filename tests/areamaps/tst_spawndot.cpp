// Spawn dots and clearing on a SpawnOverlay, pixel by pixel.

#include "worldmap/SpawnOverlay.h"

#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

namespace {

// One character per pixel: '.' white (empty), '#' black, 'r' red, '?' other.
QStringList pixels(const SpawnOverlay& overlay, const QRect& area)
{
    QStringList rows;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QString row;
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = overlay.pixel(x, y);
            row += c == qRgb(255, 255, 255) ? u'.'
                   : c == qRgb(0, 0, 0)     ? u'#'
                   : c == qRgb(255, 0, 0)   ? u'r'
                                            : u'?';
        }
        rows << row;
    }
    return rows;
}

const QStringList Dot5x5 = {".###.", "#rrr#", "#rrr#", "#rrr#", ".###."};
const QStringList Dot5x6 = {".###.", "#rrr#", "#rrr#", "#rrr#", "#rrr#", ".###."};

} // namespace

class TestSpawnDot : public QObject {
    Q_OBJECT
private slots:
    void dotFillsItsBoxWithoutRightAndBottomEdge_data();
    void dotFillsItsBoxWithoutRightAndBottomEdge();
    void dotAtTheEdgeIsClippedToTheOverlay_data();
    void dotAtTheEdgeIsClippedToTheOverlay();
    void dotOutsideTheOverlayPaintsNothing();
    void clearMakesEveryPixelWhite();
    void laterDotsPaintOverEarlierOnes();
    void aRowOfDotsIsReportedOnce();
    void drawingShowsExactlyThePaintedPixels_data();
    void drawingShowsExactlyThePaintedPixels();
};

void TestSpawnDot::dotFillsItsBoxWithoutRightAndBottomEdge_data()
{
    QTest::addColumn<QRect>("box"); // as (x1, y1)-(x2, y2) with x2 = right + 1
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("5 x 5") << QRect(10, 20, 5, 5) << Dot5x5;
    QTest::newRow("5 x 6") << QRect(861, 817, 5, 6) << Dot5x6;
    QTest::newRow("top-left corner") << QRect(0, 0, 5, 5) << Dot5x5;
    QTest::newRow("bottom-right corner") << QRect(1275, 1695, 5, 5) << Dot5x5;
    QTest::newRow("1 x 1") << QRect(7, 7, 1, 1) << QStringList{"#"};
    // Dots look the same wherever they lie, also across the overlay's storage
    // seams (every 32 pixels).
    QTest::newRow("across a seam corner") << QRect(30, 62, 5, 5) << Dot5x5;
    QTest::newRow("5 x 6 across a seam") << QRect(1148, 1022, 5, 6) << Dot5x6;
    QTest::newRow("7 x 7") << QRect(50, 60, 7, 7) << QStringList{"..###..", ".#rrr#.", "#rrrrr#", "#rrrrr#",
                                                                 "#rrrrr#", ".#rrr#.", "..###.."};
}

void TestSpawnDot::dotFillsItsBoxWithoutRightAndBottomEdge()
{
    QFETCH(QRect, box);
    QFETCH(QStringList, expected);
    SpawnOverlay overlay(QSize(1280, 1700));
    overlay.paintDot(box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
    // The box and a one-pixel ring around it: nothing leaks beyond the box
    // (outside the overlay reads as white).
    const QRect around = box.adjusted(-1, -1, 1, 1);
    QStringList withRing;
    withRing << QString(around.width(), u'.');
    for (const QString& row : expected)
        withRing << u'.' + row + u'.';
    withRing << QString(around.width(), u'.');
    QCOMPARE(pixels(overlay, around), withRing);
    int painted = 0;
    for (const QString& row : expected)
        painted += int(row.size() - row.count(u'.'));
    QCOMPARE(overlay.paintedPixelCount(), painted);

    // Swapped corners describe the same box.
    SpawnOverlay swapped(QSize(1280, 1700));
    swapped.paintDot(box.left() + box.width(), box.top() + box.height(), box.left(), box.top());
    QCOMPARE(pixels(swapped, around), withRing);
}

void TestSpawnDot::dotAtTheEdgeIsClippedToTheOverlay_data()
{
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QRect>("visible");
    QTest::newRow("over the right and top edge") << QRect(377, -2, 5, 5) << QRect(377, 0, 3, 3);
    QTest::newRow("over the left edge") << QRect(-3, 100, 5, 5) << QRect(0, 100, 2, 5);
    QTest::newRow("over the bottom edge") << QRect(200, 378, 5, 5) << QRect(200, 378, 5, 2);
}

void TestSpawnDot::dotAtTheEdgeIsClippedToTheOverlay()
{
    QFETCH(QRect, box);
    QFETCH(QRect, visible);
    SpawnOverlay overlay(QSize(380, 380));
    QSignalSpy changed(&overlay, &SpawnOverlay::changed);
    overlay.paintDot(box.left(), box.top(), box.left() + box.width(), box.top() + box.height());

    // The visible part is exactly the matching part of a whole dot.
    SpawnOverlay whole(QSize(1000, 1000));
    const QPoint shift(500, 500);
    whole.paintDot(box.left() + shift.x(), box.top() + shift.y(), box.left() + box.width() + shift.x(),
                   box.top() + box.height() + shift.y());
    QCOMPARE(pixels(overlay, visible), pixels(whole, visible.translated(shift)));
    int inside = 0;
    for (const QString& row : pixels(overlay, visible))
        inside += int(row.size() - row.count(u'.'));
    QVERIFY(inside > 0);
    QCOMPARE(overlay.paintedPixelCount(), inside); // nothing else changed
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toRect(), visible);
}

void TestSpawnDot::dotOutsideTheOverlayPaintsNothing()
{
    SpawnOverlay overlay(QSize(380, 380));
    QSignalSpy changed(&overlay, &SpawnOverlay::changed);
    overlay.paintDot(380, 10, 385, 15);
    overlay.paintDot(-5, -5, 0, 0);
    overlay.paintDot(10, 10, 10, 15); // no width
    QVERIFY(overlay.isEmpty());
    QCOMPARE(changed.count(), 0);
}

void TestSpawnDot::clearMakesEveryPixelWhite()
{
    SpawnOverlay overlay(QSize(300, 300));
    overlay.paintDot(0, 0, 5, 5);
    overlay.paintDot(295, 295, 300, 300);
    overlay.paintDot(150, 20, 155, 26);
    QVERIFY(overlay.paintedPixelCount() > 0);
    QSignalSpy changed(&overlay, &SpawnOverlay::changed);
    overlay.clear();
    QCOMPARE(overlay.paintedPixelCount(), 0);
    QCOMPARE(pixels(overlay, QRect(0, 0, 300, 300)), QStringList(300, QString(300, u'.')));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toRect(), QRect(0, 0, 300, 300));
}

void TestSpawnDot::laterDotsPaintOverEarlierOnes()
{
    // Two overlapping dots: the second one's outline and fill lie on top.
    SpawnOverlay overlay(QSize(40, 40));
    overlay.paintDot(10, 10, 15, 15);
    overlay.paintDot(12, 10, 17, 15);
    QCOMPARE(pixels(overlay, QRect(10, 10, 7, 5)),
             (QStringList{".#####.", "#r#rrr#", "#r#rrr#", "#r#rrr#", ".#####."}));
}

void TestSpawnDot::aRowOfDotsIsReportedOnce()
{
    // The same pixels as dot by dot, one of them clipped at the edge and one
    // outside, with one changed area around everything painted.
    const QList<QRect> boxes = {QRect(10, 10, 5, 5), QRect(12, 10, 5, 5), QRect(37, 30, 5, 6),
                                QRect(50, 50, 5, 5)};
    SpawnOverlay single(QSize(40, 40));
    for (const QRect& box : boxes)
        single.paintDot(box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
    SpawnOverlay row(QSize(40, 40));
    QSignalSpy changed(&row, &SpawnOverlay::changed);
    row.paintDots(boxes);
    QCOMPARE(pixels(row, QRect(0, 0, 40, 40)), pixels(single, QRect(0, 0, 40, 40)));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toRect(), QRect(QPoint(10, 10), QPoint(39, 35)));

    // Nothing painted, nothing reported.
    SpawnOverlay empty(QSize(40, 40));
    QSignalSpy none(&empty, &SpawnOverlay::changed);
    empty.paintDots({QRect(50, 50, 5, 5)});
    empty.paintDots({});
    QVERIFY(empty.isEmpty());
    QCOMPARE(none.count(), 0);
}

void TestSpawnDot::drawingShowsExactlyThePaintedPixels_data()
{
    QTest::addColumn<bool>("loaded"); // a picture was loaded before the dots
    QTest::addColumn<QRect>("area");  // the part that is drawn
    QTest::newRow("dots, all") << false << QRect(0, 0, 100, 80);
    QTest::newRow("dots, a part cutting through dots") << false << QRect(31, 3, 40, 61);
    QTest::newRow("picture and dots, a part") << true << QRect(31, 3, 40, 61);
}

void TestSpawnDot::drawingShowsExactlyThePaintedPixels()
{
    QFETCH(bool, loaded);
    QFETCH(QRect, area);
    SpawnOverlay overlay(QSize(100, 80));
    if (loaded) {
        QImage picture(100, 80, QImage::Format_RGB32);
        picture.fill(Qt::white);
        for (int x = 0; x < 100; x += 10)
            for (int y = 0; y < 80; ++y)
                picture.setPixel(x, y, qRgb(0, 0, 255));
        overlay.load(picture);
    }
    overlay.paintDot(29, 29, 36, 36); // across a seam corner
    overlay.paintDot(60, 2, 65, 7);
    overlay.paintDot(95, 75, 100, 80);
    overlay.paintDot(31, 30, 34, 33, Qt::white); // white fill over part of the first dot

    // Drawn on green: painted pixels show, white ones let the green through,
    // nothing outside the area is touched.
    const QRgb green = qRgb(0, 255, 0);
    QImage target(100, 80, QImage::Format_ARGB32_Premultiplied);
    target.fill(green);
    {
        QPainter painter(&target);
        overlay.drawOn(painter, area);
    }
    int shown = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 100; ++x) {
            const QRgb own = overlay.pixel(x, y);
            const QRgb expected = area.contains(x, y) && own != qRgb(255, 255, 255) ? own : green;
            if (target.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
            if (expected != green) ++shown;
        }
    }
    QVERIFY(shown > 0);
}

QTEST_GUILESS_MAIN(TestSpawnDot)
#include "tst_spawndot.moc"
