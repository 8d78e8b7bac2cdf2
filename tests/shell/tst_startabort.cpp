// The orderly stop after a failed data load: abortStart sets the flag and the
// close timer, and the main window then closes without the close question,
// but not before it has been shown.

#include "ScriptedPrompts.h"
#include "common/StartAbort.h"
#include "shell/AllWindows.h"
#include "shell/MainWindow.h"
#include "shell/WindowSet.h"

#include <QTimer>
#include <QtTest>

class TestStartAbort : public QObject {
    Q_OBJECT
private slots:
    void abortClosesTheShownMainWindowWithoutAsking();
    void closeWaitsUntilTheMainWindowIsShown();
    void withoutAbortClosingAsksFirst();
    void newWindowSetStartsWithoutTheFlag();
};

void TestStartAbort::abortClosesTheShownMainWindowWithoutAsking()
{
    ScriptedPrompts prompts;
    WindowSet set;
    mainWindow->showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow));
    abortStart();
    QVERIFY(startAborted);
    QTRY_VERIFY(!mainWindow->isVisible());
    QCOMPARE(prompts.count(ScriptedPrompts::Kind::Question), 0);
    QVERIFY(!mainWindow->clockTimer->isActive()); // the close handling ran
    QVERIFY(!mainWindow->abortTimer->isActive());
}

void TestStartAbort::closeWaitsUntilTheMainWindowIsShown()
{
    ScriptedPrompts prompts;
    WindowSet set;
    // A loader fails while the windows are still being created: the close
    // timer runs, but the program only ends once the main window is shown
    // (later loaders may still show their messages meanwhile).
    abortStart();
    QVERIFY(mainWindow->abortTimer->isActive());
    QCOMPARE(mainWindow->abortTimer->interval(), 10);
    QTest::qWait(100);
    QVERIFY(mainWindow->clockTimer->isActive()); // not closed yet
    QVERIFY(mainWindow->abortTimer->isActive());

    mainWindow->showWindow();
    QTRY_VERIFY(!mainWindow->isVisible());
    QVERIFY(!mainWindow->clockTimer->isActive());
    QCOMPARE(prompts.count(ScriptedPrompts::Kind::Question), 0);
}

void TestStartAbort::withoutAbortClosingAsksFirst()
{
    ScriptedPrompts prompts;
    WindowSet set;
    mainWindow->showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow));
    QVERIFY(!startAborted);
    QVERIFY(!mainWindow->abortTimer->isActive());
    prompts.answers = {false};
    QVERIFY(!mainWindow->closeWindow());
    QCOMPARE(prompts.count(ScriptedPrompts::Kind::Question), 1);
    QVERIFY(mainWindow->isVisible());
}

void TestStartAbort::newWindowSetStartsWithoutTheFlag()
{
    ScriptedPrompts prompts;
    {
        WindowSet set;
        abortStart();
        QVERIFY(startAborted);
    }
    WindowSet set;
    QVERIFY(!startAborted);
    QVERIFY(!mainWindow->abortTimer->isActive());
}

QTEST_MAIN(TestStartAbort)
#include "tst_startabort.moc"
