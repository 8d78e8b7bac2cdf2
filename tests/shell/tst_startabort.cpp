// The orderly stop after a failed data load: AbortStart sets the flag and the
// close timer, and the main window then closes without the close question,
// but not before it has been shown.

#include "ScriptedPrompts.h"
#include "shell/Forms.h"
#include "shell/StartAbort.h"
#include "shell/TForm1.h"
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
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    AbortStart();
    QVERIFY(FatalStartFlag);
    QTRY_VERIFY(!Form1->isVisible());
    QCOMPARE(prompts.count(ScriptedPrompts::Kind::Question), 0);
    QVERIFY(!Form1->Timer1->isActive()); // the close handling ran
    QVERIFY(!Form1->Timer2->isActive());
}

void TestStartAbort::closeWaitsUntilTheMainWindowIsShown()
{
    ScriptedPrompts prompts;
    WindowSet set;
    // A loader fails while the windows are still being created: the close
    // timer runs, but the program only ends once the main window is shown
    // (later loaders may still show their messages meanwhile).
    AbortStart();
    QVERIFY(Form1->Timer2->isActive());
    QCOMPARE(Form1->Timer2->interval(), 10);
    QTest::qWait(100);
    QVERIFY(Form1->Timer1->isActive()); // not closed yet
    QVERIFY(Form1->Timer2->isActive());

    Form1->Show();
    QTRY_VERIFY(!Form1->isVisible());
    QVERIFY(!Form1->Timer1->isActive());
    QCOMPARE(prompts.count(ScriptedPrompts::Kind::Question), 0);
}

void TestStartAbort::withoutAbortClosingAsksFirst()
{
    ScriptedPrompts prompts;
    WindowSet set;
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QVERIFY(!FatalStartFlag);
    QVERIFY(!Form1->Timer2->isActive());
    prompts.answers = {false};
    QVERIFY(!Form1->Close());
    QCOMPARE(prompts.count(ScriptedPrompts::Kind::Question), 1);
    QVERIFY(Form1->isVisible());
}

void TestStartAbort::newWindowSetStartsWithoutTheFlag()
{
    ScriptedPrompts prompts;
    {
        WindowSet set;
        AbortStart();
        QVERIFY(FatalStartFlag);
    }
    WindowSet set;
    QVERIFY(!FatalStartFlag);
    QVERIFY(!Form1->Timer2->isActive());
}

QTEST_MAIN(TestStartAbort)
#include "tst_startabort.moc"
