// The game shell: start-up and the one way out, the title menu, the run of
// levels, the level panel and the status line.
#pragma once
#include <string>

#include "platform/screen.h"

// What the command line and the player's settings choose for one run. None
// of it changes how the game plays.
struct ProgramOptions {
    WindowChoice window;  // full screen unless a window was chosen
    bool sound = true;    // false skips the sound system: no samples, no music, no sound error
};

// Start-up, then the title menu; returns only through EndProgram. Reads and
// writes no settings of its own, so the tools and tests run it as they are.
void RunProgram(const ProgramOptions& options = {});
// The one shutdown path: every platform service ends, then the process, with code 0.
[[noreturn]] void EndProgram();
// Lets a tool note the shutdown before the process ends.
using ProgramEndHook = void (*)();
void SetProgramEndHook(ProgramEndHook hook);

enum class ShownScreen { kNone, kTitle, kPlay };
extern ShownScreen shownScreen;

void RunTitleMenu();
// The cursor's row on the title menu: 180 start, 265 exit.
int TitleMenuRow();
void RunGame();

// The level panel.
void FillLevelTexts(int levelIndex);
void DrawLevelPanel();
// Panel lines as the game stores them: ISO 8859-1.
std::string Latin1FromUtf8(const std::string& utf8);

// The status line and its frame counter.
std::string CountFrame();
void DrawStatusLine();
