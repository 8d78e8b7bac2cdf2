/*
 * Shows the program's information beside a picture, with the home page as a label that acts as a
 * link. The label has no click or hover signal in use here; an event filter on it and on client()
 * turns raw mouse events into calls of the handlers. Moving over the link sets an application-wide
 * hand cursor, and moving over the bare surface takes it back. m_handCursor records whether this
 * window's cursor is in force, so each set is matched by one restore, at the latest in FormClose
 * or the destructor.
 */
#include "TinfoZORWorld.h"

#include "HelpButton.h"
#include "PictureBox.h"
#include "TSpenden.h"
#include "shell/Forms.h"
#include "shell/LayoutFont.h"
#include "shell/Prompts.h"
#include "shell/Settings.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

namespace {

// The label is sized to its text once, here. No layout manages it, so a later change of text or
// font needs another adjustSize().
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
    // Removing the scheme leaves "//host/"; the next two steps make it "//host/" to "host/" to
    // "host". Just one closing slash is cut.
    QString shown = url.toString(QUrl::RemoveScheme | QUrl::RemoveUserInfo);
    if (shown.startsWith(QLatin1String("//"))) shown.remove(0, 2);
    if (shown.endsWith(u'/')) shown.chop(1);
    return shown;
}

} // namespace

TinfoZORWorld::TinfoZORWorld()
    : ZorWindow(Frame::ToolNoTopmost)
{
    setObjectName(QStringLiteral("infoZORWorld"));
    setWindowTitle(QStringLiteral("Info about ZOR-World"));
    setFont(layoutFont(11));
    setClientSize(592, 280);

    Image1 = new PictureBox(QStringLiteral(":/assets/help/about.jpg"), QSize(266, 266), client());
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->move(8, 8);

    Label4 = makeLabel(client(), "Label4", QStringLiteral("ZOR - World"), QPoint(336, 16));
    Label4->setFont(layoutFont(32, true));
    // The larger bold font came after makeLabel() had measured the text, so the size is taken
    // again.
    Label4->adjustSize();

    Label3 = new QLabel(QStringLiteral("ZOR-World was made in April 2008 by the ZOR-World Team. "
                                       "It is freeware: free to download and free to use."),
                        client());
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label3->setGeometry(288, 72, 270, 39);

    // Empty for now, and sized for no text: whoever sets the text must also adjust the size, or it
    // is cut off.
    Label1 = makeLabel(client(), "Label1", QString(), QPoint(288, 128));
    Label5 =
        makeLabel(client(), "Label5",
                  QStringLiteral("ZOR-World is a fan program and not part of ZOR-Online."), QPoint(288, 144));

    const QUrl home(QString::fromLatin1(zor::settings::HomePageUrl));
    Label6 = makeLabel(client(), "Label6", shownAddress(home), QPoint(288, 160));
    QPalette link = Label6->palette();
    link.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Label6->setPalette(link);
    Label6->setToolTip(home.toString());
    Label6->setAccessibleName(shownAddress(home));
    Label6->setAccessibleDescription(QStringLiteral("Opens the home page in the web browser"));

    Label2 = makeLabel(client(), "Label2", QStringLiteral("Author: the ZOR-World Team"), QPoint(288, 176));

    Shape1 = new QFrame(client());
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(288, 200, 281, 1);
    // The line is simply a frame one pixel high filled with its Window colour; without the
    // automatic fill that black would not be painted.
    Shape1->setAutoFillBackground(true);
    QPalette rule = Shape1->palette();
    rule.setColor(QPalette::Window, QColor(0, 0, 0));
    Shape1->setPalette(rule);

    SpeedButton1 = makeHelpButton(client(), "SpeedButton1", QStringLiteral("OK"), QRect(288, 248, 73, 25));
    SpeedButton2 =
        makeHelpButton(client(), "SpeedButton2", QStringLiteral("Donation"), QRect(368, 248, 73, 25));
    connect(SpeedButton1, &QPushButton::clicked, this, &TinfoZORWorld::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TinfoZORWorld::SpeedButton2Click);

    // The link and the window's surface report every pointer move, with or
    // without a button held.
    Label6->setMouseTracking(true);
    client()->setMouseTracking(true);
    setMouseTracking(true);
    // Moves and releases reach this window's handlers only through these filters. They go in last,
    // when Label6 exists for eventFilter() to compare with.
    Label6->installEventFilter(this);
    client()->installEventFilter(this);
}

TinfoZORWorld::~TinfoZORWorld()
{
    // The override cursor belongs to the application, not to this window, and would stay after the
    // window is destroyed.
    if (m_handCursor) QApplication::restoreOverrideCursor();
}

// Moves over the link are consumed. Passed on, they would reach client(), the label's parent, and
// FormMouseMove() would take the hand away at once. Other events continue to the base class, the
// release that opens the page included.
bool TinfoZORWorld::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label6) {
        if (event->type() == QEvent::MouseMove) {
            Label6MouseMove();
            return true; // not on to the window's surface below
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The widget that got the press also gets the release, even with the pointer elsewhere
            // by then. The check of the rectangle lets the user cancel by dragging off the link
            // before letting go.
            if (mouse->button() == Qt::LeftButton && Label6->rect().contains(mouse->position().toPoint()))
                Label6Click();
        }
    } else if (watched == client() && event->type() == QEvent::MouseMove) {
        FormMouseMove();
    }
    return ZorWindow::eventFilter(watched, event);
}

void TinfoZORWorld::Label6MouseMove()
{
    // The hand is set for the whole application, as a link does; it stays
    // until the pointer passes over the window's own surface again.
    if (m_handCursor) return;
    // Override cursors form a stack. Without the check above, ten moves would push ten hands, and
    // the single restore would remove just one.
    QApplication::setOverrideCursor(Qt::PointingHandCursor);
    m_handCursor = true;
}

void TinfoZORWorld::FormMouseMove()
{
    // Also called from FormClose(), where the hand may not be set; restoring then could remove a
    // cursor that other code had set.
    if (!m_handCursor) return;
    QApplication::restoreOverrideCursor();
    m_handCursor = false;
}

void TinfoZORWorld::Label6Click()
{
    prompts().openUrl(QUrl(QString::fromLatin1(zor::settings::HomePageUrl)));
}

void TinfoZORWorld::SpeedButton1Click()
{
    Close();
}

void TinfoZORWorld::SpeedButton2Click()
{
    // If there is no donation window, the button only closes this one.
    if (Spenden) Spenden->Show();
    Close();
}

void TinfoZORWorld::FormClose()
{
    // Once the window is gone the pointer can no longer pass over it, so the
    // hand must not outlive it.
    FormMouseMove();
}
