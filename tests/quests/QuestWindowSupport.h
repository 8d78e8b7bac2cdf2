#pragma once

// Shared by the quest window tests: quest texts of our own in place of the
// shipped database, profiles written for a test, the window's controls found
// by their object names, and clicks on them.

#include "Controls.h"
#include "gamedata/GameData.h"
#include "gamedata/QuestDatabase.h"
#include "quests/QuestProgress.h"
#include "quests/QuestWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace questtest {

// Quest texts with known shapes:
//   quest 1: five steps; quest 2: steps 4 and 5 missing; quest 3: step 1
//   reads "-" (an ordinary text) and step 3 is missing; every other quest
//   and every event quest: five steps.
inline GameData questTexts()
{
    QList<QuestTextRecord> quests(QuestCount);
    for (int n = 1; n <= QuestCount; ++n) {
        QuestTextRecord& r = quests[n - 1];
        r.step1Text = QStringLiteral("Step one of quest %1").arg(n);
        r.step2Text = QStringLiteral("Step two of quest %1").arg(n);
        r.step3Text = QStringLiteral("Step three of quest %1").arg(n);
        r.step4Text = QStringLiteral("Step four of quest %1").arg(n);
        r.step5Text = QStringLiteral("Step five of quest %1").arg(n);
        r.level = QString::number(n);
        r.reward = QStringLiteral("%1 Gold").arg(n * 100);
    }
    quests[1].step4Text = QStringLiteral("-");
    quests[1].step5Text = QStringLiteral("-");
    quests[2].step1Text = QStringLiteral("-");
    quests[2].step3Text = QStringLiteral("-");
    GameData data;
    data.setQuests(quests);
    return data;
}

// A part of the window by its object name (docs/object-names.md). A name the
// window lacks ends the test run at once, naming the part, rather than
// failing later on a null pointer.
template <typename T> T* part(const QuestWindow& window, const QString& name)
{
    return controls::find<T>(&window, name);
}

// The "Quest profile" menu and its items exist from the start.
inline QMenu* profileMenu(const QuestWindow& window)
{
    return part<QMenu>(window, QStringLiteral("Datei1"));
}
inline QAction* newAction(const QuestWindow& window)
{
    return part<QAction>(window, QStringLiteral("Neu1"));
}
inline QAction* openAction(const QuestWindow& window)
{
    return part<QAction>(window, QStringLiteral("ffnen1"));
}
inline QAction* saveAction(const QuestWindow& window)
{
    return part<QAction>(window, QStringLiteral("Speichern1"));
}
inline QAction* saveAsAction(const QuestWindow& window)
{
    return part<QAction>(window, QStringLiteral("Speichernunter1"));
}
inline QAction* closeAction(const QuestWindow& window)
{
    return part<QAction>(window, QStringLiteral("Beenden1"));
}

// The controls below the menu, built first if need be (building changes
// nothing the window shows).
template <typename T> T* control(QuestWindow& window, const QString& name)
{
    window.ensureBuilt();
    return part<T>(window, name);
}
inline QToolButton* normalButton(QuestWindow& window)
{
    return control<QToolButton>(window, QStringLiteral("SpeedButton2"));
}
inline QToolButton* eventButton(QuestWindow& window)
{
    return control<QToolButton>(window, QStringLiteral("SpeedButton3"));
}
inline QLabel* nameLabel(QuestWindow& window)
{
    return control<QLabel>(window, QStringLiteral("Label6"));
}
inline QLineEdit* characterName(QuestWindow& window)
{
    return control<QLineEdit>(window, QStringLiteral("charname"));
}
inline QListWidget* normalList(QuestWindow& window)
{
    return control<QListWidget>(window, QStringLiteral("ListBox1"));
}
inline QListWidget* eventList(QuestWindow& window)
{
    return control<QListWidget>(window, QStringLiteral("ListBox2"));
}
inline QFrame* panelBackground(QuestWindow& window)
{
    return control<QFrame>(window, QStringLiteral("Panel2"));
}
inline QFrame* questPanel(QuestWindow& window)
{
    return control<QFrame>(window, QStringLiteral("Panel1"));
}
inline QLabel* questTitle(QuestWindow& window)
{
    return control<QLabel>(window, QStringLiteral("Label5"));
}
inline QLabel* levelLabel(QuestWindow& window)
{
    return control<QLabel>(window, QStringLiteral("Label2"));
}
inline QLabel* rewardCaption(QuestWindow& window)
{
    return control<QLabel>(window, QStringLiteral("Label3"));
}
inline QLabel* rewardLabel(QuestWindow& window)
{
    return control<QLabel>(window, QStringLiteral("Label4"));
}
inline QPushButton* allFinishedButton(QuestWindow& window)
{
    return control<QPushButton>(window, QStringLiteral("SpeedButton4"));
}
inline QPushButton* applyButton(QuestWindow& window)
{
    return control<QPushButton>(window, QStringLiteral("SpeedButton1"));
}
// Step k (1 to 5) of the quest panel: its text and its "Finish?" box.
inline QPlainTextEdit* stepText(QuestWindow& window, int k)
{
    return control<QPlainTextEdit>(window, QStringLiteral("Memo%1").arg(k));
}
inline QCheckBox* stepBox(QuestWindow& window, int k)
{
    return control<QCheckBox>(window, QStringLiteral("CheckBox%1").arg(k));
}

// The ticks of the five boxes as "10100", and which are enabled.
inline QString ticks(QuestWindow& window)
{
    QString s;
    for (int k = 1; k <= 5; ++k)
        s += stepBox(window, k)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

inline QString enabled(QuestWindow& window)
{
    QString s;
    for (int k = 1; k <= 5; ++k)
        s += stepBox(window, k)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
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
