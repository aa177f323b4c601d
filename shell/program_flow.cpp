// The run from the title on: what is showing takes each frame, and what
// happens between two screens. A step draws the frame; the frame loop shows
// it; then a screen that ended hands over to the next (its set-up, music, a
// level's entry) before the next input.
#include <utility>

#include "shell/assets.h"
#include "shell/program.h"
#include "shell/options_menu.h"
#include "shell/pause.h"
#include "shell/program_flow.h"
#include "shell/title_menu.h"

namespace {

// A game ends back on the title, or with the run.
void GameOver(Program& program, ScreenEnd end) {
    if (end == ScreenEnd::kQuit) program.showing = Showing::kOver;
    else EnterTitleMenu(program);
}

void PlayGame(Program& program, ProgramFlow& flow) {
    ScreenStep over = StartGame(program, flow.game);
    if (over) GameOver(program, *over);
}

void PlayFromTitle(Program& program, ProgramFlow& flow) {
    StopMusic(program.assets);
    LeaveTitleMenu(program);
    PlayGame(program, flow);
}

void EndTitle(Program& program, ProgramFlow& flow, ScreenEnd end) {
    if (end == ScreenEnd::kQuit) {
        program.showing = Showing::kOver;
        return;
    }
    // With other packs than the ten levels installed, the player first chooses one.
    if (program.options.packs.size() > 1) {
        OpenPackChoice(program, flow.packChoice);
        return;
    }
    PlayFromTitle(program, flow);
}

void EndChoice(Program& program, ProgramFlow& flow, ScreenEnd end) {
    if (end == ScreenEnd::kQuit) {
        program.showing = Showing::kOver;
        return;
    }
    // Back on the title as it was, its music still playing, or on to the game.
    if (end == ScreenEnd::kGoOn) TakeChosenPack(program, flow.packChoice);
    program.menu.startRequested = end == ScreenEnd::kGoOn;
    program.showing = Showing::kTitle;
    if (program.menu.startRequested) PlayFromTitle(program, flow);
}

void EndImport(Program& program, ProgramFlow& flow, ScreenEnd end) {
    if (end == ScreenEnd::kQuit) program.showing = Showing::kOver;
    else if (end == ScreenEnd::kGoOn) PlayGame(program, flow);
    else EnterTitleMenu(program);
}

// A frame of the options menu over the title or the pause. Closed over the
// pause, the pause shows again or play goes on in this very frame.
bool StepOptionsOver(Program& program, ProgramFlow& flow, const FrameInput& input) {
    const bool overPause = program.showing == Showing::kOptionsOverPause;
    if (input.quitRequested) {
        flow.ended = ScreenEnd::kQuit;
        return false;
    }
    OptionsStep step = StepOptionsMenu(program, input);
    if (step == OptionsStep::kStay) return true;
    if (!overPause) {
        program.showing = Showing::kTitle;
        return false;
    }
    switch (step) {
        case OptionsStep::kClose:
            program.showing = Showing::kPause;
            ShowPauseAgain(program);
            return true;
        case OptionsStep::kResume: {
            // Weiterspielen: play goes on at once, as when the pause ends.
            program.showing = Showing::kPlay;
            ScreenFrame frame = PlayGameFrame(program, input);
            flow.ended = frame.end;
            return frame.drew;
        }
        default:
            program.showing = Showing::kPlay;
            flow.ended = ScreenEnd::kTitle;
            return false;
    }
}

}  // namespace

void BeginProgramFlow(Program& program, ProgramFlow& flow) {
    // A pack opened from the file manager: installed, then played at once if the player wants.
    if (program.options.importFile.empty()) {
        EnterTitleMenu(program);
        return;
    }
    BeginPackImport(program, flow.packImport, program.options.importFile);
}

bool StepProgram(Program& program, ProgramFlow& flow, const FrameInput& input) {
    ScreenFrame frame;
    switch (program.showing) {
        // Screens of menus alone read the keys as menus take them.
        case Showing::kPackImport: frame = StepPackImport(program, flow.packImport, ForMenus(input)); break;
        case Showing::kTitle: frame = StepTitleMenu(program, ForMenus(input)); break;
        case Showing::kPackChoice: frame = StepPackChoice(program, flow.packChoice, ForMenus(input)); break;
        case Showing::kOptionsOverTitle:
        case Showing::kOptionsOverPause: return StepOptionsOver(program, flow, input);
        case Showing::kPlay:
        case Showing::kPause:
        case Showing::kLevelError: frame = StepGame(program, flow.game, input); break;
        case Showing::kNothing:
        case Showing::kOver: return false;
    }
    if (frame.end == ScreenEnd::kOptions) {
        OpenOptionsMenu(program);
        return true;
    }
    flow.ended = frame.end;
    return frame.drew;
}

bool EndProgramFrame(Program& program, ProgramFlow& flow) {
    ScreenStep end = std::exchange(flow.ended, std::nullopt);
    switch (program.showing) {
        case Showing::kPackImport:
            if (!end) end = AnswerPackImport(program, flow.packImport);
            if (end) EndImport(program, flow, *end);
            break;
        case Showing::kTitle:
        case Showing::kOptionsOverTitle:
            if (end) EndTitle(program, flow, *end);
            break;
        case Showing::kPackChoice:
            if (end) EndChoice(program, flow, *end);
            break;
        case Showing::kPlay:
        case Showing::kPause:
        case Showing::kOptionsOverPause:
        case Showing::kLevelError:
            if (end) {
                ScreenStep over = EndGameFrame(program, flow.game, *end);
                if (over) GameOver(program, *over);
            }
            break;
        case Showing::kNothing:
        case Showing::kOver: break;
    }
    return program.showing != Showing::kOver && program.showing != Showing::kNothing;
}
