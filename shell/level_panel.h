// The level panel before each level.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "levels/level_file.h"
#include "levels/level_pack.h"
#include "shell/game_state.h"

// The level panel in the language spoken: the story of a level of the ten,
// and for a pack's level the texts of its header (name, author, comment) and
// on its first level the pack's name and description.
void FillLevelTexts(GameState& game, int levelIndex);
void FillPackLevelTexts(GameState& game, const LevelPack& pack, int levelIndex, const LevelHeader& header,
                        const std::function<int(const std::string&)>& measure);
void DrawLevelPanel(const GameState& game);

// The story's page: its lines' left edge, the first line's top and the lines'
// spacing, and the width from that edge to the parchment's right border.
constexpr int kStoryLeft = 106, kStoryTop = 100, kStoryLineHeight = 20, kStoryTextWidth = 580;
// The parchment with lines (ISO 8859-1) as the story's, and "Bitte Return
// drücken." at its foot: the level panel and the error panel.
void DrawStoryPanel(const std::vector<std::string>& lines);
