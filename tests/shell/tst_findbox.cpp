// The find boxes of the main window and the floating search window on the
// shipped game data: what Enter on each kind of row does, the keys of the
// box and its list, Ctrl+F from any window, and the focus coming back.

#include "ScriptedPrompts.h"
#include "ShellTestSupport.h"
#include "areamaps/MapWindows.h"
#include "drops/DropLookup.h"
#include "search/FindBox.h"
#include "search/FindPopup.h"
#include "search/SearchPanel.h"
#include "search/SpawnPresenter.h"
#include "worldmap/GridReadout.h"
#include "worldmap/MapLayers.h"
#include "worldmap/SpawnOverlay.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using shelltest::action;

// Drives a full WindowSet through synthetic key and mouse events and checks what changes in its
// windows. A test typically types through find(), which replaces the old text, then reads the
// outcome from widgets looked up by object name or from a QSignalSpy on the set's shared
// SpawnPresenter. Results of a key press are mostly checked at once, while focus and window
// activation are polled through readyForNext(), because they can settle later in the event loop.
// init() and cleanup() surround each test function and each data row, so no window, text or zoom
// carries over.
class TestFindBox : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void monsterAndNpcAreRevealed_data();
    void monsterAndNpcAreRevealed();
    void itemOpensTheDropGenerator();
    void placeOpensItsMap_data();
    void placeOpensItsMap();
    void gridCellIsCentredAndRinged_data();
    void gridCellIsCentredAndRinged();
    void arrowsEnterAndClickPickRows();
    void escapeClosesThenEmpties();
    void clearButtonEmptiesTheBox();
    void ctrlFFromAnyWindow();
    void floatingWindowBoxActsLikeTheMainOne();

private:
    // Dereferences m_set, so it and the box helpers below may be called only between init() and
    // cleanup().
    MainWindow& main() { return m_set->mainWindow(); }
    // Both boxes carry the object name "findBox"; the window the lookup starts from is what tells
    // them apart.
    FindBox* mainBox() { return controls::find<FindBox>(&main(), "findBox"); }
    FindBox* floatingBox() { return controls::find<FindBox>(&m_set->floatingSearchWindow(), "findBox"); }
    static FindPopup* listOf(FindBox* box) { return controls::find<FindPopup>(box, "findList"); }
    // Types `text` into the box as a player does, and presses Enter.
    static void find(FindBox* box, const QString& text, bool enter = true);
    // The box has the keyboard focus in the active window, with all its text selected.
    static bool readyForNext(FindBox* box);

    // Declared before m_set because the window set is built on a reference to these prompts:
    // members are destroyed in reverse order, so the set goes first here too.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<WindowSet> m_set;
};

// The main window must be active before a test starts, since readyForNext() compares against the
// active window. If the wait fails, Qt Test doesn't run the test function.
void TestFindBox::init()
{
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_set = std::make_unique<WindowSet>(*m_prompts);
    main().showWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main()));
}

void TestFindBox::cleanup()
{
    // The set goes first: it was given a reference to the prompts, which must still be valid while
    // its windows are torn down.
    m_set.reset();
    m_prompts.reset();
}

void TestFindBox::find(FindBox* box, const QString& text, bool enter)
{
    box->setFocus();
    // Selecting everything makes the first typed character replace what an earlier search left;
    // without it a second call in the same test would add to the old text.
    box->selectAll();
    QTest::keyClicks(box, text);
    if (enter) QTest::keyClick(box, Qt::Key_Return);
}

// The non-empty check matters because an empty box would pass the comparison of selected text with
// full text. The list must be hidden as well. Callers poll this, as activation may arrive after
// the key press has been handled.
bool TestFindBox::readyForNext(FindBox* box)
{
    return QApplication::activeWindow() == box->window() && box->hasFocus() && !box->text().isEmpty() &&
           box->selectedText() == box->text() && !listOf(box)->isVisible();
}

void TestFindBox::monsterAndNpcAreRevealed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind"); // SearchCategory::Kind
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("category"); // the panel's radio item
    QTest::newRow("monster") << "kkoma" << int(SearchCategory::Kind::Monster) << "Kkoma Demon" << 0;
    QTest::newRow("NPC of a town") << "elder go man bok" << int(SearchCategory::Kind::Npc)
                                   << "Elder Go Man-Bok" << 1;
}

void TestFindBox::monsterAndNpcAreRevealed()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(int, category);
    // The spy has to exist before Enter is pressed, as it records only signals emitted after its
    // construction. The count is read straight after find(), so the reveal must happen within the
    // key press.
    QSignalSpy revealed(&m_set->spawnPresenter(), &SpawnPresenter::revealed);
    find(mainBox(), text);
    QCOMPARE(revealed.count(), 1);
    QCOMPARE(revealed.at(0).at(0).value<SearchCategory::Kind>(), SearchCategory::Kind(kind));
    QCOMPARE(revealed.at(0).at(1).toString(), name);
    // The panel selects the name, so its arrow keys go on from there.
    auto* panel = controls::find<SearchPanel>(&main(), "FilterFrame1");
    QCOMPARE(panel->categoryIndex(), category);
    auto* results = controls::find<QListWidget>(panel, "ListBox1");
    QVERIFY(results->currentItem());
    QCOMPARE(results->currentItem()->text(), name);
    // Dots are shown: on the world map, or on the town's map.
    bool painted = !main().worldMap().spawnOverlay()->isEmpty();
    // Either place will do, so one test body serves both data rows; hidden area windows are
    // skipped because dots there would not be seen by the player.
    m_set->areaWindows().forEach([&painted](AreaMapWindow& window) {
        if (window.isVisible() && !window.overlay(1)->isEmpty()) painted = true;
    });
    QVERIFY(painted);
    QTRY_VERIFY(readyForNext(mainBox()));
}

void TestFindBox::itemOpensTheDropGenerator()
{
    DropGeneratorWindow& generator = m_set->dropGenerator();
    find(mainBox(), QStringLiteral("trinket"));
    QVERIFY(generator.isVisible());
    auto* items = controls::find<QListWidget>(&generator, "ListBox1");
    QVERIFY(items->currentItem());
    QCOMPARE(items->currentItem()->text(), QStringLiteral("Trinket"));
    QStringList droppers;
    // The expected names come from the game data rather than a fixed list, so the test follows
    // changes in the data. The comparison below also covers the order, and the non-empty check
    // keeps two empty lists from passing as equal.
    for (int n : monstersDropping(m_set->gameData().monsters(), QStringLiteral("Trinket")))
        droppers << m_set->gameData().monster(n).name;
    QVERIFY(!droppers.isEmpty());
    auto* monsters = controls::find<QListWidget>(&generator, "monsterlist");
    QStringList listed;
    for (int i = 0; i < monsters->count(); ++i)
        listed << monsters->item(i)->text();
    QCOMPARE(listed, droppers);
    // The generator opened without taking the focus from the box.
    QTRY_VERIFY(readyForNext(mainBox()));
    QVERIFY(action(main(), "DropListe1")->isChecked());
}

void TestFindBox::placeOpensItsMap_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Area>("area");
    QTest::addColumn<int>("level"); // front level of a multi-level window, 0 for others
    QTest::newRow("town") << "pub of the giant" << Area::PubOfTheGiantBird << 0;
    QTest::newRow("island") << "e-mok" << Area::EmokIsland << 0;
    QTest::newRow("dungeon floor") << "dungeon 3 floor 4" << Area::Dungeon3 << 4;
    QTest::newRow("dungeon cave") << "dungeon 4 cave 6" << Area::Dungeon4 << 6;
}

void TestFindBox::placeOpensItsMap()
{
    QFETCH(QString, text);
    QFETCH(Area, area);
    QFETCH(int, level);
    AreaWindows& areas = m_set->areaWindows();
    // Another pin's window is open: it closes, as it does for a pin's click.
    main().openPlace(Area::Narootuh);
    QVERIFY(areas.window(Area::Narootuh)->isVisible());
    main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main()));

    find(mainBox(), text);
    QVERIFY(areas.window(area)->isVisible());
    QVERIFY(!areas.window(Area::Narootuh)->isVisible());
    // Rows with level 0 skip this, so multiLevelWindow() is asked only for the two dungeons.
    if (level > 0) QCOMPARE(areas.multiLevelWindow(area)->frontLevel(), level);
    QTRY_VERIFY(readyForNext(mainBox()));
}

void TestFindBox::gridCellIsCentredAndRinged_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("zoom");
    // The letter gives the row counted from 0 and the number gives the column counted from 1:
    // "E/5" is column 5, row 4, and "m 9" is column 9, row 12, M being the thirteenth letter.
    QTest::addColumn<QPoint>("cell"); // column 1..19, row 0..24
    QTest::newRow("readout form at 100 %") << "E/5" << 1.0 << QPoint(5, 4);
    QTest::newRow("without the slash at 200 %") << "E5" << 2.0 << QPoint(5, 4);
    QTest::newRow("small letter and blank at 50 %") << "m 9" << 0.5 << QPoint(9, 12);
}

void TestFindBox::gridCellIsCentredAndRinged()
{
    QFETCH(QString, text);
    QFETCH(double, zoom);
    QFETCH(QPoint, cell);
    WorldMapView& map = main().worldMap();
    map.zoomTo(zoom);
    find(mainBox(), text);
    // Columns count from 1 and rows from 0, hence the different offsets. For column 5, row 4 the
    // cell runs from column start 4 to 5 and from row start 4 to 5. Each table therefore needs one
    // entry past the last cell's start.
    const QRectF area(QPointF(zor::GridColumnStarts[cell.x() - 1], zor::GridRowStarts[cell.y()]),
                      QPointF(zor::GridColumnStarts[cell.x()], zor::GridRowStarts[cell.y() + 1]));
    // The view's middle, in map coordinates, is the cell's.
    const QPointF middle(
        (map.horizontalScrollBar()->value() + map.viewport()->width() / 2.0) / map.zoomFactor(),
        (map.verticalScrollBar()->value() + map.viewport()->height() / 2.0) / map.zoomFactor());
    // Scroll bars hold whole pixels, and one pixel covers 1 / zoom map units, so the allowance
    // grows as the map shrinks: 1.0 at 200 %, 1.5 at 100 % and 2.5 at 50 %.
    QVERIFY2(std::abs(middle.x() - area.center().x()) <= 1.0 / zoom + 0.5 &&
                 std::abs(middle.y() - area.center().y()) <= 1.0 / zoom + 0.5,
             qPrintable(QStringLiteral("view centred on %1,%2").arg(middle.x()).arg(middle.y())));
    QCOMPARE(map.zoomFactor(), zoom);
    // Checked before the polling below, since the pulse is temporary and must be seen running
    // first; the last line then gives it three seconds to end.
    QVERIFY(map.spawnLayer()->isOutlinePulsing());
    QTRY_VERIFY(readyForNext(mainBox()));
    QTRY_VERIFY_WITH_TIMEOUT(!map.spawnLayer()->isOutlinePulsing(), 3000);
}

void TestFindBox::arrowsEnterAndClickPickRows()
{
    FindBox* box = mainBox();
    FindPopup* list = listOf(box);
    find(box, QStringLiteral("demon"), false);
    QVERIFY(list->isVisible());
    QVERIFY(list->hitCount() > 3);
    QCOMPARE(list->currentRow(), 0);
    // From row 0, Down twice and Up once gives 0, 1, 2, 1. More than three hits were required
    // above so that these moves have room.
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(list->currentRow(), 1);
    QTest::keyClick(box, Qt::Key_Up);
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(list->currentRow(), 0); // stops at the top
    QTest::keyClick(box, Qt::Key_Down);
    // Copied rather than referenced, because Enter closes the list and the name is still needed
    // afterwards. The kind check makes sure that a spawn reveal is the right signal to wait for on
    // this row.
    const FindEntry second = list->hit(1)->entry;
    QCOMPARE(second.kind, FindKind::Monster);
    QSignalSpy revealed(&m_set->spawnPresenter(), &SpawnPresenter::revealed);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(revealed.count(), 1);
    QCOMPARE(revealed.at(0).at(1).toString(), second.name);
    QTRY_VERIFY(readyForNext(box));

    // A click on a row acts on that row.
    find(box, QStringLiteral("trinket"), false);
    QVERIFY(list->isVisible());
    int itemRow = -1;
    // Stops at the first item row; the index serves both hit() and the list widget's item(), so
    // hits and visible rows must stay in step.
    for (int row = 0; row < list->hitCount() && itemRow < 0; ++row)
        if (list->hit(row)->entry.kind == FindKind::Item) itemRow = row;
    QVERIFY(itemRow >= 0);
    // visualItemRect() is in viewport coordinates, so the click goes to the viewport and not to
    // the list widget itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(itemRow)).center());
    QVERIFY(m_set->dropGenerator().isVisible());
    QTRY_VERIFY(readyForNext(box));

    // Nothing found: the list says so, and Enter does nothing.
    find(box, QStringLiteral("qqqqxz"), false);
    QVERIFY(list->isVisible());
    // The message occupies row 0 without counting as a hit, so code that acts on a row can't
    // assume that a list row has a hit behind it.
    QCOMPARE(list->hitCount(), 0);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Nothing found"));
    // A fresh spy, because the earlier one already holds the reveal from the first part.
    QSignalSpy quiet(&m_set->spawnPresenter(), &SpawnPresenter::revealed);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(quiet.count(), 0);
    QCOMPARE(box->text(), QStringLiteral("qqqqxz"));
}

void TestFindBox::escapeClosesThenEmpties()
{
    FindBox* box = mainBox();
    find(box, QStringLiteral("kkoma"), false);
    QVERIFY(box->isListShown());
    // The first Escape only hides the list and leaves the text; the second, with the list already
    // hidden, empties the box without giving up the focus.
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(!box->isListShown());
    QCOMPARE(box->text(), QStringLiteral("kkoma"));
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(box->text().isEmpty());
    QVERIFY(box->hasFocus());
    // Down opens the list again once there is text.
    QTest::keyClicks(box, QStringLiteral("kk"));
    QTest::keyClick(box, Qt::Key_Escape);
    QTest::keyClick(box, Qt::Key_Down);
    QVERIFY(box->isListShown());
    // A press elsewhere closes the list and keeps the text.
    QWidget* map = main().worldMap().viewport();
    QTest::mousePress(map, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseRelease(map, Qt::LeftButton, {}, QPoint(50, 50));
    QVERIFY(!box->isListShown());
    QCOMPARE(box->text(), QStringLiteral("kk"));
}

void TestFindBox::clearButtonEmptiesTheBox()
{
    FindBox* box = mainBox();
    auto* clear = box->findChild<QAction*>(QStringLiteral("clearFind"));
    QVERIFY(clear);
    QVERIFY(!clear->isVisible());
    find(box, QStringLiteral("gob"), false);
    QVERIFY(box->isListShown());
    QVERIFY(clear->isVisible());
    // The button a player clicks: the one the box shows for the action.
    QWidget* button = nullptr;
    // The box can itself be among the action's associated objects, so the parent test picks out
    // the button inside it.
    for (QObject* object : clear->associatedObjects())
        if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->parent() == box) button = widget;
    QVERIFY(button);
    QTRY_VERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(box->text().isEmpty());
    QVERIFY(!box->isListShown());
    QVERIFY(!clear->isVisible());
    QVERIFY(box->hasFocus());
}

void TestFindBox::ctrlFFromAnyWindow()
{
    FindBox* box = mainBox();
    box->setText(QStringLiteral("kkoma"));
    // From another window of the program.
    m_set->macroEditor().showWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_set->macroEditor()));
    // Keys normally reach the focused widget, so the shortcut is sent there; the window stands in
    // when nothing has the focus, as focusWidget() is then null.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &m_set->macroEditor(),
                    Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(readyForNext(box));

    // With the quick bar hidden the bar comes back with its box.
    action(main(), "Schnellleiste1")->trigger();
    QVERIFY(!box->isVisible());
    // Sent to the window because the box is hidden along with its bar and can't hold the focus.
    // The bar must be back at once, while the focus may follow later.
    QTest::keyClick(&main(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(box->isVisible());
    QVERIFY(action(main(), "Schnellleiste1")->isChecked());
    QTRY_VERIFY(readyForNext(box));
}

void TestFindBox::floatingWindowBoxActsLikeTheMainOne()
{
    main().maximiseMapLayout();
    FloatingSearchWindow& floating = m_set->floatingSearchWindow();
    QVERIFY(floating.isVisible());
    floating.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&floating));
    // Ctrl+F in the floating window goes to its own box.
    QTest::keyClick(&floating, Qt::Key_F, Qt::ControlModifier);
    FindBox* box = floatingBox();
    QTRY_VERIFY(box->hasFocus());
    // Both boxes report through the same presenter, so the spy used for the main window's box
    // works here unchanged.
    QSignalSpy revealed(&m_set->spawnPresenter(), &SpawnPresenter::revealed);
    find(box, QStringLiteral("kkoma"));
    QCOMPARE(revealed.count(), 1);
    QCOMPARE(revealed.at(0).at(1).toString(), QStringLiteral("Kkoma Demon"));
    QTRY_VERIFY(readyForNext(box));
}

QTEST_MAIN(TestFindBox)
#include "tst_findbox.moc"
