#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

#include "levels/level_file.h"
#include "levels/pack_archive.h"
#include "support.h"

namespace {

// One entry of an archive a test makes: its name, bytes and Unix mode.
struct TestEntry {
    std::string name;
    std::string bytes;
    unsigned mode = S_IFREG | 0644;
};

// An archive made with libzip as any zip tool would make it, entry by entry.
std::vector<uint8_t> MakeZip(const std::vector<TestEntry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* zip = zip_open_from_source(memory, ZIP_TRUNCATE, &error);
    EXPECT_TRUE(zip);
    zip_source_keep(memory);
    for (const TestEntry& entry : entries) {
        zip_int64_t index;
        if (S_ISDIR(entry.mode)) {
            index = zip_dir_add(zip, entry.name.c_str(), ZIP_FL_ENC_GUESS);
        } else {
            zip_source_t* data = zip_source_buffer(zip, entry.bytes.data(), entry.bytes.size(), 0);
            // libzip refuses a second entry of one name: the test renames one in the bytes.
            index = zip_file_add(zip, entry.name.c_str(), data, ZIP_FL_ENC_GUESS);
        }
        EXPECT_GE(index, 0) << entry.name << ": " << zip_strerror(zip);
        zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(entry.mode) << 16);
    }
    EXPECT_EQ(zip_close(zip), 0);
    zip_source_open(memory);
    zip_source_seek(memory, 0, SEEK_END);
    zip_int64_t size = zip_source_tell(memory);
    zip_source_seek(memory, 0, SEEK_SET);
    std::vector<uint8_t> bytes(size_t(size), 0);
    zip_source_read(memory, bytes.data(), zip_uint64_t(size));
    zip_source_close(memory);
    zip_source_free(memory);
    return bytes;
}

// Sets the uncompressed size of the entry of that name, as a lying zip maker
// would: 4 little-endian bytes in its local header and its central directory
// record (signature, where the size is, where the name's length and the name are).
void PatchSize(std::vector<uint8_t>& zip, const std::string& name, uint32_t value) {
    struct Record {
        uint32_t signature;
        size_t size, nameLength, name;
    };
    for (Record record : {Record{0x04034b50, 22, 26, 30}, Record{0x02014b50, 24, 28, 46}}) {
        for (size_t at = 0; at + record.name + name.size() <= zip.size(); ++at) {
            uint32_t found = zip[at] | zip[at + 1] << 8 | zip[at + 2] << 16 | uint32_t(zip[at + 3]) << 24;
            if (found != record.signature || zip[at + record.nameLength] != name.size() ||
                !std::equal(name.begin(), name.end(), zip.begin() + long(at + record.name)))
                continue;
            for (int k = 0; k < 4; ++k) zip[at + record.size + size_t(k)] = uint8_t(value >> (8 * k));
        }
    }
}

// Renames every entry name "from" to "to" (same length) in the archive's bytes.
void PatchName(std::vector<uint8_t>& zip, const std::string& from, const std::string& to) {
    for (size_t at = 0; at + from.size() <= zip.size(); ++at)
        if (std::equal(from.begin(), from.end(), zip.begin() + long(at))) std::copy(to.begin(), to.end(), zip.begin() + long(at));
}

std::string PlayableLevel() { return ReadText(std::string(YULEHOP_LEVEL_DIR) + "/Santa.map0"); }

const std::string kIni = "[pack]\nname = Wald\nauthor = Zoë\n[levels]\nlevel1 = a.map\nlevel2 = b.map\n";

std::vector<TestEntry> GoodEntries() {
    return {{"wald/", "", S_IFDIR | 0755}, {"wald/pack.ini", kIni}, {"wald/a.map", PlayableLevel()},
            {"wald/b.map", PlayableLevel()}};
}

bool LoadsAsLevel(const std::string& path, std::string& error) {
    LevelFile level;
    return LoadLevelFile(path, level, error);
}

// An archive a friend sends is installed whole, as it was.
TEST(PackArchive, AGoodArchiveIsInstalled) {
    CheckedPackArchive checked;
    std::string error;
    ASSERT_TRUE(ReadPackArchive(MakeZip(GoodEntries()), checked, error)) << error;
    EXPECT_EQ(checked.pack.id, "wald");
    EXPECT_EQ(checked.pack.author, "Zoë");
    const std::string packs = TempPath("good/packs/");
    ASSERT_TRUE(InstallPackArchive(checked, packs, false, LoadsAsLevel, error)) << error;
    EXPECT_EQ(ReadText(packs + "wald/a.map"), PlayableLevel());
    EXPECT_EQ(ReadText(packs + "wald/pack.ini"), kIni);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(packs)) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"wald"});

    // Not again without being asked; asked, the new pack takes the old one's place.
    EXPECT_FALSE(InstallPackArchive(checked, packs, false, LoadsAsLevel, error));
    EXPECT_EQ(error, "a pack wald is installed already");
    WriteText(packs + "wald/old.map", "old");
    ASSERT_TRUE(InstallPackArchive(checked, packs, true, LoadsAsLevel, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(packs + "wald/old.map"));
    names.clear();
    for (const auto& entry : std::filesystem::directory_iterator(packs)) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"wald"});
}

// The packs folder named as a player or the system may name it, with or
// without a separator at its end: the pack lands inside it, unpacked by the
// writer of new files (each made where nothing was, whole and flushed).
TEST(PackArchive, APacksFolderNamedWithoutItsSlashHoldsThePack) {
    CheckedPackArchive checked;
    std::string error;
    ASSERT_TRUE(ReadPackArchive(MakeZip(GoodEntries()), checked, error)) << error;
    const std::string packs = TempPath("noslash/packs");
    ASSERT_TRUE(InstallPackArchive(checked, packs, false, LoadsAsLevel, error)) << error;
    EXPECT_EQ(ReadText(packs + "/wald/a.map"), PlayableLevel());
    EXPECT_EQ(ReadText(packs + "/wald/pack.ini"), kIni);
    EXPECT_TRUE(PackFolderExists(packs, "wald"));
    struct stat info {};
    ASSERT_EQ(stat((packs + "/wald/b.map").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0600, 0600u);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(TempPath("noslash"))) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"packs"});
    // Replaced through the same folder name, and exported from it.
    ASSERT_TRUE(InstallPackArchive(checked, packs, true, LoadsAsLevel, error)) << error;
    std::vector<uint8_t> archive;
    ASSERT_TRUE(MakePackArchive(packs + "/wald", checked.pack, archive, error)) << error;
}

// Each hostile or broken archive is refused with its reason, and nothing of
// it is installed: the packs folder stays as it was.
TEST(PackArchive, HostileArchivesAreRefusedAndNothingIsInstalled) {
    struct Case {
        const char* what;
        std::function<std::vector<uint8_t>()> archive;
        std::string reason;  // the start of the error, or a part of it after '*'
    };
    auto with = [](std::vector<TestEntry> extra) {
        std::vector<TestEntry> entries = GoodEntries();
        entries.insert(entries.end(), extra.begin(), extra.end());
        return MakeZip(entries);
    };
    std::vector<TestEntry> many = GoodEntries();
    for (int i = 0; i < 10000; ++i) many.push_back({"wald/x" + std::to_string(i) + ".map", ""});
    const std::vector<uint8_t> manyZip = MakeZip(many);
    const Case cases[] = {
        {"a path with ..", [&] { return with({{"wald/../../evil.map", "x"}}); }, "'wald/../../evil.map' holds '..'"},
        {"an absolute path", [&] { return with({{"/tmp/evil.map", "x"}}); }, "'/tmp/evil.map' is an absolute name"},
        {"a backslash", [&] { return with({{"wald\\evil.map", "x"}}); }, "'wald\\evil.map' holds a '\\'"},
        {"a nested folder", [&] { return with({{"wald/sub/a.map", "x"}}); }, "'wald/sub/a.map' lies in a folder"},
        {"a second folder", [&] { return with({{"eis/a.map", "x"}}); }, "the archive holds more than one folder"},
        {"a link entry",
         [&] {
             std::vector<TestEntry> entries = GoodEntries();
             entries[2] = {"wald/a.map", "/etc/passwd", S_IFLNK | 0777};
             return MakeZip(entries);
         },
         "'wald/a.map' is a link"},
        {"a file pack.ini does not name", [&] { return with({{"wald/extra.map", PlayableLevel()}}); },
         "'wald/extra.map' is none of the files pack.ini names"},
        {"a level pack.ini names is missing",
         [&] {
             std::vector<TestEntry> entries = GoodEntries();
             entries.pop_back();
             return MakeZip(entries);
         },
         "pack.ini names b.map, which the archive does not hold"},
        {"no pack.ini", [&] { return MakeZip({{"wald/a.map", PlayableLevel()}}); }, "the archive has no wald/pack.ini"},
        {"a bad pack.ini", [&] { return MakeZip({{"wald/pack.ini", "[pack]\nname = x\n"}}); },
         "wald/pack.ini: the pack has no levels"},
        {"a declared size of 1 GB",
         [&] {
             std::vector<uint8_t> zip = MakeZip(GoodEntries());
             PatchSize(zip, "wald/a.map", 1u << 30);
             return zip;
         },
         "*declares 1073741824 bytes"},
        {"a declared size smaller than the real one",
         [&] {
             std::vector<TestEntry> entries = GoodEntries();
             entries[2].bytes = std::string(4000, 'x');
             std::vector<uint8_t> zip = MakeZip(entries);
             PatchSize(zip, "wald/a.map", 10);
             return zip;
         },
         "wald/a.map: unpacks to another size than the archive declares"},
        {"10,000 entries", [&] { return manyZip; }, "the archive holds 10004 entries; a pack has at most 109"},
        {"duplicate names",
         [&] {
             std::vector<uint8_t> zip = with({{"wald/c.map", PlayableLevel()}});
             PatchName(zip, "wald/c.map", "wald/a.map");
             return zip;
         },
         "the archive holds two entries of one name"},
        {"a truncated archive",
         [&] {
             std::vector<uint8_t> zip = MakeZip(GoodEntries());
             zip.resize(zip.size() / 2);
             return zip;
         },
         "not a zip archive, or a damaged one"},
        {"not a zip", [&] { return std::vector<uint8_t>(kIni.begin(), kIni.end()); }, "not a zip archive"},
        {"an empty file", [&] { return std::vector<uint8_t>(); }, "the archive holds no files"},
        {"a bad level inside",
         [&] {
             std::vector<TestEntry> entries = GoodEntries();
             entries[3].bytes = "not a level";
             return MakeZip(entries);
         },
         "wald/b.map"},
        {"a level named as another level's backup",
         [&] {
             std::vector<TestEntry> entries = GoodEntries();
             entries[1].bytes = "[pack]\nname = Wald\n[levels]\nlevel1 = a.map\nlevel2 = a.map.bak\n";
             entries[3].name = "wald/a.map.bak";
             return MakeZip(entries);
         },
         "wald/pack.ini: a.map.bak is the name of a.map's backup"},
        {"an archive over 16 MiB", [&] { return std::vector<uint8_t>((16u << 20) + 1, 0); },
         "the archive is larger than 16 MiB"},
    };
    const std::string packs = TempPath("hostile/packs/");
    std::filesystem::create_directories(packs + "kept");
    for (const Case& c : cases) {
        std::vector<uint8_t> archive = c.archive();
        CheckedPackArchive checked;
        std::string error;
        bool installed = ReadPackArchive(archive, checked, error) &&
                         InstallPackArchive(checked, packs, false, LoadsAsLevel, error);
        EXPECT_FALSE(installed) << c.what;
        if (c.reason[0] == '*')
            EXPECT_NE(error.find(c.reason.substr(1)), std::string::npos) << c.what << ": " << error;
        else
            EXPECT_EQ(error.substr(0, c.reason.size()), c.reason) << c.what << ": " << error;
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(packs)) names.push_back(entry.path().filename());
        EXPECT_EQ(names, std::vector<std::string>{"kept"}) << c.what;
    }
}

// An exported pack reads back as the same pack with the same files.
TEST(PackArchive, ExportReadsBack) {
    const std::string folder = TempPath("export/wald/");
    std::filesystem::create_directories(folder);
    LevelPack pack;
    pack.id = "wald";
    pack.name = "Wald";
    pack.levelFiles = {"b.map", "a.map"};
    pack.proofFrames["a.map"] = 300;
    WriteText(folder + "a.map", PlayableLevel());
    WriteText(folder + "b.map", PlayableLevel() + "trailer");
    WriteText(folder + "notes.txt", "not exported");
    std::string error;
    const std::string file = TempPath("export/wald.yulehop");
    ASSERT_TRUE(ExportPack(folder, pack, file, error)) << error;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadFileCapped(file, 1u << 20, bytes, error)) << error;
    CheckedPackArchive checked;
    ASSERT_TRUE(ReadPackArchive(bytes, checked, error)) << error;
    EXPECT_EQ(checked.pack.levelFiles, pack.levelFiles);
    EXPECT_EQ(checked.pack.proofFrames, pack.proofFrames);
    ASSERT_EQ(checked.files.size(), 3u);
    EXPECT_EQ(checked.files[0].name, "b.map");
    EXPECT_EQ(std::string(checked.files[0].bytes.begin(), checked.files[0].bytes.end()), PlayableLevel() + "trailer");
}

// A pack's catalogues travel in its archive; each is anyone's text, so one
// that fails its checks is left out with the reason (the pack then shows
// its German there) and the rest of the pack still installs, loads and
// exports with the good ones.
TEST(PackArchive, APacksCataloguesTravelAndABadOneIsLeftOutWithItsReason) {
    const std::string po = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
    struct Case {
        const char* what;
        std::string fr;     // wald/fr.po
        const char* note;   // part of the note about it; "" when it is taken
    };
    const Case cases[] = {
        {"taken", po + "msgid \"Wald\"\nmsgstr \"Forêt\"\n", ""},
        {"a blank of its own", po + "msgid \"Wald\"\nmsgstr \"Forêt %s\"\n", "wald/fr.po is left out: the translation of \"Wald\" has other blanks"},
        {"not UTF-8", po + "msgid \"Wald\"\nmsgstr \"For\xEAt\"\n", "wald/fr.po is left out: it is not UTF-8 text"},
        {"too large", po + "# " + std::string(kMaxCatalogueBytes, 'x') + "\n", "wald/fr.po is left out: it is larger than 256 KB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TestEntry> entries = GoodEntries();
        entries.push_back({"wald/en.po", po + "msgid \"Wald\"\nmsgstr \"Woods\"\n"});
        entries.push_back({"wald/fr.po", c.fr});
        CheckedPackArchive checked;
        std::string error;
        ASSERT_TRUE(ReadPackArchive(MakeZip(entries), checked, error)) << error;
        EXPECT_EQ(PackText(checked.pack, "en", "Wald"), "Woods");
        const bool taken = std::string(c.note).empty();
        EXPECT_EQ(PackText(checked.pack, "fr", "Wald"), taken ? "Forêt" : "Wald");
        if (taken) {
            EXPECT_TRUE(checked.notes.empty());
        } else {
            ASSERT_EQ(checked.notes.size(), 1u);
            EXPECT_NE(checked.notes[0].find(c.note), std::string::npos) << checked.notes[0];
        }

        // Installed, loaded from its folder and exported: the same catalogues.
        const std::string packs = TempPath(std::string("catalogues/") + (taken ? "taken" : "left") + "/");
        std::filesystem::remove_all(packs);
        ASSERT_TRUE(InstallPackArchive(checked, packs, false, LoadsAsLevel, error)) << error;
        EXPECT_EQ(std::filesystem::exists(packs + "wald/fr.po"), taken);
        LevelPack loaded;
        ASSERT_TRUE(LoadPackFolder(packs + "wald", loaded, error)) << error;
        EXPECT_EQ(PackText(loaded, "en", "Wald"), "Woods");
        EXPECT_EQ(PackText(loaded, "fr", "Wald"), taken ? "Forêt" : "Wald");
        std::vector<uint8_t> archive;
        ASSERT_TRUE(MakePackArchive(packs + "wald", loaded, archive, error)) << error;
        CheckedPackArchive again;
        ASSERT_TRUE(ReadPackArchive(archive, again, error)) << error;
        EXPECT_EQ(again.pack.catalogues.size(), taken ? 2u : 1u);
        EXPECT_TRUE(again.notes.empty());
    }

    // A catalogue changed by hand in an installed pack is checked as it loads.
    const std::string folder = TempPath("catalogues/taken/wald/");
    WriteText(folder + "en.po", po + "msgid \"Wald\"\nmsgstr \"%d Woods\"\n");
    LevelPack loaded;
    std::string error;
    ASSERT_TRUE(LoadPackFolder(folder, loaded, error)) << error;
    EXPECT_EQ(PackText(loaded, "en", "Wald"), "Wald");
    ASSERT_EQ(loaded.catalogueProblems.size(), 1u);
    EXPECT_NE(loaded.catalogueProblems[0].find("en.po: the translation of \"Wald\" has other blanks"), std::string::npos);
}

// The names in a folder, sorted.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Each file in a folder and what it holds.
std::map<std::string, std::string> FolderFiles(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const std::string& name : Names(folder)) files[name] = ReadText(folder + "/" + name);
    return files;
}

// The files a checked archive installs.
std::map<std::string, std::string> ArchiveFiles(const CheckedPackArchive& checked) {
    std::map<std::string, std::string> files;
    for (const PackFileBytes& file : checked.files) files[file.name] = std::string(file.bytes.begin(), file.bytes.end());
    return files;
}

// A second pack of the id wald: another name, three other levels.
std::vector<TestEntry> OtherWaldEntries() {
    auto level = [](int n) { return ReadText(std::string(YULEHOP_LEVEL_DIR) + "/Santa.map" + std::to_string(n)); };
    return {{"wald/", "", S_IFDIR | 0755},
            {"wald/pack.ini", "[pack]\nname = Wald zwei\n[levels]\nlevel1 = a.map\nlevel2 = b.map\nlevel3 = c.map\n"},
            {"wald/a.map", level(1)},
            {"wald/b.map", level(2)},
            {"wald/c.map", level(3)}};
}

CheckedPackArchive Checked(const std::vector<TestEntry>& entries) {
    CheckedPackArchive checked;
    std::string error;
    EXPECT_TRUE(ReadPackArchive(MakeZip(entries), checked, error)) << error;
    return checked;
}

// What installs cut short leave is finished or undone as the game starts:
// with the pack missing, a whole new one is moved in, else the old one moved
// back; every hidden folder goes, but none that may be all there is of the pack.
TEST(PackArchive, TheNextStartFinishesOrUndoesAnInstallCutShort) {
    const CheckedPackArchive oldPack = Checked(GoodEntries()), newPack = Checked(OtherWaldEntries());
    struct Case {
        const char* what;
        bool packThere;                       // wald/ holds the old pack
        std::vector<std::string> newOnes;     // hidden folders holding the whole new pack
        std::vector<std::string> oldOnes;     // hidden folders holding the whole old pack
        std::vector<std::string> unpacking;   // hidden folders half written
        const CheckedPackArchive* afterwards;  // what wald/ holds then (nullptr: nothing)
    };
    const Case cases[] = {
        {"cut short while unpacking", true, {}, {}, {".wald.import-a1B2c3"}, &oldPack},
        {"a first install cut short while unpacking", false, {}, {}, {".wald.import-a1B2c3"}, nullptr},
        {"a first install cut short before its rename", false, {".wald.new-a1B2c3"}, {}, {}, &newPack},
        {"cut short before the swap", true, {".wald.new-a1B2c3"}, {}, {}, &oldPack},
        {"cut short between two renames", false, {".wald.new-a1B2c3"}, {".wald.old-a1B2c3"}, {}, &newPack},
        {"cut short while the old pack was removed", true, {}, {".wald.old-a1B2c3"}, {}, &oldPack},
        {"the old pack aside alone", false, {}, {".wald.old-a1B2c3"}, {".wald.import-x9Y8z7"}, &oldPack},
        {"an earlier version's pack aside", false, {}, {".wald.import-a1B2c3.old"}, {".wald.import-a1B2c3"}, &oldPack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string packs = TempPath(std::string("recover/") + c.what + "/");
        std::filesystem::create_directories(packs);
        auto place = [&](const std::string& name, const CheckedPackArchive& pack) {
            std::filesystem::create_directories(packs + name);
            for (const auto& [file, bytes] : ArchiveFiles(pack)) WriteText(packs + name + "/" + file, bytes);
        };
        if (c.packThere) place("wald", oldPack);
        for (const std::string& name : c.newOnes) place(name, newPack);
        for (const std::string& name : c.oldOnes) place(name, oldPack);
        for (const std::string& name : c.unpacking) {
            std::filesystem::create_directories(packs + name);
            WriteText(packs + name + "/a.map", "half");
        }
        // Hidden folders of other names, and other packs, are no business of the installs.
        std::filesystem::create_directories(packs + ".wald.import-kurz");
        std::filesystem::create_directories(packs + "eis");
        RecoverPackInstalls(packs);
        std::vector<std::string> expected = {".wald.import-kurz", "eis"};
        if (c.afterwards) expected.push_back("wald");
        EXPECT_EQ(Names(packs), expected);
        if (c.afterwards) {
            EXPECT_EQ(FolderFiles(packs + "wald"), ArchiveFiles(*c.afterwards));
        }
    }
}

// An install that fails says so and why, naming the pack's files as the pack
// has them; the installed pack stays, and no hidden folder is left behind.
TEST(PackArchive, AFailedInstallKeepsTheOldPackAndSaysWhy) {
    const CheckedPackArchive oldPack = Checked(GoodEntries()), newPack = Checked(OtherWaldEntries());
    struct Case {
        const char* what;
        mode_t packMode, packsMode;
        bool fullDisk;
        std::string reason;  // a part of the error
    };
    const Case cases[] = {
        {"the pack's folder read-only", 0555, 0755, false, "is in a read-only folder"},
        {"the packs folder read-only", 0755, 0555, false, "is read-only"},
        {"a full disk", 0755, 0755, true, "wald/a.map cannot be written: File too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string packs = TempPath(std::string("failed/") + c.what + "/");
        std::string error;
        ASSERT_TRUE(InstallPackArchive(oldPack, packs, false, LoadsAsLevel, error)) << error;
        chmod((packs + "wald").c_str(), c.packMode);
        chmod(packs.c_str(), c.packsMode);
        bool installed;
        {
            FullDisk full(c.fullDisk ? 16 : RLIM_INFINITY);
            installed = InstallPackArchive(newPack, packs, true, LoadsAsLevel, error);
        }
        chmod(packs.c_str(), 0755);
        chmod((packs + "wald").c_str(), 0755);
        EXPECT_FALSE(installed);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(error.find(".wald."), std::string::npos) << error;
        EXPECT_EQ(Names(packs), std::vector<std::string>{"wald"});
        EXPECT_EQ(FolderFiles(packs + "wald"), ArchiveFiles(oldPack));
    }
}

// An import killed at any moment, again and again, replacing the pack wald
// with one of two others: as the next start would, the recovery runs after
// each kill, and the player has one of the two packs whole and nothing hidden.
// Both ways of replacing are tried: the folders exchanged in one step, and
// two renames (where the system has no exchange).
TEST(PackArchive, AnImportKilledAtAnyMomentLeavesOnePackWholeOnceTheNextStartRecovers) {
    const std::vector<uint8_t> first = MakeZip(GoodEntries()), second = MakeZip(OtherWaldEntries());
    std::filesystem::create_directories(TempPath("killed"));
    const std::string firstFile = TempPath("killed/first.yulehop"), secondFile = TempPath("killed/second.yulehop");
    WriteBytes(firstFile, first);
    WriteBytes(secondFile, second);
    const CheckedPackArchive firstPack = Checked(GoodEntries()), secondPack = Checked(OtherWaldEntries());
    const std::map<std::string, std::string> firstFiles = ArchiveFiles(firstPack), secondFiles = ArchiveFiles(secondPack);
    std::mt19937 random(2026);
    for (const char* way : {"--one-step", "--two-renames"}) {
        SCOPED_TRACE(way);
        const std::string packs = TempPath(std::string("killed/") + way + "/packs/");
        std::string error;
        ASSERT_TRUE(InstallPackArchive(firstPack, packs, false, LoadsAsLevel, error)) << error;
        int runs = 0, hiddenLeft = 0, packMissing = 0, finished = 0, undone = 0, seenFirst = 0, seenSecond = 0;
        const auto start = std::chrono::steady_clock::now();
        // Fifty to a hundred and fifty runs: more where the machine is quick,
        // nothing is asserted about time. Every tenth run is left to finish,
        // so the second pack is seen whole however slow the machine is.
        while (runs < 50 || (runs < 150 && std::chrono::steady_clock::now() - start < std::chrono::seconds(30))) {
            pid_t child = 0;
            const bool letFinish = runs % 10 == 9;
            std::vector<std::string> words = {YULEHOP_PACK_INSTALLER, packs, firstFile, secondFile, way};
            if (letFinish) words.push_back("--count=2");  // the first pack, then the second
            std::vector<char*> argv;
            for (std::string& word : words) argv.push_back(word.data());
            argv.push_back(nullptr);
            ASSERT_EQ(posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ), 0);
            // An install takes tens of milliseconds, most of it waiting for the disk.
            if (!letFinish) {
                std::this_thread::sleep_for(std::chrono::microseconds(random() % 150000));
                kill(child, SIGKILL);
            }
            int status = 0;
            waitpid(child, &status, 0);
            ++runs;
            // Killed, or finished whole; never ended by a failure of its own.
            const bool ended = WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
            ASSERT_TRUE(ended) << "run " << runs << ": status " << status;
            const std::vector<std::string> before = Names(packs);
            hiddenLeft += std::count_if(before.begin(), before.end(), [](const std::string& n) { return n[0] == '.'; }) > 0;
            const bool missing = std::find(before.begin(), before.end(), "wald") == before.end();
            packMissing += missing;
            for (const std::string& note : RecoverPackInstalls(packs)) {
                finished += note.find("the new pack is in place") != std::string::npos;
                undone += note.find("the old pack is back") != std::string::npos;
            }
            ASSERT_EQ(Names(packs), std::vector<std::string>{"wald"}) << "run " << runs;
            const std::map<std::string, std::string> files = FolderFiles(packs + "wald");
            ASSERT_TRUE(files == firstFiles || files == secondFiles) << "run " << runs;
            seenFirst += files == firstFiles;
            seenSecond += files == secondFiles;
        }
        std::printf("%s: %d kills: %d left hidden folders, %d left no pack wald (%d finished, %d undone at the "
                    "next start); then the first pack %d times, the second %d times\n",
                    way, runs, hiddenLeft, packMissing, finished, undone, seenFirst, seenSecond);
        EXPECT_EQ(packMissing, finished + undone);
        EXPECT_GT(seenSecond, 0);
    }
}

}  // namespace
