// The quest analysis window's lists and quest panel: choosing a quest, the
// step boxes, Apply and "All finish!".

#include "quests/QuestWindow.h"

#include "common/Prompts.h"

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
    normalList->clear();
    eventList->clear();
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
    normalList->clear();
    normalList->addItems(normal);
    eventList->clear();
    eventList->addItems(event);
}

void QuestWindow::hideQuestPanel()
{
    questPanel->hide();
    m_shownRecord = 0;
}

// --- The two lists -------------------------------------------------------------

void QuestWindow::activateList(bool normal)
{
    if ((normal ? normalList : eventList)->isHidden()) {
        settleUnappliedSteps();
        hideQuestPanel();
    }
    // A click on the button that is down raised it: press it again.
    normalButton->setChecked(normal);
    eventButton->setChecked(!normal);
    QListWidget* shown = normal ? normalList : eventList;
    (normal ? eventList : normalList)->hide();
    shown->show();
    shown->clearSelection();
}

void QuestWindow::showNormalQuests()
{
    ensureBuilt();
    activateList(true);
}

void QuestWindow::showEventQuests()
{
    ensureBuilt();
    activateList(false);
}

void QuestWindow::showNormalQuest()
{
    ensureBuilt();
    showSelectedQuest(normalList);
}

void QuestWindow::showEventQuest()
{
    ensureBuilt();
    showSelectedQuest(eventList);
}

void QuestWindow::showSelectedQuest(QListWidget* list)
{
    // A click that leaves no entry selected keeps what the panel shows.
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty()) return;
    settleUnappliedSteps();
    const int index = list->row(selected.first());
    if (list == normalList) {
        showQuest(index + 1, false);
        return;
    }
    const QString above = index > 0 ? eventList->item(index - 1)->text() : QString();
    showQuest(NormalQuestCount + 1 + index, eventOrderLocks(index, above));
}

void QuestWindow::showQuest(int record, bool orderLocked)
{
    const QuestTextRecord& text = questText(record);
    m_shownRecord = record;
    questTitle->setText(record <= NormalQuestCount
                            ? QStringLiteral("Quest %1").arg(record)
                            : QStringLiteral("Event Quest %1").arg(record - NormalQuestCount));
    questTitle->adjustSize();
    levelLabel->setText(text.level);
    levelLabel->adjustSize();

    // The reward sits on one line when it fits; a long one wraps and moves up
    // so that its last line stays inside the panel, clear of the two buttons.
    rewardLabel->setText(text.reward);
    const int height = rewardLabel->heightForWidth(RewardWidth);
    rewardLabel->setGeometry(8, std::min(424, questPanel->height() - height - 1), RewardWidth, height);

    for (int k = 1; k <= StepBoxes::Count; ++k)
        stepText(k)->setPlainText(text.step(k));

    m_boxes = shownQuestBoxes(text, m_progress.record(record), orderLocked);
    m_appliedBoxes = m_boxes;
    showBoxes();
    applyButton->setEnabled(!orderLocked);
    allFinishedButton->setEnabled(!orderLocked);
    questPanel->show();
}

// --- The step boxes ----------------------------------------------------------------

void QuestWindow::showBoxes()
{
    m_showingBoxes = true;
    for (int k = 1; k <= StepBoxes::Count; ++k) {
        stepBox(k)->setChecked(m_boxes.ticked(k));
        stepBox(k)->setEnabled(m_boxes.enabled(k));
    }
    m_showingBoxes = false;
}

void QuestWindow::toggleStep(int k)
{
    ensureBuilt();
    // A box the program sets while it shows a quest runs no rule; a player's
    // click goes through the box rules.
    if (m_showingBoxes) return;
    m_boxes.setTicked(k, stepBox(k)->isChecked());
    showBoxes();
}

// --- Apply and All finish! -------------------------------------------------------

void QuestWindow::applySteps()
{
    ensureBuilt();
    // Acts on the quest the panel shows, whether or not its entry is still
    // selected in the list.
    const int record = m_shownRecord;
    if (record == 0 || !applyButton->isEnabled()) return;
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
        if (record <= NormalQuestCount)
            setEntry(normalList, record - 1, questEntry(record, progress));
        else
            setEntry(eventList, record - NormalQuestCount - 1, questEntry(record, progress));
    }
    m_appliedBoxes = m_boxes;
    showBoxes();
    markProfileModified();
}

void QuestWindow::markProfileModified()
{
    questProfileModified = true;
    if (m_hasFile) saveAction->setEnabled(true);
    saveAsAction->setEnabled(true);
}

bool QuestWindow::hasUnappliedSteps() const
{
    if (m_shownRecord == 0 || questPanel->isHidden() || !applyButton->isEnabled()) return false;
    for (int k = 1; k <= StepBoxes::Count; ++k)
        if (m_boxes.ticked(k) != m_appliedBoxes.ticked(k)) return true;
    return false;
}

void QuestWindow::settleUnappliedSteps()
{
    if (!hasUnappliedSteps()) return;
    const QString quest = questTitle->text();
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
    ensureBuilt();
    // Only a profile that is open can change; the field is hidden otherwise.
    if (characterName->isHidden()) return;
    markProfileModified();
}

void QuestWindow::finishAllSteps()
{
    ensureBuilt();
    if (m_shownRecord == 0 || !allFinishedButton->isEnabled()) return;
    m_boxes.tickAll();
    showBoxes();
}
