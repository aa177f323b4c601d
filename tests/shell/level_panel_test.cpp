/*
 * Checks how level texts are prepared for the panels: each built-in level's story slots, the UTF-8
 * to ISO 8859-1 conversion, the wrapping of the level error panel and the header and pack lines of
 * a pack's level. The width tests all use a measure of a fixed number of pixels per character, so
 * each width is an exact character count. FillLevelTexts and FillPackLevelTexts write into
 * GameState::levelTexts, and the tests read the slots back from there.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/game_state.h"
#include "shell/level_error_panel.h"
#include "shell/level_panel.h"
#include "shell/text_layout.h"

namespace {

// Each row lists the non-empty slots of one level's page, by level index.
TEST(LevelTexts, EveryLevelFillsItsSlotsWithShortLatinOneLines) {
    // The slots each level's page uses.
    const std::vector<std::vector<int>> slots = {
        {0, 1, 2, 3, 4, 6, 7, 8, 9, 10}, {0, 1, 2, 4, 5, 6, 8, 9, 10}, {0, 1, 2, 3, 4, 7, 8, 9},
        {0, 1, 2, 3, 5, 6, 7, 9, 10},    {0, 1, 2, 3, 5, 6, 7, 8, 10, 11}, {0, 1, 2, 3, 4, 6, 7, 8},
        {0, 1, 2, 4, 5, 6, 8, 9, 10, 11}, {0, 1, 2, 3, 5, 6, 7, 8, 9},     {0, 1, 2, 4, 5, 6},
        {0, 1, 2, 4, 5, 6, 7, 9, 10, 12, 13},
    };
    GameState game;
    // The array decays to a pointer into the same GameState, so each read below sees what the
    // latest fill wrote.
    const std::string* levelTexts = game.levelTexts;
    for (int level = 0; level < kLevelCount; ++level) {
        SCOPED_TRACE(level);
        // No level uses slot 15, so this stale text fails the slot list unless the fill clears it.
        game.levelTexts[15] = "left over";
        FillLevelTexts(game, level);
        std::vector<int> used;
        for (int slot = 0; slot < kLevelTextSlots; ++slot) {
            const std::string& text = levelTexts[slot];
            if (text.empty()) continue;
            used.push_back(slot);
            EXPECT_LE(text.size(), 63u) << slot << ": " << text;
            // Bytes from 128 up are allowed, since umlauts are single Latin-1 bytes; only control
            // bytes and 127 fail.
            for (unsigned char c : text) EXPECT_TRUE(c >= 32 && c != 127) << slot;
        }
        EXPECT_EQ(used, slots[level]);
        // The opening lines step in like a staircase.
        int first = level == 2 ? 5 : 4;
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(levelTexts[slot].find_first_not_of(' '), size_t(first - slot)) << slot;
    }
}

TEST(LevelTexts, UmlautsAreStoredAsSingleLatinOneBytes) {
    EXPECT_EQ(Latin1FromUtf8("Bitte Return drücken."), "Bitte Return dr\xFC" "cken.");
    EXPECT_EQ(Latin1FromUtf8("Größe"), "Gr\xF6\xDF" "e");
    // The euro sign has no ISO 8859-1 byte, so it comes out as a question mark.
    EXPECT_EQ(Latin1FromUtf8("€"), "?");
    GameState game;
    FillLevelTexts(game, 0);
    EXPECT_NE(game.levelTexts[1].find("T\xFCr"), std::string::npos);
}

TEST(LevelErrorPanel, WrapsAfterSpacesAndSlashesElseWhereTheWidthEnds) {
    // Eight pixels a character: a width of 80 holds ten.
    auto measure = [](const std::string& text) { return int(text.size()) * 8; };
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // "the file cannot" is 15 characters, more than ten, so the break falls after "the file" and
    // the space is dropped. The alphabet has no space or slash, so it is cut at exactly ten. The
    // double space before "next" disappears at the break.
    const Case cases[] = {
        {"", {}},
        {"short", {"short"}},
        {"the file cannot be opened", {"the file", "cannot be", "opened"}},
        {"/home/someone/games/dat/Santa.map0", {"/home/", "someone/", "games/dat/", "Santa.map0"}},
        {"abcdefghijklmnopqrstuvwxyz", {"abcdefghij", "klmnopqrst", "uvwxyz"}},
        {"ten chars.  next", {"ten chars.", "next"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> lines = WrapText(c.text, 80, measure);
        EXPECT_EQ(lines, c.lines);
        for (const std::string& line : lines) EXPECT_LE(measure(line), 80);
    }
}

TEST(LevelErrorPanel, AlwaysShowsTheReasonAndShortensALongPathInTheMiddle) {
    auto measure = [](const std::string& text) { return int(text.size()) * 8; };
    // More than 1000 characters, far beyond the 50 that 400 pixels hold.
    const std::string longPath = "/home/" + std::string(1000, 'x') + "/dat/Santa.map0";
    struct Case {
        std::string path, problem;
        std::vector<std::string> pathLines;  // empty: only checked to fit
    };
    const std::vector<Case> cases = {
        {"/a/Santa.map0", "the file cannot be opened", {"/a/Santa.map0"}},
        {longPath, "the file cannot be opened: there is no such file", {}},
        {longPath, std::string(400, 'w'), {}},  // a reason longer than the panel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.substr(0, 20) + " " + c.problem.substr(0, 20));
        // Level index 2 is shown as "Level 3". The lines are at most 400 pixels wide and at most
        // 14 in number.
        std::vector<std::string> lines = LevelErrorLines(2, c.path, c.path + ": " + c.problem, 400, 14, measure);
        ASSERT_LE(lines.size(), 14u);
        EXPECT_EQ(lines[0], "Level 3 kann nicht gespielt werden.");
        auto fehler = std::find(lines.begin(), lines.end(), "Fehler:");
        ASSERT_NE(fehler, lines.end());
        ASSERT_NE(fehler + 1, lines.end());
        // The message passed in is the path, a colon and the reason, yet the line after "Fehler:"
        // begins with the reason alone, so the path is not repeated there.
        EXPECT_EQ(*(fehler + 1), WrapText(c.problem, 400, measure)[0]);
        // The path lines run from index 3 up to the line just before "Fehler:".
        std::vector<std::string> pathLines(lines.begin() + 3, fehler - 1);
        if (!c.pathLines.empty()) {
            EXPECT_EQ(pathLines, c.pathLines);
        }
        std::string shown;
        for (const std::string& line : pathLines) shown += line;
        // The start of the path and its file name both show.
        EXPECT_EQ(shown.rfind("/home/", 0) == 0 || shown == c.path, true) << shown;
        EXPECT_EQ(shown.substr(shown.size() - 10), "Santa.map0") << shown;
        for (const std::string& line : lines) EXPECT_LE(measure(line), 400) << line;
    }
}

// A pack's level has no story of its own: the panel shows the header's name,
// author and comment (ISO 8859-1 as in the file), and the first level also
// the pack's name, author and description, wrapped to the panel and cut
// before the line "Bitte Return drücken." takes.
TEST(LevelTexts, APacksLevelShowsItsHeaderAndTheFirstOneThePack) {
    LevelPack pack;
    pack.name = "Eis";
    pack.author = "Zoë";
    pack.description = std::string(400, 'x');
    LevelHeader header;
    header.levelName = "Am Nordpol";
    header.author = "J\xFCrgen";
    header.comment = "Springen!";
    // The 400-character description needs seven 58-character lines, but only slots 9 to 13 take
    // them and slot 14 stays empty, so the rest is cut.
    auto measure = [](const std::string& text) { return int(text.size()) * 10; };  // 58 characters a line
    GameState game;
    game.levelTexts[15] = "old";
    FillPackLevelTexts(game, pack, 0, header, measure);
    const std::string* texts = game.levelTexts;
    EXPECT_EQ(texts[0], "Am Nordpol");
    EXPECT_EQ(texts[1], "von J\xFCrgen");
    EXPECT_EQ(texts[3], "Springen!");
    EXPECT_EQ(texts[6], "Levelpaket: Eis");
    // The UTF-8 "ë" of the pack's author is stored as the single byte 0xEB.
    EXPECT_EQ(texts[7], "von Zo\xEB");
    EXPECT_EQ(texts[9], std::string(58, 'x'));
    EXPECT_EQ(texts[13], std::string(58, 'x'));
    EXPECT_EQ(texts[14], "");
    EXPECT_EQ(texts[15], "");

    header.levelName.clear();
    header.author.clear();
    // With no level name, index 4 is shown as "Level 5". This is not the first level, so the
    // pack's lines are left empty.
    FillPackLevelTexts(game, pack, 4, header, measure);
    EXPECT_EQ(texts[0], "Level 5");
    EXPECT_EQ(texts[1], "");
    EXPECT_EQ(texts[6], "");
}

}  // namespace
