// The quest analysis window's lists and quest panel: choosing a quest, the
// step boxes, Apply and "All finish!".

#include "Tquestanalyse.h"

#include "shell/Prompts.h"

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

void Tquestanalyse::emptyLists()
{
    ListBox1->clear();
    ListBox2->clear();
    hideQuestPanel();
}

void Tquestanalyse::fillLists()
{
    QStringList normal;
    for (int n = 1; n <= NormalQuestCount; ++n)
        normal += questEntry(n, m_progress.record(n));
    QStringList event;
    for (int n = NormalQuestCount + 1; n <= QuestCount; ++n)
        event += questEntry(n, m_progress.record(n));
    ListBox1->clear();
    ListBox1->addItems(normal);
    ListBox2->clear();
    ListBox2->addItems(event);
}

void Tquestanalyse::hideQuestPanel()
{
    Panel1->hide();
    m_shownRecord = 0;
}

// --- The two lists -------------------------------------------------------------

void Tquestanalyse::activateList(bool normal)
{
    if ((normal ? ListBox1 : ListBox2)->isHidden()) hideQuestPanel();
    // A click on the button that is down raised it: press it again.
    SpeedButton2->setChecked(normal);
    SpeedButton3->setChecked(!normal);
    QListWidget* shown = normal ? ListBox1 : ListBox2;
    (normal ? ListBox2 : ListBox1)->hide();
    shown->show();
    shown->clearSelection();
}

void Tquestanalyse::SpeedButton2Click()
{
    activateList(true);
}

void Tquestanalyse::SpeedButton3Click()
{
    activateList(false);
}

void Tquestanalyse::ListBox1Click()
{
    showSelectedQuest(ListBox1);
}

void Tquestanalyse::ListBox2Click()
{
    showSelectedQuest(ListBox2);
}

void Tquestanalyse::showSelectedQuest(QListWidget* list)
{
    // A click that leaves no entry selected keeps what the panel shows.
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty()) return;
    const int index = list->row(selected.first());
    if (list == ListBox1) {
        showQuest(index + 1, false);
        return;
    }
    const QString above = index > 0 ? ListBox2->item(index - 1)->text() : QString();
    showQuest(NormalQuestCount + 1 + index, eventOrderLocks(index, above));
}

void Tquestanalyse::showQuest(int record, bool orderLocked)
{
    const QuestTextRecord& text = questText(record);
    m_shownRecord = record;
    Label5->setText(record <= NormalQuestCount
                        ? QStringLiteral("Quest %1").arg(record)
                        : QStringLiteral("Event Quest %1").arg(record - NormalQuestCount));
    Label5->adjustSize();
    Label2->setText(text.lvl);
    Label2->adjustSize();

    // The reward sits on one line when it fits; a long one wraps and moves up
    // so that its last line stays inside the panel, clear of the two buttons.
    Label4->setText(text.reward);
    const int height = Label4->heightForWidth(RewardWidth);
    Label4->setGeometry(8, std::min(424, Panel1->height() - height - 1), RewardWidth, height);

    for (int k = 1; k <= StepBoxes::Count; ++k)
        memo(k)->setPlainText(text.step(k));

    m_boxes = shownQuestBoxes(text, m_progress.record(record), orderLocked);
    showBoxes();
    SpeedButton1->setEnabled(!orderLocked);
    SpeedButton4->setEnabled(!orderLocked);
    Panel1->show();
}

// --- The step boxes ----------------------------------------------------------------

void Tquestanalyse::showBoxes()
{
    m_showingBoxes = true;
    for (int k = 1; k <= StepBoxes::Count; ++k) {
        checkBox(k)->setChecked(m_boxes.ticked(k));
        checkBox(k)->setEnabled(m_boxes.enabled(k));
    }
    m_showingBoxes = false;
}

void Tquestanalyse::checkBoxClick(int k)
{
    if (m_showingBoxes) return;
    m_boxes.setTicked(k, checkBox(k)->isChecked());
    showBoxes();
}

void Tquestanalyse::CheckBox1Click()
{
    checkBoxClick(1);
}

void Tquestanalyse::CheckBox2Click()
{
    checkBoxClick(2);
}

void Tquestanalyse::CheckBox3Click()
{
    checkBoxClick(3);
}

void Tquestanalyse::CheckBox4Click()
{
    checkBoxClick(4);
}

void Tquestanalyse::CheckBox5Click()
{
    checkBoxClick(5);
}

// --- Apply and All finish! -------------------------------------------------------

void Tquestanalyse::SpeedButton1Click()
{
    // Acts on the quest the panel shows, whether or not its entry is still
    // selected in the list.
    const int record = m_shownRecord;
    if (record == 0 || !SpeedButton1->isEnabled()) return;
    if (!prompts().askYesNo(this, QStringLiteral("Attention - Security question to save"),
                            QStringLiteral("Save informations?")))
        return;

    QuestProgressRecord& progress = m_progress.record(record);
    if (applyBoxes(m_boxes, progress)) {
        if (record <= NormalQuestCount)
            setEntry(ListBox1, record - 1, questEntry(record, progress));
        else
            setEntry(ListBox2, record - NormalQuestCount - 1, questEntry(record, progress));
    }
    showBoxes();

    QuestProfileModified = true;
    if (m_hasFile) Speichern1->setEnabled(true);
    Speichernunter1->setEnabled(true);
}

void Tquestanalyse::SpeedButton4Click()
{
    if (m_shownRecord == 0 || !SpeedButton4->isEnabled()) return;
    m_boxes.tickAll();
    showBoxes();
}
