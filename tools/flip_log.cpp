/*
 * Turns each --shot N:FILE argument into an entry of a map from flip number to picture file, then,
 * for every frame shown, counts the flip, prints one comma-separated line of the shown screen,
 * level, lives, score, highest level, panel flag and Santa's position, and saves the picture if
 * that flip was asked for. PrintFlipHeader's columns follow LogFlip's printf order.
 */
#include "tools/flip_log.h"

#include <cstdio>
#include <cstdlib>

#include "platform/screen.h"
#include "platform/screenshot.h"
#include "playfield/player.h"
#include "shell/game_state.h"
#include "shell/shell.h"

bool AddShot(FlipLog& log, const std::string& argument, std::string& error) {
    size_t colon = argument.find(':');
    char* end = nullptr;
    // strtol must stop exactly at the colon: "30:a.png" gives 30, "3x:a.png" or ":a.png" fails, as
    // do "0:a.png" and "5:".
    long frame = colon == std::string::npos ? 0 : std::strtol(argument.c_str(), &end, 10);
    if (colon == std::string::npos || frame < 1 || end != argument.c_str() + colon || colon + 1 >= argument.size()) {
        error = "--shot takes N:FILE.png with N a flip number from 1: " + argument;
        return false;
    }
    // A flip named twice keeps the later file.
    log.shots[frame] = argument.substr(colon + 1);
    return true;
}

void PrintFlipHeader() { std::printf("frame,screen,levelIndex,lives,score,highestLevel,panelClosed,x,y\n"); }

void LogFlip(FlipLog& log, const uint16_t* pixels) {
    ++log.flips;
    // Any screen other than play is reported as title.
    const char* screen = shownScreen == ShownScreen::kPlay ? "play" : "title";
    std::printf("%ld,%s,%d,%d,%d,%d,%d,%d,%d\n", log.flips, screen, gameState.levelIndex, gameState.lives,
                gameState.score, gameState.highestLevel, gameState.panelClosed ? 1 : 0, player.x, player.y);
    auto shot = log.shots.find(log.flips);
    // A picture that cannot be saved is reported, and the run goes on.
    if (shot != log.shots.end() && !SaveScreenPng(shot->second, pixels, kScreenWidth, kScreenHeight))
        std::fprintf(stderr, "%s: the picture cannot be written\n", shot->second.c_str());
}

void PrepareHeadlessRun() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SetFramePacing(false);
}
