// Whole files read and written: reading never waits and never reads past
// its limit; writing replaces only regular files, through links, and clears
// only the temporaries of ours that dead writers left.
#include "files/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "support.h"

namespace {

std::string NewFolder(const std::string& name) {
    std::string folder = TempPath("whole-" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(WholeFiles, OnlyOurOwnNamesAreTakenForTemporaries) {
    struct Case {
        const char* name;
        bool ours;
    };
    const Case cases[] = {
        {".yulehop-writing.settings.ini.a1B2c3~", true},
        {".yulehop-writing.x.map.bak.ZZZZZZ~", true},
        {"settings.ini.backup", false},
        {"settings.ini.202412", false},
        {"settings.ini.a1B2c3", false},
        {".yulehop-writing.settings.ini.a1B2c3", false},
        {".yulehop-writing.settings.ini.a1B2c~", false},
        {".yulehop-writing.settings.ini.a1B2c3~~", false},
        {".yulehop-writing.settings.ini-a1B2c3~", false},
        {".yulehop-writing..a1B2c3~", false},
        {"yulehop-writing.settings.ini.a1B2c3~", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsOurTemporaryName(c.name), c.ours) << c.name;
}

// A dead writer's temporaries go with the next write in their folder; a
// file of the player's, a link or a folder of such a name stays.
TEST(WholeFiles, ADeadWritersTemporariesGoAndNothingElse) {
    const std::string folder = NewFolder("dead");
    for (const char* name : {"level.map.backup", "level.map.202412", "notes.txt"}) WriteText(folder + "/" + name, name);
    WriteText(folder + "/.yulehop-writing.level.map.Dead01~", "half");
    WriteText(folder + "/.yulehop-writing.other.ini.Dead02~", "half");
    ASSERT_EQ(symlink("notes.txt", (folder + "/.yulehop-writing.x.Link01~").c_str()), 0);
    std::filesystem::create_directories(folder + "/.yulehop-writing.x.Fold01~");
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(folder + "/level.map", "new", 3, error)) << error;
    EXPECT_EQ(Names(folder), (std::vector<std::string>{".yulehop-writing.x.Fold01~", ".yulehop-writing.x.Link01~",
                                                       "level.map", "level.map.202412", "level.map.backup",
                                                       "notes.txt"}));
    EXPECT_EQ(ReadText(folder + "/level.map.backup"), "level.map.backup");
}

// What stands at a name decides the write: a file or a new name is written,
// a link through to its file, anything else refused and left as it was.
TEST(WholeFiles, WritesIntoFilesAndNewNamesOnly) {
    struct Case {
        const char* name;
        void (*make)(const std::string& path, const std::string& folder);
        const char* written;  // where the bytes land, beside path; nullptr when refused
    };
    const Case cases[] = {
        {"a new name", [](const std::string&, const std::string&) {}, "file"},
        {"a file", [](const std::string& path, const std::string&) { WriteText(path, "old"); }, "file"},
        {"a link", [](const std::string& path, const std::string& folder) {
             WriteText(folder + "/real", "old");
             ASSERT_EQ(symlink("real", path.c_str()), 0);
         }, "real"},
        {"a dangling link", [](const std::string& path, const std::string&) {
             ASSERT_EQ(symlink("made", path.c_str()), 0);
         }, "made"},
        {"a FIFO", [](const std::string& path, const std::string&) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); },
         nullptr},
        {"a link to a device", [](const std::string& path, const std::string&) {
             ASSERT_EQ(symlink("/dev/null", path.c_str()), 0);
         }, nullptr},
        {"a link loop", [](const std::string& path, const std::string&) {
             ASSERT_EQ(symlink("file", path.c_str()), 0);
         }, nullptr},
        {"a folder", [](const std::string& path, const std::string&) { std::filesystem::create_directories(path); },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = NewFolder("kinds");
        const std::string path = folder + "/file";
        c.make(path, folder);
        const std::vector<std::string> before = Names(folder);
        std::string error;
        EXPECT_EQ(WriteFileAtomically(path, "new", 3, error), c.written != nullptr) << error;
        if (c.written) {
            EXPECT_EQ(ReadText(folder + "/" + c.written), "new");
        } else {
            EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
            EXPECT_EQ(Names(folder), before);
        }
    }
}

// A FIFO is refused at once, not waited on; no more than the limit and one
// byte is read of a larger file.
TEST(WholeFiles, ReadingNeverWaitsNorReadsPastItsLimit) {
    const std::string folder = NewFolder("read");
    ASSERT_EQ(mkfifo((folder + "/fifo").c_str(), 0644), 0);
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(ReadFileCapped(folder + "/fifo", 100, bytes, error));
    EXPECT_EQ(error, folder + "/fifo: not a regular file");
    WriteText(folder + "/big", std::string(300000, 'b'));
    ASSERT_TRUE(ReadFileCapped(folder + "/big", 70000, bytes, error)) << error;
    EXPECT_EQ(bytes.size(), 70001u);
    ASSERT_TRUE(ReadFileCapped(folder + "/big", 300000, bytes, error)) << error;
    EXPECT_EQ(bytes.size(), 300000u);
}

// A new file is made only where nothing is: a file or a link at the name is
// left as it was, with EEXIST, and a file that cannot be made leaves nothing.
TEST(WholeFiles, ANewFileIsWrittenWholeOnlyWhereNothingWas) {
    struct Case {
        const char* name;
        void (*make)(const std::string& path, const std::string& folder);
        bool written;
        int failure;  // errno when not written
    };
    const Case cases[] = {
        {"a new name", [](const std::string&, const std::string&) {}, true, 0},
        {"a file", [](const std::string& path, const std::string&) { WriteText(path, "old"); }, false, EEXIST},
        {"a link", [](const std::string& path, const std::string& folder) {
             WriteText(folder + "/real", "old");
             ASSERT_EQ(symlink("real", path.c_str()), 0);
         }, false, EEXIST},
        {"a dangling link", [](const std::string& path, const std::string&) {
             ASSERT_EQ(symlink("made", path.c_str()), 0);
         }, false, EEXIST},
        {"a missing folder", [](const std::string&, const std::string& folder) {
             std::filesystem::remove_all(folder);
         }, false, ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = NewFolder("new");
        const std::string path = folder + "/file";
        c.make(path, folder);
        const std::vector<std::string> before =
            std::filesystem::exists(folder) ? Names(folder) : std::vector<std::string>{};
        std::string error;
        errno = 0;
        EXPECT_EQ(WriteNewFile(path, "new\n", 4, 0640, error), c.written) << error;
        if (c.written) {
            EXPECT_EQ(ReadText(path), "new\n");
            struct stat info {};
            ASSERT_EQ(stat(path.c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 0700, 0600u);  // as asked, less the umask
        } else {
            EXPECT_EQ(errno, c.failure);
            EXPECT_NE(error.find(path + " cannot be written"), std::string::npos) << error;
            if (std::filesystem::exists(folder)) {
                EXPECT_EQ(Names(folder), before);
            }
            for (const std::string& old : {path, folder + "/real"}) {
                if (std::filesystem::is_regular_file(std::filesystem::symlink_status(old))) {
                    EXPECT_EQ(ReadText(old), "old");
                }
            }
            EXPECT_FALSE(std::filesystem::exists(folder + "/made"));
        }
    }
}
