#include "QuestRules.h"

namespace {

QString ending(bool finished)
{
    return finished ? QStringLiteral(" finish!") : QStringLiteral(" still open! =>");
}

} // namespace

QString normalQuestEntry(int n, bool finished)
{
    // Three blanks keep the one-digit numbers in line with the two-digit ones.
    return (n < 10 ? QStringLiteral("Quest   ") : QStringLiteral("Quest ")) + QString::number(n) +
           ending(finished);
}

QString eventQuestEntry(int n, bool finished)
{
    return QStringLiteral("Event Quest ") + QString::number(n) + ending(finished);
}

QString questEntry(int record, const QuestProgressRecord& progress)
{
    return record <= NormalQuestCount ? normalQuestEntry(record, progress.isDone())
                                      : eventQuestEntry(record - NormalQuestCount, progress.isDone());
}

bool isMissingStep(const QuestTextRecord& text, int k)
{
    return k >= 2 && text.step(k) == QLatin1String(MissingStepText);
}

bool eventOrderLocks(int index, const QString& entryAbove)
{
    return index > 0 && entryAbove != eventQuestEntry(index, true);
}

StepBoxes::StepBoxes(const QuestTextRecord& text)
{
    for (int k = 1; k <= Count; ++k)
        m_missing[k - 1] = isMissingStep(text, k);
}

bool StepBoxes::allTicked() const
{
    for (const bool t : m_ticked)
        if (!t) return false;
    return true;
}

void StepBoxes::setTicked(int k, bool ticked)
{
    if (m_ticked[k - 1] == ticked) return;
    m_ticked[k - 1] = ticked;
    if (missing(k)) return;
    if (ticked) {
        if (k > 1 && !this->ticked(k - 1)) setTicked(k, false);
        return;
    }
    if (k == Count) return;
    for (int later = k + 1; later <= Count; ++later)
        if (!missing(later)) setTicked(later, false);
}

void StepBoxes::tickAll()
{
    for (int k = 1; k <= Count; ++k)
        setTicked(k, true);
}

StepBoxes shownQuestBoxes(const QuestTextRecord& text, const QuestProgressRecord& progress, bool orderLocked)
{
    StepBoxes boxes(text);
    boxes.setAllEnabled(true);
    if (progress.isDone()) {
        for (int k = 1; k <= StepBoxes::Count; ++k)
            if (!progress.step(k).isEmpty()) boxes.setTicked(k, true);
        boxes.setAllEnabled(false);
    } else {
        // The chain of stored steps; box 5 is never ticked by it.
        for (int k = 1; k <= 4 && progress.isStepDone(k); ++k) {
            boxes.setTicked(k, true);
            boxes.setEnabled(k, false);
        }
    }
    for (int k = 2; k <= StepBoxes::Count; ++k) {
        if (!boxes.missing(k)) continue;
        boxes.setTicked(k, true);
        boxes.setEnabled(k, false);
    }
    if (orderLocked) boxes.setAllEnabled(false);
    return boxes;
}

bool applyBoxes(StepBoxes& boxes, QuestProgressRecord& progress)
{
    for (int k = 1; k <= StepBoxes::Count; ++k) {
        if (!boxes.ticked(k)) continue;
        progress.step(k) = QString::fromLatin1(StatusFinished);
        boxes.setEnabled(k, false);
    }
    if (!boxes.allTicked()) return false;
    progress.done() = QString::fromLatin1(StatusFinished);
    return true;
}
