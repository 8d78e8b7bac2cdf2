// The FAQ, about and donation windows through their real widgets: answers,
// web buttons, the window following its visible controls, the version label,
// the link cursor, and texts that fit their fixed places.

#include "ScriptedPrompts.h"
#include "common/Settings.h"
#include "help/AboutWindow.h"
#include "help/DonationWindow.h"
#include "help/FaqAnswers.h"
#include "help/FaqWindow.h"
#include "help/PictureBox.h"
#include "shell/AllWindows.h"
#include "shell/MainWindow.h"
#include "shell/WindowSet.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

void choose(int row)
{
    QListWidget* list = faqWindow->questionList;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

QStringList answerLines()
{
    return faqWindow->answerText->toPlainText().split(u'\n');
}

// What the player sees of the FAQ window's answer area.
struct AnswerArea {
    bool arrow, answer, forum, contact;
};

void checkAnswerArea(const AnswerArea& expected)
{
    QCOMPARE(faqWindow->arrowLabel->isVisible(), expected.arrow);
    QCOMPARE(faqWindow->answerText->isVisible(), expected.answer);
    QCOMPARE(faqWindow->forumButton->isVisible(), expected.forum);
    QCOMPARE(faqWindow->contactButton->isVisible(), expected.contact);
    QVERIFY(faqWindow->questionList->isVisible());
    QVERIFY(faqWindow->closeButton->isVisible());
}

// Only the list (217 x 73 at the top left) and Close (73 x 22 at 88, 320).
const QSize QuestionsOnly(217, 342);
const QSize WithAnswer(561, 369);

void moveMouse(QWidget* widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

bool handCursor()
{
    return QApplication::overrideCursor() &&
           QApplication::overrideCursor()->shape() == Qt::PointingHandCursor;
}

} // namespace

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
    ScriptedPrompts prompts;
    WindowSet set;
    mainWindow->showFaq();
    QVERIFY(faqWindow->isVisible());
    QCOMPARE(faqWindow->questionList->count(), 5);
    QCOMPARE(faqWindow->questionList->item(row)->text(), question);
    checkAnswerArea({false, false, false, false});
    QCOMPARE(faqWindow->clientSize(), QuestionsOnly);

    choose(row);
    QCOMPARE(answerLines(), lines);
    QCOMPARE(faqWindow->clientSize(), WithAnswer);
    // Choosing a question from another one's answer replaces the answer.
    choose(row == 0 ? 1 : 0);
    choose(row);
    QCOMPARE(answerLines(), lines);

    // Without a chosen question there is no answer to give.
    faqWindow->questionList->clearSelection();
    faqWindow->showAnswer();
    QCOMPARE(answerLines(), QStringList{"Wrong selection!"});
}

void TestHelpWindows::webButtonsOnlyForProblems()
{
    ScriptedPrompts prompts;
    WindowSet set;
    mainWindow->showFaq();
    choose(3);
    checkAnswerArea({true, true, true, true});
    QTest::mouseClick(faqWindow->forumButton, Qt::LeftButton);
    QTest::mouseClick(faqWindow->contactButton, Qt::LeftButton);
    QCOMPARE(prompts.count(ScriptedPrompts::Kind::Url), 2);
    QCOMPARE(prompts.records.at(0).text, QString::fromLatin1(zor::settings::ForumUrl));
    QCOMPARE(prompts.records.at(1).text, QString::fromLatin1(zor::settings::ContactFormUrl));

    // Every other question hides them again, by mouse or by the arrow keys.
    for (int row : {0, 1, 2, 4}) {
        choose(3);
        choose(row);
        checkAnswerArea({true, true, false, false});
    }
    choose(2);
    QTest::keyClick(faqWindow->questionList, Qt::Key_Down);
    QCOMPARE(answerLines(), zor::faqAnswer(3));
    checkAnswerArea({true, true, true, true});
    QTest::keyClick(faqWindow->questionList, Qt::Key_Down);
    checkAnswerArea({true, true, false, false});
    QCOMPARE(answerLines().size(), 25);
    QCOMPARE(prompts.count(ScriptedPrompts::Kind::Url), 2);
}

void TestHelpWindows::firstKeyChoosesTheFirstQuestion()
{
    ScriptedPrompts prompts;
    WindowSet set;
    mainWindow->showFaq();
    QListWidget* list = faqWindow->questionList;
    // The list takes the focus as the window opens; that chooses nothing.
    QApplication::setActiveWindow(faqWindow);
    list->setFocus(Qt::ActiveWindowFocusReason);
    QFocusEvent focusIn(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(list, &focusIn);
    checkAnswerArea({false, false, false, false});
    QCOMPARE(faqWindow->clientSize(), QuestionsOnly);
    QVERIFY(list->selectedItems().isEmpty());

    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->selectedItems().size(), 1);
    QCOMPARE(list->row(list->selectedItems().first()), 0);
    QCOMPARE(answerLines(), zor::faqAnswer(0));
    checkAnswerArea({true, true, false, false});
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(answerLines(), zor::faqAnswer(1));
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
    prompts.browserAvailable = false;
    WindowSet set;
    QString address = QString::fromLatin1(zor::settings::HomePageUrl);
    if (page == QLatin1String("donation")) {
        mainWindow->showDonation();
        QTest::mouseClick(donationWindow->homePageButton, Qt::LeftButton);
    } else if (page == QLatin1String("about")) {
        mainWindow->showAbout();
        QTest::mouseClick(aboutWindow->homePageLink, Qt::LeftButton, {}, QPoint(3, 3));
    } else {
        address = QString::fromLatin1(zor::settings::ForumUrl);
        mainWindow->showFaq();
        choose(3);
        QTest::mouseClick(faqWindow->forumButton, Qt::LeftButton);
    }
    QCOMPARE(prompts.count(ScriptedPrompts::Kind::Url), 1);
    QCOMPARE(prompts.count(ScriptedPrompts::Kind::Message), 1);
    QVERIFY2(prompts.last(ScriptedPrompts::Kind::Message)->text.contains(address),
             qPrintable(prompts.last(ScriptedPrompts::Kind::Message)->text));

    // With a browser nothing more is said.
    prompts.browserAvailable = true;
    prompts.clear();
    if (page == QLatin1String("donation"))
        QTest::mouseClick(donationWindow->homePageButton, Qt::LeftButton);
    else if (page == QLatin1String("forum"))
        QTest::mouseClick(faqWindow->forumButton, Qt::LeftButton);
    else
        QTest::mouseClick(aboutWindow->homePageLink, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(prompts.records.size(), 1);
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
    WindowSet set;
    mainWindow->showFaq();
    choose(3);
    if (titleBar)
        faqWindow->close();
    else
        QTest::mouseClick(faqWindow->closeButton, Qt::LeftButton);
    QVERIFY(!faqWindow->isVisible());

    mainWindow->showFaq();
    checkAnswerArea({false, false, false, false});
    QCOMPARE(faqWindow->clientSize(), QuestionsOnly);
    // The last answer and choice wait, hidden, until a question is chosen.
    QCOMPARE(faqWindow->questionList->currentRow(), 3);
    QCOMPARE(answerLines(), zor::faqAnswer(3));
    // Choosing the same question again brings the answer back.
    choose(3);
    checkAnswerArea({true, true, true, true});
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
    WindowSet set;
    aboutWindow->ensureBuilt();
    QVERIFY(aboutWindow->versionLabel->text().isEmpty());
    for (int i = 0; i < 2; ++i) {
        if (tray)
            mainWindow->showAbout();
        else
            mainWindow->showAbout();
        QVERIFY(aboutWindow->isVisible());
        QCOMPARE(aboutWindow->versionLabel->text(), QStringLiteral("Version 1.2"));
        QVERIFY(aboutWindow->versionLabel->width() >= aboutWindow->versionLabel->sizeHint().width());
    }
    // Also after the window was closed in between.
    QTest::mouseClick(aboutWindow->okButton, Qt::LeftButton);
    QVERIFY(!aboutWindow->isVisible());
    mainWindow->showAbout();
    QCOMPARE(aboutWindow->versionLabel->text(), QStringLiteral("Version 1.2"));
}

void TestHelpWindows::donationButtonLeavesOnlyTheDonationWindow()
{
    ScriptedPrompts prompts;
    WindowSet set;
    mainWindow->showAbout();
    QTest::mouseClick(aboutWindow->donationButton, Qt::LeftButton);
    QVERIFY(!aboutWindow->isVisible());
    QVERIFY(donationWindow->isVisible());
    QCOMPARE(prompts.records.size(), 0);
}

void TestHelpWindows::linkCursorAndHomePage()
{
    ScriptedPrompts prompts;
    WindowSet set;
    mainWindow->showAbout();
    QLabel* link = aboutWindow->homePageLink;
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // The address as a player reads it: no scheme, no closing slash.
    const QUrl home(QString::fromLatin1(zor::settings::HomePageUrl));
    QVERIFY(link->text().startsWith(home.host()));
    QVERIFY(!link->text().contains(QLatin1String("//")) && !link->text().endsWith(u'/'));
    QVERIFY(!handCursor());

    moveMouse(link, QPoint(2, 2));
    QVERIFY(handCursor());
    // The hand is the application's: it stays over other controls and windows.
    moveMouse(link, QPoint(4, 3));
    moveMouse(aboutWindow->okButton, QPoint(5, 5));
    moveMouse(mainWindow, QPoint(5, 5));
    QVERIFY(handCursor());
    // The window's own surface takes it back, once.
    moveMouse(aboutWindow->client(), QPoint(300, 230));
    QVERIFY(!QApplication::overrideCursor());

    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(prompts.count(ScriptedPrompts::Kind::Url), 1);
    QCOMPARE(prompts.last(ScriptedPrompts::Kind::Url)->text, QString::fromLatin1(zor::settings::HomePageUrl));

    // A closed window leaves no hand behind.
    moveMouse(link, QPoint(2, 2));
    aboutWindow->closeWindow();
    QVERIFY(!QApplication::overrideCursor());
}

void TestHelpWindows::donationTextAndButtons()
{
    ScriptedPrompts prompts;
    WindowSet set;
    QVERIFY(!(donationWindow->windowFlags() & Qt::WindowMaximizeButtonHint));
    mainWindow->showDonation();
    QVERIFY(donationWindow->isVisible());
    QCOMPARE(donationWindow->palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(donationWindow->autoFillBackground());
    QVERIFY(!donationWindow->requestText->isEnabled());
    QCOMPARE(donationWindow->requestText->focusPolicy(), Qt::NoFocus);
    QCOMPARE(donationWindow->requestText->toPlainText().split(u'\n'),
             (QStringList{"You want donate to support this ", "programm?",
                          "Go to our original page and press the ", "bottom left PayPal donation button and ",
                          "donate."}));

    QTest::mouseClick(donationWindow->homePageButton, Qt::LeftButton);
    QCOMPARE(prompts.count(ScriptedPrompts::Kind::Url), 1);
    QCOMPARE(prompts.last(ScriptedPrompts::Kind::Url)->text, QString::fromLatin1(zor::settings::HomePageUrl));
    QVERIFY(donationWindow->isVisible());
    QTest::mouseClick(donationWindow->closeButton, Qt::LeftButton);
    QVERIFY(!donationWindow->isVisible());
}

void TestHelpWindows::missingPicturesLeaveAnEmptyFrame()
{
    // A picture that is not there leaves a frame and no message.
    ScriptedPrompts prompts;
    PictureBox box(QStringLiteral(":/no/such/picture.jpg"), QSize(30, 20));
    box.show();
    QVERIFY(box.picture().isNull());
    QVERIFY(box.frameWidth() > 0);
    QCOMPARE(box.size(), QSize(30, 20));
    QCOMPARE(prompts.records.size(), 0);

    // The windows' own pictures: shown when present, a frame otherwise.
    WindowSet set;
    mainWindow->showAbout();
    mainWindow->showDonation();
    for (PictureBox* picture : {aboutWindow->artwork, donationWindow->donateImage}) {
        const bool present = QFile::exists(picture->resource());
        QCOMPARE(!picture->picture().isNull(), present);
        if (present) QCOMPARE(picture->picture().size(), picture->size());
    }
    QCOMPARE(aboutWindow->artwork->size(), QSize(266, 266));
    QCOMPARE(donationWindow->donateImage->size(), QSize(114, 31));
    QCOMPARE(prompts.records.size(), 0);
}

void TestHelpWindows::textsFitTheirPlaces()
{
    ScriptedPrompts prompts;
    WindowSet set;
    // Buttons of fixed size hold their captions with room for the frame.
    for (ZorWindow* window : std::initializer_list<ZorWindow*>{faqWindow, aboutWindow, donationWindow}) {
        window->ensureBuilt();
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            const int needed = button->fontMetrics().horizontalAdvance(button->text()) + 8;
            QVERIFY2(needed <= button->width(),
                     qPrintable(window->objectName() + "." + button->objectName()));
            QVERIFY(button->fontMetrics().height() + 4 <= button->height());
        }
        // Labels stay inside the window (the FAQ's arrow only shows with an answer).
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->isHidden()) continue;
            QVERIFY2(window->client()->rect().contains(label->geometry()),
                     qPrintable(window->objectName() + "." + label->objectName()));
            if (!label->wordWrap())
                QVERIFY2(label->sizeHint().width() <= label->width() || label->text().isEmpty(),
                         qPrintable(window->objectName() + "." + label->objectName()));
        }
    }
    // The note fits its three lines, the arrow its box.
    QVERIFY(aboutWindow->noteLabel->heightForWidth(aboutWindow->noteLabel->width()) <= 39);
    QVERIFY(faqWindow->arrowLabel->fontMetrics().horizontalAdvance(faqWindow->arrowLabel->text()) <=
            faqWindow->arrowLabel->width());
    // The five questions show whole in the list without scrolling.
    faqWindow->showWindow();
    QListWidget* list = faqWindow->questionList;
    for (int row = 0; row < list->count(); ++row) {
        const QRect item = list->visualItemRect(list->item(row));
        QVERIFY(list->viewport()->rect().contains(item));
        QVERIFY(list->fontMetrics().horizontalAdvance(list->item(row)->text()) < item.width());
    }
    // Each stored line of the donation request keeps a line of its own.
    donationWindow->showWindow();
    const QPlainTextEdit* memo = donationWindow->requestText;
    const int room = memo->viewport()->width() - 2 * int(memo->document()->documentMargin());
    for (const QString& line : memo->toPlainText().split(u'\n'))
        QVERIFY2(memo->fontMetrics().horizontalAdvance(line.trimmed()) <= room,
                 qPrintable(QStringLiteral("%1: %2 > %3")
                                .arg(line)
                                .arg(memo->fontMetrics().horizontalAdvance(line.trimmed()))
                                .arg(room)));
}

QTEST_MAIN(TestHelpWindows)
#include "tst_helpwindows.moc"
