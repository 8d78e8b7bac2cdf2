#pragma once

#include "quests/QuestProgress.h"
#include "quests/QuestRules.h"
#include "shell/ZorWindow.h"

#include <array>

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

// True while the open quest profile has changes that were not saved.
extern bool QuestProfileModified;

// The quest analysis window: the quest progress of one game character, kept in
// a quest profile file. Lists the normal and event quests with their state,
// shows one quest's level, steps and reward, and lets the player tick the
// finished steps, apply them and save the profile.
class Tquestanalyse : public ZorWindow {
    Q_OBJECT
public:
    Tquestanalyse();

    // The creation handler: loads the quest database.
    void FormCreate();

    // Menu "Quest profile".
    QMenu* Datei1 = nullptr;
    QAction* Neu1 = nullptr;
    QAction* ffnen1 = nullptr;
    QAction* Speichern1 = nullptr;
    QAction* Speichernunter1 = nullptr;
    QAction* Beenden1 = nullptr;

    QToolButton* SpeedButton2 = nullptr; // "Normal"
    QToolButton* SpeedButton3 = nullptr; // "Event"
    QLabel* Label6 = nullptr;
    QLineEdit* charname = nullptr;
    QListWidget* ListBox1 = nullptr; // normal quests
    QListWidget* ListBox2 = nullptr; // event quests
    QGroupBox* GroupBox1 = nullptr;
    QFrame* Panel2 = nullptr; // empty background behind the quest panel
    QFrame* Panel1 = nullptr; // the quest panel

    // Inside the quest panel.
    QLabel* Label5 = nullptr; // "Quest X"
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;        // level requirement
    QPlainTextEdit* Memo1 = nullptr; // step texts 1 to 5
    QPlainTextEdit* Memo2 = nullptr;
    QPlainTextEdit* Memo3 = nullptr;
    QPlainTextEdit* Memo4 = nullptr;
    QPlainTextEdit* Memo5 = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "Finish?" of steps 1 to 5
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;            // reward
    QPushButton* SpeedButton4 = nullptr; // "All finish!"
    QPushButton* SpeedButton1 = nullptr; // "Apply"

    // Handlers.
    void Neu1Click();
    void ffnen1Click();
    void Speichern1Click();
    void Speichernunter1Click();
    void Beenden1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void ListBox1Click();
    void ListBox2Click();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void CheckBox5Click();
    void SpeedButton1Click();
    void SpeedButton4Click();

    // State besides the controls, readable for the tests.
    const QuestProgress& progress() const { return m_progress; }
    bool QuestProfileHasFile() const { return m_hasFile; }
    const QString& rememberedFile() const { return m_rememberedFile; }
    // The record the quest panel shows, 0 while it shows none.
    int shownRecord() const { return m_shownRecord; }
    // Step k (1 to 5) of the quest panel.
    QPlainTextEdit* memo(int k) const { return m_memos[k - 1]; }
    QCheckBox* checkBox(int k) const { return m_checkBoxes[k - 1]; }

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    void buildMenu();
    void buildControls();
    void buildQuestPanel();
    void loadQuestDatabase();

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

    // The boxes follow m_boxes; a player's click goes through the box rules.
    void checkBoxClick(int k);
    void showBoxes();

    // Writes the profile; on success the profile counts as saved.
    bool writeProfile(const QString& path);
    bool askDiscardForLoad();
    QString profileFolder() const;

    std::array<QPlainTextEdit*, StepBoxes::Count> m_memos{};
    std::array<QCheckBox*, StepBoxes::Count> m_checkBoxes{};
    QuestProgress m_progress;
    StepBoxes m_boxes;
    bool m_hasFile = false;
    QString m_rememberedFile;
    int m_shownRecord = 0;
    bool m_showingBoxes = false;
};
