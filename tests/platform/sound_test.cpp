// The music is rendered on the audio thread while the game replaces it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "assets/embedded_assets.h"
#include "platform/sound.h"

namespace {

void ReplaceTheMusicWhileItPlays() {
    if (!OpenSound()) std::_Exit(2);
    const EmbeddedAsset songs[] = {FindAsset("title.mod"), FindAsset("game.xm")};
    for (int i = 0; i < 250; ++i) {
        const EmbeddedAsset& song = songs[i % 2];
        int handle = MusicLoad(song.data, song.length);
        if (handle == 0) std::_Exit(3);
        MusicPlay(handle);
        MusicSetMasterVolume(handle, 128 + i);
        std::this_thread::sleep_for(std::chrono::milliseconds(i % 5));
    }
    std::_Exit(0);
}

// Each new module frees the one before, which the audio thread may be
// rendering just then: it must wait until that block is done. (A freed module
// read by the renderer is what AddressSanitizer reports here.) Run in a child,
// as the sound system's own start leaves allocations the leak check counts.
TEST(Music, ModulesReplacedWhilePlayingAreNeverRenderedOnceFreed) {
    EXPECT_EXIT(ReplaceTheMusicWhileItPlays(), testing::ExitedWithCode(0), "");
}

}  // namespace
