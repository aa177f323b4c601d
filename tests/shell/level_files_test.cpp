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

}  // namespace
