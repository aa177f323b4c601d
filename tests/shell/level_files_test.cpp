#include <gtest/gtest.h>

#include <filesystem>

#include "platform/system.h"
#include "shell/level_files.h"
#include "support.h"

namespace {

// Level N is dat/Santa.mapN in the data folder, unless the program asked for
// the player's files and the player has a regular file of that name.
TEST(LevelFiles, ThePlayersOwnLevelComesFirstOnlyWhenAskedFor) {
    KeptEnvironment environment({"XDG_DATA_HOME"});
    const std::string data = TempPath("installed/");
    const std::string player = TempPath("player");
    std::filesystem::create_directories(player + "/yulehop/dat/Santa.map6");  // a folder, not a level
    WriteText(player + "/yulehop/dat/Santa.map4", "level");
    setenv("XDG_DATA_HOME", player.c_str(), 1);
    OverrideProgramFolder(data);
    PreparePlatform();
    struct Case {
        bool playerFiles;
        int level;
        std::string expected;
    };
    const Case cases[] = {
        {false, 4, data + "dat/Santa.map4"},
        {true, 4, player + "/yulehop/dat/Santa.map4"},
        {true, 5, data + "dat/Santa.map5"},
        {true, 6, data + "dat/Santa.map6"},
        {false, 0, data + "dat/Santa.map0"},
    };
    for (const Case& c : cases) {
        UsePlayerFiles(c.playerFiles);
        EXPECT_EQ(LevelFilePath(c.level), c.expected) << c.level << (c.playerFiles ? " with" : " without");
    }
    UsePlayerFiles(false);
    OverrideProgramFolder("");
    PreparePlatform();
}

void WritePack(const std::string& folder, const std::string& ini) {
    std::filesystem::create_directories(folder);
    WriteText(folder + "/pack.ini", ini);
}

// The packs found: the built-in one first, then the shipped ones, then the
// player's by id, a player's pack taking a shipped one's place; a pack that
// does not load is named with its reason and left out.
TEST(LevelFiles, InstalledPacksAndTheirLevels) {
    KeptEnvironment environment({"XDG_DATA_HOME"});
    const std::string data = TempPath("installed/");
    const std::string player = TempPath("player");
    setenv("XDG_DATA_HOME", player.c_str(), 1);
    const std::string shipped = data + "packs/", own = player + "/yulehop/packs/";
    WritePack(shipped + "winterwald", "[pack]\nname = Wald\n[levels]\nlevel1 = w1.map\nlevel2 = w2.map\n");
    WritePack(shipped + "eis", "[pack]\nname = Eis (mitgeliefert)\n[levels]\nlevel1 = e.map\n");
    WritePack(own + "eis", "[pack]\nname = Eis (eigenes)\n[levels]\nlevel1 = e.map\n[proofs]\ne.map = 9\n");
    WritePack(own + "kaputt", "[pack]\nname = Kaputt\n");
    WritePack(own + "weihnachten", "[pack]\nname = Falsch\n[levels]\nlevel1 = x.map\n");
    WritePack(own + "Not_An_Id", "[pack]\nname = Kein Pack\n[levels]\nlevel1 = x.map\n");
    OverrideProgramFolder(data);
    PreparePlatform();

    std::vector<std::string> problems;
    std::vector<InstalledPack> packs = FindInstalledPacks(problems);
    std::vector<std::string> ids;
    for (const InstalledPack& pack : packs) ids.push_back(pack.pack.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"weihnachten", "winterwald", "eis"}));
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], own + "kaputt/pack.ini: the pack has no levels ([levels] level1 = ...)");
    EXPECT_NE(problems[1].find("weihnachten"), std::string::npos) << problems[1];

    const InstalledPack* builtIn = FindPack(packs, "weihnachten");
    ASSERT_TRUE(builtIn);
    EXPECT_EQ(builtIn->place, PackPlace::kBuiltIn);
    EXPECT_EQ(PackLevelCount(*builtIn), 10);
    EXPECT_EQ(ProvenLevelCount(builtIn->pack), 10);
    EXPECT_EQ(PackLevelPath(*builtIn, 3), data + "dat/Santa.map3");
    const InstalledPack* eis = FindPack(packs, "eis");
    ASSERT_TRUE(eis);
    EXPECT_EQ(eis->pack.name, "Eis (eigenes)");
    EXPECT_EQ(eis->place, PackPlace::kPlayer);
    EXPECT_EQ(PackLevelPath(*eis, 0), own + "eis/e.map");
    const InstalledPack* wald = FindPack(packs, "winterwald");
    ASSERT_TRUE(wald);
    EXPECT_EQ(wald->place, PackPlace::kShipped);
    EXPECT_EQ(PackLevelPath(*wald, 1), shipped + "winterwald/w2.map");
    EXPECT_EQ(PackLevelPath(*wald, 2), "");
    EXPECT_FALSE(FindPack(packs, "kaputt"));

    // The player's own copy of a built-in level still comes first in the game.
    WriteText(player + "/yulehop/dat/Santa.map3", "level");
    UsePlayerFiles(true);
    EXPECT_EQ(PackLevelPath(*builtIn, 3), player + "/yulehop/dat/Santa.map3");
    UsePlayerFiles(false);
    OverrideProgramFolder("");
    PreparePlatform();
}

}  // namespace
