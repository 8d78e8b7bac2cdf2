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

namespace {

// The window before the first answer: the bounds of the question list and the
// Close button.
constexpr QSize QuestionsOnly(217, 342);

} // namespace

FaqWindow::FaqWindow(Prompts& prompts)
    : ZorWindow(Frame::ToolNoTopmost, prompts)
{
    setObjectName(QStringLiteral("faq"));
    setWindowTitle(QStringLiteral("Answers on questions"));
    setFont(layoutFont(11));
    // The size the controls give it once built, the first time they are needed.
    setClientSize(QuestionsOnly.width(), QuestionsOnly.height());
    deferContents();
}

FaqWindow::Contents& FaqWindow::contents()
{
    ensureBuilt();
    return *m_contents;
}

void FaqWindow::buildContents()
{
    // The size of the layout with every control showing; the window shrinks
    // to its visible controls below.
    setClientSize(561, 369);
    m_contents = std::make_unique<Contents>();
    Contents& ui = *m_contents;

    ui.questionList = new QListWidget(client());
    ui.questionList->setObjectName(QStringLiteral("ListBox1"));
    ui.questionList->setGeometry(0, 0, 217, 73);
    ui.questionList->setUniformItemSizes(true);
    ui.questionList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui.questionList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (const QString& question : zor::faqQuestions()) {
        auto* item = new QListWidgetItem(question, ui.questionList);
        item->setSizeHint(QSize(0, 13));
    }
    // A click chooses a question, also the one already selected; the arrow
    // keys choose by moving the selection. A click on another row brings both
    // signals, and showing the same answer twice changes nothing. Only a
    // chosen question shows an answer: the list taking the focus does not.
    connect(ui.questionList, &QListWidget::itemClicked, this, &FaqWindow::showAnswer);
    connect(ui.questionList, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_contents->questionList->selectedItems().isEmpty()) showAnswer();
    });
    ui.questionList->installEventFilter(this);

    ui.arrowLabel = new QLabel(QStringLiteral("=>"), client());
    ui.arrowLabel->setObjectName(QStringLiteral("Label1"));
    // The arrow's two signs are wide in some faces: keep them inside their box.
    QFont arrow = layoutFont(24);
    while (QFontMetrics(arrow).horizontalAdvance(ui.arrowLabel->text()) > 28 && arrow.pixelSize() > 14)
        arrow.setPixelSize(arrow.pixelSize() - 1);
    ui.arrowLabel->setFont(arrow);
    ui.arrowLabel->setGeometry(216, 20, 28, 29);
    ui.arrowLabel->setAlignment(Qt::AlignCenter);
    ui.arrowLabel->hide();

    ui.answerText = new QPlainTextEdit(client());
    ui.answerText->setObjectName(QStringLiteral("Memo1"));
    ui.answerText->setGeometry(248, 0, 313, 369);
    ui.answerText->setReadOnly(true);
    ui.answerText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    ui.answerText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui.answerText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui.answerText->hide();

    QPushButton* closeButton =
        makeHelpButton(client(), "SpeedButton1", QStringLiteral("Close"), QRect(88, 320, 73, 22));
    ui.forumButton =
        makeHelpButton(client(), "SpeedButton2", QStringLiteral("To the forum"), QRect(24, 264, 73, 25));
    ui.contactButton = makeHelpButton(client(), "SpeedButton3", QStringLiteral("To the contact form"),
                                      QRect(112, 264, 113, 25));
    ui.forumButton->hide();
    ui.contactButton->hide();
    connect(closeButton, &QPushButton::clicked, this, &FaqWindow::dismiss);
    connect(ui.forumButton, &QPushButton::clicked, this, &FaqWindow::openForum);
    connect(ui.contactButton, &QPushButton::clicked, this, &FaqWindow::openContactForm);

    fitClientToChildren();
}

bool FaqWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Before the first pick the list has no selected question, though it may
    // have a current row from taking the focus: the first arrow key chooses
    // the first question, not the one after the current row.
    QListWidget* questionList = m_contents ? m_contents->questionList : nullptr;
    if (questionList && watched == questionList && event->type() == QEvent::KeyPress &&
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
    Contents& ui = contents();
    ui.arrowLabel->show();
    ui.answerText->show();
    ui.forumButton->hide();
    ui.contactButton->hide();
    ui.answerText->clear();
    const QList<QListWidgetItem*> selected = ui.questionList->selectedItems();
    const int row = selected.isEmpty() ? -1 : ui.questionList->row(selected.first());
    if (row == zor::FaqProblemsRow) {
        ui.forumButton->show();
        ui.contactButton->show();
    }
    for (const QString& line : zor::faqAnswer(row))
        ui.answerText->appendPlainText(line);
    ui.answerText->moveCursor(QTextCursor::Start);
    fitClientToChildren();
}

void FaqWindow::dismiss()
{
    if (isBuilt()) {
        contents().forumButton->hide();
        contents().contactButton->hide();
    }
    closeWindow();
}

void FaqWindow::openForum()
{
    openWebPage(prompts(), this, QUrl(QString::fromLatin1(zor::settings::ForumUrl)));
}

void FaqWindow::openContactForm()
{
    openWebPage(prompts(), this, QUrl(QString::fromLatin1(zor::settings::ContactFormUrl)));
}

void FaqWindow::handleClose()
{
    // Controls not built yet are built in the state set below.
    if (!isBuilt()) return;
    Contents& ui = contents();
    ui.arrowLabel->hide();
    ui.answerText->hide();
    ui.forumButton->hide();
    ui.contactButton->hide();
    fitClientToChildren();
}
