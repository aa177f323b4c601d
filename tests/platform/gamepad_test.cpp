// Game controllers as the game sees them: which key code each button and
// stick direction gives, merged with the keyboard's snapshot, and what an
// unplugged controller leaves behind. A virtual controller stands in for a
// real one, under SDL's dummy video driver.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "platform/event_pump.h"
#include "platform/gamepad.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "support.h"

namespace {

struct VirtualPad : testing::Test {
    int pad = -1;
    void SetUp() override {
        // Clearing the keyboard first keeps keys left held by an earlier test out of the codes
        // this fixture reads, so HeldCodes sees only the pad and what the test itself notes.
        ShutdownKeyboard();
        ASSERT_EQ(InitSpriteService(), 1);
        ASSERT_EQ(InitGamepads(""), 1);
        std::string error;
        // The index AttachVirtualPad returns is what the tests pass to SetVirtualPadButton and
        // SetVirtualPadAxis; it stays -1 if attaching fails, and the assertion below then stops
        // the test with the error text.
        pad = AttachVirtualPad(error);
        ASSERT_GE(pad, 0) << error;
        PollInput();  // the pump opens the controller
        // Checked after the poll, because until the pump has handled the attach the controller is
        // not counted.
        ASSERT_EQ(GamepadCount(), 1);
    }
    // Shutting the platform down after each test leaves no controller attached for the next one.
    void TearDown() override { ShutdownPlatform(); }

    // Polls once.
    std::vector<int> HeldCodes() {
        // Codes are collected in ascending order, so every expected vector in these tests is
        // written in that same order.
        FrameInput input = PollInput();
        std::vector<int> codes;
        for (int code = 0; code < kKeyCodeCount; ++code)
            if (input.keys.held[code]) codes.push_back(code);
        return codes;
    }
};

TEST_F(VirtualPad, ButtonsAndTheStickGiveTheKeyboardsCodes) {
    struct Case {
        const char* name;
        std::function<void(int pad, bool on)> press;
        std::vector<int> codes;
    };
    // Each factory returns a press function for the table, so one loop can press and release
    // buttons and sticks alike.
    auto button = [](PadButton b) { return [b](int pad, bool on) { SetVirtualPadButton(pad, b, on); }; };
    // Releasing a stick direction sets the axis back to 0. The dead-zone case shows that 6000
    // gives no code while 30000 does, so the threshold lies above 6000 and at most 30000.
    auto axis = [](PadAxis a, int value) { return [a, value](int pad, bool on) { SetVirtualPadAxis(pad, a, on ? value : 0); }; };
    const Case cases[] = {
        {"A jumps", button(PadButton::kA), {kKeySpace}},
        {"B is Up", button(PadButton::kB), {kKeyUp}},
        {"Start is Return", button(PadButton::kStart), {kKeyReturn}},
        {"Back is Escape", button(PadButton::kBack), {kKeyEscape}},
        {"left shoulder is Page Down", button(PadButton::kLeftShoulder), {kKeyPageDown}},
        {"right shoulder is Page Up", button(PadButton::kRightShoulder), {kKeyPageUp}},
        {"d-pad up", button(PadButton::kDpadUp), {kKeyUp}},
        {"d-pad down", button(PadButton::kDpadDown), {kKeyDown}},
        {"d-pad left", button(PadButton::kDpadLeft), {kKeyLeft}},
        {"d-pad right", button(PadButton::kDpadRight), {kKeyRight}},
        {"X does nothing", button(PadButton::kX), {}},
        {"stick left", axis(PadAxis::kLeftX, -30000), {kKeyLeft}},
        {"stick right", axis(PadAxis::kLeftX, 30000), {kKeyRight}},
        {"stick up", axis(PadAxis::kLeftY, -30000), {kKeyUp}},
        {"stick down", axis(PadAxis::kLeftY, 30000), {kKeyDown}},
        {"stick inside the dead zone", axis(PadAxis::kLeftX, 6000), {}},
        {"right stick does nothing", axis(PadAxis::kRightX, 30000), {}},
        // Last, as SDL lets go of Guide a quarter second late (many pads only tap it).
        {"Guide pauses", button(PadButton::kGuide), {kKeyPause}},
    };
    // Each case is pressed, polled, released and polled again, so every case starts with nothing
    // held.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.press(pad, true);
        EXPECT_EQ(HeldCodes(), c.codes);
        c.press(pad, false);
        // The address comparison finds the last entry, Guide, and ends the loop before the check
        // that nothing is held.
        if (&c == &cases[std::size(cases) - 1]) break;
        EXPECT_EQ(HeldCodes(), std::vector<int>{});
    }
}

TEST_F(VirtualPad, KeyboardAndPadMergeAndEachLetsGoOnlyOfWhatItHeld) {
    SetVirtualPadButton(pad, PadButton::kA, true);
    SetVirtualPadButton(pad, PadButton::kDpadRight, true);
    NoteKeyDown(kKeyRight);
    NoteKeyDown(kKeyLeft);
    // Right is held by both the pad and the keyboard but appears once, and the codes come back in
    // ascending order: Space, then Left, then Right.
    EXPECT_EQ(HeldCodes(), (std::vector<int>{kKeySpace, kKeyLeft, kKeyRight}));
    SetVirtualPadButton(pad, PadButton::kDpadRight, false);  // the keyboard still holds Right
    NoteKeyUp(kKeyLeft);
    // Right stays held while either source still holds it, and letting go of Left on the keyboard
    // does not touch the pad's A.
    EXPECT_EQ(HeldCodes(), (std::vector<int>{kKeySpace, kKeyRight}));
    NoteKeyUp(kKeyRight);  // the pad still holds A
    EXPECT_EQ(HeldCodes(), std::vector<int>{kKeySpace});
}

TEST_F(VirtualPad, UnpluggedWithAButtonHeldLetsItGo) {
    SetVirtualPadButton(pad, PadButton::kDpadRight, true);
    SetVirtualPadAxis(pad, PadAxis::kLeftY, 30000);
    PollInput();
    // The d-pad gives Right and the stick's positive Y gives Down, in ascending code order.
    EXPECT_EQ(HeldCodes(), (std::vector<int>{kKeyRight, kKeyDown}));
    DetachVirtualPad(pad);
    // HeldCodes polls, and that poll is what handles the detach, so the count is read only after
    // it.
    std::vector<int> afterUnplugging = HeldCodes();
    EXPECT_EQ(GamepadCount(), 0);
    EXPECT_EQ(afterUnplugging, std::vector<int>{});
    // Plugged in again, it plays again.
    std::string error;
    // The reattached controller may get a different index, so the rest of the test uses this one
    // and not the fixture's pad.
    int again = AttachVirtualPad(error);
    ASSERT_GE(again, 0) << error;
    PollInput();
    EXPECT_EQ(GamepadCount(), 1);
    SetVirtualPadButton(again, PadButton::kA, true);
    EXPECT_EQ(HeldCodes(), std::vector<int>{kKeySpace});
}

TEST_F(VirtualPad, AControllerSDLTakesForAMakersIsNamedByItsKind) {
    // PluggedPadKind reports the kind of the controller that is plugged in, and Generic when there
    // is none.
    EXPECT_EQ(PluggedPadKind(), PadKind::kGeneric);  // the plain virtual one
    // The fixture's pad is removed first, so each kind below is the only controller plugged in
    // when it is checked.
    DetachVirtualPad(pad);
    PollInput();
    const std::pair<PadKind, const char*> kinds[] = {
        {PadKind::kXbox, "Xbox One"}, {PadKind::kPlayStation4, "PS4"}, {PadKind::kPlayStation5, "PS5"},
        {PadKind::kSwitchByLabel, "Switch Pro, buttons by their prints as SDL 2 gives them"}};
    for (auto [kind, what] : kinds) {
        SCOPED_TRACE(what);
        std::string error;
        int other = AttachVirtualPad(error, kind);
        ASSERT_GE(other, 0) << error;
        // Each attach and each detach is followed by a poll, because the pump opens and closes
        // controllers; one kind is gone before the next is attached.
        PollInput();
        EXPECT_EQ(PluggedPadKind(), kind);
        DetachVirtualPad(other);
        PollInput();
    }
    EXPECT_EQ(PluggedPadKind(), PadKind::kGeneric);  // none plugged in
}

// The names the controller page shows, as the players of each kind know them.
TEST(PadButtonLabels, EachKindByItsOwnMarksAndTheRestByPlace) {
    struct Case {
        const char* button;
        PadKind kind;
        const char* label;
    };
    // The button is given by SDL's string name. On a plain Switch, a and b swap their labels, and
    // so do x and y, while SwitchByLabel keeps a as A. Generic gives names by position, and an
    // unknown name such as nothing comes back unchanged.
    const Case cases[] = {
        {"a", PadKind::kXbox, "A"},
        {"leftshoulder", PadKind::kXbox, "LB"},
        {"rightshoulder", PadKind::kXbox, "RB"},
        {"back", PadKind::kXbox, "View"},
        {"start", PadKind::kXbox, "Menu"},
        {"back", PadKind::kXbox360, "Back"},
        {"x", PadKind::kXbox360, "X"},
        {"a", PadKind::kPlayStation4, "Kreuz"},
        {"b", PadKind::kPlayStation4, "Kreis"},
        {"x", PadKind::kPlayStation4, "Quadrat"},
        {"y", PadKind::kPlayStation4, "Dreieck"},
        {"leftshoulder", PadKind::kPlayStation4, "L1"},
        {"rightshoulder", PadKind::kPlayStation5, "R1"},
        {"back", PadKind::kPlayStation4, "Share"},
        {"back", PadKind::kPlayStation5, "Create"},
        {"start", PadKind::kPlayStation4, "Options"},
        {"start", PadKind::kPlayStation3, "Start"},
        {"a", PadKind::kSwitch, "B"},
        {"b", PadKind::kSwitch, "A"},
        {"x", PadKind::kSwitch, "Y"},
        {"y", PadKind::kSwitch, "X"},
        {"a", PadKind::kSwitchByLabel, "A"},
        {"back", PadKind::kSwitch, "Minus"},
        {"dpleft", PadKind::kGeneric, "Steuerkreuz links"},
        {"dpleft", PadKind::kXbox, "Steuerkreuz links"},
        {"rightshoulder", PadKind::kGeneric, "Schultertaste rechts"},
        {"a", PadKind::kGeneric, "untere Taste"},
        {"y", PadKind::kGeneric, "obere Taste"},
        {"leftstick", PadKind::kGeneric, "linker Stick gedrückt"},
        {"nothing", PadKind::kXbox, "nothing"},
    };
    for (const Case& c : cases) EXPECT_EQ(PadButtonLabel(c.button, c.kind), c.label) << c.button;
    // No button is ever shown by SDL's raw name, on any kind.
    const PadKind every[] = {PadKind::kGeneric,      PadKind::kXbox360,      PadKind::kXbox,
                             PadKind::kPlayStation3, PadKind::kPlayStation4, PadKind::kPlayStation5,
                             PadKind::kSwitch,       PadKind::kSwitchByLabel};
    // Every SDL button, by its index up to SDL_CONTROLLER_BUTTON_MAX, must get a label that is not
    // empty and differs from SDL's own string for it, on each of the eight kinds.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        std::string name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(b));
        for (PadKind kind : every) {
            std::string label = PadButtonLabel(name, kind);
            EXPECT_FALSE(label.empty()) << name;
            EXPECT_NE(label, name) << name << " " << int(kind);
        }
    }
}

TEST(GamepadMappings, AFileOfSensibleSizeIsReadAndAHugeOneIsNot) {
    const char guid[] = "03000000de1a0000cafe000000000000";
    const std::string small = TempPath("gamecontrollerdb.txt");
    // A one-line mapping file in SDL's format: GUID, name, button bindings and platform.
    WriteText(small, std::string(guid) + ",Yulehop Test Pad,a:b0,b:b1,start:b7,platform:Linux,\n");
    ASSERT_EQ(InitSpriteService(), 1);
    ASSERT_EQ(InitGamepads(small), 1);
    // SDL returns the mapping as a string it allocated, which is why SDL_free follows once the
    // name has been found in it.
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Yulehop Test Pad"), std::string::npos);
    SDL_free(mapping);
    // Gamepads are shut down between the two files, so the second InitGamepads starts afresh.
    ShutdownGamepads();

    // 300 MB of nothing (a sparse file): not a mapping file, and not read into memory.
    const std::string huge = TempPath("huge-gamecontrollerdb.txt");
    WriteText(huge, "");
    // 300L << 20 is 314,572,800 bytes. truncate grows the empty file to that size without writing
    // any data.
    ASSERT_EQ(truncate(huge.c_str(), 300L << 20), 0);
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    // A file too large to be a mapping file still lets initialisation succeed; it is only skipped.
    EXPECT_EQ(InitGamepads(huge), 1);
    getrusage(RUSAGE_SELF, &after);
    // 32L << 10 is 32,768 kilobytes, about 32 MB, so the peak resident size may grow by no more
    // than roughly a tenth of the file's size.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 32L << 10);  // kilobytes
    ShutdownGamepads();
    ShutdownPlatform();
    std::remove(huge.c_str());
}

}  // namespace
