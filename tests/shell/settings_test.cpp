// The settings file: what is read from it, what a damaged one gives, what is
// written back and how, and where it lives.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "shell/settings.h"
#include "support.h"

namespace {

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
        EXPECT_EQ(s.window.fullScreen, c.fullScreen);
        EXPECT_EQ(s.window.width, c.width);
        EXPECT_EQ(s.window.height, c.height);
        EXPECT_EQ(s.damagedLines, c.damaged);
        EXPECT_EQ(s.firstDamagedLine, c.firstDamaged);
    }
}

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
        EXPECT_EQ(s.renderer, c.renderer);
        EXPECT_EQ(s.damagedLines, c.damaged);
        if (c.damaged == 0 && std::string(c.text).find("[window]\nrenderer") != std::string::npos) {
            EXPECT_NE(SettingsText(s).find(std::string(c.text).substr(9)), std::string::npos);
        }
    }
}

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
        EXPECT_EQ(s.musicVolume, c.music);
        EXPECT_EQ(s.soundVolume, c.sounds);
        EXPECT_EQ(s.damagedLines, c.damaged);
        std::vector<std::string> keys;
        for (const KeyBindingLine& k : s.keyBindings) keys.push_back(k.gameKey + "=" + k.keyNames + "@" + std::to_string(k.line));
        EXPECT_EQ(keys, c.keys);
        // What the player wrote in [sound] and [keys] is written back as it was.
        if (c.damaged == 0 && std::string(c.text).rfind("[window]", 0) != 0) {
            EXPECT_NE(SettingsText(s).find(c.text), std::string::npos);
        }
    }
}

TEST(Settings, WritesBackWhatItDoesNotKnowAndDropsWhatIsDamaged) {
    struct Case {
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {"",
         "# Yulehop's settings. The game writes this file when it ends.\n[window]\nfullscreen = yes\nwidth = 800\n"
         "height = 600\n"},
        {"renderer = opengl\n[sound]\nvolume = 7\n\n[window]\n# mine\nwidth = 900\nmaximised = no\n[keys]\njump=Space\n",
         "renderer = opengl\n[sound]\nvolume = 7\n\n[window]\nfullscreen = yes\nwidth = 900\nheight = 600\n# mine\n"
         "maximised = no\n[keys]\njump=Space\n"},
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
        s.window = WindowChoice{c.stored, 800, 600};
        RememberWindow(s, WindowChoice{c.atStart, 800, 600}, WindowChoice{c.now, 1200, 900});
        EXPECT_EQ(s.window.fullScreen, c.remembered);
        EXPECT_EQ(s.window.width, 1200);
        EXPECT_EQ(s.window.height, 900);
    }
}

struct SettingsFile : testing::Test {
    std::string folder = TempPath("config_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::string path = folder + "/yulehop/settings.ini";
};

TEST_F(SettingsFile, IsWrittenWholeIntoAFolderItMakes) {
    Settings s;
    s.window = WindowChoice{false, 1000, 750};
    s.keptLines = {"[keys]", "jump = Space"};
    std::string error;
    ASSERT_TRUE(WriteSettings(path, s, error)) << error;
    EXPECT_EQ(ReadText(path), SettingsText(s));
    // The temporary file was renamed, not left beside it.
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(folder + "/yulehop")) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);

    std::string warning;
    Settings read = ReadSettings(path, warning);
    EXPECT_EQ(warning, "");
    EXPECT_FALSE(read.window.fullScreen);
    EXPECT_EQ(read.window.width, 1000);
    EXPECT_EQ(SettingsText(read), SettingsText(s));
}

TEST_F(SettingsFile, ThatCannotBeWrittenSaysWhy) {
    std::string error;
    EXPECT_FALSE(WriteSettings("/dev/null/yulehop/settings.ini", Settings{}, error));
    EXPECT_NE(error.find("/dev/null"), std::string::npos) << error;
}

TEST_F(SettingsFile, MissingDamagedOrOddGivesTheDefaultsAndOneWarning) {
    std::string warning;
    Settings missing = ReadSettings(path, warning);
    EXPECT_EQ(warning, "");
    EXPECT_TRUE(missing.window.fullScreen);

    std::filesystem::create_directories(folder + "/yulehop");
    std::mt19937 random(11);
    std::vector<uint8_t> bytes(4096);
    for (uint8_t& b : bytes) b = uint8_t(random());
    WriteBytes(path, bytes);
    Settings damaged = ReadSettings(path, warning);
    EXPECT_TRUE(damaged.window.fullScreen);
    EXPECT_EQ(damaged.window.width, 800);
    EXPECT_NE(warning.find(path + ": "), std::string::npos) << warning;
    EXPECT_NE(warning.find("not understood"), std::string::npos) << warning;
    EXPECT_EQ(warning.find('\n'), std::string::npos) << warning;

    WriteText(path, "[window]\nfullscreen = no\nwidth = wide\n");
    Settings oneBad = ReadSettings(path, warning);
    EXPECT_FALSE(oneBad.window.fullScreen);
    EXPECT_EQ(warning, path + ": line 3 is not understood and is ignored");

    std::filesystem::remove(path);
    std::filesystem::create_directories(path);  // a folder where the file should be
    ReadSettings(path, warning);
    EXPECT_NE(warning.find("not a readable file"), std::string::npos) << warning;

    std::filesystem::remove(path);
    WriteText(path, std::string(2 << 20, '#'));
    ReadSettings(path, warning);
    EXPECT_NE(warning.find("too large"), std::string::npos) << warning;
}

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
