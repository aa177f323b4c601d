#include "platform/language.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "platform/text.h"
#include "drawing/draw_world.h"
#include "playfield/tile_codes.h"
#include "playfield/tile_grid.h"
#include "playfield/world.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "levels/level_file.h"
#include "shell/level_files.h"
#include "shell/play_frame.h"
#include "shell/program.h"
#include "shell/frame_input.h"
#include "shell/level_panel.h"
#include "shell/level_sequence.h"
#include "shell/pause.h"
#include "shell/status_line.h"
#include "shell/text_layout.h"

namespace {

constexpr int kAnyChannel = -1;

// The keys reach Santa only once the story panel is closed.
PlayKeys SantasKeys(const GameState& game, const FrameInput& input) {
    return game.panelClosed ? HeldPlayKeys(input) : PlayKeys{};
}

// The story panel of the level just entered: the ten levels tell Santa's
// story; a pack's level brings the texts of its own header.
void FillPanel(Program& program) {
    GameState& game = program.game;
    const InstalledPack& pack = program.playedPack;
    game.levelTextsLanguage = SpokenLanguage();
    if (pack.place == PackPlace::kBuiltIn) {
        FillLevelTexts(game, game.levelIndex);
        return;
    }
    LevelFile level;
    std::string error;
    LoadLevelFile(PackLevelPath(pack, game.levelIndex), level, error);  // it was just entered
    BeginText();
    SelectFont(kFontPanel);
    FillPackLevelTexts(game, pack.pack, game.levelIndex, level.header,
                       [](const std::string& text) { return TextWidth(text); });
    EndText();
}

// The aid's count: the presents on the grid, the heart and the candy cane among them.
int PresentsToFind(const World& world) {
    int count = 0;
    for (int code = tile::kRedPresent; code <= tile::kCandyCane; ++code) count += CountTiles(world.grid, code);
    return count;
}

// Page Up and Page Down move between the levels already reached.
bool ChangeLevel(Program& program, const FrameInput& input, int key, int step) {
    if (!KeyReleased(program.releaseLatches, input, key)) return false;
    GameState& game = program.game;
    PlayGameSample(program.assets, kAnyChannel, kSampleTick);
    int next = game.levelIndex + step;
    if (next < 0 || next > game.highestLevel) return false;
    game.levelIndex = next;
    game.panelClosed = true;
    return true;
}

// The pause's answer for a frame of one attempt at a level.
ScreenFrame StepPlayLevel(Program& program, const FrameInput& input) {
    if (input.quitRequested) return {false, ScreenEnd::kQuit};
    switch (StepPause(program, input)) {
        case PauseStep::kLeave: return {false, ScreenEnd::kTitle};
        case PauseStep::kPaused: return {true, std::nullopt};
        case PauseStep::kOptions: return {false, ScreenEnd::kOptions};
        case PauseStep::kPlay: break;
    }
    return PlayGameFrame(program, input);
}

ScreenStep EndGame(Program& program, ScreenEnd end) {
    StopMusic(program.assets);
    return end;
}

// Enters the level of levelIndex, to be played from the next frame; when it
// cannot be entered, the error panel tells the player which file and why.
// All levels done: the game is over.
ScreenStep EnterNextLevel(Program& program, GameRun& run) {
    GameState& game = program.game;
    if (game.levelIndex >= PackLevelCount(program.playedPack)) {
        ResetPlayerForLevel(program.world);
        return EndGame(program, ScreenEnd::kTitle);
    }
    std::string error;
    std::string path = PackLevelPath(program.playedPack, game.levelIndex);
    if (!EnterLevel(program.world, path, error)) {
        OpenLevelError(program, run.error, path, error);
        return std::nullopt;
    }
    program.showing = Showing::kPlay;
    if (!game.panelClosed) FillPanel(program);
    return std::nullopt;
}

}  // namespace

ScreenStep StartGame(Program& program, GameRun& run) {
    GameState& game = program.game;
    RegisterPlaySet();
    StartGameMusic(program.assets);
    program.tileset = RegisterTileset();
    game.score = 0;
    game.lives = 3;
    game.levelIndex = 0;
    game.panelClosed = false;
    StartGameWorld(program.world);
    program.showing = Showing::kPlay;
    return EnterNextLevel(program, run);
}

// A frame of one attempt at a level, once the pause let it through: kGoOn
// to the next level entry (the same level after a fall), kTitle when the
// game is over.
ScreenFrame PlayGameFrame(Program& program, const FrameInput& input) {
    GameState& game = program.game;
    World& world = program.world;
    ReleaseLatches& latches = program.releaseLatches;
    game.escapeReleased = KeyReleased(latches, input, kKeyEscape);
    // Page Down's latch does not move in a frame that Page Up ends.
    if (ChangeLevel(program, input, kKeyPageUp, +1)) return {false, ScreenEnd::kGoOn};
    if (ChangeLevel(program, input, kKeyPageDown, -1)) return {false, ScreenEnd::kGoOn};
    StepResult step = PlayFrame(world, SantasKeys(game, input), program.assets, game.score);
    if (step.end == StepEnd::kCompleted) {
        game.levelIndex += 1;
        game.panelClosed = false;
        if (game.highestLevel < game.levelIndex) game.highestLevel = game.levelIndex;
        return {false, ScreenEnd::kGoOn};
    }
    if (step.end == StepEnd::kFellOut) {
        game.lives -= 1;
        return {false, ScreenEnd::kGoOn};
    }
    DrawWorld(world, program.tileset);
    if (!game.panelClosed) {
        // The options menu over the pause may have switched the language.
        if (game.levelTextsLanguage != SpokenLanguage()) FillPanel(program);
        DrawLevelPanel(game);
        if (KeyReleased(latches, ForMenus(input), kKeyReturn)) game.panelClosed = true;
    }
    StepSnowfall(world.effects, world.random);
    DrawSnowfall(world.effects);
    DrawStatusLine(game, program.frameCounter, program.options.choices.presentsAid ? PresentsToFind(world) : -1);
    DrawNotice(program.notice);
    // Escape and the last life end the game once this frame was shown.
    if (game.escapeReleased || game.lives == 0) return {true, ScreenEnd::kTitle};
    return {true, std::nullopt};
}

ScreenFrame StepGame(Program& program, GameRun& run, const FrameInput& input) {
    if (program.showing == Showing::kLevelError) return StepLevelError(program, run.error, ForMenus(input));
    return StepPlayLevel(program, input);
}

ScreenStep EndGameFrame(Program& program, GameRun& run, ScreenEnd end) {
    // The error panel ends with kTitle or kQuit; play's kGoOn is the next level entry.
    if (end == ScreenEnd::kGoOn) return EnterNextLevel(program, run);
    return EndGame(program, end);
}
