// The settings file: what is read from it, what a damaged one gives, what is
// written back and how, and where it lives.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "shell/settings.h"
#include "support.h"

namespace {

// Each text is parsed on its own, and whatever it leaves unset stays at the defaults: full screen
// at 800 by 600. firstDamaged is the line number, counted from 1, of the first damaged line, and 0
// when there is none.
TEST(Settings, ReadsTheWindowSectionAndCountsDamagedLines) {
    struct Case {
        const char* text;
        bool fullScreen;
        int width, height;
        int damaged, firstDamaged;
    };
    const Case cases[] = {
        {"", true, 800, 600, 0, 0},
        {"[window]\nfullscreen = no\nwidth = 1024\nheight = 768\n", false, 1024, 768, 0, 0},
        {"[Window]\r\nFullScreen=No\r\nWIDTH=  1600 \r\n", false, 1600, 600, 0, 0},
        {"[window]\nfullscreen = yes\n", true, 800, 600, 0, 0},
        {"[window]\nfullscreen = maybe\nwidth = 1000\n", true, 1000, 600, 1, 2},
        {"[window]\nwidth = 12\nheight = 99999\nwidth = 1x\n", true, 800, 600, 3, 2},
        {"[window]\nwidth = -900\nheight = 700\n", true, 800, 700, 1, 2},
        {"garbage\n[window]\nfullscreen = no\n[broken\n", false, 800, 600, 2, 1},
        {"[sound]\nwidth = 1000\n", true, 800, 600, 0, 0},  // another section's width
        {"[window]\nwidth = 1000\nwidth = 1100\n", true, 1100, 600, 0, 0},
        {"[window]\nwidth = 1000\xff\n", true, 800, 600, 1, 2},
        {"[window]\n= 5\n", true, 800, 600, 1, 2},
        {"[window]\nfullscreen = no", false, 800, 600, 0, 0},  // no newline at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Settings s = ParseSettings(c.text);
        EXPECT_EQ(s.choices.window.fullScreen, c.fullScreen);
        EXPECT_EQ(s.choices.window.width, c.width);
        EXPECT_EQ(s.choices.window.height, c.height);
        EXPECT_EQ(s.damagedLines, c.damaged);
        EXPECT_EQ(s.firstDamagedLine, c.firstDamaged);
    }
}

// The renderer line is read only inside [window], in any case. An unknown value such as opengl is
// one damaged line and leaves kAuto, while the same line outside [window] is neither read nor
// damage.
TEST(Settings, TheRendererLineChoosesHowFramesReachTheWindowAndIsKeptAsWritten) {
    struct Case {
        const char* text;
        PresentationPath renderer;
        int damaged;
    };
    const Case cases[] = {
        {"", PresentationPath::kAuto, 0},
        {"[window]\nrenderer = software\n", PresentationPath::kSoftware, 0},
        {"[window]\nRenderer = Accelerated\n", PresentationPath::kAccelerated, 0},
        {"[window]\nrenderer = auto\n", PresentationPath::kAuto, 0},
        {"[window]\nrenderer = opengl\n", PresentationPath::kAuto, 1},
        {"renderer = software\n", PresentationPath::kAuto, 0},  // outside [window]: someone else's line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Settings s = ParseSettings(c.text);
        EXPECT_EQ(s.choices.presentation, c.renderer);
        EXPECT_EQ(s.damagedLines, c.damaged);
        // Only clean texts that open with [window] followed by the renderer line are checked.
        // substr(9) drops the nine characters of [window] and its newline, so the renderer line
        // with its own spelling, such as Renderer = Accelerated, must appear unchanged in the
        // written text.
        if (c.damaged == 0 && std::string(c.text).find("[window]\nrenderer") != std::string::npos) {
            EXPECT_NE(SettingsText(s).find(std::string(c.text).substr(9)), std::string::npos);
        }
    }
}

// Volumes run from 0 to 100. The values 101, -1 and loud are three damaged lines and leave both
// volumes at 100. Of two valid music lines the later one, 60, counts, and an unknown key such as
// volume is no damage.
TEST(Settings, ReadsTheVolumesAndKeepsTheKeyLinesAsWritten) {
    struct Case {
        const char* text;
        int music, sounds, damaged;
        std::vector<std::string> keys;  // "name=keys@line"
    };
    const Case cases[] = {
        {"", 100, 100, 0, {}},
        {"[sound]\nmusic = 40\nsounds = 0\n", 40, 0, 0, {}},
        {"[Sound]\nMUSIC=100\n", 100, 100, 0, {}},
        {"[sound]\nmusic = 101\nsounds = -1\nmusic = loud\n", 100, 100, 3, {}},
        {"[sound]\nmusic = 50\nmusic = 60\nvolume = 7\n", 60, 100, 0, {}},
        {"[window]\nmusic = 5\n", 100, 100, 0, {}},  // another section's music
        {"[keys]\nleft = Left, A\n# mine\njump=Space\nnonsense = Nowhere\n", 100, 100, 0,
         {"left=Left, A@2", "jump=Space@4", "nonsense=Nowhere@5"}},
        {"[keys]\nleft\n", 100, 100, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Settings s = ParseSettings(c.text);
        EXPECT_EQ(s.choices.musicVolume, c.music);
        EXPECT_EQ(s.choices.soundVolume, c.sounds);
        EXPECT_EQ(s.damagedLines, c.damaged);
        std::vector<std::string> keys;
        // Each [keys] line is listed as name=value@line, with its line number counted from 1.
        // Comment lines are skipped, a name such as nonsense = Nowhere is kept all the same, and a
        // line without = is damage.
        for (const KeyBindingLine& k : s.choices.keyBindings) keys.push_back(k.gameKey + "=" + k.keyNames + "@" + std::to_string(k.line));
        EXPECT_EQ(keys, c.keys);
        // What the player wrote in [sound] and [keys] is written back as it was.
        if (c.damaged == 0 && std::string(c.text).rfind("[window]", 0) != 0) {
            // Texts that open with [window] are left out here, because the writer puts its own
            // window lines into that section. Every other clean text must come back as one
            // unbroken piece of the output.
            EXPECT_NE(SettingsText(s).find(c.text), std::string::npos);
        }
    }
}

// PutChoices writes a run's choices into the settings read from the file. The file's fullscreen =
// yes survives the run's false because windowChosen is unset, and width and height are written as
// the defaults 800 and 600.
TEST(Settings, TheMenusChoicesReplaceTheirOwnLinesAndLeaveTheRestAlone) {
    ProgramOptions chosen;
    chosen.choices.window.fullScreen = false;  // a --window run: not the player's choice
    chosen.choices.musicVolume = 40;
    chosen.choices.muted = true;
    chosen.choices.presentsAid = true;
    chosen.choices.keyBindings = {{"jump", "X", 0}};
    chosen.choices.padBindings = {{"jump", "x", 0}};
    struct Case {
        const char* text;
        const char* written;  // after the [window] section the game writes
    };
    // With no sections to update, each one is appended after a blank line in the order sound,
    // keys, controller, aids. sounds = 100 is written although soundVolume was never set here. In
    // the second case, sounds = 30 is replaced in place while bass and the comment stay, music and
    // muted are added at the end of [sound], [keys] loses left = A and gains jump = X ahead of the
    // player's comment, and [other] is untouched.
    const Case cases[] = {
        {"", "\n[sound]\nmusic = 40\nsounds = 100\nmuted = yes\n\n[keys]\njump = X\n\n[controller]\njump = x\n\n"
             "[aids]\npresents = yes\n"},
        // The player's comments, order and other settings stay; old key lines go.
        {"[sound]\n# quiet\nsounds = 30\nbass = 2\n[keys]\n# mine\nleft = A\n[other]\nx = 1\n",
         "[sound]\n# quiet\nsounds = 100\nbass = 2\nmusic = 40\nmuted = yes\n[keys]\njump = X\n# mine\n[other]\n"
         "x = 1\n\n[controller]\njump = x\n\n[aids]\npresents = yes\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Settings settings = ParseSettings(std::string("[window]\nfullscreen = yes\n") + c.text);
        PutChoices(settings, chosen);
        std::string text = SettingsText(settings);
        EXPECT_EQ(text, std::string("[window]\nfullscreen = yes\nwidth = 800\nheight = 600\n") + c.written);
        // Reading the output again must give no damage and every choice written, the controller
        // binding included.
        Settings again = ParseSettings(text);
        EXPECT_EQ(again.damagedLines, 0);
        EXPECT_TRUE(again.choices.window.fullScreen);
        EXPECT_EQ(again.choices.musicVolume, 40);
        EXPECT_TRUE(again.choices.muted);
        EXPECT_TRUE(again.choices.presentsAid);
        ASSERT_EQ(again.choices.padBindings.size(), 1u);
        EXPECT_EQ(again.choices.padBindings[0].keyNames, "x");
    }
    // Switched in the menu, the window's mode is the player's and is kept.
    chosen.windowChosen = true;
    Settings settings = ParseSettings("[window]\nfullscreen = yes\n");
    PutChoices(settings, chosen);
    EXPECT_FALSE(ParseSettings(SettingsText(settings)).choices.window.fullScreen);
}

// The choices go from the file to the run as one record and come back as
// one: a run that changes nothing keeps the file byte for byte, even when
// the command line chose another window or renderer for itself.
TEST(Settings, ChoicesLoadedAndKeptAgainLeaveTheFileByteForByte) {
    // Each file is already in the form the writer produces, which the first assertion checks. Any
    // later difference in the text could therefore only come from PutChoices.
    const char* const files[] = {
        "[window]\nfullscreen = no\nwidth = 1024\nheight = 768\nrenderer = software\n\n[sound]\nmusic = 40\n"
        "sounds = 70\nmuted = yes\n\n[keys]\njump = X, Space\nleft = A\n\n[controller]\njump = a, x\n\n"
        "[aids]\npresents = yes\n",
        "# mine\n[other]\nthing = 1\n[window]\nfullscreen = yes\nwidth = 800\nheight = 600\n[sound]\n"
        "music = 0\nsounds = 100\nmuted = no\n[aids]\npresents = no\n",
        "[window]\nfullscreen = yes\nwidth = 800\nheight = 600\n[sound]\nmusic = 100\nsounds = 100\nmuted = no\n"
        "[aids]\npresents = no\n[game]\nlanguage = fr\n",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        ASSERT_EQ(SettingsText(ParseSettings(file)), file);
        ProgramOptions options;
        options.choices = ParseSettings(file).choices;  // as the game starts
        const PlayerChoices loaded = options.choices;
        // These command-line overrides change only the run's choices, and PutChoices must carry
        // neither into the file.
        options.choices.window.fullScreen = !loaded.window.fullScreen;  // --window or --fullscreen
        options.choices.presentation = PresentationPath::kAccelerated;  // --renderer=accelerated
        Settings kept = ParseSettings(file);
        PutChoices(kept, options);
        EXPECT_EQ(SettingsText(kept), file);
        // Switched back in the options menu, the mode is the file's again.
        options.choices.window.fullScreen = loaded.window.fullScreen;
        options.windowChosen = true;
        kept = ParseSettings(file);
        PutChoices(kept, options);
        EXPECT_EQ(SettingsText(kept), file);
        // PutChoices left the file's renderer in the settings, not the run's kAccelerated.
        EXPECT_EQ(kept.choices.presentation, loaded.presentation);
    }
}

// [game] language: a language the game speaks is the player's choice; any
// other is no damage, its line stays and the system chooses. The menu's
// choice is written in the line's place, and no choice leaves the file alone.
TEST(Settings, TheLanguageLineIsReadKeptAndWrittenOnlyWhenChosen) {
    // read is the language parsed from the file and chosen is the menu's choice, with nullopt
    // meaning none. An unknown code such as es is no damage and reads as no language. FR is read
    // in any case, and a choice is written in lowercase in place of the old line, so FR with
    // German chosen becomes language = de.
    struct Case {
        const char* text;
        std::optional<Language> read;
        std::optional<Language> chosen;  // in the options menu
        const char* written;             // the file after the choice is kept
    };
    const Case cases[] = {
        {"", std::nullopt, std::nullopt, ""},
        {"", std::nullopt, Language::kFrench, "\n[game]\nlanguage = fr\n"},
        {"[game]\nlanguage = en\n", Language::kEnglish, std::nullopt, "[game]\nlanguage = en\n"},
        {"[game]\nlanguage = FR\n", Language::kFrench, Language::kGerman, "[game]\nlanguage = de\n"},
        // A language a later game may speak: kept as written until the player chooses.
        {"[game]\n# mine\nlanguage = es\nlevel = 3\n", std::nullopt, std::nullopt,
         "[game]\n# mine\nlanguage = es\nlevel = 3\n"},
        {"[game]\nlanguage = es\nlevel = 3\n", std::nullopt, Language::kEnglish,
         "[game]\nlanguage = en\nlevel = 3\n"},
        // The line of another section is not the language.
        {"[sound]\nlanguage = fr\n", std::nullopt, std::nullopt, "[sound]\nlanguage = fr\n"},
        // A second line that names no language leaves the first one's choice,
        // and goes once the choice is written.
        {"[game]\nlanguage = en\nlanguage = xx\n", Language::kEnglish, std::nullopt, "[game]\nlanguage = en\n"},
    };
    // head holds the other sections in the writer's own form, so the output can be compared as
    // head plus the [game] part alone.
    const std::string head = "[window]\nfullscreen = yes\nwidth = 800\nheight = 600\n[sound]\nmusic = 100\n"
                             "sounds = 100\nmuted = no\n[aids]\npresents = no\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Settings settings = ParseSettings(head + c.text);
        EXPECT_EQ(settings.damagedLines, 0);
        EXPECT_EQ(settings.choices.language, c.read);
        ProgramOptions options;
        options.choices = settings.choices;
        // When nothing is chosen, the language read is passed back. A file that named English is
        // therefore written again, which drops its second language = xx line, while a file that
        // named no language is left alone, its es line included.
        options.choices.language = c.chosen ? c.chosen : c.read;
        PutChoices(settings, options);
        EXPECT_EQ(SettingsText(settings), head + c.written);
    }
}

// The language a run speaks: --language, else the settings' choice, else the system's.
TEST(Settings, TheCommandLineThenTheSettingsThenTheSystemChooseTheLanguage) {
    // LanguagePreferences is built from a list of locale names and one more locale string; in
    // none, both are empty.
    const LanguagePreferences french{{"fr_FR.UTF-8"}, "fr_FR.UTF-8"}, none{{}, ""};
    struct Case {
        std::optional<Language> forThisRun, inSettings;
        LanguagePreferences system;
        Language spoken;
    };
    // The run's option beats the settings, the settings beat the system, and with nothing from any
    // of them German is spoken.
    const Case cases[] = {
        {std::nullopt, std::nullopt, none, Language::kGerman},
        {std::nullopt, std::nullopt, french, Language::kFrench},
        {std::nullopt, Language::kEnglish, french, Language::kEnglish},
        {Language::kGerman, Language::kEnglish, french, Language::kGerman},
        {Language::kFrench, std::nullopt, none, Language::kFrench},
    };
    for (const Case& c : cases) {
        PlayerChoices choices;
        choices.language = c.inSettings;
        EXPECT_EQ(LanguageToSpeak(c.forThisRun, choices, c.system), c.spoken) << LanguageCode(c.spoken);
    }
}

// Unknown lines, in a section or outside any, are written back where they stood, and damaged lines
// are dropped.
TEST(Settings, WritesBackWhatItDoesNotKnowAndDropsWhatIsDamaged) {
    struct Case {
        const char* text;
        const char* written;
    };
    // In the second case, the unsectioned renderer = opengl stays at the top. The rewritten
    // [window] puts fullscreen, width 900 and height 600 first, then the player's comment and the
    // unknown maximised line. In the third case, [window followed by a backslash is a damaged
    // header and is dropped. That leaves height = 700 outside any section, with a fresh [window]
    // after it.
    const Case cases[] = {
        {"",
         "# Yulehop's settings. The game writes this file when it ends.\n[window]\nfullscreen = yes\nwidth = 800\n"
         "height = 600\n"},
        {"renderer = opengl\n[sound]\nvolume = 7\n\n[window]\n# mine\nwidth = 900\nmaximised = no\n[keys]\njump=Space\n",
         "renderer = opengl\n[sound]\nvolume = 7\n\n[window]\nfullscreen = yes\nwidth = 900\nheight = 600\n# mine\n"
         "maximised = no\n[keys]\njump=Space\n"},
        // A line outside any section stays outside [window].
        {"[window\\\nheight = 700\n",
         "height = 700\n\n[window]\nfullscreen = yes\nwidth = 800\nheight = 600\n"},
        {"[sound]\nvolume = 7\n\x01\x02junk\n",
         "# Yulehop's settings. The game writes this file when it ends.\n[window]\nfullscreen = yes\nwidth = 800\n"
         "height = 600\n\n[sound]\nvolume = 7\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string written = SettingsText(ParseSettings(c.text));
        EXPECT_EQ(written, c.written);
        // Reading what was written and writing again changes nothing.
        Settings again = ParseSettings(written);
        EXPECT_EQ(again.damagedLines, 0);
        EXPECT_EQ(SettingsText(again), written);
    }
}

// RememberWindow stores the size at the end, 1200 by 900, in every case. The mode at the end is
// stored only when it differs from the mode at the start; otherwise the file's mode stays. So
// --window for one run, stored true with false at start and end, keeps true.
TEST(Settings, RemembersTheSizeAndOnlyASwitchOfMode) {
    struct Case {
        bool stored, atStart, now;  // full screen in the file, at the start, at the end
        bool remembered;
    };
    const Case cases[] = {
        {true, true, false, false},   // F11 to a window
        {false, false, true, true},   // and back
        {true, true, true, true},     // nothing switched
        {true, false, false, true},   // --window for one run only
        {false, true, true, false},   // --fullscreen for one run only
        {false, true, false, false},  // --fullscreen, then F11
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << c.atStart << c.now);
        Settings s;
        s.choices.window = WindowChoice{c.stored, 800, 600};
        RememberWindow(s, WindowChoice{c.atStart, 800, 600}, WindowChoice{c.now, 1200, 900});
        EXPECT_EQ(s.choices.window.fullScreen, c.remembered);
        EXPECT_EQ(s.choices.window.width, 1200);
        EXPECT_EQ(s.choices.window.height, 900);
    }
}

// Each test gets a folder named after itself, so tests do not see one another's files; the yulehop
// folder below it is not made here.
struct SettingsFile : testing::Test {
    std::string folder = TempPath("config_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::string path = folder + "/yulehop/settings.ini";
};

// WriteSettings makes the missing folders and writes exactly SettingsText, with keptLines carried
// as raw lines.
TEST_F(SettingsFile, IsWrittenWholeIntoAFolderItMakes) {
    Settings s;
    s.choices.window = WindowChoice{false, 1000, 750};
    s.keptLines = {"[keys]", "jump = Space"};
    std::string error;
    ASSERT_TRUE(WriteSettings(path, s, error)) << error;
    EXPECT_EQ(ReadText(path), SettingsText(s));
    // The temporary file was renamed, not left beside it.
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(folder + "/yulehop")) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);

    std::string warning;
    // Reading the file back gives no warning and the same text.
    Settings read = ReadSettings(path, warning);
    EXPECT_EQ(warning, "");
    EXPECT_FALSE(read.choices.window.fullScreen);
    EXPECT_EQ(read.choices.window.width, 1000);
    EXPECT_EQ(SettingsText(read), SettingsText(s));
}

TEST_F(SettingsFile, ThatCannotBeWrittenSaysWhy) {
    std::string error;
    // /dev/null is no folder, so nothing can be made below it, and the error must name that path.
    EXPECT_FALSE(WriteSettings("/dev/null/yulehop/settings.ini", Settings{}, error));
    EXPECT_NE(error.find("/dev/null"), std::string::npos) << error;
}

// A missing file is no fault: it gives the defaults and an empty warning. Each later case sets the
// warning again.
TEST_F(SettingsFile, MissingDamagedOrOddGivesTheDefaultsAndOneWarning) {
    std::string warning;
    Settings missing = ReadSettings(path, warning);
    EXPECT_EQ(warning, "");
    EXPECT_TRUE(missing.choices.window.fullScreen);

    std::filesystem::create_directories(folder + "/yulehop");
    // The fixed seed 11 makes the 4096 random bytes the same in every run. The warning they raise
    // must be a single line starting with the path.
    std::mt19937 random(11);
    std::vector<uint8_t> bytes(4096);
    for (uint8_t& b : bytes) b = uint8_t(random());
    WriteBytes(path, bytes);
    Settings damaged = ReadSettings(path, warning);
    EXPECT_TRUE(damaged.choices.window.fullScreen);
    EXPECT_EQ(damaged.choices.window.width, 800);
    EXPECT_NE(warning.find(path + ": "), std::string::npos) << warning;
    EXPECT_NE(warning.find("not understood"), std::string::npos) << warning;
    EXPECT_EQ(warning.find('\n'), std::string::npos) << warning;

    WriteText(path, "[window]\nfullscreen = no\nwidth = wide\n");
    Settings oneBad = ReadSettings(path, warning);
    EXPECT_FALSE(oneBad.choices.window.fullScreen);
    // A single damaged line is named by its number in the exact message.
    EXPECT_EQ(warning, path + ": line 3 is not understood and is ignored");

    std::filesystem::remove(path);
    // A folder at the file's path is reported instead of being read.
    std::filesystem::create_directories(path);  // a folder where the file should be
    ReadSettings(path, warning);
    EXPECT_NE(warning.find("not a readable file"), std::string::npos) << warning;

    std::filesystem::remove(path);
    // 2 << 20 is 2 MiB of #, past the 1 MiB a settings file may have.
    WriteText(path, std::string(2 << 20, '#'));
    ReadSettings(path, warning);
    EXPECT_NE(warning.find("too large"), std::string::npos) << warning;
}

// The bytes EF BB BF before the first header are a UTF-8 byte order mark.
TEST(Settings, AByteOrderMarkIsNoDamage) {
    Settings s = ParseSettings("\xEF\xBB\xBF[window]\nfullscreen = no\nwidth = 1100\n");
    EXPECT_EQ(s.damagedLines, 0);
    EXPECT_FALSE(s.choices.window.fullScreen);
    EXPECT_EQ(s.choices.window.width, 1100);
    // One set of window lines when written back.
    std::string text = SettingsText(s);
    // width appears only once, which shows the marked [window] line was taken as the window
    // section rather than kept as an unknown line beside a fresh one.
    EXPECT_EQ(text.find("width"), text.rfind("width")) << text;
}

// The files of a folder other than those named, for "nothing stray is left".
std::vector<std::string> OtherFiles(const std::string& folder, const std::vector<std::string>& named) {
    std::vector<std::string> others;
    // The error_code form makes a missing folder yield an empty list instead of throwing, and
    // sorting keeps comparisons independent of directory order.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        if (std::find(named.begin(), named.end(), name) == named.end()) others.push_back(name);
    }
    std::sort(others.begin(), others.end());
    return others;
}

// NAME.damaged, NAME.damaged.2, ... as the k-th copy (from 0) is named.
std::string DamagedCopyName(const std::string& path, size_t k) {
    std::string name = path + ".damaged";
    // For example, k = 0 gives settings.ini.damaged and k = 2 gives settings.ini.damaged.3; no
    // name ends in .damaged.1.
    if (k > 0) name.append(".").append(std::to_string(k + 1));
    return name;
}

const char kDamaged[] = "[window]\nfullscreen = no\nwidth = 1100\nheight = 700\n\x01 broken\n[keys]\njump = X\n";

// With its damaged flag set, StoreSettings first copies the file aside to the first free name in
// DamagedCopyName order, then writes. A folder at a name counts as taken, and older copies must
// keep their contents.
TEST_F(SettingsFile, ADamagedFileIsCopiedAsideWithoutReplacingAnyCopy) {
    struct Case {
        const char* name;
        std::vector<std::string> before;  // what stands at NAME.damaged, .damaged.2, ...: "file", "folder" or ""
        const char* copiedTo;             // nullptr: no copy can be made, nothing is rewritten
    };
    // Nine names taken, .damaged up to .damaged.9, leave no free name. StoreSettings then returns
    // false, the damaged file is not rewritten, and the error says so.
    const Case cases[] = {
        {"the first copy", {}, "settings.ini.damaged"},
        {"a copy is there", {"file"}, "settings.ini.damaged.2"},
        {"a folder at the name", {"folder"}, "settings.ini.damaged.2"},
        {"the second free", {"file", "file"}, "settings.ini.damaged.3"},
        {"nine copies kept", {"file", "file", "file", "file", "file", "file", "file", "file", "file"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder + "/yulehop");
        WriteText(path, kDamaged);
        for (size_t k = 0; k < c.before.size(); ++k) {
            std::string name = DamagedCopyName(path, k);
            if (c.before[k] == "folder") std::filesystem::create_directories(name);
            else WriteText(name, "an older copy " + std::to_string(k));
        }
        std::string warning, note, error;
        Settings settings = ReadSettings(path, warning);
        ASSERT_NE(warning, "");
        bool stored = StoreSettings(path, settings, true, note, error);
        EXPECT_EQ(stored, c.copiedTo != nullptr) << error;
        for (size_t k = 0; k < c.before.size(); ++k) {
            std::string name = DamagedCopyName(path, k);
            if (c.before[k] == "file") {
                EXPECT_EQ(ReadText(name), "an older copy " + std::to_string(k));
            }
        }
        if (c.copiedTo) {
            EXPECT_EQ(ReadText(folder + "/yulehop/" + c.copiedTo), kDamaged);
            EXPECT_NE(note.find(c.copiedTo), std::string::npos) << note;
            EXPECT_EQ(ReadText(path), SettingsText(settings));
            EXPECT_NE(ReadText(path).find("width = 1100"), std::string::npos);
        } else {
            EXPECT_EQ(ReadText(path), kDamaged);  // nothing is lost
            EXPECT_NE(error.find("left as they are"), std::string::npos) << error;
        }
        // The folder holds the settings file, every entry made before, and one new copy when one
        // was made. The && true turns the pointer into 1 or 0, so the second-free case gives 1 + 2
        // + 1 = 4.
        EXPECT_EQ(OtherFiles(folder + "/yulehop", {}).size(), 1 + c.before.size() + (c.copiedTo && true));
    }
}

// WriteSettings keeps an existing file's permission bits. It writes through a link to the link's
// target and leaves the link a link. It refuses a read-only file with an error that says so,
// leaving the content untouched.
TEST_F(SettingsFile, KeepsItsModeFollowsItsLinkAndLeavesAReadOnlyFileAlone) {
    std::filesystem::create_directories(folder + "/yulehop");
    std::filesystem::create_directories(folder + "/elsewhere");
    Settings s;
    s.choices.window = WindowChoice{false, 1000, 750};
    std::string error;
    struct Case {
        const char* name;
        mode_t mode;
        bool link;
        bool written;
    };
    const Case cases[] = {
        {"shared", 0644, false, true},
        {"private", 0600, false, true},
        {"through a link", 0640, true, true},
        {"read-only", 0444, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path);
        std::string file = c.link ? folder + "/elsewhere/real.ini" : path;
        WriteText(file, "[sound]\nmusic = 40\n");
        chmod(file.c_str(), c.mode);
        // The link is relative, resolved from the yulehop folder to elsewhere/real.ini.
        if (c.link) std::filesystem::create_symlink("../elsewhere/real.ini", path);
        EXPECT_EQ(WriteSettings(path, s, error), c.written) << error;
        struct stat info {};
        ASSERT_EQ(stat(file.c_str(), &info), 0);
        // 07777 keeps only the permission, setuid, setgid and sticky bits, dropping the file type.
        EXPECT_EQ(info.st_mode & 07777, c.mode);
        EXPECT_EQ(std::filesystem::is_symlink(path), c.link);
        if (c.written) {
            EXPECT_NE(ReadText(file).find("width = 1000"), std::string::npos);
        } else {
            EXPECT_EQ(ReadText(file), "[sound]\nmusic = 40\n");
            EXPECT_NE(error.find("read-only"), std::string::npos) << error;
        }
        std::filesystem::remove(file);
    }
    // After all four cases, no temporary or other file is left in the settings folder.
    EXPECT_EQ(OtherFiles(folder + "/yulehop", {}), std::vector<std::string>{});
}

// A full disk as the writer meets it: writes past a few bytes fail.
TEST_F(SettingsFile, AFullDiskKeepsTheOldFileWhole) {
    std::filesystem::create_directories(folder + "/yulehop");
    const std::string plain = "[window]\nfullscreen = no\nwidth = 1100\nheight = 700\n";
    for (const std::string& old : {plain, std::string(kDamaged)}) {
        SCOPED_TRACE(old);
        std::filesystem::remove_all(folder + "/yulehop");
        std::filesystem::create_directories(folder + "/yulehop");
        WriteText(path, old);
        std::string warning, note, error;
        Settings settings = ReadSettings(path, warning);
        settings.choices.window.width = 1300;
        // The 200-character line makes the text longer than the 16 bytes FullDisk lets through, so
        // the write must fail partway.
        settings.keptLines.push_back(std::string(200, '#'));  // more than the disk takes
        bool stored;
        {
            // FullDisk lives only for this block, so the checks below run without it.
            FullDisk full(16);
            stored = StoreSettings(path, settings, !warning.empty(), note, error);
        }
        EXPECT_FALSE(stored);
        EXPECT_NE(error, "");
        // Whether clean or damaged, the old file stays exactly as it was, and neither a temporary
        // nor a damaged copy is left beside it.
        EXPECT_EQ(ReadText(path), old);
        EXPECT_EQ(OtherFiles(folder + "/yulehop", {"settings.ini"}), std::vector<std::string>{});
    }
}

// A separate writer program is started on the file and killed at a random moment, first by SIGTERM
// and then by SIGKILL. Whatever it managed, the file must be whole, and the next writer must clear
// anything the killed one left.
TEST_F(SettingsFile, AWriterKilledAtAnyMomentLeavesAWholeFileAndNoStrayTemporaries) {
    std::filesystem::create_directories(folder + "/yulehop");
    const std::string plain = "[window]\nfullscreen = no\nwidth = 1100\nheight = 700\n[sound]\nmusic = 30\n";
    auto written = [](const std::string& from, int width) {
        Settings s = ParseSettings(from);
        s.choices.window.width = width;
        return SettingsText(s);
    };
    // The seed 2026 makes the kill times repeat from one run of the test to the next.
    std::mt19937 random(2026);
    int runs = 0, strays = 0, copies = 0;
    const auto start = std::chrono::steady_clock::now();
    // A few hundred kills, fewer on a slow machine: the bound is on the test's
    // length, nothing is asserted about time.
    while (runs < 300 && std::chrono::steady_clock::now() - start < std::chrono::seconds(40)) {
        // Runs 0, 3, 6 and so on start from the damaged file, so some kills can land while the
        // copy aside is being made.
        const std::string old = runs % 3 == 0 ? std::string(kDamaged) : plain;
        WriteText(path, old);
        // These are the only acceptable contents: the old file untouched, or the old settings
        // written with width 1000 or 1200.
        const std::set<std::string> whole = {old, written(old, 1000), written(old, 1200)};
        pid_t child = 0;
        char* argv[] = {const_cast<char*>(YULEHOP_SETTINGS_WRITER), const_cast<char*>(path.c_str()), nullptr};
        ASSERT_EQ(posix_spawn(&child, argv[0], nullptr, nullptr, argv, environ), 0);
        // Up to 5999 microseconds pass before SIGTERM and up to 299 more before SIGKILL, so the
        // kill falls at varying points of the write.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 6000));
        kill(child, SIGTERM);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 300));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ++runs;
        // A count of 1 means the file equals exactly one of the whole versions.
        ASSERT_EQ(whole.count(ReadText(path)), 1u) << "run " << runs << ":\n" << ReadText(path);
        for (const std::string& name : OtherFiles(folder + "/yulehop", {"settings.ini"})) {
            // Names starting with settings.ini.damaged are copies and are checked whole. Anything
            // else is a temporary left by the kill, counted but not failed here.
            if (name.rfind("settings.ini.damaged", 0) == 0) {
                // A copy, when there is one, is the damaged file whole.
                EXPECT_EQ(ReadText(folder + "/yulehop/" + name), kDamaged) << name;
                std::filesystem::remove(folder + "/yulehop/" + name);
                ++copies;
            } else {
                ++strays;
            }
        }
        // The next writer clears what a killed one left.
        std::string warning, note, error;
        Settings settings = ReadSettings(path, warning);
        // A fresh write must succeed and leave only settings.ini, so any temporary from the killed
        // writer is gone afterwards.
        ASSERT_TRUE(WriteSettings(path, settings, error)) << error;
        EXPECT_EQ(OtherFiles(folder + "/yulehop", {"settings.ini"}), std::vector<std::string>{}) << "run " << runs;
    }
    std::printf("%d kills: %d left a temporary behind, %d had made the damaged copy\n", runs, strays, copies);
    // At least 50 runs must have fitted into the 40 seconds.
    EXPECT_GE(runs, 50);
}

// Files the player keeps beside the settings under names like the game's own
// temporaries once were: no writer takes them for a dead writer's leftovers,
// beside settings.ini or beside the file a linked settings.ini names.
TEST_F(SettingsFile, ThePlayersFilesBesideItAreNeverTakenForTemporaries) {
    // These are names like backups, dated files and temporaries, each written both beside
    // settings.ini and beside the link's target.
    const std::vector<std::string> players = {"settings.ini.backup", "settings.ini.202412", "settings.ini.XXXXXX",
                                              "settings.ini.tmp", "real.ini.backup", "real.ini.202412"};
    struct Case {
        const char* name;
        bool link;     // settings.ini is a link to ../elsewhere/real.ini
        bool damaged;  // the file is damaged, so a copy is kept aside first
    };
    const Case cases[] = {
        {"a plain file", false, false},
        {"a damaged file", false, true},
        {"through a link", true, false},
        {"a damaged file through a link", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder + "/yulehop");
        std::filesystem::create_directories(folder + "/elsewhere");
        const std::string file = c.link ? folder + "/elsewhere/real.ini" : path;
        WriteText(file, c.damaged ? kDamaged : "[sound]\nmusic = 40\n");
        if (c.link) std::filesystem::create_symlink("../elsewhere/real.ini", path);
        for (const std::string& where : {folder + "/yulehop/", folder + "/elsewhere/"})
            for (const std::string& name : players) WriteText(where + name, "the player's own " + name);
        std::string warning, note, error;
        Settings settings = ReadSettings(path, warning);
        settings.choices.window.width = 1234;
        // StoreSettings writes through the link when there is one, and is told the file was
        // damaged whenever reading it gave a warning.
        ASSERT_TRUE(StoreSettings(path, settings, !warning.empty(), note, error)) << error;
        EXPECT_NE(ReadText(file).find("width = 1234"), std::string::npos);
        for (const std::string& where : {folder + "/yulehop/", folder + "/elsewhere/"})
            for (const std::string& name : players) {
                // Every one of the player's files, in both folders, keeps its contents byte for
                // byte.
                EXPECT_EQ(ReadText(where + name), "the player's own " + name) << where + name;
            }
    }
}

// A huge settings file is neither read whole nor copied whole: the copy kept
// aside holds what was read, at most the 1 MiB a settings file may have.
TEST_F(SettingsFile, AHugeFileIsCopiedAsideOnlyAsFarAsItIsRead) {
    std::filesystem::create_directories(folder + "/yulehop");
    // This is 3 MiB plus 17 bytes of # after a 22-byte window section, so the file runs well past
    // the 1 MiB limit.
    const size_t huge = (3u << 20) + 17;
    WriteText(path, "[window]\nwidth = 1000\n" + std::string(huge, '#'));
    std::string warning, note, error;
    Settings settings = ReadSettings(path, warning);
    EXPECT_NE(warning.find("too large"), std::string::npos) << warning;
    ASSERT_TRUE(StoreSettings(path, settings, true, note, error)) << error;
    const std::string copy = ReadText(path + ".damaged");
    // The copy is exactly 1 << 20 = 1048576 bytes, only as far as the file was read.
    EXPECT_EQ(copy.size(), size_t(1) << 20);
    // The 24 characters are the 22 of [window], newline, width = 1000 and newline, followed by the
    // first two #.
    EXPECT_EQ(copy.substr(0, 24), "[window]\nwidth = 1000\n##");
    EXPECT_NE(note.find("settings.ini.damaged"), std::string::npos) << note;
    // The settings are still written from the part that was read, so the new file holds their
    // SettingsText.
    EXPECT_EQ(ReadText(path), SettingsText(settings));
}

// XDG_CONFIG_HOME is used only when it is set to an absolute path. Unset, empty or relative, it
// falls back to HOME plus .config, and with neither variable set the path is empty.
TEST(SettingsPath, FollowsTheXdgConfigFolderElseHome) {
    struct Case {
        const char* config;  // nullptr: unset
        const char* home;
        const char* path;
    };
    const Case cases[] = {
        {"/xdg", "/home/santa", "/xdg/yulehop/settings.ini"},
        {nullptr, "/home/santa", "/home/santa/.config/yulehop/settings.ini"},
        {"", "/home/santa", "/home/santa/.config/yulehop/settings.ini"},
        {"relative/folder", "/home/santa", "/home/santa/.config/yulehop/settings.ini"},
        {nullptr, nullptr, ""},
    };
    KeptEnvironment environment({"XDG_CONFIG_HOME", "HOME"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        if (c.config) setenv("XDG_CONFIG_HOME", c.config, 1);
        else unsetenv("XDG_CONFIG_HOME");
        if (c.home) setenv("HOME", c.home, 1);
        else unsetenv("HOME");
        EXPECT_EQ(SettingsPath(), c.path);
    }
}

}  // namespace
