// Zooming an area map inside its window: Ctrl+wheel about the pointer from
// 100 % to 200 %, scroll bars inside the map's box while zoomed, the wheel
// scrolling the zoomed map, and closing the window returning it to 100 %.

#include "AreaTestSupport.h"
#include "ScriptedPrompts.h"
#include "areamaps/AreaWindows.h"
#include "shell/WindowSet.h"
#include "worldmap/MapLayers.h"
#include "worldmap/SpawnOverlay.h"
#include "worldmap/Zoom.h"

#include <QScrollBar>
#include <QtTest>

#include <memory>

using namespace areatest;

namespace {

// The scroll bars a zoomed map gets in its box; none before the first zoom.
QScrollBar* verticalZoomBar(const AreaMapWindow* window)
{
    return window->findChild<QScrollBar*>(QStringLiteral("verticalZoomBar"));
}

QScrollBar* horizontalZoomBar(const AreaMapWindow* window)
{
    return window->findChild<QScrollBar*>(QStringLiteral("horizontalZoomBar"));
}

void wheelOver(QWidget* target, QPoint at, int delta, Qt::KeyboardModifiers modifiers)
{
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

} // namespace

class TestAreaZoom : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ctrlWheelZoomsAboutThePointer_data();
    void ctrlWheelZoomsAboutThePointer();
    void zoomedMapScrollsAndCloseReturnsToHundred();

private:
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<WindowSet> m_set;
};

void TestAreaZoom::init()
{
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_set = std::make_unique<WindowSet>(*m_prompts);
}

void TestAreaZoom::cleanup()
{
    m_set.reset();
    m_prompts.reset();
}

void TestAreaZoom::ctrlWheelZoomsAboutThePointer_data()
{
    QTest::addColumn<int>("window"); // index into AllAreas
    QTest::addColumn<QList<int>>("turns");
    QTest::addColumn<QPoint>("at"); // in the overlay layer
    QTest::addColumn<double>("factor");
    QTest::newRow("Dungeon 1, one notch in") << 0 << QList<int>{120} << QPoint(100, 120) << 1.25;
    QTest::newRow("Dungeon 3, three notches in") << 2 << QList<int>{360} << QPoint(300, 40) << 2.0;
    QTest::newRow("Narootuh, at most 200 %") << 4 << QList<int>{1200} << QPoint(240, 190) << 2.0;
    QTest::newRow("Narootuh, never below 100 %") << 4 << QList<int>{-360} << QPoint(240, 190) << 1.0;
    QTest::newRow("E-Mok Island, in and out") << 10 << QList<int>{360, -120} << QPoint(20, 380) << 1.5;
}

void TestAreaZoom::ctrlWheelZoomsAboutThePointer()
{
    QFETCH(int, window);
    QFETCH(QList<int>, turns);
    QFETCH(QPoint, at);
    QFETCH(double, factor);
    AreaMapWindow* area = m_set->areaWindows().window(AllAreas[std::size_t(window)]);
    area->showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(area));
    OverlayLayer* layer = overlayLayer(area);
    const QPointF before = layer->toMap(at);
    for (int delta : turns)
        wheelOver(layer, at, delta, Qt::ControlModifier);
    QCOMPARE(area->zoom()->factor(), factor);
    QCOMPARE(layer->zoom(), factor);
    QCOMPARE(pictureLayer(area)->zoom(), factor);
    // The layers keep their box; the map point under the pointer stays there.
    QCOMPARE(layer->size(), area->overlay()->size());
    const QPointF after = layer->toMap(at);
    QVERIFY(std::abs(after.x() - before.x()) <= 1 && std::abs(after.y() - before.y()) <= 1);
    const bool zoomed = factor != 1.0;
    QCOMPARE(verticalZoomBar(area) && verticalZoomBar(area)->isVisible(), zoomed);
    QCOMPARE(horizontalZoomBar(area) && horizontalZoomBar(area)->isVisible(), zoomed);
    if (zoomed) {
        // The bars lie inside the map's box.
        const QRect box = pictureLayer(area)->geometry();
        QVERIFY(box.contains(verticalZoomBar(area)->geometry()));
        QVERIFY(box.contains(horizontalZoomBar(area)->geometry()));
    }
}

void TestAreaZoom::zoomedMapScrollsAndCloseReturnsToHundred()
{
    AreaMapWindow* area = m_set->areaWindows().window(Area::Narootuh);
    area->showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(area));
    area->overlay()->paintDot(200, 150, 205, 155);
    OverlayLayer* layer = overlayLayer(area);
    const QImage start = controls::client(area)->grab().toImage();

    // Without Ctrl the wheel does nothing at 100 %...
    wheelOver(layer, QPoint(10, 10), -120, Qt::NoModifier);
    QCOMPARE(area->pan(), QPoint(0, 0));
    // ...and scrolls the zoomed map by 20 pixels a notch.
    wheelOver(layer, QPoint(10, 10), 120, Qt::ControlModifier);
    QCOMPARE(area->pan(), QPoint(3, 3)); // 10 * 1.25 - 10, rounded
    wheelOver(layer, QPoint(10, 10), -240, Qt::NoModifier);
    QCOMPARE(area->pan(), QPoint(3, 43));
    QCOMPARE(verticalZoomBar(area)->value(), 43);
    horizontalZoomBar(area)->setValue(1000); // clamped at the zoomed map's edge
    QCOMPARE(area->pan().x(), qRound(480 * 1.25) - 480);
    // The dot is drawn at its zoomed place.
    const QPoint dot = layer->toWidget(QRectF(202.5, 152.5, 0, 0)).topLeft().toPoint();
    const QImage shot = layer->grab().toImage();
    const QRgb c = shot.pixel(dot * shot.devicePixelRatio());
    QVERIFY(qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80);

    area->closeWindow();
    QCOMPARE(area->zoom()->factor(), 1.0);
    QCOMPARE(area->pan(), QPoint(0, 0));
    QVERIFY(!verticalZoomBar(area)->isVisible());
    area->showWindow();
    area->overlay()->paintDot(200, 150, 205, 155);
    QCOMPARE(controls::client(area)->grab().toImage(), start);
}

QTEST_MAIN(TestAreaZoom)
#include "tst_areazoom.moc"
