// The panel in place of a level that cannot be played.
#pragma once
#include <string>
#include <vector>

#include "shell/program.h"
#include "shell/screen_step.h"
#include "shell/text_layout.h"

// A level that cannot be played: a panel saying which, the file and why,
// until Return or Escape (kTitle) or the run's end (kQuit). error is
// "path: problem" as level entry gives it.
struct LevelErrorPanel {
    std::vector<std::string> lines;  // ISO 8859-1
};
void OpenLevelError(Program& program, LevelErrorPanel& panel, const std::string& path, const std::string& error);
ScreenFrame StepLevelError(Program& program, LevelErrorPanel& panel, const FrameInput& input);

// The error panel's lines, in ISO 8859-1, at most lineCount of them: what
// failed, the file and why. A path too long for its room is shortened in
// the middle, so the reason always shows.
std::vector<std::string> LevelErrorLines(int levelIndex, const std::string& path, const std::string& error,
                                         int width, int lineCount, const TextMeasure& measure);
