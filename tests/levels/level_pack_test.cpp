/*
 * Tests how a pack.ini is parsed into a LevelPack, written back as text, and loaded from or saved
 * to a pack folder. ParsePackIni fills a LevelPack whose id the caller sets, and on failure leaves
 * an error naming the line. PackIniText and SavePackIni write the pack out. LoadPackFolder takes
 * the id from the folder's name and puts the path of pack.ini before any error. The checks on ids
 * and level file names are tested on their own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "levels/level_pack.h"
#include "support.h"

namespace {

// Builds a [levels] section of count entries, each levelN naming lN.map; with count 2 it gives
// "[levels]\nlevel1 = l1.map\nlevel2 = l2.map\n", and with 0 only the header.
std::string LevelLines(int count) {
    std::string text = "[levels]\n";
    for (int i = 1; i <= count; ++i) text += "level" + std::to_string(i) + " = l" + std::to_string(i) + ".map\n";
    return text;
}

// A pack.ini as a player writes it by hand: comments, sections in any
// order, a BOM, CRLF line ends, tabs, UTF-8 texts; read, written, read again.
TEST(LevelPack, PackIniIsReadAndWrittenBack) {
    // level2 comes before level1 here, yet levelFiles is expected in number order. The tabs and
    // trailing spaces around wald01.map must be trimmed. The description keeps its second '=' and
    // its ';', because only the first '=' splits a line.
    const std::string text =
        "\xEF\xBB\xBF; Ein Pack\r\n"
        "[proofs]\r\n"
        "wald02.map = 1234\r\n"
        "[levels]\r\n"
        "level2 = wald02.map\r\n"
        "\tlevel1\t=\twald01.map   \r\n"
        "# Kommentar\r\n"
        "[pack]\r\n"
        "name = Im Winterwald\r\n"
        "author = Jürgen Weiß 🎄\r\n"
        "description = Eis, Brücken = Spaß; und Stacheln.\r\n";
    LevelPack pack;
    // The text holds no id, so the id set here must survive the parse unchanged.
    pack.id = "winterwald";
    std::string error;
    ASSERT_TRUE(ParsePackIni(text, pack, error)) << error;
    EXPECT_EQ(pack.id, "winterwald");
    EXPECT_EQ(pack.name, "Im Winterwald");
    EXPECT_EQ(pack.author, "Jürgen Weiß 🎄");
    EXPECT_EQ(pack.description, "Eis, Brücken = Spaß; und Stacheln.");
    EXPECT_EQ(pack.levelFiles, (std::vector<std::string>{"wald01.map", "wald02.map"}));
    EXPECT_EQ(ProofFrames(pack, "wald02.map"), 1234);
    // A level without a [proofs] entry reads as 0 frames, so only wald02.map counts as proven.
    EXPECT_EQ(ProofFrames(pack, "wald01.map"), 0);
    EXPECT_EQ(ProvenLevelCount(pack), 1);

    LevelPack again;
    again.id = pack.id;
    // On failure this also prints the text that was written, since that text is what failed to
    // parse.
    ASSERT_TRUE(ParsePackIni(PackIniText(pack), again, error)) << error << "\n" << PackIniText(pack);
    EXPECT_EQ(again.name, pack.name);
    EXPECT_EQ(again.author, pack.author);
    EXPECT_EQ(again.description, pack.description);
    EXPECT_EQ(again.levelFiles, pack.levelFiles);
    EXPECT_EQ(again.proofFrames, pack.proofFrames);
    // Writing the reparsed pack must give the same text again, so the output is stable after one
    // round.
    EXPECT_EQ(PackIniText(again), PackIniText(pack));

    // 99 levels is the most a pack holds.
    LevelPack full;
    // Two header lines plus 99 level lines is the largest pack the parser accepts.
    ASSERT_TRUE(ParsePackIni("[pack]\nname = x\n" + LevelLines(99), full, error)) << error;
    EXPECT_EQ(full.levelFiles.size(), 99u);
    EXPECT_EQ(full.levelFiles[98], "l99.map");
}

// Each bad file is refused with the line at fault, and the pack it was read
// into keeps what it held.
TEST(LevelPack, BadPackIniNamesTheLineAndWhatIsWrong) {
    const std::string head = "[pack]\nname = Test\n";
    struct Case {
        const char* what;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"no equals sign", head + "author\n[levels]\nlevel1 = a.map\n", "line 3: no '='"},
        {"key before a section", "name = x\n" + head, "line 1: 'name' stands before any section"},
        {"unknown section", head + "[extras]\n", "line 3: unknown section [extras]"},
        {"unterminated section", head + "[levels\n", "line 3: a section's name ends with ']'"},
        {"unknown pack key", head + "autor = x\n[levels]\nlevel1 = a.map\n", "line 3: unknown key 'autor'"},
        {"key twice", head + "name = y\n", "line 3: 'name' is given twice in [pack]"},
        {"bad level key", head + "[levels]\nlevelone = a.map\n", "line 4: 'levelone' is no level key"},
        {"level 0", head + "[levels]\nlevel0 = a.map\n", "line 4: 'level0' is no level key"},
        {"leading zero", head + "[levels]\nlevel01 = a.map\n", "line 4: 'level01' is no level key"},
        {"100 levels", head + LevelLines(100), "line 103: a pack holds at most 99 levels"},
        {"missing level", head + "[levels]\nlevel1 = a.map\nlevel3 = c.map\n", "level2 is missing"},
        {"no levels", head, "the pack has no levels"},
        {"no name", "[pack]\nauthor = x\n[levels]\nlevel1 = a.map\n", "the pack has no name"},
        {"a slash", head + "[levels]\nlevel1 = sub/a.map\n", "line 4: 'sub/a.map' is no plain level file name"},
        {"a backslash", head + "[levels]\nlevel1 = sub\\a.map\n", "line 4: 'sub\\a.map' is no plain"},
        {"dot dot", head + "[levels]\nlevel1 = ..\n", "line 4: '..' is no plain"},
        {"absolute", head + "[levels]\nlevel1 = /etc/passwd\n", "line 4: '/etc/passwd' is no plain"},
        {"empty file name", head + "[levels]\nlevel1 =\n", "line 4: '' is no plain"},
        {"too long a name", head + "[levels]\nlevel1 = " + std::string(65, 'a') + "\n", "line 4: 'aaaa"},
        {"same file twice", head + "[levels]\nlevel1 = a.map\nlevel2 = a.map\n", "a.map is given as more than one"},
        {"proof of no level", head + "[levels]\nlevel1 = a.map\n[proofs]\nb.map = 5\n",
         "line 6: a proof of b.map, which is none"},
        {"proof not a number", head + "[levels]\nlevel1 = a.map\n[proofs]\na.map = fast\n",
         "line 6: the proof of a.map is no number"},
        {"proof of zero", head + "[levels]\nlevel1 = a.map\n[proofs]\na.map = 0\n", "line 6: the proof of a.map"},
        {"Latin-1, not UTF-8", "[pack]\nname = M\xFC" "de\n", "line 2: not UTF-8 text"},
        {"overlong UTF-8", "[pack]\nname = \xC0\xAF\n", "line 2: not UTF-8"},
        {"cut UTF-8", "[pack]\nname = ab\xE2\x82\n", "line 2: not UTF-8"},
        {"control character", "[pack]\nname = a\x1b[31m\n", "line 2: not UTF-8 text, or a control"},
        {"a name too long", "[pack]\nname = " + std::string(121, 'x') + "\n", "line 2: name is longer than 120"},
        {"a huge file", head + std::string(70000, ';'), "pack.ini is larger than 64 KiB"},
    };
    // Every case starts from a pack named "kept", so a refused parse is shown to leave the pack as
    // it was.
    for (const Case& c : cases) {
        LevelPack pack;
        pack.name = "kept";
        std::string error;
        EXPECT_FALSE(ParsePackIni(c.text, pack, error)) << c.what;
        // Only a prefix of the error is compared, so a case may give just its leading words.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.what << ": " << error;
        EXPECT_EQ(pack.name, "kept") << c.what;
    }
}

TEST(LevelPack, IdsAndLevelNames) {
    // These cases accept lowercase letters, digits and '-'. They refuse an empty id, uppercase,
    // '_', '.', '/' and a 41-character id.
    for (const char* id : {"winterwald", "a", "pack-2", "0"}) EXPECT_TRUE(IsPackId(id)) << id;
    for (std::string id : {std::string(""), std::string("Wald"), std::string("a_b"), std::string("a.b"),
                           std::string(".."), std::string("a/b"), std::string(41, 'a')})
        EXPECT_FALSE(IsPackId(id)) << id;
    // Level names here may hold '.', '_', '-' and digits. A space, a slash, a backslash, ':', a
    // non-ASCII letter, "." and ".." are refused.
    for (const char* name : {"Santa.map0", "wald-01_x.map", "...x"}) EXPECT_TRUE(IsPackLevelName(name)) << name;
    for (const char* name : {"", ".", "..", "a b", "a/b", "a\\b", "ä.map", "a:b"})
        EXPECT_FALSE(IsPackLevelName(name)) << name;
}

// A pack folder loads under its folder's name; saving writes pack.ini whole,
// and a loaded save gives the same pack.
TEST(LevelPack, FolderLoadsAndSaves) {
    const std::string folder = TempPath("packs/winterwald");
    std::filesystem::create_directories(folder);
    LevelPack pack;
    pack.id = "winterwald";
    pack.name = "Im Winterwald";
    pack.author = "Zoë";
    // The line break is expected back as a single space after the save and the load.
    pack.description = "Zwei\nZeilen";
    pack.levelFiles = {"b.map", "a.map"};
    pack.proofFrames["a.map"] = 600;
    std::string error;
    // The folder is passed with a trailing slash here, and without one to LoadPackFolder below.
    ASSERT_TRUE(SavePackIni(folder + "/", pack, error)) << error;
    LevelPack read;
    ASSERT_TRUE(LoadPackFolder(folder, read, error)) << error;
    // The id is never written into pack.ini, so it comes from the folder's name.
    EXPECT_EQ(read.id, "winterwald");
    EXPECT_EQ(read.description, "Zwei Zeilen");
    EXPECT_EQ(read.levelFiles, pack.levelFiles);
    EXPECT_EQ(read.proofFrames, pack.proofFrames);

    WriteText(folder + "/pack.ini", "[pack]\nname = x\n[levels]\nlevel1 = a.map\nlevel1 = b.map\n");
    EXPECT_FALSE(LoadPackFolder(folder, read, error));
    EXPECT_EQ(error, folder + "/pack.ini: line 5: 'level1' is given twice in [levels]");
    // The folder's name Bad_Id is no valid id, and that is what the error reports.
    EXPECT_FALSE(LoadPackFolder(TempPath("packs/Bad_Id"), read, error));
    EXPECT_NE(error.find("no pack id"), std::string::npos) << error;
    // A folder that does not exist gives the same "cannot be read" error as an unreadable
    // pack.ini.
    EXPECT_FALSE(LoadPackFolder(TempPath("packs/missing"), read, error));
    EXPECT_EQ(error, TempPath("packs/missing") + "/pack.ini: cannot be read");
}

// pack.ini is opened as level files are: a FIFO there is refused at once
// rather than waited on, and neither a folder nor a huge file is read.
TEST(LevelPack, APackIniThatIsNoPlainFileIsRefusedWithoutWaiting) {
    struct Case {
        const char* name;
        // Makes the odd kind of pack.ini at the path it is given.
        void (*make)(const std::string& ini);
        const char* reason;
    };
    const Case cases[] = {
        {"a FIFO", [](const std::string& ini) { ASSERT_EQ(mkfifo(ini.c_str(), 0644), 0); }, "not a regular file"},
        {"a folder", [](const std::string& ini) { std::filesystem::create_directories(ini); }, "not a regular file"},
        {"a link to a FIFO",
         [](const std::string& ini) {
             ASSERT_EQ(mkfifo((ini + ".fifo").c_str(), 0644), 0);
             // The link target is relative, so it resolves to the FIFO beside pack.ini.
             ASSERT_EQ(symlink("pack.ini.fifo", ini.c_str()), 0);
         },
         "not a regular file"},
        {"8 MiB", [](const std::string& ini) { WriteText(ini, "[pack]\nname = x\n;" + std::string(8 << 20, 'x')); },
         "larger than 64 KiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = TempPath("odd-ini/wald");
        // Every case reuses one folder path, so whatever the last case made is cleared first.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        c.make(folder + "/pack.ini");
        LevelPack pack;
        std::string error;
        EXPECT_FALSE(LoadPackFolder(folder, pack, error));
        // rfind at position 0 returning 0 means the error starts with the pack.ini path.
        EXPECT_EQ(error.rfind(folder + "/pack.ini: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
