// Game controllers through SDL's game-controller API: every controller
// plugged in steers Santa, and what it holds reaches the game as the same
// key codes the keyboard gives (keyboard.h). Controllers come and go while
// the game runs; one unplugged lets go of everything it held.
#pragma once
#include <string>
#include <vector>

#include "key_bindings.h"

// SDL's own mapping database plus, when the file exists, the player's
// gamecontrollerdb.txt (mappingsFile; empty for none). Returns 0 when the
// controller system cannot run; the game then plays by keyboard alone.
int InitGamepads(const std::string& mappingsFile);
void ShutdownGamepads();
int GamepadCount();

// Which buttons give which game key, as the [controller] section's lines say
// ("jump = a, x", SDL's button names: a b x y back guide start leftstick
// rightstick leftshoulder rightshoulder dpup dpdown dpleft dpright). Starts
// from the usual buttons; a line naming an unknown game key or button, or a
// button taken already, is left out and the list says why. A game key a line
// rebinds loses its usual buttons.
std::vector<std::string> BindPadButtons(const std::vector<KeyBindingLine>& lines);
// The game keys a controller gives, in the options menu's order (all but mute).
std::vector<std::string> PadGameKeyNames();
// The buttons that give a game key now, and those it has when nothing is
// rebound, by SDL's names, in SDL's order of buttons.
std::vector<std::string> ButtonsOfGameKey(const std::string& gameKey);
std::vector<std::string> UsualButtonsOf(const std::string& gameKey);

// How players know a controller's buttons: by the marks its maker prints
// on them where SDL can tell the kind of controller, else by their places.
enum class PadKind {
    kGeneric,
    kXbox360,
    kXbox,  // One and Series
    kPlayStation3,
    kPlayStation4,
    kPlayStation5,
    kSwitch,         // SDL gives the buttons by their places: its "a" is the lower one, printed B
    kSwitchByLabel,  // SDL gives the buttons by their prints: its "a" is the one printed A
};
// The kind of the first controller plugged in; kGeneric for none.
PadKind PluggedPadKind();
// A button, by SDL's name ("a", "dpleft"), as players of that kind of
// controller call it, in the spoken language (UTF-8); a name SDL does not
// have stays as it is.
std::string PadButtonLabel(const std::string& sdlName, PadKind kind);

union SDL_Event;
// The window's event pump hands every event here first; true when it was a
// controller's.
bool TakeGamepadEvent(const SDL_Event& event);

// A controller's buttons and axes, numbered as SDL numbers them.
enum class PadButton {
    kA = 0, kB, kX, kY, kBack, kGuide, kStart, kLeftStick, kRightStick,
    kLeftShoulder, kRightShoulder, kDpadUp, kDpadDown, kDpadLeft, kDpadRight,
};
enum class PadAxis { kLeftX = 0, kLeftY, kRightX, kRightY, kTriggerLeft, kTriggerRight };

// For tests: a virtual controller with every standard button and axis,
// plugged in like a real one, that SDL takes for the kind given (by a maker's
// USB ids). Returns its handle, or -1 (with SDL's reason in error) when this
// SDL cannot make one.
int AttachVirtualPad(std::string& error, PadKind looksLike = PadKind::kGeneric);
void DetachVirtualPad(int pad);
void SetVirtualPadButton(int pad, PadButton button, bool down);
void SetVirtualPadAxis(int pad, PadAxis axis, int value);
