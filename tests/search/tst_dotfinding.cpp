// Finding the dots of a result: the tooltips of spawn dots and NPC marks, the
// pulse that rings a click's new dots, and the marks on the level buttons of
// the two multi-level dungeons.

#include "ScriptedPrompts.h"
#include "SpawnTestSupport.h"
#include "areamaps/AreaWindows.h"
#include "areamaps/MapWindows.h"
#include "gamedata/GameData.h"
#include "gamedata/SpawnTable.h"
#include "search/FloatingSearchWindow.h"
#include "search/SearchPanel.h"
#include "search/SpawnPresenter.h"
#include "shell/MainWindow.h"
#include "shell/WindowSet.h"
#include "worldmap/GridReadout.h"
#include "worldmap/MapLayers.h"
#include "worldmap/SpawnOverlay.h"
#include "worldmap/WorldMapView.h"

#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>
#include <QtTest>

#include <memory>
#include <optional>

// The area of a spawn row; none for the world map.
Q_DECLARE_METATYPE(std::optional<Area>)

namespace {

using namespace spawntest;

constexpr std::optional<Area> World = std::nullopt;

// The first row on `area` (none: the world map) that has dots on more than
// one level (multiLevel) or on one overlay only.
int rowFor(const GameData& data, std::optional<Area> area, bool multiLevel = false)
{
    for (int n = 1; n <= SpawnRowCount; ++n) {
        const SpawnRow& row = data.spawnRow(n);
        if (row.area != area || row.dots.empty()) continue;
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
    void tooltipsShowInWindowsThatAreNotActive_data();
    void tooltipsShowInWindowsThatAreNotActive();

    void resultClickRingsItsDotsForAMoment();

    void levelButtonsAreMarkedWhereTheRowHasDots_data();
    void levelButtonsAreMarkedWhereTheRowHasDots();
    void levelMarksGoWithTheWindowsClose();

private:
    // Builds the window set on the fixture as it now stands and shows the
    // main window.
    bool start();
    MainWindow& main() const { return m_set->mainWindow(); }
    WorldMapView& worldMap() const { return m_set->mainWindow().worldMap(); }
    SearchPanel* panel() const { return searchPanel(&m_set->mainWindow()); }
    SpawnPresenter& presenter() const { return m_set->spawnPresenter(); }
    const SpawnRow& spawnRow(int n) const { return m_set->gameData().spawnRow(n); }
    QString monsterName(int n) const { return m_set->gameData().monster(n).name; }
    int rowFor(std::optional<Area> area, bool multiLevel = false) const
    {
        return ::rowFor(m_set->gameData(), area, multiLevel);
    }
    // The window a row's dots go to; none for the world map.
    AreaMapWindow* targetWindow(const SpawnRow& row) const
    {
        return row.area ? m_set->areaWindows().window(*row.area) : nullptr;
    }

    std::unique_ptr<ScriptedPrompts> m_prompts;
    GameData m_data;
    std::unique_ptr<WindowSet> m_set;
};

void TestDotFinding::init()
{
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_data = plainTables();
}

void TestDotFinding::cleanup()
{
    m_set.reset();
    m_prompts.reset();
}

bool TestDotFinding::start()
{
    m_set = std::make_unique<WindowSet>(*m_prompts, withData(m_data));
    m_set->searchCategory().set(SearchCategory::Kind::Monster);
    main().showWindow();
    return QTest::qWaitForWindowExposed(&main());
}

// --- tooltips ------------------------------------------------------------------

void TestDotFinding::tooltipsNameTheMonsterAndItsPlace_data()
{
    QTest::addColumn<std::optional<Area>>("area");
    QTest::addColumn<double>("zoom"); // of the world map
    QTest::newRow("world") << World << 1.0;
    QTest::newRow("world at 50 %") << World << 0.5;
    QTest::newRow("world at 200 %") << World << 2.0;
    QTest::newRow("Dungeon 1") << std::optional(Area::Dungeon1) << 1.0;
    QTest::newRow("Dungeon 3") << std::optional(Area::Dungeon3) << 1.0;
    QTest::newRow("Dungeon 4") << std::optional(Area::Dungeon4) << 1.0;
    QTest::newRow("E-Mok Island") << std::optional(Area::EmokIsland) << 1.0;
}

void TestDotFinding::tooltipsNameTheMonsterAndItsPlace()
{
    QFETCH(std::optional<Area>, area);
    QFETCH(double, zoom);
    QVERIFY(start());
    const int n = rowFor(area);
    QVERIFY(n > 0);
    const SpawnRow& row = spawnRow(n);
    worldMap().zoomTo(zoom);
    clickResult(panel(), monsterName(n));
    AreaMapWindow* window = targetWindow(row);
    for (const SpawnBox& dot : row.dots) {
        const QPointF centre = centreOf(dot);
        QString place;
        OverlayLayer* layer = nullptr;
        if (!window) {
            place = QStringLiteral("%1/%2").arg(zor::gridRowAt(int(centre.y())),
                                                zor::gridColumnAt(int(centre.x())));
            layer = worldMap().spawnLayer();
        } else if (row.area == Area::Dungeon3) {
            place = QStringLiteral("Dungeon 3 Doggebi Tower, floor %1").arg(dot.layer);
            layer = overlayLayer(window, dot.layer);
        } else if (row.area == Area::Dungeon4) {
            place = QStringLiteral("Dungeon 4 Advance Base, cave %1").arg(dot.layer);
            layer = overlayLayer(window, dot.layer);
        } else {
            place = titleLabel(window)->text().simplified();
            layer = overlayLayer(window);
        }
        QVERIFY(!place.contains(QLatin1String("-/"))); // a dot lies in a grid cell
        const QString expected = QStringLiteral("Monster %1, %2").arg(n).arg(place);
        QCOMPARE(layer->overlay()->labelAt(centre), expected);
        if (layer->isVisible()) QCOMPARE(tooltipAt(layer, centre), expected);
    }
}

void TestDotFinding::npcMarksNameTheNpc_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QString>("text");
    QTest::newRow("in Narootuh") << 3 << QPoint(30, 40) << "Wandering Monk, Narootuh";
    QTest::newRow("in the Temporary Fort") << 100 << QPoint(120, 200) << "Wandering Monk, Temporary Fort";
    QTest::newRow("outside of town") << 188 << QPoint(900, 100) << "Wandering Monk, B/14";
}

void TestDotFinding::npcMarksNameTheNpc()
{
    QFETCH(int, number);
    QFETCH(QPoint, place);
    QFETCH(QString, text);
    setNpc(m_data, number, {"Wandering Monk", QString::number(place.x()), QString::number(place.y())});
    QVERIFY(start());
    m_set->searchCategory().set(SearchCategory::Kind::Npc);
    clickResult(panel(), "Wandering Monk");
    const QList<AreaMapWindow*> shown = visibleAreaWindows(m_set->areaWindows());
    OverlayLayer* layer = shown.isEmpty() ? worldMap().spawnLayer() : overlayLayer(shown.first());
    QCOMPARE(tooltipAt(layer, QPointF(place) + QPointF(2.5, 2.5)), text);
    QCOMPARE(layer->overlay()->labelAt(QPointF(place) + QPointF(2.5, 2.5)), text);
}

void TestDotFinding::noTooltipAwayFromTheDotsOrAfterTheOverlayIsCleared()
{
    QVERIFY(start());
    const int n = rowFor(World);
    clickResult(panel(), monsterName(n));
    OverlayLayer* layer = worldMap().spawnLayer();
    const SpawnBox& dot = spawnRow(n).dots.front();
    const QPointF centre = centreOf(dot);
    QVERIFY(!layer->overlay()->labelAt(centre).isEmpty());
    // A few pixels beside the dot still count; farther off nothing shows.
    QVERIFY(!layer->overlay()->labelAt(centre + QPointF(5, 0), 3).isEmpty());
    QVERIFY(layer->overlay()->labelAt(centre + QPointF(40, 40), 3).isEmpty() || spawnRow(n).dots.size() > 1);
    QCOMPARE(tooltipAt(layer, QPointF(3, 1690)), QString());
    presenter().clear();
    QCOMPARE(tooltipAt(layer, centre), QString());
    QVERIFY(layer->overlay()->labelAt(centre).isEmpty());
}

void TestDotFinding::tooltipsShowInWindowsThatAreNotActive_data()
{
    QTest::addColumn<std::optional<Area>>("area");
    QTest::newRow("area window opened for a result, the main window active") << std::optional(Area::Dungeon1);
    QTest::newRow("world map, the floating search window active") << World;
}

void TestDotFinding::tooltipsShowInWindowsThatAreNotActive()
{
    QFETCH(std::optional<Area>, area);
    QVERIFY(start());
    const int n = rowFor(area);
    QVERIFY(n > 0);
    // The window the player works in, and the result clicked there.
    ZorWindow* working = &main();
    SearchPanel* results = panel();
    if (!area) {
        main().maximiseMapLayout();
        working = &m_set->floatingSearchWindow();
        results = searchPanel(working);
    }
    // Side by side, so the pointer is over the one window it is meant for.
    main().move(0, 0);
    working->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(working));
    clickResult(results, monsterName(n));
    AreaMapWindow* window = targetWindow(spawnRow(n));
    if (window) {
        QVERIFY(window->isVisible());
        window->move(main().frameGeometry().right() + 40, 0);
    } else {
        working->move(main().frameGeometry().right() + 40, 0);
    }
    OverlayLayer* layer = window ? overlayLayer(window) : worldMap().spawnLayer();
    // (The test platform activates every window it shows; a desktop keeps
    // the working window active.)
    working->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(working));
    QVERIFY(!layer->window()->isActiveWindow());

    // The pointer comes to rest on a dot, as the player's does.
    const QPointF centre = centreOf(spawnRow(n).dots.front());
    const QPoint at = layer->toWidget(QRectF(centre, QSizeF(0, 0))).topLeft().toPoint();
    QVERIFY(layer->visibleRegion().contains(at));
    QToolTip::hideText();
    QTest::mouseMove(layer, at + QPoint(1, 0));
    QTest::mouseMove(layer, at);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), layer->overlay()->labelAt(centre));
    QVERIFY(!QToolTip::text().isEmpty());
    QVERIFY(working->isActiveWindow());
    QToolTip::hideText();
}

// --- pulse ---------------------------------------------------------------------

void TestDotFinding::resultClickRingsItsDotsForAMoment()
{
    QVERIFY(start());
    const int n = rowFor(World);
    WorldMapView* map = &worldMap();
    OverlayLayer* layer = map->spawnLayer();
    QVERIFY(!layer->isPulsing());
    clickResult(panel(), monsterName(n));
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
    presenter().clear();
    presenter().paintSpawnRow(n);
    QVERIFY(!layer->isPulsing());

    // Dots cleared while their rings run take the rings with them at once.
    presenter().clear();
    clickResult(panel(), monsterName(n));
    QTRY_VERIFY_WITH_TIMEOUT(ringPixels() > 0, 1000);
    presenter().clear();
    QVERIFY(!layer->isPulsing());
    QCOMPARE(ringPixels(), 0);
}

// --- level marks -----------------------------------------------------------------

void TestDotFinding::levelButtonsAreMarkedWhereTheRowHasDots_data()
{
    QTest::addColumn<std::optional<Area>>("area");
    QTest::newRow("Dungeon 3") << std::optional(Area::Dungeon3);
    QTest::newRow("Dungeon 4") << std::optional(Area::Dungeon4);
}

void TestDotFinding::levelButtonsAreMarkedWhereTheRowHasDots()
{
    QFETCH(std::optional<Area>, area);
    QVERIFY(start());
    const int n = rowFor(area, true);
    QVERIFY(n > 0);
    MultiLevelMapWindow* window = m_set->areaWindows().multiLevelWindow(*area);
    QVERIFY(window);
    QStringList captions;
    for (int k = 1; k <= window->levelCount(); ++k)
        captions << levelButton(window, k)->text();
    clickResult(panel(), monsterName(n));
    QSet<int> withDots;
    for (const SpawnBox& dot : spawnRow(n).dots)
        withDots.insert(dot.layer);
    QVERIFY(withDots.size() > 1);
    for (int k = 1; k <= window->levelCount(); ++k) {
        QCOMPARE(window->isLevelMarked(k), withDots.contains(k));
        QCOMPARE(levelButton(window, k)->text(), captions[k - 1]); // the captions stay
    }
    // The mark is red on a marked level's button, and not on the others.
    auto showsRed = [window](int level) {
        const QImage button = levelButton(window, level)->grab().toImage();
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
    QVERIFY(start());
    MultiLevelMapWindow* dungeon3 = m_set->areaWindows().multiLevelWindow(Area::Dungeon3);
    const int n = rowFor(Area::Dungeon3, true);
    clickResult(panel(), monsterName(n));
    auto anyMarked = [dungeon3] {
        for (int k = 1; k <= dungeon3->levelCount(); ++k)
            if (dungeon3->isLevelMarked(k)) return true;
        return false;
    };
    QVERIFY(anyMarked());
    dungeon3->closeWindow();
    QVERIFY(!anyMarked());
    // A result elsewhere leaves them unmarked; the next Dungeon 3 result marks again.
    clickResult(panel(), monsterName(rowFor(World)));
    QVERIFY(!anyMarked());
    clickResult(panel(), monsterName(n));
    QVERIFY(anyMarked());
}

QTEST_MAIN(TestDotFinding)
#include "tst_dotfinding.moc"
