#include "platform/system.h"
#include "platform/text.h"
#include "shell/game_state.h"
#include "shell/status_line.h"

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
    DrawText("Punkte: " + std::to_string(gameState.score));
    SetTextColour(255, 200, 70);
    SetTextPosition(180, 10);
    DrawText("Leben: " + std::to_string(gameState.lives));
    SetTextPosition(340, 10);
    DrawText("Level: " + std::to_string(gameState.levelIndex + 1));
    if (presentsLeft >= 0) {
        SetTextPosition(TextPositionX() + 14, 10);
        DrawText("Geschenke: " + std::to_string(presentsLeft));
    }
    EndText();
}
