// The map switcher at the top of every area window, driven through its boxes.

#include "AreaTestSupport.h"
#include "ScriptedPrompts.h"
#include "shell/WindowSet.h"

using namespace areatest;

namespace {

// Records when area windows appear and disappear.
class ShowHideLog : public QObject {
public:
    // Entries have the form "show name" or "hide name", appended as the events arrive, so
    // comparing the whole list checks both which windows changed and in what order.
    QStringList events;
    // Events from before this call are not recorded, so a test opens its starting windows first
    // and then calls this.
    void watch(const AreaWindows& areas)
    {
        areas.forEach([this](AreaMapWindow& window) { window.installEventFilter(this); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) events << QStringLiteral("show ") + watched->objectName();
        if (event->type() == QEvent::Hide) events << QStringLiteral("hide ") + watched->objectName();
        // Returning false passes the event on, so the watched windows behave as they would without
        // the log.
        return false;
    }
};

} // namespace

class TestSwitcher : public QObject {
    Q_OBJECT
private slots:
    void choosingOrTypingSwitchesWindows_data();
    void choosingOrTypingSwitchesWindows();
    // Unlike the table-driven test, which looks only at the final state, this one pins the order
    // of the steps in between.
    void chosenWindowIsShownBeforeTheOthersClose();
    void showingAHiddenHostPutsTheIdleTextsBackWithoutSwitching();
    void boxesOfferTheAreasInOrder();
    void listsShowEveryNameAndHighlightTheShownMap();
};

void TestSwitcher::choosingOrTypingSwitchesWindows_data()
{
    QTest::addColumn<QStringList>("open"); // shown before, in this order
    QTest::addColumn<QString>("host");     // the window whose switcher is used
    // 1 picks the dungeon box, which also offers the island, and 2 the town box.
    QTest::addColumn<int>("box");          // 1 or 2
    QTest::addColumn<QString>("input");    // the entry chosen or the text typed
    QTest::addColumn<bool>("typed");
    // The host is listed here only if it stays open itself.
    QTest::addColumn<QStringList>("expected"); // visible afterwards
    QTest::addColumn<QString>("boxText");      // what the host's box shows afterwards

    const QStringList towns = {"stadt1map", "stadt2map", "stadt3map", "stadt4map", "stadt5map", "stadt6map"};
    const QStringList dungeons = {"dungeon1map", "dungeon2map", "dungeon3map", "dungeon4map"};

    QTest::newRow("Dungeon 2 from Narootuh") << QStringList{"stadt1map"} << "stadt1map" << 1 << "Dungeon 2"
                                             << false << QStringList{"dungeon2map"} << "Dungeon 2";
    // Ten windows are open at the start and the island is not among them, so it has to be opened
    // and all ten closed.
    QTest::newRow("island closes every town and dungeon")
        << (dungeons + towns) << "dungeon1map" << 1 << "E-Mok Island" << false << QStringList{"emokisland"}
        << "E-Mok Island";
    // Choosing the host's own entry keeps the host open and closes the rest, the island included.
    // In Dungeon 3 the first box then returns to its idle text, while Dungeon 4 below keeps the
    // chosen name.
    QTest::newRow("Dungeon 3 from its own switcher")
        << QStringList{"dungeon3map", "dungeon1map", "stadt4map", "emokisland"} << "dungeon3map" << 1
        << "Dungeon 3" << false << QStringList{"dungeon3map"} << "Dungeons";
    // The idle text also returns when the choice leads away from Dungeon 3 and hides it.
    QTest::newRow("Dungeon 1 from Dungeon 3")
        << QStringList{"dungeon3map"} << "dungeon3map" << 1 << "Dungeon 1" << false
        << QStringList{"dungeon1map"} << "Dungeons";
    QTest::newRow("Dungeon 4 from its own switcher")
        << QStringList{"dungeon4map", "stadt3map"} << "dungeon4map" << 1 << "Dungeon 4" << false
        << QStringList{"dungeon4map"} << "Dungeon 4";
    QTest::newRow("Narootuh from its own switcher")
        << QStringList{"stadt1map", "stadt2map", "dungeon2map", "emokisland"} << "stadt1map" << 2
        << "Narootuh" << false << QStringList{"stadt1map"} << "Narootuh";
    QTest::newRow("town from a dungeon")
        << QStringList{"dungeon4map", "emokisland"} << "dungeon4map" << 2 << "City of Priest" << false
        << QStringList{"stadt6map"} << "City of Priest";
    QTest::newRow("island to a town") << QStringList{"emokisland"} << "emokisland" << 2 << "Temporary Fort"
                                      << false << QStringList{"stadt5map"} << "Temporary Fort";
    // Text that matches no entry opens nothing but still closes the other kind. Typing in the
    // first box closes both towns, even the host, and leaves the open dungeon and the island
    // alone.
    QTest::newRow("typed first box, no item")
        << QStringList{"stadt1map", "stadt5map", "dungeon1map", "emokisland"} << "stadt1map" << 1
        << "Dungeon 9" << true << QStringList{"dungeon1map", "emokisland"} << "Dungeon 9";
    // The second box works the other way round: the dungeons and the island close and the open
    // town stays.
    QTest::newRow("typed second box, no item")
        << QStringList{"dungeon2map", "dungeon3map", "emokisland", "stadt2map"} << "dungeon2map" << 2
        << "Narrow" << true << QStringList{"stadt2map"} << "Narrow";
    // A typed name equal to an entry acts like choosing it: the island opens and the dungeon and
    // the town close.
    QTest::newRow("typed an area's exact name")
        << QStringList{"dungeon1map", "stadt2map"} << "dungeon1map" << 1 << "E-Mok Island" << true
        << QStringList{"emokisland"} << "E-Mok Island";
    // The town closes as for any unmatched text, but Dungeon 3's first box drops what was typed
    // and shows its idle text again.
    QTest::newRow("typed into Dungeon 3's first box")
        << QStringList{"dungeon3map", "stadt2map"} << "dungeon3map" << 1 << "xyz" << true
        << QStringList{"dungeon3map"} << "Dungeons";
}

void TestSwitcher::choosingOrTypingSwitchesWindows()
{
    QFETCH(QStringList, open);
    QFETCH(QString, host);
    QFETCH(int, box);
    QFETCH(QString, input);
    QFETCH(bool, typed);
    QFETCH(QStringList, expected);
    QFETCH(QString, boxText);

    // Declared before the window set that is built on it, so it is destroyed after the set.
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    for (const QString& name : open)
        areaWindow(set.areaWindows(), name)->showWindow();

    AreaMapWindow* window = areaWindow(set.areaWindows(), host);
    QComboBox* combo = box == 1 ? dungeonBox(window) : townBox(window);
    if (typed)
        typeInto(combo, input);
    else
        QVERIFY(chooseFromList(combo, input));

    // The comparison is order-sensitive, and the helper's order is not the order of showing, so
    // expected lists dungeons, then the island or towns.
    QCOMPARE(visibleAreaWindows(set.areaWindows()), expected);
    // "Maps" is ticked while a town or dungeon window is open; the island
    // window alone does not tick it.
    QCOMPARE(mapsChecked(set.mainWindow()), expected != QStringList{"emokisland"});
    // The host may be hidden by now. Its box can still be read because closing a window here only
    // hides it.
    QCOMPARE(combo->currentText(), boxText);
}

// With a dungeon as host and a town open beside it, the sequence leaves at least one area window
// visible at every moment.
void TestSwitcher::chosenWindowIsShownBeforeTheOthersClose()
{
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    AreaMapWindow* dungeon1 = set.areaWindows().window(Area::Dungeon1);
    AreaMapWindow* geumOhMine = set.areaWindows().window(Area::GeumOhMine);
    dungeon1->showWindow();
    geumOhMine->showWindow();
    ShowHideLog log;
    // Watching starts after both windows are shown, so the log holds only what the choice causes.
    log.watch(set.areaWindows());
    QVERIFY(chooseFromList(dungeonBox(dungeon1), "Dungeon 2"));
    // Towns close first, then the chosen dungeon appears, then the host goes.
    QCOMPARE(log.events, (QStringList{"hide stadt3map", "show dungeon2map", "hide dungeon1map"}));
}

void TestSwitcher::showingAHiddenHostPutsTheIdleTextsBackWithoutSwitching()
{
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    AreaMapWindow* narootuh = set.areaWindows().window(Area::Narootuh);
    AreaMapWindow* geumOhMine = set.areaWindows().window(Area::GeumOhMine);
    narootuh->showWindow();
    QVERIFY(chooseFromList(townBox(narootuh), "Geum Oh-Mine"));
    QVERIFY(chooseFromList(dungeonBox(geumOhMine), "Dungeon 2"));
    // Each choice hid its host: Narootuh gave way to Geum Oh-Mine, and that to Dungeon 2.
    QCOMPARE(visibleAreaWindows(set.areaWindows()), QStringList{"dungeon2map"});
    // The hidden hosts still show what was chosen in them.
    QCOMPARE(townBox(narootuh)->currentText(), QStringLiteral("Geum Oh-Mine"));
    QCOMPARE(dungeonBox(geumOhMine)->currentText(), QStringLiteral("Dungeon 2"));

    geumOhMine->showWindow();
    narootuh->showWindow();
    // Dungeon 2 is still open, so putting the idle texts back did not count as typing, which would
    // have closed it from a town box.
    QCOMPARE(visibleAreaWindows(set.areaWindows()), (QStringList{"dungeon2map", "stadt1map", "stadt3map"}));
    QVERIFY(mapsChecked(set.mainWindow()));
    // Both boxes are checked in both windows, not just the one used in each.
    for (AreaMapWindow* window : {narootuh, geumOhMine}) {
        QCOMPARE(dungeonBox(window)->currentText(), QStringLiteral("Dungeons"));
        // The idle text is not an entry, so no index may be current along with it.
        QCOMPARE(dungeonBox(window)->currentIndex(), -1);
        QCOMPARE(townBox(window)->currentText(), QStringLiteral("Towns"));
        QCOMPARE(townBox(window)->currentIndex(), -1);
    }
}

void TestSwitcher::boxesOfferTheAreasInOrder()
{
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    const auto items = [](QComboBox* box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    };
    for (Area area : AllAreas) {
        AreaMapWindow* window = set.areaWindows().window(area);
        MapSwitcher* frame = switcher(window);
        QComboBox* dungeons = dungeonBox(window);
        QComboBox* towns = townBox(window);
        // The boxes overlap by one pixel: the second starts at 128, the last column of the first,
        // and 128 + 129 gives the frame's width of 257.
        QCOMPARE(frame->geometry(), QRect(0, 0, 257, 21));
        QCOMPARE(dungeons->geometry(), QRect(0, 0, 129, 21));
        QCOMPARE(towns->geometry(), QRect(128, 0, 129, 21));
        QCOMPARE(items(dungeons),
                 (QStringList{"Dungeon 1", "Dungeon 2", "Dungeon 3", "Dungeon 4", "E-Mok Island"}));
        QCOMPARE(items(towns), (QStringList{"Narootuh", "Jook-Suh Cargo Station", "Geum Oh-Mine",
                                            "Pub of the Giant Bird", "Temporary Fort", "City of Priest"}));
        QCOMPARE(dungeons->currentText(), QStringLiteral("Dungeons"));
        QCOMPARE(towns->currentText(), QStringLiteral("Towns"));
        // Only the Tab flag is ruled out; focus by mouse click remains allowed.
        QVERIFY(!(dungeons->focusPolicy() & Qt::TabFocus));
        QVERIFY(!(towns->focusPolicy() & Qt::TabFocus));
    }
}

void TestSwitcher::listsShowEveryNameAndHighlightTheShownMap()
{
    ScriptedPrompts prompts;
    AreaWindows areas(prompts);
    // Ties each area to its entry text, from which the row to be highlighted is looked up below.
    const QHash<Area, QString> entries = {
        {Area::Dungeon1, "Dungeon 1"},
        {Area::Dungeon2, "Dungeon 2"},
        {Area::Dungeon3, "Dungeon 3"},
        {Area::Dungeon4, "Dungeon 4"},
        {Area::EmokIsland, "E-Mok Island"},
        {Area::Narootuh, "Narootuh"},
        {Area::JookSuhCargoStation, "Jook-Suh Cargo Station"},
        {Area::GeumOhMine, "Geum Oh-Mine"},
        {Area::PubOfTheGiantBird, "Pub of the Giant Bird"},
        {Area::TemporaryFort, "Temporary Fort"},
        {Area::CityOfPriest, "City of Priest"},
    };
    for (Area area : AllAreas) {
        AreaMapWindow* window = areas.window(area);
        window->showWindow();
        // The popup is opened only once its window is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        for (QComboBox* box : {dungeonBox(window), townBox(window)}) {
            const QString where = window->objectName() + QLatin1Char(' ') + box->objectName();
            box->showPopup();
            QAbstractItemView* list = box->view();
            QVERIFY(QTest::qWaitFor([list] { return list->isVisible(); }, 2000));

            // Every name fits the list, and the list stays on the screen.
            for (int row = 0; row < box->count(); ++row) {
                const QModelIndex index = list->model()->index(row, box->modelColumn());
                // The viewport leaves out the list's frame and scroll bar, so this measures the
                // room a name really has.
                QVERIFY2(list->viewport()->width() >= list->sizeHintForIndex(index).width(),
                         qPrintable(where + QLatin1Char(' ') + box->itemText(row)));
            }
            const QWidget* popup = list->window();
            QVERIFY2(popup->screen()->availableGeometry().contains(popup->geometry()), qPrintable(where));

            // The window's own map is highlighted; the box of the other kind
            // highlights nothing.
            const int shown = box->findText(entries.value(area));
            // findText gives -1 if the box lacks the name, and an invalid index also has row -1,
            // so one comparison covers both boxes. For the island the first box expects row 4 and
            // the second -1.
            QCOMPARE(list->currentIndex().row(), shown);
            const QModelIndexList selected = list->selectionModel()->selectedIndexes();
            // Current and selected entries are separate states in a Qt view, so the selection is
            // checked as well.
            QCOMPARE(selected.size(), shown < 0 ? 0 : 1);
            if (shown >= 0) QCOMPARE(selected.first().row(), shown);
            box->hidePopup();
            // Only looking changes nothing.
            QCOMPARE(box->currentText(),
                     box == dungeonBox(window) ? QStringLiteral("Dungeons") : QStringLiteral("Towns"));
        }
        QVERIFY(window->isVisible());
        // Closed before the next area's turn, so each window is examined on its own.
        window->closeWindow();
    }
}

// These tests show real widgets and popups, so they need the full application object that this
// macro creates.
QTEST_MAIN(TestSwitcher)
#include "tst_switcher.moc"
