// A game: the run of levels, lives and panels.
#pragma once
#include "shell/level_error_panel.h"
#include "shell/program.h"
#include "shell/screen_step.h"

// One game of program.playedPack from its first level: level after level,
// the error panel in place of a level that cannot be entered. StartGame sets
// it up and enters the first level; it and EndGameFrame end with kTitle when
// the game is over, else kQuit. StepGame is a frame of play, the pause or
// the error panel; a frame that ends the options menu over the pause with
// Weiterspielen is played on by PlayGameFrame. EndGameFrame acts on a frame's
// end once it was shown: the next level's entry, or the game's end.
struct GameRun {
    LevelErrorPanel error;
};
ScreenStep StartGame(Program& program, GameRun& run);
ScreenFrame StepGame(Program& program, GameRun& run, const FrameInput& input);
ScreenFrame PlayGameFrame(Program& program, const FrameInput& input);
ScreenStep EndGameFrame(Program& program, GameRun& run, ScreenEnd end);
