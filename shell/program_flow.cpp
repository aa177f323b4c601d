// The run from the title on: which screen has the frames, and what happens
// between two screens. Each step is one frame; a screen's end and the next
// screen's set-up happen in the frame that ended it, before the next input.
#include "shell/assets.h"
#include "shell/program.h"
#include "shell/shell.h"

namespace {

void GoToTitle(Program& program, ProgramFlow& flow) {
    EnterTitleMenu(program);
    flow.screen = ProgramScreen::kTitle;
}

// A game ends back on the title, or with the run.
void GameOver(Program& program, ProgramFlow& flow, ScreenEnd end) {
    if (end == ScreenEnd::kQuit) flow.screen = ProgramScreen::kOver;
    else GoToTitle(program, flow);
}

void PlayGame(Program& program, ProgramFlow& flow) {
    flow.screen = ProgramScreen::kGame;
    ScreenStep over = StartGame(program, flow.game);
    if (over) GameOver(program, flow, *over);
}

void PlayFromTitle(Program& program, ProgramFlow& flow) {
    StopMusic(program.assets);
    LeaveTitleMenu(program);
    PlayGame(program, flow);
}

void StepTitle(Program& program, ProgramFlow& flow, const FrameInput& input) {
    ScreenStep end = StepTitleMenu(program, input);
    if (!end) return;
    if (*end == ScreenEnd::kQuit) {
        flow.screen = ProgramScreen::kOver;
        return;
    }
    // With other packs than the ten levels installed, the player first chooses one.
    if (program.options.packs.size() > 1) {
        OpenPackChoice(program, flow.packChoice);
        flow.screen = ProgramScreen::kPackChoice;
        return;
    }
    PlayFromTitle(program, flow);
}

void StepChoice(Program& program, ProgramFlow& flow, const FrameInput& input) {
    ScreenStep end = StepPackChoice(program, flow.packChoice, input);
    if (!end) return;
    if (*end == ScreenEnd::kQuit) {
        flow.screen = ProgramScreen::kOver;
        return;
    }
    // Back on the title as it was, its music still playing, or on to the game.
    program.menu.startRequested = *end == ScreenEnd::kGoOn;
    program.shownScreen = ShownScreen::kTitle;
    flow.screen = ProgramScreen::kTitle;
    if (program.menu.startRequested) PlayFromTitle(program, flow);
}

void StepImport(Program& program, ProgramFlow& flow, const FrameInput& input) {
    ScreenStep end = StepPackImport(program, flow.packImport, input);
    if (!end) return;
    if (*end == ScreenEnd::kQuit) flow.screen = ProgramScreen::kOver;
    else if (*end == ScreenEnd::kGoOn) PlayGame(program, flow);
    else GoToTitle(program, flow);
}

}  // namespace

void BeginProgramFlow(Program& program, ProgramFlow& flow) {
    // A pack opened from the file manager: installed, then played at once if the player wants.
    if (program.options.importFile.empty()) {
        GoToTitle(program, flow);
        return;
    }
    BeginPackImport(program, flow.packImport, program.options.importFile);
    flow.screen = ProgramScreen::kPackImport;
}

bool StepProgram(Program& program, ProgramFlow& flow, const FrameInput& input) {
    switch (flow.screen) {
        // Screens of menus alone read the keys as menus take them.
        case ProgramScreen::kPackImport: StepImport(program, flow, ForMenus(input)); break;
        case ProgramScreen::kTitle: StepTitle(program, flow, ForMenus(input)); break;
        case ProgramScreen::kPackChoice: StepChoice(program, flow, ForMenus(input)); break;
        case ProgramScreen::kGame: {
            ScreenStep end = StepGame(program, flow.game, input);
            if (end) GameOver(program, flow, *end);
            break;
        }
        case ProgramScreen::kOver: break;
    }
    return flow.screen != ProgramScreen::kOver;
}
