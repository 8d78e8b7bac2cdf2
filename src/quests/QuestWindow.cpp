// The quest analysis window: its layout, creation, showing and closing. The
// profile commands are in QuestWindowProfile.cpp, the lists and the quest
// panel in QuestWindowQuests.cpp.

#include "quests/QuestWindow.h"

#include "common/Prompts.h"
#include "gamedata/QuestDatabase.h"
#include "quests/LevelColumnDelegate.h"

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
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPolygonF>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace {

// The lists show each quest's level requirement in a column of this width
// beside its entry; what lies right of the lists moves over by as much.
constexpr int LevelColumnWidth = 34;
constexpr int ListWidth = 153 + LevelColumnWidth;
// Below the lists and the quest panel, a strip with the tally line and the
// "My level" field.
constexpr int StripTop = 474;
constexpr int StripHeight = 26;

// Places of the quest panel's step boxes.
constexpr int StepTextTops[] = {64, 128, 192, 256, 320};
// Each box ends level with its text field: the first text starts at 64 and is 57 high, its box
// starts at 104 and is 17 high, so both end at 121. Moving one table means moving the other.
constexpr int StepBoxTops[] = {104, 168, 232, 296, 360};

// Sizes are in pixels because the layout uses fixed pixel coordinates. fitEntries() also depends
// on it: pixelSize() is -1 for a font sized in points, and its search would then not run.
QFont pixelFont(const QWidget* widget, int pixels, bool bold = false)
{
    QFont font = widget->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The label is sized after its font is set, so its width is final on return. buildControls() and
// buildQuestPanel() read that width to place the field beside a caption.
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

// A plain frame does not paint its own background, so the white palette colour shows only with
// auto fill switched on.
void makeWhite(QFrame* panel)
{
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
}

// An arrow pointing right, at a step box.
QPixmap arrowPixmap(const QColor& colour)
{
    QPixmap pixmap(12, 14);
    // A new pixmap has undefined contents; without this fill the area around the arrow could show
    // garbage.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(QPolygonF{QPointF(1, 1), QPointF(11, 7), QPointF(1, 13)});
    return pixmap;
}

QToolButton* addListButton(QWidget* parent, const char* name, const QString& text, int x)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setCheckable(true);
    button->setGeometry(x, 0, 57, 26);
    // A click on the button leaves the keyboard focus where it was, so the arrow keys keep working
    // in a focused list.
    button->setFocusPolicy(Qt::NoFocus);
    button->hide();
    return button;
}

QListWidget* addList(QWidget* parent, const char* name, const QString& accessibleName)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setAccessibleName(accessibleName);
    list->setGeometry(0, 25, ListWidth, 449);
    // The view does not take ownership of a delegate, so the list is also made its parent and
    // deletes it.
    list->setItemDelegate(new LevelColumnDelegate(LevelColumnWidth, list));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

// The list entries are fixed in shape: the font is narrowed, and only if need
// be made smaller, until the widest entry fits beside the level column and
// the scroll bar (the normal list always needs one, the event list never).
void fitEntries(QListWidget* list, const QString& widest, bool scrollBar)
{
    // The level column is drawn inside the list and takes its width from the entry. With a frame
    // of 1 pixel this leaves 187 - 34 - 2 - 8 = 143 pixels, before any scroll bar.
    int available = list->width() - LevelColumnWidth - 2 * list->frameWidth() - 8;
    if (scrollBar) available -= list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    QFont font = list->font();
    for (int pixels = font.pixelSize(); pixels >= 9; --pixels) {
        font.setPixelSize(pixels);
        // Every width is tried before the next smaller size: 11 pixels at 100, 95, 90, 85 and 80
        // percent, then 10 pixels at 100 again. This keeps the letters as tall as possible.
        for (int stretch = 100; stretch >= 80; stretch -= 5) {
            font.setStretch(stretch);
            if (QFontMetrics(font).horizontalAdvance(widest) <= available) {
                list->setFont(font);
                return;
            }
        }
    }
    // Nothing fitted, so the last font tried is used, normally 9 pixels at 80 percent, and the
    // widest entry may be cut off.
    list->setFont(font);
}

} // namespace

QuestWindow::QuestWindow(const GameData& data, const QString& profileFolder, const QString& settingsFile,
                         Prompts& prompts)
    : ZorWindow(Frame::Tool, prompts)
    , m_data(data)
    , m_profileFolder(profileFolder)
    , m_settingsFile(settingsFile)
{
    setObjectName(QStringLiteral("questanalyse"));
    setWindowTitle(QStringLiteral("Quest Analyse"));
    setFont(pixelFont(this, 11));
    // The menu and its shortcuts exist from the start; the lists and the
    // quest panel are built the first time they are needed.
    buildMenu();
    // The client area is 612 by 500 pixels. The quest group ends at the same right edge (186 +
    // 426), and the lists and the group both end at 474, where the strip begins.
    setClientSize(578 + LevelColumnWidth, StripTop + StripHeight);
    deferContents();
}

// The way to the controls for code that may run before they exist: it has them built first. Code
// that must not cause the building asks isBuilt() beforehand, as clearProfileView() does.
QuestWindow::Contents& QuestWindow::contents()
{
    ensureBuilt();
    return *m_contents;
}

// The order is fixed: the build methods write into m_contents, so it is created first, and
// buildQuestPanel() puts its widgets into the questPanel frame that buildControls() makes.
void QuestWindow::buildContents()
{
    m_contents = std::make_unique<Contents>();
    m_linkNames = QuestLinkNames::of(m_data);
    buildControls();
    buildQuestPanel();
    buildOverview();
}

void QuestWindow::buildMenu()
{
    m_profileMenu = menuBar()->addMenu(QStringLiteral("Quest profile"));
    m_profileMenu->setObjectName(QStringLiteral("Datei1"));
    m_profileMenu->menuAction()->setObjectName(QStringLiteral("Datei1"));
    // Adds one command and returns its action, so that the caller can enable or disable it later.
    // An empty key sequence leaves the command without a shortcut.
    const auto add = [this](const char* name, const QString& text, const QKeySequence& keys,
                            void (QuestWindow::*handler)()) {
        QAction* action = m_profileMenu->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    m_newAction = add("Neu1", QStringLiteral("New"), {}, &QuestWindow::newProfile);
    m_openAction =
        add("ffnen1", QStringLiteral("Open"), QKeySequence(Qt::CTRL | Qt::Key_O), &QuestWindow::openProfile);
    m_profileMenu->addSeparator()->setObjectName(QStringLiteral("N1"));
    m_saveAction = add("Speichern1", QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S),
                       &QuestWindow::saveProfile);
    m_saveAsAction = add("Speichernunter1", QStringLiteral("Save to.."),
                         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S), &QuestWindow::saveProfileAs);
    m_profileMenu->addSeparator()->setObjectName(QStringLiteral("N2"));
    m_closeAction = add("Beenden1", QStringLiteral("Close"), {}, &QuestWindow::closeAnalysis);
    // Without a profile there is nothing to save. A disabled action ignores its shortcut too, so
    // Ctrl+S does nothing in this state.
    m_saveAction->setEnabled(false);
    m_saveAsAction->setEnabled(false);
}

// Builds the controls in the state clearProfileView() leaves behind: name field, its label and
// both list buttons hidden. The two must agree, because clearing does nothing to controls that are
// not built yet. It uses m_contents directly, since contents() would ask for the building that is
// still under way.
void QuestWindow::buildControls()
{
    QWidget* area = client();
    Contents& c = *m_contents;

    c.normalButton = addListButton(area, "SpeedButton2", QStringLiteral("Normal"), 0);
    c.normalButton->setChecked(true);
    // The buttons are 57 pixels wide but only 56 apart, so their borders share one pixel column.
    c.eventButton = addListButton(area, "SpeedButton3", QStringLiteral("Event"), 56);
    connect(c.normalButton, &QToolButton::clicked, this, &QuestWindow::showNormalQuests);
    connect(c.eventButton, &QToolButton::clicked, this, &QuestWindow::showEventQuests);

    c.nameLabel =
        addLabel(area, "Label6", QStringLiteral("Character name:"), 158 + LevelColumnWidth, 4, 13, true);
    c.nameLabel->hide();
    c.characterName = new QLineEdit(area);
    c.characterName->setObjectName(QStringLiteral("charname"));
    c.characterName->setAccessibleName(QStringLiteral("Character name"));
    c.characterName->setFont(pixelFont(c.characterName, 13));
    // The name field keeps its place unless the label's font runs wider.
    c.characterName->setGeometry(
        std::max(272 + LevelColumnWidth, c.nameLabel->x() + c.nameLabel->width() + 6), 0, 145, 24);
    c.characterName->hide();
    // textEdited comes only from the user's typing. The clear() in clearProfileView() therefore
    // does not count as an edit of the name.
    connect(c.characterName, &QLineEdit::textEdited, this, &QuestWindow::editCharacterName);

    c.normalList = addList(area, "ListBox1", QStringLiteral("Normal quests"));
    c.eventList = addList(area, "ListBox2", QStringLiteral("Event quests"));
    c.eventList->hide();
    // The widest entry has the highest number and the longer, open ending: "Quest 59 still open!
    // =>". If the entry texts change, this choice must still be the widest one.
    fitEntries(c.normalList, normalQuestEntry(NormalQuestCount, false), true);
    fitEntries(c.eventList, eventQuestEntry(EventQuestCount, false), false);
    // A click shows the entry, also a second click on the shown one; the
    // keyboard moves the selection.
    connect(c.normalList, &QListWidget::itemClicked, this, &QuestWindow::showNormalQuest);
    // A click on an entry not yet selected sends both signals, so the handler can run twice for it
    // and must give the same result the second time.
    connect(c.normalList, &QListWidget::itemSelectionChanged, this, &QuestWindow::showNormalQuest);
    connect(c.eventList, &QListWidget::itemClicked, this, &QuestWindow::showEventQuest);
    connect(c.eventList, &QListWidget::itemSelectionChanged, this, &QuestWindow::showEventQuest);

    c.questGroup = new QGroupBox(area);
    c.questGroup->setObjectName(QStringLiteral("GroupBox1"));
    c.questGroup->setGeometry(152 + LevelColumnWidth, 20, 426, 454);

    c.panelBackground = new QFrame(c.questGroup);
    c.panelBackground->setObjectName(QStringLiteral("Panel2"));
    c.panelBackground->setGeometry(1, 6, 424, 447);
    makeWhite(c.panelBackground);

    // Covers panelBackground exactly and lies above it because it is created later. While no quest
    // is shown this panel is hidden and the empty white background remains.
    c.questPanel = new QFrame(c.questGroup);
    c.questPanel->setObjectName(QStringLiteral("Panel1"));
    c.questPanel->setAccessibleName(QStringLiteral("Quest"));
    c.questPanel->setGeometry(1, 6, 424, 447);
    makeWhite(c.questPanel);
    c.questPanel->hide();
}

void QuestWindow::buildQuestPanel()
{
    Contents& c = *m_contents;
    QFrame* questPanel = c.questPanel;
    c.questTitle = addLabel(questPanel, "Label5", QStringLiteral("Quest X"), 15, 8, 16, true);
    c.levelCaption = addLabel(questPanel, "Label1", QStringLiteral("Level requirement:"), 16, 32, 13);
    // The value normally starts at 136 and moves right only when the caption's font runs wider, so
    // the two never overlap.
    c.levelLabel = addLabel(questPanel, "Label2", QStringLiteral("X"),
                            std::max(136, c.levelCaption->x() + c.levelCaption->width() + 4), 32, 13);
    makeRed(c.levelLabel);

    // The step texts are shown, not edited: dark text on a light field that
    // wraps long steps, never greyed out.
    QPalette stepTextPalette = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        stepTextPalette.setColor(group, QPalette::Text, QColor(0x20, 0x20, 0x20));
        stepTextPalette.setColor(group, QPalette::Base, QColor(0xF4, 0xF6, 0xF8));
    }
    for (int i = 0; i < StepBoxes::Count; ++i) {
        auto* stepText = new QPlainTextEdit(questPanel);
        stepText->setObjectName(QStringLiteral("Memo%1").arg(i + 1));
        stepText->setAccessibleName(QStringLiteral("Step %1").arg(i + 1));
        stepText->setGeometry(32, StepTextTops[i], 281, 57);
        stepText->setFont(pixelFont(stepText, 11, true));
        stepText->setPalette(stepTextPalette);
        stepText->setReadOnly(true);
        stepText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        stepText->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        stepText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A disabled field takes neither focus nor clicks. It then draws with the Disabled colour
        // group, which is why the palette above sets that group as well.
        stepText->setEnabled(false);
        c.stepTexts[i] = stepText;
        watchStepText(stepText);

        auto* box = new QCheckBox(QStringLiteral("Finish?"), questPanel);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        box->setAccessibleName(QStringLiteral("Step %1 finished").arg(i + 1));
        box->setGeometry(320, StepBoxTops[i], 97, 17);
        // toggled also fires when the program changes a box, so toggleStep() runs then too, just
        // as the rules in StepBoxes do. The index is captured by value because the loop variable
        // is gone by then, and 1 is added since steps count from 1.
        connect(box, &QCheckBox::toggled, this, [this, i] { toggleStep(i + 1); });
        c.stepBoxes[i] = box;
    }

    // A small arrow left of the step box the player works on.
    c.nextStepMark = new QLabel(questPanel);
    c.nextStepMark->setObjectName(QStringLiteral("nextStepMark"));
    c.nextStepMark->setAccessibleName(QStringLiteral("Next step"));
    c.nextStepMark->setPixmap(arrowPixmap(palette().color(QPalette::Highlight)));
    c.nextStepMark->adjustSize();
    c.nextStepMark->hide();

    c.lockReason = addLabel(questPanel, "lockReason", QString(), 16, 48, 11, true);
    makeRed(c.lockReason);
    c.lockReason->hide();

    c.rewardCaption = addLabel(questPanel, "Label3", QStringLiteral("Reward:"), 8, 400, 13);
    c.rewardLabel = addLabel(questPanel, "Label4", QStringLiteral("X"), 8, 424, 13);
    // Wrapping works within the label's current width. The text set here is only a placeholder, so
    // its size says nothing about the room a real reward needs.
    c.rewardLabel->setWordWrap(true);
    c.rewardLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    makeRed(c.rewardLabel);

    c.allFinishedButton = new QPushButton(QStringLiteral("All finish!"), questPanel);
    c.allFinishedButton->setObjectName(QStringLiteral("SpeedButton4"));
    c.allFinishedButton->setGeometry(344, 400, 73, 17);
    c.allFinishedButton->setToolTip(QStringLiteral("This button set all steps to accept!"));
    c.allFinishedButton->setEnabled(false);
    connect(c.allFinishedButton, &QPushButton::clicked, this, &QuestWindow::finishAllSteps);

    c.applyButton = new QPushButton(QStringLiteral("Apply"), questPanel);
    c.applyButton->setObjectName(QStringLiteral("SpeedButton1"));
    c.applyButton->setGeometry(344, 416, 73, 25);
    c.applyButton->setToolTip(
        QStringLiteral("Speichert den Fortschritt des aktuellen Quest's. Sind alle Häcken "
                       "angeklickt, so gilt das gesamte Quest als erfüllt."));
    connect(c.applyButton, &QPushButton::clicked, this, &QuestWindow::applySteps);
}

// Returns the window to having no profile. The modified flag is dropped along with the view, so
// changes from an earlier showing cannot raise the question in canClose().
void QuestWindow::handleShow()
{
    setProfileModified(false);
    clearProfileView();
}

// The menu actions exist from the constructor on and can be set at once. The rest must wait for
// the isBuilt() test, because contents() would otherwise build every control just to hide it.
void QuestWindow::clearProfileView()
{
    m_saveAction->setEnabled(false);
    m_saveAsAction->setEnabled(false);
    // Controls not built yet are built in this state.
    if (!isBuilt()) return;
    Contents& c = contents();
    emptyLists();
    c.characterName->clear();
    c.characterName->hide();
    c.nameLabel->hide();
    c.normalButton->hide();
    c.eventButton->hide();
    hideOverview();
}

// Unapplied steps are settled before the flag is read, so that a change made there still leads to
// the question. Answering no keeps the window and the profile as they are; yes discards the
// changes. An unmodified profile closes without a question and stays in view until handleShow()
// clears it.
bool QuestWindow::canClose()
{
    settleUnappliedSteps();
    if (!m_profileModified) return true;
    if (!prompts().askYesNo(
            this, QStringLiteral("Attention - Security question to save"),
            QStringLiteral("Are you sure that you dont want to save this profile and close the "
                           "window?")))
        return false;
    // With the flag dropped, a further call does not ask again about changes the player has
    // already given up.
    setProfileModified(false);
    clearProfileView();
    return true;
}

// Listeners hear only of real changes, not of repeated calls with the same value. The member is
// set before the signal goes out, so a slot that reads it sees the new state.
void QuestWindow::setProfileModified(bool modified)
{
    if (m_profileModified == modified) return;
    m_profileModified = modified;
    emit profileModifiedChanged(modified);
}
