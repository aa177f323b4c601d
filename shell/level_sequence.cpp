#include "levels/level_file.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "playfield/effects.h"
#include "playfield/player.h"
#include "playfield/tile_grid.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "shell/shell.h"

namespace {

constexpr int kAnyChannel = -1;

enum class LevelEnd { kNextEntry, kGameOver };

void PlayFrameSounds(unsigned sounds) {
    for (int slot = 1; slot <= 6; ++slot)
        if (sounds & (1u << slot)) PlayGameSample(kAnyChannel, slot);
}

PlayKeys HeldPlayKeys() {
    PlayKeys keys;
    keys.left = KeyHeld(kKeyLeft);
    keys.right = KeyHeld(kKeyRight);
    keys.space = KeyHeld(kKeySpace);
    keys.up = KeyHeld(kKeyUp);
    return keys;
}

// Loads the level of levelIndex; on failure tells the player which file and why.
bool LoadCurrentLevel() {
    std::string path = LevelFilePath(gameState.levelIndex);
    std::string error;
    if (LoadLevelFile(path, error)) {
        if (levelHeader.width == 25 && levelHeader.height == 19 && levelHeader.tileSize == 32) return true;
        error = path + ": the level is " + std::to_string(levelHeader.width) + " x " +
                std::to_string(levelHeader.height) + " tiles of " + std::to_string(levelHeader.tileSize) +
                " pixels; the game plays 25 x 19 tiles of 32 pixels";
    }
    std::string message = "Level " + std::to_string(gameState.levelIndex + 1) +
                          " kann nicht gespielt werden.\n\n" + error;
    ShowMessageBox("Yulehop - Level Error", message.c_str());
    return false;
}

// The frame loop of one attempt at a level.
LevelEnd PlayLevel() {
    for (;;) {
        PollKeyboard();
        if (QuitRequested()) EndProgram();
        gameState.escapeReleased = KeyReleased(kKeyEscape);
        if (KeyReleased(kKeyPageUp)) {
            PlayGameSample(kAnyChannel, kSampleTick);
            if (gameState.levelIndex < gameState.highestLevel) {
                gameState.levelIndex += 1;
                gameState.panelClosed = true;
                return LevelEnd::kNextEntry;
            }
        }
        if (KeyReleased(kKeyPageDown)) {
            PlayGameSample(kAnyChannel, kSampleTick);
            if (gameState.levelIndex > 0) {
                gameState.levelIndex -= 1;
                gameState.panelClosed = true;
                return LevelEnd::kNextEntry;
            }
        }
        StepResult step = StepWorld(HeldPlayKeys(), true);
        PlayFrameSounds(step.sounds);
        if (step.end == StepEnd::kCompleted) {
            gameState.levelIndex += 1;
            gameState.panelClosed = false;
            if (gameState.highestLevel < gameState.levelIndex) gameState.highestLevel = gameState.levelIndex;
            PlayGameSample(kAnyChannel, kSampleFanfare);
            return LevelEnd::kNextEntry;
        }
        if (step.end == StepEnd::kFellOut) {
            gameState.lives -= 1;
            return LevelEnd::kNextEntry;
        }
        if (!gameState.panelClosed) DrawLevelPanel();
        StepSnowfall(true);
        DrawStatusLine();
        FlipScreen();
        if (gameState.escapeReleased || gameState.lives == 0) return LevelEnd::kGameOver;
    }
}

}  // namespace

void RunGame() {
    RegisterPlaySet();
    StartGameMusic();
    RegisterTileset();
    gameState.score = 0;
    gameState.lives = 3;
    player.dying = false;
    gameState.levelIndex = 0;
    gameState.panelClosed = false;
    PlaceClouds();
    shownScreen = ShownScreen::kPlay;
    for (;;) {
        ResetPlayerForLevel();
        if (gameState.levelIndex == kLevelCount) break;
        if (!LoadCurrentLevel()) break;
        if (!gameState.panelClosed) FillLevelTexts(gameState.levelIndex);
        PlaceLevel();
        if (PlayLevel() == LevelEnd::kGameOver) break;
    }
    StopMusic();
}
