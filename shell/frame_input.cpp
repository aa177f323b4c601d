#include "shell/program.h"
#include "shell/shell.h"

FrameInput NextInput(const Program& program) {
    return program.options.input ? program.options.input() : PollInput();
}

bool KeyReleased(ReleaseLatches& latches, const FrameInput& input, int code) {
    if (code < 0 || code >= kKeyCodeCount) return false;
    bool held = input.keys.held[code];
    bool released = !held && latches.sawHeld[code];
    latches.sawHeld[code] = held;
    return released;
}
