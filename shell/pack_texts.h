// A pack's texts as the player reads them: its name, author, description
// and its levels' texts in the spoken language where the pack has them.
#pragma once
#include <string>

#include "levels/level_pack.h"

// The text in the spoken language: the built-in pack's from the game's own
// catalogue, any other's from the pack's; its German where there is none.
// UTF-8 in and out.
std::string ShownPackText(const LevelPack& pack, const std::string& german);
