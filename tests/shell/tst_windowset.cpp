// The window set: 19 windows in their fixed order, hidden, with their names,
// captions and client sizes.

#include "ScriptedPrompts.h"
#include "common/ZorWindow.h"
#include "shell/AllWindows.h"
#include "shell/MainWindow.h"
#include "shell/WindowSet.h"

#include <QApplication>
#include <QtTest>

class TestWindowSet : public QObject {
    Q_OBJECT
private slots:
    void windowsHaveTheirNamesCaptionsAndSizes_data();
    void windowsHaveTheirNamesCaptionsAndSizes();
    void everyWindowStartsHidden();
    void namesAreClearedWithTheSet();
};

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
                            << "Filter" << QSize(433, 390);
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
                                  << "Quest Analyse" << QSize(578, 474);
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
    WindowSet set;
    ZorWindow* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name) window = qobject_cast<ZorWindow*>(w);
    QVERIFY2(window, qPrintable(name));
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->clientSize(), client);
}

void TestWindowSet::everyWindowStartsHidden()
{
    ScriptedPrompts prompts;
    WindowSet set;
    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!qobject_cast<ZorWindow*>(w)) continue;
        ++windows;
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }
    QCOMPARE(windows, 19);
    QCOMPARE(mainWindow->outerSize(), QSize(1024, 608));
}

void TestWindowSet::namesAreClearedWithTheSet()
{
    ScriptedPrompts prompts;
    {
        WindowSet set;
        QVERIFY(mainWindow && islandWindow && questWindow);
    }
    QVERIFY(!mainWindow && !islandWindow && !questWindow);
}

QTEST_MAIN(TestWindowSet)
#include "tst_windowset.moc"
