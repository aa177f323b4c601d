#include "levels/catalogue.h"
#include "platform/language.h"
#include "platform/system.h"
#include "platform/text.h"
#include "shell/game_state.h"
#include "shell/status_line.h"
#include "shell/text_layout.h"

namespace {

void DrawCount(const char* text, int count) { DrawText(Latin1FromUtf8(FillIn(text, {std::to_string(count)}))); }

}  // namespace

std::string CountFrame(FrameCounter& frameCounter) {
    std::string result;
    if (ClockSecond() == frameCounter.fpsSecond) {
        frameCounter.fpsFrames += 1;
    } else {
        // The frame that sees the new second reports the old count and counts itself as 0.
        result = std::to_string(frameCounter.fpsFrames);
        frameCounter.fpsFrames = 0;
    }
    frameCounter.fpsSecond = ClockSecond();
    return result;
}

void DrawStatusLine(const GameState& gameState, FrameCounter& frameCounter, int presentsLeft) {
    std::string counted = CountFrame(frameCounter);
    if (!counted.empty() && counted != frameCounter.fpsText) frameCounter.fpsText = counted;
    BeginText();
    SetTextMode(1);
    SetTextColour(225, 225, 255);
    SetTextPosition(730, 0);
    DrawText("FPS> " + frameCounter.fpsText);
    SelectFont(kFontStatus);
    SetTextColour(255, 220, 220);
    SetTextPosition(10, 10);
    // Each count has the room up to the next; the level and the presents
    // beside it share theirs up to the frame rate.
    // Room: 170 status
    DrawCount(Tr("Punkte: %d"), gameState.score);
    SetTextColour(255, 200, 70);
    SetTextPosition(180, 10);
    // Room: 160 status
    DrawCount(Tr("Leben: %d"), gameState.lives);
    SetTextPosition(340, 10);
    // Room: 120 status
    DrawCount(Tr("Level: %d"), gameState.levelIndex + 1);
    if (presentsLeft >= 0) {
        SetTextPosition(TextPositionX() + 14, 10);
        // Room: 250 status
        DrawCount(Tr("Geschenke: %d"), presentsLeft);
    }
    EndText();
}
