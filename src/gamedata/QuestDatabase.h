#pragma once

#include "gamedata/DataFile.h"

#include <QList>
#include <QString>

// The quest database: the read-only texts of the 59 normal and 9 event quests,
// from "data/questori.tbr". The program keeps them in its GameData.

struct QuestTextRecord {
    QString step1Text; // step texts; "-" in steps 2 to 5 marks a step the quest lacks
    QString step2Text;
    QString step3Text;
    QString step4Text;
    QString step5Text;
    QString level; // level requirement
    QString reward;

    // Step text 1 .. 5.
    const QString& step(int n) const;
};

inline constexpr int NormalQuestCount = 59;
inline constexpr int EventQuestCount = 9;
inline constexpr int QuestCount = NormalQuestCount + EventQuestCount;

// The file section of record n: "Quest" + n, or "EventQuest" + (n - 59).
QString questSectionName(int record);

// Loads "data/questori.tbr" of `installation` into `table`, QuestCount
// records: record n (1-based) at index n - 1, records 1 to 59 the normal
// quests, record 59 + n event quest n. Empty texts after a missing or changed
// file; a key missing from a good file reads "Default". Returns the message
// the player must see, or an empty text when the database loaded. No plain
// copy is written, and a leftover "data/questori.ini" is removed. Tests pass a
// description of their own.
QString loadQuestTextTable(QList<QuestTextRecord>& table, const zor::Installation& installation,
                           const zor::DataFileInfo& info = zor::questDataFile());
