// Level packs in the running program: the choice after Start Game, and the
// level sequence's rules in a pack of its own length.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "flow.h"
#include "levels/pack_archive.h"
#include "shell/level_files.h"
#include "shell/pack_choice.h"
#include "shell/pack_import.h"
#include "shell/text_layout.h"
#include "support.h"

namespace {

const std::vector<std::string> kReturn = {"N", ""};

// A pack of three of the simple levels (walk right to finish each).
InstalledPack ThreeLevelPack() {
    InstalledPack pack;
    pack.place = PackPlace::kPlayer;
    pack.folder = TempPath("packs/drei/");
    std::filesystem::create_directories(pack.folder);
    WriteText(pack.folder + "pack.ini",
              "[pack]\nname = Drei\nauthor = Test\n[levels]\nlevel1 = a.map\nlevel2 = b.map\nlevel3 = c.map\n");
    for (const char* name : {"a.map", "b.map", "c.map"})
        std::filesystem::copy_file(SimpleLevelFolder() + "dat/Santa.map0", pack.folder + name,
                                   std::filesystem::copy_options::overwrite_existing);
    std::string error;
    EXPECT_TRUE(LoadPackFolder(pack.folder, pack.pack, error)) << error;
    return pack;
}

std::vector<std::string> Screens(const FlowResult& r) {
    std::vector<std::string> screens;
    for (const FlipRecord& f : r.flips)
        if (screens.empty() || screens.back() != f.screen) screens.push_back(f.screen);
    return screens;
}

// With the ten levels alone on offer, Start Game plays them at once, frame
// for frame as with no packs at all (the pictures, which show the clock's
// frame count, are held to the frame-hash sets instead).
TEST(PackChoice, TheTenLevelsAloneAreNoChoice) {
    std::vector<std::string> polls = kReturn + kReturn + Polls("R", 60) + Polls("", 3);
    ProgramOptions options;
    options.seedGiven = true;
    options.seed = 5;
    FlowResult none = RunFlow(polls, SimpleLevelFolder(), {}, options);
    options.packs = {BuiltInPack()};
    FlowResult alone = RunFlow(polls, SimpleLevelFolder(), {}, options);
    ASSERT_EQ(none.flips.size(), alone.flips.size());
    for (size_t i = 0; i < none.flips.size(); ++i) {
        const FlipRecord &a = none.flips[i], &b = alone.flips[i];
        EXPECT_EQ(a.screen, b.screen) << i;
        EXPECT_EQ(std::tie(a.levelIndex, a.x, a.y, a.score, a.random, a.menuRow),
                  std::tie(b.levelIndex, b.x, b.y, b.score, b.random, b.menuRow))
            << i;
    }
    EXPECT_EQ(Screens(alone), (std::vector<std::string>{"title", "play"}));
}

// Down and Return choose the second pack; its three levels are played in
// order, Page Up reaches only the levels reached, and the game ends after
// the third, back at the title. Escape on the choice goes back to the title.
TEST(PackChoice, AChosenPackIsPlayedToItsLastLevel) {
    ProgramOptions options;
    options.packs = {BuiltInPack(), ThreeLevelPack()};
    std::vector<std::string> polls = kReturn + std::vector<std::string>{"D", ""} + kReturn;
    std::vector<std::string> level = kReturn + Polls("R", 70);
    polls = polls + level + std::vector<std::string>{"+", ""} + level + level + Polls("", 3);
    FlowResult r = RunFlow(polls, SimpleLevelFolder(), {}, options);
    EXPECT_EQ(Screens(r), (std::vector<std::string>{"title", "pack-choice", "play", "title"}));
    int highest = 0, last = -1;
    for (const FlipRecord& f : r.flips) {
        if (f.screen != "play") continue;
        highest = std::max(highest, f.levelIndex);
        EXPECT_LE(f.levelIndex, f.highestLevel) << "Page Up went past the levels reached";
        last = f.levelIndex;
    }
    EXPECT_EQ(highest, 2);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(r.flips.back().highestLevel, 3);
    EXPECT_EQ(r.flips.back().levelIndex, 3);

    FlowResult back = RunFlow(kReturn + std::vector<std::string>{"E", ""} + Polls("", 2), SimpleLevelFolder(), {},
                              options);
    EXPECT_EQ(Screens(back), (std::vector<std::string>{"title", "pack-choice", "title"}));
    EXPECT_EQ(back.ending, "end of input");
}

// A .yulehop file opened with the game: a refused one names its reason in
// the window and on stderr and installs nothing; an installed pack is asked
// about before it is replaced, and Escape keeps it; a new one is offered and
// Return plays it.
TEST(PackImport, TheWindowRefusesAsksAndOffersToPlay) {
    KeptEnvironment environment({"XDG_DATA_HOME"});
    const std::string data = TempPath("import-data");
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    const std::string packs = data + "/yulehop/packs/";
    InstalledPack drei = ThreeLevelPack();
    const std::string file = TempPath("drei.yulehop");
    std::string error;
    ASSERT_TRUE(ExportPack(drei.folder, drei.pack, file, error)) << error;
    WriteText(TempPath("kaputt.yulehop"), "kein Zip");

    ProgramOptions options;
    options.importFile = TempPath("kaputt.yulehop");
    FlowResult refused = RunFlow(kReturn + Polls("", 2), SimpleLevelFolder(), {}, options);
    EXPECT_EQ(Screens(refused), (std::vector<std::string>{"pack-import", "title"}));
    EXPECT_NE(refused.errors.find("the pack is not installed: not a zip archive"), std::string::npos) << refused.errors;
    EXPECT_FALSE(std::filesystem::exists(packs + "drei"));

    options.importFile = file;
    FlowResult installed = RunFlow(kReturn + kReturn + Polls("R", 70) + Polls("", 2), SimpleLevelFolder(), {}, options);
    EXPECT_EQ(Screens(installed), (std::vector<std::string>{"pack-import", "play"}));
    EXPECT_EQ(installed.flips.back().levelIndex, 1);
    EXPECT_TRUE(std::filesystem::exists(packs + "drei/c.map"));

    WriteText(packs + "drei/mine.txt", "kept");
    FlowResult kept = RunFlow(std::vector<std::string>{"E", ""} + Polls("", 2), SimpleLevelFolder(), {}, options);
    EXPECT_EQ(Screens(kept), (std::vector<std::string>{"pack-import", "title"}));
    EXPECT_NE(kept.errors.find("the pack drei is kept as it was"), std::string::npos) << kept.errors;
    EXPECT_TRUE(std::filesystem::exists(packs + "drei/mine.txt"));
    FlowResult replaced = RunFlow(kReturn + std::vector<std::string>{"E", ""} + Polls("", 2), SimpleLevelFolder(), {}, options);
    EXPECT_EQ(Screens(replaced), (std::vector<std::string>{"pack-import", "title"}));
    EXPECT_FALSE(std::filesystem::exists(packs + "drei/mine.txt"));
}

// A pack shipped with the game counts as installed: the window asks before
// an archive of its id is installed among the player's packs in its place,
// and the shipped files are never written.
TEST(PackImport, AShippedPackOfTheSameIdIsReplacedOnlyWhenThePlayerSaysSo) {
    KeptEnvironment environment({"XDG_DATA_HOME"});
    const std::string data = TempPath("shipped-import-data");
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    const std::string playerPack = data + "/yulehop/packs/drei/";
    InstalledPack drei = ThreeLevelPack();
    const std::string file = TempPath("shipped-drei.yulehop");
    std::string error;
    ASSERT_TRUE(ExportPack(drei.folder, drei.pack, file, error)) << error;
    // A data folder with the simple levels and a shipped pack "drei" of one level.
    std::vector<std::vector<int>> rows(19, std::vector<int>(25, 0));
    for (int c = 0; c < 25; ++c) rows[15][c] = 150;
    rows[14][5] = 254;
    rows[14][10] = 252;
    const std::string levels = LevelFolder("shipped-levels", rows);
    const std::string shipped = levels + "packs/drei/";
    std::filesystem::create_directories(shipped);
    const std::string shippedIni = "[pack]\nname = Mitgeliefert\n[levels]\nlevel1 = a.map\n";
    WriteText(shipped + "pack.ini", shippedIni);
    std::filesystem::copy_file(levels + "dat/Santa.map0", shipped + "a.map");

    ProgramOptions options;
    options.importFile = file;
    FlowResult kept = RunFlow(std::vector<std::string>{"E", ""} + Polls("", 2), levels, {}, options);
    EXPECT_EQ(Screens(kept), (std::vector<std::string>{"pack-import", "title"}));
    EXPECT_NE(kept.errors.find("the pack drei is kept as it was"), std::string::npos) << kept.errors;
    EXPECT_FALSE(std::filesystem::exists(playerPack));

    FlowResult replaced = RunFlow(kReturn + std::vector<std::string>{"E", ""} + Polls("", 2), levels, {}, options);
    EXPECT_EQ(Screens(replaced), (std::vector<std::string>{"pack-import", "title"}));
    EXPECT_TRUE(std::filesystem::exists(playerPack + "c.map"));
    EXPECT_EQ(ReadText(shipped + "pack.ini"), shippedIni);
    std::vector<std::string> shippedFiles;
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) shippedFiles.push_back(entry.path().filename());
    std::sort(shippedFiles.begin(), shippedFiles.end());
    EXPECT_EQ(shippedFiles, (std::vector<std::string>{"a.map", "pack.ini"}));
}

// The panel that refuses a pack shows the whole reason, however long, and the
// file at least on one line; the blank lines give way first. Measured here
// one unit a character, 40 to a line (the heading takes two), 12 lines.
TEST(PackImport, TheRefusalPanelShowsTheWholeReason) {
    const TextMeasure measure = [](const std::string& text) { return int(text.size()); };
    const std::string longPath = "/home/spieler/Downloads/" + std::string(150, 'd') + "/wald.yulehop";
    struct Case {
        const char* what;
        std::string file, reason;
        bool blanks;        // the blank lines around the reason still show
        bool reasonWhole;   // else cut, ended with "..."
    };
    const Case cases[] = {
        {"a short reason", "wald.yulehop", "not a zip archive", true, true},
        {"a long reason and a long path", longPath,
         "wald/b.map: the level is 3 x 4 tiles of 16 pixels; the game plays 25 x 19 tiles of 32 pixels", true, true},
        {"a reason of eight lines", longPath, std::string(250, 'r'), false, true},
        {"a reason longer than the panel", longPath, std::string(1000, 'r'), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = ImportRefusalLines(c.file, c.reason, 40, 12, measure);
        EXPECT_LE(lines.size(), 12u);
        for (const std::string& line : lines) EXPECT_LE(line.size(), 40u) << line;
        EXPECT_EQ(lines[0] + " " + lines[1], "Das Levelpaket aus dieser Datei wird nicht installiert:");
        EXPECT_EQ(lines.back(), Latin1FromUtf8("Es wurde nichts verändert."));
        std::string shown;
        for (const std::string& line : lines) shown += line;
        std::string squeezed;
        for (char ch : c.reason)
            if (ch != ' ') squeezed += ch;
        std::string shownSqueezed;
        for (char ch : shown)
            if (ch != ' ') shownSqueezed += ch;
        EXPECT_EQ(shownSqueezed.find(squeezed) != std::string::npos, c.reasonWhole) << shown;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), ""), c.blanks ? 2 : 0);
        // The file's name shows, its path shortened in the middle where need be.
        EXPECT_NE(shown.find("wald.yulehop"), std::string::npos) << shown;
        EXPECT_NE(lines[2].find(c.file.substr(0, 6)), std::string::npos) << lines[2];
    }
}

// The line under a pack's name reads as German whatever the author field
// holds: a team, a person, a name with an article of its own.
TEST(PackChoice, TheAuthorLineReadsRightForAnyAuthor) {
    const std::pair<const char*, const char*> cases[] = {
        {"Das Yulehop-Team", "Autor: Das Yulehop-Team"},
        {"Jörg", "Autor: J\xF6rg"},
        {"die Wichtel", "Autor: die Wichtel"},
        {"", ""},
    };
    for (const auto& [author, line] : cases) EXPECT_EQ(PackAuthorLine(author), line) << author;
}

}  // namespace
