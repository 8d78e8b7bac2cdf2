// The player's marks as the program keeps them: read from the marks file at
// the start and listed, written after a change and at the end, a damaged
// file told once the windows exist, a failed write told once, and the View
// menu's "Marks" item.

#include "Controls.h"
#include "ScriptedPrompts.h"
#include "ShellTestSupport.h"
#include "areamaps/MarksWindow.h"
#include "shell/MainWindow.h"
#include "shell/WindowSet.h"
#include "worldmap/MarkFile.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

std::unique_ptr<WindowSet> startSet(ScriptedPrompts& prompts, const QString& marksFile)
{
    WindowSet::Options options;
    options.marksFile = marksFile;
    return std::make_unique<WindowSet>(prompts, std::move(options));
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestKeptMarks : public QObject {
    Q_OBJECT
private slots:
    void marksComeBackAtTheNextStart();
    void damagedFileIsToldOnceTheWindowsExist();
    void failedWriteIsToldOnce();
    void viewMenuItemOpensAndFollowsTheWindow();
};

void TestKeptMarks::marksComeBackAtTheNextStart()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("marks.json"));
    QVERIFY(writeBytes(file, R"({"version": 1, "marks": [
        {"area": "world", "level": 1, "x": 300, "y": 300, "note": "Camp", "colour": "#ffd400"},
        {"area": "dungeon-3", "level": 5, "x": 40, "y": 60, "note": "Chest", "colour": "#1e90ff"}]})"));
    ScriptedPrompts prompts;
    {
        auto set = startSet(prompts, file);
        MarksWindow& window = set->marksWindow();
        window.showWindow();
        auto* list = controls::find<QTreeWidget>(&window, "markList");
        QCOMPARE(list->topLevelItemCount(), 2);
        QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("Dungeon 3 Doggebi Tower, floor 5"));
        // A change is in the file a moment later.
        set->markBook().add({Area::Narootuh, 1, QPoint(7, 8)}, QStringLiteral("Smith"), Qt::white);
        QTRY_COMPARE_WITH_TIMEOUT(readMarksFile(file).marks.size(), 3, 5000);
        // One made just before the end is kept too.
        set->markBook().remove(set->markBook().marks().front().id);
    }
    QCOMPARE(prompts.records.size(), 0);
    auto set = startSet(prompts, file);
    QStringList notes;
    for (const Mark& mark : set->markBook().marks())
        notes << mark.note;
    QCOMPARE(notes, (QStringList{"Chest", "Smith"}));
    QCOMPARE(set->markBook().marks().front().place, (MarkPlace{Area::Dungeon3, 5, QPoint(40, 60)}));
}

void TestKeptMarks::damagedFileIsToldOnceTheWindowsExist()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("marks.json"));
    QVERIFY(writeBytes(file, "{\"version\": 1, \"marks\": [ {\"area\": "));
    ScriptedPrompts prompts;
    WindowSet::Options options;
    options.marksFile = file;
    options.mainWindowFirst = true;
    WindowSet set(prompts, std::move(options));
    QVERIFY(set.markBook().marks().isEmpty());
    QVERIFY(!QFile::exists(file));
    // Not while the start shows the map: once every window exists.
    QCoreApplication::processEvents();
    QCOMPARE(prompts.records.size(), 0);
    set.createOthers();
    QTRY_COMPARE(prompts.count(ScriptedPrompts::Kind::Error), 1);
    const QString text = prompts.last(ScriptedPrompts::Kind::Error)->text;
    QVERIFY2(text.contains(QDir::toNativeSeparators(file) + QStringLiteral("\" is damaged")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral(".damaged-")), qPrintable(text));
    QTest::qWait(50);
    QCOMPARE(prompts.records.size(), 1);
}

void TestKeptMarks::failedWriteIsToldOnce()
{
    QTemporaryDir dir;
    // A file where the marks' folder should be: no one can write below it.
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("data")), "x"));
    const QString file = dir.filePath(QStringLiteral("data/marks.json"));
    ScriptedPrompts prompts;
    auto set = startSet(prompts, file);
    set->markBook().add({std::nullopt, 1, QPoint(1, 1)}, QStringLiteral("a"), Qt::white);
    QTRY_COMPARE_WITH_TIMEOUT(prompts.count(ScriptedPrompts::Kind::Error), 1, 5000);
    QVERIFY(prompts.last(ScriptedPrompts::Kind::Error)->text.contains(QDir::toNativeSeparators(file)));
    set->markBook().add({std::nullopt, 1, QPoint(2, 2)}, QStringLiteral("b"), Qt::white);
    QTest::qWait(MarkStore::SaveDelayMs * 3);
    QCOMPARE(prompts.count(ScriptedPrompts::Kind::Error), 1);
    QCOMPARE(set->markBook().marks().size(), 2);
}

void TestKeptMarks::viewMenuItemOpensAndFollowsTheWindow()
{
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    MainWindow& main = set.mainWindow();
    MarksWindow& window = set.marksWindow();
    QAction* item = shelltest::action(main, "marksItem");
    QVERIFY(item->isCheckable());
    item->trigger();
    QVERIFY(window.isVisible());
    QVERIFY(item->isChecked());
    item->trigger();
    QVERIFY(!window.isVisible());
    QVERIFY(!item->isChecked());
    // The window's own close box unticks it; New closes it.
    window.showWindow();
    QVERIFY(item->isChecked());
    window.closeWindow();
    QVERIFY(!item->isChecked());
    window.showWindow();
    main.startOver();
    QVERIFY(!window.isVisible());
    QVERIFY(!item->isChecked());
}

QTEST_MAIN(TestKeptMarks)
#include "tst_keptmarks.moc"
