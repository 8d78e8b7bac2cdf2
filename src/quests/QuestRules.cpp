/*
 * Turns stored quest texts and progress into what the quest window shows, and ticked boxes back
 * into progress, without touching a widget. A chosen quest goes through shownQuestBoxes(), which
 * builds StepBoxes from its step texts and statuses; setTicked() applies the tick rules to later
 * changes, and applyBoxes() writes the ticked boxes into the record. nextStepBox() relies on that
 * state, with missing steps already ticked. The remaining functions keep no state and derive entry
 * texts, tallies, levels and file names.
 */
#include "QuestRules.h"

#include <QStringList>

#include <algorithm>

namespace {

// Room for the ending and a "_" within the 255 bytes of a file name.
constexpr qsizetype MaxProfileBaseNameBytes = 240;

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

// The list counts from 0 and the quests from 1, so the entry above index i belongs to event quest
// i: at index 3 the text must be exactly "Event Quest 3 finish!". Index 0 has nothing above it and
// is never locked.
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

// The rules call setTicked() again, and the return on an equal state ends that recursion. With
// step 3 missing and all boxes ticked, unticking box 1 clears 2, 4 and 5 and leaves 3 ticked.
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
    // Going upwards matters: box 5 taken first would be refused while box 4 is still open.
    for (int k = 1; k <= Count; ++k)
        setTicked(k, true);
}

StepBoxes shownQuestBoxes(const QuestTextRecord& text, const QuestProgressRecord& progress, bool orderLocked)
{
    StepBoxes boxes(text);
    boxes.setAllEnabled(true);
    if (progress.isDone()) {
        // In a finished quest any non-empty text ticks its box, even "false" or "Default". An
        // empty one leaves its box open, and an existing box right after it then refuses its tick.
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
        // No rule runs for a missing step, so this tick stands even when the box before is open,
        // and it lets the box after it be ticked.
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

std::optional<int> nextStepBox(const StepBoxes& applied)
{
    for (int k = 1; k <= StepBoxes::Count; ++k)
        if (!applied.ticked(k)) return k;
    return std::nullopt;
}

QuestTally tallyQuests(const QuestProgress& progress, bool normal)
{
    QuestTally tally;
    const int first = normal ? 1 : NormalQuestCount + 1;
    const int last = normal ? NormalQuestCount : QuestCount;
    for (int n = first; n <= last; ++n) {
        ++tally.count;
        const QuestProgressRecord& record = progress.record(n);
        if (record.isDone()) {
            ++tally.finished;
            continue;
        }
        // One finished step anywhere is enough, and the break counts the quest once. A lone
        // finished step 3 makes the quest begun here, although shownQuestBoxes() stops its chain
        // at step 1.
        for (int k = 1; k <= StepBoxes::Count; ++k) {
            if (!record.isStepDone(k)) continue;
            ++tally.begun;
            break;
        }
    }
    return tally;
}

QString questTallyText(const QuestTally& tally, bool normal)
{
    return QStringLiteral("%1 quests: %2 of %3 finished, %4 begun")
        .arg(normal ? QStringLiteral("Normal") : QStringLiteral("Event"))
        .arg(tally.finished)
        .arg(tally.count)
        .arg(tally.begun);
}

std::optional<int> questLevel(const QuestTextRecord& text)
{
    bool ok = false;
    // Blanks around the number are accepted, other text is not: " 45 " gives 45, while "45+" or an
    // empty text gives none.
    const int level = text.level.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return level;
}

int highestQuestLevel(const QList<QuestTextRecord>& quests)
{
    int highest = 1;
    for (const QuestTextRecord& quest : quests)
        highest = std::max(highest, questLevel(quest).value_or(1));
    return highest;
}

bool questAboveLevel(const QuestTextRecord& text, int level)
{
    const std::optional<int> required = questLevel(text);
    return required && *required > level;
}

// The order of the steps matters: cutting to length can leave a blank or dot at the end, so
// trimming follows, and trimming can bare a device name, so that test comes last. " CON " becomes
// "CON_.qpd", and "..." gives an empty result.
QString profileFileNameFor(const QString& characterName)
{
    QString name;
    for (const QChar c : characterName) {
        const bool forbidden =
            c.unicode() < 0x20 || c.unicode() == 0x7F || QStringView(u"<>:\"/\\|?*").contains(c);
        name += forbidden ? QLatin1Char('_') : c;
    }
    // File systems hold names of up to 255 bytes.
    while (name.toUtf8().size() > MaxProfileBaseNameBytes)
        name.chop(name.size() > 1 && name.back().isLowSurrogate() ? 2 : 1);
    // Windows drops blanks and dots at the end of a name; a leading dot hides
    // the file elsewhere.
    while (!name.isEmpty() && (name.front() == QLatin1Char('.') || name.front().isSpace()))
        name.remove(0, 1);
    while (!name.isEmpty() && (name.back() == QLatin1Char('.') || name.back().isSpace()))
        name.chop(1);
    if (name.isEmpty()) return {};
    const QString upper = name.toUpper();
    const bool numbered = upper.size() == 4 &&
                          (upper.startsWith(QLatin1String("COM")) || upper.startsWith(QLatin1String("LPT")));
    if (QStringList{"CON", "PRN", "AUX", "NUL"}.contains(upper) ||
        (numbered && upper[3] >= QLatin1Char('1') && upper[3] <= QLatin1Char('9')))
        name += QLatin1Char('_');
    return name + QStringLiteral(".qpd");
}
