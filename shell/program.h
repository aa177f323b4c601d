// Everything the running program holds above the platform layer, in one
// record that start-up creates and every screen is handed: the world of play,
// the game's record, the title menu, the frame counter of the status line and
// the handles of the loaded sounds. The tools run the same program on a
// record of their own and read it as it goes.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/key_bindings.h"
#include "platform/screen.h"
#include "playfield/art.h"
#include "playfield/world.h"
#include "shell/game_state.h"
#include "shell/level_files.h"

// What the command line, the player's settings and the tools choose for one
// run. None of it changes how the game plays.
struct ProgramOptions {
    WindowChoice window;  // full screen unless a window was chosen
    bool sound = true;    // false skips the sound system: no samples, no music, no sound error
    PresentationPath presentation = PresentationPath::kAuto;  // how frames reach the window
    // The random numbers start from seed when it is given, else from the clock.
    bool seedGiven = false;
    uint64_t seed = 0;
    // Told once as the run ends, before the platform shuts down, so while the
    // window (if one was opened) still exists: the game remembers its window
    // here, and the tools write their last lines.
    std::function<void()> onEnd;
    // The player's controls: loudness 0 to 100 (100 is the game's own), keys
    // rebound from the settings (their problems are reported once, on stderr),
    // and a file of extra controller mappings (empty for SDL's own alone).
    int musicVolume = 100;
    int soundVolume = 100;
    std::vector<KeyBindingLine> keyBindings;
    std::string keyBindingsFile;  // named in the messages about keyBindings
    std::string controllerMappings;
    // Each frame's input: the window's (PollInput) unless a tool or a test
    // plays the program from a script of its own. A script that has run out
    // asks to quit, as closing the window does.
    std::function<FrameInput()> input;
    // The packs offered after "Start Game". With none or one there is no
    // choice: the game plays pack, the ten levels unless another is given.
    std::vector<InstalledPack> packs;
    InstalledPack pack = BuiltInPack();
    // A .yulehop file to install among the player's packs before the title.
    std::string importFile;
};

enum class ShownScreen { kNone, kTitle, kPlay, kLevelError, kPackChoice };
// The screen's name in the tools' logs.
inline const char* ShownScreenName(ShownScreen screen) {
    return screen == ShownScreen::kPlay         ? "play"
           : screen == ShownScreen::kLevelError ? "level-error"
           : screen == ShownScreen::kPackChoice ? "pack-choice"
                                                : "title";
}

// The title menu's cursor: the row it marks and its two walking figures.
// The figures walk on the same beat as Santa: entering the menu takes over
// the world's phase and walk frame, starting a game hands the phase back.
struct TitleMenu {
    int menuRow = 180;
    bool menuKeyLatch = false;
    bool startRequested = false;
    int phase3 = 0;
    int walkFrame = 0;
};

struct FrameCounter {
    int fpsFrames = 0;
    int fpsSecond = 0;
    std::string fpsText;
};

// Play held still: the picture shown while paused is the last frame, dimmed,
// with the pause texts; it stays in the back buffer until play goes on.
struct Pause {
    bool paused = false;
};

// A key counts as let go once: in the first released test of its code that
// finds it up after a test that saw it held. Each test of a code moves that
// code's latch, and a code not tested in a frame keeps it; so what a test
// answers depends on which codes were tested before and in what order, and
// every screen tests through this one record: a key held on one screen and
// let go on the next is one key.
struct ReleaseLatches {
    bool sawHeld[kKeyCodeCount] = {};
};

struct AssetHandles {
    int samples[7] = {};
    int song = 0;
};

struct Program {
    ProgramOptions options;
    World world;
    GameState game;
    TitleMenu menu;
    FrameCounter frameCounter;
    Pause pause;
    ReleaseLatches releaseLatches;
    AssetHandles assets;
    TilesetSize tileset;
    ShownScreen shownScreen = ShownScreen::kNone;
    // The pack a game plays (the ten levels unless another was chosen), and
    // the row of the pack choice, kept from one game to the next.
    InstalledPack playedPack;
    int packRow = 0;
};

// One run of the game: start-up, the title menu and the games played from
// it until the player ends it (or the input source runs out), then the one
// shutdown: onEnd, and every platform service ends. Returns the process's
// status: 0, or 1 after a start-up failure told in a message box. Reads and
// writes no settings of its own, so the tools and tests run it as they are.
int RunProgram(Program& program);
