#include "platform/screen.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "shell/program.h"
#include "shell/shell.h"

namespace {

constexpr int kStartRow = 180;
constexpr int kExitRow = 265;
constexpr int kMenuChannel = 8;

void DrawCursorFigures(const TitleMenu& menu) {
    ClipSprite(kSpriteSheet, 30 * menu.walkFrame, 0, 30, 31);
    DrawSpriteKeyed(kSpriteSheet, 40, menu.menuRow);
    ClipSprite(kSpriteSheet, 30 * (menu.walkFrame + 5), 0, 30, 31);
    DrawSpriteKeyed(kSpriteSheet, 380, menu.menuRow);
}

void EnterTitleMenu(Program& program) {
    RegisterTitleSet();
    StartTitleMusic(program.assets);
    TitleMenu& menu = program.menu;
    menu.startRequested = false;
    menu.menuRow = kStartRow;
    // The figures walk on from where Santa's steps left off.
    menu.phase3 = program.world.counters.phase3;
    menu.walkFrame = program.world.player.walkFrame;
    program.shownScreen = ShownScreen::kTitle;
}

// The menu's frames kept the beat going; play goes on from the same beat.
void LeaveTitleMenu(Program& program) {
    program.world.counters.phase3 = program.menu.phase3;
    program.world.player.walkFrame = program.menu.walkFrame;
}

}  // namespace

void AdvanceCursorAnimation(TitleMenu& menu) {
    menu.phase3 += 1;
    if (menu.phase3 == 3) menu.phase3 = 0;
    if (menu.phase3 == 0) {
        menu.walkFrame += 1;
        if (menu.walkFrame == 3) menu.walkFrame = 0;
    }
}

void RunTitleMenu(Program& program) {
    TitleMenu& menu = program.menu;
    EnterTitleMenu(program);
    ReleaseLatches& latches = program.releaseLatches;
    for (;;) {
        FrameInput input = NextInput(program);
        if (input.quitRequested) return;
        if (program.optionsMenu.open) {
            StepOptionsMenu(program, input);
            continue;
        }
        if (KeyReleased(latches, input, kKeyEscape)) return;
        DrawSprite(kSpriteTitle, 0, 0);
        DrawSpriteKeyed(kSpriteStartItem, 90, 170);
        DrawSpriteKeyed(kSpriteExitItem, 110, 250);
        AdvanceCursorAnimation(menu);
        bool up = input.keys.held[kKeyUp], down = input.keys.held[kKeyDown];
        if (up && !menu.menuKeyLatch) {
            menu.menuRow = kStartRow;
            menu.menuKeyLatch = true;
            PlayGameSample(program.assets, kMenuChannel, kSampleTick);
        }
        if (down && !menu.menuKeyLatch) {
            menu.menuRow = kExitRow;
            menu.menuKeyLatch = true;
            PlayGameSample(program.assets, kMenuChannel, kSampleTick);
        }
        if (!up && !down) menu.menuKeyLatch = false;
        if (KeyReleased(latches, input, kKeyReturn)) {
            PlayGameSample(program.assets, kMenuChannel, kSampleFanfare);
            if (menu.menuRow == kExitRow) return;
            menu.startRequested = true;
        }
        DrawCursorFigures(menu);
        if (KeyReleased(latches, input, kKeyOptions) && !menu.startRequested) {
            OpenOptionsMenu(program, false);
            continue;
        }
        DrawNotice(program.notice);
        FlipScreen();
        // With other packs than the ten levels installed, the player first chooses one.
        if (menu.startRequested && program.options.packs.size() > 1) {
            ScreenEnd choice = ChoosePack(program);
            if (choice == ScreenEnd::kQuit) return;
            menu.startRequested = choice == ScreenEnd::kGoOn;
            program.shownScreen = ShownScreen::kTitle;
        }
        if (menu.startRequested) {
            StopMusic(program.assets);
            LeaveTitleMenu(program);
            if (RunGame(program) == ScreenEnd::kQuit) return;
            EnterTitleMenu(program);
        }
    }
}
