#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "platform/system.h"
#include "support.h"

namespace {

TEST(ClockSeconds, AreWithinAMinute) {
    int second = ClockSecond();
    EXPECT_GE(second, 0);
    EXPECT_LE(second, 59);
}

TEST(StartUp, WithoutVideoOnlyTheDirectXMessageIsShown) {
    CommandResult run = RunCommand(std::string("SDL_VIDEODRIVER=no-such-driver SDL_AUDIODRIVER=dummy ") + YULEHOP_GAME);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "Yulehop - DirectX Error: You need at least DirectX 7 to run this game\n");
}

TEST(StartUp, WithoutSoundOnlyTheSoundMessageIsShown) {
    CommandResult run = RunCommand(std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=no-such-driver ") + YULEHOP_GAME);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "Yulehop - Sound Error: Sorry cant Initialize Sound System\n");
}

TEST(DataFolder, IsBesideTheExecutableInABuildTreeElseUnderThePrefix) {
    struct Case {
        const char* name;
        std::vector<const char*> folders;  // made under the case's root
        const char* program;               // the executable's folder
        const char* data;                  // the data folder expected
    };
    const Case cases[] = {
        {"build", {"build/dat"}, "build/", "build/"},
        {"installed", {"usr/bin", "usr/share/yulehop/dat"}, "usr/bin/", "usr/share/yulehop/"},
        {"debian", {"usr/games", "usr/share/games/yulehop/dat"}, "usr/games/", "usr/share/games/yulehop/"},
        {"both", {"usr/bin/dat", "usr/share/yulehop/dat"}, "usr/bin/", "usr/bin/"},
        {"nothing", {"usr/bin"}, "usr/bin/", "usr/bin/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string root = TempPath(std::string("data_folder_") + c.name + "/");
        for (const char* folder : c.folders) std::filesystem::create_directories(root + folder);
        EXPECT_EQ(FindDataFolder(root + c.program), root + c.data);
    }
}

}  // namespace

namespace {

// The player's own levels: found under XDG_DATA_HOME (or HOME) by the game
// and the editor, never by a program that has not asked for them.
TEST(PlayerFiles, ComeFirstOnlyWhenAskedForAndOnlyAsRegularFiles) {
    const std::string savedData = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const std::string root = TempPath("player-data");
    std::filesystem::create_directories(root + "/yulehop/dat/Santa.map3");  // a folder, not a level
    WriteText(root + "/yulehop/dat/Santa.map2", "level");
    struct Case {
        const char* data;  // XDG_DATA_HOME, nullptr for unset
        const char* home;
        bool use;
        const char* relative;
        std::string expected;
    };
    const Case cases[] = {
        {root.c_str(), "/nowhere", true, "dat/Santa.map2", root + "/yulehop/dat/Santa.map2"},
        {root.c_str(), "/nowhere", false, "dat/Santa.map2", ""},
        {root.c_str(), "/nowhere", true, "dat/Santa.map3", ""},
        {root.c_str(), "/nowhere", true, "dat/Santa.map4", ""},
        {"relative/ignored", "/nowhere", true, "dat/Santa.map2", ""},
        {nullptr, root.c_str(), true, "dat/Santa.map2", ""},
    };
    for (const Case& c : cases) {
        if (c.data) setenv("XDG_DATA_HOME", c.data, 1);
        else unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        UsePlayerFiles(c.use);
        EXPECT_EQ(PlayerFileFor(c.relative), c.expected) << (c.data ? c.data : "unset") << " " << c.relative;
    }
    setenv("XDG_DATA_HOME", "/x", 1);
    EXPECT_EQ(PlayerDataFolder(), "/x/yulehop/");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/elf", 1);
    EXPECT_EQ(PlayerDataFolder(), "/home/elf/.local/share/yulehop/");
    UsePlayerFiles(false);
    setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
