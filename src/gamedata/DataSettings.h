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

inline constexpr char MonsterFileDigest[] = "d1cbd660f9b2bf466d0929998f5e4b60";
inline constexpr char NpcFileDigest[] = "4909342f32a3832b2caed2f68e8a784f";
inline constexpr char QuestFileDigest[] = "4150922a41a5502adee41e8f47cef131";

} // namespace zor::settings
