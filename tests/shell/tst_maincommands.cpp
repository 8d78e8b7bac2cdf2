// The main window's commands: the close question, the start abort, "Maps",
// New, Info, the tool-window toggles and the clock.

#include "ScriptedPrompts.h"
#include "areamaps/AreaWindows.h"
#include "drops/TDropGenerator.h"
#include "help/TinfoZORWorld.h"
#include "quests/Tquestanalyse.h"
#include "search/TFilter.h"
#include "search/TFilterFrame.h"
#include "shell/Forms.h"
#include "shell/StartAbort.h"
#include "shell/TForm1.h"
#include "shell/WindowSet.h"
#include "worldmap/MapLayers.h"
#include "worldmap/Markers.h"
#include "worldmap/Schnellleiste.h"
#include "worldmap/SpawnOverlay.h"

#include <QAction>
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

private:
    ScriptedPrompts* m_prompts = nullptr;
    WindowSet* m_set = nullptr;
};

void TestMainCommands::init()
{
    m_prompts = new ScriptedPrompts;
    m_set = new WindowSet;
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void TestMainCommands::cleanup()
{
    QuestProfileModified = false;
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
    QuestProfileModified = modified;
    m_prompts->answers = {answer};
    Form1->Beenden1->trigger();
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Question), 1);
    QCOMPARE(m_prompts->last(ScriptedPrompts::Kind::Question)->caption, QStringLiteral("Warning"));
    QCOMPARE(m_prompts->last(ScriptedPrompts::Kind::Question)->text, text);
    QCOMPARE(Form1->isVisible(), !answer);
}

void TestMainCommands::abortClosesWithoutAsking()
{
    QVERIFY(!Form1->Timer2->isActive());
    AbortStart();
    QVERIFY(FatalStartFlag);
    QTRY_VERIFY_WITH_TIMEOUT(!Form1->isVisible(), 2000);
    QVERIFY(m_prompts->records.isEmpty());
}

void TestMainCommands::mapsOpensDungeonOneAndClosesAllButTheIsland()
{
    Form1->menuemap1->trigger();
    QVERIFY(Form1->menuemap1->isChecked());
    QVERIFY(dungeon1map->isVisible());

    stadt3map->Show();
    dungeon4map->Show();
    emokisland->Show();
    Form1->menuemap1->trigger();
    QVERIFY(!Form1->menuemap1->isChecked());
    for (AreaMapWindow* window : allAreaWindows())
        QCOMPARE(window->isVisible(), window == static_cast<AreaMapWindow*>(emokisland));
}

void TestMainCommands::newAfterMaximiseWithTheQuickBarHidden()
{
    Form1->schnellleisteSpeedButton1Click(); // maximise
    QVERIFY(Filter->isVisible());
    Form1->Schnellleiste1Click(); // hide the quick bar
    QVERIFY(!Form1->schnellleiste->isVisible());
    Form1->Neu1Click();
    QVERIFY(!Filter->isVisible());
    QVERIFY(Form1->schnellleiste->isVisible());
    QVERIFY(Form1->Schnellleiste1->isChecked());
    QCOMPARE(Form1->outerSize(), QSize(1024, 608));
    QCOMPARE(Form1->ScrollBox1->geometry(), QRect(0, 36, 583, 500));
    QVERIFY(Form1->FilterFrame1->isVisible());
    QCOMPARE(Form1->FilterFrame1->pos(), QPoint(583, 36));
    QVERIFY(!Form1->MapMaximised);
    QVERIFY(!Form1->kartemaximieren->isChecked());
    QVERIFY(!Form1->schnellleiste->kartemaxmin->isChecked());
}

void TestMainCommands::newResetsMapAndMarkers()
{
    Form1->menueallestaedteClick();
    Form1->menuealledungeonsClick();
    Form1->Raster1Click();
    Form1->spawnOverlay()->paintDot(10, 10, 15, 15);
    Form1->setScrollV(800);
    Form1->setScrollH(300);
    stadt2map->Show();
    emokisland->Show();
    Form1->DropListe1Click();
    Form1->StatusPanel0->setText("    C/3");
    Form1->Neu1Click();
    QCOMPARE(Form1->scrollV(), 0);
    QCOMPARE(Form1->scrollH(), 0);
    QVERIFY(Form1->spawnOverlay()->isEmpty());
    QVERIFY(!Form1->Raster1->isChecked() && !Form1->schnellleiste->rastershow->isChecked());
    QVERIFY(!Form1->rasterbild->isVisible());
    for (int i = 0; i < 10; ++i) {
        QVERIFY(!Form1->markers[i]->isVisible());
        QVERIFY(!Form1->markerItems[i]->isChecked());
    }
    QVERIFY(!Form1->menueallestaedte->isChecked() && !Form1->schnellleiste->stadt->isChecked());
    QVERIFY(!Form1->menuealledungeons->isChecked() && !Form1->schnellleiste->dungeon->isChecked());
    for (AreaMapWindow* window : allAreaWindows())
        QVERIFY(!window->isVisible());
    QVERIFY(!Form1->menuemap1->isChecked());
    QVERIFY(!DropGenerator->isVisible());
    QVERIFY(!Form1->DropListe1->isChecked());
    QCOMPARE(Form1->StatusPanel0->text(), QStringLiteral("    C/3")); // the readout stays
}

void TestMainCommands::infoShowsTheVersionEachTime()
{
    Form1->Info1->trigger();
    QVERIFY(infoZORWorld->isVisible());
    QCOMPARE(infoZORWorld->Label1->text(), QStringLiteral("Version 1.2"));
    infoZORWorld->Close();
    Form1->Info2->trigger(); // the tray menu's "Info"
    QVERIFY(infoZORWorld->isVisible());
    QCOMPARE(infoZORWorld->Label1->text(), QStringLiteral("Version 1.2"));
}

void TestMainCommands::toolItemsToggleTheirWindows()
{
    Form1->DropListe1->trigger();
    QVERIFY(Form1->DropListe1->isChecked());
    QVERIFY(DropGenerator->isVisible());
    Form1->DropListe1->trigger();
    QVERIFY(!Form1->DropListe1->isChecked());
    QVERIFY(!DropGenerator->isVisible());

    Form1->QuestAnalyse1->trigger();
    QVERIFY(questanalyse->isVisible());
    QVERIFY(Form1->QuestAnalyse1->isChecked());
    Form1->QuestAnalyse1->trigger();
    QVERIFY(!questanalyse->isVisible());
    QVERIFY(!Form1->QuestAnalyse1->isChecked());
}

void TestMainCommands::clockShowsTheTime()
{
    Form1->Timer1Timer();
    const QString title = Form1->windowTitle();
    QVERIFY2(title.startsWith(QStringLiteral("ZOR-World - ")), qPrintable(title));
    const QString time = title.mid(12);
    QVERIFY2(time.contains(QRegularExpression(QStringLiteral("\\d{1,2}:\\d{2}:\\d{2}"))), qPrintable(title));
    QVERIFY2(!time.contains(QLatin1String("UTC")), qPrintable(title));
    QVERIFY(Form1->Timer1->isActive());
    QCOMPARE(Form1->Timer1->interval(), 50);
}

QTEST_MAIN(TestMainCommands)
#include "tst_maincommands.moc"
