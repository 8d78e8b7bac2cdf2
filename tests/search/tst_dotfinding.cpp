// Finding the dots of a result: the tooltips of spawn dots and NPC marks, the
// pulse that rings a click's new dots, and the marks on the level buttons of
// the two multi-level dungeons.

#include "ScriptedPrompts.h"
#include "SpawnTestSupport.h"
#include "areamaps/AreaWindows.h"
#include "gamedata/GameTables.h"
#include "search/SearchPanel.h"
#include "search/SpawnDisplay.h"
#include "search/SpawnTable.h"
#include "shell/AllWindows.h"
#include "shell/MainWindow.h"
#include "shell/WindowSet.h"
#include "worldmap/GridReadout.h"
#include "worldmap/MapLayers.h"
#include "worldmap/SpawnOverlay.h"

#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>
#include <QtTest>

namespace {

using namespace spawntest;

// The first row that targets `target` and has dots on more than one level
// (multiLevel) or on one overlay only.
int rowFor(SpawnTarget target, bool multiLevel = false)
{
    for (int n = 1; n <= SpawnRowCount; ++n) {
        const SpawnRow& row = spawnRow(n);
        if (row.target != target || row.dots.empty()) continue;
        QSet<int> levels;
        for (const SpawnBox& dot : row.dots)
            levels.insert(dot.layer);
        if (!multiLevel || levels.size() > 1) return n;
    }
    return 0;
}

QPointF centreOf(const SpawnBox& dot)
{
    return QRectF(QPointF(dot.x1, dot.y1), QPointF(dot.x2, dot.y2)).normalized().center();
}

// Asks the layer for its tooltip at a map point, as hovering there does.
QString tooltipAt(OverlayLayer* layer, QPointF mapPoint)
{
    const QPoint at = layer->toWidget(QRectF(mapPoint, QSizeF(0, 0))).topLeft().toPoint();
    QHelpEvent help(QEvent::ToolTip, at, layer->mapToGlobal(at));
    QToolTip::hideText();
    QApplication::sendEvent(layer, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

class TestDotFinding : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void tooltipsNameTheMonsterAndItsPlace_data();
    void tooltipsNameTheMonsterAndItsPlace();
    void npcMarksNameTheNpc_data();
    void npcMarksNameTheNpc();
    void noTooltipAwayFromTheDotsOrAfterTheOverlayIsCleared();

    void resultClickRingsItsDotsForAMoment();

    void levelButtonsAreMarkedWhereTheRowHasDots_data();
    void levelButtonsAreMarkedWhereTheRowHasDots();
    void levelMarksGoWithTheWindowsClose();

private:
    ScriptedPrompts* m_prompts = nullptr;
    WindowSet* m_set = nullptr;
};

void TestDotFinding::init()
{
    m_prompts = new ScriptedPrompts;
    m_set = new WindowSet;
    fillTables();
    searchCategory = 0;
    mainWindow->showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow));
}

void TestDotFinding::cleanup()
{
    delete m_set;
    m_set = nullptr;
    delete m_prompts;
    m_prompts = nullptr;
}

// --- tooltips ------------------------------------------------------------------

void TestDotFinding::tooltipsNameTheMonsterAndItsPlace_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<double>("zoom"); // of the world map
    QTest::newRow("world") << int(SpawnTarget::World) << 1.0;
    QTest::newRow("world at 50 %") << int(SpawnTarget::World) << 0.5;
    QTest::newRow("world at 200 %") << int(SpawnTarget::World) << 2.0;
    QTest::newRow("Dungeon 1") << int(SpawnTarget::Dungeon1) << 1.0;
    QTest::newRow("Dungeon 3") << int(SpawnTarget::Dungeon3) << 1.0;
    QTest::newRow("Dungeon 4") << int(SpawnTarget::Dungeon4) << 1.0;
    QTest::newRow("E-Mok Island") << int(SpawnTarget::EmokIsland) << 1.0;
}

void TestDotFinding::tooltipsNameTheMonsterAndItsPlace()
{
    QFETCH(int, target);
    QFETCH(double, zoom);
    const int n = rowFor(SpawnTarget(target));
    QVERIFY(n > 0);
    const SpawnRow& row = spawnRow(n);
    mainWindow->worldMap()->zoomTo(zoom);
    clickResult(mainWindow->searchPanel, monsterTable[n - 1].name);
    AreaMapWindow* window = spawnTargetWindow(row.target);
    for (const SpawnBox& dot : row.dots) {
        const QPointF centre = centreOf(dot);
        QString place;
        OverlayLayer* layer = nullptr;
        if (!window) {
            place = QStringLiteral("grid %1/%2")
                        .arg(zor::gridRowAt(int(centre.y())), zor::gridColumnAt(int(centre.x())));
            layer = mainWindow->worldMap()->spawnLayer();
        } else if (row.target == SpawnTarget::Dungeon3) {
            place = QStringLiteral("Dungeon 3 Doggebi Tower, floor %1").arg(dot.layer);
            layer = window->overlayLayer(dot.layer);
        } else if (row.target == SpawnTarget::Dungeon4) {
            place = QStringLiteral("Dungeon 4 Advance Base, cave %1").arg(dot.layer);
            layer = window->overlayLayer(dot.layer);
        } else {
            place = window->titleLabel->text().simplified();
            layer = window->overlayLayer();
        }
        QVERIFY(!place.contains(QLatin1String("-/"))); // a dot lies in a grid cell
        const QString expected = QStringLiteral("Monster %1, %2").arg(n).arg(place);
        QCOMPARE(layer->overlay()->labelAt(centre), expected);
        if (layer->isVisible()) QCOMPARE(tooltipAt(layer, centre), expected);
    }
}

void TestDotFinding::npcMarksNameTheNpc_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QString>("text");
    QTest::newRow("in Narootuh") << 2 << QPoint(30, 40) << "Wandering Monk, Narootuh";
    QTest::newRow("in the Temporary Fort") << 99 << QPoint(120, 200) << "Wandering Monk, Temporary Fort";
    QTest::newRow("outside of town") << 187 << QPoint(900, 100) << "Wandering Monk, grid B/14";
}

void TestDotFinding::npcMarksNameTheNpc()
{
    QFETCH(int, index);
    QFETCH(QPoint, place);
    QFETCH(QString, text);
    searchCategory = 1;
    npcTable[index] = {"Wandering Monk", QString::number(place.x()), QString::number(place.y())};
    clickResult(mainWindow->searchPanel, "Wandering Monk");
    const QList<AreaMapWindow*> shown = visibleAreaWindows();
    OverlayLayer* layer =
        shown.isEmpty() ? mainWindow->worldMap()->spawnLayer() : shown.first()->overlayLayer();
    QCOMPARE(tooltipAt(layer, QPointF(place) + QPointF(2.5, 2.5)), text);
    QCOMPARE(layer->overlay()->labelAt(QPointF(place) + QPointF(2.5, 2.5)), text);
}

void TestDotFinding::noTooltipAwayFromTheDotsOrAfterTheOverlayIsCleared()
{
    const int n = rowFor(SpawnTarget::World);
    clickResult(mainWindow->searchPanel, monsterTable[n - 1].name);
    OverlayLayer* layer = mainWindow->worldMap()->spawnLayer();
    const SpawnBox& dot = spawnRow(n).dots.front();
    const QPointF centre = centreOf(dot);
    QVERIFY(!layer->overlay()->labelAt(centre).isEmpty());
    // A few pixels beside the dot still count; farther off nothing shows.
    QVERIFY(!layer->overlay()->labelAt(centre + QPointF(5, 0), 3).isEmpty());
    QVERIFY(layer->overlay()->labelAt(centre + QPointF(40, 40), 3).isEmpty() || spawnRow(n).dots.size() > 1);
    QCOMPARE(tooltipAt(layer, QPointF(3, 1690)), QString());
    clearSpawnDisplay();
    QCOMPARE(tooltipAt(layer, centre), QString());
    QVERIFY(layer->overlay()->labelAt(centre).isEmpty());
}

// --- pulse ---------------------------------------------------------------------

void TestDotFinding::resultClickRingsItsDotsForAMoment()
{
    const int n = rowFor(SpawnTarget::World);
    WorldMapView* map = mainWindow->worldMap();
    OverlayLayer* layer = map->spawnLayer();
    QVERIFY(!layer->isPulsing());
    clickResult(mainWindow->searchPanel, monsterTable[n - 1].name);
    QVERIFY(layer->isPulsing());
    const QRgb overlayPixel =
        map->spawnOverlay()->pixel(spawnRow(n).dots.front().x1 - 6, spawnRow(n).dots.front().y1 + 2);
    const int painted = map->spawnOverlay()->paintedPixelCount();

    // Around a dot the ring shows on screen while the overlay stays as painted.
    const SpawnBox& dot = spawnRow(n).dots.front();
    const QRect around = QRectF(QPointF(dot.x1, dot.y1), QPointF(dot.x2, dot.y2))
                             .normalized()
                             .toAlignedRect()
                             .adjusted(-16, -16, 16, 16);
    auto ringPixels = [&] {
        const QImage shot = layer->grab(around).toImage();
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (c.alpha() > 0 && c.red() > 200 && c.green() > 150 && c.blue() < 120) ++count;
            }
        return count;
    };
    QTRY_VERIFY_WITH_TIMEOUT(ringPixels() > 0, 1000);
    QCOMPARE(map->spawnOverlay()->paintedPixelCount(), painted);
    QCOMPARE(map->spawnOverlay()->pixel(dot.x1 - 6, dot.y1 + 2), overlayPixel);
    // About a second and a half later the ring is gone; the dots stay.
    QTRY_VERIFY_WITH_TIMEOUT(!layer->isPulsing(), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(ringPixels(), 0, 1000);
    QCOMPARE(map->spawnOverlay()->paintedPixelCount(), painted);

    // Running a spawn row by itself, as the drop generator does, rings nothing.
    clearSpawnDisplay();
    paintSpawnRow(n);
    QVERIFY(!layer->isPulsing());

    // Dots cleared while their rings run take the rings with them at once.
    clearSpawnDisplay();
    clickResult(mainWindow->searchPanel, monsterTable[n - 1].name);
    QTRY_VERIFY_WITH_TIMEOUT(ringPixels() > 0, 1000);
    clearSpawnDisplay();
    QVERIFY(!layer->isPulsing());
    QCOMPARE(ringPixels(), 0);
}

// --- level marks -----------------------------------------------------------------

void TestDotFinding::levelButtonsAreMarkedWhereTheRowHasDots_data()
{
    QTest::addColumn<int>("target");
    QTest::newRow("Dungeon 3") << int(SpawnTarget::Dungeon3);
    QTest::newRow("Dungeon 4") << int(SpawnTarget::Dungeon4);
}

void TestDotFinding::levelButtonsAreMarkedWhereTheRowHasDots()
{
    QFETCH(int, target);
    const int n = rowFor(SpawnTarget(target), true);
    QVERIFY(n > 0);
    auto* window = qobject_cast<MultiLevelMapWindow*>(spawnTargetWindow(SpawnTarget(target)));
    QVERIFY(window);
    QStringList captions;
    for (int k = 1; k <= window->levelCount(); ++k)
        captions << window->levelButton(k)->text();
    clickResult(mainWindow->searchPanel, monsterTable[n - 1].name);
    QSet<int> withDots;
    for (const SpawnBox& dot : spawnRow(n).dots)
        withDots.insert(dot.layer);
    QVERIFY(withDots.size() > 1);
    for (int k = 1; k <= window->levelCount(); ++k) {
        QCOMPARE(window->isLevelMarked(k), withDots.contains(k));
        QCOMPARE(window->levelButton(k)->text(), captions[k - 1]); // the captions stay
    }
    // The mark is red on a marked level's button, and not on the others.
    auto showsRed = [window](int level) {
        const QImage button = window->levelButton(level)->grab().toImage();
        for (int y = 0; y < button.height(); ++y)
            for (int x = button.width() / 2; x < button.width(); ++x) {
                const QRgb c = button.pixel(x, y);
                if (qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60) return true;
            }
        return false;
    };
    for (int k = 1; k <= window->levelCount(); ++k)
        QCOMPARE(showsRed(k), withDots.contains(k));
}

void TestDotFinding::levelMarksGoWithTheWindowsClose()
{
    const int n = rowFor(SpawnTarget::Dungeon3, true);
    clickResult(mainWindow->searchPanel, monsterTable[n - 1].name);
    auto anyMarked = [] {
        for (int k = 1; k <= dungeon3Window->levelCount(); ++k)
            if (dungeon3Window->isLevelMarked(k)) return true;
        return false;
    };
    QVERIFY(anyMarked());
    dungeon3Window->closeWindow();
    QVERIFY(!anyMarked());
    // A result elsewhere leaves them unmarked; the next Dungeon 3 result marks again.
    clickResult(mainWindow->searchPanel, monsterTable[rowFor(SpawnTarget::World) - 1].name);
    QVERIFY(!anyMarked());
    clickResult(mainWindow->searchPanel, monsterTable[n - 1].name);
    QVERIFY(anyMarked());
}

QTEST_MAIN(TestDotFinding)
#include "tst_dotfinding.moc"
