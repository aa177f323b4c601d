// The window opens as chosen and reports its mode and size for the settings.
#include <gtest/gtest.h>

#include <cstdlib>

#include "assets/embedded_assets.h"
#include "platform/picture.h"
#include "platform/flip.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "support.h"

namespace {

TEST(WindowSetup, OpensAsChosenAndReportsItsModeAndWindowSize) {
    struct Case {
        WindowChoice start;
        WindowChoice reported;
    };
    const Case cases[] = {
        {{false, 900, 700}, {false, 900, 700}},
        {{true, 1000, 700}, {true, 1000, 700}},  // full screen keeps the size it has as a window
        {{false, 100, 50}, {false, kSmallestWindowWidth, kSmallestWindowHeight}},
    };
    ASSERT_EQ(InitSpriteService(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start.fullScreen << " " << c.start.width << "x" << c.start.height);
        SetWindowStart(c.start);
        EmbeddedAsset icon = FindAsset("icon_64.png");
        SetWindowIconPng(icon.data, icon.length);
        ASSERT_EQ(OpenScreen("Yulehop"), 1);
        WindowChoice now = CurrentWindowChoice();
        EXPECT_EQ(now.fullScreen, c.reported.fullScreen);
        EXPECT_EQ(now.width, c.reported.width);
        EXPECT_EQ(now.height, c.reported.height);
        EXPECT_EQ(WindowStart().fullScreen, c.start.fullScreen);
        FlipScreen();
        CloseScreen();
    }
    // Once the window is gone the last known choice still stands.
    EXPECT_EQ(CurrentWindowChoice().width, kSmallestWindowWidth);
}

// The game takes no typed text, so the video system starts without the
// compose table; whatever the player had set is there again afterwards, for
// anything the game starts.
TEST(WindowSetup, StartingWithoutTypedTextLeavesThePlayersComposeSetting) {
    KeptEnvironment environment({"XCOMPOSEFILE"});
    const char* const settings[] = {nullptr, "/home/player/.XCompose"};
    DoWithoutTypedText();
    for (const char* setting : settings) {
        SCOPED_TRACE(setting ? setting : "unset");
        if (setting) setenv("XCOMPOSEFILE", setting, 1);
        else unsetenv("XCOMPOSEFILE");
        ASSERT_EQ(InitSpriteService(), 1);
        const char* after = std::getenv("XCOMPOSEFILE");
        if (setting) {
            ASSERT_NE(after, nullptr);
            EXPECT_STREQ(after, setting);
        } else {
            EXPECT_EQ(after, nullptr);
        }
        ShutdownPlatform();
    }
}

TEST(WindowSetup, IconIsARoundPictureOnTransparency) {
    EmbeddedAsset asset = FindAsset("icon_64.png");
    ASSERT_NE(asset.data, nullptr);
    AlphaPicture icon;
    std::string error;
    ASSERT_TRUE(DecodePngWithAlpha(asset.data, asset.length, icon, error)) << error;
    ASSERT_EQ(icon.width, 64);
    ASSERT_EQ(icon.height, 64);
    auto alpha = [&](int x, int y) { return icon.rgba[(size_t(y) * 64 + x) * 4 + 3]; };
    for (int corner : {0, 63}) {
        EXPECT_EQ(alpha(corner, 0), 0);
        EXPECT_EQ(alpha(corner, 63), 0);
    }
    EXPECT_EQ(alpha(32, 32), 255);
    EXPECT_FALSE(DecodePngWithAlpha(asset.data, 20, icon, error));
    EXPECT_FALSE(DecodePngWithAlpha(nullptr, 0, icon, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
