// The chat macro editor through its real widgets: its four states, the close
// question (also when the whole program ends), the open dialog, line breaks on
// disk, and files that cannot be read or written.

#include "Controls.h"
#include "FileSizeLimit.h"
#include "ScriptedPrompts.h"
#include "SpecialFiles.h"
#include "macros/MacroEditorWindow.h"
#include "macros/MacroFile.h"
#include "shell/MainWindow.h"
#include "shell/WindowSet.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A file that cannot be opened yields a marker text instead of an empty array, so a comparison
// with an expected empty file cannot pass by accident and the failure output shows what happened.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Replaces the whole content, since WriteOnly truncates. The QFile closes when the helper returns,
// so the bytes are on disk before the editor opens the path. QVERIFY and QCOMPARE leave just this
// helper when they fail: the failure is recorded, but the calling test runs on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The editor's text box and its Save item.
QPlainTextEdit* textEdit(const MacroEditorWindow& editor)
{
    return controls::find<QPlainTextEdit>(&editor, "Memo1");
}

QAction* saveAction(const MacroEditorWindow& editor)
{
    return controls::find<QAction>(&editor, "MacrolisteSpeichern1");
}

// The main window's "ZOR macros" item.
QAction* macrosAction(const MainWindow& main)
{
    return controls::find<QAction>(&main, "ZORMacros1");
}

// Types at the end of the text, as the player would; characters beyond
// ASCII come as key events that carry only their text.
void typeAtEnd(const MacroEditorWindow& editor, const QString& text)
{
    // The text is sent one UTF-16 unit at a time, so a character beyond the basic plane would
    // arrive as two separate key events.
    QPlainTextEdit* memo = textEdit(editor);
    memo->moveCursor(QTextCursor::End);
    for (const QChar c : text) {
        // QTest::keyClicks passes characters on as Latin-1, which would lose one such as U+263A.
        // ASCII takes the ordinary route with real key codes; the rest is sent as hand-made
        // events.
        if (c.unicode() < 0x80) {
            QTest::keyClicks(memo, QString(c));
            continue;
        }
        // sendEvent delivers before it returns and does not take ownership, so both events can
        // live on the stack. postEvent would need them on the heap.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(memo, &press);
        QApplication::sendEvent(memo, &release);
    }
}

// What checkState compares against. The text is in the editor's form, with "\n" for a line break,
// even where the file on disk holds CR LF.
struct Editor {
    bool memoEnabled;
    QString text;
    // Doubles as the sign of unsaved text: the tests expect true after opening or typing, and
    // false after a save or with no file loaded.
    bool saveEnabled;
};

// The editor's state as the player sees it.
void checkState(const MacroEditorWindow& editor, const char* state, const Editor& expected)
{
    // The state label goes into the failure message, because a test calls this helper several
    // times and the line reported is the one in here. A failed check ends the helper, not the
    // test.
    QVERIFY2(textEdit(editor)->isEnabled() == expected.memoEnabled, state);
    QVERIFY2(saveAction(editor)->isEnabled() == expected.saveEnabled, state);
    QCOMPARE(textEdit(editor)->toPlainText(), expected.text);
}

} // namespace

// QtTest runs the private slots as tests and repeats a test for each row of the slot with the same
// name plus "_data". init() and cleanup() surround each such run, so a row starts with a new
// folder, new prompts and new windows and cannot inherit text or a remembered path from the row
// before.
class TestMacroEditor : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void stateTable();
    void openDialogSettings();
    void closeQuestion_data();
    void closeQuestion();
    void endingTheProgramAsksAboutUnsavedMacrosFirst_data();
    void endingTheProgramAsksAboutUnsavedMacrosFirst();
    void cancelledOpenChangesNothing();
    void openingAnotherFileAsksFirst_data();
    void openingAnotherFileAsksFirst();
    void lineBreaksAreSavedAsCrLf_data();
    void lineBreaksAreSavedAsCrLf();
    void unreadableFileLosesNothing_data();
    void unreadableFileLosesNothing();
    void unwritableFileLosesNothing_data();
    void unwritableFileLosesNothing();
    void filesThatAreNoMacroFilesAreNotRead_data();
    void filesThatAreNoMacroFilesAreNotRead();
    void veryLongLinesAreNotWrapped();

private:
    QString macroPath() const { return m_dir->filePath(QStringLiteral("chttingmacro.ini")); }
    // The path is queued before the item is triggered, because the dialog is answered while
    // trigger() is still running. An empty path stands for a cancelled dialog. If the editor holds
    // unsaved text, the close question comes first and needs its own entry in answers.
    void open(const QString& path)
    {
        m_prompts->files << path;
        controls::find<QAction>(&editor(), "Macrolisteffnen1")->trigger();
    }
    void save() { saveAction(editor())->trigger(); }
    MacroEditorWindow& editor() const { return m_set->macroEditor(); }
    MainWindow& mainWindow() const { return m_set->mainWindow(); }
    // The "::" is required: the member hides the free function of the same name, so an unqualified
    // call would find this member again and not compile with two arguments.
    void typeAtEnd(const QString& text) const { ::typeAtEnd(editor(), text); }
    void checkState(const char* state, const Editor& expected) const
    {
        ::checkState(editor(), state, expected);
    }

    // Members are destroyed in reverse order, so even without cleanup() the windows go before the
    // prompts they use, and the folder goes last.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<WindowSet> m_set;
    // The HOME value from before the test, put back by cleanup().
    QByteArray m_home;
};

void TestMacroEditor::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The open dialog falls back to the home folder; keep it away from the user's.
    m_home = qgetenv("HOME");
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("home")));
    // Set before the windows are built, so they find the temporary folder whenever they look up
    // the home folder. As it lies inside m_dir, what a test creates there is removed with it.
    qputenv("HOME", m_dir->filePath(QStringLiteral("home")).toLocal8Bit());
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_set = std::make_unique<WindowSet>(*m_prompts);
}

void TestMacroEditor::cleanup()
{
    // The windows go first because they still refer to the prompts. The folder goes last, when no
    // window is left that could use a file in it.
    m_set.reset();
    m_prompts.reset();
    qputenv("HOME", m_home);
    m_dir.reset();
}

// One walk through the states, each reached from the one before, so the order of the steps
// matters: Closed, Open without a file, Editing unsaved, Editing saved, and back to Closed.
void TestMacroEditor::stateTable()
{
    // CR LF inside and no break at the end: the editor must show "\n", and saving must neither
    // lose the CR nor add a final break.
    writeBytes(macroPath(), "[chat]\r\n1=hello");
    QVERIFY(!editor().isVisible());
    checkState("Closed", {false, QString(), false});

    mainWindow().toggleMacroEditor();
    QVERIFY(editor().isVisible());
    QVERIFY(macrosAction(mainWindow())->isChecked());
    checkState("Open, no file", {false, QString(), false});
    // Nothing can be saved before a file is chosen.
    save();
    // Not a single record: neither a question, nor a file dialog, nor an error came up.
    QVERIFY(m_prompts->records.isEmpty());

    // No question is expected here, as there is no text to lose. The freshly opened text counts as
    // unsaved although nothing was typed.
    open(macroPath());
    checkState("Editing, unsaved (opened)", {true, "[chat]\n1=hello", true});

    save();
    checkState("Editing, saved", {true, "[chat]\n1=hello", false});
    QCOMPARE(readBytes(macroPath()), QByteArray("[chat]\r\n1=hello"));

    // Typing after a save must switch the Save item on again; the second save then proves that the
    // edit reaches the same file.
    typeAtEnd(QStringLiteral("!"));
    checkState("Editing, unsaved (typed)", {true, "[chat]\n1=hello!", true});
    save();
    checkState("Editing, saved again", {true, "[chat]\n1=hello!", false});
    QCOMPARE(readBytes(macroPath()), QByteArray("[chat]\r\n1=hello!"));

    // Saved: the main window's item closes the window without a question.
    mainWindow().toggleMacroEditor();
    QVERIFY(!editor().isVisible());
    QVERIFY(!macrosAction(mainWindow())->isChecked());
    // The prompts were not cleared during this test, so the zero covers all the steps above, not
    // just the last close.
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Question), 0);
    checkState("Closed again", {false, QString(), false});

    // Reopened: empty and disabled; the file must be opened again.
    mainWindow().toggleMacroEditor();
    checkState("Open, no file again", {false, QString(), false});
}

// A cancelled open still leaves a record of what the dialog was given, so the settings can be read
// without loading a file. Three cases follow: no game folder, the game in the Wine prefix, and a
// file opened earlier.
void TestMacroEditor::openDialogSettings()
{
    // This is the temporary home that init() has set, not the user's.
    const QString home = QDir::homePath();
    editor().showWindow();
    open(QString()); // cancelled
    const ScriptedPrompts::Record* first = m_prompts->last(ScriptedPrompts::Kind::OpenFile);
    // last() is checked for null before the lines below dereference it; without a dialog the test
    // stops here instead of crashing.
    QVERIFY(first);
    QCOMPARE(first->dialog.fileName, QStringLiteral("chttingmacro.ini"));
    QCOMPARE(first->dialog.filter, QStringLiteral("chttingmacro.ini (chttingmacro.ini)"));
    // The game's folder does not exist here and there is no Wine prefix.
    QCOMPARE(first->dialog.folder, home);

    // With the game in the default Wine prefix, the dialog starts there.
    const QString wine = home + QStringLiteral("/.wine/drive_c/Programme/ZorOnlineEng");
    // The folder is created while the window is already open. The next dialog must find it, so the
    // start folder has to be worked out for each dialog and not once at start-up.
    QVERIFY(QDir().mkpath(wine));
    open(QString());
    QCOMPARE(m_prompts->last(ScriptedPrompts::Kind::OpenFile)->dialog.folder, wine);

    // After a file was opened, the dialog offers that file, also after the
    // window was closed and shown again.
    const QString other = m_dir->filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(other));
    writeBytes(other + QStringLiteral("/chttingmacro.ini"), "x");
    open(other + QStringLiteral("/chttingmacro.ini"));
    // The file just opened counts as unsaved, so closing asks. This Yes lets the window close;
    // otherwise the test would not cover the reopened window.
    m_prompts->answers << true;
    editor().closeWindow();
    editor().showWindow();
    open(QString());
    const ScriptedPrompts::Record* again = m_prompts->last(ScriptedPrompts::Kind::OpenFile);
    // The Wine folder still exists at this point, so the check also shows that the remembered file
    // takes precedence over it.
    QCOMPARE(again->dialog.folder, other);
    QCOMPARE(again->dialog.fileName, QStringLiteral("chttingmacro.ini"));
}

// Three ways to close times two answers gives six rows, which share one set of expectations
// because the ways must behave alike, apart from the main window's check mark.
void TestMacroEditor::closeQuestion_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("yes");
    for (const char* how : {"menu", "title bar", "main window"}) {
        QTest::addRow("%s, No", how) << QString::fromLatin1(how) << false;
        QTest::addRow("%s, Yes", how) << QString::fromLatin1(how) << true;
    }
}

void TestMacroEditor::closeQuestion()
{
    QFETCH(QString, how);
    QFETCH(bool, yes);
    writeBytes(macroPath(), "1=gg\r\n");
    // Opened through the main window rather than with showWindow(), because the check mark of its
    // item is examined below.
    mainWindow().toggleMacroEditor();
    open(macroPath()); // no edits: opening alone makes the text unsaved

    // Queued before closing: all three ways ask while the call is still running.
    m_prompts->answers << yes;
    if (how == QLatin1String("menu"))
        controls::find<QAction>(&editor(), "Beenden1")->trigger();
    else if (how == QLatin1String("title bar"))
        editor().close();
    else
        mainWindow().toggleMacroEditor();

    // Exactly one: a close that passes through several handlers must not ask twice.
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Question), 1);
    const ScriptedPrompts::Record* question = m_prompts->last(ScriptedPrompts::Kind::Question);
    QCOMPARE(question->caption, QStringLiteral("Warning"));
    QCOMPARE(question->text, QStringLiteral("Are you sure to close the macro liste?"));
    // Yes hides the window, No leaves it visible with its text and the Save item on.
    QCOMPARE(editor().isVisible(), !yes);
    if (yes) {
        checkState("discarded", {false, QString(), false});
        QVERIFY(!macrosAction(mainWindow())->isChecked());
    } else {
        checkState("kept", {true, "1=gg\n", true});
        // The main window's item is unchecked even when the window stays.
        QCOMPARE(macrosAction(mainWindow())->isChecked(), how != QLatin1String("main window"));
    }
    QCOMPARE(readBytes(macroPath()), QByteArray("1=gg\r\n"));
}

// answers holds the replies in the order they are used up, and questions the texts expected in
// that order. The first No ends the sequence: {false} gives the macro question alone, {true,
// false} gives both. Three ways times three answer lists plus the saved row make ten rows.
void TestMacroEditor::endingTheProgramAsksAboutUnsavedMacrosFirst_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("questions");
    const QString macros = QStringLiteral("Are you sure to close the macro liste?");
    const QString program = QStringLiteral("Are you sure to close the Programm?");
    for (const char* how : {"File > Close", "title bar", "tray's Close"}) {
        const QString way = QString::fromLatin1(how);
        QTest::addRow("%s, No", how) << way << false << QList<bool>{false} << QStringList{macros};
        QTest::addRow("%s, Yes, No", how)
            << way << false << QList<bool>{true, false} << QStringList{macros, program};
        QTest::addRow("%s, Yes, Yes", how)
            << way << false << QList<bool>{true, true} << QStringList{macros, program};
    }
    // With nothing unsaved the macro question drops out, so the single Yes answers the question
    // about the program.
    QTest::newRow("saved macros") << "File > Close" << true << QList<bool>{true} << QStringList{program};
}

void TestMacroEditor::endingTheProgramAsksAboutUnsavedMacrosFirst()
{
    QFETCH(QString, how);
    QFETCH(bool, saved);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, questions);
    writeBytes(macroPath(), "1=gg\r\n");
    // The main window has to be visible first, because its visibility is how the test later tells
    // whether the program has ended.
    mainWindow().showWindow();
    mainWindow().toggleMacroEditor();
    open(macroPath());
    // The loaded text ends with a break, so the typing lands on a line of its own: "1=gg\n2=hf".
    typeAtEnd("2=hf");
    if (saved) save();
    // Read after the optional save, so it is the right reference for both cases: "1=gg\r\n" when
    // unsaved, "1=gg\r\n2=hf" when saved.
    const QByteArray onDisk = readBytes(macroPath());

    // Drops the record of the open dialog above, so that what is compared below comes from ending
    // the program alone.
    m_prompts->clear();
    m_prompts->answers = answers;
    // The closing item is called Beenden1 here as it is in the editor; the window handed to find()
    // decides which one is triggered.
    if (how == QLatin1String("File > Close"))
        controls::find<QAction>(&mainWindow(), "Beenden1")->trigger();
    else if (how == QLatin1String("title bar"))
        mainWindow().close();
    else
        controls::find<QAction>(&mainWindow(), "Close1")->trigger();

    // Compares number and order as well as wording: the macro question has to come before the one
    // about the program.
    QCOMPARE(m_prompts->texts(), questions);
    for (const ScriptedPrompts::Record& question : std::as_const(m_prompts->records))
        QCOMPARE(question.caption, QStringLiteral("Warning"));
    // The program ends only after a Yes to every question; until then the
    // editor keeps its text, unsaved.
    const bool ends = !answers.contains(false);
    QCOMPARE(mainWindow().isVisible(), !ends);
    // For {true, false} the macro question was answered Yes, yet the text must still be there. The
    // editor may therefore discard it only once the last question has its Yes.
    if (!ends) {
        QVERIFY(editor().isVisible());
        checkState("kept", {true, "1=gg\n2=hf", true});
    }
    // Asking writes nothing.
    QCOMPARE(readBytes(macroPath()), onDisk);
}

// The question comes before the dialog, so a Yes can be followed by a cancel. That Yes must not
// have cleared the text, and a later save must still go to the first file.
void TestMacroEditor::cancelledOpenChangesNothing()
{
    const QString other = m_dir->filePath(QStringLiteral("other.ini"));
    writeBytes(macroPath(), "first");
    writeBytes(other, "second");
    editor().showWindow();
    open(macroPath());
    save();
    typeAtEnd(QStringLiteral(" edit"));
    m_prompts->answers << true;
    open(QString()); // cancelled
    checkState("after cancel", {true, "first edit", true});
    save();
    QCOMPARE(readBytes(macroPath()), QByteArray("first edit"));
    QCOMPARE(readBytes(other), QByteArray("second"));
}

void TestMacroEditor::openingAnotherFileAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
}

void TestMacroEditor::openingAnotherFileAsksFirst()
{
    QFETCH(bool, yes);
    const QString other = m_dir->filePath(QStringLiteral("other.ini"));
    writeBytes(macroPath(), "first");
    writeBytes(other, "second");
    editor().showWindow();
    open(macroPath());
    save();
    // Saved: another file opens without a question.
    open(macroPath());
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Question), 0);
    save();
    typeAtEnd(QStringLiteral(" edit"));

    // Clears the dialogs recorded by the earlier opens, so the counts below refer to the second
    // file alone.
    m_prompts->clear();
    m_prompts->answers << yes;
    open(other);
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Question), 1);
    QCOMPARE(m_prompts->records.first().text, QStringLiteral("Are you sure to close the macro liste?"));
    // No: the dialog never opens, text and file stay.
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::OpenFile), int(yes));
    // Save is on in both cases, for different reasons: after No because of the typed edit, after
    // Yes because the other file was just opened.
    checkState("after the question", {true, yes ? "second" : "first edit", true});
    save();
    // The save goes to the file now loaded. After Yes that is the other file, so the first keeps
    // "first" and the typed edit is gone; after No the first file receives "first edit".
    QCOMPARE(readBytes(macroPath()), yes ? QByteArray("first") : QByteArray("first edit"));
    QCOMPARE(readBytes(other), QByteArray("second"));
}

// Each row gives the bytes on disk, what is typed at the end, and the bytes after saving. In the
// row "mixed", CR LF, LF and a lone CR all count as one break, so three breaks in make three CR LF
// out.
void TestMacroEditor::lineBreaksAreSavedAsCrLf_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("typed"); // at the end; "\r" is Shift+Enter
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("LF only") << QByteArray("[chat]\n1=hi\n2=bye\n") << QString()
                             << QByteArray("[chat]\r\n1=hi\r\n2=bye\r\n");
    QTest::newRow("lone CR") << QByteArray("[chat]\r1=hi\r") << QString() << QByteArray("[chat]\r\n1=hi\r\n");
    QTest::newRow("mixed") << QByteArray("a\r\nb\nc\rd") << QString() << QByteArray("a\r\nb\r\nc\r\nd");
    QTest::newRow("no break added") << QByteArray("a\r\nb") << QString() << QByteArray("a\r\nb");
    // Bytes from the upper half must come back unchanged. 0xA0 is the delicate one:
    // QPlainTextEdit::toPlainText() turns a no-break space into an ordinary one, so a save relying
    // on it alone would write 0x20. 0x81 has no character in Windows-1252 and must survive too.
    QTest::newRow("single-byte text")
        << QByteArray("\xA0\x80\x81\xE4\xFF\t") << QString() << QByteArray("\xA0\x80\x81\xE4\xFF\t");
    QTest::newRow("Enter typed") << QByteArray("a") << QStringLiteral("\nb") << QByteArray("a\r\nb");
    // Shift+Enter inserts a line separator (U+2028) instead of starting a new paragraph. On disk
    // it has to look the same as Enter.
    QTest::newRow("Shift+Enter typed") << QByteArray("a") << QStringLiteral("\rb") << QByteArray("a\r\nb");
}

void TestMacroEditor::lineBreaksAreSavedAsCrLf()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, typed);
    QFETCH(QByteArray, saved);
    writeBytes(macroPath(), file);
    editor().showWindow();
    open(macroPath());
    // After loading, the cursor is not at the end, and the key clicks below insert wherever it
    // stands.
    textEdit(editor())->moveCursor(QTextCursor::End);
    for (const QChar c : typed) {
        if (c == u'\n')
            QTest::keyClick(textEdit(editor()), Qt::Key_Return);
        else if (c == u'\r')
            QTest::keyClick(textEdit(editor()), Qt::Key_Return, Qt::ShiftModifier);
        else
            QTest::keyClicks(textEdit(editor()), QString(c));
    }
    save();
    // The open dialog must not count here: an empty list means neither a question nor an error.
    // Otherwise the texts are printed as the failure message.
    QVERIFY2(m_prompts->texts().isEmpty(), qPrintable(m_prompts->texts().join(u'\n')));
    QCOMPARE(readBytes(macroPath()), saved);
}

// Two kinds of bad path, each with and without a loaded file, make four rows. In "missing" the
// parent folder does not exist either, so nothing could be created at that path by mistake.
void TestMacroEditor::unreadableFileLosesNothing_data()
{
    QTest::addColumn<QString>("bad");
    QTest::addColumn<bool>("fileLoaded");
    for (const bool loaded : {true, false}) {
        const char* when = loaded ? "with a file loaded" : "as the first file";
        QTest::addRow("missing, %s", when) << QStringLiteral("gone/chttingmacro.ini") << loaded;
        QTest::addRow("a folder, %s", when) << QStringLiteral("folder") << loaded;
    }
}

void TestMacroEditor::unreadableFileLosesNothing()
{
    QFETCH(QString, bad);
    QFETCH(bool, fileLoaded);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder")));
    const QString badPath = m_dir->filePath(bad);
    writeBytes(macroPath(), "mine");
    editor().showWindow();
    if (fileLoaded) {
        open(macroPath());
        typeAtEnd(QStringLiteral(" and more"));
        m_prompts->answers << true; // the text may go: the other file is tried
    }

    open(badPath);
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Error), 1);
    const QString error = m_prompts->last(ScriptedPrompts::Kind::Error)->text;
    // The path is compared with the platform's separators, the form in which the message shows it.
    QVERIFY2(error.contains(QDir::toNativeSeparators(badPath)), qPrintable(error));

    if (!fileLoaded) {
        checkState("nothing loaded", {false, QString(), false});
        return;
    }
    // A failed read must leave three things alone: the text, its unsaved state and the path that
    // the next save uses.
    checkState("previous text", {true, "mine and more", true});
    // The save goes to the file that was loaded, not to the one that failed.
    save();
    QCOMPARE(readBytes(macroPath()), QByteArray("mine and more"));
    QVERIFY(!QFileInfo(badPath).isFile());
    // Still the one error from opening, so the save itself went through without a message.
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Error), 1);
}

// Two reasons for a failed save: the system refuses the bytes part way, or the text holds U+263A,
// which Windows-1252 cannot express.
void TestMacroEditor::unwritableFileLosesNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("write fails") << QStringLiteral(" and a much longer line than the disk takes") << true;
    QTest::newRow("character the game cannot read") << QStringLiteral(" \u263A") << false;
}

void TestMacroEditor::unwritableFileLosesNothing()
{
    QFETCH(QString, typed);
    QFETCH(bool, diskFull);
    writeBytes(macroPath(), "old\r\n");
    editor().showWindow();
    open(macroPath());
    typeAtEnd(typed);
    if (diskFull) {
#ifdef Q_OS_UNIX
        // The old file has 5 bytes and fits under the limit of 8; the new content is far longer,
        // so the write breaks off. The limit lives until the end of this block and so covers just
        // the save.
        const FileSizeLimit limit(8);
        save();
#else
        QSKIP("needs a file size limit");
#endif
    } else {
        save();
    }
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Error), 1);
    // The text still counts as unsaved, so the player can try again.
    QVERIFY(saveAction(editor())->isEnabled());
    QCOMPARE(readBytes(macroPath()), QByteArray("old\r\n"));
    // No half-written helper file may remain beside the macro file. Hidden files are listed as
    // well, in case its name starts with a dot; the "home" folder is left out by the Files filter.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"chttingmacro.ini"});

    // The close question still guards the text.
    editor().closeWindow();
    // No answer was queued for this question, and the window stays open: a question without a
    // scripted answer counts as No.
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Question), 1);
    QVERIFY(editor().isVisible());
    QCOMPARE(textEdit(editor())->toPlainText(), QStringLiteral("old\n") + typed);
}

// Reading such files could do harm before any error appears: a pipe without a writer can block the
// program, and /dev/zero never ends. The reason must therefore come from looking at the file, not
// from reading it.
void TestMacroEditor::filesThatAreNoMacroFilesAreNotRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a pipe") << "pipe/chttingmacro.ini"
                            << "It is not an ordinary file but a device, a pipe or a socket";
    QTest::newRow("a link to /dev/zero") << "zero/chttingmacro.ini"
                                         << "It is not an ordinary file but a device, a pipe or a socket";
    QTest::newRow("over the size limit") << "large/chttingmacro.ini"
                                         << "It is larger than 1 MB; a chat macro file has a few kilobytes.";
}

void TestMacroEditor::filesThatAreNoMacroFilesAreNotRead()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    // All three bad files are made for each row; name selects the one to open.
    for (const char* folder : {"pipe", "zero", "large"})
        QVERIFY(QDir(m_dir->path()).mkdir(folder));
    QVERIFY(specialfiles::makePipe(m_dir->filePath("pipe/chttingmacro.ini")));
    QVERIFY(specialfiles::makeLinkToZero(m_dir->filePath("zero/chttingmacro.ini")));
    // One byte above the limit, the smallest size that has to be refused.
    writeBytes(m_dir->filePath("large/chttingmacro.ini"), QByteArray(zor::MaxMacroFileSize + 1, 'x'));
    writeBytes(macroPath(), "mine");
    editor().showWindow();
    open(macroPath());
    // Saved, so that opening the bad file asks no question and the error is the only thing to
    // expect.
    save();

    const QString bad = m_dir->filePath(name);
    open(bad);
    QCOMPARE(m_prompts->count(ScriptedPrompts::Kind::Error), 1);
    const QString error = m_prompts->last(ScriptedPrompts::Kind::Error)->text;
    QVERIFY2(error.startsWith(
                 QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(bad), reason)),
             qPrintable(error));
    // The editor keeps its file and its text.
    checkState("previous text", {true, "mine", false});
    // Besides the text, the path must be the old one, or the next save would go to the refused
    // file.
    QCOMPARE(editor().fileName(), macroPath());
}

// Checks both sides of the limit. "F1=" plus Max + 1 characters makes a line of Max + 4, which
// switches wrapping off; a line of exactly Max characters still wraps. Wrapping concerns the
// display alone, so the saved bytes must hold no extra breaks.
void TestMacroEditor::veryLongLinesAreNotWrapped()
{
    editor().showWindow();
    const QByteArray longLine(MacroEditorWindow::MaxWrappedLineLength + 1, 'x');
    writeBytes(macroPath(), "[chatting]\r\nF1=" + longLine + "\r\nF2=bye");
    open(macroPath());
    QCOMPARE(textEdit(editor())->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(textEdit(editor())->toPlainText(), "[chatting]\nF1=" + longLine + "\nF2=bye");
    // Also clears the unsaved state, so that the second open below asks no question.
    save();
    QCOMPARE(readBytes(macroPath()), "[chatting]\r\nF1=" + longLine + "\r\nF2=bye");

    // The next file, with lines of ordinary length, wraps again.
    const QByteArray longest(MacroEditorWindow::MaxWrappedLineLength, 'y');
    writeBytes(macroPath(), "F1=hi\r\n" + longest);
    open(macroPath());
    QCOMPARE(textEdit(editor())->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(textEdit(editor())->toPlainText(), "F1=hi\n" + longest);
}

// Creates a QApplication, which the real widgets need. The moc output is included below because
// the class with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_MAIN(TestMacroEditor)
#include "tst_macroeditor.moc"
