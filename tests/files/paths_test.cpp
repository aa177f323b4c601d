// Paths taken apart and joined as text, as Linux and Windows spell them: on
// Windows '\' separates names as '/' does, and the system's own folders come
// with it (C:\users\Jürgen\AppData\Roaming\Yulehop\).
#include "files/paths.h"

#include <gtest/gtest.h>

namespace {

// Short names for the two styles, so each table row fits on a line or two.
constexpr PathStyle kPosix = PathStyle::kPosix, kWindows = PathStyle::kWindows;

TEST(Paths, FolderAndLastNameOfAPath) {
    struct Case {
        PathStyle style;
        const char* path;
        const char* folder;
        const char* name;
        const char* trimmed;
    };
    // Each row gives the expected folder, last name and trimmed path. "packs//wald//" shows that
    // trimming drops only the separators at the end, keeping the doubled one inside, while the
    // folder loses the separators before the name. A root ("/", "C:\\", "\\") stays as it is, with
    // an empty last name. A bare name or an empty path has the folder ".". On Windows "C:wald" has
    // the folder "C:", and mixed separators are kept as written.
    const Case cases[] = {
        {kPosix, "/home/jürgen/.config/yulehop/settings.ini", "/home/jürgen/.config/yulehop", "settings.ini",
         "/home/jürgen/.config/yulehop/settings.ini"},
        {kPosix, "packs/wald/", "packs", "wald", "packs/wald"},
        {kPosix, "packs//wald//", "packs", "wald", "packs//wald"},
        {kPosix, "/wald", "/", "wald", "/wald"},
        {kPosix, "/", "/", "", "/"},
        {kPosix, "wald", ".", "wald", "wald"},
        {kPosix, "wald/", ".", "wald", "wald"},
        {kPosix, "", ".", "", ""},
        {kPosix, "a\\b", ".", "a\\b", "a\\b"},  // a backslash is a letter of a Linux name
        {kWindows, "C:\\users\\Jürgen\\AppData\\Roaming\\Yulehop\\settings.ini",
         "C:\\users\\Jürgen\\AppData\\Roaming\\Yulehop", "settings.ini",
         "C:\\users\\Jürgen\\AppData\\Roaming\\Yulehop\\settings.ini"},
        {kWindows, "C:\\users\\Jürgen\\AppData\\Roaming\\Yulehop\\", "C:\\users\\Jürgen\\AppData\\Roaming", "Yulehop",
         "C:\\users\\Jürgen\\AppData\\Roaming\\Yulehop"},
        {kWindows, "C:\\packs/wald\\pack.ini", "C:\\packs/wald", "pack.ini", "C:\\packs/wald\\pack.ini"},
        {kWindows, "packs/wald/", "packs", "wald", "packs/wald"},
        {kWindows, "C:\\wald", "C:\\", "wald", "C:\\wald"},
        {kWindows, "C:\\", "C:\\", "", "C:\\"},
        {kWindows, "C:wald", "C:", "wald", "C:wald"},
        {kWindows, "\\wald", "\\", "wald", "\\wald"},
        {kWindows, "wald", ".", "wald", "wald"},
    };
    // SCOPED_TRACE adds the path and its style to any failure inside the loop, so a failing row
    // can be told from the others.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.style == kWindows ? " on Windows" : " on Linux"));
        EXPECT_EQ(FolderOfPath(c.path, c.style), c.folder);
        EXPECT_EQ(LastNameOfPath(c.path, c.style), c.name);
        EXPECT_EQ(TrimSeparatorsAtEnd(c.path, c.style), c.trimmed);
    }
}

TEST(Paths, ANameJoinsItsFolderWithOneSeparator) {
    struct Case {
        PathStyle style;
        const char* folder;
        const char* name;
        const char* joined;
    };
    // A separator is added only when the folder does not already end in one: "/" plus "wald" gives
    // "/wald", and "Z:/tmp/packs/" keeps its forward slash. An empty folder gives the name alone,
    // "." is kept as "./wald", and the drive "C:" joins directly as "C:wald".
    const Case cases[] = {
        {kPosix, "/home/jürgen/.config/yulehop", "gamecontrollerdb.txt", "/home/jürgen/.config/yulehop/gamecontrollerdb.txt"},
        {kPosix, "/home/jürgen/.config/yulehop/", "settings.ini", "/home/jürgen/.config/yulehop/settings.ini"},
        {kPosix, "/", "wald", "/wald"},
        {kPosix, "", "wald", "wald"},
        {kPosix, ".", "wald", "./wald"},
        {kWindows, "C:\\users\\Jürgen\\AppData\\Roaming\\Yulehop", "gamecontrollerdb.txt",
         "C:\\users\\Jürgen\\AppData\\Roaming\\Yulehop\\gamecontrollerdb.txt"},
        {kWindows, "C:\\users\\Jürgen\\AppData\\Roaming\\Yulehop\\", "settings.ini",
         "C:\\users\\Jürgen\\AppData\\Roaming\\Yulehop\\settings.ini"},
        {kWindows, "Z:/tmp/packs/", "wald", "Z:/tmp/packs/wald"},
        {kWindows, "C:", "wald", "C:wald"},
        {kWindows, "C:\\", "wald", "C:\\wald"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " + " + c.name + (c.style == kWindows ? " on Windows" : " on Linux"));
        EXPECT_EQ(JoinPath(c.folder, c.name, c.style), c.joined);
    }
}

// The file beside another, as the game finds gamecontrollerdb.txt beside
// settings.ini: in the same folder whichever separators the system gave.
TEST(Paths, AFileBesideAnotherIsInItsFolder) {
    // FolderOfPath and JoinPath are chained here as the game finds one file beside another. The
    // separator added on Windows is '\\', matching the rest of that path.
    EXPECT_EQ(JoinPath(FolderOfPath("C:\\users\\Jürgen\\AppData\\Roaming\\Yulehop\\settings.ini", kWindows),
                       "gamecontrollerdb.txt", kWindows),
              "C:\\users\\Jürgen\\AppData\\Roaming\\Yulehop\\gamecontrollerdb.txt");
    EXPECT_EQ(JoinPath(FolderOfPath("/home/jürgen/.config/yulehop/settings.ini", kPosix), "gamecontrollerdb.txt",
                       kPosix),
              "/home/jürgen/.config/yulehop/gamecontrollerdb.txt");
    // A bare file name has the folder ".", so the file beside it comes out as
    // "./gamecontrollerdb.txt" rather than the name alone.
    EXPECT_EQ(JoinPath(FolderOfPath("settings.ini", kPosix), "gamecontrollerdb.txt", kPosix), "./gamecontrollerdb.txt");
}

}  // namespace
