#pragma once

#include "gamedata/QuestDatabase.h"
#include "quests/QuestProgress.h"

#include <QString>

#include <array>
#include <optional>

// The rules of the quest analysis window that are not about widgets: the
// texts of the list entries and the five "Finish?" boxes of the quest panel.

// The list entry of normal quest n (1 to 59): "Quest   1 still open! =>",
// "Quest 10 finish!".
QString normalQuestEntry(int n, bool finished);
// The list entry of event quest n (1 to 9): "Event Quest 1 still open! =>".
QString eventQuestEntry(int n, bool finished);
// The entry of record r (1 to 68) built from its progress.
QString questEntry(int record, const QuestProgressRecord& progress);

// The step text that marks a step a quest does not have. Only steps 2 to 5
// are tested for it.
inline constexpr char MissingStepText[] = "-";
bool isMissingStep(const QuestTextRecord& text, int k);

// Event quests are worked through in order: the event list entry at index i
// (from 0) is locked unless the entry above it reads event quest i finished.
bool eventOrderLocks(int index, const QString& entryAbove);

// The five step boxes with their rules. A box that changes state runs its
// rule, also when the program changes it; a box of a missing step has none:
//   box 1     ticked: nothing; unticked: untick the later existing steps
//   box 2..4  ticked: untick it again unless the box before is ticked;
//             unticked: untick the later existing steps
//   box 5     ticked: untick it again unless box 4 is ticked; unticked: nothing
class StepBoxes {
public:
    static constexpr int Count = 5;

    StepBoxes() = default;
    // Boxes for a quest's steps: those whose step text is "-" have no rule.
    explicit StepBoxes(const QuestTextRecord& text);

    bool ticked(int k) const { return m_ticked[k - 1]; }
    bool enabled(int k) const { return m_enabled[k - 1]; }
    bool missing(int k) const { return m_missing[k - 1]; }
    bool allTicked() const;

    // Changes box k; when its state changes, its rule runs.
    void setTicked(int k, bool ticked);
    void setEnabled(int k, bool enabled) { m_enabled[k - 1] = enabled; }
    void setAllEnabled(bool enabled) { m_enabled.fill(enabled); }

    // "All finish!": ticks boxes 1 to 5 in this order.
    void tickAll();

private:
    std::array<bool, Count> m_ticked{};
    std::array<bool, Count> m_enabled{};
    std::array<bool, Count> m_missing{};
};

// The boxes as a quest shows them when it is chosen in a list: the stored
// steps (the whole quest when it is done, otherwise the chain of finished
// steps from step 1 on) ticked and locked, missing steps ticked and locked,
// and everything locked when the event order locks the quest.
StepBoxes shownQuestBoxes(const QuestTextRecord& text, const QuestProgressRecord& progress, bool orderLocked);

// Apply: every ticked box stores its step as finished and is locked; when all
// five are ticked the whole quest is finished too. Never stores "false".
// Returns whether all five boxes were ticked, so the quest is finished.
bool applyBoxes(StepBoxes& boxes, QuestProgressRecord& progress);

// The box of the step the player works on: the first box that is not ticked
// in `applied` (the boxes as stored: a missing step counts as done), or none
// when every step is done.
std::optional<int> nextStepBox(const StepBoxes& applied);

// How far a character is in the normal quests (records 1 to 59) or the event
// quests (60 to 68): finished quests, and begun ones (a step finished, the
// quest not).
struct QuestTally {
    int finished = 0;
    int begun = 0;
    int count = 0;
};
QuestTally tallyQuests(const QuestProgress& progress, bool normal);
// "Normal quests: 12 of 59 finished, 3 begun", "Event quests: 0 of 9 finished, 0 begun".
QString questTallyText(const QuestTally& tally, bool normal);

// A quest's level requirement as a number; none when the text is not one.
std::optional<int> questLevel(const QuestTextRecord& text);
// The highest level requirement of the quests, at least 1.
int highestQuestLevel(const QList<QuestTextRecord>& quests);
// Whether a character of `level` is below the quest's requirement. A quest
// without a numeric requirement suits every level.
bool questAboveLevel(const QuestTextRecord& text, int level);

// The file name "Save to.." offers for a character's new profile: the name
// made safe for a file name on every system, with ".qpd" added; empty when
// nothing of the name is left. Characters no file name may hold become "_";
// blanks and dots at either end go; a device name of Windows ("CON", "LPT1")
// gets a "_".
QString profileFileNameFor(const QString& characterName);
