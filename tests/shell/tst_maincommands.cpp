// The main window's commands: the close question, the start abort, "Maps",
// New, Info, the tool-window toggles and the clock.

#include "ScriptedPrompts.h"
#include "areamaps/AreaWindows.h"
#include "areamaps/MapSwitcher.h"
#include "common/StartAbort.h"
#include "drops/DropGeneratorWindow.h"
#include "help/AboutWindow.h"
#include "quests/QuestWindow.h"
#include "search/FloatingSearchWindow.h"
#include "search/SearchPanel.h"
#include "shell/AllWindows.h"
#include "shell/ClockText.h"
#include "shell/MainWindow.h"
#include "shell/QuickBar.h"
#include "shell/WindowSet.h"
#include "worldmap/MapLayers.h"
#include "worldmap/Markers.h"
#include "worldmap/SpawnOverlay.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

class TestMainCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void closeQuestion_data();
    void closeQuestion();
    void abortClosesWithoutAsking();
    void mapsOpensDungeonOneAndClosesAllButTheIsland();
    void newAfterMaximiseWithTheQuickBarHidden();
    void newResetsMapAndMarkers();
    void infoShowsTheVersionEachTime();
    void toolItemsToggleTheirWindows();
    void clockShowsTheTime();
    void clockHasNoTimeZone_data();
    void clockHasNoTimeZone();
    void mapsTickFollowsTheMapWindows();

private:
    ScriptedPrompts* m_prompts = nullptr;
    WindowSet* m_set = nullptr;
};

void TestMainCommands::init()
{
    m_prompts = new ScriptedPrompts;
    m_set = new WindowSet;
    mainWindow->showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow));
}

void TestMainCommands::cleanup()
{
    questProfileModified = false;
    delete m_set;
    delete m_prompts;
}

void TestMainCommands::closeQuestion_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("text");
    const QString plain = QStringLiteral("Are you sure to close the Programm?");
    const QString quest =
        QStringLiteral("Are you sure to close the programm without save your quest profil?");
    QTest::newRow("no, saved") << false << false << plain;
    QTest::newRow("yes, saved") << false << true << plain;
    QTest::newRow("no, unsaved profile") << true << false << quest;
    QTest::newRow("yes, unsaved profile") << true << true << quest;
}

void TestMainCommands::closeQuestion()
{
    QFETCH(bool, modified);
    QFETCH(bool, answer);
    QFETCH(QString, text);
    questProfileModified = modified;
    m_prompts->answers = {answer};
    mainWindow->quitAction->trigger();
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Question), 1);
    QCOMPARE(m_prompts->last(ScriptedPrompts::Kind::Question)->caption, QStringLiteral("Warning"));
    QCOMPARE(m_prompts->last(ScriptedPrompts::Kind::Question)->text, text);
    QCOMPARE(mainWindow->isVisible(), !answer);
}

void TestMainCommands::abortClosesWithoutAsking()
{
    QVERIFY(!mainWindow->abortTimer->isActive());
    abortStart();
    QVERIFY(startAborted);
    QTRY_VERIFY_WITH_TIMEOUT(!mainWindow->isVisible(), 2000);
    QVERIFY(m_prompts->records.isEmpty());
}

void TestMainCommands::mapsOpensDungeonOneAndClosesAllButTheIsland()
{
    mainWindow->mapsAction->trigger();
    QVERIFY(mainWindow->mapsAction->isChecked());
    QVERIFY(dungeon1Window->isVisible());

    townWindows[2]->showWindow();
    dungeon4Window->showWindow();
    islandWindow->showWindow();
    mainWindow->mapsAction->trigger();
    QVERIFY(!mainWindow->mapsAction->isChecked());
    for (AreaMapWindow* window : allAreaWindows())
        QCOMPARE(window->isVisible(), window == static_cast<AreaMapWindow*>(islandWindow));
}

void TestMainCommands::newAfterMaximiseWithTheQuickBarHidden()
{
    mainWindow->toggleMapMaximised(); // maximise
    QVERIFY(floatingSearchWindow->isVisible());
    mainWindow->toggleQuickBar(); // hide the quick bar
    QVERIFY(!mainWindow->quickBar->isVisible());
    mainWindow->startOver();
    QVERIFY(!floatingSearchWindow->isVisible());
    QVERIFY(mainWindow->quickBar->isVisible());
    QVERIFY(mainWindow->quickBarAction->isChecked());
    QCOMPARE(mainWindow->outerSize(), QSize(1024, 608));
    QCOMPARE(mainWindow->worldMap()->geometry(), QRect(0, 36, 583, 500));
    QVERIFY(mainWindow->searchPanel->isVisible());
    QCOMPARE(mainWindow->searchPanel->pos(), QPoint(583, 36));
    QVERIFY(!mainWindow->mapMaximised);
    QVERIFY(!mainWindow->mapMaxMinAction->isChecked());
    QVERIFY(!mainWindow->quickBar->mapMaxMinButton->isChecked());
}

void TestMainCommands::newResetsMapAndMarkers()
{
    mainWindow->toggleAllTowns();
    mainWindow->toggleAllDungeons();
    mainWindow->toggleGrid();
    mainWindow->worldMap()->spawnOverlay()->paintDot(10, 10, 15, 15);
    mainWindow->worldMap()->setScrollV(800);
    mainWindow->worldMap()->setScrollH(300);
    townWindows[1]->showWindow();
    islandWindow->showWindow();
    mainWindow->toggleDropGenerator();
    mainWindow->gridReadoutLabel->setText("    C/3");
    mainWindow->startOver();
    QCOMPARE(mainWindow->worldMap()->scrollV(), 0);
    QCOMPARE(mainWindow->worldMap()->scrollH(), 0);
    QVERIFY(mainWindow->worldMap()->spawnOverlay()->isEmpty());
    QVERIFY(!mainWindow->gridAction->isChecked() && !mainWindow->quickBar->gridButton->isChecked());
    QVERIFY(!mainWindow->worldMap()->gridLayer()->isVisible());
    for (int i = 0; i < 10; ++i) {
        QVERIFY(!mainWindow->worldMap()->markers[i]->isVisible());
        QVERIFY(!mainWindow->placeActions[i]->isChecked());
    }
    QVERIFY(!mainWindow->allTownsAction->isChecked() && !mainWindow->quickBar->townsButton->isChecked());
    QVERIFY(!mainWindow->allDungeonsAction->isChecked() &&
            !mainWindow->quickBar->dungeonsButton->isChecked());
    for (AreaMapWindow* window : allAreaWindows())
        QVERIFY(!window->isVisible());
    QVERIFY(!mainWindow->mapsAction->isChecked());
    QVERIFY(!dropGeneratorWindow->isVisible());
    QVERIFY(!mainWindow->dropGeneratorAction->isChecked());
    QCOMPARE(mainWindow->gridReadoutLabel->text(), QStringLiteral("    C/3")); // the readout stays
}

void TestMainCommands::infoShowsTheVersionEachTime()
{
    mainWindow->aboutAction->trigger();
    QVERIFY(aboutWindow->isVisible());
    QCOMPARE(aboutWindow->versionLabel->text(), QStringLiteral("Version 1.2"));
    aboutWindow->closeWindow();
    mainWindow->trayAboutAction->trigger(); // the tray menu's "Info"
    QVERIFY(aboutWindow->isVisible());
    QCOMPARE(aboutWindow->versionLabel->text(), QStringLiteral("Version 1.2"));
}

void TestMainCommands::toolItemsToggleTheirWindows()
{
    mainWindow->dropGeneratorAction->trigger();
    QVERIFY(mainWindow->dropGeneratorAction->isChecked());
    QVERIFY(dropGeneratorWindow->isVisible());
    mainWindow->dropGeneratorAction->trigger();
    QVERIFY(!mainWindow->dropGeneratorAction->isChecked());
    QVERIFY(!dropGeneratorWindow->isVisible());

    mainWindow->questAnalysisAction->trigger();
    QVERIFY(questWindow->isVisible());
    QVERIFY(mainWindow->questAnalysisAction->isChecked());
    mainWindow->questAnalysisAction->trigger();
    QVERIFY(!questWindow->isVisible());
    QVERIFY(!mainWindow->questAnalysisAction->isChecked());
}

void TestMainCommands::clockShowsTheTime()
{
    mainWindow->updateClock();
    const QString title = mainWindow->windowTitle();
    QVERIFY2(title.startsWith(QStringLiteral("ZOR-World - ")), qPrintable(title));
    const QString time = title.mid(12);
    QVERIFY2(time.contains(QRegularExpression(QStringLiteral("\\d{1,2}:\\d{2}:\\d{2}"))), qPrintable(title));
    QVERIFY2(!time.contains(QLatin1String("UTC")), qPrintable(title));
    QVERIFY(mainWindow->clockTimer->isActive());
    QCOMPARE(mainWindow->clockTimer->interval(), 50);
}

void TestMainCommands::clockHasNoTimeZone_data()
{
    // Locales whose long time format puts the zone first, last, in brackets,
    // or after a quoted literal.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zh_CN, zone first") << "zh_CN"
                                       << "14:05:09";
    QTest::newRow("fa_IR, in brackets") << "fa_IR" << QStringLiteral("۱۴:۰۵:۰۹");
    QTest::newRow("my_MM, zone first") << "my_MM" << QStringLiteral("၁၄:၀၅:၀၉");
    QTest::newRow("de_DE, zone last") << "de_DE"
                                      << "14:05:09";
    QTest::newRow("en_US, after AM/PM") << "en_US"
                                        << "2:05:09 PM";
    QTest::newRow("bg_BG, after a literal") << "bg_BG" << QStringLiteral("14:05:09 ч.");
    QTest::newRow("ja_JP, no blank") << "ja_JP" << QStringLiteral("14時05分09秒");
}

void TestMainCommands::clockHasNoTimeZone()
{
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    const QLocale l(locale);
    const QTime time(14, 5, 9);
    const QString text = clockText(l, time);
    QCOMPARE(text, expected);
    // The locale's own long form does name the zone: the clock leaves it out.
    const QString zone = l.toString(time, QStringLiteral("t"));
    QVERIFY(!zone.isEmpty());
    QVERIFY(l.toString(time, QLocale::LongFormat).contains(zone));
    QVERIFY(!text.contains(zone));
}

void TestMainCommands::mapsTickFollowsTheMapWindows()
{
    // "Maps" is ticked exactly while a town or dungeon window is shown,
    // whatever opened or closed it.
    QAction* maps = mainWindow->mapsAction;
    islandWindow->showWindow();
    QVERIFY(!maps->isChecked()); // the island is not one of "Maps"' windows
    maps->trigger();
    QVERIFY(dungeon1Window->isVisible());
    QVERIFY(maps->isChecked());
    QVERIFY(islandWindow->isVisible());

    QVERIFY(dungeon1Window->close()); // the title bar
    QVERIFY(!maps->isChecked());

    mainWindow->openPlace(2); // a town pin
    QVERIFY(townWindows[2]->isVisible());
    QVERIFY(maps->isChecked());
    // Text typed into the switcher's dungeon box that names no dungeon closes
    // the town windows and opens nothing.
    MapSwitcher* switcher = townWindows[2]->switcher;
    switcher->dungeonBox()->setEditText(QStringLiteral("typed"));
    switcher->switchToDungeon();
    QVERIFY(!townWindows[2]->isVisible());
    QVERIFY(!maps->isChecked());

    // The next click opens a window again instead of only removing the tick.
    maps->trigger();
    QVERIFY(dungeon1Window->isVisible());
    QVERIFY(maps->isChecked());
    // A window closed while another stays keeps the tick.
    dungeon2Window->showWindow();
    dungeon1Window->closeWindow();
    QVERIFY(maps->isChecked());
    mainWindow->startOver();
    QVERIFY(!maps->isChecked());
}

QTEST_MAIN(TestMainCommands)
#include "tst_maincommands.moc"
