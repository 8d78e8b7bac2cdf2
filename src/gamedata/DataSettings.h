#pragma once

#include "gamedata/ScrambledIniFile.h"

// Built-in settings of the game data files: the key pairs they are scrambled
// with and the digests of the files that ship with the program.
//
// The digests are written by tools/data/pack-content.sh whenever the game
// content is packed again; do not edit them by hand.

namespace zor::settings {

// Monster and NPC tables and the quest profiles.
inline constexpr KeyPair TableKeyPair{0xA7, 0xE3};
// The quest database.
inline constexpr KeyPair QuestKeyPair{0x9C, 0xF1};

// Every key byte must have its top bit set, or a line of plain text could
// scramble into a line break or a NUL byte.
static_assert(TableKeyPair.KeyStart >= 0x80 && TableKeyPair.KeyStart <= TableKeyPair.KeyLimit);
static_assert(QuestKeyPair.KeyStart >= 0x80 && QuestKeyPair.KeyStart <= QuestKeyPair.KeyLimit);

inline constexpr char MonsterFileDigest[] = "520436cceb00d7384b4375338aaa8efa";
inline constexpr char NpcFileDigest[] = "ca446cd834acb8290de0498935bf8b99";
inline constexpr char QuestFileDigest[] = "255473266d91c704b572744cfa748228";

} // namespace zor::settings
