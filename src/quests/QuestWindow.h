#pragma once

#include "common/ZorWindow.h"
#include "quests/QuestLinks.h"
#include "quests/QuestProgress.h"
#include "quests/QuestRules.h"

#include <QList>

#include <array>
#include <memory>

class GameData;
class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class StepLinkButton;

// The quest analysis window: the quest progress of one game character, kept in
// a quest profile file. Lists the normal and event quests with their state,
// shows one quest's level, steps and reward, and lets the player tick the
// finished steps, apply them and save the profile. The names a step quotes
// lead to the monster, NPC or item: the window asks for them with
// linkFollowed() and keeps the focus.
class QuestWindow : public ZorWindow {
    Q_OBJECT
public:
    // The quest texts come from `data`; the profile dialogs start in
    // `profileFolder` until the player has chosen a file. The player's level
    // for each saved profile is remembered in the settings file
    // `settingsFile` (an INI file).
    QuestWindow(const GameData& data, const QString& profileFolder, const QString& settingsFile,
                Prompts& prompts);

    // True while the open quest profile has changes that were not saved.
    bool isProfileModified() const { return m_profileModified; }

    // Handlers.
    void newProfile();
    void openProfile();
    void saveProfile();
    void saveProfileAs();
    void closeAnalysis();
    void showNormalQuests();
    void showEventQuests();
    void showNormalQuest();
    void showEventQuest();
    // A click on the "Finish?" box of step k (1 to 5).
    void toggleStep(int k);
    void applySteps();
    void finishAllSteps();
    // Before the quest panel leaves a quest whose boxes the player changed
    // without applying them: asks whether to apply them; Yes applies, No
    // drops them. Asks nothing when nothing changed.
    void settleUnappliedSteps();
    // True while the boxes show changes that were not applied.
    bool hasUnappliedSteps() const;
    // Opens the profile the last session ended with, without a dialog: a file
    // that is gone or no longer valid is passed over without a word. While
    // the window is hidden the open dialog only offers the file.
    void reopenProfile(const QString& path);
    // True while the event list is in front.
    bool isEventListShown() const;
    // A change of the character name typed by the player.
    void editCharacterName();
    // A change of the "My level" field: greys out the quests above it and
    // remembers it for the profile's file.
    void editMyLevel();

    // State besides the controls, readable for the tests.
    const QuestProgress& progress() const { return m_progress; }
    bool hasProfileFile() const { return m_hasFile; }
    const QString& rememberedFile() const { return m_rememberedFile; }
    // The record the quest panel shows, 0 while it shows none.
    int shownRecord() const { return m_shownRecord; }

signals:
    // The open profile gained changes to save, or lost them (saved, dropped
    // or replaced).
    void profileModifiedChanged(bool modified);
    // The player followed the quoted name of a step: show that monster's
    // spawns or that NPC's place, or the droppers of that item, without
    // taking the focus from this window.
    void linkFollowed(QuestLinkKind kind, const QString& name);

protected:
    void buildContents() override;
    void handleShow() override;
    bool canClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The controls below the menu: built when the window is first shown, by
    // any of the handlers above, or by ensureBuilt().
    struct Contents {
        QToolButton* normalButton = nullptr; // "Normal"
        QToolButton* eventButton = nullptr;  // "Event"
        QLabel* nameLabel = nullptr;
        QLineEdit* characterName = nullptr;
        QListWidget* normalList = nullptr; // normal quests
        QListWidget* eventList = nullptr;  // event quests
        QGroupBox* questGroup = nullptr;
        QFrame* panelBackground = nullptr; // empty background behind the quest panel
        QFrame* questPanel = nullptr;      // the quest panel

        // Inside the quest panel.
        QLabel* questTitle = nullptr; // "Quest X"
        QLabel* levelCaption = nullptr;
        QLabel* levelLabel = nullptr; // level requirement
        std::array<QPlainTextEdit*, StepBoxes::Count> stepTexts{};
        std::array<QCheckBox*, StepBoxes::Count> stepBoxes{}; // the "Finish?" boxes
        QLabel* rewardCaption = nullptr;
        QLabel* rewardLabel = nullptr;            // reward
        QPushButton* allFinishedButton = nullptr; // "All finish!"
        QPushButton* applyButton = nullptr;       // "Apply"
        // The quoted names of each step that lead somewhere, over its text.
        std::array<QList<StepLinkButton*>, StepBoxes::Count> stepLinks;
        QLabel* nextStepMark = nullptr; // beside the first step not finished
        QLabel* lockReason = nullptr;   // why an event quest is locked

        // Below the lists.
        QLabel* tallyLabel = nullptr; // how far the character is in the active list
        QLabel* myLevelCaption = nullptr;
        QLineEdit* myLevel = nullptr; // the character's level; empty: all
    };
    // The controls, built first if need be.
    Contents& contents();

    void buildMenu();
    void buildControls();
    void buildQuestPanel();
    void buildOverview();

    // The step texts with their links; the links laid over the names.
    void showStepTexts(const QuestTextRecord& text);
    void placeStepLinks();
    // Lays the names over a step box again whenever it changes size, layout
    // or scroll position.
    void watchStepText(QPlainTextEdit* stepText);
    // The mark beside the first step the applied boxes leave open.
    void showNextStepMark();
    // The line that says why an event quest is locked; hidden otherwise.
    void showLockReason(int record, bool orderLocked);

    // The level column's texts and the greying of the quests above the
    // player's level.
    void showLevels();
    // The tally line of the active list; hidden without a profile.
    void showTally();
    // The "My level" field shown with the level remembered for `profile`
    // (none for a profile without a file).
    void showMyLevel(const QString& profile);
    void rememberMyLevel(const QString& profile);
    // The tally and the "My level" field hidden, as without a profile.
    void hideOverview();
    // The player's level, or none when the field is empty or not a level.
    std::optional<int> myLevel();

    // The window without a profile, as after being shown.
    void clearProfileView();
    // Both lists emptied and the quest panel hidden.
    void emptyLists();
    void fillLists();

    // Shows the list's selected entry in the quest panel.
    void showSelectedQuest(QListWidget* list);
    void showQuest(int record, bool orderLocked);
    void hideQuestPanel();
    // Both list buttons: exactly one down, only its list visible.
    void activateList(bool normal);

    // The boxes follow m_boxes.
    void showBoxes();
    // Writes the shown boxes into the quest's progress and its list entry.
    void applyShownBoxes();
    // The profile has changes to save.
    void markProfileModified();
    // Every change of the unsaved flag goes through here.
    void setProfileModified(bool modified);

    // Writes the profile; on success the profile counts as saved.
    bool writeProfile(const QString& path);
    bool askDiscardForLoad();
    // Reads the profile at `path` into the window; with `reportErrors` a file
    // that cannot be used is reported, else passed over. True when loaded.
    bool loadProfile(const QString& path, bool reportErrors);

    const GameData& m_data;
    const QString m_profileFolder;
    const QString m_settingsFile;
    // The names the step texts may lead to; taken from the tables when the
    // controls are built, as the tables are loaded by then.
    QuestLinkNames m_linkNames;

    // Menu "Quest profile".
    QMenu* m_profileMenu = nullptr;
    QAction* m_newAction = nullptr;
    QAction* m_openAction = nullptr;
    QAction* m_saveAction = nullptr;
    QAction* m_saveAsAction = nullptr;
    QAction* m_closeAction = nullptr;

    std::unique_ptr<Contents> m_contents;
    QuestProgress m_progress;
    StepBoxes m_boxes;
    // The boxes as the quest was shown or last applied.
    StepBoxes m_appliedBoxes;
    bool m_profileModified = false;
    bool m_hasFile = false;
    QString m_rememberedFile;
    int m_shownRecord = 0;
    bool m_showingBoxes = false;
    bool m_showingMyLevel = false;
    bool m_settingsFailed = false;
};
