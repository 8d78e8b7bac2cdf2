/*
 * Shows a list of questions and, beside it, the answer to the chosen one. The constructor builds
 * every control at its final place, hides the answer controls and fits the window to the rest.
 * ListBox1Click then shows the arrow and the answer, adds the two link buttons for one particular
 * row and fits the window again. FormClose goes back to the small layout, so visibility has to be
 * settled before each call of fitClientToChildren().
 */
#include "Tfaq.h"

#include "FaqAnswers.h"
#include "HelpButton.h"
#include "shell/LayoutFont.h"
#include "shell/Prompts.h"
#include "shell/Settings.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

Tfaq::Tfaq()
    : ZorWindow(Frame::ToolNoTopmost)
{
    setObjectName(QStringLiteral("faq"));
    setWindowTitle(QStringLiteral("Answers on questions"));
    setFont(layoutFont(11));
    // The size of the layout with every control showing; the window shrinks
    // to its visible controls below.
    setClientSize(561, 369);

    ListBox1 = new QListWidget(client());
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(0, 0, 217, 73);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (const QString& question : zor::faqQuestions()) {
        // Passing the list as parent appends the item to it, and the list owns it from then on. At
        // 13 pixels a row, five rows take 65 of the list's 73.
        auto* item = new QListWidgetItem(question, ListBox1);
        item->setSizeHint(QSize(0, 13));
    }
    // A click chooses a question, also the one already selected; the arrow
    // keys choose by moving the selection. A click on another row brings both
    // signals, and showing the same answer twice changes nothing.
    connect(ListBox1, &QListWidget::itemClicked, this, &Tfaq::ListBox1Click);
    // Connected only after the list is filled, so filling it cannot call the handler while Label1
    // and Memo1 are still null.
    connect(ListBox1, &QListWidget::currentRowChanged, this, &Tfaq::ListBox1Click);

    Label1 = new QLabel(QStringLiteral("=>"), client());
    Label1->setObjectName(QStringLiteral("Label1"));
    // The arrow's two signs are wide in some faces: keep them inside their box.
    QFont arrow = layoutFont(24);
    // Shrinks the font one pixel at a time until the text fits the label's width of 28. It stops
    // at 14 pixels even if the text is still wider.
    while (QFontMetrics(arrow).horizontalAdvance(Label1->text()) > 28 && arrow.pixelSize() > 14)
        arrow.setPixelSize(arrow.pixelSize() - 1);
    Label1->setFont(arrow);
    Label1->setGeometry(216, 20, 28, 29);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->hide();

    Memo1 = new QPlainTextEdit(client());
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(248, 0, 313, 369);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->hide();

    SpeedButton1 = makeHelpButton(client(), "SpeedButton1", QStringLiteral("Close"), QRect(88, 320, 73, 22));
    SpeedButton2 =
        makeHelpButton(client(), "SpeedButton2", QStringLiteral("To the forum"), QRect(24, 264, 73, 25));
    SpeedButton3 = makeHelpButton(client(), "SpeedButton3", QStringLiteral("To the contact form"),
                                  QRect(112, 264, 113, 25));
    SpeedButton2->hide();
    SpeedButton3->hide();
    connect(SpeedButton1, &QPushButton::clicked, this, &Tfaq::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &Tfaq::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &Tfaq::SpeedButton3Click);

    // With the answer hidden, the visible controls reach 217 across (the list) and 342 down (the
    // Close button, 320 + 22). The answer box extends this to 561 by 369.
    fitClientToChildren();
}

void Tfaq::ListBox1Click()
{
    Label1->show();
    Memo1->show();
    // Hidden first and shown again only for the problems row, so moving from that row to another
    // takes the buttons away.
    SpeedButton2->hide();
    SpeedButton3->hide();
    Memo1->clear();
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    // With nothing selected, row is -1, and that value is also passed to faqAnswer().
    const int row = selected.isEmpty() ? -1 : ListBox1->row(selected.first());
    if (row == zor::FaqProblemsRow) {
        SpeedButton2->show();
        SpeedButton3->show();
    }
    for (const QString& line : zor::faqAnswer(row))
        Memo1->appendPlainText(line);
    // Appending can leave the view at the end of a long answer; this brings its first line back
    // into sight.
    Memo1->moveCursor(QTextCursor::Start);
    fitClientToChildren();
}

void Tfaq::SpeedButton1Click()
{
    SpeedButton2->hide();
    SpeedButton3->hide();
    Close();
}

void Tfaq::SpeedButton2Click()
{
    prompts().openUrl(QUrl(QString::fromLatin1(zor::settings::ForumUrl)));
}

void Tfaq::SpeedButton3Click()
{
    prompts().openUrl(QUrl(QString::fromLatin1(zor::settings::ContactFormUrl)));
}

// The text and the selection are left alone: the next choice clears the text, and a click on the
// row still selected shows its answer again.
void Tfaq::FormClose()
{
    Label1->hide();
    Memo1->hide();
    SpeedButton2->hide();
    SpeedButton3->hide();
    fitClientToChildren();
}
