#pragma once

// Shared by the quest window tests: quest texts of our own in place of the
// shipped database, profiles written for a test, and clicks on the window's
// real widgets.

#include "common/StartAbort.h"
#include "quests/QuestDatabase.h"
#include "quests/QuestProgress.h"
#include "quests/QuestWindow.h"
#include "shell/AllWindows.h"
#include "shell/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QtTest>

#include <functional>

namespace questtest {

// Quest texts with known shapes:
//   quest 1: five steps; quest 2: steps 4 and 5 missing; quest 3: step 1
//   reads "-" (an ordinary text) and step 3 is missing; every other quest
//   and every event quest: five steps.
inline void installQuestTexts()
{
    for (int n = 1; n <= QuestCount; ++n) {
        QuestTextRecord& r = questTextTable[n - 1];
        r.step1Text = QStringLiteral("Step one of quest %1").arg(n);
        r.step2Text = QStringLiteral("Step two of quest %1").arg(n);
        r.step3Text = QStringLiteral("Step three of quest %1").arg(n);
        r.step4Text = QStringLiteral("Step four of quest %1").arg(n);
        r.step5Text = QStringLiteral("Step five of quest %1").arg(n);
        r.level = QString::number(n);
        r.reward = QStringLiteral("%1 Gold").arg(n * 100);
    }
    questTextTable[1].step4Text = QStringLiteral("-");
    questTextTable[1].step5Text = QStringLiteral("-");
    questTextTable[2].step1Text = QStringLiteral("-");
    questTextTable[2].step3Text = QStringLiteral("-");
}

// The ticks of the five boxes as "10100", and which are enabled.
inline QString ticks(const QuestWindow* window)
{
    QString s;
    for (int k = 1; k <= 5; ++k)
        s += window->stepBox(k)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

inline QString enabled(const QuestWindow* window)
{
    QString s;
    for (int k = 1; k <= 5; ++k)
        s += window->stepBox(k)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// A click on a list entry as the player makes it.
inline void clickEntry(QListWidget* list, int index)
{
    QListWidgetItem* item = list->item(index);
    QVERIFY(item);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Writes a profile file with the program's writer after `change` has set the
// records it needs.
inline void writeProfile(const QString& path, const QString& name,
                         const std::function<void(QuestProgress&)>& change = {})
{
    QuestProgress progress;
    if (change) change(progress);
    QCOMPARE(progress.write(path, name), QString());
}

inline void setAll(QuestProgressRecord& record, const QString& text)
{
    record.status.fill(text);
}

} // namespace questtest
