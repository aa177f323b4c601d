// A pack given to a friend: exported on one computer, imported on another
// (another XDG_DATA_HOME) and played through there by the autoplay tool,
// with routes the solver finds.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support.h"

namespace {

std::string On(const std::string& dataHome, const std::string& command) {
    return "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=/nonexistent XDG_DATA_HOME=" + dataHome + " " +
           command;
}

TEST(PackSharing, ExportedImportedAndPlayedThroughOnAnotherComputer) {
    const std::string mine = TempPath("mine"), friends = TempPath("friends");
    const std::string pack = mine + "/yulehop/packs/zwei/";
    std::filesystem::create_directories(pack);
    std::filesystem::create_directories(friends);
    WriteText(pack + "pack.ini", "[pack]\nname = Zwei Level\nauthor = Zoë\n[levels]\nlevel1 = nordpol.map\nlevel2 = schlucht.map\n");
    std::filesystem::copy_file(std::string(YULEHOP_LEVEL_DIR) + "/Santa.map0", pack + "nordpol.map");
    std::filesystem::copy_file(std::string(YULEHOP_LEVEL_DIR) + "/Santa.map4", pack + "schlucht.map");
    const std::string file = TempPath("zwei.yulehop");

    CommandResult exported = RunCommand(On(mine, std::string(YULEHOP_GAME) + " --export=zwei --to=" + file));
    ASSERT_EQ(exported.status, 0) << exported.err;
    CommandResult imported = RunCommand(On(friends, std::string(YULEHOP_GAME) + " --import=" + file));
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(ReadText(friends + "/yulehop/packs/zwei/schlucht.map"), ReadText(pack + "schlucht.map"));

    // Not installed twice without being asked; asked, it is replaced.
    CommandResult again = RunCommand(On(friends, std::string(YULEHOP_GAME) + " --import=" + file));
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("a pack zwei is installed already; it is kept (--replace replaces it)"), std::string::npos)
        << again.err;
    EXPECT_EQ(RunCommand(On(friends, std::string(YULEHOP_GAME) + " --import=" + file + " --replace")).status, 0);

    CommandResult played = RunCommand(On(friends, std::string(YULEHOP_AUTOPLAY) + " --pack zwei --routes /nonexistent"));
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_NE(played.out.find("title score="), std::string::npos) << played.out.substr(played.out.size() - 200);
    EXPECT_NE(played.out.find("highestLevel=2 "), std::string::npos) << played.out.substr(played.out.size() - 200);

    // A file that is no pack is refused on stderr and nothing is installed.
    WriteText(TempPath("kaputt.yulehop"), "PK\x03\x04 not really");
    CommandResult refused = RunCommand(On(friends, std::string(YULEHOP_GAME) + " --import=" + TempPath("kaputt.yulehop")));
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("the pack is not installed: not a zip archive"), std::string::npos) << refused.err;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(friends + "/yulehop/packs"))
        names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"zwei"});
}

// --export --to= writes a new file or a regular one, through a link to the
// file it names; a FIFO, a device or a folder there is refused with status 1
// and left as it was. A pack.ini that is a FIFO is refused, not waited on.
TEST(PackSharing, AnExportWritesOnlyIntoAFileAndReadsOnlyFiles) {
    const std::string mine = TempPath("odd-export");
    const std::string pack = mine + "/yulehop/packs/eins/";
    std::filesystem::create_directories(pack);
    WriteText(pack + "pack.ini", "[pack]\nname = Eins\n[levels]\nlevel1 = nordpol.map\n");
    std::filesystem::copy_file(std::string(YULEHOP_LEVEL_DIR) + "/Santa.map0", pack + "nordpol.map");
    const std::string out = mine + "/out/";
    std::filesystem::create_directories(out);
    ASSERT_EQ(mkfifo((out + "fifo").c_str(), 0644), 0);
    WriteText(out + "real.yulehop", "old");
    ASSERT_EQ(symlink("real.yulehop", (out + "link.yulehop").c_str()), 0);
    ASSERT_EQ(symlink("/dev/null", (out + "device").c_str()), 0);
    std::filesystem::create_directories(out + "folder");
    struct Case {
        const char* to;
        int status;
    };
    const Case cases[] = {{"fifo", 1}, {"device", 1}, {"folder", 1}, {"link.yulehop", 0}, {"new.yulehop", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        CommandResult exported = RunCommand(On(mine, std::string(YULEHOP_GAME) + " --export=eins --to=" + out + c.to));
        EXPECT_EQ(exported.status, c.status) << exported.err;
        if (c.status != 0) {
            EXPECT_NE(exported.err.find("not a regular file"), std::string::npos) << exported.err;
        }
    }
    struct stat info {};
    EXPECT_TRUE(stat((out + "fifo").c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
    EXPECT_TRUE(std::filesystem::is_symlink(out + "device"));
    EXPECT_TRUE(std::filesystem::is_symlink(out + "link.yulehop"));
    EXPECT_EQ(ReadText(out + "real.yulehop").substr(0, 2), "PK");
    EXPECT_EQ(ReadText(out + "new.yulehop").substr(0, 2), "PK");

    std::filesystem::remove(pack + "pack.ini");
    ASSERT_EQ(mkfifo((pack + "pack.ini").c_str(), 0644), 0);
    CommandResult stuck = RunCommand(On(mine, std::string(YULEHOP_GAME) + " --export=eins --to=" + out + "x.yulehop"));
    EXPECT_EQ(stuck.status, 1);
    EXPECT_NE(stuck.err.find("eins"), std::string::npos) << stuck.err;
}

}  // namespace
