// The player's flags on the maps: the foot on the mark's point at every zoom
// of the world map and of an area map's level, sharp at scale 2; beneath the
// dots and pins and above the grid; hidden and shown with the book; the
// note as the flag's tooltip; the pins' tooltips naming their cell.

#include "AreaMapParts.h"
#include "ScriptedPrompts.h"
#include "areamaps/AreaWindows.h"
#include "areamaps/MapMarks.h"
#include "areamaps/MapWindows.h"
#include "worldmap/MapLayers.h"
#include "worldmap/MarkBook.h"
#include "worldmap/MarkLayer.h"
#include "worldmap/Markers.h"
#include "worldmap/SpawnOverlay.h"
#include "worldmap/WorldMapView.h"

#include <QHelpEvent>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

const QColor Blue = MarkBook::palette().at(1);

// What `widget` shows of `area` (its own pixels) at `scale` device pixels per
// pixel, on a see-through background.
QImage render(QWidget* widget, const QRect& area, double scale)
{
    QImage image(area.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(area), QWidget::DrawChildren);
    return image;
}

bool opaque(QRgb pixel)
{
    return qAlpha(pixel) == 255;
}

bool isDark(QRgb pixel)
{
    return opaque(pixel) && qRed(pixel) < 40 && qGreen(pixel) < 40 && qBlue(pixel) < 40;
}

// Checks one flag drawn alone in `image` (device pixels of a widget area at
// `origin`) against the map point's middle on screen, `foot` (widget pixels).
void checkFlag(const QImage& image, QPoint origin, QPointF foot, double scale)
{
    const int s = int(scale);
    QRect drawn;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) drawn |= QRect(x, y, 1, 1);
    QVERIFY2(!drawn.isEmpty(), "no flag drawn");
    const QPointF footOnImage = (foot - QPointF(origin)) * scale;

    // The foot is the flag's lowest pixel row, on the point's middle; the
    // flag has the same size on screen at every zoom.
    QVERIFY2(footOnImage.y() >= drawn.bottom() + 1 - s && footOnImage.y() <= drawn.bottom() + 1,
             qPrintable(QStringLiteral("foot row %1, point at %2").arg(drawn.bottom()).arg(footOnImage.y())));
    QCOMPARE(drawn.height(), (MarkLayer::PoleHeight + 1) * s);

    // Below the pennant, the pole is a line of the mark's colour one pixel
    // wide over the point, between dark lines as wide: sharp, not a picture
    // scaled up.
    const int row = drawn.bottom() - ((MarkLayer::PoleHeight - MarkLayer::PennantHeight) / 2) * s;
    int left = -1;
    int right = -1;
    for (int x = drawn.left(); x <= drawn.right(); ++x) {
        if (image.pixel(x, row) != Blue.rgb()) continue;
        if (left < 0) left = x;
        right = x;
    }
    QVERIFY2(left >= 0, "no pole");
    QCOMPARE(right - left + 1, s);
    QVERIFY2(footOnImage.x() >= left && footOnImage.x() <= left + s,
             qPrintable(QStringLiteral("pole at %1, point at %2").arg(left).arg(footOnImage.x())));
    for (int k = 1; k <= s; ++k) {
        QVERIFY(isDark(image.pixel(left - k, row)));
        QVERIFY(isDark(image.pixel(right + k, row)));
    }
    QCOMPARE(qAlpha(image.pixel(left - s - 1, row)), 0);
    QCOMPARE(qAlpha(image.pixel(right + s + 1, row)), 0);

    // The pennant blows right from the pole's top, in the mark's colour.
    int pennant = 0;
    for (int y = drawn.top(); y <= drawn.bottom(); ++y)
        for (int x = right + 1; x <= drawn.right(); ++x)
            if (image.pixel(x, y) == Blue.rgb()) {
                QVERIFY2(y < drawn.top() + (MarkLayer::PennantHeight + 1) * s,
                         "pennant below the pole's top");
                ++pennant;
            }
    QVERIFY2(pennant >= 12 * s * s, qPrintable(QStringLiteral("pennant of %1 pixels").arg(pennant)));
}

Mark markAt(std::optional<Area> area, int level, QPoint point, const QString& note = QString())
{
    Mark mark;
    mark.id = 1;
    mark.place = {area, level, point};
    mark.note = note;
    mark.colour = Blue;
    return mark;
}

// Pixels of the dot in `box` (map coordinates) that it covers wholly at the
// zoom: inside its outline, a pixel away from the edge.
QList<QPoint> dotInside(const QRect& box, double zoom)
{
    const QRectF onScreen(box.x() * zoom, box.y() * zoom, box.width() * zoom, box.height() * zoom);
    const double radius = std::min(onScreen.width(), onScreen.height()) / 2;
    QList<QPoint> inside;
    for (int y = int(onScreen.top()); y <= int(onScreen.bottom()); ++y)
        for (int x = int(onScreen.left()); x <= int(onScreen.right()); ++x)
            if (std::hypot(x + 0.5 - onScreen.center().x(), y + 0.5 - onScreen.center().y()) <= radius - 1.5)
                inside.append(QPoint(x, y));
    return inside;
}

QString plainToolTip()
{
    if (!QToolTip::isVisible()) return QStringLiteral("no tooltip");
    return QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText();
}

QString toolTipOver(QWidget* layer, QPoint at)
{
    // A tip that is told to go takes a moment to go.
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000))
        return QStringLiteral("the last tip stayed");
    QHelpEvent help(QEvent::ToolTip, at, layer->mapToGlobal(at));
    QCoreApplication::sendEvent(layer, &help);
    return plainToolTip();
}

} // namespace

class TestMarkLayer : public QObject {
    Q_OBJECT
private slots:
    void worldMapFlag_data();
    void worldMapFlag();
    void areaMapFlag_data();
    void areaMapFlag();
    void dotsAndPinsKeepTheirPixels_data();
    void dotsAndPinsKeepTheirPixels();
    void gridLiesBeneath();
    void followsTheBook();
    void noteIsTheToolTip();
    void pinToolTipNamesTheCell_data();
    void pinToolTipNamesTheCell();
};

void TestMarkLayer::worldMapFlag_data()
{
    QTest::addColumn<double>("zoom"); // 0: the whole map
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPoint>("point");
    for (const double scale : {1.0, 2.0}) {
        const QByteArray at = ", scale " + QByteArray::number(scale);
        QTest::newRow("whole map" + at) << 0.0 << scale << QPoint(640, 950);
        for (const double zoom : {0.25, 0.5, 1.0, 2.0}) {
            const QByteArray name = QByteArray::number(zoom * 100) + " %" + at;
            QTest::newRow(name) << zoom << scale << QPoint(603, 702);
            QTest::newRow(name + ", odd point") << zoom << scale << QPoint(71, 1333);
            QTest::newRow(name + ", below the grid") << zoom << scale << QPoint(1100, 1800);
        }
    }
}

void TestMarkLayer::worldMapFlag()
{
    QFETCH(double, zoom);
    QFETCH(double, scale);
    QFETCH(QPoint, point);
    WorldMapView map;
    map.resize(300, 400);
    map.show();
    QVERIFY(QTest::qWaitForWindowExposed(&map));
    if (zoom == 0.0)
        map.showWholeMap();
    else
        map.zoomTo(zoom);
    const double z = map.zoomFactor();
    MarkLayer* layer = map.markLayer();
    layer->setMarks({markAt(std::nullopt, 1, point)});
    QVERIFY(layer->isVisible());
    // The layer covers the whole zoomed map, the strip below the grid too.
    QCOMPARE(layer->size(), map.mapPicture()->size());
    const QPointF foot = (QPointF(point) + QPointF(0.5, 0.5)) * z;
    const QRect around(foot.toPoint() - QPoint(20, 30), QSize(50, 50));
    checkFlag(render(layer, around, scale), around.topLeft(), foot, scale);
    // The flag is found where it is drawn.
    QVERIFY(layer->markAt(foot.toPoint() + QPoint(0, -5)));
    QVERIFY(!layer->markAt(foot.toPoint() + QPoint(-6, -5)));
}

void TestMarkLayer::areaMapFlag_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPoint>("pan");
    QTest::addColumn<double>("scale");
    for (const double scale : {1.0, 2.0}) {
        const QByteArray at = ", scale " + QByteArray::number(scale);
        QTest::newRow("100 %" + at) << 1.0 << QPoint() << scale;
        QTest::newRow("150 %, panned" + at) << 1.5 << QPoint(37, 101) << scale;
        QTest::newRow("200 %, panned" + at) << 2.0 << QPoint(150, 211) << scale;
        QTest::newRow("200 %, panned to the end" + at) << 2.0 << QPoint(380, 380) << scale;
    }
}

void TestMarkLayer::areaMapFlag()
{
    QFETCH(double, zoom);
    QFETCH(QPoint, pan);
    QFETCH(double, scale);
    ScriptedPrompts prompts;
    Dungeon3MapWindow window(prompts);
    window.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.selectFloor(5);
    window.zoomTo(zoom);
    window.setPan(pan);
    const QPoint shownPan = window.pan();
    const QPoint point(250, 300);
    MarkLayer* layer = window.markLayer(5);
    layer->setMarks({markAt(Area::Dungeon3, 5, point)});
    // The flag lies on floor 5's picture and shows with it only.
    QVERIFY(layer->isVisible());
    QCOMPARE(layer->parentWidget(), areaparts::pictureLayer(&window, 5));
    window.selectFloor(4);
    QVERIFY(!layer->isVisible());
    window.selectFloor(5);
    QVERIFY(layer->isVisible());

    const QPointF foot = (QPointF(point) + QPointF(0.5, 0.5)) * zoom - QPointF(shownPan);
    const QRect around(foot.toPoint() - QPoint(20, 30), QSize(50, 50));
    checkFlag(render(layer, around, scale), around.topLeft(), foot, scale);
}

void TestMarkLayer::dotsAndPinsKeepTheirPixels_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("200 %") << 2.0;
    QTest::newRow("50 %") << 0.5;
}

void TestMarkLayer::dotsAndPinsKeepTheirPixels()
{
    QFETCH(double, zoom);
    WorldMapView map;
    map.resize(400, 400);
    map.show();
    QVERIFY(QTest::qWaitForWindowExposed(&map));
    map.zoomTo(zoom);
    PictureLayer* picture = map.mapPicture();

    // A dot on a flag's pole, and a flag on Narootuh's pin (its tip).
    const QPoint dotPoint(600, 700);
    const QRect dot(dotPoint - QPoint(4, 10), QSize(9, 9));
    map.spawnOverlay()->paintDots({dot});
    const int narootuh = markerIndex(Area::Narootuh);
    const QPoint tip = markerPlaces[std::size_t(narootuh)].position + PinTip;
    map.setPinShown(Area::Narootuh, true);
    const QList<Mark> marks{markAt(std::nullopt, 1, dotPoint), markAt(std::nullopt, 1, tip)};

    auto shot = [&](const QRect& area, bool withMarks) {
        map.markLayer()->setMarks(withMarks ? marks : QList<Mark>());
        return render(picture, area, 1.0);
    };
    const QRect dotArea = QRectF(QPointF(dot.topLeft()) * zoom, QSizeF(dot.size()) * zoom)
                              .toAlignedRect()
                              .adjusted(-20, -20, 20, 20);
    const QImage dotBefore = shot(dotArea, false);
    const QImage dotAfter = shot(dotArea, true);
    const QList<QPoint> inside = dotInside(dot, zoom);
    QVERIFY(!inside.isEmpty());
    for (const QPoint& p : inside)
        QCOMPARE(dotAfter.pixel(p - dotArea.topLeft()), dotBefore.pixel(p - dotArea.topLeft()));
    if (zoom == 1.0) {
        // At 100 % every pixel the dot paints is its own, its outline too.
        for (int y = dot.top(); y <= dot.bottom(); ++y)
            for (int x = dot.left(); x <= dot.right(); ++x)
                if (map.spawnOverlay()->pixel(x, y) != qRgb(255, 255, 255))
                    QCOMPARE(dotAfter.pixel(QPoint(x, y) - dotArea.topLeft()),
                             dotBefore.pixel(QPoint(x, y) - dotArea.topLeft()));
    }
    // Without the dot, the flag would show there: the dot covers it.
    map.spawnOverlay()->clear();
    const QImage flagOnly = shot(dotArea, true);
    int covered = 0;
    for (const QPoint& p : inside)
        if (flagOnly.pixel(p - dotArea.topLeft()) != dotBefore.pixel(p - dotArea.topLeft())) ++covered;
    QVERIFY2(covered > 0, "the flag does not lie under the dot");

    // The pin's own pixels stay; the flag shows beside them.
    const MarkerPin* pin = controls::find<MarkerPin>(&map, markerPlaces[std::size_t(narootuh)].marker);
    const QRect pinArea = pin->geometry();
    const QImage pinBefore = shot(pinArea, false);
    const QImage pinAfter = shot(pinArea, true);
    const QImage pinPicture = pin->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(pinPicture.size(), pinArea.size());
    int pinPixels = 0;
    int changed = 0;
    for (int y = 0; y < pinArea.height(); ++y)
        for (int x = 0; x < pinArea.width(); ++x) {
            if (qAlpha(pinPicture.pixel(x, y)) == 255) {
                ++pinPixels;
                QCOMPARE(pinAfter.pixel(x, y), pinBefore.pixel(x, y));
            } else if (pinAfter.pixel(x, y) != pinBefore.pixel(x, y)) {
                ++changed;
            }
        }
    QVERIFY(pinPixels > 50);
    QVERIFY2(changed > 0, "the flag does not show beside the pin");
}

void TestMarkLayer::gridLiesBeneath()
{
    WorldMapView map;
    map.resize(400, 400);
    map.show();
    QVERIFY(QTest::qWaitForWindowExposed(&map));
    // The pole stands on a column line of the grid, the pennant across a row line.
    const QPoint point(341, 345);
    const QRect area(point - QPoint(20, 30), QSize(50, 50));
    const QImage plain = render(map.mapPicture(), area, 1.0);
    map.setGridShown(true);
    const QImage grid = render(map.mapPicture(), area, 1.0);
    map.markLayer()->setMarks({markAt(std::nullopt, 1, point)});
    const QImage flag = render(map.markLayer(), area, 1.0);
    const QImage both = render(map.mapPicture(), area, 1.0);
    int flagPixels = 0;
    int gridUnder = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            if (!opaque(flag.pixel(x, y))) continue;
            ++flagPixels;
            QCOMPARE(both.pixel(x, y), flag.pixel(x, y));
            if (grid.pixel(x, y) != plain.pixel(x, y)) ++gridUnder;
        }
    QVERIFY(flagPixels > 40);
    QVERIFY2(gridUnder > 5, "no grid line under the flag");
}

void TestMarkLayer::followsTheBook()
{
    ScriptedPrompts prompts;
    WorldMapView map;
    AreaWindows areas(prompts, std::array{Area::Dungeon3, Area::EmokIsland});
    MarkBook book;
    const int onWorld = book.add({std::nullopt, 1, QPoint(100, 100)}, QStringLiteral("world"), Blue);
    book.add({Area::Dungeon3, 5, QPoint(10, 10)}, QStringLiteral("floor 5"), Blue);
    MapMarks marks(map, areas, book);

    // The marks there before are drawn, each on its own map.
    AreaMapWindow* tower = areas.window(Area::Dungeon3);
    QCOMPARE(map.markLayer()->marks().size(), 1);
    QCOMPARE(tower->markLayer(5)->marks().size(), 1);
    QCOMPARE(tower->markLayer(5)->marks().front().note, QStringLiteral("floor 5"));
    for (int level : {1, 4, 6})
        QVERIFY(tower->markLayer(level)->marks().isEmpty());
    QVERIFY(areas.window(Area::EmokIsland)->markLayer()->marks().isEmpty());

    // Changes show at once; hidden marks are neither drawn nor found.
    book.add({Area::EmokIsland, 1, QPoint(20, 20)}, QString(), QColor());
    QCOMPARE(areas.window(Area::EmokIsland)->markLayer()->marks().size(), 1);
    book.edit(onWorld, QStringLiteral("world, edited"), MarkBook::palette().at(3));
    QCOMPARE(map.markLayer()->marks().front().colour, MarkBook::palette().at(3));
    book.setShown(false);
    QVERIFY(map.markLayer()->isHidden());
    QVERIFY(tower->markLayer(5)->isHidden());
    QVERIFY(!map.markLayer()->markAt(QPoint(100, 95)));
    book.setShown(true);
    QVERIFY(!map.markLayer()->isHidden());
    QVERIFY(map.markLayer()->markAt(QPoint(100, 95)));
    book.remove(onWorld);
    QVERIFY(map.markLayer()->marks().isEmpty());
    QVERIFY(map.markLayer()->isHidden());
}

void TestMarkLayer::noteIsTheToolTip()
{
    WorldMapView map;
    map.resize(400, 400);
    map.show();
    QVERIFY(QTest::qWaitForWindowExposed(&map));
    const QString note = QStringLiteral("<b>Boss</b> & friends at dusk");
    map.markLayer()->setMarks({markAt(std::nullopt, 1, QPoint(200, 200), note)});
    OverlayLayer* spawn = map.spawnLayer();
    QCOMPARE(toolTipOver(spawn, QPoint(203, 190)), note); // the pennant
    QCOMPARE(toolTipOver(spawn, QPoint(200, 200)), note); // the foot
    QCOMPARE(toolTipOver(spawn, QPoint(230, 190)), QStringLiteral("no tooltip"));
    // A labelled dot on the flag names itself.
    const QRect dot(QPoint(198, 193), QSize(5, 5));
    map.spawnOverlay()->paintDots({dot});
    map.spawnOverlay()->labelDots({dot}, QStringLiteral("Wolf"));
    QCOMPARE(toolTipOver(spawn, QPoint(200, 195)), QStringLiteral("Wolf"));
    QCOMPARE(toolTipOver(spawn, QPoint(203, 186)), note);

    // On an area map the flag names itself over the level's picture too,
    // which takes the pointer while the level shows no dots.
    ScriptedPrompts prompts;
    Dungeon3MapWindow window(prompts);
    window.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.selectFloor(5);
    window.markLayer(5)->setMarks({markAt(Area::Dungeon3, 5, QPoint(100, 120), QStringLiteral("key"))});
    QCOMPARE(toolTipOver(areaparts::overlayLayer(&window, 5), QPoint(102, 110)), QStringLiteral("key"));
    areaparts::overlayLayer(&window, 5)->hide();
    QCOMPARE(toolTipOver(areaparts::pictureLayer(&window, 5), QPoint(102, 110)), QStringLiteral("key"));
}

void TestMarkLayer::pinToolTipNamesTheCell_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("Narootuh") << int(Area::Narootuh) << "Narootuh, P/11";
    QTest::newRow("a pin's tip and middle in different cells")
        << int(Area::GeumOhMine) << "Geum Oh-Mine, J/12";
    QTest::newRow("a dungeon, without its levels") << int(Area::Dungeon3) << "Dungeon 3, R/16";
}

void TestMarkLayer::pinToolTipNamesTheCell()
{
    QFETCH(int, area);
    QFETCH(QString, toolTip);
    WorldMapView map;
    const MarkerPlace& place = markerPlaces[std::size_t(markerIndex(Area(area)))];
    QCOMPARE(controls::find<MarkerPin>(&map, place.marker)->toolTip(), toolTip);
}

QTEST_MAIN(TestMarkLayer)
#include "tst_marklayer.moc"
