// The marks window: the list names each mark's note, map or floor and cell,
// follows the book, shows a mark on its map, deletes, exports and imports,
// and "Show marks" is the book's.

#include "Controls.h"
#include "ScriptedPrompts.h"
#include "areamaps/AreaWindows.h"
#include "areamaps/MapWindows.h"
#include "areamaps/MarksWindow.h"
#include "worldmap/MarkFile.h"
#include "worldmap/WorldMapView.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// Joins the three columns into one string per row. An empty cell column still leaves its
// separator, so such a row ends in " | ".
QStringList rowTexts(QTreeWidget* list)
{
    QStringList rows;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = list->topLevelItem(r);
        rows << item->text(0) + QLatin1String(" | ") + item->text(1) + QLatin1String(" | ") + item->text(2);
    }
    return rows;
}

// True only if every byte was accepted. The file is closed when the function returns, so an import
// that follows reads the full contents.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Drives the marks window through its real controls, with the files and answers a player would
// give queued in ScriptedPrompts. Each result is checked on the side that did not start it: the
// book after a click, the list after a change to the book, the map or area window after a mark is
// opened.
class TestMarksWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listNamesNoteMapAndCell_data();
    void listNamesNoteMapAndCell();
    void levelsOfTheFileAreTheWindowsLevels();
    void listFollowsTheBook();
    void doubleClickScrollsTheWorldMapToTheMark();
    void enterOpensTheAreaWindowAtTheMarksFloor();
    void deleteKeyDeletesOneMarkWithoutAQuestion();
    void deletingSeveralMarksIsAskedOnce();
    void exportWritesEveryMarkAndAsksBeforeReplacing();
    void importAddsWhatIsNewAndTellsHowMany();
    void importOfABadFileChangesNothing_data();
    void importOfABadFileChangesNothing();
    void showMarksIsTheBooks();

private:
    // The window builds its controls on the first ensureBuilt() or showWindow(), so call one of
    // them before list() or button().
    QTreeWidget* list() const { return controls::find<QTreeWidget>(m_window.get(), "markList"); }
    QPushButton* button(const char* name) const { return controls::find<QPushButton>(m_window.get(), name); }
    // An area of std::nullopt stands for the world map. Returns the new mark's id, which stays the
    // same when rows move.
    int add(std::optional<Area> area, int level, QPoint point, const QString& note)
    {
        return m_book->add({area, level, point}, note, QColor(Qt::white));
    }
    // The rows must not be empty, since the first one given also becomes the current row.
    void selectRows(const QList<int>& rows)
    {
        list()->clearSelection();
        for (int r : rows)
            list()->topLevelItem(r)->setSelected(true);
        // NoUpdate moves the current row alone. Without it, making a row current could replace the
        // selection just built, and only one of several rows would be left.
        list()->setCurrentItem(list()->topLevelItem(rows.front()), 0, QItemSelectionModel::NoUpdate);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<MarkBook> m_book;
    std::unique_ptr<WorldMapView> m_map;
    std::unique_ptr<AreaWindows> m_areas;
    std::unique_ptr<MarksWindow> m_window;
};

void TestMarksWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_book = std::make_unique<MarkBook>();
    m_map = std::make_unique<WorldMapView>();
    // Small on purpose of the scrolling test: a mark at (900, 1500) must lie outside the part
    // first shown.
    m_map->resize(400, 300);
    // No list of areas is given here, and the tests ask for the window of every area in AllAreas.
    m_areas = std::make_unique<AreaWindows>(*m_prompts);
    m_window = std::make_unique<MarksWindow>(*m_book, *m_map, *m_areas, *m_prompts);
}

void TestMarksWindow::cleanup()
{
    // The marks window was handed the book, the map and the area windows, so it goes first. The
    // prompts and the temporary directory stay until the next init() replaces them.
    m_window.reset();
    m_areas.reset();
    m_map.reset();
    m_book.reset();
}

void TestMarksWindow::listNamesNoteMapAndCell_data()
{
    // Qt Test wants each value to have exactly the column's type, hence the spelled-out
    // std::optional<Area>(...) in the rows.
    QTest::addColumn<std::optional<Area>>("area");
    QTest::addColumn<int>("level");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("row");
    QTest::newRow("world map") << std::optional<Area>() << 1 << QPoint(300, 300) << "Camp"
                               << "Camp | World map | E/5";
    // The last pixel that still has a cell in this table's rows; the next row, at y = 1800, lies
    // below the grid and has none.
    QTest::newRow("world map's last cell") << std::optional<Area>() << 1 << QPoint(1279, 1699) << "Edge"
                                           << "Edge | World map | Y/19";
    QTest::newRow("below the grid") << std::optional<Area>() << 1 << QPoint(10, 1800) << "South"
                                    << "South | World map | ";
    // In an area the cell is that of the area's pin on the world map, not of the mark's own point.
    // The same point (10, 10) therefore gives P/11 here, R/16 in the tower and B/4 in the Advance
    // Base.
    QTest::newRow("town: its pin's cell")
        << std::optional<Area>(Area::Narootuh) << 1 << QPoint(10, 10) << "Smith"
        << "Smith | Narootuh | P/11";
    // Maps with several levels name the level too, as a floor in the tower and as a cave in the
    // Advance Base. Maps with one level show the name alone.
    QTest::newRow("a floor of Doggebi Tower")
        << std::optional<Area>(Area::Dungeon3) << 3 << QPoint(10, 10) << "Stairs"
        << "Stairs | Dungeon 3 Doggebi Tower, floor 3 | R/16";
    QTest::newRow("a cave of the Advance Base")
        << std::optional<Area>(Area::Dungeon4) << 6 << QPoint(10, 10) << "Boss"
        << "Boss | Dungeon 4 Advance Base, cave 6 | B/4";
    QTest::newRow("the island has no pin")
        << std::optional<Area>(Area::EmokIsland) << 1 << QPoint(10, 10) << "Beach"
        << "Beach | E-Mok Island | ";
    QTest::newRow("no note") << std::optional<Area>() << 1 << QPoint(300, 300) << ""
                             << "(no note) | World map | E/5";
}

void TestMarksWindow::listNamesNoteMapAndCell()
{
    QFETCH(std::optional<Area>, area);
    QFETCH(int, level);
    QFETCH(QPoint, point);
    QFETCH(QString, note);
    QFETCH(QString, row);
    // The mark is added before the controls exist, so this also checks that building the window
    // fills the list from what the book already holds.
    add(area, level, point, note);
    m_window->ensureBuilt();
    QCOMPARE(rowTexts(list()), QStringList{row});
}

void TestMarksWindow::levelsOfTheFileAreTheWindowsLevels()
{
    // The file refuses a level its area's window does not have, and only such.
    QCOMPARE(markLevelCount(std::nullopt), 1);
    // A count too small would refuse marks made on a window's last levels; one too large would let
    // in marks for a level that has no map.
    for (Area area : AllAreas)
        QCOMPARE(markLevelCount(area), m_areas->window(area)->levelCount());
}

void TestMarksWindow::listFollowsTheBook()
{
    m_window->showWindow();
    // The hint shows exactly while the book is empty, and export is off for as long. Delete
    // depends on the selection instead.
    auto* hint = controls::find<QLabel>(m_window.get(), "emptyHint");
    QVERIFY(hint->isVisible());
    QVERIFY(!button("exportButton")->isEnabled());
    const int first = add(std::nullopt, 1, QPoint(300, 300), QStringLiteral("one"));
    const int second = add(Area::Dungeon1, 1, QPoint(5, 5), QStringLiteral("two"));
    QVERIFY(!hint->isVisible());
    QVERIFY(button("exportButton")->isEnabled());
    QCOMPARE(list()->topLevelItemCount(), 2);
    QVERIFY(!button("deleteButton")->isEnabled());

    // The selection stays with its mark through changes made elsewhere.
    selectRows({1});
    QVERIFY(button("deleteButton")->isEnabled());
    // Removing the first mark moves the selected one from row 1 to row 0. The selection therefore
    // has to follow the mark's id and not the row number.
    m_book->edit(second, QStringLiteral("two, edited"), Qt::blue);
    m_book->remove(first);
    QCOMPARE(rowTexts(list()), QStringList{"two, edited | Dungeon 1 | U/16"});
    QCOMPARE(m_window->selectedIds(), QList<int>{second});
    m_book->remove(second);
    QVERIFY(hint->isVisible());
    QVERIFY(!button("deleteButton")->isEnabled());
}

void TestMarksWindow::doubleClickScrollsTheWorldMapToTheMark()
{
    m_map->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_map.get()));
    // Outside the 400 by 300 map widget while it is scrolled to its origin, so only scrolling can
    // bring it into view.
    const QPoint spot(900, 1500);
    add(std::nullopt, 1, spot, QStringLiteral("far away"));
    m_window->showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(m_map->horizontalScrollBar()->value(), 0);

    QTreeWidgetItem* item = list()->topLevelItem(0);
    // visualItemRect() is in viewport coordinates, so the mouse events below go to the viewport
    // and not to the list itself.
    const QPoint centre = list()->visualItemRect(item).center();
    // A double-click, as the player makes it: a click, then the second press.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, centre);
    // A single click selects the row and must not move the map yet.
    QCOMPARE(m_map->horizontalScrollBar()->value(), 0);
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, centre);
    // The map is at 100 %, where scroll bar values are map pixels, so this is the visible part of
    // the map and can be compared with the mark's point.
    const QRect view(m_map->horizontalScrollBar()->value(), m_map->verticalScrollBar()->value(),
                     m_map->viewport()->width(), m_map->viewport()->height());
    QVERIFY2(
        view.contains(spot),
        qPrintable(
            QStringLiteral("%1,%2 %3x%4").arg(view.x()).arg(view.y()).arg(view.width()).arg(view.height())));
}

void TestMarksWindow::enterOpensTheAreaWindowAtTheMarksFloor()
{
    // Comes first so that the floor's mark is row 1; opening the first row whatever is selected
    // would then fail.
    add(std::nullopt, 1, QPoint(1, 1), QStringLiteral("world"));
    add(Area::Dungeon3, 7, QPoint(100, 120), QStringLiteral("floor 7"));
    m_window->showWindow();
    // The key press below needs the list to have the focus, which it can only get in an active
    // window.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    selectRows({1});
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Return);
    MultiLevelMapWindow* dungeon3 = m_areas->multiLevelWindow(Area::Dungeon3);
    QVERIFY(dungeon3->isVisible());
    // Opening the window is not enough: floor 7 must be in front, and the mark must pulse on that
    // floor.
    QCOMPARE(dungeon3->frontLevel(), 7);
    QVERIFY(dungeon3->isPulsing(7));
    // The window the player works in keeps the focus.
    QTRY_COMPARE(QApplication::activeWindow(), m_window.get());
    // No other area window opened.
    QVERIFY(!m_areas->window(Area::Dungeon4)->isVisible());
}

void TestMarksWindow::deleteKeyDeletesOneMarkWithoutAQuestion()
{
    // All three marks share one place and differ only in their notes, so the checks tell them
    // apart by note.
    for (const char* note : {"a", "b", "c"})
        add(std::nullopt, 1, QPoint(300, 300), QLatin1String(note));
    m_window->showWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    selectRows({1});
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Delete);
    QCOMPARE(m_prompts->records.size(), 0);
    QCOMPARE(m_book->marks().size(), 2);
    QCOMPARE(m_book->marks().at(1).note, QStringLiteral("c"));
    // The next mark takes the deleted one's place, ready for the next key.
    QCOMPARE(list()->currentItem()->text(0), QStringLiteral("c"));
    // "c" is now the last row, so no mark can move up into its place and the one before it becomes
    // current. The list goes from a, b, c to a, c and then to a.
    QTest::keyClick(list(), Qt::Key_Delete);
    QCOMPARE(m_book->marks().size(), 1);
    QCOMPARE(list()->currentItem()->text(0), QStringLiteral("a"));
}

void TestMarksWindow::deletingSeveralMarksIsAskedOnce()
{
    for (const char* note : {"a", "b", "c"})
        add(std::nullopt, 1, QPoint(300, 300), QLatin1String(note));
    m_window->showWindow();
    // The two rows are not next to each other, so deleting a range from first to last would
    // wrongly take "b" as well.
    selectRows({0, 2});
    // The scripted answer No: one question covers both marks, and none of them is deleted.
    m_prompts->answers = {false};
    button("deleteButton")->click();
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Question), 1);
    QCOMPARE(m_prompts->last(ScriptedPrompts::Kind::Question)->text,
             QStringLiteral("Delete the 2 selected marks?"));
    QCOMPARE(m_book->marks().size(), 3);

    // The rows are not selected again, so the selection must have survived the refusal. The count
    // of questions runs on from the first click and becomes 2.
    m_prompts->answers = {true};
    button("deleteButton")->click();
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Question), 2);
    QCOMPARE(rowTexts(list()), QStringList{"b | World map | E/5"});
}

void TestMarksWindow::exportWritesEveryMarkAndAsksBeforeReplacing()
{
    add(std::nullopt, 1, QPoint(300, 300), QStringLiteral("camp"));
    add(Area::Dungeon4, 2, QPoint(30, 40), QStringLiteral("cave"));
    m_window->showWindow();
    const QString path = m_dir->filePath(QStringLiteral("shared.json"));
    // Queues the path that the save dialog will return. It is set again before each click that
    // opens a dialog.
    m_prompts->files = {path};
    button("exportButton")->click();
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::SaveFile), 1);
    QCOMPARE(m_prompts->last(ScriptedPrompts::Kind::SaveFile)->dialog.defaultSuffix, QStringLiteral("json"));
    // Reads the file back with the application's own reader, so export and import have to agree on
    // the format.
    MarksRead read = readMarksFile(path);
    QCOMPARE(read.status, MarksRead::Status::Read);
    QCOMPARE(read.marks.size(), 2);
    QCOMPARE(read.marks.at(1).place, (MarkPlace{Area::Dungeon4, 2, QPoint(30, 40)}));
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Question), 0);

    // An existing file is replaced only when the player says so.
    add(std::nullopt, 1, QPoint(5, 5), QStringLiteral("third"));
    m_prompts->files = {path};
    m_prompts->answers = {false};
    button("exportButton")->click();
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Question), 1);
    // Still the two marks of the first export, though the book holds three by now: a refusal
    // leaves the old file as it was.
    QCOMPARE(readMarksFile(path).marks.size(), 2);
    m_prompts->files = {path};
    m_prompts->answers = {true};
    button("exportButton")->click();
    QCOMPARE(readMarksFile(path).marks.size(), 3);

    // A place that cannot be written is told, and the marks stay.
    QVERIFY(writeBytes(m_dir->filePath(QStringLiteral("file")), "x"));
    // "file" is a plain file, so nothing can be created beneath it. The write fails whatever
    // rights the user running the test has.
    m_prompts->files = {m_dir->filePath(QStringLiteral("file/marks.json"))};
    button("exportButton")->click();
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Error), 1);
    QVERIFY(
        m_prompts->last(ScriptedPrompts::Kind::Error)->text.contains(QStringLiteral("cannot be exported")));
    QCOMPARE(m_book->marks().size(), 3);
}

void TestMarksWindow::importAddsWhatIsNewAndTellsHowMany()
{
    add(std::nullopt, 1, QPoint(300, 300), QStringLiteral("camp"));
    m_window->showWindow();
    const QString path = m_dir->filePath(QStringLiteral("friend.json"));
    // One entry for each outcome. "camp" counts as already there although its colour differs from
    // the white one in the book, "key" lacks a colour and "smith" a level, yet both are added, and
    // "moon" is no known area. That makes 2 added, 1 there and 1 left out.
    QVERIFY(writeBytes(path, R"({"version": 1, "marks": [
        {"area": "world", "x": 300, "y": 300, "note": "camp", "colour": "#ff0000"},
        {"area": "dungeon-3", "level": 2, "x": 10, "y": 20, "note": "key"},
        {"area": "narootuh", "x": 1, "y": 2, "note": "smith"},
        {"area": "moon", "x": 1, "y": 2, "note": "lost"}]})"));
    m_prompts->files = {path};
    button("importButton")->click();
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Message), 1);
    QCOMPARE(
        m_prompts->last(ScriptedPrompts::Kind::Message)->text,
        QStringLiteral("2 marks added from \"%1\". 1 was already there. 1 mark could not be read and was "
                       "left out.")
            .arg(QDir::toNativeSeparators(path)));
    // The book's own mark stays in front and the new ones follow in the order of the file.
    QCOMPARE(rowTexts(list()),
             (QStringList{"camp | World map | E/5", "key | Dungeon 3 Doggebi Tower, floor 2 | R/16",
                          "smith | Narootuh | P/11"}));
    // What came in is selected.
    QCOMPARE(m_window->selectedIds(), (QList<int>{m_book->marks().at(1).id, m_book->marks().at(2).id}));

    // The same file again: its readable marks are all in the book by now, so nothing is added and
    // the message has another wording.
    m_prompts->files = {path};
    button("importButton")->click();
    QVERIFY(
        m_prompts->last(ScriptedPrompts::Kind::Message)->text.startsWith(QStringLiteral("Every mark in")));
    QCOMPARE(m_book->marks().size(), 3);

    // Cancelling the dialog does nothing.
    m_prompts->files = {QString()};
    // The count of messages stays at the 2 from the imports before, so a cancelled dialog shows
    // none.
    button("importButton")->click();
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Message), 2);
}

void TestMarksWindow::importOfABadFileChangesNothing_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("told");
    QTest::newRow("not JSON") << QByteArray("<marks/>") << "is not a ZOR-World marks file";
    QTest::newRow("another JSON file") << QByteArray(R"({"name": "zor"})") << "is not a ZOR-World marks file";
    // Otherwise a well-formed file, so it is refused for its version alone.
    QTest::newRow("newer version") << QByteArray(R"({"version": 7, "marks": []})")
                                   << "was written by a newer version of ZOR-World";
    QTest::newRow("no mark readable") << QByteArray(R"({"version": 1, "marks": [{"area": "moon"}]})")
                                      << "holds one mark, which cannot be read";
    // Empty contents mean that no file is written at all. An existing file of zero bytes therefore
    // cannot be a row of this table.
    QTest::newRow("missing") << QByteArray() << "does not exist";
}

void TestMarksWindow::importOfABadFileChangesNothing()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, told);
    add(std::nullopt, 1, QPoint(300, 300), QStringLiteral("camp"));
    m_window->showWindow();
    const QString path = m_dir->filePath(QStringLiteral("import.json"));
    if (!contents.isEmpty()) QVERIFY(writeBytes(path, contents));
    // Attached after the first mark was added, so it counts only what the import does. A failed
    // import must not even signal a change, let alone alter the marks.
    QSignalSpy changed(m_book.get(), &MarkBook::changed);
    m_prompts->files = {path};
    button("importButton")->click();
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Error), 1);
    const QString text = m_prompts->last(ScriptedPrompts::Kind::Error)->text;
    // The text has to give the cause, the path in the platform's own spelling, and the assurance
    // that nothing was added.
    QVERIFY2(text.contains(told) && text.contains(QDir::toNativeSeparators(path)) &&
                 text.endsWith(QStringLiteral("No marks were added.")),
             qPrintable(text));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(m_book->marks().size(), 1);
    // The file imported from is left alone.
    if (!contents.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), contents);
    }
}

void TestMarksWindow::showMarksIsTheBooks()
{
    m_window->showWindow();
    auto* box = controls::find<QCheckBox>(m_window.get(), "showMarksBox");
    QVERIFY(box->isChecked());
    // First from the box to the book, then from the book to the box: neither side keeps a state of
    // its own.
    box->click();
    QVERIFY(!m_book->isShown());
    m_book->setShown(true);
    QVERIFY(box->isChecked());
    // A book hidden before the window was first built shows so in the box.
    MarksWindow other(*m_book, *m_map, *m_areas, *m_prompts);
    // The book is hidden after the second window was made but before its controls are built, so
    // the box must take its state from the book at building time.
    m_book->setShown(false);
    other.ensureBuilt();
    QVERIFY(!controls::find<QCheckBox>(&other, "showMarksBox")->isChecked());
}

// Runs the private slots above as tests, pairing each with the slot of the same name ending in
// _data where there is one.
QTEST_MAIN(TestMarksWindow)
#include "tst_markswindow.moc"
