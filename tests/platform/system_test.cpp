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

TEST(StartUp, AFailureShowsItsTextWithSdlsReasonAndEndsWithStatusOne) {
    const char* directX = "Yulehop - DirectX Error: You need at least DirectX 7 to run this game";
    struct Case {
        const char* name;
        const char* environment;
        const char* text;    // the box's text, the first line on stderr
        const char* reason;  // found in the second line
    };
    const Case cases[] = {
        // Video is tested first, so a machine lacking both sees only this.
        {"no video", "SDL_VIDEODRIVER=no-such-driver SDL_AUDIODRIVER=no-such-driver", directX, ""},
        {"no sound", "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=no-such-driver",
         "Yulehop - Sound Error: Sorry cant Initialize Sound System", ""},
        // Nothing would show the game: SDL's offscreen fallback is no video.
        {"no display", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy", directX, "no display"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandResult run = RunCommand(std::string(c.environment) + " " + YULEHOP_GAME);
        EXPECT_EQ(run.status, 1);
        // The last two lines: libraries SDL probes may say something first.
        std::vector<std::string> lines = SplitLines(run.err);
        ASSERT_GE(lines.size(), 2u) << run.err;
        const std::string& text = lines[lines.size() - 2];
        const std::string& reason = lines.back();
        EXPECT_EQ(text, c.text);
        EXPECT_FALSE(reason.empty());
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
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
    KeptEnvironment environment({"XDG_DATA_HOME", "HOME"});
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
}

}  // namespace
