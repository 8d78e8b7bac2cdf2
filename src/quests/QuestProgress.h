#pragma once

#include "gamedata/IniText.h"
#include "gamedata/QuestDatabase.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

// The quest progress of one game character, as kept in a quest profile
// (*.qpd): for each of the 68 quests whether the whole quest and each of its
// five steps are finished. Record numbers are those of the quest database.

// One quest's six status texts. A status counts as finished exactly when its
// text is "true"; every other text ("false", "Default", "True") does not.
// Texts read from a file are kept and written back exactly as they were (a
// line break or NUL byte inside one, which only a damaged file holds, is
// written as a blank).
struct QuestProgressRecord {
    static constexpr int StatusCount = 6;

    // Index 0 is the whole quest (key "a"), 1 to 5 the steps (keys "t1" .. "t5").
    std::array<QString, StatusCount> status;

    QString& done() { return status[0]; }
    const QString& done() const { return status[0]; }
    QString& step(int k) { return status[k]; }
    const QString& step(int k) const { return status[k]; }

    bool isDone() const;
    bool isStepDone(int k) const;
};

// The text that marks a finished quest or step.
inline constexpr char StatusFinished[] = "true";
// The text Reset stores.
inline constexpr char StatusOpen[] = "false";

// The key of status i of a record: "a", "t1" .. "t5".
QString questStatusKey(int index);

// Section and key of the character name.
inline constexpr char16_t CharacterSection[] = u"Charaktername";
inline constexpr char16_t CharacterKey[] = u"Name";

// A file larger than this cannot be a quest profile (a written one has a few
// kilobytes); it is not read.
inline constexpr qint64 MaxQuestProfileSize = 1024 * 1024;

class QuestProgress {
public:
    // A fresh progress: every status "false".
    QuestProgress();

    // Sets all 408 status texts to "false".
    void reset();

    QuestProgressRecord& record(int n) { return m_records[n - 1]; }
    const QuestProgressRecord& record(int n) const { return m_records[n - 1]; }

    struct ReadResult {
        bool readable = false; // the file could be read at all
        bool valid = false;    // key "a" of section Quest1 is present
        QString name;          // the character name, "Default" when missing
        QString error;         // why the file could not be read
    };

    // Reads a profile file, in memory. When the file cannot be read, the
    // records are left as they were and the result says why. Otherwise every
    // record holds what the file gives, "Default" for a missing key, and the
    // result tells whether the profile is valid.
    ReadResult read(const QString& path);

    // Writes the profile with the character name, replacing the file as a
    // whole or not at all. Returns an empty text on success, or the reason
    // (a name that cannot be stored, or the file system's error).
    QString write(const QString& path, const QString& name) const;

    // Takes every record from a plain INI text; returns the name and whether
    // the profile is valid (the same rules as Read).
    ReadResult fromIni(const zor::IniText& ini);

    // The scrambled file's bytes, or an empty array and the reason when a line
    // would scramble into a line break or a NUL byte (nothing is written then).
    QByteArray toFileBytes(const QString& name, QString* problem = nullptr) const;

private:
    // The plain text toFileBytes() scrambles, each line followed by CR LF.
    QByteArray plainText(const QString& name) const;

    std::array<QuestProgressRecord, QuestCount> m_records;
};

// The characters of a character name that a profile cannot store, each once,
// in order: characters Windows-1252 has no byte for, line breaks and NUL, and
// characters whose byte the key of the name's line would turn into a line
// break or a NUL byte. Empty when the name can be saved.
QString unstorableNameCharacters(const QString& name);

// The message a player sees for a name that cannot be saved, naming what is
// wrong; empty when it can. Besides the characters above, a name is refused
// that would not read back as written: one with blanks at either end, one in
// a pair of quotes, or one longer than 2047 characters.
QString characterNameProblem(const QString& name);
