// The quest analysis window's lists and quest panel: choosing a quest, the
// step boxes, Apply and "All finish!".

#include "quests/QuestWindow.h"

#include "common/Prompts.h"
#include "gamedata/GameData.h"
#include "gamedata/QuestDatabase.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace {

// Widest the reward may be beside the two buttons of the quest panel.
constexpr int RewardWidth = 330;

void setEntry(QListWidget* list, int index, const QString& text)
{
    if (QListWidgetItem* item = list->item(index)) item->setText(text);
}

} // namespace

void QuestWindow::emptyLists()
{
    Contents& c = contents();
    c.normalList->clear();
    c.eventList->clear();
    hideQuestPanel();
}

void QuestWindow::fillLists()
{
    QStringList normal;
    for (int n = 1; n <= NormalQuestCount; ++n)
        normal += questEntry(n, m_progress.record(n));
    QStringList event;
    for (int n = NormalQuestCount + 1; n <= QuestCount; ++n)
        event += questEntry(n, m_progress.record(n));
    Contents& c = contents();
    c.normalList->clear();
    c.normalList->addItems(normal);
    c.eventList->clear();
    c.eventList->addItems(event);
    showLevels();
    showTally();
}

void QuestWindow::hideQuestPanel()
{
    contents().questPanel->hide();
    m_shownRecord = 0;
}

// --- The two lists -------------------------------------------------------------

void QuestWindow::activateList(bool normal)
{
    Contents& c = contents();
    if ((normal ? c.normalList : c.eventList)->isHidden()) {
        settleUnappliedSteps();
        hideQuestPanel();
    }
    // A click on the button that is down raised it: press it again.
    c.normalButton->setChecked(normal);
    c.eventButton->setChecked(!normal);
    QListWidget* shown = normal ? c.normalList : c.eventList;
    (normal ? c.eventList : c.normalList)->hide();
    shown->show();
    shown->clearSelection();
    showTally();
}

void QuestWindow::showNormalQuests()
{
    activateList(true);
}

void QuestWindow::showEventQuests()
{
    activateList(false);
}

void QuestWindow::showNormalQuest()
{
    showSelectedQuest(contents().normalList);
}

void QuestWindow::showEventQuest()
{
    showSelectedQuest(contents().eventList);
}

void QuestWindow::showSelectedQuest(QListWidget* list)
{
    // A click that leaves no entry selected keeps what the panel shows.
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty()) return;
    settleUnappliedSteps();
    const int index = list->row(selected.first());
    Contents& c = contents();
    if (list == c.normalList) {
        showQuest(index + 1, false);
        return;
    }
    const QString above = index > 0 ? c.eventList->item(index - 1)->text() : QString();
    showQuest(NormalQuestCount + 1 + index, eventOrderLocks(index, above));
}

void QuestWindow::showQuest(int record, bool orderLocked)
{
    Contents& c = contents();
    const QuestTextRecord& text = m_data.quest(record);
    m_shownRecord = record;
    c.questTitle->setText(record <= NormalQuestCount
                              ? QStringLiteral("Quest %1").arg(record)
                              : QStringLiteral("Event Quest %1").arg(record - NormalQuestCount));
    c.questTitle->adjustSize();
    c.levelLabel->setText(text.level);
    c.levelLabel->adjustSize();

    // The reward sits on one line when it fits; a long one wraps and moves up
    // so that its last line stays inside the panel, clear of the two buttons.
    c.rewardLabel->setText(text.reward);
    const int height = c.rewardLabel->heightForWidth(RewardWidth);
    c.rewardLabel->setGeometry(8, std::min(424, c.questPanel->height() - height - 1), RewardWidth, height);

    m_boxes = shownQuestBoxes(text, m_progress.record(record), orderLocked);
    m_appliedBoxes = m_boxes;
    showBoxes();
    c.applyButton->setEnabled(!orderLocked);
    c.allFinishedButton->setEnabled(!orderLocked);
    showLockReason(record, orderLocked);
    showNextStepMark();
    c.questPanel->show();
    // The names are laid over the texts once the panel has its final size.
    showStepTexts(text);
}

// --- The step boxes ----------------------------------------------------------------

void QuestWindow::showBoxes()
{
    Contents& c = contents();
    m_showingBoxes = true;
    for (int k = 1; k <= StepBoxes::Count; ++k) {
        c.stepBoxes[k - 1]->setChecked(m_boxes.ticked(k));
        c.stepBoxes[k - 1]->setEnabled(m_boxes.enabled(k));
    }
    m_showingBoxes = false;
}

void QuestWindow::toggleStep(int k)
{
    Contents& c = contents();
    // A box the program sets while it shows a quest runs no rule; a player's
    // click goes through the box rules.
    if (m_showingBoxes) return;
    m_boxes.setTicked(k, c.stepBoxes[k - 1]->isChecked());
    showBoxes();
}

// --- Apply and All finish! -------------------------------------------------------

void QuestWindow::applySteps()
{
    Contents& c = contents();
    // Acts on the quest the panel shows, whether or not its entry is still
    // selected in the list.
    const int record = m_shownRecord;
    if (record == 0 || !c.applyButton->isEnabled()) return;
    if (!prompts().askYesNo(this, QStringLiteral("Attention - Security question to save"),
                            QStringLiteral("Save informations?")))
        return;
    applyShownBoxes();
}

void QuestWindow::applyShownBoxes()
{
    const int record = m_shownRecord;
    QuestProgressRecord& progress = m_progress.record(record);
    if (applyBoxes(m_boxes, progress)) {
        Contents& c = contents();
        if (record <= NormalQuestCount)
            setEntry(c.normalList, record - 1, questEntry(record, progress));
        else
            setEntry(c.eventList, record - NormalQuestCount - 1, questEntry(record, progress));
    }
    m_appliedBoxes = m_boxes;
    showBoxes();
    showNextStepMark();
    showTally();
    markProfileModified();
}

void QuestWindow::markProfileModified()
{
    setProfileModified(true);
    if (m_hasFile) m_saveAction->setEnabled(true);
    m_saveAsAction->setEnabled(true);
}

bool QuestWindow::hasUnappliedSteps() const
{
    // A quest is shown only once the controls are built; asking builds
    // nothing, so a window closed before it was ever shown stays unbuilt.
    if (m_shownRecord == 0 || !isBuilt()) return false;
    const Contents& c = *m_contents;
    if (c.questPanel->isHidden() || !c.applyButton->isEnabled()) return false;
    for (int k = 1; k <= StepBoxes::Count; ++k)
        if (m_boxes.ticked(k) != m_appliedBoxes.ticked(k)) return true;
    return false;
}

void QuestWindow::settleUnappliedSteps()
{
    if (!hasUnappliedSteps()) return;
    const QString quest = contents().questTitle->text();
    if (prompts().askYesNo(
            this, QStringLiteral("Attention - Security question to save"),
            QStringLiteral("The steps of %1 were changed but not applied. Apply them now?").arg(quest)))
        applyShownBoxes();
    else
        m_boxes = m_appliedBoxes;
    showBoxes();
}

void QuestWindow::editCharacterName()
{
    // Only a profile that is open can change; the field is hidden otherwise.
    if (contents().characterName->isHidden()) return;
    markProfileModified();
}

void QuestWindow::finishAllSteps()
{
    Contents& c = contents();
    if (m_shownRecord == 0 || !c.allFinishedButton->isEnabled()) return;
    m_boxes.tickAll();
    showBoxes();
}
