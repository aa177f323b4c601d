// The keys of the player's [keys] section: what each line binds, which lines
// are left out and why, and the usual keys for all that is not rebound.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/key_bindings.h"
#include "platform/keyboard.h"

namespace {

// SDL's scan codes for the keys these cases use (USB usage numbers).
constexpr int kScanA = 4, kScanM = 16, kScanP = 19, kScanX = 27, kScanReturn = 40, kScanEscape = 41, kScanSpace = 44,
              kScanPause = 72, kScanPageUp = 75, kScanPageDown = 78, kScanRight = 79, kScanLeft = 80, kScanDown = 81,
              kScanUp = 82, kScanKeypadEnter = 88, kScanF1 = 58, kScanComma = 54, kScanKeypadComma = 133;

TEST(KeyBindings, TheUsualKeysAreTheGamesKeys) {
    // An empty list of lines binds the usual keys and reports no problems.
    EXPECT_TRUE(BindKeys({}).empty());
    const std::pair<int, int> usual[] = {
        {kScanLeft, kKeyLeft},     {kScanRight, kKeyRight},   {kScanUp, kKeyUp},
        {kScanDown, kKeyDown},     {kScanSpace, kKeySpace},   {kScanReturn, kKeyReturn},
        {kScanKeypadEnter, kKeyReturn}, {kScanEscape, kKeyEscape}, {kScanPageUp, kKeyPageUp},
        {kScanPageDown, kKeyPageDown}, {kScanP, kKeyPause},   {kScanPause, kKeyPause},
        {kScanM, kKeyMute},        {kScanA, -1},              {kScanX, -1},
    };
    // Letters that are not usual keys, such as A and X, give -1.
    for (auto [scancode, code] : usual) EXPECT_EQ(GameCodeOfScancode(scancode), code) << scancode;
    // Scan codes below zero or far beyond any key also give -1 rather than a code.
    EXPECT_EQ(GameCodeOfScancode(-1), -1);
    EXPECT_EQ(GameCodeOfScancode(100000), -1);
}

// Each BindKeys call replaces the bindings of the call before it; the later cases expect A back at
// -1 after an earlier case bound it.
TEST(KeyBindings, LinesBindInOrderAndBadLinesAreLeftOutWhole) {
    struct Case {
        const char* name;
        std::vector<KeyBindingLine> lines;
        std::vector<std::string> problems;
        std::vector<std::pair<int, int>> expect;  // scan code, game code
    };
    // The third field lists the problem lines BindKeys must return, in order and word for word.
    const Case cases[] = {
        {"two keys walk left", {{"left", "Left, A", 3}}, {}, {{kScanLeft, kKeyLeft}, {kScanA, kKeyLeft}}},
        {"a rebound key gives up its usual one",
         {{"jump", "X", 1}},
         {},
         {{kScanX, kKeySpace}, {kScanSpace, -1}, {kScanUp, kKeyUp}}},
        {"a usual key taken by another game key",
         {{"up", "W", 1}, {"jump", "Up", 2}},
         {},
         {{kScanUp, kKeySpace}, {kScanSpace, -1}}},
        {"the last key of a game key the player needs",
         {{"jump", "Up", 1}, {"pause", "Escape", 2}, {"mute", "Return", 3}, {"next_level", "Keypad Enter", 4}},
         {"line 1: it would leave 'up' with no key; the line is ignored",
          "line 2: it would leave 'escape' with no key; the line is ignored",
          "line 4: it would leave 'enter' with no key; the line is ignored"},
         {{kScanUp, kKeyUp}, {kScanSpace, kKeySpace}, {kScanEscape, kKeyEscape}, {kScanP, kKeyPause},
          {kScanReturn, kKeyMute}, {kScanKeypadEnter, kKeyReturn}, {kScanPageUp, kKeyPageUp}}},
        {"the needed key rebound later in the file",
         {{"mute", "Escape", 1}, {"escape", "F1", 2}},
         {},
         {{kScanEscape, kKeyMute}, {kScanF1, kKeyEscape}}},
        {"arrows swapped",
         {{"left", "Right", 1}, {"right", "Left", 2}},
         {},
         {{kScanRight, kKeyLeft}, {kScanLeft, kKeyRight}}},
        {"names as SDL spells them, any case",
         {{"next_level", "pagedown", 1}, {"previous_level", "PageUp", 2}, {"enter", "Keypad Enter", 3}},
         {},
         {{kScanPageDown, kKeyPageUp}, {kScanPageUp, kKeyPageDown}, {kScanKeypadEnter, kKeyReturn}, {kScanReturn, -1}}},
        {"an unknown key name", {{"left", "Left, Nowhere", 7}}, {"line 7: 'Nowhere' is not a key name; the line is ignored"},
         {{kScanLeft, kKeyLeft}}},
        {"an unknown game key", {{"fly", "X", 2}}, {"line 2: 'fly' is not a game key; the line is ignored"}, {{kScanX, -1}}},
        {"a key bound twice",
         {{"left", "A", 1}, {"right", "X, A", 2}},
         {"line 2: 'A' is bound twice; the line is ignored"},
         {{kScanA, kKeyLeft}, {kScanX, -1}, {kScanRight, kKeyRight}}},
        {"a key twice in one line", {{"left", "A, a", 4}}, {"line 4: 'a' is bound twice; the line is ignored"},
         {{kScanA, -1}, {kScanLeft, kKeyLeft}}},
        {"a game key given twice",
         {{"left", "A", 1}, {"left", "X", 2}},
         {"line 2: 'left' is bound twice; the line is ignored"},
         {{kScanA, kKeyLeft}, {kScanX, -1}, {kScanLeft, -1}}},
        {"an empty name", {{"left", "A,", 5}}, {"line 5: a key name is missing; the line is ignored"}, {{kScanA, -1}}},
        {"the commas by their names, any case",
         {{"jump", "Space, Comma", 1}, {"pause", "P, keypad comma", 2}},
         {},
         {{kScanComma, kKeySpace}, {kScanSpace, kKeySpace}, {kScanKeypadComma, kKeyPause}, {kScanP, kKeyPause}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A rejected line changes nothing: every key named in it keeps the code it would have had
        // without that line.
        EXPECT_EQ(BindKeys(c.lines), c.problems);
        for (auto [scancode, code] : c.expect) EXPECT_EQ(GameCodeOfScancode(scancode), code) << scancode;
    }
    // Restores the usual keys so the tests that follow see no leftover bindings.
    BindKeys({});
}

TEST(KeyBindings, TheSettingsNameTheCommaSoALineCanListIt) {
    const std::pair<const char*, const char*> names[] = {
        {",", "Comma"}, {"Keypad ,", "Keypad Comma"}, {"Space", "Space"}, {"Keypad Enter", "Keypad Enter"}, {"", ""}};
    // SettingsKeyName spells the comma keys as words, because a bare comma would split a line's
    // list of keys.
    for (auto [sdl, settings] : names) EXPECT_EQ(SettingsKeyName(sdl), settings) << sdl;
    BindKeys({{"jump", "Space, Comma", 1}});
    // The keys come back in the order the line listed them, spelled as the settings spell them.
    EXPECT_EQ(KeysOfGameKey("jump"), (std::vector<std::string>{"Space", "Comma"}));
    BindKeys({});
}

// Whatever Return, Keypad Enter, Escape and the arrows are bound to in play,
// in the menus they take, go back and move; other keys give their game key.
TEST(KeyBindings, TheMenusKeysKeepTheirMeaningThere) {
    struct Case {
        const char* name;
        std::vector<KeyBindingLine> lines;
        std::vector<std::tuple<int, int, int>> expect;  // scan code, code in play, code in menus
    };
    const Case cases[] = {
        {"the usual keys",
         {},
         {{kScanReturn, kKeyReturn, kKeyReturn}, {kScanKeypadEnter, kKeyReturn, kKeyReturn},
          {kScanEscape, kKeyEscape, kKeyEscape}, {kScanLeft, kKeyLeft, kKeyLeft}, {kScanUp, kKeyUp, kKeyUp},
          {kScanSpace, kKeySpace, kKeySpace}, {kScanP, kKeyPause, kKeyPause}, {kScanX, -1, -1}}},
        {"Return jumps, Up pauses, X takes",
         {{"jump", "Space, Return", 1}, {"pause", "Up", 2}, {"enter", "X, Keypad Enter", 3}, {"up", "W", 4}},
         {{kScanReturn, kKeySpace, kKeyReturn}, {kScanUp, kKeyPause, kKeyUp}, {kScanX, kKeyReturn, kKeyReturn},
          {kScanSpace, kKeySpace, kKeySpace}, {kScanP, -1, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every line is valid: up gets W, so Up can go to pause, and enter keeps Keypad Enter
        // beside X.
        EXPECT_EQ(BindKeys(c.lines), std::vector<std::string>{});
        for (auto [scancode, play, menus] : c.expect) {
            EXPECT_EQ(GameCodeOfScancode(scancode), play) << scancode;
            // P has lost pause to Up, and P is not one of the menus' fixed keys, so it gives -1 in
            // the menus as in play.
            EXPECT_EQ(MenuCodeOfScancode(scancode), menus) << scancode;
        }
    }
    // With the usual keys the menus read every key as play does.
    BindKeys({});
    // Scan codes 0 to 511 are checked one by one, so with no bindings the menus and play agree on
    // every one of them.
    for (int scancode = 0; scancode < 512; ++scancode)
        EXPECT_EQ(MenuCodeOfScancode(scancode), GameCodeOfScancode(scancode)) << scancode;
}

}  // namespace
