// The quest analysis window: its layout, creation, showing and closing. The
// profile commands are in TquestanalyseProfile.cpp, the lists and the quest
// panel in TquestanalyseQuests.cpp.

#include "Tquestanalyse.h"

#include "gamedata/DataFile.h"
#include "quests/QuestDatabase.h"
#include "shell/Forms.h"
#include "shell/Prompts.h"
#include "shell/StartAbort.h"
#include "shell/TForm1.h"

#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

// FormCloseQuery and askDiscardForLoad ask the player only while this is set. Neu1Click sets it at
// once, so a new profile counts as unsaved before anything is ticked; a successful save clears it.
bool QuestProfileModified = false;

namespace {

// Places of the quest panel's step boxes.
constexpr int MemoTops[] = {64, 128, 192, 256, 320};
// Each box ends level with the step text beside it: the first text covers 64 + 57 = 121, the first
// box 104 + 17 = 121. Move both tables together.
constexpr int CheckBoxTops[] = {104, 168, 232, 296, 360};

QFont pixelFont(const QWidget* widget, int pixels, bool bold = false)
{
    QFont font = widget->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The size is taken after the font is set, because callers read the label's width to place the
// control to its right.
QLabel* addLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int pixels,
                 bool bold = false)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(pixelFont(label, pixels, bold));
    label->move(x, y);
    label->adjustSize();
    return label;
}

void makeRed(QLabel* label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0xC0, 0x00, 0x00));
    label->setPalette(palette);
}

// A plain child frame shows its parent's background; without the auto fill the white in the
// palette would not be painted.
void makeWhite(QFrame* panel)
{
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
}

// The buttons are 57 wide and the second starts at 56, so their edges share one pixel column. They
// stay hidden until New or Open shows them.
QToolButton* addListButton(QWidget* parent, const char* name, const QString& text, int x)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setCheckable(true);
    button->setGeometry(x, 0, 57, 26);
    button->setFocusPolicy(Qt::NoFocus);
    button->hide();
    return button;
}

QListWidget* addList(QWidget* parent, const char* name, const QString& accessibleName)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setAccessibleName(accessibleName);
    list->setGeometry(0, 25, 153, 449);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets the view measure one entry and use its size for the others, so entries must stay
    // equally high.
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

// The list entries are fixed in shape: the font is narrowed, and only if need
// be made smaller, until the widest entry fits beside the scroll bar (the
// normal list always needs one, the event list never).
void fitEntries(QListWidget* list, const QString& widest, bool scrollBar)
{
    // With a frame of 1 pixel, the 153 wide list leaves 153 - 2 - 8 = 143 pixels for text, and a
    // 17 pixel scroll bar reduces that to 126.
    int available = list->width() - 2 * list->frameWidth() - 8;
    if (scrollBar) available -= list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    QFont font = list->font();
    // Narrowing is tried before shrinking: from 11 pixels the stretch goes 100, 95, 90, 85, 80,
    // then 10 pixels starts again at 100. That is at most 15 measurements for an 11 pixel font.
    for (int pixels = font.pixelSize(); pixels >= 9; --pixels) {
        font.setPixelSize(pixels);
        for (int stretch = 100; stretch >= 80; stretch -= 5) {
            font.setStretch(stretch);
            if (QFontMetrics(font).horizontalAdvance(widest) <= available) {
                list->setFont(font);
                return;
            }
        }
    }
    // Reached when nothing fits. The font then holds the last attempt, 9 pixels at stretch 80, and
    // the widest entry is cut off.
    list->setFont(font);
}

} // namespace

// The order of the build calls matters: buildQuestPanel puts its controls into Panel1, which
// buildControls creates.
Tquestanalyse::Tquestanalyse()
    : ZorWindow(Frame::Tool)
{
    setObjectName(QStringLiteral("questanalyse"));
    setWindowTitle(QStringLiteral("Quest Analyse"));
    // Set in pixels before the controls are built, because fitEntries counts down from the list's
    // pixel size. For a font set in points Qt reports -1, and the search would not run.
    setFont(pixelFont(this, 11));
    buildMenu();
    buildControls();
    buildQuestPanel();
    // Matches the controls' outer edges: the group box ends at 152 + 426 = 578 across and 20 + 454
    // = 474 down, the lists at 25 + 449 = 474.
    setClientSize(578, 474);
}

void Tquestanalyse::buildMenu()
{
    Datei1 = menuBar()->addMenu(QStringLiteral("Quest profile"));
    Datei1->setObjectName(QStringLiteral("Datei1"));
    Datei1->menuAction()->setObjectName(QStringLiteral("Datei1"));
    // Creates one menu entry and wires it to a member function. An empty key sequence leaves the
    // entry without a shortcut.
    const auto add = [this](const char* name, const QString& text, const QKeySequence& keys,
                            void (Tquestanalyse::*handler)()) {
        QAction* action = Datei1->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    Neu1 = add("Neu1", QStringLiteral("New"), {}, &Tquestanalyse::Neu1Click);
    ffnen1 = add("ffnen1", QStringLiteral("Open"), QKeySequence(Qt::CTRL | Qt::Key_O),
                 &Tquestanalyse::ffnen1Click);
    Datei1->addSeparator()->setObjectName(QStringLiteral("N1"));
    Speichern1 = add("Speichern1", QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S),
                     &Tquestanalyse::Speichern1Click);
    Speichernunter1 = add("Speichernunter1", QStringLiteral("Save to.."),
                          QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S), &Tquestanalyse::Speichernunter1Click);
    Datei1->addSeparator()->setObjectName(QStringLiteral("N2"));
    Beenden1 = add("Beenden1", QStringLiteral("Close"), {}, &Tquestanalyse::Beenden1Click);
    // With no profile there is nothing to save. Disabling the actions also silences their
    // shortcuts.
    Speichern1->setEnabled(false);
    Speichernunter1->setEnabled(false);
}

void Tquestanalyse::buildControls()
{
    QWidget* area = client();

    SpeedButton2 = addListButton(area, "SpeedButton2", QStringLiteral("Normal"), 0);
    SpeedButton2->setChecked(true);
    SpeedButton3 = addListButton(area, "SpeedButton3", QStringLiteral("Event"), 56);
    connect(SpeedButton2, &QToolButton::clicked, this, &Tquestanalyse::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &Tquestanalyse::SpeedButton3Click);

    Label6 = addLabel(area, "Label6", QStringLiteral("Character name:"), 158, 4, 13, true);
    Label6->hide();
    charname = new QLineEdit(area);
    charname->setObjectName(QStringLiteral("charname"));
    charname->setAccessibleName(QStringLiteral("Character name"));
    charname->setFont(pixelFont(charname, 13));
    // The name field keeps its place unless the label's font runs wider.
    charname->setGeometry(std::max(272, Label6->x() + Label6->width() + 6), 0, 145, 24);
    charname->hide();

    ListBox1 = addList(area, "ListBox1", QStringLiteral("Normal quests"));
    ListBox2 = addList(area, "ListBox2", QStringLiteral("Event quests"));
    ListBox2->hide();
    // Measured with the highest quest number, which has at least as many digits as the ones before
    // it.
    fitEntries(ListBox1, normalQuestEntry(NormalQuestCount, false), true);
    fitEntries(ListBox2, eventQuestEntry(EventQuestCount, false), false);
    // A click shows the entry, also a second click on the shown one; the
    // keyboard moves the selection.
    connect(ListBox1, &QListWidget::itemClicked, this, &Tquestanalyse::ListBox1Click);
    // Clicking a different entry fires both signals, so the handler runs twice for that click and
    // must give the same result the second time.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &Tquestanalyse::ListBox1Click);
    connect(ListBox2, &QListWidget::itemClicked, this, &Tquestanalyse::ListBox2Click);
    connect(ListBox2, &QListWidget::itemSelectionChanged, this, &Tquestanalyse::ListBox2Click);

    GroupBox1 = new QGroupBox(area);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(152, 20, 426, 454);

    Panel2 = new QFrame(GroupBox1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(1, 6, 424, 447);
    makeWhite(Panel2);

    // Has the same place as Panel2 and is created after it, so it lies on top. Hiding it uncovers
    // the empty white panel instead of the group box.
    Panel1 = new QFrame(GroupBox1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAccessibleName(QStringLiteral("Quest"));
    Panel1->setGeometry(1, 6, 424, 447);
    makeWhite(Panel1);
    Panel1->hide();
}

void Tquestanalyse::buildQuestPanel()
{
    Label5 = addLabel(Panel1, "Label5", QStringLiteral("Quest X"), 15, 8, 16, true);
    Label1 = addLabel(Panel1, "Label1", QStringLiteral("Level requirement:"), 16, 32, 13);
    // Starts at 136 unless the caption runs wider: a caption 110 wide ends at 126 and keeps 136,
    // one 125 wide pushes the value to 145.
    Label2 = addLabel(Panel1, "Label2", QStringLiteral("X"), std::max(136, Label1->x() + Label1->width() + 4),
                      32, 13);
    makeRed(Label2);

    // The step texts are shown, not edited: dark text on a light field that
    // wraps long steps, never greyed out.
    QPalette memoPalette = palette();
    // The step texts are disabled below and so paint with the Disabled group; setting the colours
    // for the active group alone would not reach them.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        memoPalette.setColor(group, QPalette::Text, QColor(0x20, 0x20, 0x20));
        memoPalette.setColor(group, QPalette::Base, QColor(0xF4, 0xF6, 0xF8));
    }
    // The three tables run in parallel, entry i standing for step i + 1. Through the pointers to
    // members one loop fills both the single members and the arrays that memo() and checkBox()
    // read.
    const std::array<QPlainTextEdit**, StepBoxes::Count> memos = {&Memo1, &Memo2, &Memo3, &Memo4, &Memo5};
    const std::array<QCheckBox**, StepBoxes::Count> boxes = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4,
                                                             &CheckBox5};
    const std::array<void (Tquestanalyse::*)(), StepBoxes::Count> handlers = {
        &Tquestanalyse::CheckBox1Click, &Tquestanalyse::CheckBox2Click, &Tquestanalyse::CheckBox3Click,
        &Tquestanalyse::CheckBox4Click, &Tquestanalyse::CheckBox5Click};
    for (int i = 0; i < StepBoxes::Count; ++i) {
        auto* memo = new QPlainTextEdit(Panel1);
        memo->setObjectName(QStringLiteral("Memo%1").arg(i + 1));
        memo->setAccessibleName(QStringLiteral("Step %1").arg(i + 1));
        memo->setGeometry(32, MemoTops[i], 281, 57);
        memo->setFont(pixelFont(memo, 11, true));
        memo->setPalette(memoPalette);
        memo->setReadOnly(true);
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setEnabled(false);
        *memos[i] = memo;
        m_memos[i] = memo;

        auto* box = new QCheckBox(QStringLiteral("Finish?"), Panel1);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        box->setAccessibleName(QStringLiteral("Step %1 finished").arg(i + 1));
        box->setGeometry(320, CheckBoxTops[i], 97, 17);
        // toggled also fires when the program changes a box with setChecked, so the handlers must
        // tell that apart from a player's click.
        connect(box, &QCheckBox::toggled, this, handlers[i]);
        *boxes[i] = box;
        m_checkBoxes[i] = box;
    }

    Label3 = addLabel(Panel1, "Label3", QStringLiteral("Reward:"), 8, 400, 13);
    Label4 = addLabel(Panel1, "Label4", QStringLiteral("X"), 8, 424, 13);
    // Turned on after addLabel sized the label for its placeholder. From here the height depends
    // on the width, so a longer reward needs a new geometry along with its text.
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    makeRed(Label4);

    SpeedButton4 = new QPushButton(QStringLiteral("All finish!"), Panel1);
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    SpeedButton4->setGeometry(344, 400, 73, 17);
    SpeedButton4->setToolTip(QStringLiteral("This button set all steps to accept!"));
    SpeedButton4->setEnabled(false);
    connect(SpeedButton4, &QPushButton::clicked, this, &Tquestanalyse::SpeedButton4Click);

    SpeedButton1 = new QPushButton(QStringLiteral("Apply"), Panel1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(344, 416, 73, 25);
    SpeedButton1->setToolTip(
        QStringLiteral("Speichert den Fortschritt des aktuellen Quest's. Sind alle Häcken "
                       "angeklickt, so gilt das gesamte Quest als erfüllt."));
    connect(SpeedButton1, &QPushButton::clicked, this, &Tquestanalyse::SpeedButton1Click);
}

// The flag is cleared before loading, so a close caused by a failed load passes FormCloseQuery
// without a question.
void Tquestanalyse::FormCreate()
{
    QuestProfileModified = false;
    loadQuestDatabase();
}

void Tquestanalyse::loadQuestDatabase()
{
    // An empty message means the table was loaded; otherwise it is the text shown to the player.
    const QString message = loadQuestTextTable();
    if (message.isEmpty()) return;
    prompts().showError(this, QLatin1String(zor::DataErrorCaption), message);
    // The window is still hidden; closing it runs its close handling.
    Close();
    AbortStart();
}

// Each showing starts without a profile; the lists stay empty until New or Open fills them.
void Tquestanalyse::FormShow()
{
    QuestProfileModified = false;
    clearProfileView();
}

// Resets only what is visible. The progress and the remembered file are kept, so the next file
// dialog can still offer that file's folder and name; New and Open replace the progress
// themselves.
void Tquestanalyse::clearProfileView()
{
    emptyLists();
    Speichern1->setEnabled(false);
    Speichernunter1->setEnabled(false);
    charname->clear();
    charname->hide();
    Label6->hide();
    SpeedButton2->hide();
    SpeedButton3->hide();
}

// Returning false keeps the window open. Without unsaved changes it agrees at once and leaves the
// view alone. Otherwise "yes" means discard: nothing is written, and the view is emptied.
bool Tquestanalyse::FormCloseQuery()
{
    if (!QuestProfileModified) return true;
    if (!prompts().askYesNo(
            this, QStringLiteral("Attention - Security question to save"),
            QStringLiteral("Are you sure that you dont want to save this profile and close the "
                           "window?")))
        return false;
    if (Form1) Form1->QuestAnalyse1->setChecked(false);
    // Cleared together with the view, so a further close request does not ask about changes the
    // player has already given up.
    QuestProfileModified = false;
    clearProfileView();
    return true;
}

// Also covers the close without unsaved changes, where FormCloseQuery returns before it reaches
// the main window's menu check. Form1 may be null, hence the test.
void Tquestanalyse::FormClose()
{
    if (Form1) Form1->QuestAnalyse1->setChecked(false);
}
