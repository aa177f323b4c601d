// The options menu through the real program: worked by the keyboard (SDL's
// own key events, so a key bound in the menu is bound where play reads it),
// by a virtual controller and by the mouse, with the settings file read
// after every change.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "flow.h"
#include "platform/gamepad.h"
#include "platform/input.h"
#include "platform/key_bindings.h"
#include "platform/sound.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "support.h"

namespace {

// One poll: the keys and buttons held at it, and the mouse when given.
struct Poll {
    std::vector<SDL_Scancode> keys;
    std::vector<PadButton> buttons;
    bool mouse = false;
    int x = -1, y = -1;
    unsigned mouseButtons = 0;
    int wheel = 0;
};

using Script = std::vector<Poll>;

Script operator+(Script a, const Script& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
Script Tap(SDL_Scancode key) { return {Poll{{key}, {}}, Poll{}}; }
Script Taps(SDL_Scancode key, int count) {
    Script out;
    for (int i = 0; i < count; ++i) out = out + Tap(key);
    return out;
}
Script Push(PadButton button) { return {Poll{{}, {button}}, Poll{}}; }
Script Pushes(PadButton button, int count) {
    Script out;
    for (int i = 0; i < count; ++i) out = out + Push(button);
    return out;
}
Script Idle(int count) { return Script(size_t(count), Poll{}); }
Script Hold(SDL_Scancode key, int count) { return Script(size_t(count), Poll{{key}, {}}); }
Script HoldButton(PadButton button, int count) { return Script(size_t(count), Poll{{}, {button}}); }
Script Click(int x, int y, unsigned button = kMouseLeft) {
    return {Poll{{}, {}, true, x, y, 0}, Poll{{}, {}, true, x, y, button}, Poll{{}, {}, true, x, y, 0}};
}
Script Wheel(int x, int y, int notches) { return {Poll{{}, {}, true, x, y, 0, notches}, Poll{{}, {}, true, x, y, 0}}; }

void SendKey(SDL_Scancode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    SDL_PushEvent(&event);
}

// What a run did besides its flips: the settings file after each change,
// and the program's state at chosen polls.
struct RunRecord {
    FlowResult flow;
    std::vector<std::string> kept;      // the file after each keeping
    std::vector<std::string> failures;  // why a keeping failed
    std::vector<std::string> messages;  // the menu's message at each poll
    std::vector<std::string> notices;   // the notice at each poll
    std::vector<int> menuOpen;          // at each poll
    std::vector<int> muted;             // at each poll
    bool ranOut = false;                // the program ran until the script's end
};

struct OptionsRun {
    std::string settingsPath;
    bool fullDisk = false;  // the disk takes no more than a few bytes while the settings are kept
    ProgramOptions options;
};

// Runs the game on script; the settings are kept in path as the game keeps
// them, and the run ends when the script does.
RunRecord RunOptions(const Script& script, const OptionsRun& setup) {
    KeptEnvironment environment({"SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS"});
    RunRecord run;
    auto next = std::make_shared<size_t>(0);
    auto pad = std::make_shared<int>(-1);
    auto held = std::make_shared<std::vector<SDL_Scancode>>();
    Program* running = nullptr;
    run.flow = RunFlow(
        {}, SimpleLevelFolder(),
        [&](Program& program) {
            running = &program;
            // The dummy video driver's window never has the focus.
            setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
            std::string path = setup.settingsPath;
            program.options.keepSettings = [&run, &setup, path](const ProgramOptions& chosen, std::string& error) {
                bool kept;
                {
                    std::unique_ptr<FullDisk> full;
                    if (setup.fullDisk) full = std::make_unique<FullDisk>(16);
                    kept = StoreChoices(path, chosen, error);
                }
                if (kept) run.kept.push_back(ReadText(path));
                else run.failures.push_back(error);
                return kept;
            };
            program.options.input = [&, next, pad, held] {
                FrameInput end;
                end.quitRequested = true;
                if (*pad < 0) {
                    std::string error;
                    *pad = AttachVirtualPad(error);
                    if (*pad < 0) ADD_FAILURE() << "no virtual controller: " << error;
                }
                if (*next >= script.size()) {
                    run.ranOut = true;
                    return end;
                }
                const Poll& poll = script[(*next)++];
                for (SDL_Scancode key : *held)
                    if (std::find(poll.keys.begin(), poll.keys.end(), key) == poll.keys.end()) SendKey(key, false);
                for (SDL_Scancode key : poll.keys)
                    if (std::find(held->begin(), held->end(), key) == held->end()) SendKey(key, true);
                *held = poll.keys;
                for (int b = 0; b <= int(PadButton::kDpadRight); ++b)
                    SetVirtualPadButton(*pad, PadButton(b),
                                        std::find(poll.buttons.begin(), poll.buttons.end(), PadButton(b)) !=
                                            poll.buttons.end());
                FrameInput input = PollInput();
                if (poll.mouse) input.mouse = MouseSnapshot{poll.x, poll.y, true, poll.mouseButtons, poll.wheel};
                run.messages.push_back(running->optionsMenu.message);
                run.notices.push_back(running->notice.framesLeft > 0 ? running->notice.text : "");
                run.menuOpen.push_back(running->optionsMenu.open ? 1 : 0);
                run.muted.push_back(SoundMuted() ? 1 : 0);
                return input;
            };
        },
        setup.options);
    return run;
}

std::string Fresh(const std::string& name) {
    std::string folder = TempPath("options-" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder + "/settings.ini";
}

Settings Parsed(const std::string& text) { return ParseSettings(text); }

int HighestPoint(const FlowResult& r, size_t from, size_t to) {
    int top = 1 << 30;
    for (size_t i = from; i < to && i < r.flips.size(); ++i)
        if (r.flips[i].screen == "play") top = std::min(top, r.flips[i].y);
    return top;
}

// Where Santa stands in the flip before index.
int Ground(const FlowResult& r, size_t index) { return index > 0 && index <= r.flips.size() ? r.flips[index - 1].y : -1; }

// From the title: O opens the menu on its first row (Zurück / Weiterspielen).
const Script kOpen = Idle(2) + Tap(SDL_SCANCODE_O);
// From the title into play with the story panel closed.
const Script kIntoPlay = Tap(SDL_SCANCODE_RETURN) + Idle(2) + Tap(SDL_SCANCODE_RETURN) + Idle(40);

TEST(OptionsMenu, EveryItemByKeyboardIsKeptAtOnceAndABoundKeyJumpsInPlay) {
    OptionsRun setup;
    setup.settingsPath = Fresh("keyboard");
    // Other lines of the file stay as they are.
    WriteText(setup.settingsPath, "# mine\n[sound]\nmusic = 100\n[other]\nthing = 1\n");
    Script script = kOpen + Tap(SDL_SCANCODE_DOWN) + Tap(SDL_SCANCODE_LEFT)        // music 90
                    + Tap(SDL_SCANCODE_DOWN) + Taps(SDL_SCANCODE_LEFT, 2)          // sounds 80
                    + Tap(SDL_SCANCODE_DOWN) + Tap(SDL_SCANCODE_RETURN)            // a window
                    + Tap(SDL_SCANCODE_DOWN) + Tap(SDL_SCANCODE_RETURN)            // the keys' page
                    + Taps(SDL_SCANCODE_DOWN, 4) + Tap(SDL_SCANCODE_RETURN)        // Springen
                    + Tap(SDL_SCANCODE_X) + Idle(1)                                // jump = X
                    + Taps(SDL_SCANCODE_DOWN, 2) + Tap(SDL_SCANCODE_RETURN)        // Verlassen
                    + Tap(SDL_SCANCODE_ESCAPE) + Idle(1)                           // cancelled
                    + Tap(SDL_SCANCODE_ESCAPE)                                     // back to the main page
                    + Taps(SDL_SCANCODE_DOWN, 2) + Tap(SDL_SCANCODE_RETURN)        // the aid on
                    + Tap(SDL_SCANCODE_ESCAPE) + Idle(2)                           // back to the title
                    + kIntoPlay + Hold(SDL_SCANCODE_SPACE, 3) + Idle(30)          // Space no longer jumps
                    + Hold(SDL_SCANCODE_X, 3) + Idle(30);                         // X does
    RunRecord run = RunOptions(script, setup);
    ASSERT_TRUE(run.ranOut) << run.flow.errors;
    ASSERT_EQ(run.failures, std::vector<std::string>{});
    // One keeping per change, each on top of the last.
    ASSERT_EQ(run.kept.size(), 6u);
    EXPECT_EQ(Parsed(run.kept[0]).musicVolume, 90);
    EXPECT_EQ(Parsed(run.kept[1]).soundVolume, 90);
    EXPECT_EQ(Parsed(run.kept[2]).soundVolume, 80);
    EXPECT_FALSE(Parsed(run.kept[3]).window.fullScreen);
    ASSERT_EQ(Parsed(run.kept[4]).keyBindings.size(), 1u);
    EXPECT_EQ(Parsed(run.kept[4]).keyBindings[0].gameKey, "jump");
    EXPECT_EQ(Parsed(run.kept[4]).keyBindings[0].keyNames, "X");
    EXPECT_TRUE(Parsed(run.kept[5]).presentsAid);
    EXPECT_FALSE(Parsed(run.kept[5]).muted);
    const std::string& last = run.kept.back();
    EXPECT_NE(last.find("# mine\n"), std::string::npos) << last;
    EXPECT_NE(last.find("[other]\nthing = 1\n"), std::string::npos) << last;
    EXPECT_NE(std::find(run.messages.begin(), run.messages.end(), "Abgebrochen."), run.messages.end());
    // In play: Space (jump's usual key) is nobody's now, X jumps.
    size_t xAt = run.flow.flips.size() - 33, spaceAt = xAt - 33;
    int ground = Ground(run.flow, spaceAt);
    ASSERT_GT(ground, 0);
    EXPECT_EQ(HighestPoint(run.flow, spaceAt, xAt), ground);
    EXPECT_LT(HighestPoint(run.flow, xAt, run.flow.flips.size()), ground);
    EXPECT_EQ(KeysOfGameKey("jump"), std::vector<std::string>{"X"});
    BindKeys({});
}

TEST(OptionsMenu, AKeyBoundTwiceIsSwappedAndStandardRestoresEverything) {
    OptionsRun setup;
    setup.settingsPath = Fresh("standard");
    // Jump's Space given to Links: Left goes to jump, the swap told. Then
    // Standard, from a run that started muted.
    Script script = kOpen + Taps(SDL_SCANCODE_DOWN, 4) + Tap(SDL_SCANCODE_RETURN) + Tap(SDL_SCANCODE_RETURN) +
             Tap(SDL_SCANCODE_SPACE) + Idle(1) + Tap(SDL_SCANCODE_ESCAPE) + Idle(1) + Tap(SDL_SCANCODE_UP) +
             Tap(SDL_SCANCODE_UP) + Tap(SDL_SCANCODE_SPACE)  // sounds 90: Space is Links now
             + Taps(SDL_SCANCODE_DOWN, 5) + Tap(SDL_SCANCODE_RETURN) + Idle(2);  // Standard
    setup.options.muted = true;
    RunRecord run = RunOptions(script, setup);
    ASSERT_TRUE(run.ranOut) << run.flow.errors;
    ASSERT_EQ(run.kept.size(), 3u) << ::testing::PrintToString(run.kept) << ::testing::PrintToString(run.messages);
    EXPECT_EQ(Parsed(run.kept[1]).soundVolume, 90);
    Settings swapped = Parsed(run.kept[0]);
    ASSERT_EQ(swapped.keyBindings.size(), 2u) << run.kept[0];
    EXPECT_EQ(swapped.keyBindings[0].gameKey + "=" + swapped.keyBindings[0].keyNames, "left=Space");
    EXPECT_EQ(swapped.keyBindings[1].gameKey + "=" + swapped.keyBindings[1].keyNames, "jump=Left");
    bool told = false;
    for (const std::string& m : run.messages) told = told || m.find("getauscht") != std::string::npos;
    EXPECT_TRUE(told);
    Settings standard = Parsed(run.kept[2]);
    EXPECT_EQ(standard.musicVolume, 100);
    EXPECT_EQ(standard.soundVolume, 100);
    EXPECT_FALSE(standard.muted);
    EXPECT_FALSE(standard.presentsAid);
    EXPECT_TRUE(standard.keyBindings.empty()) << run.kept[2];
    EXPECT_EQ(KeysOfGameKey("jump"), std::vector<std::string>{"Space"});
    EXPECT_EQ(KeysOfGameKey("left"), std::vector<std::string>{"Left"});
}

TEST(OptionsMenu, AControllerAloneWorksEveryPageAndABoundButtonJumpsInPlay) {
    OptionsRun setup;
    setup.settingsPath = Fresh("controller");
    Script script = Idle(3) + Push(PadButton::kY)                                   // the menu
                    + Push(PadButton::kDpadDown) + Push(PadButton::kDpadLeft)      // music 90
                    + Pushes(PadButton::kDpadDown, 5) + Push(PadButton::kStart)   // the aid on
                    + Pushes(PadButton::kDpadUp, 1) + Push(PadButton::kStart)     // the buttons' page
                    + Pushes(PadButton::kDpadDown, 4) + Push(PadButton::kStart)   // Springen
                    + Push(PadButton::kX) + Idle(1)                               // jump = x
                    + Push(PadButton::kBack) + Idle(1) + Push(PadButton::kBack) + Idle(2)  // to the title
                    + Push(PadButton::kStart) + Idle(2) + Push(PadButton::kStart) + Idle(40)
                    + HoldButton(PadButton::kA, 3) + Idle(30) + HoldButton(PadButton::kX, 3) + Idle(30);
    RunRecord run = RunOptions(script, setup);
    ASSERT_TRUE(run.ranOut) << run.flow.errors;
    ASSERT_EQ(run.kept.size(), 3u);
    EXPECT_EQ(Parsed(run.kept[0]).musicVolume, 90);
    EXPECT_TRUE(Parsed(run.kept[1]).presentsAid);
    Settings bound = Parsed(run.kept[2]);
    ASSERT_EQ(bound.padBindings.size(), 1u) << run.kept[2];
    EXPECT_EQ(bound.padBindings[0].gameKey + "=" + bound.padBindings[0].keyNames, "jump=x");
    size_t xAt = run.flow.flips.size() - 33, aAt = xAt - 33;
    int ground = Ground(run.flow, aAt);
    ASSERT_GT(ground, 0);
    EXPECT_EQ(HighestPoint(run.flow, aAt, xAt), ground);  // A jumps no more
    EXPECT_LT(HighestPoint(run.flow, xAt, run.flow.flips.size()), ground);
    EXPECT_EQ(ButtonsOfGameKey("jump"), std::vector<std::string>{"x"});
    BindPadButtons({});
}

TEST(OptionsMenu, TheMouseSetsTheLoudnessSwitchesAndLeavesFromThePause) {
    OptionsRun setup;
    setup.settingsPath = Fresh("mouse");
    // Rows of the main page are 23 pixels apart from y 132; the bars run from x 400 to 580.
    auto rowY = [](int row) { return 132 + 23 * row + 6; };
    Script script = kIntoPlay + Tap(SDL_SCANCODE_P) + Tap(SDL_SCANCODE_O)
                    + Click(490, rowY(1))              // music at half
                    + Wheel(300, rowY(2), -3)          // sounds down three steps
                    + Click(200, rowY(6))              // the aid on
                    + Click(200, rowY(8)) + Idle(3);  // Zurück zum Titel
    RunRecord run = RunOptions(script, setup);
    ASSERT_TRUE(run.ranOut) << run.flow.errors;
    ASSERT_EQ(run.kept.size(), 3u);
    EXPECT_EQ(Parsed(run.kept[0]).musicVolume, 50);
    EXPECT_EQ(Parsed(run.kept[1]).soundVolume, 70);
    EXPECT_TRUE(Parsed(run.kept[2]).presentsAid);
    EXPECT_EQ(run.flow.flips.back().screen, "title");
    EXPECT_EQ(run.flow.flips.back().paused, 0);
}

TEST(OptionsMenu, MuteShowsANoticeAndIsKept) {
    OptionsRun setup;
    setup.settingsPath = Fresh("mute");
    RunRecord run = RunOptions(Idle(2) + Tap(SDL_SCANCODE_M) + Idle(3) + kIntoPlay + Tap(SDL_SCANCODE_M) + Idle(3), setup);
    ASSERT_TRUE(run.ranOut) << run.flow.errors;
    ASSERT_EQ(run.kept.size(), 2u);
    EXPECT_TRUE(Parsed(run.kept[0]).muted);
    EXPECT_FALSE(Parsed(run.kept[1]).muted);
    EXPECT_EQ(run.notices[4], "Ton aus");
    EXPECT_EQ(run.notices.back(), "Ton an");
    EXPECT_EQ(run.muted[4], 1);
    EXPECT_EQ(run.muted.back(), 0);
    // Kept between runs: a run told it was muted starts muted.
    setup.options.muted = true;
    RunRecord again = RunOptions(Idle(2), setup);
    ASSERT_EQ(again.muted.size(), 2u);
    EXPECT_EQ(again.muted[0], 1);
    SetSoundMuted(false);
}

struct Unkeepable {
    const char* name;
    std::function<void(const std::string& path)> prepare;
    bool fullDisk;
};

TEST(OptionsMenu, AChangeThatCannotBeKeptIsToldInTheMenuAndPlayGoesOn) {
    const Unkeepable cases[] = {
        {"read-only file", [](const std::string& path) {
             WriteText(path, "[sound]\nmusic = 100\n");
             chmod(path.c_str(), 0444);
         }, false},
        {"full disk", [](const std::string& path) { WriteText(path, std::string(100, '#') + "\n"); }, true},
    };
    for (const Unkeepable& c : cases) {
        SCOPED_TRACE(c.name);
        OptionsRun setup;
        setup.settingsPath = Fresh(std::string("unkeepable-") + (c.fullDisk ? "full" : "readonly"));
        c.prepare(setup.settingsPath);
        std::string before = ReadText(setup.settingsPath);
        setup.fullDisk = c.fullDisk;
        Script script = kOpen + Tap(SDL_SCANCODE_DOWN) + Tap(SDL_SCANCODE_LEFT) + Idle(2) + Tap(SDL_SCANCODE_ESCAPE) +
                        kIntoPlay + Hold(SDL_SCANCODE_RIGHT, 10);
        RunRecord run = RunOptions(script, setup);
        ASSERT_TRUE(run.ranOut) << run.flow.errors;
        EXPECT_EQ(run.kept.size(), 0u);
        EXPECT_EQ(run.failures.size(), 1u);
        bool told = false;
        for (const std::string& m : run.messages) told = told || m.rfind("Nicht gespeichert: ", 0) == 0;
        EXPECT_TRUE(told);
        EXPECT_EQ(ReadText(setup.settingsPath), before);
        // The change holds for this run, and play goes on.
        EXPECT_EQ(run.flow.flips.back().screen, "play");
        EXPECT_GT(run.flow.flips.back().x, run.flow.flips[run.flow.flips.size() - 10].x);
    }
}

TEST(OptionsMenu, MovingAKeyTakesItFromItsGameKeyAndSwapsWhenThatIsLeftBare) {
    const std::vector<std::string> names = {"left", "jump", "pause"};
    const std::vector<std::vector<std::string>> usual = {{"Left"}, {"Space"}, {"P", "Pause"}};
    struct Case {
        const char* what;
        size_t target;
        std::string key;
        int tookFrom;
        std::vector<std::string> lines;  // "game=keys"
    };
    const Case cases[] = {
        {"a free key", 1, "X", -1, {"jump=X"}},
        {"its own key again", 0, "Left", -1, {}},
        {"one of two keys", 1, "Pause", 2, {"jump=Pause", "pause=P"}},
        {"the only key: a swap", 0, "Space", 1, {"left=Space", "jump=Left"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int tookFrom = -2;
        std::vector<KeyBindingLine> lines = MoveKeyTo(names, usual, usual, c.target, c.key, tookFrom);
        std::vector<std::string> got;
        for (const KeyBindingLine& line : lines) got.push_back(line.gameKey + "=" + line.keyNames);
        EXPECT_EQ(got, c.lines);
        EXPECT_EQ(tookFrom, c.tookFrom);
    }
}

}  // namespace
