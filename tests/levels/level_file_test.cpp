/*
 * Tests LoadLevelFile on a small example level and on copies of it with bytes changed. Load writes
 * the bytes to one temporary file and loads it into the shared global level. Tiles reads that
 * level back row by row through TileCodeAt. The tests check that accepted variants give the same
 * tiles, that bad files are refused with a reason naming the file while the previously loaded
 * level stays, and that files which cannot be opened report why.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "levels/level_file.h"
#include "support.h"

namespace {

// The 3 x 2 example level, byte by byte (87 bytes).
std::vector<uint8_t> TinyLevel() {
    // 25 bytes here, then 56 zero bytes, then 6 tile bytes make 87 in all, which the first test
    // asserts. The tiles start at 25 + 56 = 81, the offset kTiles gives, and 6 = 3 × 2 tiles.
    std::vector<uint8_t> bytes = {0x4C, 0x56, 0x4C, 0x20, 0x31, 0x30, 0x20, 0x20, 0x33, 0x0D, 0x32, 0x0A, 0x00,
                                  0x74, 0x2E, 0x70, 0x6E, 0x67, 0x0A, 0x00, 0x00, 0x44, 0x65, 0x6D, 0x6F};
    bytes.insert(bytes.end(), 16 + 20 + 20, 0);
    bytes.insert(bytes.end(), {0x03, 0x00, 0xFE, 0xE1, 0x02, 0x02});
    return bytes;
}

// Offsets within TinyLevel.
constexpr size_t kWidthText = 8, kHeightText = 10, kLevelName = 21, kTiles = 81;

// Takes the bytes by value and returns the changed copy, so TinyLevel's bytes can be reused for
// each case. The replacement may differ in length from the removed count: swapping 2 bytes at
// kHeightText for 3 moves the tiles from offset 81 to 82.
std::vector<uint8_t> Replace(std::vector<uint8_t> bytes, size_t at, size_t count, std::vector<uint8_t> with) {
    bytes.erase(bytes.begin() + long(at), bytes.begin() + long(at + count));
    bytes.insert(bytes.begin() + long(at), with.begin(), with.end());
    return bytes;
}

// The level last loaded by Load; a failed load leaves it as it was.
LevelFile level;

// Builds a rows-by-columns grid from whatever header the last successful Load left in the global
// level, so it must follow a load that succeeded.
std::vector<std::vector<int>> Tiles() {
    std::vector<std::vector<int>> rows(size_t(level.header.height));
    for (int row = 0; row < level.header.height; ++row)
        for (int column = 0; column < level.header.width; ++column)
            rows[size_t(row)].push_back(TileCodeAt(level, column, row));
    return rows;
}

// Each load overwrites the same temporary path, so an error names TempPath("level.map"), which the
// bad-file test looks for.
bool Load(const std::vector<uint8_t>& bytes, std::string& error) {
    std::string path = TempPath("level.map");
    WriteBytes(path, bytes);
    return LoadLevelFile(path, level, error);
}

// The six tile bytes of TinyLevel as unsigned codes, row 0 first.
const std::vector<std::vector<int>> kTinyTiles = {{3, 0, 254}, {225, 2, 2}};

TEST(LevelFile, TheTinyExampleLoadsItsHeaderAndTiles) {
    ASSERT_EQ(TinyLevel().size(), 87u);
    std::string error;
    // Load fills the global level, and Tiles reads its width and height from the header loaded
    // here.
    ASSERT_TRUE(Load(TinyLevel(), error)) << error;
    EXPECT_EQ(level.header.editorTag, "LVL");
    EXPECT_EQ(level.header.editorVersion, " 10 ");
    EXPECT_EQ(level.header.tileSize, 32);
    EXPECT_EQ(level.header.width, 3);
    EXPECT_EQ(level.header.height, 2);
    EXPECT_EQ(level.header.tilesetName, "t.png");
    EXPECT_EQ(level.header.levelName, "Demo");
    EXPECT_EQ(level.header.author, "");
    EXPECT_EQ(Tiles(), kTinyTiles);
}

// Each variant changes only the header text or adds bytes after the tiles. All must load to
// kTinyTiles, which shows the change did not shift where the tiles are read.
TEST(LevelFile, AcceptedVariantsReadTheSameLevel) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> base = TinyLevel();
    std::vector<uint8_t> trailing = base;
    trailing.insert(trailing.end(), {9, 9, 9, 0xFF});
    const Case cases[] = {
        {"CR LF after the height", Replace(base, kHeightText, 2, {0x32, 0x0D, 0x0A})},
        {"leading space in the width", Replace(base, kWidthText, 2, {0x20, 0x33, 0x0D})},
        {"letters after the width digits", Replace(base, kWidthText, 2, {0x33, 0x78, 0x0D})},
        {"plus sign", Replace(base, kWidthText, 2, {0x2B, 0x33, 0x0D})},
        {"bytes after the tile data", trailing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        ASSERT_TRUE(Load(c.bytes, error)) << error;
        EXPECT_EQ(Tiles(), kTinyTiles);
    }
}

TEST(LevelFile, TextFieldsSkipZeroBytesAndTileBytesAreUnsigned) {
    // The zero in the middle of the name is skipped, so the loaded name begins "AB". Tile bytes
    // 0x80 and 0xFF read as 128 and 255, not as negative values.
    std::vector<uint8_t> bytes = Replace(TinyLevel(), kLevelName, 3, {'A', 0, 'B'});
    bytes = Replace(bytes, kTiles, 2, {0x80, 0xFF});
    std::string error;
    ASSERT_TRUE(Load(bytes, error)) << error;
    EXPECT_EQ(level.header.levelName.substr(0, 2), "AB");
    EXPECT_EQ(TileCodeAt(level, 0, 0), 128);
    EXPECT_EQ(TileCodeAt(level, 1, 0), 255);
}

TEST(LevelFile, BadFilesAreRefusedByNameAndTheOldLevelStays) {
    std::vector<uint8_t> base = TinyLevel();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* problem;
    };
    // Cut lengths are traced against the layout: 9 bytes keep just one byte of the width text,
    // which begins at offset 8, and 85 bytes hold 4 of the 6 tiles from offset 81. Writing the
    // width as 4000 asks for 8000 tiles the file does not have, so it fails at the tile data
    // instead of on size.
    const Case cases[] = {
        {"empty file", {}, "ends inside the editor tag"},
        {"ends in the header", std::vector<uint8_t>(base.begin(), base.begin() + 5), "editor version"},
        {"no tile size", std::vector<uint8_t>(base.begin(), base.begin() + 7), "tile size"},
        {"width never ends", std::vector<uint8_t>(base.begin(), base.begin() + 9), "width has no terminating byte 13"},
        {"ends in the level name", std::vector<uint8_t>(base.begin(), base.begin() + 30), "level name"},
        {"ends in the tile data", std::vector<uint8_t>(base.begin(), base.begin() + 85), "tile data (4 of 6"},
        {"tile size 0", Replace(base, 7, 1, {0}), "tile size is 0"},
        {"width 0", Replace(base, kWidthText, 1, {'0'}), "at least 1"},
        {"negative height", Replace(base, kHeightText, 1, {'-', '2'}), "at least 1"},
        {"LF after the width's CR", Replace(base, kWidthText, 2, {0x33, 0x0D, 0x0A}), "at least 1"},
        {"absurd width", Replace(base, kWidthText, 1, {'9', '9', '9', '9', '9', '9', '9', '9', '9', '9', '9'}),
         "too large"},
        {"huge but in range", Replace(base, kWidthText, 1, {'4', '0', '0', '0'}), "tile data"},
    };
    std::string error;
    // The good level is loaded first. Each refused case must then leave width 3 and the tile at
    // column 2, row 0 (254) from that load.
    ASSERT_TRUE(Load(base, error));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(Load(c.bytes, error));
        EXPECT_NE(error.find(TempPath("level.map") + ": "), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        EXPECT_EQ(level.header.width, 3);
        EXPECT_EQ(TileCodeAt(level, 2, 0), 254);
    }
}

// The owner's permissions on locked.map are removed with chmod 0 so that opening it is denied. The
// path below plain treats a file as a folder.
TEST(LevelFile, ThatCannotBeOpenedSaysWhy) {
    std::string folder = TempPath("unopened");
    std::filesystem::create_directories(folder + "/a-folder.map");
    WriteText(folder + "/plain", "not a folder");
    WriteText(folder + "/locked.map", "");
    chmod((folder + "/locked.map").c_str(), 0);
    struct Case {
        std::string path;
        const char* problem;
    };
    std::vector<Case> cases = {
        {folder + "/no-such-level.map", "the file cannot be opened: there is no such file"},
        {folder + "/a-folder.map", "it is a folder, not a level file"},
        {folder + "/plain/Santa.map0", "the file cannot be opened: a part of its path is not a folder"},
    };
    // Permissions do not hold back the superuser.
    if (geteuid() != 0) cases.push_back({folder + "/locked.map", "the file cannot be opened: permission is denied"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // This local level hides the global one, so these failed loads cannot affect the other
        // tests.
        LevelFile level;
        std::string error;
        EXPECT_FALSE(LoadLevelFile(c.path, level, error));
        // The whole message is compared: the path, ": " and the reason, with nothing more.
        EXPECT_EQ(error, c.path + ": " + c.problem);
    }
}

}  // namespace
