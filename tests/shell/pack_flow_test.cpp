// Level packs in the running program: the choice after Start Game, and the
// level sequence's rules in a pack of its own length.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "flow.h"
#include "levels/pack_archive.h"
#include "shell/level_files.h"
#include "shell/shell.h"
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
        std::filesystem::copy_file(SimpleLevelFolder() + "dat/Santa.map0", pack.folder + name);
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
    EXPECT_EQ(Screens(refused), (std::vector<std::string>{"pack-choice", "title"}));
    EXPECT_NE(refused.errors.find("the pack is not installed: not a zip archive"), std::string::npos) << refused.errors;
    EXPECT_FALSE(std::filesystem::exists(packs + "drei"));

    options.importFile = file;
    FlowResult installed = RunFlow(kReturn + kReturn + Polls("R", 70) + Polls("", 2), SimpleLevelFolder(), {}, options);
    EXPECT_EQ(Screens(installed), (std::vector<std::string>{"pack-choice", "play"}));
    EXPECT_EQ(installed.flips.back().levelIndex, 1);
    EXPECT_TRUE(std::filesystem::exists(packs + "drei/c.map"));

    WriteText(packs + "drei/mine.txt", "kept");
    FlowResult kept = RunFlow(std::vector<std::string>{"E", ""} + Polls("", 2), SimpleLevelFolder(), {}, options);
    EXPECT_EQ(Screens(kept), (std::vector<std::string>{"pack-choice", "title"}));
    EXPECT_NE(kept.errors.find("the pack drei is kept as it was"), std::string::npos) << kept.errors;
    EXPECT_TRUE(std::filesystem::exists(packs + "drei/mine.txt"));
    FlowResult replaced = RunFlow(kReturn + std::vector<std::string>{"E", ""} + Polls("", 2), SimpleLevelFolder(), {}, options);
    EXPECT_EQ(Screens(replaced), (std::vector<std::string>{"pack-choice", "title"}));
    EXPECT_FALSE(std::filesystem::exists(packs + "drei/mine.txt"));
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
