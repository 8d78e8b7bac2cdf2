#include "help/AboutWindow.h"

#include "HelpButton.h"
#include "PictureBox.h"
#include "common/LayoutFont.h"
#include "common/Prompts.h"
#include "common/Settings.h"
#include "help/DonationWindow.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

AboutWindow* aboutWindow = nullptr;

namespace {

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QPoint at)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(at);
    label->adjustSize();
    return label;
}

// The home page as the link shows it: without the scheme and the closing slash.
QString shownAddress(const QUrl& url)
{
    QString shown = url.toString(QUrl::RemoveScheme | QUrl::RemoveUserInfo);
    if (shown.startsWith(QLatin1String("//"))) shown.remove(0, 2);
    if (shown.endsWith(u'/')) shown.chop(1);
    return shown;
}

} // namespace

AboutWindow::AboutWindow()
    : ZorWindow(Frame::ToolNoTopmost)
{
    setObjectName(QStringLiteral("infoZORWorld"));
    setWindowTitle(QStringLiteral("Info about ZOR-World"));
    setFont(layoutFont(11));
    setClientSize(592, 280);

    // The window's surface reports every pointer move, with or without a
    // button held: it takes the hand cursor back from the link.
    client()->setMouseTracking(true);
    setMouseTracking(true);
    client()->installEventFilter(this);
    // The picture, the texts and the buttons are built the first time they
    // are needed.
    deferContents();
}

void AboutWindow::buildContents()
{
    artwork = new PictureBox(QStringLiteral(":/assets/help/about.jpg"), QSize(266, 266), client());
    artwork->setObjectName(QStringLiteral("Image1"));
    artwork->move(8, 8);

    nameLabel = makeLabel(client(), "Label4", QStringLiteral("ZOR - World"), QPoint(336, 16));
    nameLabel->setFont(layoutFont(32, true));
    nameLabel->adjustSize();

    noteLabel = new QLabel(QStringLiteral("ZOR-World was made in April 2008 by the ZOR-World Team. "
                                          "It is freeware: free to download and free to use."),
                           client());
    noteLabel->setObjectName(QStringLiteral("Label3"));
    noteLabel->setWordWrap(true);
    noteLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    noteLabel->setGeometry(288, 72, 270, 39);

    versionLabel = makeLabel(client(), "Label1", QString(), QPoint(288, 128));
    noticeLabel =
        makeLabel(client(), "Label5",
                  QStringLiteral("ZOR-World is a fan program and not part of ZOR-Online."), QPoint(288, 144));

    const QUrl home(QString::fromLatin1(zor::settings::HomePageUrl));
    homePageLink = makeLabel(client(), "Label6", shownAddress(home), QPoint(288, 160));
    QPalette link = homePageLink->palette();
    link.setColor(QPalette::WindowText, QColor(0, 0, 255));
    homePageLink->setPalette(link);
    homePageLink->setToolTip(home.toString());
    homePageLink->setAccessibleName(shownAddress(home));
    homePageLink->setAccessibleDescription(QStringLiteral("Opens the home page in the web browser"));

    authorLabel =
        makeLabel(client(), "Label2", QStringLiteral("Author: the ZOR-World Team"), QPoint(288, 176));

    rule = new QFrame(client());
    rule->setObjectName(QStringLiteral("Shape1"));
    rule->setGeometry(288, 200, 281, 1);
    rule->setAutoFillBackground(true);
    QPalette black = rule->palette();
    black.setColor(QPalette::Window, QColor(0, 0, 0));
    rule->setPalette(black);

    okButton = makeHelpButton(client(), "SpeedButton1", QStringLiteral("OK"), QRect(288, 248, 73, 25));
    donationButton =
        makeHelpButton(client(), "SpeedButton2", QStringLiteral("Donation"), QRect(368, 248, 73, 25));
    connect(okButton, &QPushButton::clicked, this, &AboutWindow::dismiss);
    connect(donationButton, &QPushButton::clicked, this, &AboutWindow::openDonation);

    // The link reports every pointer move too.
    homePageLink->setMouseTracking(true);
    homePageLink->installEventFilter(this);
}

AboutWindow::~AboutWindow()
{
    if (m_handCursor) QApplication::restoreOverrideCursor();
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == homePageLink) {
        if (event->type() == QEvent::MouseMove) {
            showLinkCursor();
            return true; // not on to the window's surface below
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton &&
                homePageLink->rect().contains(mouse->position().toPoint()))
                openHomePage();
        }
    } else if (watched == client() && event->type() == QEvent::MouseMove) {
        restoreCursor();
    }
    return ZorWindow::eventFilter(watched, event);
}

void AboutWindow::showLinkCursor()
{
    // The hand is set for the whole application, as a link does; it stays
    // until the pointer passes over the window's own surface again.
    if (m_handCursor) return;
    QApplication::setOverrideCursor(Qt::PointingHandCursor);
    m_handCursor = true;
}

void AboutWindow::restoreCursor()
{
    if (!m_handCursor) return;
    QApplication::restoreOverrideCursor();
    m_handCursor = false;
}

void AboutWindow::openHomePage()
{
    openWebPage(this, QUrl(QString::fromLatin1(zor::settings::HomePageUrl)));
}

void AboutWindow::dismiss()
{
    closeWindow();
}

void AboutWindow::openDonation()
{
    if (donationWindow) donationWindow->showWindow();
    closeWindow();
}

void AboutWindow::handleClose()
{
    // Once the window is gone the pointer can no longer pass over it, so the
    // hand must not outlive it.
    restoreCursor();
}
