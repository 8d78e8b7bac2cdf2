// Zooming the world map: the steps and their limits, anchoring at the pointer
// and at the view's centre, the whole map, the View menu and status bar, and
// what must stay on its place under zoom (readout, dots, pins), with 100 %
// showing exactly what the map showed before it was zoomed.

#include "Controls.h"
#include "ScriptedPrompts.h"
#include "gamedata/SpawnTable.h"
#include "search/SpawnPresenter.h"
#include "shell/MainWindow.h"
#include "shell/WindowSet.h"
#include "worldmap/GridReadout.h"
#include "worldmap/MapLayers.h"
#include "worldmap/Markers.h"
#include "worldmap/SpawnOverlay.h"
#include "worldmap/Zoom.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QThreadPool>
#include <QtTest>

#include <cmath>
#include <memory>
#include <utility>

namespace {

bool isRed(QRgb c)
{
    return qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80;
}

// What a layer draws by itself, on a see-through background.
QImage drawnBy(QWidget* layer)
{
    QImage image(layer->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    layer->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The part of a grid cell (0-based row and column) at a zoom that lies
// `inset` pixels inside its boundary lines.
QRect cellAt(int row, int column, double zoom, int inset)
{
    auto at = [zoom](int coordinate) { return int(std::floor(coordinate * zoom)); };
    return QRect(QPoint(at(zor::GridColumnStarts[column]), at(zor::GridRowStarts[row])),
                 QPoint(at(zor::GridColumnStarts[column + 1]) - 1, at(zor::GridRowStarts[row + 1]) - 1))
        .adjusted(inset, inset, -inset, -inset);
}

// The rows of `area` with a drawn pixel in them, top and bottom; none when empty.
std::pair<int, int> drawnRows(const QImage& image, const QRect& area)
{
    int top = -1;
    int bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128) {
                if (top < 0) top = y;
                bottom = y;
            }
    return {top, bottom};
}

} // namespace

class TestMapZoom : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void stepsOfTheZoom_data();
    void stepsOfTheZoom();
    void wholeMapFollowsTheViewAndStaysTheSmallestStep();

    void zoomCases_data();
    void zoomCases();
    void hundredPercentShowsExactlyTheUnzoomedMap();
    void wholeMapInTheMaximisedWindowIsCentred();
    void statusBarShowsTheZoomWhileNotHundred();
    void newGoesBackToHundred();

    void readoutNamesTheMapCellUnderZoom_data();
    void readoutNamesTheMapCellUnderZoom();
    void dotsAndPinsStayOnTheirPlaces_data();
    void dotsAndPinsStayOnTheirPlaces();
    void wheelAndDragScrollInScreenPixels();
    void spawnRowDotsAreInViewAtAnyZoom_data();
    void spawnRowDotsAreInViewAtAnyZoom();
    void aZoomDecodesEachSizeOnce();
    void gridBelowHalfShowsLinesAndLegibleEdgeLabels_data();
    void gridBelowHalfShowsLinesAndLegibleEdgeLabels();

private:
    MainWindow& mainWindow() const { return m_set->mainWindow(); }
    WorldMapView* view() const { return &mainWindow().worldMap(); }
    QAction* menuItem(const char* name) const { return controls::find<QAction>(&mainWindow(), name); }
    QLabel* zoomLabel() const { return controls::find<QLabel>(&mainWindow(), "zoomReadout"); }
    // The map point under a point of the viewport.
    QPointF mapPointUnder(QPoint viewportPoint) const;
    void ctrlWheel(QPoint viewportPoint, int delta, QWidget* target = nullptr);
    // The view once the map's tiles for it are decoded: a place scrolled to
    // shows a coarser picture for the moment its tiles decode.
    QImage settledGrab();

    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<WindowSet> m_set;
};

void TestMapZoom::init()
{
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_set = std::make_unique<WindowSet>(*m_prompts);
    mainWindow().showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow()));
    mainWindow().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow()));
}

void TestMapZoom::cleanup()
{
    m_set.reset();
    m_prompts.reset();
}

QPointF TestMapZoom::mapPointUnder(QPoint viewportPoint) const
{
    return QPointF(viewportPoint - view()->mapPicture()->pos()) / view()->zoomFactor();
}

void TestMapZoom::ctrlWheel(QPoint viewportPoint, int delta, QWidget* target)
{
    if (!target) target = view()->viewport();
    const QPoint global = view()->viewport()->mapToGlobal(viewportPoint);
    QWheelEvent event(target->mapFromGlobal(global), global, QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

QImage TestMapZoom::settledGrab()
{
    view()->viewport()->repaint();
    // The tiles decode on the pool; their arrival is one round of events.
    QThreadPool::globalInstance()->waitForDone(10000);
    QCoreApplication::processEvents();
    return view()->grab().toImage();
}

// --- the zoom object ---------------------------------------------------------

void TestMapZoom::stepsOfTheZoom_data()
{
    QTest::addColumn<double>("whole");
    QTest::addColumn<QList<double>>("steps");
    QTest::newRow("the main window's map: whole map first")
        << 0.262 << QList<double>{0.262, 1.0 / 3.0, 0.5, 2.0 / 3.0, 0.75, 1.0, 1.25, 1.5, 2.0};
    QTest::newRow("a larger view drops the steps below the whole map")
        << 0.6 << QList<double>{0.6, 2.0 / 3.0, 0.75, 1.0, 1.25, 1.5, 2.0};
    QTest::newRow("a step next to the whole map is left out")
        << 0.49 << QList<double>{0.49, 2.0 / 3.0, 0.75, 1.0, 1.25, 1.5, 2.0};
    QTest::newRow("never below 25 %")
        << 0.1 << QList<double>{0.25, 1.0 / 3.0, 0.5, 2.0 / 3.0, 0.75, 1.0, 1.25, 1.5, 2.0};
    QTest::newRow("a view larger than the map starts at 100 %") << 1.4 << QList<double>{1.0, 1.25, 1.5, 2.0};
}

void TestMapZoom::stepsOfTheZoom()
{
    QFETCH(double, whole);
    QFETCH(QList<double>, steps);
    Zoom zoom;
    zoom.setWholeFactor(whole);
    QCOMPARE(zoom.steps(), steps);
    // Stepping in from the smallest step visits every step, then stays at 200 %.
    zoom.showWhole();
    QCOMPARE(zoom.factor(), steps.first());
    for (int i = 1; i < steps.size(); ++i) {
        zoom.zoomIn();
        QCOMPARE(zoom.factor(), steps[i]);
    }
    zoom.zoomIn();
    QCOMPARE(zoom.factor(), Zoom::Largest);
    for (int i = steps.size() - 2; i >= 0; --i) {
        zoom.zoomOut();
        QCOMPARE(zoom.factor(), steps[i]);
    }
    zoom.zoomOut();
    QCOMPARE(zoom.factor(), steps.first());
    QCOMPARE(zoom.setFactor(5.0), steps.first() != Zoom::Largest);
    QCOMPARE(zoom.factor(), Zoom::Largest);
}

void TestMapZoom::wholeMapFollowsTheViewAndStaysTheSmallestStep()
{
    Zoom zoom;
    QSignalSpy changes(&zoom, &Zoom::changed);
    zoom.setWholeFactor(0.3);
    QCOMPARE(changes.count(), 0); // 100 % stays when the view changes
    zoom.showWhole();
    QVERIFY(zoom.isWhole());
    zoom.setWholeFactor(0.4); // the view grew: the whole map grows with it
    QCOMPARE(zoom.factor(), 0.4);
    zoom.setFactor(0.5);
    QVERIFY(!zoom.isWhole());
    zoom.setWholeFactor(0.7); // a fixed zoom below the new whole map becomes the whole map
    QCOMPARE(zoom.factor(), 0.7);
    zoom.setWholeFactor(0.3);
    QCOMPARE(zoom.factor(), 0.7);
    zoom.reset();
    zoom.setWholeFactor(0.9);
    QCOMPARE(zoom.factor(), 1.0);

    // Wheel turns add up to notches, a turn the other way starts afresh.
    QCOMPARE(zoom.addWheelTurn(60), 0);
    QCOMPARE(zoom.addWheelTurn(60), 1);
    QCOMPARE(zoom.addWheelTurn(-60), 0);
    QCOMPARE(zoom.addWheelTurn(90), 0);
    QCOMPARE(zoom.addWheelTurn(-240), -2);
}

// --- zooming the map -------------------------------------------------------------

void TestMapZoom::zoomCases_data()
{
    // Each action: "wheel <delta> <x> <y>" (Ctrl+wheel over the viewport),
    // "barwheel <delta>" (over the vertical scroll bar, at its middle), or a
    // key: "Ctrl++", "Ctrl+=", "Ctrl+-", "Ctrl+0", or a View menu item "whole".
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<double>("factor"); // 0: the whole map
    QTest::addColumn<QPoint>("anchor"); // viewport point whose map point stays; (-1, -1): none

    const QPoint centre = QPoint(-2, -2); // stands for the viewport's centre
    QTest::newRow("Ctrl+wheel in at the pointer")
        << QStringList{"wheel 120 100 150"} << 1.25 << QPoint(100, 150);
    QTest::newRow("Ctrl+wheel out at the pointer")
        << QStringList{"wheel -120 400 300"} << 0.75 << QPoint(400, 300);
    QTest::newRow("two notches in one turn") << QStringList{"wheel 240 50 60"} << 1.5 << QPoint(50, 60);
    QTest::newRow("half notches add up")
        << QStringList{"wheel 60 200 200", "wheel 60 200 200"} << 1.25 << QPoint(200, 200);
    QTest::newRow("a half notch alone does not zoom")
        << QStringList{"wheel 60 200 200"} << 1.0 << QPoint(200, 200);
    QTest::newRow("Ctrl+wheel over the scroll bar zooms too")
        << QStringList{"barwheel 120"} << 1.25 << QPoint(-1, -1);
    QTest::newRow("at most 200 %") << QStringList{"wheel 1200 300 250"} << 2.0 << QPoint(300, 250);
    QTest::newRow("at least the whole map") << QStringList{"wheel -1200 300 250"} << 0.0 << QPoint(-1, -1);
    QTest::newRow("Ctrl+Plus about the centre") << QStringList{"Ctrl++"} << 1.25 << centre;
    QTest::newRow("Ctrl+= is Ctrl+Plus") << QStringList{"Ctrl+="} << 1.25 << centre;
    QTest::newRow("Ctrl+Minus about the centre") << QStringList{"Ctrl+-", "Ctrl+-"} << 2.0 / 3.0 << centre;
    QTest::newRow("Ctrl+0 back to 100 %") << QStringList{"wheel 360 100 100", "Ctrl+0"} << 1.0 << centre;
    QTest::newRow("Ctrl+0 from the whole map") << QStringList{"whole", "Ctrl+0"} << 1.0 << QPoint(-1, -1);
    QTest::newRow("whole map from the menu")
        << QStringList{"wheel 240 10 10", "whole"} << 0.0 << QPoint(-1, -1);
    QTest::newRow("in from the whole map") << QStringList{"whole", "Ctrl++"} << 1.0 / 3.0 << QPoint(-1, -1);
}

void TestMapZoom::zoomCases()
{
    QFETCH(QStringList, actions);
    QFETCH(double, factor);
    QFETCH(QPoint, anchor);
    view()->setScrollH(300);
    view()->setScrollV(400);
    if (anchor == QPoint(-2, -2)) anchor = view()->viewport()->rect().center();
    // The anchor is checked across the last action only.
    QPointF before;
    for (const QString& action : actions) {
        const QStringList part = action.split(u' ');
        if (anchor.x() >= 0) before = mapPointUnder(anchor);
        if (part[0] == QLatin1String("wheel"))
            ctrlWheel(QPoint(part[2].toInt(), part[3].toInt()), part[1].toInt());
        else if (part[0] == QLatin1String("barwheel"))
            ctrlWheel(view()->verticalScrollBar()->geometry().center(), part[1].toInt(),
                      view()->verticalScrollBar());
        else if (part[0] == QLatin1String("whole"))
            menuItem("zoomWhole")->trigger();
        else
            QTest::keySequence(&mainWindow(), QKeySequence(part[0]));
    }
    const double expected = factor == 0.0 ? view()->zoom()->wholeFactor() : factor;
    QCOMPARE(view()->zoomFactor(), expected);
    QCOMPARE(view()->mapPicture()->size(), QSize(qRound(1280 * expected), qRound(1908 * expected)));
    QCOMPARE(view()->spawnLayer()->size(), QSize(qRound(1280 * expected), qRound(1700 * expected)));
    if (factor == 0.0) {
        // The whole map is in view: nothing to scroll.
        QCOMPARE(view()->verticalScrollBar()->maximum(), 0);
        QCOMPARE(view()->horizontalScrollBar()->maximum(), 0);
        QVERIFY(view()->zoom()->isWhole());
    }
    if (anchor.x() >= 0) {
        const QPointF after = mapPointUnder(anchor);
        QVERIFY2(std::abs(after.x() - before.x()) <= 1.0 && std::abs(after.y() - before.y()) <= 1.0,
                 qPrintable(QStringLiteral("map point %1,%2 became %3,%4")
                                .arg(before.x())
                                .arg(before.y())
                                .arg(after.x())
                                .arg(after.y())));
    }
}

void TestMapZoom::hundredPercentShowsExactlyTheUnzoomedMap()
{
    mainWindow().toggleGrid();
    mainWindow().toggleAllTowns();
    view()->spawnOverlay()->paintDot(500, 520, 505, 525);
    view()->setScrollH(400);
    view()->setScrollV(450);
    const QImage start = settledGrab();
    const QRect layer = view()->spawnLayer()->geometry();
    const MarkerPin* narootuhPin = controls::find<MarkerPin>(view(), markerPlaces[0].marker);
    const QPoint pin = narootuhPin->pos();
    const Qt::Alignment alignment = view()->alignment();

    ctrlWheel(QPoint(120, 80), 360);
    QVERIFY(view()->zoomFactor() != 1.0);
    ctrlWheel(QPoint(120, 80), -360);
    QCOMPARE(view()->zoomFactor(), 1.0);
    // Turning back at the same place brings the view back to where it was.
    QVERIFY(std::abs(view()->scrollH() - 400) <= 1);
    QVERIFY(std::abs(view()->scrollV() - 450) <= 1);
    ctrlWheel(QPoint(120, 80), -120);
    QTest::keySequence(&mainWindow(), QKeySequence(QStringLiteral("Ctrl+0")));
    QCOMPARE(view()->zoomFactor(), 1.0);
    view()->setScrollH(400);
    view()->setScrollV(450);
    QCOMPARE(view()->spawnLayer()->geometry(), layer);
    QCOMPARE(narootuhPin->pos(), pin);
    QCOMPARE(view()->alignment(), alignment);
    QCOMPARE(settledGrab(), start);
}

void TestMapZoom::wholeMapInTheMaximisedWindowIsCentred()
{
    mainWindow().maximiseMapLayout();
    mainWindow().setOuterSize(1300, 900);
    view()->showWholeMap();
    const QSize room = view()->viewport()->size();
    const QRect map = view()->mapPicture()->geometry();
    QVERIFY(map.height() <= room.height() && map.width() <= room.width());
    QVERIFY(map.height() >= room.height() - 1); // the height decides in a wide window
    QVERIFY(std::abs(map.center().x() - QRect(QPoint(), room).center().x()) <= 1);
    // The resize rule resizes the map's box; the whole map follows it.
    mainWindow().setOuterSize(1000, 700);
    QVERIFY(view()->zoom()->isWhole());
    QVERIFY(view()->mapPicture()->height() <= view()->viewport()->height());
    QCOMPARE(view()->verticalScrollBar()->maximum(), 0);
    // A fixed zoom stays when the window changes.
    view()->zoomTo(1.5);
    mainWindow().setOuterSize(1200, 800);
    QCOMPARE(view()->zoomFactor(), 1.5);
}

void TestMapZoom::statusBarShowsTheZoomWhileNotHundred()
{
    QVERIFY(zoomLabel()->isHidden());
    QTest::keySequence(&mainWindow(), QKeySequence(QStringLiteral("Ctrl++")));
    QVERIFY(!zoomLabel()->isHidden());
    QCOMPARE(zoomLabel()->text(), QStringLiteral("Zoom 125%"));
    menuItem("zoomOut")->trigger();
    menuItem("zoomOut")->trigger();
    QCOMPARE(zoomLabel()->text(), QStringLiteral("Zoom 75%"));
    menuItem("zoomReset")->trigger();
    QVERIFY(zoomLabel()->isHidden());
    // The View menu holds the four items with their shortcuts.
    QCOMPARE(menuItem("zoomIn")->shortcut(), QKeySequence(QStringLiteral("Ctrl++")));
    QCOMPARE(menuItem("zoomOut")->shortcut(), QKeySequence(QStringLiteral("Ctrl+-")));
    QCOMPARE(menuItem("zoomReset")->shortcut(), QKeySequence(QStringLiteral("Ctrl+0")));
    const QMenu* viewMenu = controls::find<QMenu>(&mainWindow(), "Ansicht1");
    for (QAction* item :
         {menuItem("zoomIn"), menuItem("zoomOut"), menuItem("zoomReset"), menuItem("zoomWhole")})
        QVERIFY(viewMenu->actions().contains(item));
}

void TestMapZoom::newGoesBackToHundred()
{
    view()->zoomTo(2.0);
    view()->setScrollV(300);
    menuItem("Neu1")->trigger();
    QCOMPARE(view()->zoomFactor(), 1.0);
    QCOMPARE(view()->scrollV(), 0);
    QCOMPARE(view()->mapPicture()->size(), QSize(1280, 1908));
    QVERIFY(zoomLabel()->isHidden());
}

// --- what stays on its place -------------------------------------------------------

void TestMapZoom::readoutNamesTheMapCellUnderZoom_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<QPoint>("mapPoint");
    QTest::addColumn<QString>("text");
    for (double factor : {0.5, 1.25, 2.0}) {
        const QByteArray zoom = QByteArray::number(factor);
        QTest::newRow(zoom + " B/2") << factor << QPoint(130, 70) << "    B/2";
        QTest::newRow(zoom + " N/10") << factor << QPoint(613, 900) << "    N/10";
        QTest::newRow(zoom + " last cell") << factor << QPoint(1279, 1699) << "    Y/19";
    }
}

void TestMapZoom::readoutNamesTheMapCellUnderZoom()
{
    QFETCH(double, factor);
    QFETCH(QPoint, mapPoint);
    QFETCH(QString, text);
    view()->zoomTo(factor);
    // The pointer over the middle of the map pixel, in the layer's own pixels.
    const QPointF middle = (QPointF(mapPoint) + QPointF(0.5, 0.5)) * factor;
    const QPoint onLayer(int(std::floor(middle.x())), int(std::floor(middle.y())));
    QMouseEvent move(QEvent::MouseMove, onLayer, view()->spawnLayer()->mapToGlobal(onLayer), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view()->spawnLayer(), &move);
    QCOMPARE(controls::find<QLabel>(&mainWindow(), "StatusPanel0")->text(), text);
}

void TestMapZoom::dotsAndPinsStayOnTheirPlaces_data()
{
    QTest::addColumn<double>("factor");
    QTest::newRow("whole map") << 0.0;
    QTest::newRow("50 %") << 0.5;
    QTest::newRow("150 %") << 1.5;
    QTest::newRow("200 %") << 2.0;
}

void TestMapZoom::dotsAndPinsStayOnTheirPlaces()
{
    QFETCH(double, factor);
    SpawnOverlay* overlay = view()->spawnOverlay();
    overlay->paintDot(600, 700, 605, 705);
    const int pixels = overlay->paintedPixelCount();
    if (factor == 0.0)
        view()->showWholeMap();
    else
        view()->zoomTo(factor);
    const double z = view()->zoomFactor();
    const QImage shot = view()->spawnLayer()->grab().toImage();
    const double ratio = shot.devicePixelRatio();
    auto at = [&](QPointF mapPoint) { return shot.pixel((mapPoint * z * ratio).toPoint()); };
    QVERIFY(isRed(at(QPointF(602.5, 702.5))));
    QVERIFY(!isRed(at(QPointF(602.5, 720))));
    QVERIFY(!isRed(at(QPointF(585, 702.5))));
    QCOMPARE(overlay->paintedPixelCount(), pixels); // drawing zoomed leaves the overlay's pixels alone

    // Every pin's tip stands on its place; its label keeps its place beside the pin.
    mainWindow().toggleAllTowns();
    mainWindow().toggleAllDungeons();
    const QPoint tip(15, 24);
    for (int i = 0; i < WorldMapView::PlaceCount; ++i) {
        const MarkerPlace& place = markerPlaces[i];
        const MarkerPin* pin = controls::find<MarkerPin>(view(), place.marker);
        const MarkerLabel* label = controls::find<MarkerLabel>(view(), place.label);
        const QPoint onMap = view()->mapPointAt(pin->pos() + tip);
        QVERIFY(std::abs(onMap.x() - (place.position + tip).x()) <= 1 + 1 / z);
        QVERIFY(std::abs(onMap.y() - (place.position + tip).y()) <= 1 + 1 / z);
        QCOMPARE(label->pos() - pin->pos(), place.labelPosition - place.position);
    }
}

void TestMapZoom::wheelAndDragScrollInScreenPixels()
{
    view()->zoomTo(2.0);
    QScrollBar* v = view()->verticalScrollBar();
    QScrollBar* h = view()->horizontalScrollBar();
    v->setValue(1000);
    h->setValue(500);
    QWheelEvent turn(QPointF(100, 100), view()->viewport()->mapToGlobal(QPointF(100, 100)), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view()->viewport(), &turn);
    QCOMPARE(v->value(), 1020);
    QCOMPARE(view()->zoomFactor(), 2.0);

    auto mouse = [this](QEvent::Type type, QPoint p, Qt::MouseButtons buttons) {
        QMouseEvent event(type, p, view()->spawnLayer()->mapToGlobal(p), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(view()->spawnLayer(), &event);
    };
    mouse(QEvent::MouseButtonPress, QPoint(1400, 2200), Qt::LeftButton);
    mouse(QEvent::MouseMove, QPoint(1399, 2199), Qt::LeftButton);
    QCOMPARE(v->value(), 1025);
    QCOMPARE(h->value(), 505);
    mouse(QEvent::MouseButtonRelease, QPoint(1399, 2199), Qt::NoButton);
}

void TestMapZoom::spawnRowDotsAreInViewAtAnyZoom_data()
{
    QTest::addColumn<double>("factor");
    QTest::newRow("whole map") << 0.0;
    QTest::newRow("50 %") << 0.5;
    QTest::newRow("200 %") << 2.0;
}

void TestMapZoom::spawnRowDotsAreInViewAtAnyZoom()
{
    QFETCH(double, factor);
    if (factor == 0.0)
        view()->showWholeMap();
    else
        view()->zoomTo(factor);
    const double z = view()->zoomFactor();
    // The world row whose dots lie closest together, so they fit a 200 % view.
    int best = 0;
    QRect bestArea;
    for (int n = 1; n <= SpawnRowCount; ++n) {
        const SpawnRow& row = m_set->gameData().spawnRow(n);
        if (row.area || row.dots.size() < 3) continue;
        QRect area;
        for (const SpawnBox& dot : row.dots)
            area |= QRect(QPoint(dot.x1, dot.y1), QPoint(dot.x2, dot.y2)).normalized();
        if (!best || area.width() * area.height() < bestArea.width() * bestArea.height()) {
            best = n;
            bestArea = area;
        }
    }
    QVERIFY(best > 0);
    m_set->spawnPresenter().clear();
    m_set->spawnPresenter().paintSpawnRow(best);
    const QRect seen(QPoint(0, 0), view()->viewport()->size());
    for (const SpawnBox& dot : m_set->gameData().spawnRow(best).dots) {
        const QPointF centre = QRectF(QPointF(dot.x1, dot.y1), QPointF(dot.x2, dot.y2)).center() * z;
        const QPoint inViewport = view()->mapPicture()->mapTo(view()->viewport(), centre.toPoint());
        QVERIFY2(seen.contains(inViewport),
                 qPrintable(QStringLiteral("row %1 dot at %2,%3").arg(best).arg(dot.x1).arg(dot.y1)));
    }
}

void TestMapZoom::aZoomDecodesEachSizeOnce()
{
    // Going back and forth between the last two views finds their tiles at
    // hand and decodes nothing again. Each view shows the same map point at
    // its top left: a zoom about the centre would otherwise drift to other
    // tiles on every step.
    PictureLayer* picture = view()->mapPicture();
    QVERIFY(picture->tiles());
    auto show = [&](double factor) {
        view()->zoomTo(factor);
        view()->setScrollH(300);
        view()->setScrollV(400);
        picture->repaint();
        QTRY_VERIFY_WITH_TIMEOUT(!picture->isDecoding(), 10000);
    };
    for (double factor : {0.5, 1.0, 2.0})
        show(factor);
    const int decoded = picture->decodeCount();
    QVERIFY(decoded > 0);
    for (double factor : {1.0, 2.0, 1.0, 2.0})
        show(factor);
    QCOMPARE(picture->decodeCount(), decoded);
}

// --- the grid when zoomed out ---------------------------------------------------

void TestMapZoom::gridBelowHalfShowsLinesAndLegibleEdgeLabels_data()
{
    QTest::addColumn<double>("factor"); // 0: the whole map
    QTest::addColumn<bool>("linesOnly");
    QTest::newRow("whole map") << 0.0 << true;
    QTest::newRow("33 %") << 1.0 / 3.0 << true;
    QTest::newRow("50 %: the picture") << 0.5 << false;
    QTest::newRow("100 %: the picture") << 1.0 << false;
}

void TestMapZoom::gridBelowHalfShowsLinesAndLegibleEdgeLabels()
{
    QFETCH(double, factor);
    QFETCH(bool, linesOnly);
    mainWindow().toggleGrid();
    if (factor == 0.0)
        view()->showWholeMap();
    else
        view()->zoomTo(factor);
    const double z = view()->zoomFactor();
    const QImage grid = drawnBy(view()->gridLayer());

    // Inside the cells away from the edges: nothing in lines only, the cell
    // names of the picture otherwise.
    int inside = 0;
    for (int row = 1; row < 25; ++row)
        for (int column = 1; column < 19; ++column) {
            const auto [top, bottom] = drawnRows(grid, cellAt(row, column, z, 3));
            inside += top >= 0;
        }
    if (linesOnly)
        QCOMPARE(inside, 0);
    else
        QCOMPARE(inside, 24 * 18);

    if (linesOnly) {
        // A dark line on every boundary between the cells.
        for (int column = 1; column < 19; ++column) {
            const QRgb line = grid.pixel(int(std::floor(zor::GridColumnStarts[column] * z)),
                                         cellAt(12, column, z, 3).center().y());
            QVERIFY2(qAlpha(line) == 255 && qGray(line) < 80, qPrintable(QString::number(column)));
        }
        for (int row = 1; row < 25; ++row) {
            const QRgb line =
                grid.pixel(cellAt(row, 9, z, 3).center().x(), int(std::floor(zor::GridRowStarts[row] * z)));
            QVERIFY2(qAlpha(line) == 255 && qGray(line) < 80, qPrintable(QString::number(row)));
        }
        // The column numbers along the top and the row letters down the
        // left side, tall enough to read.
        for (const QRect& edgeCell : {cellAt(0, 9, z, 1), cellAt(0, 18, z, 1), cellAt(12, 0, z, 1)}) {
            const auto [top, bottom] = drawnRows(grid, edgeCell);
            QVERIFY(top >= 0);
            QVERIFY2(bottom - top + 1 >= 8,
                     qPrintable(QStringLiteral("%1 pixels high").arg(bottom - top + 1)));
        }
    }
    if (z == 1.0) {
        // At 100 % the grid picture as it is: drawn exactly where it is not white.
        const QImage picture(QStringLiteral(":/assets/grid.png"));
        int differing = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 600; ++x)
                differing +=
                    (qAlpha(grid.pixel(x, y)) != 0) != ((picture.pixel(x, y) & 0xffffff) != 0xffffff);
        QCOMPARE(differing, 0);
    }
}

QTEST_MAIN(TestMapZoom)
#include "tst_mapzoom.moc"
