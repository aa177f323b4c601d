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
