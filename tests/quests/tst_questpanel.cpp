// The quest panel as a guide: quoted names that lead to a monster, NPC or
// item (followed by pointer and keyboard, drawn as links, wired to the spawn
// display and the drop generator), the mark of the next step, the line that
// says why an event quest is locked, the level column with the "My level"
// filter remembered per profile, the tally line, and the file name offered
// for a new profile.

#include "QuestWindowSupport.h"
#include "ScriptedPrompts.h"
#include "areamaps/AreaMapWindow.h"
#include "areamaps/AreaWindows.h"
#include "drops/DropGeneratorWindow.h"
#include "gamedata/Installation.h"
#include "quests/LevelColumnDelegate.h"
#include "quests/StepLinkButton.h"
#include "search/SpawnPresenter.h"
#include "shell/MainWindow.h"
#include "shell/WindowSet.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace questtest;

namespace {

// Quest 1 names an NPC, a monster twice and an item beside a quoted text
// that names nothing; the other quests are those of questTexts().
GameData guideTexts()
{
    // Only quest 1 differs from questTexts(). A list index is the quest number less one, so
    // quests[0] is quest 1 while quest 2 keeps its quote-free texts, which
    // quotedNamesBecomeLinks() needs.
    GameData data = questTexts();
    QList<MonsterEntry> monsters(2);
    monsters[0].name = QStringLiteral("Kkoma Demon");
    monsters[1].name = QStringLiteral("Horned Imp");
    QList<NpcEntry> npcs(1);
    npcs[0].name = QStringLiteral("Elder Go Man-Bok");
    data.setMonsters(monsters);
    data.setNpcs(npcs);
    // This is a copy of the records held in `data`. The three changed texts reach `data` only
    // through the setQuests() call below.
    QList<QuestTextRecord> quests = data.quests();
    quests[0].step1Text = QStringLiteral("Talk to 'Elder Go Man-Bok' in the square of Narootuh.");
    // The same monster is named twice so that a step with two links for one name is covered. The
    // apostrophe in "mill's" belongs to the test as well: it must not open a quoted name.
    quests[0].step2Text =
        QStringLiteral("Drive off 10 'Kkoma Demon' in the rice fields, then 10 'Kkoma Demon' more "
                       "by the river, where the old mill's wheel turns.");
    // 'Trinket' is in neither of the two lists filled above, and the tests expect it to count as
    // an item. 'Nobody Known' is the quoted text that must stay plain.
    quests[0].step3Text = QStringLiteral("Bring a 'Trinket' to 'Nobody Known'.");
    data.setQuests(quests);
    return data;
}

QList<StepLinkButton*> links(QuestWindow& window)
{
    // findChildren() gives the buttons in the order of the object tree, and the tests below read
    // that order as the order of the names in the text. Hidden buttons are left out.
    QList<StepLinkButton*> found;
    for (StepLinkButton* link : questPanel(window)->findChildren<StepLinkButton*>())
        if (link->isVisible()) found.append(link);
    return found;
}

StepLinkButton* link(QuestWindow& window, const QString& name)
{
    // The first visible link of that name wins, so "Kkoma Demon" gives the first of its two links.
    // A name without a visible link gives null.
    for (StepLinkButton* link : links(window))
        if (link->text() == name) return link;
    return nullptr;
}

// The pixels of the panel in a box (the panel's coordinates) that have the
// link colour's hue: the name drawn as a link.
int linkPixels(const QImage& panel, const QRect& box, const QColor& linkColour)
{
    // The box's coordinates serve directly as image pixels, which holds at a device pixel ratio of
    // 1. A half-covered pixel of blue text on white, such as (128, 128, 255), still counts: blue
    // exceeds red by 127 and the hue stays 240. Grey edges of black text have equal red and blue
    // and drop out. The test suits a bluish link colour only.
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor pixel = panel.pixelColor(x, y);
            if (pixel.blue() > 120 && pixel.blue() - pixel.red() > 60 &&
                std::abs(pixel.hue() - linkColour.hue()) < 20)
                ++count;
        }
    return count;
}

QRect boxInPanel(const StepLinkButton* link, int i)
{
    // The boxes are relative to the button, so the button's position is added: a box at (3, 2) in
    // a button at (100, 50) lies at (103, 52) in the panel. This needs the button to be a direct
    // child of the panel.
    return link->boxes()[i].translated(link->pos());
}

} // namespace

// Qt Test calls init() and cleanup() around each test and each data row, so no profile, setting or
// window passes from one to the next. A slot ending in _data supplies the rows for the test of the
// same name. The window is built only when a test first asks for it through openWindow(), and the
// WindowSet test does without it.
class TestQuestPanel : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void quotedNamesBecomeLinks();
    void linksAreDrawnOverTheirNames();
    void linksFollow_data();
    void linksFollow();
    void tabVisitsAStepsLinksBeforeItsBox();
    void windowSetShowsWhatALinkNames_data();
    void windowSetShowsWhatALinkNames();
    void nextStepMarkFollowsApply();
    void nextStepMarkOfAReadProfile();
    void lockedEventQuestSaysWhy();
    void levelColumnAndFilter();
    void myLevelIsRememberedPerProfile();
    void tallyFollowsApplyNewAndOpen();

private:
    QuestWindow& window() { return *m_window; }
    void openWindow();
    void newProfile();
    // `change` takes effect only if the file does not exist yet; an existing profile is opened as
    // it stands.
    void openProfile(const QString& file, const std::function<void(QuestProgress&)>& change = {});
    void apply();
    // The file lies inside the temporary directory, so remembered levels outlive a window that a
    // test destroys and reopens, but not the test itself.
    QString settingsFile() const { return m_dir->filePath(QStringLiteral("settings/zor-world.ini")); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    GameData m_data;
    // Null until openWindow() runs, and again after a test resets it to get a second window over
    // the same files.
    std::unique_ptr<QuestWindow> m_window;
};

void TestQuestPanel::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_data = guideTexts();
}

void TestQuestPanel::cleanup()
{
    // The window goes first because it was built on the prompts and on paths inside the directory.
    // Both must still exist while it is being destroyed.
    m_window.reset();
    m_prompts.reset();
    m_dir.reset();
}

void TestQuestPanel::openWindow()
{
    // An existing window is kept, so the helpers can call this repeatedly. After m_window.reset()
    // it builds a new window over the same directory and settings file.
    if (!m_window)
        m_window = std::make_unique<QuestWindow>(m_data, m_dir->path(), settingsFile(), *m_prompts);
    window().showWindow();
    // On failure QVERIFY leaves with a bare return, which is why these helpers return void. It
    // ends the helper, not the test that called it.
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
}

void TestQuestPanel::newProfile()
{
    openWindow();
    newAction(window())->trigger();
    // One entry for each normal quest; the nine event quests stand in the other list.
    QCOMPARE(normalList(window())->count(), 59);
}

void TestQuestPanel::openProfile(const QString& file, const std::function<void(QuestProgress&)>& change)
{
    openWindow();
    const QString path = m_dir->filePath(file);
    // An existing file is not written again, so opening "Hero.qpd" a second time reads what is on
    // disk. That lets a test switch between profiles and come back.
    if (!QFileInfo::exists(path)) writeProfile(path, QStringLiteral("Hero"), change);
    // The file choice must be in place before the action is triggered, since trigger() runs the
    // connected handler before it returns.
    m_prompts->files = {path};
    openAction(window())->trigger();
    // The remembered path shows that the open went through, not merely that the action ran.
    QCOMPARE(window().rememberedFile(), path);
}

void TestQuestPanel::apply()
{
    // The confirmation is scripted before the click because click() returns only after the handler
    // has run, by which time the question has been answered.
    m_prompts->answers = {true};
    applyButton(window())->click();
}

void TestQuestPanel::quotedNamesBecomeLinks()
{
    newProfile();
    clickEntry(normalList(window()), 0);
    QStringList names;
    // Text and accessible name are joined with a slash so that one comparison covers both, along
    // with the number and the order of the links.
    for (StepLinkButton* link : links(window()))
        names += link->text() + '/' + link->accessibleName();
    // A quoted text that names nothing ('Nobody Known') stays plain.
    QCOMPARE(names, (QStringList{"Elder Go Man-Bok/Elder Go Man-Bok", "Kkoma Demon/Kkoma Demon",
                                 "Kkoma Demon/Kkoma Demon", "Trinket/Trinket"}));
    // The step texts read as they stand.
    QCOMPARE(stepText(window(), 3)->toPlainText(), QStringLiteral("Bring a 'Trinket' to 'Nobody Known'."));

    // Another quest shows its own names only.
    clickEntry(normalList(window()), 1);
    QVERIFY(links(window()).isEmpty());
    // This is stricter than the line above: links() skips hidden buttons, while this search finds
    // them too. The old quest's buttons must be gone, not just out of sight.
    QVERIFY(questPanel(window())->findChildren<StepLinkButton*>().isEmpty());
}

void TestQuestPanel::linksAreDrawnOverTheirNames()
{
    newProfile();
    clickEntry(normalList(window()), 0);
    // Pending layout and paint events are handled first, so that the image and the boxes read
    // later describe the same state.
    QCoreApplication::processEvents();
    const QImage panel = questPanel(window())->grab().toImage();
    const QColor linkColour = window().palette().color(QPalette::Link);
    for (StepLinkButton* link : links(window())) {
        // Without this check a link with no boxes would pass, since the loop below would have
        // nothing to look at.
        QVERIFY2(!link->boxes().isEmpty(), qPrintable(link->text()));
        for (int i = 0; i < link->boxes().size(); ++i) {
            const QRect box = boxInPanel(link, i);
            // Inside its step box, and over text in the link colour.
            const int k = link->text() == "Trinket" ? 3 : link->text() == "Kkoma Demon" ? 2 : 1;
            QVERIFY2(stepText(window(), k)->geometry().contains(box), qPrintable(link->text()));
            QVERIFY2(linkPixels(panel, box, linkColour) > 10, qPrintable(link->text()));
        }
    }
    // The names are the only text in the link colour: the plain quote and the
    // words around a name are drawn as before.
    const StepLinkButton* trinket = link(window(), "Trinket");
    const QRect name = boxInPanel(trinket, 0);
    const QRect step = stepText(window(), 3)->geometry();
    // Both strips have the height of the name's line and keep clear of the name. With the step's
    // left edge at 100 and the name's at 160, `before` covers x 104 to 155 and leaves four pixels
    // free. `after` starts four pixels past the name, so smoothed edges of the link text are not
    // counted.
    const QRect before(step.left() + 4, name.top(), name.left() - step.left() - 8, name.height());
    const QRect after(name.right() + 4, name.top(), step.right() - name.right() - 8, name.height());
    QCOMPARE(linkPixels(panel, before, linkColour), 0);
    QCOMPARE(linkPixels(panel, after, linkColour), 0);
}

void TestQuestPanel::linksFollow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QuestLinkKind>("kind");
    QTest::addColumn<int>("how"); // 0 click, 1 Enter, 2 Space
    // Each kind of link is clicked once. The two keys are then tried on one link each, as the
    // keyboard path does not depend on a mouse position.
    QTest::newRow("npc, click") << "Elder Go Man-Bok" << QuestLinkKind::Npc << 0;
    QTest::newRow("monster, click") << "Kkoma Demon" << QuestLinkKind::Monster << 0;
    QTest::newRow("item, click") << "Trinket" << QuestLinkKind::Item << 0;
    QTest::newRow("monster, Enter") << "Kkoma Demon" << QuestLinkKind::Monster << 1;
    QTest::newRow("item, Space") << "Trinket" << QuestLinkKind::Item << 2;
}

void TestQuestPanel::linksFollow()
{
    QFETCH(QString, name);
    QFETCH(QuestLinkKind, kind);
    QFETCH(int, how);
    newProfile();
    clickEntry(normalList(window()), 0);
    // The spy starts after the quest is selected, so it counts only what the link itself sets off.
    QSignalSpy followed(&window(), &QuestWindow::linkFollowed);
    StepLinkButton* button = link(window(), name);
    QVERIFY(button);
    if (how == 0) {
        // The click goes to the middle of the first box, which is already in the button's own
        // coordinates, and so lands on the drawn name.
        QTest::mouseClick(button, Qt::LeftButton, {}, button->boxes().first().center());
    } else {
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, how == 1 ? Qt::Key_Return : Qt::Key_Space);
        // The keyboard branch gives the event loop time to deliver the signal, whereas a mouse
        // click must have delivered it by the time mouseClick() returns. "Enter" here is
        // Key_Return, the main key, not the keypad's Key_Enter.
        QTRY_COMPARE(followed.size(), 1);
    }
    QCOMPARE(followed.size(), 1);
    QCOMPARE(followed[0][0].value<QuestLinkKind>(), kind);
    QCOMPARE(followed[0][1].toString(), name);
    // A click beside a name follows nothing.
    followed.clear();
    // The point (2, 2) is the corner of step 3's text, where the unquoted words "Bring a" begin,
    // well away from the link.
    QTest::mouseClick(stepText(window(), 3)->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(followed.size(), 0);
}

void TestQuestPanel::tabVisitsAStepsLinksBeforeItsBox()
{
    newProfile();
    clickEntry(normalList(window()), 0);
    QList<QWidget*> order;
    // The walk starts at step 1's box, so the link in step 1, which comes before that box, is not
    // among the five stops collected.
    QWidget* w = stepBox(window(), 1);
    for (int i = 0; i < 5; ++i) {
        // The focus chain holds every widget of the window, including those the Tab key passes
        // over. Widgets without Tab focus, hidden ones and disabled ones are skipped to leave the
        // stops a player would make.
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled());
        order.append(w);
    }
    // Entry 0 is the name in step 1, so entries 1 and 2 are the two equal names in step 2. link()
    // could not tell them apart, as it returns the first.
    const QList<StepLinkButton*> step2 = {links(window())[1], links(window())[2]};
    QCOMPARE(order, (QList<QWidget*>{step2[0], step2[1], stepBox(window(), 2), link(window(), "Trinket"),
                                     stepBox(window(), 3)}));
}

void TestQuestPanel::windowSetShowsWhatALinkNames_data()
{
    QTest::addColumn<int>("quest");
    QTest::addColumn<QString>("name");
    QTest::newRow("monster") << 1 << "Kkoma Demon";
    QTest::newRow("npc") << 1 << "Elder Go Man-Bok";
    // These rows refer to the data that WindowSet loads, not to guideTexts(), so the item is
    // looked for in quest 2 here.
    QTest::newRow("item") << 2 << "Trinket";
}

void TestQuestPanel::windowSetShowsWhatALinkNames()
{
    QFETCH(int, quest);
    QFETCH(QString, name);
    // The shipped data, as the program loads it.
    WindowSet set(*m_prompts);
    QVERIFY(!set.startStopped());
    set.mainWindow().showWindow();
    QuestWindow& quests = set.questWindow();
    quests.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&quests));
    newAction(quests)->trigger();
    clickEntry(normalList(quests), quest - 1);
    StepLinkButton* button = link(quests, name);
    QVERIFY(button);
    QSignalSpy revealed(&set.spawnPresenter(), &SpawnPresenter::revealed);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->boxes().first().center());
    QCOMPARE(m_prompts->records.size(), 0);

    // The two kinds of target exclude each other: an item opens the drop generator and reveals no
    // spawn, while a monster or NPC reveals exactly one spawn under its own kind.
    if (button->link().kind == QuestLinkKind::Item) {
        QCOMPARE(revealed.size(), 0);
        DropGeneratorWindow& drops = set.dropGenerator();
        QVERIFY(drops.isVisible());
        QCOMPARE(controls::find<QListWidget>(&drops, "ListBox1")->currentItem()->text(), name);
        // A filled monster list shows that the item was really chosen, and not only highlighted in
        // the item list.
        QVERIFY(controls::find<QListWidget>(&drops, "monsterlist")->count() > 0);
    } else {
        QCOMPARE(revealed.size(), 1);
        QCOMPARE(revealed[0][0].value<SearchCategory::Kind>(), button->link().kind == QuestLinkKind::Monster
                                                                   ? SearchCategory::Kind::Monster
                                                                   : SearchCategory::Kind::Npc);
        QCOMPARE(revealed[0][1].toString(), name);
    }
    if (name == "Elder Go Man-Bok") QVERIFY(set.areaWindows().window(Area::Narootuh)->isVisible());
}

void TestQuestPanel::nextStepMarkFollowsApply()
{
    newProfile();
    clickEntry(normalList(window()), 1); // quest 2: steps 4 and 5 missing
    QLabel* mark = control<QLabel>(window(), "nextStepMark");
    // Gives 0 for a hidden mark, the step's number when the mark stands left of that step and
    // within its height, and -1 for a visible mark beside no step. The -1 keeps a misplaced mark
    // from passing as a hidden one.
    const auto markedStep = [&]() -> int {
        if (mark->isHidden()) return 0;
        for (int k = 1; k <= 5; ++k) {
            const QRect step = stepText(window(), k)->geometry();
            if (mark->geometry().right() < step.left() && mark->y() > step.top() &&
                mark->geometry().bottom() < step.bottom())
                return k;
        }
        return -1;
    };
    QCOMPARE(markedStep(), 1);
    // A tick alone finishes nothing; Apply does.
    stepBox(window(), 1)->click();
    QCOMPARE(markedStep(), 1);
    apply();
    QCOMPARE(markedStep(), 2);
    stepBox(window(), 2)->click();
    // Steps 4 and 5 of quest 2 read "-", so steps 2 and 3 are the last ones open and applying them
    // finishes the quest.
    stepBox(window(), 3)->click();
    apply();
    QCOMPARE(normalList(window())->item(1)->text(), QStringLiteral("Quest   2 finish!"));
    QCOMPARE(markedStep(), 0);
    // The mark belongs to the quest shown.
    clickEntry(normalList(window()), 4);
    QCOMPARE(markedStep(), 1);
}

void TestQuestPanel::nextStepMarkOfAReadProfile()
{
    openProfile("Hero.qpd", [](QuestProgress& progress) {
        progress.record(5).step(1) = "true";
        progress.record(5).step(2) = "true";
        progress.record(5).step(4) = "true"; // past the chain: not the next step's concern
    });
    clickEntry(normalList(window()), 4);
    QLabel* mark = control<QLabel>(window(), "nextStepMark");
    QVERIFY(mark->isVisible());
    const QRect step3 = stepText(window(), 3)->geometry();
    QVERIFY(mark->geometry().right() < step3.left());
    // The point takes its x from step 3 and its y from the mark, so this checks the height alone;
    // the line above checks that the mark stands to the left.
    QVERIFY(step3.contains(QPoint(step3.left() + 1, mark->geometry().center().y())));
}

void TestQuestPanel::lockedEventQuestSaysWhy()
{
    newProfile();
    eventButton(window())->click();
    QLabel* reason = control<QLabel>(window(), "lockReason");
    // Row 2 is event quest 3, whose predecessor, event quest 2, is still open in a new profile.
    clickEntry(eventList(window()), 2);
    QVERIFY(!applyButton(window())->isEnabled());
    QVERIFY(reason->isVisible());
    QCOMPARE(reason->text(), QStringLiteral("Finish Event Quest 2 first."));
    QVERIFY(reason->geometry().bottom() < stepText(window(), 1)->y());
    QVERIFY(control<QLabel>(window(), "nextStepMark")->isHidden());

    clickEntry(eventList(window()), 0);
    QVERIFY(reason->isHidden());
    // Finishing event quest 1 is enough to open event quest 2, which shows that the lock looks at
    // the quest directly before.
    allFinishedButton(window())->click();
    apply();
    clickEntry(eventList(window()), 1);
    QVERIFY(applyButton(window())->isEnabled());
    QVERIFY(reason->isHidden());
}

void TestQuestPanel::levelColumnAndFilter()
{
    newProfile();
    QLineEdit* level = control<QLineEdit>(window(), "myLevel");
    QVERIFY(level->isVisible());
    QVERIFY(level->text().isEmpty());
    QListWidget* normal = normalList(window());
    // The level stands beside the entry; the entry's text is unchanged.
    QCOMPARE(normal->item(11)->data(LevelColumnDelegate::LevelRole).toString(), QStringLiteral("12"));
    QCOMPARE(normal->item(11)->text(), QStringLiteral("Quest 12 still open! =>"));
    const auto greyed = [this](int record) {
        QListWidget* list = record <= NormalQuestCount ? normalList(window()) : eventList(window());
        // Records 1 to 59 are rows of the normal list and 60 to 68 rows of the event list: record
        // 60 gives row 60 - 59 - 1 = 0, record 68 gives row 8. An entry counts as greyed as soon
        // as it carries a foreground colour of its own.
        const int row = record <= NormalQuestCount ? record - 1 : record - NormalQuestCount - 1;
        return list->item(row)->data(Qt::ForegroundRole).isValid();
    };
    QVERIFY(!greyed(1) && !greyed(59) && !greyed(68));

    // The fixture's quest n needs level n.
    QTest::keyClicks(level, "12");
    QVERIFY(!greyed(1));
    // The limit is inclusive: with level 12 typed, quest 12 stays plain and quest 13 is the first
    // one greyed. Event quests follow the same rule, record 60 having level 60.
    QVERIFY(!greyed(12));
    QVERIFY(greyed(13));
    QVERIFY(greyed(59));
    QVERIFY(greyed(60));
    // Greyed quests still show; Apply keeps the greying.
    clickEntry(normal, 20);
    QCOMPARE(window().shownRecord(), 21);
    stepBox(window(), 1)->click();
    apply();
    QVERIFY(greyed(21));
    // The greyed entries are drawn in the greyed colour, their level too.
    normal->clearSelection();
    normal->scrollToItem(normal->item(20));
    const QImage list = normal->viewport()->grab().toImage();
    const QRect row = normal->visualItemRect(normal->item(20));
    const QColor grey = window().palette().color(QPalette::Disabled, QPalette::Text);
    bool greyLevel = false;
    // Only the last 20 pixels of the row are searched, where the level stands. The colour must
    // match exactly, so smoothed edge pixels do not count, and one fully covered pixel is enough.
    for (int x = row.right() - 20; x < row.right(); ++x)
        for (int y = row.top(); y <= row.bottom(); ++y)
            greyLevel = greyLevel || list.pixelColor(x, y) == grey;
    QVERIFY(greyLevel);

    // Empty shows all alike, as does a level beyond the highest.
    level->clear();
    QVERIFY(!greyed(13) && !greyed(68));
    // The fixture's highest level is 68. The keys arrive one at a time, so the field holds 9
    // before it holds 99.
    QTest::keyClicks(level, "99");
    QVERIFY(!greyed(13) && !greyed(68));
}

void TestQuestPanel::myLevelIsRememberedPerProfile()
{
    openProfile("Hero.qpd");
    QLineEdit* level = control<QLineEdit>(window(), "myLevel");
    QTest::keyClicks(level, "20");
    openProfile("Other.qpd");
    QVERIFY(level->text().isEmpty());
    openProfile("Hero.qpd");
    QCOMPARE(level->text(), QStringLiteral("20"));
    // Row 20 is quest 21, the first above level 20, so the filter works again along with the
    // restored text.
    QVERIFY(normalList(window())->item(20)->data(Qt::ForegroundRole).isValid());
    // Remembered in the settings file, not in the profile: the profile is
    // unchanged and counts as saved.
    QVERIFY(!window().isProfileModified());
    QVERIFY(QFileInfo::exists(settingsFile()));

    // A new profile starts without a level; saved with one, it keeps it.
    newAction(window())->trigger();
    QVERIFY(level->text().isEmpty());
    QTest::keyClicks(level, "7");
    m_prompts->files = {m_dir->filePath("New.qpd")};
    saveAsAction(window())->trigger();
    QVERIFY(QFileInfo::exists(m_dir->filePath("New.qpd")));

    // Another window over the same settings finds both.
    m_window.reset();
    openProfile("New.qpd");
    QCOMPARE(control<QLineEdit>(window(), "myLevel")->text(), QStringLiteral("7"));
    openProfile("Hero.qpd");
    QCOMPARE(control<QLineEdit>(window(), "myLevel")->text(), QStringLiteral("20"));
    // Emptied, it is forgotten.
    control<QLineEdit>(window(), "myLevel")->clear();
    m_window.reset();
    openProfile("Hero.qpd");
    QVERIFY(control<QLineEdit>(window(), "myLevel")->text().isEmpty());
    QSettings settings(settingsFile(), QSettings::IniFormat);
    // "size" is the entry count that QSettings keeps for an array. Only New.qpd is left:
    // Hero.qpd's level was emptied and Other.qpd never had one.
    QCOMPARE(settings.value("QuestProfileLevels/profiles/size").toInt(), 1);
}

void TestQuestPanel::tallyFollowsApplyNewAndOpen()
{
    openWindow();
    QLabel* tally = control<QLabel>(window(), "questTally");
    QVERIFY(tally->isHidden());
    newAction(window())->trigger();
    QCOMPARE(tally->text(), QStringLiteral("Normal quests: 0 of 59 finished, 0 begun"));
    QVERIFY(tally->isVisible());
    clickEntry(normalList(window()), 0);
    stepBox(window(), 1)->click();
    apply();
    QCOMPARE(tally->text(), QStringLiteral("Normal quests: 0 of 59 finished, 1 begun"));
    clickEntry(normalList(window()), 1);
    allFinishedButton(window())->click();
    apply();
    // A finished quest is not counted as begun as well: quest 2 adds to the first number, and
    // quest 1 with its single step stays the one begun.
    QCOMPARE(tally->text(), QStringLiteral("Normal quests: 1 of 59 finished, 1 begun"));
    eventButton(window())->click();
    QCOMPARE(tally->text(), QStringLiteral("Event quests: 0 of 9 finished, 0 begun"));
    normalButton(window())->click();
    QCOMPARE(tally->text(), QStringLiteral("Normal quests: 1 of 59 finished, 1 begun"));

    m_prompts->answers = {true}; // drops the unsaved profile
    newAction(window())->trigger();
    QCOMPARE(tally->text(), QStringLiteral("Normal quests: 0 of 59 finished, 0 begun"));

    m_prompts->answers = {true}; // drops the unsaved profile
    openProfile("Hero.qpd", [](QuestProgress& progress) {
        // Records 1 to 3 are normal quests and 60 is event quest 1, so the normal tally must show
        // 3 finished and the event tally 1. Record 61 has one step done and is the event quest
        // begun.
        for (int n : {1, 2, 3, 60})
            setAll(progress.record(n), "true");
        progress.record(61).step(1) = "true";
    });
    QCOMPARE(tally->text(), QStringLiteral("Normal quests: 3 of 59 finished, 0 begun"));
    eventButton(window())->click();
    QCOMPARE(tally->text(), QStringLiteral("Event quests: 1 of 9 finished, 1 begun"));

    // Without a profile there is no tally.
    window().closeWindow();
    window().showWindow();
    QVERIFY(tally->isHidden());
}

// The tests use widgets, so this main creates a full QApplication. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestQuestPanel)
#include "tst_questpanel.moc"
