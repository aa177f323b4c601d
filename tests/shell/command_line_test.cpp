// The yulehop command's options that end before the game starts.
#include <gtest/gtest.h>

#include "support.h"

namespace {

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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        CommandResult r = RunCommand(std::string(YULEHOP_GAME) + " " + c.arguments);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out.rfind(c.out, 0), 0u) << r.out;
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
        if (c.status == 0) {
            EXPECT_EQ(r.err, "");
        }
    }
    std::string help = RunCommand(std::string(YULEHOP_GAME) + " --help").out;
    for (const char* option : {"--window", "--fullscreen", "--nosound", "--renderer=auto|software|accelerated", "--version", "F11",
                               "settings.ini"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
