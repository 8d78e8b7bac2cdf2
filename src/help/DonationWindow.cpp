/*
 * Builds a small window with a picture, a disabled text box and two buttons, all placed at fixed
 * positions by the constructor. One button opens the home page and the other closes the window;
 * the window keeps no state of its own between clicks.
 */
#include "help/DonationWindow.h"

#include "HelpButton.h"
#include "PictureBox.h"
#include "common/LayoutFont.h"
#include "common/Prompts.h"
#include "common/Settings.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QUrl>

DonationWindow::DonationWindow(Prompts& prompts)
    : ZorWindow(Frame::ToolNoTopmost, prompts)
{
    setObjectName(QStringLiteral("Spenden"));
    setWindowTitle(QStringLiteral("Donations - Paypal"));
    setFont(layoutFont(11));
    setClientSize(242, 214);

    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    auto* donateImage = new PictureBox(QStringLiteral(":/assets/help/donate.png"), QSize(114, 31), client());
    donateImage->setObjectName(QStringLiteral("Image1"));
    donateImage->move(68, 8);

    auto* requestText = new QPlainTextEdit(client());
    requestText->setObjectName(QStringLiteral("Memo1"));
    requestText->setGeometry(25, 56, 200, 89);
    requestText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // With both bars off, text that outgrows the 89 pixels of height is cut off without a sign, so
    // a longer message needs a taller box.
    requestText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    requestText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    requestText->setFocusPolicy(Qt::NoFocus);
    // Narrow margins, as the stored lines were measured for the box's width.
    requestText->document()->setDocumentMargin(2);
    // The stored lines, each with its blanks.
    requestText->setPlainText(QStringLiteral("You want donate to support this \n"
                                             "programm?\n"
                                             "Go to our original page and press the \n"
                                             "bottom left PayPal donation button and \n"
                                             "donate."));
    requestText->setEnabled(false);
    // A disabled box keeps the white page and readable grey text.
    QPalette requestPalette = requestText->palette();
    // Qt draws a disabled widget from the Disabled colour group, so only that group is changed;
    // Base is the page behind the text.
    requestPalette.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    requestPalette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x50, 0x50, 0x50));
    requestText->setPalette(requestPalette);

    // The controls share the centre line x = 125: 50 + 150 / 2 here and 95 + 60 / 2 for the button
    // below. A new width needs a new left edge.
    QPushButton* homePageButton = makeHelpButton(
        client(), "SpeedButton1", QStringLiteral("Donation on homepage"), QRect(50, 152, 150, 25));
    QPushButton* closeButton =
        makeHelpButton(client(), "SpeedButton2", QStringLiteral("Close"), QRect(95, 184, 60, 25));
    connect(homePageButton, &QPushButton::clicked, this, &DonationWindow::openHomePage);
    connect(closeButton, &QPushButton::clicked, this, &DonationWindow::dismiss);
}

// Call this before the window is shown: changing a window flag makes Qt hide a visible window
// until it is shown again.
void DonationWindow::initialise()
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

// Leaves this window open; only dismiss() closes it from a button.
void DonationWindow::openHomePage()
{
    openWebPage(prompts(), this, QUrl(QString::fromLatin1(zor::settings::HomePageUrl)));
}

void DonationWindow::dismiss()
{
    closeWindow();
}
