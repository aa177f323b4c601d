#include "shell/title_menu.h"

#include "drawing/panel.h"
#include "platform/screen.h"
#include "shell/assets.h"
#include "shell/frame_input.h"
#include "shell/game_state.h"
#include "shell/program.h"

namespace {

constexpr int kStartRow = 180;
constexpr int kExitRow = 265;

// One figure each side of the chosen item, facing it.
void DrawCursorFigures(const TitleMenu& menu) {
    DrawWalkingFigure(menu.walkFrame, 40, menu.menuRow);
    DrawWalkingFigure(menu.walkFrame + 5, 380, menu.menuRow);
}

}  // namespace

void EnterTitleMenu(Program& program) {
    RegisterTitleSet();
    StartTitleMusic(program.assets);
    TitleMenu& menu = program.menu;
    menu.startRequested = false;
    menu.menuRow = kStartRow;
    // The figures walk on from where Santa's steps left off.
    menu.phase3 = program.world.counters.phase3;
    menu.walkFrame = program.world.player.walkFrame;
    program.showing = Showing::kTitle;
}

// The menu's frames kept the beat going; play goes on from the same beat.
void LeaveTitleMenu(Program& program) {
    program.world.counters.phase3 = program.menu.phase3;
    program.world.player.walkFrame = program.menu.walkFrame;
}

void AdvanceCursorAnimation(TitleMenu& menu) {
    menu.phase3 += 1;
    if (menu.phase3 == 3) menu.phase3 = 0;
    if (menu.phase3 == 0) {
        menu.walkFrame += 1;
        if (menu.walkFrame == 3) menu.walkFrame = 0;
    }
}

ScreenFrame StepTitleMenu(Program& program, const FrameInput& input) {
    TitleMenu& menu = program.menu;
    ReleaseLatches& latches = program.releaseLatches;
    if (input.quitRequested) return {false, ScreenEnd::kQuit};
    if (KeyReleased(latches, input, kKeyEscape)) return {false, ScreenEnd::kQuit};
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
        // The run ends with the fanfare started and this frame never shown.
        if (menu.menuRow == kExitRow) return {false, ScreenEnd::kQuit};
        menu.startRequested = true;
    }
    DrawCursorFigures(menu);
    // The options menu opens over this frame's picture, without the notice.
    if (KeyReleased(latches, input, kKeyOptions) && !menu.startRequested) return {false, ScreenEnd::kOptions};
    DrawNotice(program.notice);
    if (menu.startRequested) return {true, ScreenEnd::kGoOn};
    return {true, std::nullopt};
}
