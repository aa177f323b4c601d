// What a screen's frame hands back to the flow.
#pragma once
#include <optional>

// How a screen ended: it goes on to what comes next, back to the title
// menu, the options menu opens over its picture, or the run is to end (the
// window was closed, the player chose to end, the input ran out). A screen
// never ends the process itself.
enum class ScreenEnd { kGoOn, kTitle, kOptions, kQuit };
using ScreenStep = std::optional<ScreenEnd>;

// A screen's step: one frame of it on that frame's input. It draws the
// frame's picture into the back buffer (drew) and never shows it: the frame
// loop flips once, after the step. end is empty while the screen goes on;
// else how it ended. Whatever follows an end up to the next frame's input
// (music, a level's entry, the next screen's set-up) is done by the flow once
// the picture was shown, so every frame's work stays between the same two
// inputs; only the options menu opens in the frame that asked for it, over
// its picture.
struct ScreenFrame {
    bool drew = false;
    ScreenStep end;
};
