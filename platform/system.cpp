#include "system.h"
#include "ahead_results.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#elif !defined(__EMSCRIPTEN__)
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <csignal>
#include <iterator>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "event_pump.h"
#include "files/file_calls.h"
#include "gamepad.h"
#include "keyboard.h"
#include "sound.h"
#include "text.h"
#include "window.h"

namespace {

struct SystemState {
    std::string programFolder;
    std::string dataFolder;
    std::string folderOverride;
    bool playerFiles = false;
};

SystemState sys;

}  // namespace

uint64_t ClockSeed() {
    return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^ uint64_t(std::time(nullptr));
}

// Where an installed game keeps its levels, relative to the executable's
// folder; set by the build from the install layout. The second is Debian's
// layout for games, which the .deb uses.
#ifndef YULEHOP_INSTALLED_DATA
#define YULEHOP_INSTALLED_DATA "../share/yulehop"
#endif
namespace {

const char* const kInstalledDataFolders[] = {YULEHOP_INSTALLED_DATA, "../share/games/yulehop"};

struct FlipClock {
    bool on = false;
    long flips = 0;
};

FlipClock flipClock;

}  // namespace

void UseFlipClock() { flipClock = FlipClock{true, 0}; }

void CountFlipForClock() { ++flipClock.flips; }

int ClockSecond() {
    if (flipClock.on) return int(flipClock.flips / 60 % 60);
    std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local.tm_sec % 60;
}

#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
namespace {

// SDL draws its box in a process of its own on X11, waits for it through
// every signal, and the box outlives a game that dies. So the box runs in a
// child group of ours: a signal to the game ends that group and then the
// game, and the group dies with the game should the game be killed outright.
volatile sig_atomic_t boxGroup = 0;
const int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

void EndBoxAndGame(int signal) {
    if (boxGroup > 0) kill(-pid_t(boxGroup), SIGKILL);
    std::signal(signal, SIG_DFL);
    raise(signal);
}

// In the box's group, SDL's process of the box included: the whole group ends.
void EndBoxGroup(int) { kill(0, SIGKILL); }

void ShowBoxInChild(const char* caption, const char* text) {
    pid_t game = getpid();
    pid_t child = fork();
    if (child < 0) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, GameWindow());
        return;
    }
    if (child == 0) {
        setpgid(0, 0);
        for (int signal : kEndingSignals) std::signal(signal, EndBoxGroup);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != game) _exit(0);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
        _exit(0);
    }
    setpgid(child, child);
    boxGroup = child;
    struct sigaction ending {}, before[std::size(kEndingSignals)];
    ending.sa_handler = EndBoxAndGame;
    for (size_t i = 0; i < std::size(kEndingSignals); ++i) sigaction(kEndingSignals[i], &ending, &before[i]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    for (size_t i = 0; i < std::size(kEndingSignals); ++i) sigaction(kEndingSignals[i], &before[i], nullptr);
    boxGroup = 0;
}

}  // namespace
#endif

void ShowMessageBox(const char* caption, const char* text) {
    // SDL's reason goes with the text: the box may be unable to show
    // itself (an X server without core fonts), and stderr is then all there is.
    std::string reason = SDL_GetError();
    std::fprintf(stderr, "%s: %s\n%s\n", caption, text, reason.empty() ? "(SDL gives no reason)" : reason.c_str());
    // The box is shown from a forked process, which must not inherit a
    // decoding thread's locks; later registrations simply decode themselves.
    StopDecodingAhead();
    std::fflush(stderr);
#ifdef __EMSCRIPTEN__
    // The page shows the box over the canvas until the player closes it; the
    // frame loop (frame_loop_web.cpp) ends the page's program only after that,
    // as the desktop's box holds the program until it is closed.
    EM_ASM({ Module.showMessageBox(UTF8ToString($0), UTF8ToString($1)); }, caption, text);
#elif defined(_WIN32)
    // Windows' own box, owned by the game's window when there is one.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, GameWindow());
#else
    ShowBoxInChild(caption, text);
#endif
}

int SystemVersion() { return 100; }

const std::string& ProgramFolder() { return sys.programFolder; }

std::string FindDataFolder(const std::string& programFolder) {
    std::error_code ec;
    if (std::filesystem::is_directory(PathFromUtf8(programFolder + "dat"), ec)) return programFolder;
    for (const char* relative : kInstalledDataFolders) {
        std::filesystem::path folder = PathFromUtf8(programFolder + relative).lexically_normal();
        if (std::filesystem::is_directory(folder / "dat", ec)) return Utf8FromPath(folder / "");
    }
    // Nothing found: a missing level then names the place beside the executable.
    return programFolder;
}

const std::string& DataFolder() { return sys.dataFolder; }

#ifdef _WIN32
// %APPDATA%\Yulehop\, made when missing, in UTF-8 whatever the user's name.
std::string PlayerDataFolder() {
    char* folder = SDL_GetPrefPath("", "Yulehop");
    std::string path = folder ? folder : "";
    SDL_free(folder);
    return path;
}

std::string PlayerHomeFolder() {
    const wchar_t* home = _wgetenv(L"USERPROFILE");
    return home && *home ? Utf8FromPath(std::filesystem::path(home)) : ".";
}

// Settings and the player's own files share the one folder Windows gives a program.
std::string PlayerConfigFolder() { return PlayerDataFolder(); }
#else
std::string PlayerHomeFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : ".";
}

std::string PlayerConfigFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // The XDG rules say a relative path there is to be ignored.
    if (config && config[0] == '/') return std::string(config) + "/yulehop/";
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return "";
    return std::string(home) + "/.config/yulehop/";
}

std::string PlayerDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative path there is to be ignored.
    if (data && data[0] == '/') return std::string(data) + "/yulehop/";
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return "";
    return std::string(home) + "/.local/share/yulehop/";
}
#endif

void UsePlayerFiles(bool on) { sys.playerFiles = on; }

std::string PlayerFileFor(const std::string& relative) {
    if (!sys.playerFiles) return "";
    std::string folder = PlayerDataFolder();
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_regular_file(PathFromUtf8(folder + relative), ec)) return "";
    return folder + relative;
}

void OverrideProgramFolder(const std::string& folder) { sys.folderOverride = folder; }

#ifdef _WIN32
namespace {

// The command line as Windows keeps it, in UTF-16, turned into UTF-8 once
// for the program's lifetime.
std::vector<std::string> commandLine;
std::vector<char*> commandLinePointers;

// A program of the GUI subsystem starts without a console. Started from one,
// its output goes there, unless it was sent to a file or a pipe.
void WriteToStartingConsole() {
    bool outputSent = GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) != FILE_TYPE_UNKNOWN;
    bool errorsSent = GetFileType(GetStdHandle(STD_ERROR_HANDLE)) != FILE_TYPE_UNKNOWN;
    if ((outputSent && errorsSent) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!outputSent) std::freopen("CONOUT$", "w", stdout);
    if (!errorsSent) std::freopen("CONOUT$", "w", stderr);
}

}  // namespace

void TakeCommandLine(int& argc, char**& argv) {
    WriteToStartingConsole();
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return;
    commandLine.clear();
    for (int i = 0; i < count; ++i) commandLine.push_back(Utf8FromPath(std::filesystem::path(wide[i])));
    LocalFree(wide);
    commandLinePointers.clear();
    for (std::string& argument : commandLine) commandLinePointers.push_back(argument.data());
    commandLinePointers.push_back(nullptr);
    argc = count;
    argv = commandLinePointers.data();
}
#else
void TakeCommandLine(int&, char**&) {}
#endif

#ifdef _WIN32
double ProcessCpuSeconds() {
    FILETIME created, ended, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user)) return 0;
    auto seconds = [](const FILETIME& time) {
        return double((uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}
#else
double ProcessCpuSeconds() {
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return double(used.tv_sec) + double(used.tv_nsec) / 1e9;
}
#endif

void UseHeadlessDrivers() {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
}

void PreparePlatform() {
#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
    // With no session bus named, libdbus would have one started through
    // dbus-launch (X11 autolaunch) for SDL's screen-saver inhibition: a fork
    // and exec at every start, and a bus daemon left running behind the game.
    // An unnamed bus is taken as none; a named one is used as before.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
#endif
    if (!sys.folderOverride.empty()) {
        sys.programFolder = sys.folderOverride;
    } else {
        char* base = SDL_GetBasePath();
        sys.programFolder = base ? base : "./";
        SDL_free(base);
    }
    sys.dataFolder = sys.folderOverride.empty() ? FindDataFolder(sys.programFolder) : sys.programFolder;
}

void ShutdownPlatform() {
    StopDecodingAhead();
    ShutdownKeyboard();
    ShutdownMouse();
    ForgetPolls();
    ShutdownGamepads();
    CloseScreen();
    ShutdownText();
    SoundShutdown();
    SDL_Quit();
}
