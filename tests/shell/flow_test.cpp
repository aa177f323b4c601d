// The title menu and the run of levels, frame by frame, through the real
// program on scripted keys.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "flow.h"
#include "platform/screen.h"
#include "shell/game_state.h"
#include "support.h"

namespace {

// The start item is acted on when Return is let go, not while it is held. kClosePanel sends the
// same two polls after the start to dismiss the level's panel.
const std::vector<std::string> kStartGame = {"N", ""};  // Return released on the start item
const std::vector<std::string> kClosePanel = {"N", ""};

std::vector<int> MenuRows(const FlowResult& r) {
    std::vector<int> rows;
    for (const FlipRecord& f : r.flips) rows.push_back(f.menuRow);
    return rows;
}

// The script holds Down for three polls (one move), presses it again at poll 5, holds Up with Down
// at polls 7 and 8, then keeps Up at poll 9. It expects one click for each new press, at polls 1,
// 5 and 7. The press at poll 5 clicks although the row stays 265. Up wins at poll 7, moving to
// 180, and Up still held at poll 9 makes no new press.
TEST(TitleMenu, CursorKeysActOncePerPressAndUpWinsOverDown) {
    FlowResult r = RunFlow({"D", "D", "D", "", "D", "", "UD", "UD", "U", "", "E", ""}, SimpleLevelFolder());
    EXPECT_EQ(r.ending, "shutdown");
    ASSERT_EQ(r.flips.size(), 11u);  // the frame in which Escape is released is not shown
    EXPECT_EQ(MenuRows(r), (std::vector<int>{265, 265, 265, 265, 265, 265, 180, 180, 180, 180, 180}));
    std::vector<int> soundPolls;
    for (const SoundRecord& s : r.sounds) {
        EXPECT_EQ(s.channel, 8);
        EXPECT_EQ(s.sample, 6);
        // afterFlips + 1 turns the count of flips already shown into the 1-based poll whose frame
        // asked for the sound.
        soundPolls.push_back(s.afterFlips + 1);
    }
    EXPECT_EQ(soundPolls, (std::vector<int>{1, 5, 7}));
}

TEST(TitleMenu, ReturnStartsAGameAfterItsFrameIsShownOrEndsOnTheExitItem) {
    // flips[1] is still the title, since the frame in which Return is released is shown first. The
    // game starts in the next frame with 3 lives. The sound is asked for after one flip, in the
    // release poll's frame.
    FlowResult start = RunFlow(kStartGame + std::vector<std::string>{""}, SimpleLevelFolder());
    EXPECT_EQ(start.ending, "end of input");
    ASSERT_EQ(start.flips.size(), 3u);
    EXPECT_EQ(start.flips[1].screen, "title");
    EXPECT_EQ(start.flips[2].screen, "play");
    EXPECT_EQ(start.flips[2].lives, 3);
    ASSERT_FALSE(start.sounds.empty());
    EXPECT_EQ(start.sounds[0].afterFlips, 1);
    EXPECT_EQ(start.sounds[0].channel, 8);
    EXPECT_EQ(start.sounds[0].sample, 5);

    // Down then Return on the exit item: three flips because the release frame is not shown. The
    // second sound is the selection.
    FlowResult leave = RunFlow({"D", "", "N", ""}, SimpleLevelFolder());
    EXPECT_EQ(leave.ending, "shutdown");
    EXPECT_EQ(leave.flips.size(), 3u);
    ASSERT_EQ(leave.sounds.size(), 2u);
    EXPECT_EQ(leave.sounds[1].sample, 5);
}

TEST(LevelSequence, PageKeysMoveOnlyBetweenLevelsReachedAndAlwaysClick) {
    // With highestLevel left as RunFlow's default, Page Up and Page Down both stay on level 0 yet
    // each still clicks on channel -1, and the panel stays open.
    std::vector<std::string> polls = kStartGame + std::vector<std::string>{"+", "", "-", ""};
    FlowResult first = RunFlow(polls, SimpleLevelFolder());
    for (const FlipRecord& f : first.flips) EXPECT_EQ(f.levelIndex, 0);
    EXPECT_EQ(first.flips.back().panelClosed, 0);
    int clicks = 0;
    for (const SoundRecord& s : first.sounds) clicks += s.channel == -1 && s.sample == 6;
    EXPECT_EQ(clicks, 2);

    polls = kStartGame;
    for (int i = 0; i < 4; ++i) polls = polls + std::vector<std::string>{"+", ""};
    for (int i = 0; i < 4; ++i) polls = polls + std::vector<std::string>{"-", ""};
    // With highestLevel preset to 3, four Page Up presses go 0, 1, 2, 3 and the fourth stays at 3.
    // Four Page Down presses then come back to 0. Flips from index 2 skip the two title frames,
    // and runs of equal values are collapsed.
    FlowResult later = RunFlow(polls, SimpleLevelFolder(), [](Program& program) { program.game.highestLevel = 3; });
    std::vector<int> levels;
    for (size_t i = 2; i < later.flips.size(); ++i)
        if (levels.empty() || levels.back() != later.flips[i].levelIndex) levels.push_back(later.flips[i].levelIndex);
    EXPECT_EQ(levels, (std::vector<int>{0, 1, 2, 3, 2, 1, 0}));
    EXPECT_EQ(later.flips.back().panelClosed, 1);  // a level key closes the panel for good
}

// Levels with no floor at all: Santa falls out again and again.
std::string FallingLevelFolder() {
    static std::string folder = [] {
        std::vector<std::vector<int>> rows(19, std::vector<int>(25, 0));
        rows[3][5] = 254;
        rows[3][10] = 252;
        rows[3][8] = 225;
        return LevelFolder("falling-levels", rows);
    }();
    return folder;
}

// 200 idle polls are enough to lose every life. Lives go 3, 2, 1, 0 while the panel stays open.
// The frame with zero lives is shown once, the title follows, and the final Escape on the title
// shuts down.
TEST(LevelSequence, FallsKeepThePanelAndTheLastLifeShowsOneFrameWithZeroLives) {
    FlowResult r = RunFlow(kStartGame + Polls("", 200) + std::vector<std::string>{"E", ""}, FallingLevelFolder());
    std::vector<int> lives;
    for (size_t i = 2; i < r.flips.size(); ++i) {
        const FlipRecord& f = r.flips[i];
        if (f.screen != "play") break;
        EXPECT_EQ(f.panelClosed, 0);
        if (lives.empty() || lives.back() != f.lives) lives.push_back(f.lives);
    }
    EXPECT_EQ(lives, (std::vector<int>{3, 2, 1, 0}));
    size_t zero = 0;
    while (r.flips[zero].lives != 0 || r.flips[zero].screen != "play") ++zero;
    EXPECT_EQ(r.flips[zero + 1].screen, "title");
    EXPECT_EQ(r.ending, "shutdown");
}

TEST(LevelSequence, AnEscapeReleasedInTheCompletionFrameIsDropped) {
    std::vector<std::string> walk = kStartGame + kClosePanel + Polls("R", 70) + Polls("", 5);
    FlowResult plain = RunFlow(walk, SimpleLevelFolder());
    // The first flip showing level 1 has the same index as the completion poll, since every
    // earlier poll showed exactly one flip.
    size_t before = 0;
    while (plain.flips[before].levelIndex == 0) ++before;
    // Polls and flips pair up until the completion poll, which shows nothing.
    size_t completionPoll = before;  // 0-based
    std::vector<std::string> escaped = walk;
    // Escape is held in the poll before completion and let go in the completion poll itself. That
    // release is dropped: play goes on to level 1 with score 10 and its panel open.
    escaped[completionPoll - 1] += "E";
    FlowResult r = RunFlow(escaped, SimpleLevelFolder());
    EXPECT_EQ(r.ending, "end of input");
    EXPECT_EQ(r.flips.back().screen, "play");
    EXPECT_EQ(r.flips.back().levelIndex, 1);
    EXPECT_EQ(r.flips.back().score, 10);
    EXPECT_EQ(r.flips.back().panelClosed, 0);  // the next level opens with its panel
    // The same Escape a frame later ends the game after that frame.
    escaped = walk;
    // Held in the completion poll instead, Escape is let go in the first frame of level 1, which
    // ends the game.
    escaped[completionPoll] += "E";
    FlowResult quit = RunFlow(escaped, SimpleLevelFolder());
    EXPECT_EQ(quit.flips.back().screen, "title");
}

TEST(LevelSequence, FinishingTheLastLevelReturnsToTheTitleAndOpensPageUpPastIt) {
    std::vector<std::string> toLevel9 = kStartGame;
    for (int i = 0; i < 9; ++i) toLevel9 = toLevel9 + std::vector<std::string>{"+", ""};
    std::vector<std::string> polls = toLevel9 + Polls("R", 70) + Polls("", 3);
    // A second game: Page Up from level 9 now goes past it.
    polls = polls + toLevel9 + std::vector<std::string>{"+", ""} + Polls("", 3);
    // highestLevel 9 lets the first game page straight to level 9 and finish it. Finishing it
    // returns to the title with both highestLevel and levelIndex at 10. In the second game the
    // last level shown before the title is 9, and input is still left when the title comes back.
    FlowResult r = RunFlow(polls, SimpleLevelFolder(), [](Program& program) { program.game.highestLevel = 9; });
    size_t i = 2;
    while (r.flips[i].screen == "play") ++i;
    EXPECT_EQ(r.flips[i - 1].levelIndex, 9);
    EXPECT_EQ(r.flips[i].highestLevel, 10);
    EXPECT_EQ(r.flips[i].levelIndex, 10);
    size_t second = i;
    while (r.flips[second].screen == "title") ++second;
    size_t end = second;
    while (r.flips[end].screen == "play") ++end;
    EXPECT_EQ(r.flips[end - 1].levelIndex, 9);
    EXPECT_EQ(r.flips[end].screen, "title");
    EXPECT_EQ(r.ending, "end of input");
}

TEST(LevelSequence, AnUnplayableLevelFileIsShownOnAPanelUntilReturnOrEscape) {
    std::string base = TempPath("broken-levels/");
    mkdir(base.c_str(), 0755);
    mkdir((base + "dat").c_str(), 0755);
    std::string level = base + "dat/Santa.map0";
    // Any file left by an earlier run, including the FIFO made below, is removed before writing
    // the 3 x 2 level.
    std::remove(level.c_str());
    WriteBytes(level, LevelBytes(3, 2, {{3, 0, 254}, {225, 2, 2}}));
    struct Case {
        const char* name;
        std::string key;
    };
    // The panel covers five frames: the three idle polls and the two polls with the key held. The
    // title comes back in the frame the key is let go. The same happens for Return and for Escape.
    for (const Case& c : {Case{"return", "N"}, Case{"escape", "E"}}) {
        SCOPED_TRACE(c.name);
        FlowResult r = RunFlow(kStartGame + Polls("", 3) + Polls(c.key, 2) + Polls("", 2), base);
        EXPECT_EQ(r.ending, "end of input");
        std::vector<std::string> screens;
        for (const FlipRecord& f : r.flips) screens.push_back(f.screen);
        // The panel stays through the frames the key is held and goes when it is let go.
        EXPECT_EQ(screens, (std::vector<std::string>{"title", "title", "level-error", "level-error", "level-error",
                                                     "level-error", "level-error", "title"}));
        EXPECT_NE(r.errors.find(level + ": the level is 3 x 2 tiles"), std::string::npos) << r.errors;
    }
    std::remove(level.c_str());
    // With the file removed, the start reports that it cannot be opened and the run still reaches
    // the end of its input.
    FlowResult missing = RunFlow(kStartGame + Polls("", 3), base);
    EXPECT_NE(missing.errors.find("Santa.map0: the file cannot be opened"), std::string::npos) << missing.errors;
    // A FIFO would block open() and read(); it is refused at once (the
    // harness's time limit ends a run that hangs).
    ASSERT_EQ(mkfifo(level.c_str(), 0644), 0);
    FlowResult fifo = RunFlow(kStartGame + Polls("", 3), base);
    std::remove(level.c_str());
    EXPECT_EQ(fifo.ending, "end of input");
    EXPECT_NE(fifo.errors.find("Santa.map0: it is not a regular file"), std::string::npos) << fifo.errors;
}

TEST(ProgramOptions, AWindowOrNoSoundPlaysTheSameFrames) {
    // Play must not depend on a window or on sound. Each flip's screen, position, score and level
    // must match the default run, and nothing may be written to stderr.
    std::vector<std::string> keys = kStartGame + kClosePanel + Polls("R", 60) + Polls("S", 3) + Polls("", 20);
    FlowResult usual = RunFlow(keys, SimpleLevelFolder());
    ProgramOptions windowed;
    windowed.choices.window = WindowChoice{false, 1024, 700};
    ProgramOptions silent;
    silent.sound = false;
    for (const ProgramOptions& options : {windowed, silent}) {
        FlowResult r = RunFlow(keys, SimpleLevelFolder(), {}, options);
        EXPECT_EQ(r.errors, "");
        EXPECT_EQ(r.ending, usual.ending);
        ASSERT_EQ(r.flips.size(), usual.flips.size());
        for (size_t i = 0; i < r.flips.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(r.flips[i].screen, usual.flips[i].screen);
            EXPECT_EQ(r.flips[i].x, usual.flips[i].x);
            EXPECT_EQ(r.flips[i].y, usual.flips[i].y);
            EXPECT_EQ(r.flips[i].score, usual.flips[i].score);
            EXPECT_EQ(r.flips[i].levelIndex, usual.flips[i].levelIndex);
        }
        // The game still asks for its sounds; without the sound system they are simply not heard.
        EXPECT_EQ(r.sounds.size(), usual.sounds.size());
    }
    // Without enough frames the comparison above would prove little: 60 polls of walking right
    // must give more than 50 flips.
    EXPECT_GT(usual.flips.size(), 50u);
}

TEST(ProgramOptions, VolumesAndKeyLinesPlayTheSameFramesAndABadLineIsToldOnce) {
    std::vector<std::string> keys = kStartGame + kClosePanel + Polls("R", 40) + Polls("S", 3) + Polls("", 10);
    // A fixed seed lets the random state of the two runs be compared flip by flip.
    ProgramOptions seeded;
    seeded.seedGiven = true;
    seeded.seed = 5;
    FlowResult usual = RunFlow(keys, SimpleLevelFolder(), {}, seeded);
    ProgramOptions controls = seeded;
    controls.choices.musicVolume = 0;
    controls.choices.soundVolume = 30;
    controls.choices.keyBindings = {{"jump", "X", 4}, {"fly", "F", 5}};
    controls.keyBindingsFile = "/home/player/.config/yulehop/settings.ini";
    FlowResult r = RunFlow(keys, SimpleLevelFolder(), {}, controls);
    EXPECT_EQ(r.errors, "yulehop: /home/player/.config/yulehop/settings.ini: [keys] line 5: 'fly' is not a game key; "
                        "the line is ignored\n");
    ASSERT_EQ(r.flips.size(), usual.flips.size());
    // Pictures would differ in the frame counter, which follows the real clock here.
    for (size_t i = 0; i < r.flips.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.flips[i].x, usual.flips[i].x);
        EXPECT_EQ(r.flips[i].y, usual.flips[i].y);
        EXPECT_EQ(r.flips[i].random, usual.flips[i].random);
        EXPECT_EQ(r.flips[i].score, usual.flips[i].score);
    }
    EXPECT_EQ(r.sounds.size(), usual.sounds.size());
}

// Threads of this process now.
int ThreadCount() {
    int count = 0;
    // On Linux each entry under /proc/self/task is one thread of the process.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

TEST(ProgramEnd, EveryWayOutReturnsToTheCallerAfterOneEndWhileTheWindowIsOpen) {
    struct Case {
        const char* name;
        std::vector<std::string> polls;
        const char* ending;
    };
    const Case cases[] = {
        {"Escape on the title", {"E", ""}, "shutdown"},
        {"the exit item", {"D", "", "N", ""}, "shutdown"},
        {"Escape in play, then on the title", kStartGame + std::vector<std::string>{"E", "", "E", ""}, "shutdown"},
        {"the input runs out in play", kStartGame + kClosePanel + Polls("R", 5), "end of input"},
    };
    const int threadsBefore = ThreadCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool windowAtEnd = false;
        FlowResult r = RunFlow(c.polls, SimpleLevelFolder(), [&windowAtEnd](Program& program) {
            // The wrapper records, at the moment of the end, whether the screen was opened and SDL
            // video is still up. It then calls RunFlow's own callback, which the end count needs.
            auto told = program.options.onEnd;
            program.options.onEnd = [told, &windowAtEnd] {
                windowAtEnd = ScreenWasOpened() && SDL_WasInit(SDL_INIT_VIDEO) != 0;
                told();
            };
        });
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.ending, c.ending);
        EXPECT_TRUE(windowAtEnd);
        // Everything the run started has ended: SDL, and the decoding thread.
        EXPECT_EQ(SDL_WasInit(0), 0u);
        EXPECT_EQ(ThreadCount(), threadsBefore);
    }
}

TEST(ProgramEnd, AFailedStartIsToldAndReturnsStatusOne) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string audio = before ? before : "";
    // An audio driver name SDL does not know makes the start fail before any frame is shown. The
    // variable is set back right after the run.
    setenv("SDL_AUDIODRIVER", "nosuchdevice", 1);
    FlowResult r = RunFlow({"N", ""}, SimpleLevelFolder());
    setenv("SDL_AUDIODRIVER", audio.c_str(), 1);
    EXPECT_EQ(r.status, 1);
    // "shutdown" means onEnd was still called exactly once and the script never ran out, even
    // though the start failed.
    EXPECT_EQ(r.ending, "shutdown");
    EXPECT_TRUE(r.flips.empty());
    EXPECT_NE(r.errors.find("Sorry cant Initialize Sound System"), std::string::npos) << r.errors;
}

}  // namespace
