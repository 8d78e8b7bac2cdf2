#include "help/FaqWindow.h"

#include "FaqAnswers.h"
#include "HelpButton.h"
#include "common/LayoutFont.h"
#include "common/Prompts.h"
#include "common/Settings.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

FaqWindow* faqWindow = nullptr;

namespace {

// The window before the first answer: the bounds of the question list and the
// Close button.
constexpr QSize QuestionsOnly(217, 342);

} // namespace

FaqWindow::FaqWindow()
    : ZorWindow(Frame::ToolNoTopmost)
{
    setObjectName(QStringLiteral("faq"));
    setWindowTitle(QStringLiteral("Answers on questions"));
    setFont(layoutFont(11));
    // The size the controls give it once built, the first time they are needed.
    setClientSize(QuestionsOnly.width(), QuestionsOnly.height());
    deferContents();
}

void FaqWindow::buildContents()
{
    // The size of the layout with every control showing; the window shrinks
    // to its visible controls below.
    setClientSize(561, 369);

    questionList = new QListWidget(client());
    questionList->setObjectName(QStringLiteral("ListBox1"));
    questionList->setGeometry(0, 0, 217, 73);
    questionList->setUniformItemSizes(true);
    questionList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    questionList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (const QString& question : zor::faqQuestions()) {
        auto* item = new QListWidgetItem(question, questionList);
        item->setSizeHint(QSize(0, 13));
    }
    // A click chooses a question, also the one already selected; the arrow
    // keys choose by moving the selection. A click on another row brings both
    // signals, and showing the same answer twice changes nothing. Only a
    // chosen question shows an answer: the list taking the focus does not.
    connect(questionList, &QListWidget::itemClicked, this, &FaqWindow::showAnswer);
    connect(questionList, &QListWidget::itemSelectionChanged, this, [this] {
        if (!questionList->selectedItems().isEmpty()) showAnswer();
    });
    questionList->installEventFilter(this);

    arrowLabel = new QLabel(QStringLiteral("=>"), client());
    arrowLabel->setObjectName(QStringLiteral("Label1"));
    // The arrow's two signs are wide in some faces: keep them inside their box.
    QFont arrow = layoutFont(24);
    while (QFontMetrics(arrow).horizontalAdvance(arrowLabel->text()) > 28 && arrow.pixelSize() > 14)
        arrow.setPixelSize(arrow.pixelSize() - 1);
    arrowLabel->setFont(arrow);
    arrowLabel->setGeometry(216, 20, 28, 29);
    arrowLabel->setAlignment(Qt::AlignCenter);
    arrowLabel->hide();

    answerText = new QPlainTextEdit(client());
    answerText->setObjectName(QStringLiteral("Memo1"));
    answerText->setGeometry(248, 0, 313, 369);
    answerText->setReadOnly(true);
    answerText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    answerText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    answerText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    answerText->hide();

    closeButton = makeHelpButton(client(), "SpeedButton1", QStringLiteral("Close"), QRect(88, 320, 73, 22));
    forumButton =
        makeHelpButton(client(), "SpeedButton2", QStringLiteral("To the forum"), QRect(24, 264, 73, 25));
    contactButton = makeHelpButton(client(), "SpeedButton3", QStringLiteral("To the contact form"),
                                   QRect(112, 264, 113, 25));
    forumButton->hide();
    contactButton->hide();
    connect(closeButton, &QPushButton::clicked, this, &FaqWindow::dismiss);
    connect(forumButton, &QPushButton::clicked, this, &FaqWindow::openForum);
    connect(contactButton, &QPushButton::clicked, this, &FaqWindow::openContactForm);

    fitClientToChildren();
}

bool FaqWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Before the first pick the list has no selected question, though it may
    // have a current row from taking the focus: the first arrow key chooses
    // the first question, not the one after the current row.
    if (watched == questionList && event->type() == QEvent::KeyPress &&
        questionList->selectedItems().isEmpty() && questionList->count() > 0) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_Home || key == Qt::Key_PageUp) {
            questionList->setCurrentRow(0);
            return true;
        }
    }
    return ZorWindow::eventFilter(watched, event);
}

void FaqWindow::showAnswer()
{
    ensureBuilt();
    arrowLabel->show();
    answerText->show();
    forumButton->hide();
    contactButton->hide();
    answerText->clear();
    const QList<QListWidgetItem*> selected = questionList->selectedItems();
    const int row = selected.isEmpty() ? -1 : questionList->row(selected.first());
    if (row == zor::FaqProblemsRow) {
        forumButton->show();
        contactButton->show();
    }
    for (const QString& line : zor::faqAnswer(row))
        answerText->appendPlainText(line);
    answerText->moveCursor(QTextCursor::Start);
    fitClientToChildren();
}

void FaqWindow::dismiss()
{
    if (isBuilt()) {
        forumButton->hide();
        contactButton->hide();
    }
    closeWindow();
}

void FaqWindow::openForum()
{
    openWebPage(this, QUrl(QString::fromLatin1(zor::settings::ForumUrl)));
}

void FaqWindow::openContactForm()
{
    openWebPage(this, QUrl(QString::fromLatin1(zor::settings::ContactFormUrl)));
}

void FaqWindow::handleClose()
{
    // Controls not built yet are built in the state set below.
    if (!isBuilt()) return;
    arrowLabel->hide();
    answerText->hide();
    forumButton->hide();
    contactButton->hide();
    fitClientToChildren();
}
