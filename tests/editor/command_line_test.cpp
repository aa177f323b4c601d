// The yulehop-editor command's answers that end before its window opens, and
// the exit statuses its man page lists.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "support.h"

namespace {

const std::string kEditor = std::string("'") + YULEHOP_EDITOR + "'";

// The statuses under EXIT STATUS in the editor's man page.
std::set<int> ManPageStatuses() {
    std::stringstream page(ReadText(std::string(YULEHOP_SOURCE_DIR) + "/dist/yulehop-editor.6"));
    std::set<int> statuses;
    bool inSection = false;
    for (std::string line; std::getline(page, line);) {
        if (line.rfind(".SH", 0) == 0) inSection = line == ".SH EXIT STATUS";
        else if (inSection && line.rfind(".B ", 0) == 0 && line.size() == 4 && isdigit(line[3]))
            statuses.insert(line[3] - '0');
    }
    return statuses;
}

TEST(EditorCommandLine, AnswersAndStatusesAgreeWithTheManPage) {
    std::string folder = TempPath("editor-cli"), withFile = TempPath("editor-cli-0");
    RunCommand("mkdir -p '" + folder + "' '" + withFile + "'");
    // A file named like a number that is no level number is opened as a file.
    WriteText(withFile + "/0", "YLE");
    std::string missing = folder + "/missing.map";
    struct Case {
        const char* name;
        std::string arguments;
        int status;
        std::string out;  // expected at the start of stdout
        std::string err;  // expected at the start of stderr
        std::string alsoErr = "";  // expected somewhere in stderr
        bool inFolderWithFile0 = false;
    };
    const Case cases[] = {
        {"help", "--help", 0, "Usage: yulehop-editor [OPTION]...", ""},
        {"short help", "-h", 0, "Usage: yulehop-editor [OPTION]...", ""},
        {"version", "--version", 0, "yulehop-editor " YULEHOP_VERSION "\n", ""},
        {"unknown option", "--bogus", 2, "", "yulehop-editor: unknown option '--bogus'\nUsage: yulehop-editor"},
        {"unknown short option", "-x", 2, "", "yulehop-editor: unknown option '-x'\n"},
        {"level 0", "0", 2, "", "yulehop-editor: there is no level 0: level numbers run from 1 to 10\n"},
        {"level 11", "11", 2, "", "yulehop-editor: there is no level 11: level numbers run from 1 to 10\n"},
        {"level 00", "00", 2, "", "yulehop-editor: there is no level 00: level numbers run from 1 to 10\n"},
        {"a number too long for any integer", "123456789012345678901234567890", 2, "",
         "yulehop-editor: there is no level 123456789012345678901234567890: level numbers run from 1 to 10\n"},
        {"two levels", "3 4", 2, "", "yulehop-editor: one level at a time\n"},
        {"an empty level path", "''", 2, "", "yulehop-editor: the level file's name is empty\n"},
        {"an empty path before a level", "'' 3", 2, "", "yulehop-editor: one level at a time\n"},
        {"a missing file", "'" + missing + "'", 1, "", "yulehop-editor: " + missing + ": the file cannot be opened: there is no such file\n",
         "Das Level kann nicht ge\xC3\xB6" "ffnet werden."},
        {"a file named 0", "0", 1, "", "yulehop-editor: 0: the file ends inside the editor version\n", "", true},
        // The language is the window's: the messages for scripts stay English.
        {"an unknown language", "--language=es", 2, "", "yulehop-editor: unknown language in '--language=es': de, en or fr\n"},
        {"a language without its code", "--language= 3", 2, "", "yulehop-editor: unknown language in '--language=': de, en or fr\n"},
        {"a missing file in French", "--language=fr '" + missing + "'", 1, "",
         "yulehop-editor: " + missing + ": the file cannot be opened: there is no such file\n"},
    };
    std::set<int> statuses;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No display: the message box of an unopened level gives up at once.
        CommandResult r = RunCommand("cd '" + (c.inFolderWithFile0 ? withFile : folder) +
                                     "' && env -u DISPLAY -u WAYLAND_DISPLAY " + kEditor + " " + c.arguments);
        statuses.insert(r.status);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out.rfind(c.out, 0), 0u) << r.out;
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.alsoErr), std::string::npos) << r.err;
        if (c.status == 0) {
            EXPECT_EQ(r.err, "");
        }
    }
    EXPECT_EQ(statuses, ManPageStatuses());
}

}  // namespace
