// yulehop-flip-rate [SECONDS]: opens the game's screen and flips it as the
// game does, then prints how many flips each second saw. A check that the
// pacing holds 60 per second on the display at hand.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/screen.h"
#include "platform/system.h"

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    PreparePlatform();
    if (!InitSpriteService()) return 1;
    SetFrameRateLimit(60);
    if (!OpenScreen(kScreenWidth, kScreenHeight, 16, "Yulehop flip rate")) return 1;
    using Clock = std::chrono::steady_clock;
    Clock::time_point start = Clock::now();
    auto secondsSince = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    std::vector<int> perSecond(size_t(seconds + 1), 0);
    long flips = 0;
    for (;;) {
        uint16_t shade = Rgb565(int(flips % 256), 80, 160);
        std::fill(BackBuffer(), BackBuffer() + kScreenWidth * kScreenHeight, shade);
        FlipScreen();
        double elapsed = secondsSince();
        if (elapsed >= seconds) break;
        ++flips;
        perSecond[size_t(elapsed)]++;
        if (QuitRequested()) break;
    }
    double elapsed = secondsSince();
    std::printf("%ld flips in %.3f s: %.3f per second\n", flips, elapsed, double(flips) / elapsed);
    for (size_t i = 0; i + 1 < perSecond.size(); ++i) std::printf("second %zu: %d\n", i + 1, perSecond[i]);
    ShutdownPlatform();
    return 0;
}
