// The yulehop command's options that end before the game starts.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>

#include "levels/pack_archive.h"
#include "support.h"

namespace {

// Each case runs the built game through a shell with the given arguments and checks the exit
// status and how both output streams begin. The cases also fix the order of checks. An unknown
// option ends with status 2 even after --help, while a valid option before --help still prints the
// usage. An empty argument, written '' for the shell, is refused with nothing between the quotes.
// Import and export failures end with 1, not 2.
TEST(CommandLine, HelpVersionAndUnknownOptions) {
    struct Case {
        const char* arguments;
        int status;
        const char* out;  // expected at the start of stdout
        const char* err;  // expected at the start of stderr
    };
    const Case cases[] = {
        {"--help", 0, "Usage: yulehop [OPTION]...\n", ""},
        {"--window --help", 0, "Usage: yulehop", ""},
        {"--version", 0, "yulehop " YULEHOP_VERSION "\n", ""},
        {"--bogus", 2, "", "yulehop: unknown option '--bogus'\nUsage: yulehop [OPTION]...\n"},
        {"--help --bogus", 2, "", "yulehop: unknown option '--bogus'\n"},
        {"level3", 2, "", "yulehop: unknown option 'level3'\n"},
        {"-window", 2, "", "yulehop: unknown option '-window'\n"},
        {"--renderer=opengl", 2, "", "yulehop: unknown option '--renderer=opengl'\n"},
        {"--renderer", 2, "", "yulehop: unknown option '--renderer'\n"},
        {"--language=es", 2, "", "yulehop: unknown option '--language=es'\nUsage: yulehop [OPTION]...\n"},
        {"--language", 2, "", "yulehop: unknown option '--language'\n"},
        {"--language=fr --help", 0, "Usage: yulehop", ""},
        {"''", 2, "", "yulehop: unknown option ''\n"},
        {"--window ''", 2, "", "yulehop: unknown option ''\n"},
        {"--pack=nosuch", 2, "", "yulehop: no pack named 'nosuch' is installed (the installed ones: weihnachten"},
        {"--pack=/nonexistent/folder", 2, "", "yulehop: /nonexistent/folder/pack.ini: cannot be read\n"},
        {"--import=/nonexistent.yulehop", 1, "", "yulehop: /nonexistent.yulehop: the pack is not installed: "},
        {"--export=weihnachten", 1, "", "yulehop: the built-in levels are no pack to export\n"},
        {"--export=nosuch", 1, "", "yulehop: no pack named 'nosuch' is installed\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        CommandResult r = RunCommand(std::string(YULEHOP_GAME) + " " + c.arguments);
        EXPECT_EQ(r.status, c.status);
        // rfind(prefix, 0) is 0 only when the text begins with the prefix. A long message such as
        // the list of installed packs is therefore matched by its start alone, and an empty
        // expected prefix matches anything.
        EXPECT_EQ(r.out.rfind(c.out, 0), 0u) << r.out;
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
        // An empty expected err prefix proves nothing by itself, so a successful run must also
        // leave stderr wholly empty.
        if (c.status == 0) {
            EXPECT_EQ(r.err, "");
        }
    }
    // The usage text must mention every option and settings key somewhere; a missing one fails
    // with its own text in the message.
    std::string help = RunCommand(std::string(YULEHOP_GAME) + " --help").out;
    for (const char* option : {"--window", "--fullscreen", "--nosound", "--renderer=auto|software|accelerated",
                               "--language=de|en|fr", "--version", "F11", "settings.ini", "language = de, en or fr"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

// The statuses the man page lists, from its EXIT STATUS section.
std::set<int> StatusesInManPage() {
    std::string page = ReadText(YULEHOP_SOURCE_DIR "/dist/yulehop.6");
    // The section runs from its heading to the next .SH. If no heading follows, find gives npos
    // and substr simply takes the rest of the page.
    size_t start = page.find(".SH EXIT STATUS");
    size_t end = page.find(".SH", start + 1);
    std::set<int> statuses;
    std::istringstream section(page.substr(start, end - start));
    // Only lines that are exactly ".B " plus one digit count, so each status must stand alone on
    // its own bold line. For example ".B 2" adds 2, while ".B 10" or ".B 2 " is skipped. The cast
    // keeps isdigit's argument non-negative.
    for (std::string line; std::getline(section, line);)
        if (line.rfind(".B ", 0) == 0 && line.size() == 4 && std::isdigit(static_cast<unsigned char>(line[3])))
            statuses.insert(line[3] - '0');
    return statuses;
}

// Each case writes known settings under a temporary XDG_CONFIG_HOME, runs the game under env with
// a changed environment, and requires the settings file to be byte-for-byte unchanged afterwards.
// The statuses seen across all cases must equal the set the man page lists, so a status added to
// one but not the other fails here.
TEST(CommandLine, EndsWithTheStatusesTheManPageGivesAndAFailedStartLeavesTheSettings) {
    const std::string config = TempPath("failed_start_config");
    const std::string settings = config + "/yulehop/settings.ini";
    const std::string remembered = "[window]\nfullscreen = no\nwidth = 1100\nheight = 700\n";
    struct Case {
        const char* name;
        std::string environment, arguments;
        int status;
        const char* err;  // found in stderr
    };
    // The dummy SDL drivers let help and option runs get as far as they need without a real
    // display or sound device.
    const std::string headless = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ";
    // In env, -u removes a variable from the game's environment. DISPLAY=:59 names a display the
    // run expects not to reach. Leaving no display variable set and no video driver forced gives
    // the second start failure. An audio driver name SDL does not know makes the sound system fail
    // to start.
    const Case cases[] = {
        {"help", headless, "--help", 0, ""},
        {"an unknown option", headless, "--bogus", 2, "unknown option"},
        {"a display that is not there", "-u SDL_VIDEODRIVER DISPLAY=:59 WAYLAND_DISPLAY= SDL_AUDIODRIVER=dummy", "", 1,
         "DISPLAY=:59 cannot be reached"},
        {"no display named", "-u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy", "", 1,
         "neither DISPLAY nor WAYLAND_DISPLAY names one"},
        {"no sound device", "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=nosuchdevice", "", 1, "Sorry cant Initialize Sound System"},
    };
    std::set<int> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are rewritten before every case, so each run starts from the same
        // remembered contents whatever the run before did.
        std::filesystem::create_directories(config + "/yulehop");
        WriteText(settings, remembered);
        // Standard input comes from /dev/null, so a run that reaches the game never waits on the
        // terminal.
        CommandResult r = RunCommand("env " + c.environment + " XDG_CONFIG_HOME=" + config + " " + YULEHOP_GAME + " " +
                                     c.arguments + " </dev/null");
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        // A run that never had a window has nothing to remember.
        EXPECT_EQ(ReadText(settings), remembered);
        seen.insert(r.status);
    }
    EXPECT_EQ(seen, StatusesInManPage());
}

// The import's and export's options without the value or the option they go
// with end at once with status 2 and say why, instead of starting the game
// (which the timeout would end).
TEST(CommandLine, ImportAndExportOptionsThatLackWhatTheyNeedAreRefused) {
    struct Case {
        const char* arguments;
        const char* err;  // expected at the start of stderr
    };
    // Each case names a single fault even when several options are wrong. For example, "--replace
    // --export=wald" is refused for --replace and not as import and export given together. Only a
    // real import and a real export side by side reach that message.
    const Case cases[] = {
        {"--import=", "yulehop: --import= needs a file: --import=FILE.yulehop\nUsage: yulehop"},
        {"--import= --replace", "yulehop: --import= needs a file"},
        {"--export=", "yulehop: --export= needs a pack's id: --export=ID\nUsage: yulehop"},
        {"--export= --to=wald.yulehop", "yulehop: --export= needs a pack's id"},
        {"--export=wald --to=", "yulehop: --to= needs a file: --export=ID --to=FILE\n"},
        {"--replace", "yulehop: --replace goes with --import=FILE.yulehop\nUsage: yulehop"},
        {"--window --replace", "yulehop: --replace goes with --import=FILE.yulehop\n"},
        {"--to=wald.yulehop", "yulehop: --to=FILE goes with --export=ID\nUsage: yulehop"},
        {"--import=wald.yulehop --export=wald", "yulehop: --import and --export cannot be given together\n"},
        {"--replace --export=wald", "yulehop: --replace goes with --import=FILE.yulehop\n"},
        {"--to=wald.yulehop --import=wald.yulehop", "yulehop: --to=FILE goes with --export=ID\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        // If an option were wrongly accepted and the game started, timeout would end it after 20
        // seconds with its own status 124, which fails the status check.
        CommandResult r = RunCommand(std::string("timeout 20 ") + YULEHOP_GAME + " " + c.arguments + " </dev/null");
        EXPECT_EQ(r.status, 2);
        // A refusal writes only to stderr; stdout must stay empty.
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
    }
}

// A pack "wald" of one level, as ID.yulehop in folder.
std::string WaldArchive(const std::string& folder) {
    const std::string pack = folder + "/source/wald/";
    std::filesystem::create_directories(pack);
    // The level is a copy of the game's level file Santa.map0. Overwriting lets WaldArchive be
    // called again on the same temporary folder.
    std::filesystem::copy_file(std::string(YULEHOP_LEVEL_DIR) + "/Santa.map0", pack + "a.map",
                               std::filesystem::copy_options::overwrite_existing);
    LevelPack wald;
    wald.id = "wald";
    wald.name = "Wald";
    wald.levelFiles = {"a.map"};
    std::string error;
    const std::string file = folder + "/wald.yulehop";
    // EXPECT rather than ASSERT, so a failed export is reported and the path is still returned;
    // later steps then fail on the missing archive.
    EXPECT_TRUE(ExportPack(pack, wald, file, error)) << error;
    return file;
}

// With neither HOME nor XDG_DATA_HOME there is no folder for the player's
// packs: the import says so, and neither reads nor writes the current folder.
TEST(CommandLine, AnImportWithNoDataFolderIsRefusedAndLeavesTheCurrentFolderAlone) {
    const std::string folder = TempPath("no-data-folder");
    const std::string archive = WaldArchive(folder);
    const std::string current = folder + "/current";
    // The current folder holds an empty folder named like the pack. Any write relative to the
    // working directory would show up as a new entry or as files inside it.
    std::filesystem::create_directories(current + "/wald");
    // With and without --replace the refusal is the same: status 1 and the same full message.
    for (const char* replace : {"", " --replace"}) {
        SCOPED_TRACE(replace);
        CommandResult r = RunCommand("cd '" + current + "' && env -u HOME -u XDG_DATA_HOME " + YULEHOP_GAME +
                                     " --import=" + archive + replace);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "yulehop: " + archive +
                             ": the pack is not installed: there is no folder for your packs: neither XDG_DATA_HOME "
                             "nor HOME names one\n");
        std::vector<std::string> names;
        // directory_iterator gives no fixed order, but only one entry is expected, so order does
        // not matter.
        for (const auto& entry : std::filesystem::directory_iterator(current)) names.push_back(entry.path().filename());
        EXPECT_EQ(names, std::vector<std::string>{"wald"});
        EXPECT_TRUE(std::filesystem::is_empty(current + "/wald"));
    }
}

// A pack shipped with the game counts as installed: an archive of its id
// needs --replace, and then goes among the player's packs; the shipped files
// are never written.
TEST(CommandLine, AnArchiveOfAShippedPacksIdNeedsReplace) {
    const std::string data = TempPath("shipped-data");
    const std::string archive = TempPath("winterwald.yulehop");
    const std::string shipped = std::string(YULEHOP_BUILD_DIR) + "/packs/winterwald/pack.ini";
    // The shipped pack.ini is read before any import so it can be compared at the end.
    const std::string shippedIni = ReadText(shipped);
    const std::string env = "env XDG_DATA_HOME=" + data + " ";
    // The shipped pack is exported under a temporary data folder, giving an archive with the
    // shipped pack's id.
    ASSERT_EQ(RunCommand(env + YULEHOP_GAME + " --export=winterwald --to=" + archive).status, 0);
    struct Case {
        const char* arguments;
        int status;
        std::string err;  // expected at the start of stderr
    };
    // The cases depend on running in order. First the import is refused because the shipped copy
    // counts as installed. Next, --replace installs the archive among the player's packs. Then a
    // plain import is refused again, now with the shorter message because the player's own copy
    // exists.
    const Case cases[] = {
        {"", 1,
         "yulehop: " + archive +
             ": a pack winterwald is installed already, shipped with the game; it is kept (--replace installs this "
             "one among your packs in its place)\n"},
        {" --replace", 0, ""},
        {"", 1, "yulehop: " + archive + ": a pack winterwald is installed already; it is kept (--replace replaces it)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        CommandResult r = RunCommand(env + YULEHOP_GAME + " --import=" + archive + c.arguments);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
    }
    const std::string shippedLevel = std::string(YULEHOP_BUILD_DIR) + "/packs/winterwald/wald01.map";
    // The replacing copy landed in the data folder with the shipped level's contents.
    EXPECT_EQ(ReadText(data + "/yulehop/packs/winterwald/wald01.map"), ReadText(shippedLevel));
    EXPECT_EQ(ReadText(shipped), shippedIni);
}

// An import cut short between its two renames left the old pack hidden and
// none under its id: the game and the editor each put it back as they start,
// before they list the packs.
TEST(CommandLine, TheGameAndTheEditorFinishAnImportCutShortAsTheyStart) {
    const std::string folder = TempPath("cut-short");
    const std::string archive = WaldArchive(folder);
    struct Case {
        const char* what;
        std::string command;
        int status;
    };
    // The game case is an export that ends at once. The editor case opens a missing map with no
    // display named and ends with status 1. Both must still report and repair the cut-short import
    // first.
    const Case cases[] = {
        {"game", std::string(YULEHOP_GAME) + " --export=wald --to=" + folder + "/out.yulehop", 0},
        {"editor", "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(YULEHOP_EDITOR) + " " + folder + "/missing.map", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string data = folder + "/" + c.what;
        const std::string packs = data + "/yulehop/packs/";
        // Each case installs the pack into its own data folder, so the two repairs do not share
        // state.
        ASSERT_EQ(RunCommand("env XDG_DATA_HOME='" + data + "' " + YULEHOP_GAME + " --import=" + archive).status, 0);
        // These two steps leave the state an interrupted import would leave: the installed pack
        // renamed to a hidden old name, and a leftover hidden import folder.
        std::filesystem::rename(packs + "wald", packs + ".wald.old-a1B2c3");
        std::filesystem::create_directories(packs + ".wald.import-x9Y8z7");
        CommandResult r = RunCommand("env XDG_DATA_HOME='" + data + "' " + c.command);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find("an install of the pack wald was cut short: the old pack is back"), std::string::npos)
            << r.err;
        std::vector<std::string> names;
        // Afterwards only "wald" is left, both hidden folders gone. Its level must match the
        // original file, which shows the old pack came back rather than the empty import folder.
        for (const auto& entry : std::filesystem::directory_iterator(packs)) names.push_back(entry.path().filename());
        EXPECT_EQ(names, std::vector<std::string>{"wald"});
        EXPECT_EQ(ReadText(packs + "wald/a.map"), ReadText(std::string(YULEHOP_LEVEL_DIR) + "/Santa.map0"));
    }
}

}  // namespace
