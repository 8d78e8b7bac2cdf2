// Marking the maps by their context menus: "Mark here…" on the world map at
// any zoom and on every area map's level (the island too), the note dialog,
// a flag's own menu to edit or delete its mark, and the window set drawing
// the book's marks.

#include "AreaMapParts.h"
#include "Controls.h"
#include "ScriptedPrompts.h"
#include "areamaps/AreaWindows.h"
#include "areamaps/MapMarks.h"
#include "areamaps/MapWindows.h"
#include "shell/MainWindow.h"
#include "shell/WindowSet.h"
#include "worldmap/CellMenu.h"
#include "worldmap/MarkBook.h"
#include "areamaps/MarkDialog.h"
#include "worldmap/MarkLayer.h"
#include "worldmap/WorldMapView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include <array>
#include <cmath>

namespace {

// Separators are skipped, so an expected list names the actions alone. A null menu gives the
// single entry "no menu", which makes a comparison fail with a readable text where a null pointer
// would crash.
QStringList itemsOf(QMenu* menu)
{
    if (!menu) return {QStringLiteral("no menu")};
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) texts << action->text();
    return texts;
}

// Looks among the menu's child objects by object name. The tests trigger the result without
// checking it, so the name must belong to an action that the menu has at that moment.
QAction* item(QMenu* menu, const QString& objectName)
{
    return menu ? menu->findChild<QAction*>(objectName) : nullptr;
}

// The dialog the last menu item opened over `window`.
MarkDialog* openDialog(QWidget* window)
{
    // An answered dialog stays a child of the window until it is deleted, so there may be more
    // than one. The last of the list is taken as the newest.
    const QList<MarkDialog*> dialogs = window->findChildren<MarkDialog*>();
    return dialogs.isEmpty() ? nullptr : dialogs.back();
}

// Writes a note, chooses the swatch of palette colour `swatch` (1-based) and
// clicks OK or Cancel.
void answer(MarkDialog* dialog, const QString& note, int swatch, bool ok = true)
{
    auto* field = controls::find<QLineEdit>(dialog, "markNote");
    // A dialog that edits a mark opens with the old note in the field; without clearing it, the
    // typed keys would be added to that text.
    field->clear();
    QTest::keyClicks(field, note);
    // Swatch names count from 1 and the palette from 0: swatch 3 is "markColour3" and gives
    // palette().at(2).
    controls::find<QToolButton>(dialog, QStringLiteral("markColour%1").arg(swatch))->click();
    auto* buttons = controls::find<QDialogButtonBox>(dialog, "markButtons");
    // Clicking the real button runs the dialog's own connections. Callers look at the book right
    // afterwards, so the answer has to take effect within the click.
    buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
}

// The map pixel under the middle of a widget pixel at a zoom and pan.
QPoint mapPixel(QPoint widgetPoint, double zoom, QPoint pan = QPoint())
{
    // Half a pixel is added to reach the middle of the widget pixel. At 200 % with a pan of 101, x
    // = 151 gives 252.5 / 2 = 126.25, so map pixel 126. At 25 % with no pan, x = 100 gives 100.5 /
    // 0.25 = 402, where the pixel's left edge would give 400.
    return QPoint(int(std::floor((widgetPoint.x() + pan.x() + 0.5) / zoom)),
                  int(std::floor((widgetPoint.y() + pan.y() + 0.5) / zoom)));
}

} // namespace

// Follows a mark along its whole way: a map's menu action opens the dialog, the answer changes the
// book, and the mark layers show what the book holds. Most tests use the fixture's own map, area
// windows and book, joined by MapMarks; the last one checks that a WindowSet joins its own parts
// in the same way.
class TestMapMarks : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() before and cleanup() after each test function and each data row, so a
    // row can count on an empty book.
    void init();
    void cleanup();
    void markHereOnTheWorldMap_data();
    void markHereOnTheWorldMap();
    void markHereOnAFloor();
    void everyAreaMapOffersIt_data();
    void everyAreaMapOffersIt();
    void cancelAddsNothing();
    void editAndDelete();
    void menuOverAHiddenOverlay();
    void dialogKeepsOneShortLine();
    void dialogColours();
    void windowSetDrawsTheBook();

private:
    // Lives as long as the test object, not per test: the area windows are built with it, and it
    // is declared first so that it is destroyed after them.
    ScriptedPrompts m_prompts;
    std::unique_ptr<WorldMapView> m_map;
    std::unique_ptr<AreaWindows> m_areas;
    std::unique_ptr<MarkBook> m_book;
    // No test calls this object. It only has to exist for the menus, the book and the layers to
    // work together.
    std::unique_ptr<MapMarks> m_marks;
};

void TestMapMarks::init()
{
    m_map = std::make_unique<WorldMapView>();
    m_map->resize(500, 400);
    // Only these four areas are passed in, so a test that needs another area's window must add the
    // area here first.
    m_areas = std::make_unique<AreaWindows>(
        m_prompts, std::array{Area::Dungeon3, Area::Dungeon4, Area::Narootuh, Area::EmokIsland});
    m_book = std::make_unique<MarkBook>();
    m_marks = std::make_unique<MapMarks>(*m_map, *m_areas, *m_book);
}

void TestMapMarks::cleanup()
{
    // MapMarks was handed the map, the windows and the book, so it goes before them; the rest
    // follows in the reverse order of init().
    m_marks.reset();
    m_book.reset();
    m_areas.reset();
    m_map.reset();
}

void TestMapMarks::markHereOnTheWorldMap_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPoint>("scroll");  // scroll bar values
    QTest::addColumn<QPoint>("pointer"); // viewport point
    QTest::newRow("100 %") << 1.0 << QPoint(300, 500) << QPoint(123, 77);
    QTest::newRow("200 %, scrolled") << 2.0 << QPoint(1201, 1703) << QPoint(123, 77);
    QTest::newRow("200 %, odd pixel") << 2.0 << QPoint(640, 900) << QPoint(201, 151);
    // Here one widget pixel spans four map pixels, so this row fails if the middle of the pixel is
    // not used.
    QTest::newRow("25 %") << 0.25 << QPoint(0, 0) << QPoint(100, 300);
    QTest::newRow("100 %, E-Mok Island below the grid") << 1.0 << QPoint(780, 1560) << QPoint(300, 250);
}

void TestMapMarks::markHereOnTheWorldMap()
{
    QFETCH(double, zoom);
    QFETCH(QPoint, scroll);
    QFETCH(QPoint, pointer);
    m_map->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_map.get()));
    m_map->zoomTo(zoom);
    // A scroll bar clamps a value beyond its range. That does no harm here, since the expected
    // place is worked out from where the pointer really falls on the layer.
    m_map->horizontalScrollBar()->setValue(scroll.x());
    m_map->verticalScrollBar()->setValue(scroll.y());
    // The pointer is a viewport point, while mapPointAt(), menuAt() and markAt() are given points
    // on the picture, so it is converted once and reused.
    const QPoint onLayer = m_map->mapPicture()->mapFrom(m_map->viewport(), pointer);
    const QPoint expected = m_map->mapPointAt(onLayer);
    // Checks mapPointAt() against separate arithmetic first, as its result then serves as the
    // mark's expected place.
    QCOMPARE(expected, mapPixel(onLayer, zoom));

    QMenu* menu = m_map->cellMenu()->menuAt(onLayer);
    QCOMPARE(itemsOf(menu).first(), QStringLiteral("Mark here…"));
    // Over the grid the menu still copies the cell; below it there is none.
    QCOMPARE(itemsOf(menu).contains(QStringLiteral("Copy cell")), expected.y() < WorldMapView::OverlayHeight);
    // The action is triggered directly, without popping the menu up, so no event loop of a menu
    // can hold up the test.
    item(menu, "markHere")->trigger();
    MarkDialog* dialog = openDialog(m_map.get());
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    answer(dialog, QStringLiteral("Herbs by the river"), 3);

    QCOMPARE(m_book->marks().size(), 1);
    const Mark mark = m_book->marks().front();
    // A mark on the world map has no area and level 1.
    QCOMPARE(mark.place, (MarkPlace{std::nullopt, 1, expected}));
    QCOMPARE(mark.note, QStringLiteral("Herbs by the river"));
    QCOMPARE(mark.colour, MarkBook::palette().at(2));
    // The flag stands where the menu was asked for.
    QCOMPARE(m_map->markLayer()->marks().size(), 1);
    // markAt() takes the same layer point as the menu did, so this also proves that the flag
    // covers the spot that was clicked, at every zoom in the table.
    const std::optional<Mark> found = m_map->markLayer()->markAt(onLayer);
    QVERIFY(found);
    QCOMPARE(found->id, mark.id);
}

void TestMapMarks::markHereOnAFloor()
{
    auto* tower = m_areas->multiLevelWindow(Area::Dungeon3);
    tower->showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(tower));
    areaparts::levelButton(tower, 5)->click();
    tower->zoomTo(2.0);
    tower->setPan(QPoint(101, 57));
    // The pan is read back because the window may limit what was set. If (101, 57) stands, the
    // pointer (151, 202) means map pixel (126, 129): 252.5 / 2 and 259.5 / 2, rounded down.
    const QPoint pan = tower->pan();
    const QPoint pointer(151, 202);
    QMenu* menu = tower->cellMenu(5)->menuAt(pointer);
    QCOMPARE(itemsOf(menu), (QStringList{QStringLiteral("Mark here…"), QStringLiteral("Copy cell")}));
    item(menu, "markHere")->trigger();
    MarkDialog* dialog = openDialog(tower);
    QVERIFY(dialog);
    answer(dialog, QStringLiteral("Chest"), 1);

    QCOMPARE(m_book->marks().size(), 1);
    QCOMPARE(m_book->marks().front().place, (MarkPlace{Area::Dungeon3, 5, mapPixel(pointer, 2.0, pan)}));
    QCOMPARE(tower->markLayer(5)->marks().size(), 1);
    // A mark must match both area and level: the tower's other floors, the world map and level 5
    // of another dungeon all stay empty.
    for (int level = 1; level <= tower->levelCount(); ++level)
        if (level != 5) QVERIFY(tower->markLayer(level)->marks().isEmpty());
    QVERIFY(m_map->markLayer()->marks().isEmpty());
    QVERIFY(m_areas->window(Area::Dungeon4)->markLayer(5)->marks().isEmpty());
}

void TestMapMarks::everyAreaMapOffersIt_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("items");
    const QStringList withCell{QStringLiteral("Mark here…"), QStringLiteral("Copy cell")};
    QTest::newRow("Narootuh") << int(Area::Narootuh) << 1 << withCell;
    QTest::newRow("Dungeon 4, cave 6") << int(Area::Dungeon4) << 6 << withCell;
    // The island's menu has the one item, as there is no cell to copy.
    QTest::newRow("E-Mok Island, no cell")
        << int(Area::EmokIsland) << 1 << QStringList{QStringLiteral("Mark here…")};
}

void TestMapMarks::everyAreaMapOffersIt()
{
    QFETCH(int, area);
    QFETCH(int, level);
    QFETCH(QStringList, items);
    AreaMapWindow* window = m_areas->window(Area(area));
    // The window is never shown, so the menu must work without that. At 100 % and without a pan,
    // the widget point (40, 60) is also the map pixel.
    QMenu* menu = window->cellMenu(level)->menuAt(QPoint(40, 60));
    QCOMPARE(itemsOf(menu), items);
    item(menu, "markHere")->trigger();
    answer(openDialog(window), QStringLiteral("here"), 2);
    QCOMPARE(m_book->marks().size(), 1);
    QCOMPARE(m_book->marks().front().place, (MarkPlace{Area(area), level, QPoint(40, 60)}));
    QCOMPARE(window->markLayer(level)->marks().size(), 1);
}

void TestMapMarks::cancelAddsNothing()
{
    QMenu* menu = m_map->cellMenu()->menuAt(QPoint(300, 300));
    item(menu, "markHere")->trigger();
    MarkDialog* dialog = openDialog(m_map.get());
    QVERIFY(dialog);
    // The note and the swatch are filled in before Cancel, so the test would notice a dialog that
    // writes to the book while it is being edited.
    answer(dialog, QStringLiteral("never mind"), 2, false);
    QVERIFY(m_book->marks().isEmpty());
    // The dialog goes once answered.
    QTRY_VERIFY(!openDialog(m_map.get()));
}

void TestMapMarks::editAndDelete()
{
    const QColor pink = MarkBook::palette().at(2);
    const int id = m_book->add({Area::Dungeon3, 2, QPoint(120, 130)}, QStringLiteral("Old note"), pink);
    // A second mark on the same floor, far enough away to be neither hit by the clicks at the
    // first flag nor taken along when that one is deleted.
    const int other = m_book->add({Area::Dungeon3, 2, QPoint(300, 300)}, QStringLiteral("Other"), pink);
    AreaMapWindow* tower = m_areas->window(Area::Dungeon3);
    CellMenu* cellMenu = tower->cellMenu(2);

    // Over the flag (its pole, its pennant), the flag's own menu.
    for (const QPoint& onFlag : {QPoint(120, 125), QPoint(125, 118)}) {
        // The mark is at (120, 130) and its flag rises from there: 5 pixels up meets the pole, 12
        // up and 5 to the right the pennant. The point 10 pixels left of the pole misses it.
        QCOMPARE(itemsOf(cellMenu->menuAt(onFlag)),
                 (QStringList{QStringLiteral("Edit mark…"), QStringLiteral("Delete mark"),
                              QStringLiteral("Copy cell")}));
    }
    // Beside it, the map's.
    QCOMPARE(itemsOf(cellMenu->menuAt(QPoint(110, 125))).first(), QStringLiteral("Mark here…"));

    // Edit: the dialog shows the mark as it is.
    item(cellMenu->menuAt(QPoint(120, 125)), "editMark")->trigger();
    MarkDialog* dialog = openDialog(tower);
    QVERIFY(dialog);
    QCOMPARE(controls::find<QLineEdit>(dialog, "markNote")->text(), QStringLiteral("Old note"));
    QVERIFY(controls::find<QToolButton>(dialog, "markColour3")->isChecked());
    QCOMPARE(dialog->colour(), pink);
    answer(dialog, QStringLiteral("New note"), 4);
    QCOMPARE(m_book->mark(id)->note, QStringLiteral("New note"));
    QCOMPARE(m_book->mark(id)->colour, MarkBook::palette().at(3));
    // Editing changes the note and the colour but neither the id nor the place.
    QCOMPARE(m_book->mark(id)->place, (MarkPlace{Area::Dungeon3, 2, QPoint(120, 130)}));
    QCOMPARE(tower->markLayer(2)->markAt(QPoint(120, 125))->note, QStringLiteral("New note"));

    // Delete takes this mark only.
    item(cellMenu->menuAt(QPoint(120, 125)), "deleteMark")->trigger();
    QVERIFY(!m_book->mark(id));
    QVERIFY(m_book->mark(other));
    QCOMPARE(tower->markLayer(2)->marks().size(), 1);
    QCOMPARE(itemsOf(cellMenu->menuAt(QPoint(120, 125))).first(), QStringLiteral("Mark here…"));

    // A mark deleted while its dialog is open stays deleted.
    item(cellMenu->menuAt(QPoint(300, 295)), "editMark")->trigger();
    dialog = openDialog(tower);
    // The mark goes while the dialog is open, so OK then refers to an id the book no longer has.
    // That must not bring the mark back.
    m_book->remove(other);
    answer(dialog, QStringLiteral("too late"), 1);
    QVERIFY(m_book->marks().isEmpty());
}

void TestMapMarks::menuOverAHiddenOverlay()
{
    // A floor shows no overlay after its window was closed once, until dots
    // come: the picture takes the right click then.
    auto* tower = m_areas->multiLevelWindow(Area::Dungeon3);
    tower->showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(tower));
    tower->closeWindow();
    tower->showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(tower));
    // Makes sure the overlay really is hidden; otherwise the event below would not test the
    // picture's own handling.
    QVERIFY(!areaparts::overlayLayer(tower, 1)->isVisible());
    PictureLayer* picture = areaparts::pictureLayer(tower, 1);
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(70, 80), picture->mapToGlobal(QPoint(70, 80)));
    QCoreApplication::sendEvent(picture, &request);
    // The menu is looked up by name and not asked for with menuAt(), so that it can only be
    // visible if the event itself opened it.
    auto* menu = picture->window()->findChild<QMenu*>("cellMenu");
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(itemsOf(menu).first(), QStringLiteral("Mark here…"));
    // An open popup takes the mouse and keyboard input, so it is closed before the next test.
    menu->hide();
}

void TestMapMarks::dialogKeepsOneShortLine()
{
    MarkDialog dialog(MarkDialog::Purpose::Add);
    auto* field = controls::find<QLineEdit>(&dialog, "markNote");
    // Types 50 characters more than allowed; the field must stop at MaxNoteLength, not leave the
    // cut to whoever reads the note.
    QTest::keyClicks(field, QString(MarkBook::MaxNoteLength + 50, QLatin1Char('x')));
    QCOMPARE(dialog.note().size(), MarkBook::MaxNoteLength);
    field->setText(QStringLiteral("  padded  "));
    QCOMPARE(dialog.note(), QStringLiteral("padded"));
    // A note from elsewhere shows on one line.
    MarkDialog edit(MarkDialog::Purpose::Edit);
    // The line break becomes a space, so the two words stay apart.
    edit.setNote(QStringLiteral("two\nlines"));
    QCOMPARE(controls::find<QLineEdit>(&edit, "markNote")->text(), QStringLiteral("two lines"));
    QCOMPARE(edit.windowTitle(), QStringLiteral("Edit mark"));
}

void TestMapMarks::dialogColours()
{
    const QList<QColor> palette = MarkBook::palette();
    MarkDialog dialog(MarkDialog::Purpose::Add);
    // A new mark gets the palette's first colour unless another is chosen.
    QCOMPARE(dialog.colour(), palette.front());
    for (int i = 0; i < palette.size(); ++i) {
        controls::find<QToolButton>(&dialog, QStringLiteral("markColour%1").arg(i + 1))->click();
        QCOMPARE(dialog.colour(), palette[i]);
    }
    // A colour of an imported mark stays unless a swatch is chosen.
    const QColor other(10, 200, 30);
    // This colour must not be one of the palette's, or the loop below would find a swatch checked.
    dialog.setColour(other);
    QCOMPARE(dialog.colour(), other);
    for (int i = 0; i < palette.size(); ++i)
        QVERIFY(
            !controls::find<QToolButton>(&dialog, QStringLiteral("markColour%1").arg(i + 1))->isChecked());
    controls::find<QToolButton>(&dialog, "markColour2")->click();
    QCOMPARE(dialog.colour(), palette[1]);
}

// Uses a WindowSet of its own in place of the fixture's objects. The prompts are declared before
// the set and so outlive it.
void TestMapMarks::windowSetDrawsTheBook()
{
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    set.markBook().add({std::nullopt, 1, QPoint(500, 600)}, QStringLiteral("world"), QColor());
    set.markBook().add({Area::Dungeon4, 3, QPoint(50, 60)}, QStringLiteral("cave"), QColor());
    QCOMPARE(set.mainWindow().worldMap().markLayer()->marks().size(), 1);
    QCOMPARE(set.areaWindows().window(Area::Dungeon4)->markLayer(3)->marks().size(), 1);
    QMenu* menu = set.mainWindow().worldMap().cellMenu()->menuAt(QPoint(100, 100));
    QCOMPARE(itemsOf(menu).first(), QStringLiteral("Mark here…"));
}

// The moc include below has to stay: the Q_OBJECT class is declared in this .cpp file, and without
// its generated code the test does not link.
QTEST_MAIN(TestMapMarks)
#include "tst_mapmarks.moc"
