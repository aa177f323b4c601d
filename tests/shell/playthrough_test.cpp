// One whole game through the real program: start from the title menu, close
// every level's panel with Return and play all ten levels, then back to the
// title. Each level starts from whatever state the previous one left (frame
// counters, slide, the frames spent reading the panel), so the checked-in
// route is tried from that exact state first and the solver is asked for a
// fresh one only when it does not fit.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "shell/game_state.h"
#include "shell/shell.h"
#include "support.h"
#include "tools/play_input.h"
#include "tools/solver.h"

namespace {

struct Robot {
    FILE* log = nullptr;
    bool gameStarted = false;
    bool returnHeld = false;
    int routeLevel = -1;
    std::vector<PlayKeys> route;
    size_t routeStep = 0;
    long polls = 0;
    long flips = 0;
    int resolved = 0;  // levels for which the solver had to find a new route
};

Robot robot;

void Finish(const char* how) {
    std::fprintf(robot.log, "%s polls=%ld flips=%ld score=%d highest=%d resolved=%d\n", how, robot.polls,
                 robot.flips, gameState.score, gameState.highestLevel, robot.resolved);
    std::fclose(robot.log);
    ShutdownPlatform();
    _exit(0);
}

std::vector<PlayKeys> RouteForCurrentLevel() {
    std::vector<PlayKeys> route;
    std::string error;
    std::string path = std::string(YULEHOP_TEST_DIR) + "/routes/level" + std::to_string(gameState.levelIndex) + ".keys";
    int frames = 0;
    if (ReadPlayInput(path, route, error) && PlayRoute(route, frames) == StepEnd::kCompleted) return route;
    robot.resolved += 1;
    SolveResult solved = SolveFromCurrentWorld(SolveOptions{});
    std::fprintf(robot.log, "level %d solved=%d frames=%zu\n", gameState.levelIndex, solved.solved ? 1 : 0,
                 solved.route.size());
    return solved.route;
}

void PressFor(KeySnapshot& keys, const PlayKeys& play) {
    keys.held[kKeyLeft] = play.left;
    keys.held[kKeyRight] = play.right;
    keys.held[kKeySpace] = play.space;
    keys.held[kKeyUp] = play.up;
}

void RobotKeys(KeySnapshot& keys) {
    ++robot.polls;
    if (robot.polls > 200000) Finish("too long");
    if (shownScreen != ShownScreen::kPlay) {
        if (robot.gameStarted) Finish("title");
        // Return pressed and released on the start item.
        keys.held[kKeyReturn] = !robot.returnHeld;
        robot.returnHeld = !robot.returnHeld;
        if (!robot.returnHeld) robot.gameStarted = true;
        return;
    }
    if (!gameState.panelClosed) {
        keys.held[kKeyReturn] = !robot.returnHeld;
        robot.returnHeld = !robot.returnHeld;
        robot.routeLevel = -1;
        return;
    }
    if (robot.routeLevel != gameState.levelIndex || robot.routeStep >= robot.route.size()) {
        robot.route = RouteForCurrentLevel();
        robot.routeLevel = gameState.levelIndex;
        robot.routeStep = 0;
        if (robot.route.empty()) Finish("no route");
    }
    PressFor(keys, robot.route[robot.routeStep++]);
}

void RobotFlip(const uint16_t*) { ++robot.flips; }

TEST(Playthrough, AllTenLevelsFromTheTitleAndBack) {
    std::string logPath = TempPath("playthrough.log");
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        robot.log = std::fopen(logPath.c_str(), "w");
        OverrideProgramFolder(std::string(YULEHOP_SOURCE_DIR) + "/");
        SetFramePacing(false);
        SetKeySource(RobotKeys);
        SetFlipObserver(RobotFlip);
        RunProgram();
        _exit(3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    std::string log = ReadText(logPath);
    std::printf("%s", log.c_str());
    std::vector<std::string> lines = SplitLines(log);
    ASSERT_FALSE(lines.empty());
    const std::string& last = lines.back();
    EXPECT_EQ(last.rfind("title ", 0), 0u) << last;
    EXPECT_NE(last.find(" highest=10 "), std::string::npos) << last;
    // Every present of every level: the score is ten points a present.
    int presents = 0;
    for (int level = 0; level < kLevelCount; ++level) {
        std::ifstream file(std::string(YULEHOP_SOURCE_DIR) + "/dat/Santa.map" + std::to_string(level), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_GE(bytes.size(), 475u);
        for (size_t i = bytes.size() - 475; i < bytes.size(); ++i) {
            unsigned char code = bytes[i];
            presents += code >= 225 && code <= 228;
        }
    }
    EXPECT_NE(last.find(" score=" + std::to_string(10 * presents) + " "), std::string::npos) << last;
}

}  // namespace
