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
#include "shell/options_menu.h"
#include "shell/text_layout.h"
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
    bool moved = false;  // the player moved the pointer since the last poll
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
// The script with the pointer resting at x, y all through it; moved says
// whether the player brought it there at the script's first poll.
Script Pointing(Script script, int x, int y, bool moved) {
    for (Poll& poll : script) {
        poll.mouse = true;
        poll.x = x;
        poll.y = y;
    }
    if (!script.empty()) script.front().moved = moved;
    return script;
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
    std::vector<int> rows;              // the menu's highlighted row at each poll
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
                if (poll.mouse)
                    input.mouse = MouseSnapshot{poll.x, poll.y, true, poll.mouseButtons, poll.wheel, poll.moved};
                run.messages.push_back(running->optionsMenu.message);
                run.notices.push_back(running->notice.framesLeft > 0 ? running->notice.text : "");
                run.menuOpen.push_back(OptionsShowing(running->showing) ? 1 : 0);
                run.muted.push_back(SoundMuted() ? 1 : 0);
                run.rows.push_back(running->optionsMenu.row);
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
                    + Tap(SDL_SCANCODE_X) + Idle(1)                                // jump = Space, X
                    + Tap(SDL_SCANCODE_RETURN) + Tap(SDL_SCANCODE_SPACE) + Idle(1)  // Space off again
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
    ASSERT_EQ(run.kept.size(), 7u);
    EXPECT_EQ(Parsed(run.kept[0]).choices.musicVolume, 90);
    EXPECT_EQ(Parsed(run.kept[1]).choices.soundVolume, 90);
    EXPECT_EQ(Parsed(run.kept[2]).choices.soundVolume, 80);
    EXPECT_FALSE(Parsed(run.kept[3]).choices.window.fullScreen);
    for (size_t k : {4u, 5u}) {
        ASSERT_EQ(Parsed(run.kept[k]).choices.keyBindings.size(), 1u);
        EXPECT_EQ(Parsed(run.kept[k]).choices.keyBindings[0].gameKey, "jump");
    }
    EXPECT_EQ(Parsed(run.kept[4]).choices.keyBindings[0].keyNames, "Space, X");
    EXPECT_EQ(Parsed(run.kept[5]).choices.keyBindings[0].keyNames, "X");
    EXPECT_TRUE(Parsed(run.kept[6]).choices.presentsAid);
    EXPECT_FALSE(Parsed(run.kept[6]).choices.muted);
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

TEST(OptionsMenu, AnAddedKeyWorksInTheMenusAndStandardRestoresEverything) {
    OptionsRun setup;
    setup.settingsPath = Fresh("standard");
    // A added to Links; back on the main page A turns the sounds down, as
    // Left does. Then Standard, asked and confirmed, from a run that started muted.
    Script script = kOpen + Taps(SDL_SCANCODE_DOWN, 4) + Tap(SDL_SCANCODE_RETURN) + Tap(SDL_SCANCODE_RETURN) +
                    Tap(SDL_SCANCODE_A) + Idle(1) + Tap(SDL_SCANCODE_ESCAPE) + Idle(1) + Tap(SDL_SCANCODE_UP) +
                    Tap(SDL_SCANCODE_UP) + Tap(SDL_SCANCODE_A)  // sounds 90
                    + Taps(SDL_SCANCODE_DOWN, 6) + Tap(SDL_SCANCODE_RETURN) + Tap(SDL_SCANCODE_RETURN) + Idle(2);
    setup.options.choices.muted = true;
    RunRecord run = RunOptions(script, setup);
    ASSERT_TRUE(run.ranOut) << run.flow.errors;
    ASSERT_EQ(run.kept.size(), 3u) << ::testing::PrintToString(run.kept) << ::testing::PrintToString(run.messages);
    Settings added = Parsed(run.kept[0]);
    ASSERT_EQ(added.choices.keyBindings.size(), 1u) << run.kept[0];
    EXPECT_EQ(added.choices.keyBindings[0].gameKey + "=" + added.choices.keyBindings[0].keyNames, "left=Left, A");
    EXPECT_NE(std::find(run.messages.begin(), run.messages.end(), Latin1FromUtf8("»Links«: Left, A")),
              run.messages.end());
    EXPECT_EQ(Parsed(run.kept[1]).choices.soundVolume, 90);
    Settings standard = Parsed(run.kept[2]);
    EXPECT_EQ(standard.choices.musicVolume, 100);
    EXPECT_EQ(standard.choices.soundVolume, 100);
    EXPECT_FALSE(standard.choices.muted);
    EXPECT_FALSE(standard.choices.presentsAid);
    EXPECT_TRUE(standard.choices.keyBindings.empty()) << run.kept[2];
    EXPECT_EQ(KeysOfGameKey("jump"), std::vector<std::string>{"Space"});
    EXPECT_EQ(KeysOfGameKey("left"), std::vector<std::string>{"Left"});
}

// A key pressed for Springen: whatever it is, the game can still be started
// and played with Return, Space still jumps, and the menu says what happened.
TEST(OptionsMenu, AKeyForSpringenIsAddedAndReturnStillStartsTheGame) {
    struct Case {
        const char* what;
        SDL_Scancode key;
        std::vector<std::string> lines;  // "game=keys" kept
        const char* message;             // UTF-8
        bool keyJumps;
    };
    const Case cases[] = {
        {"Return, taken from Bestätigen", SDL_SCANCODE_RETURN, {"jump=Space, Return", "enter=Keypad Enter"},
         "Return gehört jetzt zu »Springen«, nicht mehr zu »Bestätigen«.", true},
        {"the comma", SDL_SCANCODE_COMMA, {"jump=Space, Comma"}, "»Springen«: Space, Comma", true},
        {"Space, its last key", SDL_SCANCODE_SPACE, {},
         "Space ist die letzte Taste für »Springen« und bleibt. Erst eine andere hinzufügen.", true},
        {"Left, the last key of Links", SDL_SCANCODE_LEFT, {},
         "Left ist die letzte Taste für »Links«. Erst »Links« eine andere geben.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OptionsRun setup;
        setup.settingsPath = Fresh("springen");
        Script script = kOpen + Taps(SDL_SCANCODE_DOWN, 4) + Tap(SDL_SCANCODE_RETURN)   // the keys' page
                        + Taps(SDL_SCANCODE_DOWN, 4) + Tap(SDL_SCANCODE_RETURN) + Tap(c.key) + Idle(1)
                        + Tap(SDL_SCANCODE_ESCAPE) + Idle(1) + Tap(SDL_SCANCODE_ESCAPE) + Idle(2)  // the title
                        + kIntoPlay + Hold(c.key, 3) + Idle(30) + Hold(SDL_SCANCODE_SPACE, 3) + Idle(30);
        RunRecord run = RunOptions(script, setup);
        ASSERT_TRUE(run.ranOut) << run.flow.errors;
        std::vector<std::string> lines;
        if (!run.kept.empty())
            for (const KeyBindingLine& line : Parsed(run.kept.back()).choices.keyBindings)
                lines.push_back(line.gameKey + "=" + line.keyNames);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(run.kept.size(), c.lines.empty() ? 0u : 1u);
        EXPECT_NE(std::find(run.messages.begin(), run.messages.end(), Latin1FromUtf8(c.message)), run.messages.end())
            << ::testing::PrintToString(run.messages);
        // In play: the key jumps where it was added, and Space still does.
        ASSERT_EQ(run.flow.flips.back().screen, "play");
        size_t spaceAt = run.flow.flips.size() - 33, keyAt = spaceAt - 33;
        int ground = Ground(run.flow, keyAt);
        ASSERT_GT(ground, 0);
        EXPECT_EQ(HighestPoint(run.flow, keyAt, spaceAt) < ground, c.keyJumps);
        EXPECT_LT(HighestPoint(run.flow, spaceAt, run.flow.flips.size()), ground);
        BindKeys({});
    }
}

TEST(OptionsMenu, AControllerAloneWorksEveryPageAndABoundButtonJumpsInPlay) {
    OptionsRun setup;
    setup.settingsPath = Fresh("controller");
    Script script = Idle(3) + Push(PadButton::kY)                                   // the menu
                    + Push(PadButton::kDpadDown) + Push(PadButton::kDpadLeft)      // music 90
                    + Pushes(PadButton::kDpadDown, 5) + Push(PadButton::kStart)   // the aid on
                    + Pushes(PadButton::kDpadUp, 1) + Push(PadButton::kStart)     // the buttons' page
                    + Pushes(PadButton::kDpadDown, 4) + Push(PadButton::kStart)   // Springen
                    + Push(PadButton::kX) + Idle(1)                               // jump = a, x
                    + Push(PadButton::kStart) + Push(PadButton::kA) + Idle(1)     // a off again
                    + Push(PadButton::kBack) + Idle(1) + Push(PadButton::kBack) + Idle(2)  // to the title
                    + Push(PadButton::kStart) + Idle(2) + Push(PadButton::kStart) + Idle(40)
                    + HoldButton(PadButton::kA, 3) + Idle(30) + HoldButton(PadButton::kX, 3) + Idle(30);
    RunRecord run = RunOptions(script, setup);
    ASSERT_TRUE(run.ranOut) << run.flow.errors;
    ASSERT_EQ(run.kept.size(), 4u);
    EXPECT_EQ(Parsed(run.kept[0]).choices.musicVolume, 90);
    EXPECT_TRUE(Parsed(run.kept[1]).choices.presentsAid);
    Settings added = Parsed(run.kept[2]);
    ASSERT_EQ(added.choices.padBindings.size(), 1u) << run.kept[2];
    EXPECT_EQ(added.choices.padBindings[0].gameKey + "=" + added.choices.padBindings[0].keyNames, "jump=a, x");
    Settings bound = Parsed(run.kept[3]);
    ASSERT_EQ(bound.choices.padBindings.size(), 1u) << run.kept[3];
    EXPECT_EQ(bound.choices.padBindings[0].gameKey + "=" + bound.choices.padBindings[0].keyNames, "jump=x");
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
    // Rows of the main page are 22 pixels apart from y 126; the bars run from x 400 to 580.
    auto rowY = [](int row) { return 126 + 22 * row + 6; };
    Script script = kIntoPlay + Tap(SDL_SCANCODE_P) + Tap(SDL_SCANCODE_O)
                    + Click(490, rowY(1))              // music at half
                    + Wheel(300, rowY(2), -3)          // sounds down three steps
                    + Click(200, rowY(6))              // the aid on
                    + Click(200, rowY(9)) + Idle(3);  // Zurück zum Titel
    RunRecord run = RunOptions(script, setup);
    ASSERT_TRUE(run.ranOut) << run.flow.errors;
    ASSERT_EQ(run.kept.size(), 3u);
    EXPECT_EQ(Parsed(run.kept[0]).choices.musicVolume, 50);
    EXPECT_EQ(Parsed(run.kept[1]).choices.soundVolume, 70);
    EXPECT_TRUE(Parsed(run.kept[2]).choices.presentsAid);
    EXPECT_EQ(run.flow.flips.back().screen, "title");
    EXPECT_EQ(run.flow.flips.back().paused, 0);
}

TEST(OptionsMenu, MuteShowsANoticeAndIsKept) {
    OptionsRun setup;
    setup.settingsPath = Fresh("mute");
    RunRecord run = RunOptions(Idle(2) + Tap(SDL_SCANCODE_M) + Idle(3) + kIntoPlay + Tap(SDL_SCANCODE_M) + Idle(3), setup);
    ASSERT_TRUE(run.ranOut) << run.flow.errors;
    ASSERT_EQ(run.kept.size(), 2u);
    EXPECT_TRUE(Parsed(run.kept[0]).choices.muted);
    EXPECT_FALSE(Parsed(run.kept[1]).choices.muted);
    EXPECT_EQ(run.notices[4], "Ton aus");
    EXPECT_EQ(run.notices.back(), "Ton an");
    EXPECT_EQ(run.muted[4], 1);
    EXPECT_EQ(run.muted.back(), 0);
    // Kept between runs: a run told it was muted starts muted.
    setup.options.choices.muted = true;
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

TEST(OptionsMenu, AKeyIsAddedTakenOffOrMovedAndNoGameKeyIsLeftWithout) {
    const std::vector<std::string> names = {"left", "jump", "enter", "pause"};
    const std::vector<std::vector<std::string>> usual = {{"Left"}, {"Space"}, {"Return", "Keypad Enter"}, {"P", "Pause"}};
    // X added to jump earlier.
    const std::vector<std::vector<std::string>> now = {{"Left"}, {"Space", "X"}, {"Return", "Keypad Enter"}, {"P", "Pause"}};
    struct Case {
        const char* what;
        size_t target;
        std::string key;
        KeyChangeKind kind;
        int other;
        std::vector<std::string> lines;  // "game=keys"
    };
    const Case cases[] = {
        {"a free key is added", 0, "A", KeyChangeKind::kAdded, -1, {"left=Left, A", "jump=Space, X"}},
        {"the comma is added", 1, "Comma", KeyChangeKind::kAdded, -1, {"jump=Space, X, Comma"}},
        {"its own key comes off: back to the usual", 1, "X", KeyChangeKind::kTakenOff, -1, {}},
        {"a usual key comes off", 3, "P", KeyChangeKind::kTakenOff, -1, {"jump=Space, X", "pause=Pause"}},
        {"one of another's keys moves", 1, "Return", KeyChangeKind::kMoved, 2,
         {"jump=Space, X, Return", "enter=Keypad Enter"}},
        {"its last key stays", 0, "Left", KeyChangeKind::kLastOwn, -1, {}},
        {"another's last key stays", 3, "Left", KeyChangeKind::kLastOfOther, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyChange change = ChangeKeyOf(names, now, usual, c.target, c.key);
        std::vector<std::string> got;
        for (const KeyBindingLine& line : change.lines) got.push_back(line.gameKey + "=" + line.keyNames);
        EXPECT_EQ(change.kind, c.kind);
        EXPECT_EQ(change.other, c.other);
        EXPECT_EQ(got, c.lines);
    }
}

// Rows of the main page are 22 pixels apart from y 126.
int MainRowY(int row) { return 126 + 22 * row + 6; }

TEST(OptionsMenu, OnlyThePlayersOwnPointerMoveChoosesARow) {
    struct Case {
        const char* what;
        bool moved;       // the player moved the pointer onto "Standard"
        int row;          // highlighted at the end
        size_t keptCount;  // Anzeige switched twice, or once and Standard asked
    };
    const Case cases[] = {
        {"a window switched under the resting pointer", false, 3, 2},
        {"the player moving the pointer", true, 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OptionsRun setup;
        setup.settingsPath = Fresh(std::string("pointer-") + (c.moved ? "moved" : "resting"));
        // Return on Anzeige with the pointer on it; after the switch the same
        // place on the screen is over "Standard" on the picture.
        Script script = kOpen + Taps(SDL_SCANCODE_DOWN, 3) +
                        Pointing(Idle(2) + Tap(SDL_SCANCODE_RETURN), 200, MainRowY(3), false) +
                        Pointing(Idle(3) + Tap(SDL_SCANCODE_RETURN) + Idle(2), 200, MainRowY(8), c.moved);
        RunRecord run = RunOptions(script, setup);
        ASSERT_TRUE(run.ranOut) << run.flow.errors;
        EXPECT_EQ(run.rows.back(), c.row);
        ASSERT_EQ(run.kept.size(), c.keptCount) << ::testing::PrintToString(run.messages);
        EXPECT_EQ(run.messages.back().rfind("Wirklich alles", 0) == 0, c.moved) << run.messages.back();
    }
}

TEST(OptionsMenu, StandardAsksOnceAndOnlyASecondReturnResets) {
    struct Case {
        const char* what;
        Script answer;  // after the first Return on "Standard"
        bool reset;
        const char* message;  // at the end
    };
    const Case cases[] = {
        {"Return again", Tap(SDL_SCANCODE_RETURN), true, "Alles wieder wie zu Anfang."},
        {"Escape", Tap(SDL_SCANCODE_ESCAPE), false, "Nichts ge\xE4ndert."},
        {"away and back, then Return", Tap(SDL_SCANCODE_UP) + Tap(SDL_SCANCODE_DOWN) + Tap(SDL_SCANCODE_RETURN), false,
         "Wirklich alles wie zu Anfang? Return: ja \xB7 Escape: nein"},
        {"a click on it", Click(200, MainRowY(8)), true, "Alles wieder wie zu Anfang."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OptionsRun setup;
        setup.settingsPath = Fresh("ask-standard");
        // Music at 90, then "Standard".
        Script script = kOpen + Tap(SDL_SCANCODE_DOWN) + Tap(SDL_SCANCODE_LEFT) + Taps(SDL_SCANCODE_DOWN, 7) +
                        Tap(SDL_SCANCODE_RETURN) + c.answer + Idle(2);
        RunRecord run = RunOptions(script, setup);
        ASSERT_TRUE(run.ranOut) << run.flow.errors;
        ASSERT_EQ(run.kept.size(), c.reset ? 2u : 1u) << ::testing::PrintToString(run.messages);
        EXPECT_EQ(Parsed(run.kept.back()).choices.musicVolume, c.reset ? 100 : 90);
        EXPECT_EQ(run.messages.back(), c.message);
        EXPECT_EQ(run.menuOpen.back(), 1);
    }
    SetSoundVolumes(100, 100);
}

}  // namespace
