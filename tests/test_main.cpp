#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/system.h"
#include "support.h"

namespace {

// Fonts, rendered texts and sound opened by a test are closed as the game
// closes them, and the process's temporary files go.
struct PlatformCleanup : testing::Environment {
    void TearDown() override {
        ShutdownPlatform();
        RemoveTempFolder();
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Every test runs headless, with SDL's dummy window and sound.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Nothing a test runs may read or write the player's own settings: a
    // folder that cannot exist, unless a test points it at one of its own.
    setenv("XDG_CONFIG_HOME", "/dev/null/no-settings", 1);
    // Nor the player's own levels.
    setenv("XDG_DATA_HOME", "/dev/null/no-levels", 1);
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new PlatformCleanup);
    return RUN_ALL_TESTS();
}
