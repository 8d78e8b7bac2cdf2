#include "help/AboutWindow.h"

#include "HelpButton.h"
#include "PictureBox.h"
#include "common/LayoutFont.h"
#include "common/Prompts.h"
#include "common/Settings.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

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

AboutWindow::AboutWindow(Prompts& prompts)
    : ZorWindow(Frame::ToolNoTopmost, prompts)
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

AboutWindow::Contents& AboutWindow::contents()
{
    ensureBuilt();
    return *m_contents;
}

void AboutWindow::buildContents()
{
    m_contents = std::make_unique<Contents>();
    auto* artwork = new PictureBox(QStringLiteral(":/assets/help/about.jpg"), QSize(266, 266), client());
    artwork->setObjectName(QStringLiteral("Image1"));
    artwork->move(8, 8);

    QLabel* nameLabel = makeLabel(client(), "Label4", QStringLiteral("ZOR - World"), QPoint(336, 16));
    nameLabel->setFont(layoutFont(32, true));
    nameLabel->adjustSize();

    auto* noteLabel = new QLabel(QStringLiteral("ZOR-World was made in April 2008 by the ZOR-World Team. "
                                                "It is freeware: free to download and free to use."),
                                 client());
    noteLabel->setObjectName(QStringLiteral("Label3"));
    noteLabel->setWordWrap(true);
    noteLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    noteLabel->setGeometry(288, 72, 270, 39);

    m_contents->versionLabel = makeLabel(client(), "Label1", QString(), QPoint(288, 128));
    makeLabel(client(), "Label5", QStringLiteral("ZOR-World is a fan program and not part of ZOR-Online."),
              QPoint(288, 144));

    const QUrl home(QString::fromLatin1(zor::settings::HomePageUrl));
    QLabel* homePageLink = makeLabel(client(), "Label6", shownAddress(home), QPoint(288, 160));
    m_contents->homePageLink = homePageLink;
    QPalette link = homePageLink->palette();
    link.setColor(QPalette::WindowText, QColor(0, 0, 255));
    homePageLink->setPalette(link);
    homePageLink->setToolTip(home.toString());
    homePageLink->setAccessibleName(shownAddress(home));
    homePageLink->setAccessibleDescription(QStringLiteral("Opens the home page in the web browser"));

    makeLabel(client(), "Label2", QStringLiteral("Author: the ZOR-World Team"), QPoint(288, 176));

    auto* rule = new QFrame(client());
    rule->setObjectName(QStringLiteral("Shape1"));
    rule->setGeometry(288, 200, 281, 1);
    rule->setAutoFillBackground(true);
    QPalette black = rule->palette();
    black.setColor(QPalette::Window, QColor(0, 0, 0));
    rule->setPalette(black);

    QPushButton* okButton =
        makeHelpButton(client(), "SpeedButton1", QStringLiteral("OK"), QRect(288, 248, 73, 25));
    QPushButton* donationButton =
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

void AboutWindow::setVersionText(const QString& text)
{
    QLabel* label = contents().versionLabel;
    label->setText(text);
    label->adjustSize();
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event)
{
    QLabel* homePageLink = m_contents ? m_contents->homePageLink : nullptr;
    if (homePageLink && watched == homePageLink) {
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
    openWebPage(prompts(), this, QUrl(QString::fromLatin1(zor::settings::HomePageUrl)));
}

void AboutWindow::dismiss()
{
    closeWindow();
}

void AboutWindow::openDonation()
{
    emit donationRequested();
    closeWindow();
}

void AboutWindow::handleClose()
{
    // Once the window is gone the pointer can no longer pass over it, so the
    // hand must not outlive it.
    restoreCursor();
}
