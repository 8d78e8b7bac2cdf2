// The quest analysis window: its layout, creation, showing and closing. The
// profile commands are in QuestWindowProfile.cpp, the lists and the quest
// panel in QuestWindowQuests.cpp.

#include "quests/QuestWindow.h"

#include "common/Prompts.h"
#include "common/StartAbort.h"
#include "gamedata/DataFile.h"
#include "quests/QuestDatabase.h"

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

QuestWindow* questWindow = nullptr;

bool questProfileModified = false;

namespace {

// Places of the quest panel's step boxes.
constexpr int StepTextTops[] = {64, 128, 192, 256, 320};
constexpr int StepBoxTops[] = {104, 168, 232, 296, 360};

QFont pixelFont(const QWidget* widget, int pixels, bool bold = false)
{
    QFont font = widget->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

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

void makeWhite(QFrame* panel)
{
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
}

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
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

// The list entries are fixed in shape: the font is narrowed, and only if need
// be made smaller, until the widest entry fits beside the scroll bar (the
// normal list always needs one, the event list never).
void fitEntries(QListWidget* list, const QString& widest, bool scrollBar)
{
    int available = list->width() - 2 * list->frameWidth() - 8;
    if (scrollBar) available -= list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    QFont font = list->font();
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
    list->setFont(font);
}

} // namespace

QuestWindow::QuestWindow()
    : ZorWindow(Frame::Tool)
{
    setObjectName(QStringLiteral("questanalyse"));
    setWindowTitle(QStringLiteral("Quest Analyse"));
    setFont(pixelFont(this, 11));
    // The menu and its shortcuts exist from the start; the lists and the
    // quest panel are built the first time they are needed.
    buildMenu();
    setClientSize(578, 474);
    deferContents();
}

void QuestWindow::buildContents()
{
    buildControls();
    buildQuestPanel();
}

void QuestWindow::buildMenu()
{
    profileMenu = menuBar()->addMenu(QStringLiteral("Quest profile"));
    profileMenu->setObjectName(QStringLiteral("Datei1"));
    profileMenu->menuAction()->setObjectName(QStringLiteral("Datei1"));
    const auto add = [this](const char* name, const QString& text, const QKeySequence& keys,
                            void (QuestWindow::*handler)()) {
        QAction* action = profileMenu->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    newAction = add("Neu1", QStringLiteral("New"), {}, &QuestWindow::newProfile);
    openAction =
        add("ffnen1", QStringLiteral("Open"), QKeySequence(Qt::CTRL | Qt::Key_O), &QuestWindow::openProfile);
    profileMenu->addSeparator()->setObjectName(QStringLiteral("N1"));
    saveAction = add("Speichern1", QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S),
                     &QuestWindow::saveProfile);
    saveAsAction = add("Speichernunter1", QStringLiteral("Save to.."),
                       QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S), &QuestWindow::saveProfileAs);
    profileMenu->addSeparator()->setObjectName(QStringLiteral("N2"));
    closeAction = add("Beenden1", QStringLiteral("Close"), {}, &QuestWindow::closeAnalysis);
    saveAction->setEnabled(false);
    saveAsAction->setEnabled(false);
}

void QuestWindow::buildControls()
{
    QWidget* area = client();

    normalButton = addListButton(area, "SpeedButton2", QStringLiteral("Normal"), 0);
    normalButton->setChecked(true);
    eventButton = addListButton(area, "SpeedButton3", QStringLiteral("Event"), 56);
    connect(normalButton, &QToolButton::clicked, this, &QuestWindow::showNormalQuests);
    connect(eventButton, &QToolButton::clicked, this, &QuestWindow::showEventQuests);

    nameLabel = addLabel(area, "Label6", QStringLiteral("Character name:"), 158, 4, 13, true);
    nameLabel->hide();
    characterName = new QLineEdit(area);
    characterName->setObjectName(QStringLiteral("charname"));
    characterName->setAccessibleName(QStringLiteral("Character name"));
    characterName->setFont(pixelFont(characterName, 13));
    // The name field keeps its place unless the label's font runs wider.
    characterName->setGeometry(std::max(272, nameLabel->x() + nameLabel->width() + 6), 0, 145, 24);
    characterName->hide();
    connect(characterName, &QLineEdit::textEdited, this, &QuestWindow::editCharacterName);

    normalList = addList(area, "ListBox1", QStringLiteral("Normal quests"));
    eventList = addList(area, "ListBox2", QStringLiteral("Event quests"));
    eventList->hide();
    fitEntries(normalList, normalQuestEntry(NormalQuestCount, false), true);
    fitEntries(eventList, eventQuestEntry(EventQuestCount, false), false);
    // A click shows the entry, also a second click on the shown one; the
    // keyboard moves the selection.
    connect(normalList, &QListWidget::itemClicked, this, &QuestWindow::showNormalQuest);
    connect(normalList, &QListWidget::itemSelectionChanged, this, &QuestWindow::showNormalQuest);
    connect(eventList, &QListWidget::itemClicked, this, &QuestWindow::showEventQuest);
    connect(eventList, &QListWidget::itemSelectionChanged, this, &QuestWindow::showEventQuest);

    questGroup = new QGroupBox(area);
    questGroup->setObjectName(QStringLiteral("GroupBox1"));
    questGroup->setGeometry(152, 20, 426, 454);

    panelBackground = new QFrame(questGroup);
    panelBackground->setObjectName(QStringLiteral("Panel2"));
    panelBackground->setGeometry(1, 6, 424, 447);
    makeWhite(panelBackground);

    questPanel = new QFrame(questGroup);
    questPanel->setObjectName(QStringLiteral("Panel1"));
    questPanel->setAccessibleName(QStringLiteral("Quest"));
    questPanel->setGeometry(1, 6, 424, 447);
    makeWhite(questPanel);
    questPanel->hide();
}

void QuestWindow::buildQuestPanel()
{
    questTitle = addLabel(questPanel, "Label5", QStringLiteral("Quest X"), 15, 8, 16, true);
    levelCaption = addLabel(questPanel, "Label1", QStringLiteral("Level requirement:"), 16, 32, 13);
    levelLabel = addLabel(questPanel, "Label2", QStringLiteral("X"),
                          std::max(136, levelCaption->x() + levelCaption->width() + 4), 32, 13);
    makeRed(levelLabel);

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
        stepText->setEnabled(false);
        m_stepTexts[i] = stepText;

        auto* box = new QCheckBox(QStringLiteral("Finish?"), questPanel);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        box->setAccessibleName(QStringLiteral("Step %1 finished").arg(i + 1));
        box->setGeometry(320, StepBoxTops[i], 97, 17);
        connect(box, &QCheckBox::toggled, this, [this, i] { toggleStep(i + 1); });
        m_stepBoxes[i] = box;
    }

    rewardCaption = addLabel(questPanel, "Label3", QStringLiteral("Reward:"), 8, 400, 13);
    rewardLabel = addLabel(questPanel, "Label4", QStringLiteral("X"), 8, 424, 13);
    rewardLabel->setWordWrap(true);
    rewardLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    makeRed(rewardLabel);

    allFinishedButton = new QPushButton(QStringLiteral("All finish!"), questPanel);
    allFinishedButton->setObjectName(QStringLiteral("SpeedButton4"));
    allFinishedButton->setGeometry(344, 400, 73, 17);
    allFinishedButton->setToolTip(QStringLiteral("This button set all steps to accept!"));
    allFinishedButton->setEnabled(false);
    connect(allFinishedButton, &QPushButton::clicked, this, &QuestWindow::finishAllSteps);

    applyButton = new QPushButton(QStringLiteral("Apply"), questPanel);
    applyButton->setObjectName(QStringLiteral("SpeedButton1"));
    applyButton->setGeometry(344, 416, 73, 25);
    applyButton->setToolTip(
        QStringLiteral("Speichert den Fortschritt des aktuellen Quest's. Sind alle Häcken "
                       "angeklickt, so gilt das gesamte Quest als erfüllt."));
    connect(applyButton, &QPushButton::clicked, this, &QuestWindow::applySteps);
}

void QuestWindow::initialise()
{
    questProfileModified = false;
    loadQuestDatabase();
}

void QuestWindow::loadQuestDatabase()
{
    const QString message = loadQuestTextTable();
    if (message.isEmpty()) return;
    prompts().showError(this, QLatin1String(zor::DataErrorCaption), message);
    // The window is still hidden; closing it runs its close handling.
    closeWindow();
    abortStart();
}

void QuestWindow::handleShow()
{
    questProfileModified = false;
    clearProfileView();
}

void QuestWindow::clearProfileView()
{
    saveAction->setEnabled(false);
    saveAsAction->setEnabled(false);
    // Controls not built yet are built in this state.
    if (!isBuilt()) return;
    emptyLists();
    characterName->clear();
    characterName->hide();
    nameLabel->hide();
    normalButton->hide();
    eventButton->hide();
}

bool QuestWindow::canClose()
{
    settleUnappliedSteps();
    if (!questProfileModified) return true;
    if (!prompts().askYesNo(
            this, QStringLiteral("Attention - Security question to save"),
            QStringLiteral("Are you sure that you dont want to save this profile and close the "
                           "window?")))
        return false;
    questProfileModified = false;
    clearProfileView();
    return true;
}
