// The yulehop command's options that end before the game starts.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>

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

// The statuses the man page lists, from its EXIT STATUS section.
std::set<int> StatusesInManPage() {
    std::string page = ReadText(YULEHOP_SOURCE_DIR "/dist/yulehop.6");
    size_t start = page.find(".SH EXIT STATUS");
    size_t end = page.find(".SH", start + 1);
    std::set<int> statuses;
    std::istringstream section(page.substr(start, end - start));
    for (std::string line; std::getline(section, line);)
        if (line.rfind(".B ", 0) == 0 && line.size() == 4 && std::isdigit(static_cast<unsigned char>(line[3])))
            statuses.insert(line[3] - '0');
    return statuses;
}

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
    const std::string headless = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ";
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
        std::filesystem::create_directories(config + "/yulehop");
        WriteText(settings, remembered);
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

}  // namespace
