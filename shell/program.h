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
#include "shell/player_choices.h"

// What the command line, the player's settings and the tools choose for one
// run. None of it changes how the game plays.
struct ProgramOptions {
    // The player's settings, as read at the start and changed since (the
    // window full screen unless one was chosen); the command line may change
    // the window and the presentation for this run alone.
    PlayerChoices choices;
    bool sound = true;    // false skips the sound system: no samples, no music, no sound error
    // The random numbers start from seed when it is given, else from the clock.
    bool seedGiven = false;
    uint64_t seed = 0;
    // Told once as the run ends, before the platform shuts down, so while the
    // window (if one was opened) still exists: the game remembers its window
    // here, and the tools write their last lines.
    std::function<void()> onEnd;
    // The keys' problems are reported once, on stderr, naming this file; a
    // file of extra controller mappings (empty for SDL's own alone).
    std::string keyBindingsFile;
    std::string controllerMappings;
    bool windowChosen = false;  // the options menu switched choices.window.fullScreen
    // Keeps what the options menu (and M) chose, at once; false with error
    // saying why when it cannot. Empty: nothing is kept (the tools, tests).
    std::function<bool(const ProgramOptions& options, std::string& error)> keepSettings;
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

// What the window shows, the one answer to it: the flow steps by it, the
// tools log it and the tests read it. The options menu is drawn over the
// title or over the pause, and goes back to the one it came from.
enum class Showing {
    kNothing,  // before the first screen, and after a start-up that failed
    kPackImport,
    kTitle,
    kOptionsOverTitle,
    kPackChoice,
    kPlay,
    kPause,
    kOptionsOverPause,
    kLevelError,
    kOver,  // the run has ended
};
inline bool OptionsShowing(Showing showing) {
    return showing == Showing::kOptionsOverTitle || showing == Showing::kOptionsOverPause;
}
inline bool PauseShowing(Showing showing) {
    return showing == Showing::kPause || showing == Showing::kOptionsOverPause;
}
// The screen's name in the tools' logs: a pause and the menus over a screen
// are logged as that screen.
inline const char* ShowingName(Showing showing) {
    switch (showing) {
        case Showing::kPlay:
        case Showing::kPause:
        case Showing::kOptionsOverPause: return "play";
        case Showing::kLevelError: return "level-error";
        case Showing::kPackChoice: return "pack-choice";
        case Showing::kPackImport: return "pack-import";
        default: return "title";
    }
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
    // The dimmed picture with the pause texts, kept for when something is
    // drawn over it for a while (a notice, the options menu); and without
    // them, for the texts in another language once the options menu switched it.
    std::vector<uint16_t> picture;
    std::vector<uint16_t> dimmed;
    bool noticeShown = false;
};

// The options menu: a panel over the dimmed picture, from the title or the
// pause, with a main page and a page each for the keys and the buttons.
enum class OptionsPage { kMain, kKeys, kButtons };
struct OptionsMenu {
    OptionsPage page = OptionsPage::kMain;
    int row = 0;
    bool choosing = false;      // waiting for the key or button to bind to row's game key
    bool waitForLetGo = false;  // after choosing: nothing counts until every key is up
    int frame = 0;              // the cursor figure's steps
    std::string message;        // ISO 8859-1: what the last change did, or why it was not kept
    bool messageIsError = false;
    bool askingDefaults = false;  // "Standard" was taken once: taken again, it resets everything
    int mouseX = -1, mouseY = -1;
    unsigned mouseButtons = 0;
    std::vector<uint16_t> background;  // the picture the menu was opened over, dimmed
};

// A short line over the picture ("Ton aus"), for a second or two.
struct Notice {
    std::string text;  // ISO 8859-1
    int framesLeft = 0;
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
    OptionsMenu optionsMenu;
    Notice notice;
    ReleaseLatches releaseLatches;
    AssetHandles assets;
    TilesetSize tileset;
    Showing showing = Showing::kNothing;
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
// The frames run in the platform's frame loop (platform/frame_loop.h), one
// StepProgram each; in the browser the page's frames run them and the call
// does not return.
int RunProgram(Program& program);
