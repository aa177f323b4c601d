/*
 * Tests the file-call layer that takes UTF-8 text as paths. It covers converting between that text
 * and file-system paths, writing and reading streams byte for byte, renaming over an existing
 * file, making new files that refuse anything already at the name, uniquely named temporaries,
 * second names for one file, and a folder lock. Each test works under TempPath and uses the
 * WriteText, ReadText and PathExists helpers from support.h to set up and check files.
 */
#include "files/file_calls.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <vector>

#include "support.h"

namespace {

// Reads one byte at a time with fgetc until EOF. A file that cannot be opened gives an empty
// vector, the same as an empty file, so callers compare the whole contents instead of testing for
// failure.
std::vector<uint8_t> ReadAll(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::FILE* file = OpenFileStream(path, "r");
    if (!file) return bytes;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) bytes.push_back(uint8_t(c));
    std::fclose(file);
    return bytes;
}

}  // namespace

TEST(FilePaths, Utf8TextAndPathsConvertBothWaysUnchanged) {
    // The empty string is one of the cases: PathFromUtf8 and Utf8FromPath must carry it through
    // and give back an empty text.
    for (const std::string text : {"dat/Santa.map0", "C:/Users/Jürgen/AppData/Roaming/Yulehop/settings.ini",
                                   "/home/weiß/.local/share/yulehop/packs/schnee-ä/pack.ini", ""}) {
        EXPECT_EQ(Utf8FromPath(PathFromUtf8(text)), text);
    }
    // The folder of a path with umlauts is found as the file system has it.
    std::string folder = TempPath("Übung");
    ASSERT_EQ(MakeFolder(folder), 0);
    EXPECT_TRUE(std::filesystem::is_directory(PathFromUtf8(folder)));
    // The folder is taken by the file system's own parent_path and then turned back into UTF-8, so
    // the umlaut has to survive both conversions.
    EXPECT_EQ(Utf8FromPath(PathFromUtf8(folder + "/a.map").parent_path()), folder);
}

// A level may hold byte 0x1A and carriage returns: what is written is read back byte for byte.
TEST(FileStreams, WriteAndReadEveryByteAsItIs) {
    std::string path = TempPath("bytes.map");
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(uint8_t(i));
    // 256 bytes of every value plus 5 more come to 261. The file is opened with "w" and read with
    // "r", not the binary modes, so OpenFileStream must not turn line ends or byte 0x1A into
    // anything else.
    bytes.insert(bytes.end(), {0x1A, '\r', '\n', '\n', 0x1A});
    std::FILE* file = OpenFileStream(path, "w");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
    EXPECT_EQ(ReadAll(path), bytes);
}

TEST(FileReplacing, ARenameReplacesTheOldFileAndAMissingSourceIsAnError) {
    std::string old = TempPath("settings.ini"), fresh = TempPath("settings.ini.new");
    WriteText(old, "old");
    WriteText(fresh, "new");
    ASSERT_EQ(RenameReplacing(fresh, old), 0);
    EXPECT_EQ(ReadText(old), "new");
    EXPECT_FALSE(PathExists(fresh));
    // errno is cleared first so that the ENOENT check proves the failed rename set it. The last
    // check shows the failure left the earlier result in place.
    errno = 0;
    EXPECT_EQ(RenameReplacing(TempPath("nothing-here"), old), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(ReadText(old), "new");
}

TEST(FileCreating, NewFilesNeverReplaceOrFollowWhatIsThere) {
    std::string taken = TempPath("taken.map");
    WriteText(taken, "keep");
    errno = 0;
    // The name already holds a file, so the create fails with EEXIST and "keep" is left unchanged.
    EXPECT_EQ(CreateNewFile(taken, 0644), -1);
    EXPECT_EQ(errno, EEXIST);
    // A link planted at the name is refused, not written through.
    std::string target = TempPath("elsewhere"), planted = TempPath("planted.map");
    WriteText(target, "theirs");
    ASSERT_EQ(symlink(target.c_str(), planted.c_str()), 0);
    // The symlink points at an existing file, yet CreateNewFile must fail rather than open the
    // target, which still reads "theirs" afterwards.
    EXPECT_EQ(CreateNewFile(planted, 0644), -1);
    EXPECT_EQ(ReadText(target), "theirs");
    EXPECT_EQ(ReadText(taken), "keep");
}

TEST(FileCreating, TemporaryNamesAreUniqueAndNeedTheirSixLetters) {
    std::set<std::string> names;
    // CreateTemporaryFile rewrites the six X letters of pattern in place. Twenty calls must leave
    // no X run and give 20 distinct names in the set.
    for (int i = 0; i < 20; ++i) {
        std::string pattern = TempPath("pack.ini.XXXXXX");
        int fd = CreateTemporaryFile(pattern);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(CloseFile(fd), 0);
        EXPECT_EQ(pattern.find("XXXXXX"), std::string::npos);
        names.insert(pattern);
    }
    EXPECT_EQ(names.size(), 20u);
    std::string folder = TempPath(".import-XXXXXX");
    ASSERT_EQ(CreateTemporaryFolder(folder), 0);
    EXPECT_TRUE(std::filesystem::is_directory(PathFromUtf8(folder)));
    // A pattern without the XXXXXX run is refused with EINVAL and no file is made.
    std::string noLetters = TempPath("plain");
    errno = 0;
    EXPECT_EQ(CreateTemporaryFile(noLetters), -1);
    EXPECT_EQ(errno, EINVAL);
}

TEST(FileLinks, ASecondNameShowsTheSameFileAndALockIsHeld) {
    std::string first = TempPath("level.map"), second = TempPath("level.map.bak.1");
    WriteText(first, "tiles");
    // After LinkFile both names show one file, so removing the first name leaves the contents
    // readable through the second.
    ASSERT_EQ(LinkFile(first, second), 0);
    EXPECT_EQ(ReadText(second), "tiles");
    EXPECT_EQ(RemoveFile(first), 0);
    EXPECT_EQ(ReadText(second), "tiles");
    // TempPath("") names the temporary folder itself. After UnlockFolder the lock's fd is set back
    // to -1.
    FolderLock lock = LockFolder(TempPath(""));
    EXPECT_TRUE(lock.held);
    UnlockFolder(lock);
    EXPECT_EQ(lock.fd, -1);
}
