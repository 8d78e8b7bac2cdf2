// The keyboard and the windows it acts on: a shortcut works in the window in
// front (help from every window), Escape closes a tool or help window as its
// close box does, Enter presses the focused button, and a window the player
// opens comes to the front, above the stay-on-top windows too.

#include "Controls.h"
#include "ScriptedPrompts.h"
#include "ShellTestSupport.h"
#include "areamaps/AreaMapWindow.h"
#include "worldmap/WorldMapView.h"
#include "worldmap/Zoom.h"

#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <memory>

using shelltest::action;

// Each data row gets a window set of its own. bringUp() puts the named window in front, the test
// sends the key to the widget that has the focus, and then the state of several windows is
// checked, so a key that reaches the wrong window shows up as well.
class TestWindowKeys : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void shortcutsActOnTheWindowInFront_data();
    void shortcutsActOnTheWindowInFront();
    void escapeClosesAndEnterPresses_data();
    void escapeClosesAndEnterPresses();
    void windowsThePlayerOpensComeToTheFront_data();
    void windowsThePlayerOpensComeToTheFront();

private:
    // The accessors dereference m_set, so they may be used only between init() and cleanup().
    MainWindow& main() { return m_set->mainWindow(); }
    AreaMapWindow& dungeon1() { return *m_set->areaWindows().window(Area::Dungeon1); }
    ZorWindow& window(const QString& name);
    // Shows the window as the player would have it, active.
    void bringUp(const QString& name);
    // The macro editor with a file open and a line typed: its text unsaved.
    void editMacros();

    // Declared in the order they depend on each other: members are destroyed from the last to the
    // first, so the window set goes before the prompts it was given.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<WindowSet> m_set;
};

void TestWindowKeys::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_prompts = std::make_unique<ScriptedPrompts>();
    // The set takes the prompts by reference, so they have to exist first and outlive it.
    m_set = std::make_unique<WindowSet>(*m_prompts);
    main().showWindow();
    // Key events follow the active window; without this wait a test could send its key before the
    // window system has made the main window active.
    QVERIFY(QTest::qWaitForWindowActive(&main()));
}

void TestWindowKeys::cleanup()
{
    // The windows go first, while the prompts they may still call and the folder with the opened
    // macro file exist.
    m_set.reset();
    m_prompts.reset();
    m_dir.reset();
}

// Turns the names used in the data rows into windows. Any name not listed, "main" among them,
// gives the main window.
ZorWindow& TestWindowKeys::window(const QString& name)
{
    if (name == QLatin1String("filter")) return m_set->floatingSearchWindow();
    if (name == QLatin1String("macros")) return m_set->macroEditor();
    if (name == QLatin1String("dungeon 1")) return dungeon1();
    if (name == QLatin1String("faq")) return m_set->faqWindow();
    if (name == QLatin1String("about")) return m_set->aboutWindow();
    if (name == QLatin1String("donation")) return m_set->donationWindow();
    if (name == QLatin1String("drops")) return m_set->dropGenerator();
    if (name == QLatin1String("quests")) return m_set->questWindow();
    return main();
}

void TestWindowKeys::editMacros()
{
    const QString path = m_dir->filePath(QStringLiteral("chttingmacro.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The closing line break puts the cursor on a line of its own, so the typed text becomes a
    // second macro line.
    file.write("1=gg\r\n");
    // Closing writes out the buffered text; the editor opens the same file just below.
    file.close();
    // The answer to the file dialog has to be in place before openMacroFile() asks for it.
    m_prompts->files << path;
    m_set->macroEditor().openMacroFile();
    auto* memo = controls::find<QPlainTextEdit>(&m_set->macroEditor(), "Memo1");
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral("2=hf"));
    // Forgets what opening the file asked, so that a test counts only the questions its own key
    // brings up.
    m_prompts->clear();
}

// Takes the route that belongs to each window, where there is one: the filter window appears by
// maximising the map, the macro editor by its toggle. The main window is already shown by init()
// and only has to be active.
void TestWindowKeys::bringUp(const QString& name)
{
    if (name == QLatin1String("filter")) {
        main().toggleMapMaximised();
    } else if (name == QLatin1String("macros")) {
        main().toggleMacroEditor();
        editMacros();
    } else if (name == QLatin1String("about")) {
        main().showAbout();
    } else if (name == QLatin1String("drops")) {
        m_set->dropGenerator().showMonsterGroups();
        m_set->dropGenerator().showWindow();
    } else if (name != QLatin1String("main")) {
        window(name).showWindow();
    }
    QVERIFY(QTest::qWaitForWindowActive(&window(name)));
}

// Each row gives the window, the key and the state expected afterwards. An untouched row reads
// quick bar on, grid off, both zooms 1.5 and the FAQ hidden, so whatever deviates from that is the
// effect of the key.
void TestWindowKeys::shortcutsActOnTheWindowInFront_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<bool>("quickBar");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<double>("worldZoom");
    QTest::addColumn<double>("areaZoom");
    QTest::addColumn<bool>("faq");
    // Both maps start at 150 %, so that every zoom key changes one of them.
    auto row = [](const char* name, const QString& in, const char* key) -> QTestData& {
        // Returns Qt Test's row so that the expected values can be streamed behind the call.
        return QTest::newRow(name) << in << QKeySequence(QLatin1String(key));
    };
    // These locals hide the member functions of the same name, such as main(), for the rest of
    // this function.
    const QString main = QStringLiteral("main"), filter = QStringLiteral("filter");
    const QString macros = QStringLiteral("macros"), dungeon = QStringLiteral("dungeon 1");
    row("main: Ctrl+L", main, "Ctrl+L") << false << false << 1.5 << 1.5 << false;
    row("main: Ctrl+R", main, "Ctrl+R") << true << true << 1.5 << 1.5 << false;
    // From 1.5 the next step up is 2.0 and the next step down 1.25; Ctrl+0 goes to 1.0.
    row("main: Ctrl+Plus", main, "Ctrl++") << true << false << 2.0 << 1.5 << false;
    // The filter window belongs to the maximised map, so map keys pressed in it act on the main
    // window's grid and zoom.
    row("filter: Ctrl+R", filter, "Ctrl+R") << true << true << 1.5 << 1.5 << false;
    row("filter: Ctrl+Minus", filter, "Ctrl+-") << true << false << 1.25 << 1.5 << false;
    // In the macro editor the map keys do nothing, neither to the map nor to the text; F1 alone
    // still works there.
    row("macro text: Ctrl+L", macros, "Ctrl+L") << true << false << 1.5 << 1.5 << false;
    row("macro text: Ctrl+R", macros, "Ctrl+R") << true << false << 1.5 << 1.5 << false;
    row("macro text: Ctrl+0", macros, "Ctrl+0") << true << false << 1.5 << 1.5 << false;
    row("macro text: F1", macros, "F1") << true << false << 1.5 << 1.5 << true;
    row("dungeon 1: Ctrl+Plus", dungeon, "Ctrl++") << true << false << 1.5 << 2.0 << false;
    // On many keyboards plus is the shifted equals key, so Ctrl with that key unshifted has to
    // zoom in too.
    row("dungeon 1: Ctrl+=", dungeon, "Ctrl+=") << true << false << 1.5 << 2.0 << false;
    row("dungeon 1: Ctrl+Minus", dungeon, "Ctrl+-") << true << false << 1.5 << 1.25 << false;
    row("dungeon 1: Ctrl+0", dungeon, "Ctrl+0") << true << false << 1.5 << 1.0 << false;
    row("dungeon 1: Ctrl+R", dungeon, "Ctrl+R") << true << false << 1.5 << 1.5 << false;
}

void TestWindowKeys::shortcutsActOnTheWindowInFront()
{
    QFETCH(QString, in);
    QFETCH(QKeySequence, key);
    QFETCH(bool, quickBar);
    QFETCH(bool, grid);
    QFETCH(double, worldZoom);
    QFETCH(double, areaZoom);
    QFETCH(bool, faq);
    bringUp(in);
    // Set only now that the window is up, so that nothing on the way there can alter the starting
    // zoom.
    main().worldMap().zoom()->setFactor(1.5);
    dungeon1().zoomTo(1.5);
    auto* memo = controls::find<QPlainTextEdit>(&m_set->macroEditor(), "Memo1");
    // Taken before the key is sent, to show afterwards that no shortcut typed into or removed from
    // the text.
    const QString text = memo->toPlainText();
    if (in == QLatin1String("macros")) memo->setFocus();

    // A real key press goes to the focused widget, which may handle it before the window does.
    // When nothing has the focus, the window itself receives it.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window(in);
    QTest::keySequence(target, key);

    // Each row checks all of these, also those the key should leave alone; that is how a shortcut
    // acting on the wrong window is noticed.
    QCOMPARE(action(main(), "Schnellleiste1")->isChecked(), quickBar);
    QCOMPARE(action(main(), "Raster1")->isChecked(), grid);
    QCOMPARE(main().worldMap().zoom()->factor(), worldZoom);
    QCOMPARE(dungeon1().zoom()->factor(), areaZoom);
    QCOMPARE(m_set->faqWindow().isVisible(), faq);
    QCOMPARE(memo->toPlainText(), text);
}

// The answers are handed to the scripted prompts in place of the player, questions is how many
// were asked, and opens names a window that has to appear, or is empty if none is checked.
void TestWindowKeys::escapeClosesAndEnterPresses_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("focus"); // the focused control; none: the window
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("opens");
    auto row = [](const char* name, const char* in, const char* focus, int key) -> QTestData& {
        return QTest::newRow(name) << QString::fromLatin1(in) << QString::fromLatin1(focus) << key;
    };
    const QList<bool> none;
    // A list handles many keys itself; Escape has to get past it to the window.
    row("faq: Escape in the questions", "faq", "ListBox1", Qt::Key_Escape) << none << true << 0 << "";
    row("faq: Enter on Close", "faq", "SpeedButton1", Qt::Key_Return) << none << true << 0 << "";
    row("about: Enter on OK", "about", "SpeedButton1", Qt::Key_Return) << none << true << 0 << "";
    // Qt reports the keypad's Enter as a key different from Return, so both are tried on the same
    // button.
    row("about: keypad Enter on OK", "about", "SpeedButton1", Qt::Key_Enter) << none << true << 0 << "";
    // This button does two things: it closes the About window and opens the donation window.
    row("about: Enter on Donation", "about", "SpeedButton2", Qt::Key_Return)
        << none << true << 0 << "donation";
    row("about: Escape", "about", "SpeedButton2", Qt::Key_Escape) << none << true << 0 << "";
    row("donation: Enter on Close", "donation", "SpeedButton2", Qt::Key_Return) << none << true << 0 << "";
    row("donation: Escape", "donation", "", Qt::Key_Escape) << none << true << 0 << "";
    row("drop generator: Escape in a list", "drops", "ListBox1", Qt::Key_Escape) << none << true << 0 << "";
    // The text typed by editMacros() is unsaved, so Escape asks once. No leaves the editor open,
    // Yes lets it close.
    row("macros: Escape, No", "macros", "Memo1", Qt::Key_Escape) << QList<bool>{false} << false << 1 << "";
    row("macros: Escape, Yes", "macros", "Memo1", Qt::Key_Escape) << QList<bool>{true} << true << 1 << "";
    row("filter: Escape on a category", "filter", "RadioGroup1Item0", Qt::Key_Escape)
        << none << true << 0 << "";
    row("dungeon 1: Escape", "dungeon 1", "", Qt::Key_Escape) << none << true << 0 << "";
    // The main window is the exception: Escape leaves it open and asks nothing.
    row("main window: Escape", "main", "", Qt::Key_Escape) << none << false << 0 << "";
}

void TestWindowKeys::escapeClosesAndEnterPresses()
{
    QFETCH(QString, in);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, closes);
    QFETCH(int, questions);
    QFETCH(QString, opens);
    bringUp(in);
    ZorWindow& shown = window(in);
    QWidget* target = &shown;
    if (!focus.isEmpty()) {
        target = controls::find<QWidget>(&shown, focus);
        target->setFocus();
        // Focus is only granted to a control that can take it in the active window. If that
        // failed, the key would test another control than the row names.
        QCOMPARE(QApplication::focusWidget(), target);
    }
    // Set after bringUp(), because preparing the macro editor clears the prompts.
    m_prompts->answers = answers;

    QTest::keyClick(target, Qt::Key(key));

    // A button pressed from the keyboard goes down for a moment first.
    QTRY_COMPARE(shown.isVisible(), !closes);
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Question), questions);
    // The second window may appear a little later than the first one closes, so this is retried
    // too.
    if (!opens.isEmpty()) QTRY_VERIFY(window(opens).isVisible());
    // Closing the floating search window by key ends the maximised layout, as its close box does.
    if (in == QLatin1String("filter")) QVERIFY(!main().isMapMaximised());
    QVERIFY(main().isVisible());
}

void TestWindowKeys::windowsThePlayerOpensComeToTheFront_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("opens");
    QTest::newRow("F1") << "F1"
                        << "faq";
    QTest::newRow("Ctrl+I") << "Ctrl+I"
                            << "about";
    QTest::newRow("Help > Donation") << "Spenden1"
                                     << "donation";
    QTest::newRow("About's Donation") << "SpeedButton2"
                                      << "donation";
}

// The command is a shortcut, the name of a menu action or the name of the button in the About
// window; each route has to end with the new window in front.
void TestWindowKeys::windowsThePlayerOpensComeToTheFront()
{
    QFETCH(QString, command);
    QFETCH(QString, opens);
    // Stay-on-top windows are shown: the quest window and a map window
    // opened for a result.
    main().toggleQuestAnalysis();
    // Shown without taking the activation, as a window that opens for a result and not at the
    // player's wish.
    m_set->areaWindows().window(Area::Dungeon3)->showWindow(ZorWindow::Focus::Keep);
    main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main()));

    if (command == QLatin1String("SpeedButton2")) {
        // The button sits in the About window, so that window has to be opened first and the
        // donation window has to come in front of it.
        main().showAbout();
        QTest::mouseClick(controls::find<QPushButton>(&m_set->aboutWindow(), "SpeedButton2"), Qt::LeftButton);
    } else if (command == QLatin1String("Spenden1")) {
        action(main(), "Spenden1")->trigger();
    } else {
        QTest::keySequence(&main(), QKeySequence(command));
    }

    ZorWindow& front = window(opens);
    QVERIFY(front.isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&front));
    // Asks the native window, whose flags decide the stacking on the desktop; windowHandle() is
    // there once the window has been shown.
    QVERIFY(front.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    // Turning to another window makes it an ordinary window again, as it was
    // made: it does not stay on top.
    main().activateWindow();
    // The flag is given up when the window loses the activation, so the checks below have to wait
    // for that.
    QVERIFY(QTest::qWaitForWindowActive(&main()));
    QVERIFY(!front.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    // The widget keeps flags of its own beside those of the native window. Were the hint left
    // here, it could return when the native window is made again.
    QVERIFY(!front.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Setting flags through QWidget hides the window, so a change of flags must not leave it gone.
    QVERIFY(front.isVisible());
    QVERIFY(m_set->questWindow().isVisible());
}

// Real windows and focus need the full QApplication.
QTEST_MAIN(TestWindowKeys)
#include "tst_windowkeys.moc"
