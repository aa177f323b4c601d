#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "drawing/draw_world.h"
#include "playfield/world.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "shell/level_files.h"
#include "shell/program.h"
#include "shell/shell.h"

namespace {

constexpr int kAnyChannel = -1;

enum class LevelEnd { kNextEntry, kGameOver };

void PlayFrameSounds(const AssetHandles& assets, unsigned sounds) {
    for (int slot = 1; slot <= 6; ++slot)
        if (sounds & SoundBit(slot)) PlayGameSample(assets, kAnyChannel, slot);
}

// The keys reach Santa only once the story panel is closed.
PlayKeys HeldPlayKeys(const GameState& game) {
    PlayKeys keys;
    if (!game.panelClosed) return keys;
    keys.left = KeyHeld(kKeyLeft);
    keys.right = KeyHeld(kKeyRight);
    keys.space = KeyHeld(kKeySpace);
    keys.up = KeyHeld(kKeyUp);
    return keys;
}

// Enters the level of levelIndex; on failure tells the player which file and why.
bool EnterCurrentLevel(Program& program) {
    std::string error;
    std::string path = LevelFilePath(program.game.levelIndex);
    if (EnterLevel(program.world, path, error)) return true;
    ShowLevelError(program, path, error);
    return false;
}

// Page Up and Page Down move between the levels already reached.
bool ChangeLevel(Program& program, int key, int step) {
    if (!KeyReleased(key)) return false;
    GameState& game = program.game;
    PlayGameSample(program.assets, kAnyChannel, kSampleTick);
    int next = game.levelIndex + step;
    if (next < 0 || next > game.highestLevel) return false;
    game.levelIndex = next;
    game.panelClosed = true;
    return true;
}

// The frame loop of one attempt at a level.
LevelEnd PlayLevel(Program& program) {
    GameState& game = program.game;
    World& world = program.world;
    for (;;) {
        PollKeyboard();
        if (QuitRequested()) EndProgram(program);
        PauseStep pause = StepPause(program);
        if (pause == PauseStep::kLeave) return LevelEnd::kGameOver;
        if (pause == PauseStep::kPaused) continue;
        game.escapeReleased = KeyReleased(kKeyEscape);
        if (ChangeLevel(program, kKeyPageUp, +1)) return LevelEnd::kNextEntry;
        if (ChangeLevel(program, kKeyPageDown, -1)) return LevelEnd::kNextEntry;
        StepResult step = StepWorld(world, HeldPlayKeys(game));
        game.score += step.points;
        PlayFrameSounds(program.assets, step.sounds);
        if (step.end == StepEnd::kCompleted) {
            game.levelIndex += 1;
            game.panelClosed = false;
            if (game.highestLevel < game.levelIndex) game.highestLevel = game.levelIndex;
            PlayGameSample(program.assets, kAnyChannel, kSampleFanfare);
            return LevelEnd::kNextEntry;
        }
        if (step.end == StepEnd::kFellOut) {
            game.lives -= 1;
            return LevelEnd::kNextEntry;
        }
        DrawWorld(world, program.tileset);
        if (!game.panelClosed) {
            DrawLevelPanel(game);
            if (KeyReleased(kKeyReturn)) game.panelClosed = true;
        }
        StepSnowfall(world.effects, world.random);
        DrawSnowfall(world.effects);
        DrawStatusLine(game, program.frameCounter);
        FlipScreen();
        if (game.escapeReleased || game.lives == 0) return LevelEnd::kGameOver;
    }
}

}  // namespace

void RunGame(Program& program) {
    GameState& game = program.game;
    RegisterPlaySet();
    StartGameMusic(program.assets);
    program.tileset = RegisterTileset();
    game.score = 0;
    game.lives = 3;
    game.levelIndex = 0;
    game.panelClosed = false;
    StartGameWorld(program.world);
    program.shownScreen = ShownScreen::kPlay;
    for (;;) {
        if (game.levelIndex == kLevelCount) {
            ResetPlayerForLevel(program.world);
            break;
        }
        if (!EnterCurrentLevel(program)) break;
        if (!game.panelClosed) FillLevelTexts(game, game.levelIndex);
        if (PlayLevel(program) == LevelEnd::kGameOver) break;
    }
    StopMusic(program.assets);
}
