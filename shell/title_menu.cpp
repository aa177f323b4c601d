#include "platform/keyboard.h"
#include "platform/screen.h"
#include "playfield/player.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "shell/shell.h"

namespace {

constexpr int kStartRow = 180;
constexpr int kExitRow = 265;
constexpr int kMenuChannel = 8;

struct TitleMenu {
    int menuRow = kStartRow;
    bool menuKeyLatch = false;
    bool startRequested = false;
};

TitleMenu menu;

void AdvanceCursorAnimation() {
    counters.phase3 += 1;
    if (counters.phase3 == 3) counters.phase3 = 0;
    if (counters.phase3 == 0) {
        player.walkFrame += 1;
        if (player.walkFrame == 3) player.walkFrame = 0;
    }
}

void DrawCursorFigures() {
    ClipSprite(kSpriteSheet, 30 * player.walkFrame, 0, 30, 31);
    DrawSpriteKeyed(kSpriteSheet, 40, menu.menuRow);
    ClipSprite(kSpriteSheet, 30 * (player.walkFrame + 5), 0, 30, 31);
    DrawSpriteKeyed(kSpriteSheet, 380, menu.menuRow);
}

void EnterTitleMenu() {
    RegisterTitleSet();
    StartTitleMusic();
    menu.startRequested = false;
    menu.menuRow = kStartRow;
    shownScreen = ShownScreen::kTitle;
}

}  // namespace

int TitleMenuRow() { return menu.menuRow; }

void RunTitleMenu() {
    EnterTitleMenu();
    for (;;) {
        PollKeyboard();
        if (QuitRequested() || KeyReleased(kKeyEscape)) EndProgram();
        DrawSprite(kSpriteTitle, 0, 0);
        DrawSpriteKeyed(kSpriteStartItem, 90, 170);
        DrawSpriteKeyed(kSpriteExitItem, 110, 250);
        AdvanceCursorAnimation();
        bool up = KeyHeld(kKeyUp), down = KeyHeld(kKeyDown);
        if (up && !menu.menuKeyLatch) {
            menu.menuRow = kStartRow;
            menu.menuKeyLatch = true;
            PlayGameSample(kMenuChannel, kSampleTick);
        }
        if (down && !menu.menuKeyLatch) {
            menu.menuRow = kExitRow;
            menu.menuKeyLatch = true;
            PlayGameSample(kMenuChannel, kSampleTick);
        }
        if (!up && !down) menu.menuKeyLatch = false;
        if (KeyReleased(kKeyReturn)) {
            PlayGameSample(kMenuChannel, kSampleFanfare);
            if (menu.menuRow == kExitRow) EndProgram();
            menu.startRequested = true;
        }
        DrawCursorFigures();
        FlipScreen();
        if (menu.startRequested) {
            StopMusic();
            RunGame();
            EnterTitleMenu();
        }
    }
}
