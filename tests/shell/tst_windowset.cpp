// The window set: 19 windows in their fixed order, hidden, with their names,
// captions and client sizes; the heavier windows build their contents on
// first use and then look and behave as if built at once.

#include "Controls.h"
#include "ScriptedPrompts.h"
#include "ShellTestSupport.h"
#include "areamaps/AreaWindows.h"
#include "areamaps/MapSwitcher.h"
#include "areamaps/MapWindows.h"
#include "common/ZorWindow.h"
#include "drops/DropGeneratorWindow.h"
#include "gamedata/Installation.h"
#include "help/AboutWindow.h"
#include "help/DonationWindow.h"
#include "help/FaqWindow.h"
#include "macros/MacroEditorWindow.h"
#include "quests/QuestWindow.h"
#include "search/FloatingSearchWindow.h"
#include "shell/MainWindow.h"
#include "shell/WindowSet.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QtTest>

#include <functional>

namespace {

// The windows whose contents wait for their first use, each made anew with
// what the window set hands its own.
struct DeferredWindow {
    // Serves as the name of the data row.
    const char* name;
    // Returns a window that belongs to the caller. It may use the game data and the presenter of
    // the set passed in, so it has to be destroyed before that set.
    std::function<ZorWindow*(WindowSet&, Prompts&)> make;
};

// Built once, on the first call. The data function and the test both index this list, so a row's
// number means the same window in each.
const std::vector<DeferredWindow>& deferredWindows()
{
    static const std::vector<DeferredWindow> windows = {
        {"about", [](WindowSet&, Prompts& prompts) { return new AboutWindow(prompts); }},
        {"faq", [](WindowSet&, Prompts& prompts) { return new FaqWindow(prompts); }},
        {"dungeon 3", [](WindowSet&, Prompts& prompts) { return new Dungeon3MapWindow(prompts); }},
        {"town 1", [](WindowSet&, Prompts& prompts) { return new TownMapWindow(Area::Narootuh, prompts); }},
        {"quests",
         [](WindowSet& set, Prompts& prompts) {
             return new QuestWindow(set.gameData(), zor::Installation().questProfileFolder(),
                                    zor::Installation().settingsPath(), prompts);
         }},
        {"drops",
         [](WindowSet& set, Prompts& prompts) {
             return new DropGeneratorWindow(set.gameData(), set.spawnPresenter(), prompts);
         }},
        {"island", [](WindowSet&, Prompts& prompts) { return new IslandMapWindow(prompts); }},
    };
    return windows;
}

// Everything a window is made of, one line per object: class, name,
// geometry, whether it shows with the window, focus policy and text; its
// menu items; and its focus chain.
QStringList describe(ZorWindow* window)
{
    QStringList lines;
    // Turns one widget into one line of text, so that two windows can be compared as string lists
    // and a failure names the first line that differs.
    const auto line = [window](QWidget* w) {
        QString text;
        if (auto* list = qobject_cast<QListWidget*>(w)) text = QString::number(list->count());
        if (auto* box = qobject_cast<QComboBox*>(w)) text = box->currentText();
        // Read last, so a text property wins. A list is described by its number of items and a
        // combo box by its current entry, since neither has such a property.
        const QVariant property = w->property("text");
        if (property.isValid()) text = property.toString();
        // Qt's own helpers out of sight (a closed popup list) lay themselves
        // out when they are first needed: their geometry is not the window's.
        const bool own = !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
        // isVisibleTo() tells whether the widget shows along with the window, so a control on a
        // hidden page is told apart from one that is in view.
        const bool shows = w == window || w->isVisibleTo(window);
        // A helper that is neither named by the program nor in view is written as 0,0 0x0, so its
        // unsettled geometry cannot make two equal windows differ.
        const QRect g = own || shows ? w->geometry() : QRect();
        // The markers are filled from the lowest up, and the text goes in with the last call, so a
        // percent sign in a caption is not taken for a marker.
        return QStringLiteral("%1 %2 %3,%4 %5x%6 %7 %8 %9 [%10]")
            .arg(QLatin1String(w->metaObject()->className()), w->objectName())
            .arg(g.x())
            .arg(g.y())
            .arg(g.width())
            .arg(g.height())
            .arg(shows)
            .arg(int(w->focusPolicy()))
            .arg(w->font().toString(), text);
    };
    lines << line(window);
    // The children come in the order their parents hold them, so controls created in a different
    // order count as a difference as well.
    for (QWidget* w : window->findChildren<QWidget*>())
        lines << line(w);
    for (QAction* action : window->findChildren<QAction*>())
        lines << QStringLiteral("action %1 %2 %3 %4")
                     .arg(action->objectName(), action->text(), action->shortcut().toString())
                     .arg(action->isEnabled());
    // The focus chain is a ring that leads back to the window. The loop lists the window first and
    // stops when it comes round again.
    QWidget* w = window;
    do {
        lines << QStringLiteral("focus %1 %2")
                     .arg(QLatin1String(w->metaObject()->className()), w->objectName());
        w = w->nextInFocusChain();
    } while (w && w != window);
    return lines;
}

} // namespace

// There is no shared state: each test makes its prompts and then its window set, so the set is
// destroyed first, while the prompts it refers to still exist.
class TestWindowSet : public QObject {
    Q_OBJECT
private slots:
    void windowsHaveTheirNamesCaptionsAndSizes_data();
    void windowsHaveTheirNamesCaptionsAndSizes();
    void everyWindowStartsHidden();
    void windowsLiveAndGoWithTheSet();
    void heavyWindowsWaitForTheirFirstUse();
    void accessBuildsTheContents();
    void lazyContentsEqualContentsBuiltAtOnce_data();
    void lazyContentsEqualContentsBuiltAtOnce();
};

// The sizes are client sizes, without frame and title bar. They are checked on a set whose windows
// have never been shown, so they have to be right before any contents are built.
void TestWindowSet::windowsHaveTheirNamesCaptionsAndSizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::newRow("Spenden") << "Spenden"
                             << "Donations - Paypal" << QSize(242, 214);
    QTest::newRow("infoZORWorld") << "infoZORWorld"
                                  << "Info about ZOR-World" << QSize(592, 280);
    QTest::newRow("dungeon1map") << "dungeon1map"
                                 << "Dungeon 1 Map" << QSize(380, 444);
    QTest::newRow("Filter") << "Filter"
                            << "Filter" << QSize(433, 426);
    QTest::newRow("dungeon2map") << "dungeon2map"
                                 << "Dungeon 2 Map" << QSize(380, 444);
    QTest::newRow("dungeon3map") << "dungeon3map"
                                 << "Dungeon 3 Map" << QSize(463, 484);
    QTest::newRow("dungeon4map") << "dungeon4map"
                                 << "Dungeon 4 Map" << QSize(383, 404);
    QTest::newRow("stadt1map") << "stadt1map"
                               << "Narootuh Map" << QSize(480, 449);
    QTest::newRow("stadt2map") << "stadt2map"
                               << "Jook-Suh Cargo Station Map" << QSize(400, 457);
    QTest::newRow("stadt3map") << "stadt3map"
                               << "Geum Oh-Mine Map" << QSize(400, 526);
    QTest::newRow("stadt4map") << "stadt4map"
                               << "Pub of the Giant Bird Map" << QSize(400, 464);
    QTest::newRow("stadt5map") << "stadt5map"
                               << "Temporary Fort Map" << QSize(400, 403);
    QTest::newRow("stadt6map") << "stadt6map"
                               << "City of Priest Map" << QSize(400, 464);
    QTest::newRow("questanalyse") << "questanalyse"
                                  << "Quest Analyse" << QSize(612, 500);
    QTest::newRow("macrolist") << "macrolist"
                               << "ZOR Macros" << QSize(473, 417);
    QTest::newRow("emokisland") << "emokisland"
                                << "E-Mok Island Map" << QSize(400, 464);
}

void TestWindowSet::windowsHaveTheirNamesCaptionsAndSizes()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    ZorWindow* window = nullptr;
    // The set's windows are top-level widgets, so they can be found by object name without asking
    // the set for them.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name) window = qobject_cast<ZorWindow*>(w);
    // Ends the test here if no window has that name; the lines below would otherwise use a null
    // pointer.
    QVERIFY2(window, qPrintable(name));
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->clientSize(), client);
}

void TestWindowSet::everyWindowStartsHidden()
{
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Qt can list other top-level widgets too, such as menus; only the program's own windows
        // are counted.
        if (!qobject_cast<ZorWindow*>(w)) continue;
        ++windows;
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }
    QCOMPARE(windows, 20);
    // The main window is measured with its frame, unlike the client sizes in the table above.
    QCOMPARE(set.mainWindow().outerSize(), QSize(1024, 608));
}

void TestWindowSet::windowsLiveAndGoWithTheSet()
{
    ScriptedPrompts prompts;
    // A QPointer turns null when its object is deleted. The names are kept separately, because a
    // deleted window can no longer be asked for its own.
    QList<QPointer<ZorWindow>> windows;
    QStringList names;
    {
        // Lives only inside this block, so that its end can be observed while the list of pointers
        // is still there.
        WindowSet set(prompts);
        // The set hands out each of the program's windows once, and they are
        // all the windows there are.
        const QList<ZorWindow*> owned = shelltest::windowsOf(set);
        QSet<QWidget*> topLevel;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<ZorWindow*>(w)) topLevel.insert(w);
        QCOMPARE(QSet<QWidget*>(owned.begin(), owned.end()), topLevel);
        // Equal sets alone would not show a window handed out twice: 21 entries with one repeated
        // make a set of 20. Comparing the counts does.
        QCOMPARE(topLevel.size(), owned.size());
        for (ZorWindow* window : owned) {
            windows << window;
            names << window->objectName();
        }
    }
    // The set is gone by now, so each pointer has to be null; one that is not belongs to a window
    // that was left behind.
    for (qsizetype i = 0; i < windows.size(); ++i)
        QVERIFY2(windows[i].isNull(), qPrintable(names[i]));
}

void TestWindowSet::heavyWindowsWaitForTheirFirstUse()
{
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    const AreaWindows& areas = set.areaWindows();
    // Fetching a window from the set has to leave it unbuilt, otherwise the checks below would
    // fail before anything was used.
    QuestWindow& quests = set.questWindow();
    DropGeneratorWindow& drops = set.dropGenerator();
    FaqWindow& faq = set.faqWindow();
    const QList<ZorWindow*> deferred = {&set.aboutWindow(),
                                        &faq,
                                        areas.window(Area::Dungeon1),
                                        areas.window(Area::Dungeon2),
                                        areas.window(Area::Dungeon3),
                                        areas.window(Area::Dungeon4),
                                        areas.window(Towns[0]),
                                        areas.window(Towns[5]),
                                        &quests,
                                        areas.window(Area::EmokIsland),
                                        &drops,
                                        &set.marksWindow()};
    for (ZorWindow* window : deferred)
        QVERIFY2(!window->isBuilt(), qPrintable(window->objectName()));
    // findChild() only looks and builds nothing, so it shows that the controls are really absent
    // and not just that isBuilt() says so.
    QVERIFY(!drops.findChild<QListWidget*>(QStringLiteral("ListBox1")));
    QVERIFY(!quests.findChild<QListWidget*>(QStringLiteral("ListBox1")));
    QVERIFY(!faq.findChild<QListWidget*>(QStringLiteral("ListBox1")));
    // The windows that cost little are built at once.
    for (ZorWindow* window : QList<ZorWindow*>{&set.mainWindow(), &set.donationWindow(),
                                               &set.floatingSearchWindow(), &set.macroEditor()})
        QVERIFY2(window->isBuilt(), qPrintable(window->objectName()));

    // Closing a window that was never used leaves it unbuilt and still
    // reports the close.
    QSignalSpy closed(&drops, &ZorWindow::closed);
    // Closing counts as successful although the window was never shown.
    QVERIFY(drops.closeWindow());
    QCOMPARE(closed.count(), 1);
    QVERIFY(!drops.isBuilt());

    // Showing builds; the contents are built once and stay the same objects.
    quests.showWindow();
    QVERIFY(quests.isBuilt());
    QListWidget* list = controls::find<QListWidget>(&quests, "ListBox1");
    QVERIFY(list && list->isVisible());
    // Counts everything inside the window, to be compared after it has been closed and shown
    // again.
    const int objects = quests.findChildren<QObject*>().size();
    QVERIFY(quests.closeWindow());
    // A second request to build has to do nothing, just like the second showing that follows.
    quests.ensureBuilt();
    quests.showWindow();
    QCOMPARE(controls::find<QListWidget>(&quests, "ListBox1"), list);
    // The same list being found does not rule out a second set of controls beside it; an unchanged
    // number of objects does.
    QCOMPARE(quests.findChildren<QObject*>().size(), objects);
}

// Besides being shown, a window is built when code uses its contents. Each case here takes another
// way in while the window stays hidden: a menu command, a handler that reads controls, the texts
// of the map switcher, and a method that shows an answer.
void TestWindowSet::accessBuildsTheContents()
{
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    // A menu command of a hidden window builds the controls it fills.
    DropGeneratorWindow& drops = set.dropGenerator();
    // The menu action can be triggered before the window has ever been shown, and it fills a list
    // that has to be built for it.
    controls::find<QAction>(&drops, "Talismans1")->trigger();
    QVERIFY(drops.isBuilt());
    QVERIFY(controls::find<QListWidget>(&drops, "ListBox1")->count() > 0);
    // Building must not show the window as a side effect.
    QVERIFY(!drops.isVisible());
    // A handler of the quest window that reads its controls, and the
    // switcher's texts, build what they read.
    QuestWindow& quests = set.questWindow();
    // Called directly on a window that is still unbuilt, so the handler has to see to it that its
    // controls exist before it reads them.
    quests.editCharacterName();
    QVERIFY(quests.findChild<QCheckBox*>(QStringLiteral("CheckBox1")));
    QVERIFY(quests.isBuilt());
    // The town window has not been used either, yet its switcher has to give the proper text at
    // the first question.
    QCOMPARE(controls::find<MapSwitcher>(set.areaWindows().window(Towns[2]), "switchframe1")->townBoxText(),
             QStringLiteral("Towns"));
    // An answer chosen from code builds the FAQ window first.
    FaqWindow& faq = set.faqWindow();
    faq.showAnswer();
    // The FAQ window is still hidden, so isVisible() would be false for each of its controls.
    // isVisibleTo() asks whether the answer would show with the window.
    QVERIFY(controls::find<QPlainTextEdit>(&faq, "Memo1")->isVisibleTo(&faq));
}

void TestWindowSet::lazyContentsEqualContentsBuiltAtOnce_data()
{
    // A row carries only a position in deferredWindows(); the entry itself holds a function, which
    // is not readily put into a data column.
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < deferredWindows().size(); ++i)
        QTest::newRow(deferredWindows()[i].name) << int(i);
}

void TestWindowSet::lazyContentsEqualContentsBuiltAtOnce()
{
    QFETCH(int, index);
    ScriptedPrompts prompts;
    // Declared ahead of the two windows made from it, so it is destroyed after them; some of them
    // use its game data and presenter.
    WindowSet set(prompts);
    const DeferredWindow& kind = deferredWindows()[std::size_t(index)];

    // Both windows are closed while hidden, as the program's "New" does: one
    // built right after it was made, as if in its constructor, the other
    // built by its first showing.
    std::unique_ptr<ZorWindow> atOnce(kind.make(set, prompts));
    // Builds the contents straight away. This window is the measure for the one built late.
    atOnce->ensureBuilt();
    QVERIFY(atOnce->closeWindow());
    std::unique_ptr<ZorWindow> lazy(kind.make(set, prompts));
    QVERIFY(!lazy->isBuilt());
    // Kept from before the contents exist: a window has to have its final size while still
    // unbuilt, or it would change when it is first shown.
    const QSize unbuiltSize = lazy->size();
    QVERIFY(lazy->closeWindow());
    QVERIFY(!lazy->isBuilt());

    QCOMPARE(unbuiltSize, atOnce->size());
    // Shown without taking the activation, the same way as the other window below, so that focus
    // or an active look cannot account for a difference.
    atOnce->showWindow(ZorWindow::Focus::Keep);
    QVERIFY(QTest::qWaitForWindowExposed(atOnce.get()));
    // Lets pending layout and paint events run, so that the picture and the description show the
    // settled window.
    QCoreApplication::processEvents();
    const QImage atOnceLooks = atOnce->grab().toImage();
    const QStringList atOnceParts = describe(atOnce.get());
    // Only one of the two is on screen at a time, so each is recorded under the same conditions.
    atOnce->hide();

    lazy->showWindow(ZorWindow::Focus::Keep);
    // The contents have to be there as soon as showWindow() returns, not at some later event.
    QVERIFY(lazy->isBuilt());
    QVERIFY(QTest::qWaitForWindowExposed(lazy.get()));
    QCoreApplication::processEvents();
    QCOMPARE(lazy->pos(), atOnce->pos());
    // The description is compared before the picture: it says which control differs, and it also
    // covers what a picture cannot show, such as shortcuts and the order of focus.
    QCOMPARE(describe(lazy.get()), atOnceParts);
    // Compares pixel by pixel, which catches differences in drawing that the description leaves
    // out.
    QCOMPARE(lazy->grab().toImage(), atOnceLooks);
    lazy->hide();
}

// Showing and grabbing windows needs the full QApplication.
QTEST_MAIN(TestWindowSet)
#include "tst_windowset.moc"
