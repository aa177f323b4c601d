// The tools never report success on an error: each says what went wrong in
// one line and ends with status 1.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "shell/flow.h"
#include "support.h"

namespace {

// Single quotes make the shell pass each tool path and argument as one word, even one containing
// spaces.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

TEST(ToolErrors, EachIsOneLineAndStatusOne) {
    std::string folder = TempPath("not-a-script");
    mkdir(folder.c_str(), 0755);
    std::string level = SimpleLevelFolder() + "dat/Santa.map0";
    std::string huge = TempPath("huge.level");
    // A level far larger than the solver takes: the last-but-one case expects it refused with its
    // size named.
    WriteBytes(huge, LevelBytes(4096, 4096, {}));
    std::string coarse = TempPath("coarse.level");
    std::vector<uint8_t> bytes = LevelBytes(25, 19, {});
    // Byte 7 of what LevelBytes writes is the tile size; 255 instead of 32 gives the refusal the
    // last case looks for.
    bytes[7] = 255;  // the tile size
    WriteBytes(coarse, bytes);
    struct Case {
        const char* name;
        std::string command;
        std::string error;  // found in the one line on stderr
    };
    const Case cases[] = {
        {"trace on a folder", Quoted(YULEHOP_TRACE) + " " + Quoted(level) + " " + Quoted(folder),
         folder + ": is a folder, not a key script"},
        {"replay on a folder", Quoted(YULEHOP_REPLAY) + " " + Quoted(folder), folder + ": is a folder, not a key script"},
        {"solve to a full disk", Quoted(YULEHOP_SOLVE) + " " + Quoted(level) + " --out /dev/full",
         "/dev/full: cannot be written"},
        {"solve 4096 x 4096", Quoted(YULEHOP_SOLVE) + " " + Quoted(huge), "the level is 4096 x 4096 tiles of 32 pixels"},
        {"solve tile size 255", Quoted(YULEHOP_SOLVE) + " " + Quoted(coarse), "the level is 25 x 19 tiles of 255 pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandResult run = RunCommand(c.command);
        EXPECT_EQ(run.status, 1);
        // The error must be a single line, not a message spread over several.
        EXPECT_EQ(SplitLines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

// Escape held in one poll and let go in the next leaves from the title menu, an ordinary end and
// not an error.
TEST(ToolErrors, EscapeOnTheTitleStillEndsWithStatusZero) {
    std::string keys = TempPath("leave.keys");
    WriteText(keys, "E\n\n");
    CommandResult run = RunCommand(Quoted(YULEHOP_REPLAY) + " " + Quoted(keys));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("shutdown"), std::string::npos);
}

}  // namespace
