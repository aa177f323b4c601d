// Saving a file in place: the file is always whole, old or new; the file it
// replaces is kept as .bak, and the previous .bak stays until the new one is
// whole; a link planted where a save could write is never written through;
// without hard links the backup is a copy; a replaced file keeps its
// permissions.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "levels/level_save.h"
#include "support.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// An empty folder of its own for each case.
std::string NewFolder(const std::string& name) {
    std::string folder = TempPath("save-" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// What the folder holds: each name, and for links where they point.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (entry.is_symlink()) name += " -> " + std::filesystem::read_symlink(entry.path()).string();
        entries.push_back(name);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// "(missing)" for no file, so that a lost backup shows as such.
std::string Held(const std::string& path) {
    return access(path.c_str(), F_OK) == 0 ? ReadText(path) : std::string("(missing)");
}

int Mode(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

// link() as a file system without hard links answers it.
SaveFileCalls LinkFailingWith(int error) {
    SaveFileCalls calls;
    calls.link = [error](const char*, const char*) {
        errno = error;
        return -1;
    };
    return calls;
}

bool Save(const std::string& path, const std::string& text, const SaveFileCalls& calls = {}) {
    std::string error;
    bool saved = SaveFileAtomically(path, Bytes(text), error, calls);
    EXPECT_TRUE(saved || !error.empty());
    return saved;
}

TEST(LevelSave, ALinkPlantedWhereASaveCouldWriteIsNeverFollowed) {
    std::string folder = NewFolder("planted");
    std::string path = folder + "/level.map";
    std::string victim = TempPath("planted-victim"), otherVictim = TempPath("planted-other-victim");
    WriteText(victim, "not a level");
    WriteText(otherVictim, "not a level either");
    // The names the editor once used, a dangling link too.
    ASSERT_EQ(symlink(victim.c_str(), (path + ".tmp").c_str()), 0);
    ASSERT_EQ(symlink(otherVictim.c_str(), (path + ".bak").c_str()), 0);
    ASSERT_EQ(symlink(TempPath("planted-nothing").c_str(), (path + ".new").c_str()), 0);

    // The first save makes the file; the second replaces it and so makes a backup.
    for (const char* text : {"first", "second"}) {
        SCOPED_TRACE(text);
        SaveFileCalls calls;
        calls.afterStep = [&](SaveStep) {
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                std::string name = entry.path().filename().string();
                if (name != "level.map.tmp" && name != "level.map.bak" && name != "level.map.new") {
                    EXPECT_TRUE(entry.is_regular_file() && !entry.is_symlink()) << name;
                }
            }
            return true;
        };
        ASSERT_TRUE(Save(path, text, calls));
    }
    EXPECT_EQ(ReadText(victim), "not a level");
    EXPECT_EQ(ReadText(otherVictim), "not a level either");
    EXPECT_FALSE(std::filesystem::exists(TempPath("planted-nothing")));
    EXPECT_EQ(ReadText(path), "second");
    // The planted .bak was replaced by a backup of its own, not written through.
    EXPECT_FALSE(std::filesystem::is_symlink(path + ".bak"));
    EXPECT_EQ(ReadText(path + ".bak"), "first");
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"level.map", "level.map.bak",
                                                         "level.map.new -> " + TempPath("planted-nothing"),
                                                         "level.map.tmp -> " + victim}));
}

TEST(LevelSave, AtEveryStepTheFileIsWholeAndTheLastBackupIsThere) {
    struct Step {
        SaveStep step;
        const char* backup;  // what level.map.bak holds after it, while "C" replaces "B"
    };
    const Step steps[] = {
        {SaveStep::kNewFileWritten, "A"},
        {SaveStep::kBackupWritten, "A"},
        {SaveStep::kBackupInPlace, "B"},
    };
    // With hard links, and as on a file system without them.
    for (int linkError : {0, EPERM}) {
        SCOPED_TRACE(linkError ? "link refused" : "link works");
        SaveFileCalls calls = linkError ? LinkFailingWith(linkError) : SaveFileCalls{};
        std::string folder = NewFolder("steps");
        std::string path = folder + "/level.map";
        ASSERT_TRUE(Save(path, "A", calls));
        EXPECT_EQ(Held(path + ".bak"), "(missing)");
        ASSERT_TRUE(Save(path, "B", calls));
        EXPECT_EQ(Held(path + ".bak"), "A");

        // What a crash after each step would leave, and what a failure there leaves.
        for (const Step& stop : steps) {
            SCOPED_TRACE(int(stop.step));
            SaveFileCalls stopping = calls;
            stopping.afterStep = [&](SaveStep step) {
                EXPECT_EQ(Held(path), "B");
                if (step != stop.step) return true;
                EXPECT_EQ(Held(path + ".bak"), stop.backup);
                return false;
            };
            std::string error;
            EXPECT_FALSE(SaveFileAtomically(path, Bytes("C"), error, stopping));
            EXPECT_NE(error.find("stopped"), std::string::npos) << error;
            EXPECT_EQ(Held(path), "B");
            EXPECT_EQ(Held(path + ".bak"), stop.backup);
            EXPECT_EQ(Entries(folder), (std::vector<std::string>{"level.map", "level.map.bak"}));
            // Put the backup back as it was before this save (it may be a hard link to the level).
            std::filesystem::remove(path + ".bak");
            WriteText(path + ".bak", "A");
        }
        ASSERT_TRUE(Save(path, "C", calls));
        EXPECT_EQ(Held(path), "C");
        EXPECT_EQ(Held(path + ".bak"), "B");
        EXPECT_EQ(Entries(folder), (std::vector<std::string>{"level.map", "level.map.bak"}));
    }
}

TEST(LevelSave, WithoutHardLinksTheBackupIsACopyAndOtherLinkFailuresSaveNothing) {
    struct Case {
        int linkError;
        bool saves;
    };
    const Case cases[] = {
        {EPERM, true}, {ENOTSUP, true}, {EXDEV, true}, {EMLINK, true}, {ENOSYS, true}, {EIO, false}, {ENOSPC, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::strerror(c.linkError));
        std::string folder = NewFolder("nolinks");
        std::string path = folder + "/level.map";
        ASSERT_TRUE(Save(path, "A"));
        ASSERT_TRUE(Save(path, "B"));
        std::string error;
        EXPECT_EQ(SaveFileAtomically(path, Bytes("C"), error, LinkFailingWith(c.linkError)), c.saves) << error;
        EXPECT_EQ(Held(path), c.saves ? "C" : "B");
        EXPECT_EQ(Held(path + ".bak"), c.saves ? "B" : "A");
        if (!c.saves) {
            EXPECT_NE(error.find("level.map.bak cannot be made"), std::string::npos) << error;
        }
        EXPECT_EQ(Entries(folder), (std::vector<std::string>{"level.map", "level.map.bak"}));
    }
}

TEST(LevelSave, AReplacedFileAndItsBackupKeepTheirPermissions) {
    for (int linkError : {0, EPERM}) {
        for (int mode : {0644, 0600, 0664, 0640, 0444}) {
            SCOPED_TRACE(std::to_string(mode) + (linkError ? " link refused" : " link works"));
            SaveFileCalls calls = linkError ? LinkFailingWith(linkError) : SaveFileCalls{};
            std::string folder = NewFolder("modes");
            std::string path = folder + "/level.map";
            ASSERT_TRUE(Save(path, "A", calls));
            ASSERT_EQ(chmod(path.c_str(), mode_t(mode)), 0);
            ASSERT_TRUE(Save(path, "B", calls));
            EXPECT_EQ(Mode(path), mode);
            EXPECT_EQ(Mode(path + ".bak"), mode);
            EXPECT_EQ(Held(path + ".bak"), "A");
        }
    }
    // A new file is made as any other: 0644 less the umask.
    mode_t mask = umask(022);
    umask(mask);
    std::string path = NewFolder("newmode") + "/level.map";
    ASSERT_TRUE(Save(path, "A"));
    EXPECT_EQ(Mode(path), int(0644 & ~mask));
}

// A level that is a link is saved into the file it names, the link staying a
// link and the backup beside that file; a FIFO, a device or a folder at the
// name is refused and left as it was.
TEST(LevelSave, ALinkIsWrittenThroughAndWhatIsNoFileIsRefused) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path, const std::string& elsewhere)> make;
        bool saves;
    };
    const Case cases[] = {
        {"a link to a level", [](const std::string& path, const std::string& elsewhere) {
             WriteText(elsewhere + "/real.map", "old");
             ASSERT_EQ(symlink("../save-through-elsewhere/real.map", path.c_str()), 0);
         }, true},
        {"a link to a link to a level", [](const std::string& path, const std::string& elsewhere) {
             WriteText(elsewhere + "/real.map", "old");
             ASSERT_EQ(symlink("real.map", (elsewhere + "/hop.map").c_str()), 0);
             ASSERT_EQ(symlink((elsewhere + "/hop.map").c_str(), path.c_str()), 0);
         }, true},
        {"a FIFO", [](const std::string& path, const std::string&) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); },
         false},
        {"a link to a FIFO", [](const std::string& path, const std::string& elsewhere) {
             ASSERT_EQ(mkfifo((elsewhere + "/real.map").c_str(), 0644), 0);
             ASSERT_EQ(symlink("../save-through-elsewhere/real.map", path.c_str()), 0);
         }, false},
        {"a link to a device", [](const std::string& path, const std::string&) {
             ASSERT_EQ(symlink("/dev/null", path.c_str()), 0);
         }, false},
        {"a folder", [](const std::string& path, const std::string&) { std::filesystem::create_directories(path); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = NewFolder("through"), elsewhere = NewFolder("through-elsewhere");
        const std::string path = folder + "/level.map";
        c.make(path, elsewhere);
        const std::vector<std::string> before = Entries(folder), beforeElsewhere = Entries(elsewhere);
        std::string error;
        EXPECT_EQ(SaveFileAtomically(path, Bytes("new"), error), c.saves) << error;
        if (c.saves) {
            EXPECT_TRUE(std::filesystem::is_symlink(path));
            EXPECT_EQ(ReadText(path), "new");
            EXPECT_EQ(ReadText(elsewhere + "/real.map"), "new");
            EXPECT_EQ(ReadText(elsewhere + "/real.map.bak"), "old");
            EXPECT_EQ(Entries(folder), before);
        } else {
            EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
            EXPECT_EQ(Entries(folder), before);
            EXPECT_EQ(Entries(elsewhere), beforeElsewhere);
        }
    }
}

}  // namespace
