// The editor's packs: a new level painted, proven, saved into a new pack of
// the player's own and played; levels added, reordered and removed with
// pack.ini written each time; a level of the game saved into the player's
// pack leaving dat/ as it was; the whole pack proven into [proofs]; and the
// Open and Save As list driven by keys and by the mouse.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "editor/pack_browser.h"
#include "editor/pack_edit.h"
#include "editor/proof.h"
#include "levels/pack_archive.h"
#include "playfield/tile_codes.h"
#include "support.h"

namespace {

constexpr int kBlock = 150;

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Every file of a folder with its bytes.
// Every file under the folder, its packs' folders included, by its path below it.
std::map<std::string, std::string> FolderBytes(const std::string& folder) {
    std::map<std::string, std::string> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file())
            files[std::filesystem::relative(it->path(), folder).string()] = Bytes(it->path().string());
    }
    return files;
}

// A level a newcomer paints on New: Santa on the ground row, a present and the exit to his right.
EditLevel PaintedLevel() {
    EditLevel edit = NewLevelToPaint();
    const int row = kPlayRows - 2;
    BeginStroke(edit);
    PaintCell(edit, 2, row, tile::kStartMarker);
    PaintCell(edit, 6, row, tile::kRedPresent);
    PaintCell(edit, 10, row, tile::kExitMarker);
    EndStroke(edit);
    return edit;
}

LevelPack Loaded(const std::string& folder) {
    LevelPack pack;
    std::string error;
    EXPECT_TRUE(LoadPackFolder(folder, pack, error)) << error;
    return pack;
}

// Plays the level file through with the route; true when it reached the exit.
bool PlaysThrough(const std::string& path, const std::vector<PlayKeys>& route) {
    EditLevel level;
    std::string error;
    World world;
    if (!OpenEditLevel(path, level, error) || !PlayWorldFromEdit(level, 1, world, error)) return false;
    for (const PlayKeys& keys : route)
        if (StepWorld(world, keys).end == StepEnd::kCompleted) return true;
    return false;
}

// A pack of the player's own holding one painted level, in a new packs folder.
LevelPack PackOfOneLevel(const std::string& packs, const std::string& id) {
    EditLevel edit = PaintedLevel();
    LevelPack pack;
    pack.id = id;
    pack.name = id;
    std::string error;
    EXPECT_TRUE(CreatePackWithLevel(edit, packs, pack, 0, error)) << error;
    return pack;
}

TEST(EditorPacks, NewPaintProveSaveExportImportAndPlay) {
    const std::string packs = TempPath("cycle/packs/");
    EditLevel edit = PaintedLevel();
    ProofReport proof = ProveLevel(edit, ProofKind::kRoute, EditorSolveOptions(1));
    ASSERT_EQ(proof.verdict, Verdict::kFinishable);

    LevelPack pack;
    pack.name = "Meine Hügel";
    pack.author = "Anna";
    pack.description = "Über Schnee und Eis.";
    pack.id = PackIdFromName(pack.name, [](const std::string&) { return false; });
    ASSERT_EQ(pack.id, "meine-huegel");
    std::string error;
    ASSERT_TRUE(CreatePackWithLevel(edit, packs, pack, int(proof.route.size()), error)) << error;
    const std::string folder = PackFolderOf(packs, pack.id);
    EXPECT_FALSE(HasUnsavedChanges(edit));
    EXPECT_EQ(edit.path, folder + "level01.map");

    // What the game reads back: the texts, the level and its proof.
    LevelPack read = Loaded(folder);
    EXPECT_EQ(read.name, "Meine Hügel");
    EXPECT_EQ(read.description, "Über Schnee und Eis.");
    EXPECT_EQ(read.levelFiles, std::vector<std::string>{"level01.map"});
    EXPECT_EQ(ProofFrames(read, "level01.map"), int(proof.route.size()));

    // ... and plays it through on the saved file, with the proven route.
    EXPECT_TRUE(PlaysThrough(folder + "level01.map", proof.route));

    // Exported as one file, imported as a friend's computer would (packs of
    // its own, every level checked as the game enters it), and played there.
    const std::string shared = TempPath("cycle/meine-huegel.yulehop");
    ASSERT_TRUE(ExportPack(folder, read, shared, error)) << error;
    std::vector<uint8_t> archive;
    ASSERT_TRUE(ReadFileCapped(shared, PackArchiveLimits{}.archiveBytes, archive, error)) << error;
    CheckedPackArchive checked;
    ASSERT_TRUE(ReadPackArchive(archive, checked, error)) << error;
    const std::string friends = TempPath("friend/packs/");
    auto enters = [](const std::string& path, std::string& why) {
        World world = MakeWorld(0);
        return EnterLevel(world, path, why);
    };
    ASSERT_TRUE(InstallPackArchive(checked, friends, false, enters, error)) << error;
    const LevelPack imported = Loaded(PackFolderOf(friends, pack.id));
    EXPECT_EQ(imported.name, read.name);
    EXPECT_EQ(imported.levelFiles, read.levelFiles);
    EXPECT_EQ(ProofFrames(imported, "level01.map"), int(proof.route.size()));
    EXPECT_TRUE(PlaysThrough(PackFolderOf(friends, pack.id) + "level01.map", proof.route));

    // A second pack of that name gets an id of its own; its folder is never reused.
    LevelPack again = pack;
    EXPECT_FALSE(CreatePackWithLevel(edit, packs, again, 0, error));
    EXPECT_EQ(PackIdFromName(pack.name, [&](const std::string& id) { return Exists(packs + id); }), "meine-huegel-2");
}

TEST(EditorPacks, LevelsAreAddedReorderedAndRemovedInPackIni) {
    const std::string packs = TempPath("order/packs/");
    std::string error;
    LevelPack pack = PackOfOneLevel(packs, "ordnung");
    const std::string folder = PackFolderOf(packs, pack.id);
    EditLevel second, third;
    ASSERT_TRUE(OpenEditLevel(YULEHOP_LEVEL_DIR "/Santa.map1", second, error));
    ASSERT_TRUE(OpenEditLevel(YULEHOP_LEVEL_DIR "/Santa.map2", third, error));
    ASSERT_TRUE(SaveLevelInPack(second, folder, pack, 1, false, 0, error)) << error;  // appended
    ASSERT_TRUE(SaveLevelInPack(third, folder, pack, 0, false, 99, error)) << error;  // inserted first
    using Files = std::vector<std::string>;
    EXPECT_EQ(Loaded(folder).levelFiles, (Files{"level03.map", "level01.map", "level02.map"}));
    EXPECT_EQ(ProofFrames(Loaded(folder), "level03.map"), 99);

    struct Step {
        const char* what;
        int from, to;
        Files order;
    };
    const Step moves[] = {
        {"first to last", 0, 2, {"level01.map", "level02.map", "level03.map"}},
        {"last up one", 2, 1, {"level01.map", "level03.map", "level02.map"}},
        {"in place", 1, 1, {"level01.map", "level03.map", "level02.map"}},
    };
    for (const Step& move : moves) {
        SCOPED_TRACE(move.what);
        ASSERT_TRUE(MovePackLevel(folder, pack, move.from, move.to, error)) << error;
        EXPECT_EQ(pack.levelFiles, move.order);
        EXPECT_EQ(Loaded(folder).levelFiles, move.order);
    }
    EXPECT_EQ(ProofFrames(Loaded(folder), "level03.map"), 99);  // a proof moves with its level
    EXPECT_FALSE(MovePackLevel(folder, pack, 0, 3, error));
    EXPECT_EQ(Loaded(folder).levelFiles, moves[2].order);

    // Replacing a level keeps its place and drops the proof of what was there.
    ASSERT_TRUE(SaveLevelInPack(second, folder, pack, 1, true, 0, error)) << error;
    EXPECT_EQ(Loaded(folder).levelFiles, moves[2].order);
    EXPECT_EQ(ProofFrames(Loaded(folder), "level03.map"), 0);
    EXPECT_EQ(Bytes(folder + "level03.map"), Bytes(YULEHOP_LEVEL_DIR "/Santa.map1"));

    ASSERT_TRUE(RemovePackLevel(folder, pack, 1, error)) << error;
    EXPECT_EQ(Loaded(folder).levelFiles, (Files{"level01.map", "level02.map"}));
    EXPECT_FALSE(Exists(folder + "level03.map"));
    ASSERT_TRUE(RemovePackLevel(folder, pack, 0, error)) << error;
    EXPECT_FALSE(RemovePackLevel(folder, pack, 0, error));  // a pack keeps one level
    EXPECT_EQ(Loaded(folder).levelFiles, Files{"level02.map"});

    // The texts are checked as pack.ini takes them; a refused one changes nothing.
    EXPECT_FALSE(SetPackTexts(folder, pack, "", "x", "", error));
    EXPECT_FALSE(SetPackTexts(folder, pack, "Zeile\x01", "x", "", error));
    ASSERT_TRUE(SetPackTexts(folder, pack, "Schöne Ordnung", "Bär", "Zwei Level.", error)) << error;
    LevelPack read = Loaded(folder);
    EXPECT_EQ(read.name, "Schöne Ordnung");
    EXPECT_EQ(read.author, "Bär");
}

// The pack's and its levels' texts in English and French: en.po and fr.po
// beside pack.ini, every German text of the pack in them in a fixed order,
// read back by the game; a pack in German only gets none; a translation
// that could not stand for its German is refused and nothing is written.
TEST(EditorPacks, TranslationsAreWrittenAsTheCataloguesBesidePackIni) {
    const std::string packs = TempPath("translated/packs/");
    std::string error;
    LevelPack pack = PackOfOneLevel(packs, "uebersetzt");
    const std::string folder = PackFolderOf(packs, pack.id);
    EditLevel second = PaintedLevel();
    SetLevelName(second, "Am Hang");
    SetComment(second, "Nur Mut!");
    ASSERT_TRUE(SaveLevelInPack(second, folder, pack, 1, false, 0, error)) << error;

    ASSERT_TRUE(SetPackTexts(folder, pack, "Nur Deutsch", "Anna", "Zwei Level.", PackTranslations{}, error)) << error;
    EXPECT_FALSE(Exists(folder + "en.po"));
    EXPECT_FALSE(Exists(folder + "fr.po"));
    EXPECT_TRUE(Loaded(folder).catalogues.empty());

    PackTranslations translations;
    translations.names[0] = "Up the Hills";
    translations.names[1] = "Sur les collines";
    translations.descriptions[1] = "Deux niveaux.";
    ASSERT_TRUE(SetPackTexts(folder, pack, "Über die Hügel", "Anna", "Zwei Level.", translations, error)) << error;
    LevelTranslations level;
    level.names[0] = "On the Slope";
    level.comments[1] = "Courage !";
    LevelHeader header = second.level.header;
    ASSERT_TRUE(SetLevelTranslations(folder, pack, header, level, error)) << error;

    LevelPack read = Loaded(folder);
    EXPECT_TRUE(read.catalogueProblems.empty());
    struct Shown {
        const char* code;
        std::string german, expected;
    };
    const Shown shown[] = {
        {"en", "Über die Hügel", "Up the Hills"},  {"fr", "Über die Hügel", "Sur les collines"},
        {"en", "Zwei Level.", "Zwei Level."},      {"fr", "Zwei Level.", "Deux niveaux."},
        {"en", "Am Hang", "On the Slope"},         {"fr", "Am Hang", "Am Hang"},
        {"en", "Nur Mut!", "Nur Mut!"},           {"fr", "Nur Mut!", "Courage !"},
        {"en", "Anna", "Anna"},
    };
    for (const Shown& text : shown) {
        SCOPED_TRACE(std::string(text.code) + ": " + text.german);
        EXPECT_EQ(PackText(read, text.code, text.german), text.expected);
    }
    // Every German text of the pack, in order: name, author, description, each level's name and comment.
    const std::string en = Bytes(folder + "en.po");
    std::vector<size_t> at;
    for (const char* german : {"Über die Hügel", "Anna", "Zwei Level.", "Am Hang", "Nur Mut!"})
        at.push_back(en.find("msgid \"" + std::string(german) + "\""));
    for (size_t i = 0; i < at.size(); ++i) {
        EXPECT_NE(at[i], std::string::npos) << i;
        if (i > 0) {
            EXPECT_LT(at[i - 1], at[i]) << i;
        }
    }
    EXPECT_NE(en.find("msgid \"Zwei Level.\"\nmsgstr \"\"\n"), std::string::npos) << en;

    // Refused: blanks the German lacks, text no pack may hold, a translation of nothing.
    const std::map<std::string, std::string> before = FolderBytes(folder);
    struct Refused {
        const char* what;
        std::string description;
        PackTranslations translations;
        const char* reason;
    };
    const Refused refused[] = {
        {"a blank the German lacks", "Zwei Level.", {{"Up %s", ""}, {"", ""}}, "%s"},
        {"a blank in the description", "Zwei Level.", {{"", ""}, {"", "Deux %d niveaux."}}, "%d"},
        {"a control character", "Zwei Level.", {{"", "Sur\x01"}, {"", ""}}, "Steuerzeichen"},
        {"text that is not UTF-8", "Zwei Level.", {{"Up\xff", ""}, {"", ""}}, "UTF-8"},
        {"a translation of no description", "", {{"", ""}, {"Two levels.", ""}}, "Two levels."},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.what);
        error.clear();
        EXPECT_FALSE(SetPackTexts(folder, pack, "Über die Hügel", "Anna", r.description, r.translations, error));
        EXPECT_NE(error.find(r.reason), std::string::npos) << error;
        EXPECT_EQ(FolderBytes(folder), before);
    }
    LevelTranslations blank;
    blank.comments[0] = "Have %d goes!";
    EXPECT_FALSE(SetLevelTranslations(folder, pack, header, blank, error));
    EXPECT_NE(error.find("%s, %d"), std::string::npos) << error;
    EXPECT_EQ(FolderBytes(folder), before);
}

// The game's own levels are opened, changed and saved into a pack of the
// player's: not one byte of dat/ changes and no file is added there.
TEST(EditorPacks, SavingALevelOfTheGameLeavesItsFilesUntouched) {
    const std::map<std::string, std::string> before = FolderBytes(YULEHOP_LEVEL_DIR);
    ASSERT_GE(before.size(), 10u);
    std::string error;
    EditLevel edit;
    ASSERT_TRUE(OpenEditLevel(YULEHOP_LEVEL_DIR "/Santa.map0", edit, error));
    BeginStroke(edit);
    PaintCell(edit, 1, 1, kBlock);
    EndStroke(edit);
    LevelPack pack;
    pack.id = "kopie";
    pack.name = "Kopie";
    ASSERT_TRUE(CreatePackWithLevel(edit, TempPath("copy/packs"), pack, 0, error)) << error;
    ASSERT_TRUE(SaveLevelInPack(edit, PackFolderOf(TempPath("copy/packs"), "kopie"), pack, 1, false, 0, error));
    EXPECT_EQ(FolderBytes(YULEHOP_LEVEL_DIR), before);
    EXPECT_EQ(edit.path.rfind(TempPath("copy/packs"), 0), 0u);
}

TEST(EditorPacks, TheWholePackIsProvenIntoPackIni) {
    const std::string packs = TempPath("proof/packs/");
    std::string error;
    EditLevel edit = PaintedLevel();
    LevelPack pack = PackOfOneLevel(packs, "beweis");
    const std::string folder = PackFolderOf(packs, pack.id);
    ASSERT_TRUE(SaveLevelInPack(edit, folder, pack, 1, false, 777, error)) << error;
    WriteText(folder + "level02.map", "kaputt");  // no level at all any more

    std::vector<std::string> paths;
    for (const std::string& file : pack.levelFiles) paths.push_back(folder + file);
    PackProofJob job;
    StartPackProof(job, pack.levelFiles, paths, EditorSolveOptions(1));
    std::vector<PackProofLevel> levels;
    ASSERT_TRUE(CollectPackProof(job, levels));
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].verdict, Verdict::kFinishable);
    EXPECT_GT(levels[0].frames, 0);
    EXPECT_EQ(levels[0].levelName, "Neues Level");
    EXPECT_EQ(levels[1].verdict, Verdict::kCannotPlay);
    EXPECT_FALSE(levels[1].error.empty());

    TakePackProofs(pack, levels);
    ASSERT_TRUE(SavePackIni(folder, pack, error)) << error;
    LevelPack read = Loaded(folder);
    EXPECT_EQ(ProofFrames(read, "level01.map"), levels[0].frames);
    EXPECT_EQ(ProofFrames(read, "level02.map"), 0);  // the old proof of a level that no longer plays is gone
    EXPECT_EQ(ProvenLevelCount(read), 1);
}

// A level's backup is its name and ".bak": a pack that has a level under
// that name still plays, but the editor never saves the other level over it,
// and a new level is never given a name whose backup is a level.
TEST(EditorPacks, NoSaveReplacesALevelNamedAsAnotherLevelsBackup) {
    const std::string folder = TempPath("bak/packs/doppelt/");
    std::filesystem::create_directories(folder);
    WriteText(folder + "pack.ini",
              "[pack]\nname = Doppelt\n[levels]\nlevel1 = x.map\nlevel2 = x.map.bak\nlevel3 = level01.map.bak\n");
    for (const char* file : {"x.map", "x.map.bak", "level01.map.bak"})
        std::filesystem::copy_file(YULEHOP_LEVEL_DIR "/Santa.map3", folder + file);
    LevelPack pack = Loaded(folder);  // it still loads and plays
    ASSERT_EQ(pack.levelFiles.size(), 3u);
    const std::map<std::string, std::string> before = FolderBytes(folder);
    EditLevel edit = PaintedLevel();
    std::string error;
    EXPECT_FALSE(SaveLevelInPack(edit, folder, pack, 0, true, 0, error));
    EXPECT_NE(error.find("x.map.bak"), std::string::npos) << error;
    EXPECT_EQ(FolderBytes(folder), before);
    EXPECT_EQ(pack.levelFiles.size(), 3u);

    // A new level: not level01.map, whose backup would be the third level.
    EXPECT_EQ(NewLevelFileName(pack, folder), "level02.map");
    ASSERT_TRUE(SaveLevelInPack(edit, folder, pack, 3, false, 0, error)) << error;
    ASSERT_TRUE(SaveLevelInPack(edit, folder, pack, 3, true, 0, error)) << error;
    EXPECT_EQ(Loaded(folder).levelFiles,
              (std::vector<std::string>{"x.map", "x.map.bak", "level01.map.bak", "level02.map"}));
    EXPECT_EQ(Bytes(folder + "level01.map.bak"), before.at("level01.map.bak"));
}

// Saving a level of a pack changes the level and pack.ini together or
// neither; the error says which files are as they were.
TEST(EditorPacks, ALevelAndItsPackIniChangeTogetherOrNotAtAll) {
    auto ends = [](const char* path, const std::string& end) {
        return std::string(path).size() >= end.size() && std::string(path).rfind(end) == std::strlen(path) - end.size();
    };
    struct Case {
        const char* name;
        bool fullDisk;
        bool iniRenameFails;
        bool putBackFails;
        const char* says;
    };
    const Case cases[] = {
        {"a full disk", true, false, false, "level01.map und pack.ini sind unverändert"},
        {"pack.ini cannot take its place", false, true, false, "level01.map und pack.ini sind unverändert"},
        {"nor can the old level go back", false, true, true,
         "level01.map ist schon das neue Level, pack.ini aber noch die alte (das alte Level liegt in level01.map.bak)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string packs = TempPath("together/packs/");
        std::filesystem::remove_all(packs);
        std::string error;
        LevelPack pack = PackOfOneLevel(packs, "zusammen");
        const std::string folder = PackFolderOf(packs, pack.id);
        // pack.ini larger than a level, so that a disk that takes the level takes no pack.ini.
        ASSERT_TRUE(SetPackTexts(folder, pack, "Zusammen", "Anna", std::string(1500, 'z'), error)) << error;
        EditLevel proven = PaintedLevel();
        ASSERT_TRUE(SaveLevelInPack(proven, folder, pack, 0, true, 321, error)) << error;
        const std::map<std::string, std::string> before = FolderBytes(folder);
        ASSERT_LT(before.at("level01.map").size(), 1024u);
        ASSERT_GT(before.at("pack.ini").size(), 1024u);

        EditLevel changed = PaintedLevel();
        BeginStroke(changed);
        PaintCell(changed, 12, 3, kBlock);
        EndStroke(changed);
        SaveFileCalls calls;
        int levelRenames = 0;
        calls.rename = [&](const char* from, const char* to) {
            if (c.iniRenameFails && ends(to, "/pack.ini")) return errno = EIO, -1;
            if (c.putBackFails && ends(to, "/level01.map") && levelRenames++ > 0) return errno = EIO, -1;
            return rename(from, to);
        };
        bool saved;
        {
            std::optional<FullDisk> full;
            if (c.fullDisk) full.emplace(1024);
            saved = SaveLevelInPack(changed, folder, pack, 0, true, 0, error, calls);
        }
        EXPECT_FALSE(saved);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        std::map<std::string, std::string> after = FolderBytes(folder);
        EXPECT_EQ(after.at("pack.ini"), before.at("pack.ini"));
        EXPECT_EQ(ProofFrames(Loaded(folder), "level01.map"), 321);
        EXPECT_EQ(ProofFrames(pack, "level01.map"), 321);
        EXPECT_TRUE(HasUnsavedChanges(changed));
        if (c.putBackFails) {
            EXPECT_NE(after.at("level01.map"), before.at("level01.map"));
            EXPECT_EQ(after.at("level01.map.bak"), before.at("level01.map"));
            after["level01.map"] = before.at("level01.map");
        }
        // A backup of the level as it was before this save may have been made.
        after["level01.map.bak"] = before.at("level01.map.bak");
        EXPECT_EQ(after, before);
    }
}

TEST(EditorPacks, PackIdsFromNames) {
    struct Case {
        const char* name;
        const char* id;
    };
    const Case cases[] = {
        {"Im Winterwald", "im-winterwald"}, {"Größe & Übermut!", "groesse-uebermut"},
        {"  --  ", "paket"},                {"Level 2", "level-2"},
        {"../etc", "etc"},                  {"ÄÖÜß", "aeoeuess"},
    };
    for (const Case& c : cases) {
        std::string id = PackIdFromName(c.name, [](const std::string&) { return false; });
        EXPECT_EQ(id, c.id) << c.name;
        EXPECT_TRUE(IsPackId(id)) << c.name;
    }
    EXPECT_TRUE(IsPackId(PackIdFromName(std::string(100, 'a'), [](const std::string&) { return false; })));
}

// --- The Open and Save As list -------------------------------------------------

std::vector<BrowserPack> TwoPacks() {
    BrowserPack game;
    game.pack.id = "weihnachten";
    game.pack.name = "Weihnachten";
    for (int i = 0; i < 10; ++i) {
        game.pack.levelFiles.push_back("Santa.map" + std::to_string(i));
        game.levelPaths.push_back(std::string(YULEHOP_LEVEL_DIR) + "/Santa.map" + std::to_string(i));
    }
    BrowserPack own;
    own.own = true;
    own.pack.id = "eigen";
    own.pack.name = "Eigen";
    own.folder = "/nowhere/eigen/";
    for (int i = 0; i < 3; ++i) {
        own.pack.levelFiles.push_back("l" + std::to_string(i) + ".map");
        own.levelPaths.push_back(std::string(YULEHOP_LEVEL_DIR) + "/Santa.map" + std::to_string(i + 4));
    }
    return {game, own};
}

// The middle of a row of either column, as a click would hit it.
int PackRowY(int row) { return kPackRowsTop + row * kPackRowHeight + kPackRowHeight / 2; }
int LevelRowY(int row) { return kLevelRowsTop + row * kLevelRowHeight + kLevelRowHeight / 2; }
constexpr int kPackX = kPackColumnX + 20, kLevelX = kLevelColumnX + 20;

TEST(PackBrowser, OpenAPacksLevelByKeys) {
    PackBrowser browser;
    ShowPacks(browser, BrowserMode::kOpen, TwoPacks(), "", 0);
    ASSERT_EQ(PackRowCount(browser), 2);
    EXPECT_EQ(ChosenPack(browser)->pack.id, "weihnachten");
    EXPECT_EQ(browser.levelNames.size(), 10u);  // read from the levels' headers
    PressBrowserKey(browser, BrowserKey::kDown);
    PressBrowserKey(browser, BrowserKey::kDown);  // stops at the last pack
    EXPECT_EQ(ChosenPack(browser)->pack.id, "eigen");
    EXPECT_EQ(PressBrowserKey(browser, BrowserKey::kEnter).deed, BrowserDeed::kNothing);  // into its levels
    EXPECT_TRUE(browser.inLevels);
    PressBrowserKey(browser, BrowserKey::kPageDown);
    EXPECT_EQ(browser.level, 2);
    PressBrowserKey(browser, BrowserKey::kUp);
    EXPECT_EQ(PressBrowserKey(browser, BrowserKey::kEnter).deed, BrowserDeed::kOpenLevel);
    EXPECT_EQ(browser.level, 1);
    // Reordering and removing: own packs only, removing asks twice.
    EXPECT_EQ(PressBrowserKey(browser, BrowserKey::kMoveDown).deed, BrowserDeed::kMoveLevel);
    EXPECT_EQ(PressBrowserKey(browser, BrowserKey::kMoveDown).to, 2);
    EXPECT_EQ(PressBrowserKey(browser, BrowserKey::kDelete).deed, BrowserDeed::kAskAgain);
    EXPECT_EQ(PressBrowserKey(browser, BrowserKey::kDelete).deed, BrowserDeed::kRemoveLevel);
    PressBrowserKey(browser, BrowserKey::kLeft);
    PressBrowserKey(browser, BrowserKey::kUp);
    PressBrowserKey(browser, BrowserKey::kRight);
    EXPECT_EQ(PressBrowserKey(browser, BrowserKey::kDelete).deed, BrowserDeed::kNotOwnPack);
    EXPECT_EQ(PressBrowserKey(browser, BrowserKey::kMoveDown).deed, BrowserDeed::kNotOwnPack);
}

TEST(PackBrowser, OpenAPacksLevelByMouse) {
    PackBrowser browser;
    ShowPacks(browser, BrowserMode::kOpen, TwoPacks(), "eigen", 0);
    EXPECT_EQ(ChosenPack(browser)->pack.id, "eigen");
    EXPECT_EQ(ClickBrowser(browser, kPackX, PackRowY(0)).deed, BrowserDeed::kNothing);  // chooses
    EXPECT_EQ(ChosenPack(browser)->pack.id, "weihnachten");
    EXPECT_EQ(ClickBrowser(browser, kLevelX, LevelRowY(7)).deed, BrowserDeed::kNothing);
    EXPECT_EQ(browser.level, 7);
    EXPECT_EQ(ClickBrowser(browser, kLevelX, LevelRowY(7)).deed, BrowserDeed::kOpenLevel);  // the chosen row again
    EXPECT_EQ(ClickBrowser(browser, kLevelX, LevelRowY(12)).deed, BrowserDeed::kNothing);  // below the last level
    EXPECT_EQ(browser.level, 7);
    EXPECT_EQ(ClickBrowser(browser, kPackX, PackRowY(2)).deed, BrowserDeed::kNothing);  // below the last pack
    ScrollBrowser(browser, kLevelX, -2);  // the wheel down two notches
    EXPECT_EQ(browser.level, 9);
    EXPECT_EQ(PackRowAt(browser, kPackX, PackRowY(1)), 1);
    EXPECT_EQ(LevelRowAt(browser, kPackX, LevelRowY(1)), -1);
}

TEST(PackBrowser, SaveAsOffersOwnPacksANewPackAndTheEnd) {
    PackBrowser browser;
    ShowPacks(browser, BrowserMode::kSaveAs, TwoPacks(), "weihnachten", 0);
    ASSERT_EQ(PackRowCount(browser), 2);  // the player's pack and a new one
    EXPECT_EQ(ChosenPack(browser)->pack.id, "eigen");
    EXPECT_EQ(LevelRowCount(browser), 4);  // three levels and the end
    PressBrowserKey(browser, BrowserKey::kEnter);
    EXPECT_EQ(PressBrowserKey(browser, BrowserKey::kEnter).deed, BrowserDeed::kAskAgain);  // over level 1
    PressBrowserKey(browser, BrowserKey::kDown);
    EXPECT_EQ(browser.armed, -1);  // another row asks anew
    EXPECT_EQ(PressBrowserKey(browser, BrowserKey::kEnter).deed, BrowserDeed::kAskAgain);
    EXPECT_EQ(PressBrowserKey(browser, BrowserKey::kEnter).deed, BrowserDeed::kSaveLevel);
    EXPECT_EQ(browser.level, 1);
    EXPECT_EQ(ClickBrowser(browser, kLevelX, LevelRowY(3)).deed, BrowserDeed::kNothing);
    EXPECT_EQ(ClickBrowser(browser, kLevelX, LevelRowY(3)).deed, BrowserDeed::kSaveLevel);  // the end: no asking
    EXPECT_EQ(PressBrowserKey(browser, BrowserKey::kDelete).deed, BrowserDeed::kNothing);
    EXPECT_EQ(ClickBrowser(browser, kPackX, PackRowY(1)).deed, BrowserDeed::kNewPack);
    EXPECT_EQ(ChosenPack(browser), nullptr);
    EXPECT_EQ(LevelRowCount(browser), 0);
}

}  // namespace
