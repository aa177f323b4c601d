// The yulehop-editor command: which level to open and where it is saved,
// then the editor's window.
#include "files/file_calls.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "editor/editor_window.h"
#include "platform/language.h"
#include "platform/system.h"
#include "shell/level_files.h"

namespace {

const char* const kUsage =
    "Usage: yulehop-editor [OPTION]... [LEVEL_FILE | LEVEL_NUMBER]\n"
    "Paints a Yulehop level with the game's tiles, plays it (F5) and proves it can be finished (F6).\n"
    "\n"
    "  --window       edit in a window (the default)\n"
    "  --fullscreen   edit full screen\n"
    "  --nosound      no sound in test-play\n"
    "  --frame-stats  print the time each frame took when the editor ends\n"
    "  --language=LANG\n"
    "                 the editor's words for this run: de, en or fr (else the system's language)\n"
    "  -h, --help     show this help and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "A LEVEL_NUMBER from 1 to 10 (the default is 1) opens that level of the game. The game's levels\n"
    "are never written: saving one asks for a place in one of your own packs, in\n"
    "$XDG_DATA_HOME/yulehop/packs/ (~/.local/share/yulehop/packs/). A LEVEL_FILE is opened and saved\n"
    "where it is; digits that are no level number are taken for a file name only when such a file\n"
    "exists.\n"
    "\n"
    "Left button paints (Shift+drag fills a rectangle), right or middle button picks the tile under the\n"
    "pointer, E erases, G shows the grid, F1 help, F2 the level's name and author, Ctrl+Z undo,\n"
    "Ctrl+Y redo, Ctrl+N new, Ctrl+O open, Ctrl+S save, Ctrl+Shift+S save as, F5 test-play, F6 prove,\n"
    "F7 look for traps, Esc quit.\n";

bool AllDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

bool LevelNumber(const std::string& text, int& number) {
    if (!AllDigits(text) || text.size() > 2) return false;
    number = std::stoi(text);
    return number >= 1 && number <= 10;
}

}  // namespace

int main(int argc, char** argv) {
    TakeCommandLine(argc, argv);
    EditorOptions options;
    std::string target;
    bool targetGiven = false;  // an empty argument is a path that names nothing, not level 1
    std::optional<Language> language;  // --language's, for this run only
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("yulehop-editor %s\n", YULEHOP_VERSION);
            return 0;
        }
        if (arg == "--window") options.fullScreen = false;
        else if (arg == "--fullscreen") options.fullScreen = true;
        else if (arg == "--nosound") options.sound = false;
        else if (arg == "--frame-stats") options.frameStats = true;
        else if (arg.rfind("--language=", 0) == 0) {
            language = LanguageFromCode(arg.substr(std::strlen("--language=")));
            if (!language) {
                std::fprintf(stderr, "yulehop-editor: unknown language in '%s': de, en or fr\n", arg.c_str());
                return 2;
            }
        }
        else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "yulehop-editor: unknown option '%s'\n%s", arg.c_str(), kUsage);
            return 2;
        } else if (!targetGiven) {
            target = arg;
            targetGiven = true;
        } else {
            std::fprintf(stderr, "yulehop-editor: one level at a time\n%s", kUsage);
            return 2;
        }
    }
    if (targetGiven && target.empty()) {
        std::fprintf(stderr, "yulehop-editor: the level file's name is empty\n");
        return 2;
    }
    int number = 1;
    const bool levelNumber = target.empty() || LevelNumber(target, number);
    if (!levelNumber && AllDigits(target) && !PathExists(target)) {
        std::fprintf(stderr, "yulehop-editor: there is no level %s: level numbers run from 1 to 10\n", target.c_str());
        return 2;
    }
    // The language before the first text the window or a message box shows:
    // the one asked for, else the system's. (The game's settings are the
    // game's: the editor reads none of them.) The messages for scripts on
    // stdout and stderr stay English.
    PreparePlatform();
    OpenCatalogues(FindLocaleFolder(ProgramFolder()));
    SpeakLanguage(language ? *language : ChooseLanguage(SystemLanguagePreferences()));
    if (levelNumber) {
        // The game's own levels are never changed: saving one asks for a
        // place in one of the player's packs.
        UsePlayerFiles(true);
        options.openPath = LevelFilePath(number - 1);
        options.builtInLevel = number - 1;
    } else {
        options.openPath = target;
        options.savePath = target;
    }
    // An import the game or the editor had cut short is finished or undone
    // before the editor lists the packs.
    for (const std::string& note : FinishCutShortImports()) std::fprintf(stderr, "yulehop-editor: %s\n", note.c_str());
    return RunEditor(options);
}
