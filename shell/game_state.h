// The record of one run of the game that the shell keeps around the world of
// play: score, lives, which level, how far the player has come, the story
// panel. What play does to it comes back from each frame's step.
#pragma once
#include <string>

#include "platform/language.h"
#include "playfield/art.h"

constexpr int kLevelCount = 10;
constexpr int kLevelTextSlots = 16;

struct GameState {
    int score = 0;
    int lives = 0;
    int levelIndex = 0;    // 0-based; the pack's level count means all levels are done
    int highestLevel = 0;  // highest levelIndex reached by completing a level, for the whole run
    bool panelClosed = false;
    bool escapeReleased = false;
    std::string levelTexts[kLevelTextSlots];  // the story panel's lines, ISO 8859-1
    Language levelTextsLanguage = Language::kGerman;  // the one they were filled in
};

constexpr int kSpriteStartItem = kSpriteMediumCloudB;
constexpr int kSpriteExitItem = kSpriteLargeCloudA;
constexpr int kSpriteTitle = kSpriteBackdrop;

// Font identifiers.
constexpr int kFontPanel = 0;
constexpr int kFontStatus = 1;
constexpr int kFontPauseTitle = 2;  // the panel's face, large
constexpr int kFontOptionsTitle = 3;  // the panel's face, between the two, loaded with the options menu
