// The yulehop command: options, the player's settings, then the game.
#include <cstdio>
#include <optional>
#include <string>

#include "files/paths.h"
#include "platform/kept_folder.h"
#include "platform/language.h"
#include "platform/system.h"
#include "shell/program.h"
#include "shell/level_files.h"
#include "shell/settings.h"
#include "shell/pack_import.h"

namespace {

// Printed to stdout for --help, and to stderr after the message for an unknown or misused option.
const char kUsage[] =
    "Usage: yulehop [OPTION]...\n"
    "Santa's presents have been stolen: run and jump through ten snowy levels.\n"
    "\n"
    "  --window       play in a window this time\n"
    "  --fullscreen   play full screen this time\n"
    "  --nosound      play without sound or music\n"
    "  --language=de|en|fr\n"
    "                 speak German, English or French this time\n"
    "  --renderer=auto|software|accelerated\n"
    "                 how frames reach the window: auto keeps the graphics card's\n"
    "                 renderer where there is a real one and draws in software\n"
    "                 where OpenGL would run on the processor\n"
    "  --pack=NAME|FOLDER\n"
    "                 play the level pack of that id, or the one in that folder,\n"
    "                 with no choice of packs after Start Game\n"
    "  --import=FILE.yulehop [--replace]\n"
    "                 install the level pack in FILE among your packs and end;\n"
    "                 a pack of the same id is replaced only with --replace\n"
    "  --export=ID [--to=FILE]\n"
    "                 write the installed pack ID to ID.yulehop (or FILE) and end\n"
    "  FILE.yulehop   install that level pack (asking before one is replaced),\n"
    "                 then offer to play it\n"
    "  --help         show this help and end\n"
    "  --version      show the version and end\n"
    "\n"
    "Keys: Left and Right walk, Space or Up jumps, Return takes a menu item or\n"
    "closes the story panel, Page Up and Page Down move between levels already\n"
    "reached, P or Pause pauses play (so does leaving the window) and P or\n"
    "Return goes on, M turns all sound off and on, F11 or Alt+Return switch\n"
    "between full screen and a window, Escape goes back to the title menu and\n"
    "from there ends the game. O opens the options menu on the title and in\n"
    "the pause: loudness, full screen, keys, controller buttons, an aid that\n"
    "counts the presents left, the language, and Standard for the defaults.\n"
    "\n"
    "Game controllers: the d-pad or left stick walks and moves the menu, A jumps\n"
    "(B is Up), Start is Return, Back is Escape, the left and right shoulder\n"
    "buttons are Page Down and Page Up, Guide pauses, Start or Guide goes on,\n"
    "Y opens the options menu.\n"
    "\n"
    "Settings live in $XDG_CONFIG_HOME/yulehop/settings.ini\n"
    "(~/.config/yulehop/settings.ini). The game keeps what the options menu\n"
    "chooses there at once, and full screen or window and the window's size as\n"
    "it ends. By hand:\n"
    "  [sound]   music = 0..100, sounds = 0..100 (100 is the game's own loudness),\n"
    "            muted = yes/no\n"
    "  [keys]    one line per game key with SDL's key names, e.g. left = Left, A\n"
    "            (left right up down jump enter escape next_level previous_level\n"
    "             pause mute options)\n"
    "  [controller] the same with SDL's button names, e.g. jump = a, x\n"
    "  [aids]    presents = yes shows the presents left beside the level\n"
    "  [game]    language = de, en or fr; without it the system's language\n"
    "Extra controller mappings are read from gamecontrollerdb.txt beside it.\n";

// Filled by ParseCommandLine. The Given flags tell an option given with an empty value apart from
// one not given at all, and MisusedOptions relies on that difference.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool sound = true;
    int fullScreen = -1;  // -1 as remembered, else 0 or 1 for this run
    bool rendererGiven = false;
    PresentationPath renderer = PresentationPath::kAuto;
    std::optional<Language> language;  // --language: for this run alone
    // Set for both --pack=NAME and --pack NAME; an empty name still counts as given.
    bool packGiven = false;
    std::string pack;
    std::string openFile;    // FILE.yulehop: installed in the window
    bool importGiven = false;
    std::string importFile;  // --import: installed without a window
    // Only valid together with --import; MisusedOptions rejects it on its own.
    bool replace = false;
    // toGiven lets "--to=" with an empty value be rejected instead of falling back to the default
    // file name.
    bool exportGiven = false, toGiven = false;
    std::string exportId, exportTo;
    bool unknownGiven = false;  // an empty word is no option either
    // The first word that was not understood; parsing stops after it, so only this one is
    // reported.
    std::string unknown;
    std::string misused;  // why options that are known do not go together
};

// The text must be strictly longer than the ending: "a.yulehop" (9 characters against 8) matches,
// while ".yulehop" alone does not and becomes an unknown option.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Options of the import and export that lack their value or the option they
// go with would otherwise start the game: why, or empty when all is well.
std::string MisusedOptions(const CommandLine& line) {
    // The checks run in this order and only the first failure is reported: "--import= --export=x"
    // reports the missing file, not the conflict.
    if (line.importGiven && line.importFile.empty()) return "--import= needs a file: --import=FILE.yulehop";
    if (line.exportGiven && line.exportId.empty()) return "--export= needs a pack's id: --export=ID";
    if (line.toGiven && line.exportTo.empty()) return "--to= needs a file: --export=ID --to=FILE";
    if (line.importGiven && line.exportGiven) return "--import and --export cannot be given together";
    if (line.replace && !line.importGiven) return "--replace goes with --import=FILE.yulehop";
    if (line.toGiven && !line.exportGiven) return "--to=FILE goes with --export=ID";
    // An empty result means the known options fit together; main tests for it with empty().
    return "";
}

// Each prefix test is followed by substr of that prefix's length; "--import=" has 9 characters, so
// substr(9) is the file.
CommandLine ParseCommandLine(int argc, char** argv) {
    CommandLine line;
    // Starts at 1 to skip the program's own name. A word that matches nothing ends the loop, so
    // any words after it are never parsed.
    for (int i = 1; i < argc && !line.unknownGiven; ++i) {
        std::string arg = argv[i];
        // Tests run in order, and a word takes the first that matches. "--import=x.yulehop" is an
        // import because the .yulehop test comes later. Only the first FILE.yulehop is opened: a
        // second one matches nothing and becomes unknown. "--pack" as the last word, a renderer
        // ParseRenderer refuses and a language code LanguageFromCode does not know all become
        // unknown too. If an option is repeated, the last value wins.
        if (arg == "--help" || arg == "-h") line.help = true;
        else if (arg == "--version") line.version = true;
        else if (arg == "--window") line.fullScreen = 0;
        else if (arg == "--fullscreen") line.fullScreen = 1;
        else if (arg == "--nosound") line.sound = false;
        else if (arg.rfind("--import=", 0) == 0) line.importFile = arg.substr(9), line.importGiven = true;
        else if (arg == "--replace") line.replace = true;
        else if (arg.rfind("--export=", 0) == 0) line.exportId = arg.substr(9), line.exportGiven = true;
        else if (arg.rfind("--to=", 0) == 0) line.exportTo = arg.substr(5), line.toGiven = true;
        else if (EndsWith(arg, ".yulehop") && arg[0] != '-' && line.openFile.empty()) line.openFile = arg;
        else if (arg.rfind("--pack=", 0) == 0) line.pack = arg.substr(7), line.packGiven = true;
        else if (arg == "--pack" && i + 1 < argc) line.pack = argv[++i], line.packGiven = true;
        else if (arg.rfind("--renderer=", 0) == 0 && ParseRenderer(arg.substr(11), line.renderer))
            line.rendererGiven = true;
        else if (arg.rfind("--language=", 0) == 0 && LanguageFromCode(arg.substr(11)))
            line.language = LanguageFromCode(arg.substr(11));
        else line.unknown = arg, line.unknownGiven = true;
    }
    // Computed even when an unknown word was found; main reports the unknown word first.
    line.misused = MisusedOptions(line);
    return line;
}

// Runs as the game ends, while the window still exists. The settings are
// read afresh so lines another program added meanwhile are kept too. A run
// that never had a window has nothing to remember and writes nothing.
void RememberSettings() {
    // An empty path means there is no settings location, so nothing is written.
    std::string path = SettingsPath();
    if (path.empty() || !ScreenWasOpened()) return;
    std::string warning;
    Settings settings = ReadSettings(path, warning);
    // The settings text is compared before and after the window is remembered, so an unchanged
    // file is not rewritten. A read that gave a warning is always written back, and StoreSettings
    // is told about the warning.
    std::string before = SettingsText(settings);
    RememberWindow(settings, WindowStart(), CurrentWindowChoice());
    if (warning.empty() && SettingsText(settings) == before) return;
    std::string note, error;
    // A failure is reported on stderr; on success, a note from StoreSettings is printed if there
    // is one.
    if (!StoreSettings(path, settings, !warning.empty(), note, error))
        std::fprintf(stderr, "yulehop: settings not saved: %s\n", error.c_str());
    else if (!note.empty())
        std::fprintf(stderr, "yulehop: %s\n", note.c_str());
    // Reached whether StoreSettings succeeded or failed, but skipped by the early return when
    // nothing changed.
    StoreKeptFolder();
}

// --import: the pack is checked and installed, or refused with its reason.
int ImportFromCommandLine(const CommandLine& line) {
    CheckedPackArchive checked;
    std::string error;
    // The assignment inside the condition stores PlayerPackRefusal's reason in error; an empty
    // reason means the pack is accepted. A pack that cannot be read and a refused pack both lead
    // to the same message.
    if (!ReadPackFile(line.importFile, checked, error) || !(error = PlayerPackRefusal(checked.pack)).empty()) {
        std::fprintf(stderr, "yulehop: %s: the pack is not installed: %s\n", line.importFile.c_str(), error.c_str());
        return 1;
    }
    // A pack id that is already installed is refused unless --replace is given.
    if (!line.replace && PackIdInstalled(checked.pack.id)) {
        // The id is installed but has no folder among the player's packs, so the installed pack
        // shipped with the game; the message then says that --replace installs this one in its
        // place.
        const bool shipped = !PackFolderExists(PlayerPacksFolder(), checked.pack.id);
        std::fprintf(stderr, "yulehop: %s: a pack %s is installed already%s; it is kept (--replace %s)\n",
                     line.importFile.c_str(), checked.pack.id.c_str(), shipped ? ", shipped with the game" : "",
                     shipped ? "installs this one among your packs in its place" : "replaces it");
        return 1;
    }
    // With --replace, InstallPlayerPack is asked to take the existing pack's place.
    if (!InstallPlayerPack(checked, line.replace, error)) {
        std::fprintf(stderr, "yulehop: %s: the pack is not installed: %s\n", line.importFile.c_str(), error.c_str());
        return 1;
    }
    // Success prints the pack's id, its name and where it was installed.
    std::printf("yulehop: installed the pack %s (%s) in %s%s\n", checked.pack.id.c_str(), checked.pack.name.c_str(),
                PlayerPacksFolder().c_str(), checked.pack.id.c_str());
    // A catalogue that failed its checks was left out; the pack is there.
    for (const std::string& note : checked.notes)
        std::fprintf(stderr, "yulehop: %s: %s\n", line.importFile.c_str(), note.c_str());
    // Exits with 0 even when notes were printed, because the pack itself was installed.
    return 0;
}

// --export: an installed pack to ID.yulehop.
int ExportFromCommandLine(const CommandLine& line) {
    std::vector<std::string> problems;
    std::vector<InstalledPack> packs = FindInstalledPacks(problems);
    const InstalledPack* pack = FindPack(packs, line.exportId);
    std::string error;
    // Both a missing id and the built-in levels end in the single message and exit code 1 below.
    if (!pack) error = "no pack named '" + line.exportId + "' is installed";
    else if (pack->place == PackPlace::kBuiltIn) error = "the built-in levels are no pack to export";
    // Without --to, the file is named after the id: --export=xmas writes xmas.yulehop.
    std::string to = line.exportTo.empty() ? line.exportId + ".yulehop" : line.exportTo;
    // error is only empty when pack was found, so the dereference of pack runs only for a pack
    // that exists.
    if (error.empty() && ExportPack(pack->folder, pack->pack, to, error)) {
        std::printf("yulehop: wrote %s\n", to.c_str());
        return 0;
    }
    std::fprintf(stderr, "yulehop: %s\n", error.c_str());
    return 1;
}

// The packs offered after Start Game, or the one pack --pack names. Problems
// with packs that are not played are told on stderr and the rest is offered.
bool ChoosePacks(const CommandLine& line, Program& program) {
    // Problems found while searching are reported but do not stop the game. Without --pack, every
    // pack found is offered; with it, FindPackToPlay puts the one pack into options.pack.
    std::vector<std::string> problems;
    std::vector<InstalledPack> packs = FindInstalledPacks(problems);
    for (const std::string& problem : problems) std::fprintf(stderr, "yulehop: pack left out: %s\n", problem.c_str());
    if (!line.packGiven) {
        program.options.packs = std::move(packs);
        return true;
    }
    std::string error;
    if (!FindPackToPlay(line.pack, packs, program.options.pack, error)) {
        std::fprintf(stderr, "yulehop: %s\n", error.c_str());
        // main exits with 2 when the named pack cannot be played.
        return false;
    }
    return true;
}

}  // namespace

// Command-line errors exit with 2. Help and version exit with 0 before any platform set-up. Import
// and export run without a window and return their own codes; everything else ends with
// RunProgram's result.
int main(int argc, char** argv) {
    TakeCommandLine(argc, argv);
    CommandLine line = ParseCommandLine(argc, argv);
    // The unknown word is checked first, so "--help --bogus" prints the error and exits with 2
    // instead of showing help.
    if (line.unknownGiven) {
        std::fprintf(stderr, "yulehop: unknown option '%s'\n%s", line.unknown.c_str(), kUsage);
        return 2;
    }
    if (!line.misused.empty()) {
        std::fprintf(stderr, "yulehop: %s\n%s", line.misused.c_str(), kUsage);
        return 2;
    }
    // Help is checked before version, so "--help --version" prints only the usage.
    if (line.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (line.version) {
        std::printf("yulehop %s\n", YULEHOP_VERSION);
        return 0;
    }
    // The data folder, where the shipped packs are, is known from here on.
    PreparePlatform();
    // An import cut short is finished or undone before any pack is listed or installed.
    for (const std::string& note : FinishCutShortImports()) std::fprintf(stderr, "yulehop: %s\n", note.c_str());
    // Import and export return before a Program exists, so RememberSettings is never installed for
    // them. They cannot both be given, because MisusedOptions rejects that.
    if (line.importGiven) return ImportFromCommandLine(line);
    if (line.exportGiven) return ExportFromCommandLine(line);
    Program program;
    ProgramOptions& options = program.options;
    options.importFile = line.openFile;
    // With no settings path, the choices keep their defaults, no settings are read, and
    // keepSettings is not set below.
    std::string path = SettingsPath();
    if (!path.empty()) {
        // In the browser the folder lives in the page's storage.
        KeepFolderBetweenRuns(FolderOfPath(path));
        std::string warning;
        Settings settings = ReadSettings(path, warning);
        if (!warning.empty()) std::fprintf(stderr, "yulehop: %s\n", warning.c_str());
        options.choices = settings.choices;
        options.keyBindingsFile = path;
        // The extra controller mappings are read from a file beside the settings file.
        options.controllerMappings = JoinPath(FolderOfPath(path), "gamecontrollerdb.txt");
    }
    // The window option from the command line overrides the file's choice, after the file has been
    // read.
    if (line.fullScreen >= 0) options.choices.window.fullScreen = line.fullScreen == 1;
    // Before the first text. --language is not kept: choices.language stays the file's.
    OpenCatalogues(FindLocaleFolder(ProgramFolder()));
    // LanguageToSpeak receives the --language value, the file's choices and the system's
    // preferences, and its result becomes the spoken language.
    SpeakLanguage(LanguageToSpeak(line.language, options.choices, SystemLanguagePreferences()));
    // A renderer given on the command line replaces the file's presentation choice in
    // options.choices.
    if (line.rendererGiven) options.choices.presentation = line.renderer;
    options.sound = line.sound;
    // RememberSettings runs as the game ends, which is where the window's state is stored.
    options.onEnd = RememberSettings;
    if (!path.empty())
        options.keepSettings = [path](const ProgramOptions& chosen, std::string& error) {
            if (!StoreChoices(path, chosen, error)) return false;
            StoreKeptFolder();
            return true;
        };
    // Levels the player made with the editor take the place of the installed ones.
    UsePlayerFiles(true);
    if (!ChoosePacks(line, program)) return 2;
    // The exit status is whatever RunProgram returns.
    return RunProgram(program);
}
