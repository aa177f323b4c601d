/*
 * Turns the headless runners' command-line options into a FlipLog and ProgramOptions, then reports
 * each shown frame. TakeRunOption handles one argument per call, checking values with AddShot and
 * ParseSeed; LogFlip runs once per flip, and the FlipLog carries the flip count, the shots and the
 * hash file between calls.
 */
#include "scripted/flip_log.h"

#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "files/file_calls.h"
#include "platform/language.h"
#include "platform/screen.h"
#include "platform/screenshot.h"
#include "platform/system.h"
#include "shell/level_files.h"

// A frame is parsed only when there is a colon; it must be at least 1, its digits must end exactly
// at the colon, and a name must follow. "12:a.png" saves a.png at flip 12, while "x:a.png" fails
// because strtol stops at once.
bool AddShot(FlipLog& log, const std::string& argument, std::string& error) {
    size_t colon = argument.find(':');
    char* end = nullptr;
    long frame = colon == std::string::npos ? 0 : std::strtol(argument.c_str(), &end, 10);
    if (colon == std::string::npos || frame < 1 || end != argument.c_str() + colon || colon + 1 >= argument.size()) {
        error = "--shot takes N:FILE.png with N a flip number from 1: " + argument;
        return false;
    }
    // A second shot for the same flip replaces the first.
    log.shots[frame] = argument.substr(colon + 1);
    return true;
}

bool ParseSeed(const char* text, uint64_t& seed) {
    // A leading digit is required, which keeps out the whitespace and minus sign that strtoull
    // would accept; a minus sign would wrap round to a huge value.
    if (!text || *text < '0' || *text > '9') return false;
    char* end = nullptr;
    // errno is cleared so that only this call's ERANGE marks an overflow; the end check then
    // rejects trailing text such as "42x".
    errno = 0;
    unsigned long long value = std::strtoull(text, &end, 10);
    if (errno != 0 || *end != '\0') return false;
    seed = value;
    return true;
}

RunOption TakeRunOption(FlipLog& log, ProgramOptions& options, int argc, char** argv, int& i, std::string& error) {
    std::string arg = argv[i];
    // This option carries its value after '=', so it is handled before the check for a following
    // argument.
    if (arg.rfind("--language=", 0) == 0) {
        std::optional<Language> language = LanguageFromCode(arg.substr(11));
        if (!language) {
            error = "--language takes de, en or fr: " + arg;
            return RunOption::kBad;
        }
        // The catalogues lie beside the program, known once the platform is.
        PreparePlatform();
        OpenCatalogues(FindLocaleFolder(ProgramFolder()));
        SpeakLanguage(*language);
        return RunOption::kTaken;
    }
    // Each remaining option takes the next argument as its value; with none left, the argument
    // goes back to the caller.
    if (i + 1 >= argc) return RunOption::kNotOurs;
    if (arg == "--shot") return AddShot(log, argv[++i], error) ? RunOption::kTaken : RunOption::kBad;
    if (arg == "--seed") {
        uint64_t seed = 0;
        if (!ParseSeed(argv[++i], seed)) {
            error = std::string("--seed takes a whole number: ") + argv[i];
            return RunOption::kBad;
        }
        options.seedGiven = true;
        options.seed = seed;
        return RunOption::kTaken;
    }
    if (arg == "--pack") {
        // The packs' folders are known once the platform has found the data folder.
        PreparePlatform();
        std::vector<std::string> problems;
        return FindPackToPlay(argv[++i], FindInstalledPacks(problems), options.pack, error) ? RunOption::kTaken
                                                                                           : RunOption::kBad;
    }
    if (arg == "--frame-hashes") {
        log.frameHashes = OpenFileStream(argv[++i], "w");
        if (!log.frameHashes) {
            error = std::string(argv[i]) + ": cannot be written";
            return RunOption::kBad;
        }
        return RunOption::kTaken;
    }
    return RunOption::kNotOurs;
}

void PrintFlipHeader() { std::printf("frame,screen,levelIndex,lives,score,highestLevel,panelClosed,x,y\n"); }

void LogFlip(FlipLog& log, const Program& program, const uint16_t* pixels) {
    // The count goes up first, so the first flip is 1, the numbering AddShot requires.
    ++log.flips;
    CountFlipForClock();
    const char* screen = ShowingName(program.showing);
    const GameState& game = program.game;
    std::printf("%ld,%s,%d,%d,%d,%d,%d,%d,%d\n", log.flips, screen, game.levelIndex, game.lives, game.score,
                game.highestLevel, game.panelClosed ? 1 : 0, program.world.player.x, program.world.player.y);
    if (log.frameHashes) {
        // FNV-1a over the 16-bit pixels: enough to tell two pictures apart.
        uint64_t hash = 0xcbf29ce484222325ull;
        // Each pixel's low byte is hashed before its high byte, so the hash does not depend on the
        // machine's byte order.
        for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) {
            hash = (hash ^ (pixels[i] & 0xFF)) * 0x100000001b3ull;
            hash = (hash ^ (pixels[i] >> 8)) * 0x100000001b3ull;
        }
        std::fprintf(log.frameHashes, "%ld %016llx\n", log.flips, (unsigned long long)hash);
        // Flushing each line keeps the file complete up to the latest flip even if the run stops
        // without closing it.
        std::fflush(log.frameHashes);
    }
    auto shot = log.shots.find(log.flips);
    // A picture that cannot be saved is reported on stderr, and the run goes on.
    if (shot != log.shots.end() && !SaveScreenPng(shot->second, pixels, kScreenWidth, kScreenHeight))
        std::fprintf(stderr, "%s: the picture cannot be written\n", shot->second.c_str());
}

void PrepareHeadlessRun() {
    UseHeadlessDrivers();
    SetFramePacing(false);
    UseFlipClock();
}
