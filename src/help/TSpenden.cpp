/*
 * Shows a small window with a picture, a fixed request text and two buttons. The constructor
 * builds the controls inside client() and connects the buttons: one opens the home page through
 * prompts() and leaves the window open, the other closes it. FormCreate is a separate step that
 * the constructor does not call, so the maximise button goes only when that handler runs.
 */
#include "TSpenden.h"

#include "HelpButton.h"
#include "PictureBox.h"
#include "shell/LayoutFont.h"
#include "shell/Prompts.h"
#include "shell/Settings.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QUrl>

TSpenden::TSpenden()
    : ZorWindow(Frame::ToolNoTopmost)
{
    setObjectName(QStringLiteral("Spenden"));
    setWindowTitle(QStringLiteral("Donations - Paypal"));
    setFont(layoutFont(11));
    setClientSize(242, 214);

    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    // The controls share one centre line at x = 125: the picture 68 + 114 / 2, the text box 25 +
    // 200 / 2, the buttons 50 + 150 / 2 and 95 + 60 / 2. Changing a width means moving the left
    // edge too.
    Image1 = new PictureBox(QStringLiteral(":/assets/help/donate.png"), QSize(114, 31), client());
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->move(68, 8);

    Memo1 = new QPlainTextEdit(client());
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(25, 56, 200, 89);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setFocusPolicy(Qt::NoFocus);
    // Narrow margins, as the stored lines were measured for the box's width.
    Memo1->document()->setDocumentMargin(2);
    // The stored lines, each with its blanks.
    Memo1->setPlainText(QStringLiteral("You want donate to support this \n"
                                       "programm?\n"
                                       "Go to our original page and press the \n"
                                       "bottom left PayPal donation button and \n"
                                       "donate."));
    // Disabled, the box takes no typing or selection. With both scroll bars off as well, the text
    // has to fit the 200 by 89 box.
    Memo1->setEnabled(false);
    // A disabled box keeps the white page and readable grey text.
    QPalette memo = Memo1->palette();
    memo.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    memo.setColor(QPalette::Disabled, QPalette::Text, QColor(0x50, 0x50, 0x50));
    Memo1->setPalette(memo);

    SpeedButton1 = makeHelpButton(client(), "SpeedButton1", QStringLiteral("Donation on homepage"),
                                  QRect(50, 152, 150, 25));
    SpeedButton2 = makeHelpButton(client(), "SpeedButton2", QStringLiteral("Close"), QRect(95, 184, 60, 25));
    connect(SpeedButton1, &QPushButton::clicked, this, &TSpenden::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TSpenden::SpeedButton2Click);
}

void TSpenden::FormCreate()
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

void TSpenden::SpeedButton1Click()
{
    prompts().openUrl(QUrl(QString::fromLatin1(zor::settings::HomePageUrl)));
}

void TSpenden::SpeedButton2Click()
{
    Close();
}
