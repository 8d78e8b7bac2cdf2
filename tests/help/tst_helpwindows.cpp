// The FAQ, about and donation windows through their real widgets: answers,
// web buttons, the window following its visible controls, the version label,
// the link cursor, and texts that fit their fixed places.

#include "Controls.h"
#include "ScriptedPrompts.h"
#include "common/Settings.h"
#include "help/AboutWindow.h"
#include "help/DonationWindow.h"
#include "help/FaqAnswers.h"
#include "help/FaqWindow.h"
#include "help/PictureBox.h"
#include "shell/MainWindow.h"
#include "shell/WindowSet.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The FAQ window's controls, by their names in the layout.
QListWidget* questionList(const FaqWindow& faq)
{
    // The controls are looked up by object name and type, so renaming one in the layout, or
    // changing its widget class, breaks these helpers and the tests built on them.
    return controls::find<QListWidget>(&faq, "ListBox1");
}

QPlainTextEdit* answerText(const FaqWindow& faq)
{
    return controls::find<QPlainTextEdit>(&faq, "Memo1");
}

QPushButton* forumButton(const FaqWindow& faq)
{
    return controls::find<QPushButton>(&faq, "SpeedButton2");
}

void choose(const FaqWindow& faq, int row)
{
    QListWidget* list = questionList(faq);
    // An item view takes its mouse events on the viewport, and visualItemRect() gives viewport
    // coordinates, so the click goes there and not to the list itself. The window must be on
    // screen first, which is why the tests call showFaq() before choosing.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

QStringList answerLines(const FaqWindow& faq)
{
    // toPlainText() puts a line feed between paragraphs. An empty answer still gives a list with
    // one empty string, not an empty list.
    return answerText(faq)->toPlainText().split(u'\n');
}

// What the player sees of the FAQ window's answer area.
struct AnswerArea {
    // The tests fill this with bare braces, so the order counts: {true, true, false, false} is an
    // answer without the two web buttons.
    bool arrow, answer, forum, contact;
};

void checkAnswerArea(const FaqWindow& faq, const AnswerArea& expected)
{
    // isVisible() is false for every control of a window that is not shown, so this helper is for
    // an open FAQ window. A failed check returns from the helper alone; the calling test is marked
    // as failed but runs on.
    QCOMPARE(controls::find<QLabel>(&faq, "Label1")->isVisible(), expected.arrow);
    QCOMPARE(answerText(faq)->isVisible(), expected.answer);
    QCOMPARE(forumButton(faq)->isVisible(), expected.forum);
    QCOMPARE(controls::find<QPushButton>(&faq, "SpeedButton3")->isVisible(), expected.contact);
    // The question list and the Close button belong to both states of the window, so they are not
    // part of the expected values.
    QVERIFY(questionList(faq)->isVisible());
    QVERIFY(controls::find<QPushButton>(&faq, "SpeedButton1")->isVisible());
}

// The about window's version line, home page link and buttons.
QLabel* versionLabel(const AboutWindow& about)
{
    return controls::find<QLabel>(&about, "Label1");
}

QLabel* homePageLink(const AboutWindow& about)
{
    return controls::find<QLabel>(&about, "Label6");
}

// Only the list (217 x 73 at the top left) and Close (73 x 22 at 88, 320).
const QSize QuestionsOnly(217, 342);
// This size holds for every question, with or without the web buttons: faqAnswers() expects it for
// all five rows, though only row 3 shows them.
const QSize WithAnswer(561, 369);

void moveMouse(QWidget* widget, QPoint at)
{
    // The event is made by hand and sent straight to the widget, with no button pressed. The
    // result does not depend on where the real pointer stands or on what lies above the widget,
    // and it is complete when sendEvent() returns.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

bool handCursor()
{
    // overrideCursor() is null while no override is set, so that has to be tested before the shape
    // is read.
    return QApplication::overrideCursor() &&
           QApplication::overrideCursor()->shape() == Qt::PointingHandCursor;
}

} // namespace

// Each test builds its own windows and its own ScriptedPrompts, which records the messages and web
// pages they ask for instead of putting them on screen. No window state passes from one test to
// the next; the application's override cursor is shared, which is why linkCursorAndHomePage() ends
// by checking that it is gone.
class TestHelpWindows : public QObject {
    Q_OBJECT
private slots:
    void faqAnswers_data();
    void faqAnswers();
    void webButtonsOnlyForProblems();
    void firstKeyChoosesTheFirstQuestion();
    void pageThatCannotBeOpenedIsShown_data();
    void pageThatCannotBeOpenedIsShown();
    void answerAreaIsResetOnClose_data();
    void answerAreaIsResetOnClose();
    void aboutShowsTheVersion_data();
    void aboutShowsTheVersion();
    void donationButtonLeavesOnlyTheDonationWindow();
    void linkCursorAndHomePage();
    void donationTextAndButtons();
    void missingPicturesLeaveAnEmptyFrame();
    void textsFitTheirPlaces();
};

void TestHelpWindows::faqAnswers_data()
{
    // The row number is the question's place in the list. Questions and answers are compared
    // letter by letter, with one string for each line, so a change to the program's wording needs
    // the same change here.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("0") << 0 << "What is ZOR-World?"
                       << QStringList{
                              "ZOR-World is a program for ZOR-Online a free MMORPG. The program help to find "
                              "fast monster and npc in the ZOR world."};
    QTest::newRow("1") << 1 << "For what is the search?"
                       << QStringList{
                              "The search works only after there has been chosen. After choosing a category "
                              "and entering a search term, search results are listed.",
                              "Click now one of the results and the spawns of the individual results shown "
                              "on the map."};
    QTest::newRow("2") << 2 << "What are the features?"
                       << QStringList{"The functions of ZOR-World are limited. The functions are:",
                                      "- ZOR-World Search function",
                                      "- ZOR-World Monster spawn",
                                      "- ZOR-World NPC spawn",
                                      "- ZOR-World Drop generator",
                                      "- ZOR-World Quest analysis",
                                      "- ZOR-World Macro change"};
    QTest::newRow("3") << 3 << "What to do if problems?"
                       << QStringList{
                              "If you get problems with the programm send us an report in our contact form "
                              "on homepage. Please write exactly what the problem was and how it occurred."};
    // The answer has 25 lines, the number webButtonsOnlyForProblems() uses to recognize it.
    QTest::newRow("4") << 4 << "What are abbreviations?"
                       << QStringList{"Many use abbreviations in the game. Here is a list of the best known:",
                                      "Abbreviations  ||  Discription",
                                      "------------------------------------------",
                                      "bk  ||  Boss Kill",
                                      "ks  ||  Kill Steal",
                                      "cw  ||  Castle War",
                                      "PvP  ||  Player versus Player",
                                      "PvM  ||  Player versus Monster",
                                      "pp  ||  Please Party",
                                      "ppl  ||  People",
                                      "afk  ||  Away From Keyboard",
                                      "exp / xp  ||  Experience",
                                      "D1-4  ||  Dungeon 1-4",
                                      "dl  ||  Doggebi Lord",
                                      "G  ||  Grade",
                                      "eb  ||  Explosive Blow",
                                      "ug  ||  Underground",
                                      "og  ||  Overground",
                                      "hf  ||  Have Fun",
                                      "gl  ||  Good Luck",
                                      "thx  ||  Thank You",
                                      "np  ||  No Problem",
                                      "nh  ||  Need Help",
                                      "oh  ||  One Hit",
                                      "lfp  ||  Locking For Party"};
}

void TestHelpWindows::faqAnswers()
{
    QFETCH(int, row);
    QFETCH(QString, question);
    QFETCH(QStringList, lines);
    // Declared before the windows and therefore destroyed after them, so the object they report to
    // is there for as long as they are.
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    FaqWindow& faq = set.faqWindow();
    set.mainWindow().showFaq();
    QVERIFY(faq.isVisible());
    QCOMPARE(questionList(faq)->count(), 5);
    QCOMPARE(questionList(faq)->item(row)->text(), question);
    // Opening the window shows the questions alone. The size is checked as well because the window
    // shrinks and grows with its visible controls.
    checkAnswerArea(faq, {false, false, false, false});
    QCOMPARE(faq.clientSize(), QuestionsOnly);

    choose(faq, row);
    QCOMPARE(answerLines(faq), lines);
    QCOMPARE(faq.clientSize(), WithAnswer);
    // Choosing a question from another one's answer replaces the answer.
    choose(faq, row == 0 ? 1 : 0);
    choose(faq, row);
    QCOMPARE(answerLines(faq), lines);

    // Without a chosen question there is no answer to give.
    questionList(faq)->clearSelection();
    faq.showAnswer();
    QCOMPARE(answerLines(faq), QStringList{"Wrong selection!"});
}

void TestHelpWindows::webButtonsOnlyForProblems()
{
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    FaqWindow& faq = set.faqWindow();
    set.mainWindow().showFaq();
    choose(faq, 3);
    // Row 3, the question about problems, is the one that offers the forum and the contact form.
    checkAnswerArea(faq, {true, true, true, true});
    QTest::mouseClick(forumButton(faq), Qt::LeftButton);
    QTest::mouseClick(controls::find<QPushButton>(&faq, "SpeedButton3"), Qt::LeftButton);
    QCOMPARE(prompts.count(ScriptedPrompts::Kind::Url), 2);
    // Records are kept in the order of the clicks: the forum first, then the contact form.
    QCOMPARE(prompts.records.at(0).text, QString::fromLatin1(zor::settings::ForumUrl));
    QCOMPARE(prompts.records.at(1).text, QString::fromLatin1(zor::settings::ContactFormUrl));

    // Every other question hides them again, by mouse or by the arrow keys.
    for (int row : {0, 1, 2, 4}) {
        // Going back to row 3 each time makes the web buttons visible again, so each pass tests
        // that they are hidden and not merely that they stayed so.
        choose(faq, 3);
        choose(faq, row);
        checkAnswerArea(faq, {true, true, false, false});
    }
    choose(faq, 2);
    // From row 2 the arrow key goes to row 3 and the next one to row 4, so the buttons appear and
    // disappear without a mouse click.
    QTest::keyClick(questionList(faq), Qt::Key_Down);
    QCOMPARE(answerLines(faq), zor::faqAnswer(3));
    checkAnswerArea(faq, {true, true, true, true});
    QTest::keyClick(questionList(faq), Qt::Key_Down);
    checkAnswerArea(faq, {true, true, false, false});
    QCOMPARE(answerLines(faq).size(), 25);
    // Still the two pages from the clicks above: moving through the questions opens none.
    QCOMPARE(prompts.count(ScriptedPrompts::Kind::Url), 2);
}

void TestHelpWindows::firstKeyChoosesTheFirstQuestion()
{
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    FaqWindow& faq = set.faqWindow();
    set.mainWindow().showFaq();
    QListWidget* list = questionList(faq);
    // The list takes the focus as the window opens; that chooses nothing.
    QApplication::setActiveWindow(&faq);
    list->setFocus(Qt::ActiveWindowFocusReason);
    // Whether setFocus() delivers an event depends on the platform activating the window, so one
    // is also sent directly.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(list, &focusIn);
    checkAnswerArea(faq, {false, false, false, false});
    QCOMPARE(faq.clientSize(), QuestionsOnly);
    // On focus, a Qt item view can make its first item current without selecting it. The window
    // must not take that for a choice.
    QVERIFY(list->selectedItems().isEmpty());

    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->selectedItems().size(), 1);
    // If the first row is already current from the focus, an ordinary Down would go on to row 1.
    // The first key press has to choose row 0, and the second one row 1.
    QCOMPARE(list->row(list->selectedItems().first()), 0);
    QCOMPARE(answerLines(faq), zor::faqAnswer(0));
    checkAnswerArea(faq, {true, true, false, false});
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(answerLines(faq), zor::faqAnswer(1));
    QCOMPARE(prompts.records.size(), 0);
}

void TestHelpWindows::pageThatCannotBeOpenedIsShown_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("donation") << "donation";
    QTest::newRow("about") << "about";
    QTest::newRow("forum") << "forum";
}

void TestHelpWindows::pageThatCannotBeOpenedIsShown()
{
    // Without a browser the player is told, and gets the address to copy.
    QFETCH(QString, page);
    ScriptedPrompts prompts;
    // With this off, an attempt to open a page is still recorded but reported as failed, which is
    // what leads to the message.
    prompts.browserAvailable = false;
    WindowSet set(prompts);
    MainWindow& main = set.mainWindow();
    DonationWindow& donation = set.donationWindow();
    AboutWindow& about = set.aboutWindow();
    FaqWindow& faq = set.faqWindow();
    // The donation and about pages both lead to the home page; the forum branch replaces the
    // address.
    QString address = QString::fromLatin1(zor::settings::HomePageUrl);
    if (page == QLatin1String("donation")) {
        main.showDonation();
        QTest::mouseClick(controls::find<QPushButton>(&donation, "SpeedButton1"), Qt::LeftButton);
    } else if (page == QLatin1String("about")) {
        main.showAbout();
        // The link is a label and not a button, so the click is given a point inside its text.
        QTest::mouseClick(homePageLink(about), Qt::LeftButton, {}, QPoint(3, 3));
    } else {
        address = QString::fromLatin1(zor::settings::ForumUrl);
        main.showFaq();
        choose(faq, 3);
        QTest::mouseClick(forumButton(faq), Qt::LeftButton);
    }
    // One attempt and one message: the page is not tried again after it fails.
    QCOMPARE(prompts.count(ScriptedPrompts::Kind::Url), 1);
    QCOMPARE(prompts.count(ScriptedPrompts::Kind::Message), 1);
    QVERIFY2(prompts.last(ScriptedPrompts::Kind::Message)->text.contains(address),
             qPrintable(prompts.last(ScriptedPrompts::Kind::Message)->text));

    // With a browser nothing more is said.
    prompts.browserAvailable = true;
    // The windows stay open from the first half, so the same controls are clicked again, and what
    // is recorded from here on belongs to the second click.
    prompts.clear();
    if (page == QLatin1String("donation"))
        QTest::mouseClick(controls::find<QPushButton>(&donation, "SpeedButton1"), Qt::LeftButton);
    else if (page == QLatin1String("forum"))
        QTest::mouseClick(forumButton(faq), Qt::LeftButton);
    else
        QTest::mouseClick(homePageLink(about), Qt::LeftButton, {}, QPoint(3, 3));
    // Counting all records, and not just the pages, proves that no message came along.
    QCOMPARE(prompts.records.size(), 1);
    // The casts let a failed comparison print the two values as numbers.
    QCOMPARE(int(prompts.records.first().kind), int(ScriptedPrompts::Kind::Url));
}

void TestHelpWindows::answerAreaIsResetOnClose_data()
{
    QTest::addColumn<bool>("titleBar");
    QTest::newRow("Close button") << false;
    QTest::newRow("title bar") << true;
}

void TestHelpWindows::answerAreaIsResetOnClose()
{
    QFETCH(bool, titleBar);
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    MainWindow& main = set.mainWindow();
    FaqWindow& faq = set.faqWindow();
    main.showFaq();
    choose(faq, 3);
    // The title bar closes the widget without any button being clicked, so the reset has to work
    // for that way too, not just in the button's handler.
    if (titleBar)
        faq.close();
    else
        QTest::mouseClick(controls::find<QPushButton>(&faq, "SpeedButton1"), Qt::LeftButton);
    QVERIFY(!faq.isVisible());

    main.showFaq();
    checkAnswerArea(faq, {false, false, false, false});
    QCOMPARE(faq.clientSize(), QuestionsOnly);
    // The last answer and choice wait, hidden, until a question is chosen.
    QCOMPARE(questionList(faq)->currentRow(), 3);
    QCOMPARE(answerLines(faq), zor::faqAnswer(3));
    // Choosing the same question again brings the answer back.
    choose(faq, 3);
    checkAnswerArea(faq, {true, true, true, true});
    QCOMPARE(prompts.records.size(), 0);
}

void TestHelpWindows::aboutShowsTheVersion_data()
{
    QTest::addColumn<bool>("tray");
    QTest::newRow("Info...") << false;
    QTest::newRow("tray Info") << true;
}

void TestHelpWindows::aboutShowsTheVersion()
{
    QFETCH(bool, tray);
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    MainWindow& main = set.mainWindow();
    AboutWindow& about = set.aboutWindow();
    // Builds the controls without showing the window, so that the label can be found and seen
    // empty before showAbout() fills it.
    about.ensureBuilt();
    QLabel* version = versionLabel(about);
    QVERIFY(version->text().isEmpty());
    // The second pass asks for a window that is already open; the text must be set again and not
    // added to.
    for (int i = 0; i < 2; ++i) {
        if (tray)
            main.showAbout();
        else
            main.showAbout();
        QVERIFY(about.isVisible());
        QCOMPARE(version->text(), QStringLiteral("Version 1.2"));
        // The label's place must be wide enough for the text it got at run time, or the version
        // would be cut off.
        QVERIFY(version->width() >= version->sizeHint().width());
    }
    // Also after the window was closed in between.
    QTest::mouseClick(controls::find<QPushButton>(&about, "SpeedButton1"), Qt::LeftButton);
    QVERIFY(!about.isVisible());
    main.showAbout();
    QCOMPARE(version->text(), QStringLiteral("Version 1.2"));
}

void TestHelpWindows::donationButtonLeavesOnlyTheDonationWindow()
{
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    AboutWindow& about = set.aboutWindow();
    set.mainWindow().showAbout();
    QTest::mouseClick(controls::find<QPushButton>(&about, "SpeedButton2"), Qt::LeftButton);
    // The about window makes way for the donation window, and no web page is opened yet: that
    // takes the button in the donation window.
    QVERIFY(!about.isVisible());
    QVERIFY(set.donationWindow().isVisible());
    QCOMPARE(prompts.records.size(), 0);
}

void TestHelpWindows::linkCursorAndHomePage()
{
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    MainWindow& main = set.mainWindow();
    AboutWindow& about = set.aboutWindow();
    main.showAbout();
    QLabel* link = homePageLink(about);
    // Pure blue marks the label as a link.
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // The address as a player reads it: no scheme, no closing slash.
    const QUrl home(QString::fromLatin1(zor::settings::HomePageUrl));
    // The host is taken from the setting, so the label and the page it opens cannot drift apart
    // unnoticed.
    QVERIFY(link->text().startsWith(home.host()));
    QVERIFY(!link->text().contains(QLatin1String("//")) && !link->text().endsWith(u'/'));
    QVERIFY(!handCursor());

    moveMouse(link, QPoint(2, 2));
    QVERIFY(handCursor());
    // The hand is the application's: it stays over other controls and windows.
    moveMouse(link, QPoint(4, 3));
    moveMouse(controls::find<QPushButton>(&about, "SpeedButton1"), QPoint(5, 5));
    moveMouse(&main, QPoint(5, 5));
    QVERIFY(handCursor());
    // The window's own surface takes it back, once.
    moveMouse(controls::client(&about), QPoint(300, 230));
    // No override at all may be left after a single move over the window's surface, which shows
    // that setting and restoring came in equal number.
    QVERIFY(!QApplication::overrideCursor());

    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(prompts.count(ScriptedPrompts::Kind::Url), 1);
    QCOMPARE(prompts.last(ScriptedPrompts::Kind::Url)->text, QString::fromLatin1(zor::settings::HomePageUrl));

    // A closed window leaves no hand behind.
    moveMouse(link, QPoint(2, 2));
    // This time the window closes with the hand still set. The override belongs to the
    // application, so nothing but the window's own closing code would take it back here.
    about.closeWindow();
    QVERIFY(!QApplication::overrideCursor());
}

void TestHelpWindows::donationTextAndButtons()
{
    ScriptedPrompts prompts;
    WindowSet set(prompts);
    DonationWindow& donation = set.donationWindow();
    // The window keeps one size, so it offers no maximize button.
    QVERIFY(!(donation.windowFlags() & Qt::WindowMaximizeButtonHint));
    set.mainWindow().showDonation();
    QVERIFY(donation.isVisible());
    QCOMPARE(donation.palette().color(QPalette::Window), QColor(Qt::white));
    // The white palette alone is only a colour; with this flag Qt fills the widget with it before
    // painting.
    QVERIFY(donation.autoFillBackground());
    const QPlainTextEdit* requestText = controls::find<QPlainTextEdit>(&donation, "Memo1");
    // The text is a notice and not an input: disabled, and passed over by the Tab key.
    QVERIFY(!requestText->isEnabled());
    QCOMPARE(requestText->focusPolicy(), Qt::NoFocus);
    // The blanks at the line ends are part of the stored text and are compared too. The
    // parentheses are needed because the commas inside the braces would otherwise split the
    // macro's arguments.
    QCOMPARE(requestText->toPlainText().split(u'\n'),
             (QStringList{"You want donate to support this ", "programm?",
                          "Go to our original page and press the ", "bottom left PayPal donation button and ",
                          "donate."}));

    QTest::mouseClick(controls::find<QPushButton>(&donation, "SpeedButton1"), Qt::LeftButton);
    QCOMPARE(prompts.count(ScriptedPrompts::Kind::Url), 1);
    QCOMPARE(prompts.last(ScriptedPrompts::Kind::Url)->text, QString::fromLatin1(zor::settings::HomePageUrl));
    // Opening the page leaves the window up; the other button closes it.
    QVERIFY(donation.isVisible());
    QTest::mouseClick(controls::find<QPushButton>(&donation, "SpeedButton2"), Qt::LeftButton);
    QVERIFY(!donation.isVisible());
}

void TestHelpWindows::missingPicturesLeaveAnEmptyFrame()
{
    // A picture that is not there leaves a frame and no message.
    ScriptedPrompts prompts;
    // The resource path names nothing, so the box must cope without a picture while keeping the
    // size it was given.
    PictureBox box(QStringLiteral(":/no/such/picture.jpg"), QSize(30, 20));
    box.show();
    QVERIFY(box.picture().isNull());
    QVERIFY(box.frameWidth() > 0);
    QCOMPARE(box.size(), QSize(30, 20));
    QCOMPARE(prompts.records.size(), 0);

    // The windows' own pictures: shown when present, a frame otherwise.
    WindowSet set(prompts);
    set.mainWindow().showAbout();
    set.mainWindow().showDonation();
    PictureBox* artwork = controls::find<PictureBox>(&set.aboutWindow(), "Image1");
    PictureBox* donateImage = controls::find<PictureBox>(&set.donationWindow(), "Image1");
    for (PictureBox* picture : {artwork, donateImage}) {
        // The test holds with the picture resources built in or left out. QFile also understands
        // resource paths, so the file's presence decides which of the two outcomes is expected.
        const bool present = QFile::exists(picture->resource());
        QCOMPARE(!picture->picture().isNull(), present);
        // The picture has to match its box exactly, so it is neither cropped nor surrounded by a
        // gap.
        if (present) QCOMPARE(picture->picture().size(), picture->size());
    }
    // The boxes keep these sizes with or without a picture, so the layout around them does not
    // move.
    QCOMPARE(artwork->size(), QSize(266, 266));
    QCOMPARE(donateImage->size(), QSize(114, 31));
    QCOMPARE(prompts.records.size(), 0);
}

void TestHelpWindows::textsFitTheirPlaces()
{
    ScriptedPrompts prompts;
    // These windows stand alone, without a WindowSet, because only their layout is measured.
    FaqWindow faq(prompts);
    AboutWindow about(prompts);
    DonationWindow donation(prompts);
    // Buttons of fixed size hold their captions with room for the frame.
    for (ZorWindow* window : std::initializer_list<ZorWindow*>{&faq, &about, &donation}) {
        // The controls exist only once the window is built; without this the loops below would
        // find nothing and pass.
        window->ensureBuilt();
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            // Eight pixels are set aside for the frame on both sides: a button 73 wide can take a
            // caption of at most 65.
            const int needed = button->fontMetrics().horizontalAdvance(button->text()) + 8;
            QVERIFY2(needed <= button->width(),
                     qPrintable(window->objectName() + "." + button->objectName()));
            QVERIFY(button->fontMetrics().height() + 4 <= button->height());
        }
        // Labels stay inside the window (the FAQ's arrow only shows with an answer).
        for (QLabel* label : window->findChildren<QLabel*>()) {
            // The windows are not shown yet, so isVisible() would be false for every label.
            // isHidden() tells apart those that were hidden on purpose.
            if (label->isHidden()) continue;
            QVERIFY2(controls::client(window)->rect().contains(label->geometry()),
                     qPrintable(window->objectName() + "." + label->objectName()));
            // A wrapping label may ask for more width than it has and use several lines, so its
            // width says nothing; the note is measured by its height below.
            if (!label->wordWrap())
                QVERIFY2(label->sizeHint().width() <= label->width() || label->text().isEmpty(),
                         qPrintable(window->objectName() + "." + label->objectName()));
        }
    }
    // The note fits its three lines, the arrow its box.
    const QLabel* noteLabel = controls::find<QLabel>(&about, "Label3");
    // Three lines in 39 pixels leave 13 for each. A larger font or a longer text goes beyond that.
    QVERIFY(noteLabel->heightForWidth(noteLabel->width()) <= 39);
    const QLabel* arrowLabel = controls::find<QLabel>(&faq, "Label1");
    QVERIFY(arrowLabel->fontMetrics().horizontalAdvance(arrowLabel->text()) <= arrowLabel->width());
    // The five questions show whole in the list without scrolling.
    faq.showWindow();
    QListWidget* list = questionList(faq);
    for (int row = 0; row < list->count(); ++row) {
        const QRect item = list->visualItemRect(list->item(row));
        // The whole rectangle must lie within the viewport; a row that is partly cut off would
        // already need scrolling.
        QVERIFY(list->viewport()->rect().contains(item));
        QVERIFY(list->fontMetrics().horizontalAdvance(list->item(row)->text()) < item.width());
    }
    // Each stored line of the donation request keeps a line of its own.
    donation.showWindow();
    const QPlainTextEdit* memo = controls::find<QPlainTextEdit>(&donation, "Memo1");
    // The document keeps a margin on the left and on the right, so the usable width is the
    // viewport's less two margins.
    const int room = memo->viewport()->width() - 2 * int(memo->document()->documentMargin());
    for (const QString& line : memo->toPlainText().split(u'\n'))
        QVERIFY2(memo->fontMetrics().horizontalAdvance(line.trimmed()) <= room,
                 qPrintable(QStringLiteral("%1: %2 > %3")
                                .arg(line)
                                .arg(memo->fontMetrics().horizontalAdvance(line.trimmed()))
                                .arg(room)));
}

// Widgets need a full QApplication, which this macro creates before the tests run.
QTEST_MAIN(TestHelpWindows)
#include "tst_helpwindows.moc"
