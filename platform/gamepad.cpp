/*
 * Tracks the plugged game controllers through SDL and turns their buttons and left stick into held
 * key codes for the keyboard layer. Controller events reach TakeGamepadEvent, which updates a
 * Pad's buttons or stick and then has TellKeyboard rebuild the whole held set from every pad and
 * hand it to NoteControllerKeys. Which button gives which game key comes from BindPadButtons; that
 * table is first built from the usual buttons if nothing has bound it before it is read. The file
 * also names buttons the way each controller family prints them, and attaches virtual controllers
 * that callers drive by a handle. ShutdownGamepads closes everything and clears every held code.
 */
#include "gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "event_pump.h"
#include "files/file_calls.h"
#include "files/whole_file.h"
#include "key_bindings.h"
#include "keyboard.h"
#include "language.h"

namespace {

// About a quarter of the stick's travel: worn sticks rest well inside it.
constexpr int kDeadZone = 8000;

// One opened controller: its SDL handle, the instance id that events name it by, each button's
// last state, and the raw left stick axes in SDL's signed 16-bit range.
struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    // Indexed by SDL's button number, and set and cleared by button events.
    bool button[SDL_CONTROLLER_BUTTON_MAX] = {};
    // Negative means left for X and up for Y, as TellKeyboard reads them.
    int stickX = 0;
    int stickY = 0;
};

// Module-wide state: open guards against a second init or a shutdown without init, and pads holds
// each opened controller in the order it was added.
struct Gamepads {
    bool open = false;
    std::vector<Pad> pads;
    std::vector<SDL_Joystick*> virtualPads;  // index is the handle; null once detached
};

// The process's one set of controllers; ShutdownGamepads resets it to these defaults.
Gamepads gamepads;

// Each game key's usual buttons, by SDL's names for them. The left stick
// always walks and moves the menus besides.
struct PadGameKey {
    const char* name;
    // Up to two buttons; kNone fills a slot that is not used.
    std::array<SDL_GameControllerButton, 2> usual;
};

// SDL's invalid button marks an empty slot in usual.
constexpr SDL_GameControllerButton kNone = SDL_CONTROLLER_BUTTON_INVALID;
// A position in this table is what PadBindings::keyOf stores, and FindPadGameKey maps a binding
// line's name to it; up is given by B as well as by the dpad.
constexpr PadGameKey kPadGameKeys[] = {
    {"left", {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kNone}},
    {"right", {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kNone}},
    {"up", {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_B}},
    {"down", {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kNone}},
    {"jump", {SDL_CONTROLLER_BUTTON_A, kNone}},
    {"enter", {SDL_CONTROLLER_BUTTON_START, kNone}},
    {"escape", {SDL_CONTROLLER_BUTTON_BACK, kNone}},
    {"next_level", {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kNone}},
    {"previous_level", {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kNone}},
    {"pause", {SDL_CONTROLLER_BUTTON_GUIDE, kNone}},
    {"options", {SDL_CONTROLLER_BUTTON_Y, kNone}},
};

// Which game key (index into kPadGameKeys) each button gives, or -1.
struct PadBindings {
    // False until BindPadButtons first runs; readers then call it with no lines, so the usual
    // buttons apply.
    bool made = false;
    std::array<int, SDL_CONTROLLER_BUTTON_MAX> keyOf{};
};

PadBindings padBindings;

// Linear search by exact, case-sensitive name; -1 when no game key has it.
int FindPadGameKey(const std::string& name) {
    for (size_t k = 0; k < std::size(kPadGameKeys); ++k)
        if (name == kPadGameKeys[k].name) return int(k);
    return -1;
}

// Strips only spaces and tabs at both ends and lowers only ASCII letters, so " DPUp " becomes
// "dpup" for SDL's name lookup.
std::string TrimmedLower(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// Goes from an SDL button, through the name of the game key bound to it, to the keyboard layer's
// code by GameCodeOfName; gives -1 for an unbound or out-of-range button.
int CodeOfButton(int button) {
    // Binding on first use gives the usual buttons when no binding lines were ever given.
    if (!padBindings.made) BindPadButtons({});
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX || padBindings.keyOf[size_t(button)] < 0) return -1;
    return GameCodeOfName(kPadGameKeys[padBindings.keyOf[size_t(button)]].name);
}

// Rebuilds the held set from every pad on each change instead of noting single presses, so a code
// held on two pads stays held until both let go.
void TellKeyboard() {
    bool held[kKeyCodeCount] = {};
    for (const Pad& pad : gamepads.pads) {
        for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
            int code = CodeOfButton(button);
            if (pad.button[button] && code >= 0) held[code] = true;
        }
        // The dead zone is strict: a stick at -9000 holds left, but one at exactly -8000 does not.
        if (pad.stickX < -kDeadZone) held[kKeyLeft] = true;
        if (pad.stickX > kDeadZone) held[kKeyRight] = true;
        if (pad.stickY < -kDeadZone) held[kKeyUp] = true;
        if (pad.stickY > kDeadZone) held[kKeyDown] = true;
    }
    NoteControllerKeys(held);
}

// Null when no opened pad has the id, for example for events of a device that never opened.
Pad* FindPad(SDL_JoystickID id) {
    for (Pad& pad : gamepads.pads)
        if (pad.id == id) return &pad;
    return nullptr;
}

// deviceIndex is SDL's device index, not the instance id; a controller that fails to open is
// dropped without a message.
void AddPad(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // Plugged in before start-up, a controller is reported once by the scan and may be again by an event.
    if (FindPad(id)) {
        SDL_GameControllerClose(controller);
        return;
    }
    Pad pad;
    pad.controller = controller;
    pad.id = id;
    // The list owns the SDL handle from here on; RemovePad or ShutdownGamepads closes it.
    gamepads.pads.push_back(pad);
}

// Closes and drops the pad, then tells the keyboard again so the buttons it held are let go; an
// unknown id does nothing.
void RemovePad(SDL_JoystickID id) {
    for (size_t i = 0; i < gamepads.pads.size(); ++i) {
        if (gamepads.pads[i].id != id) continue;
        SDL_GameControllerClose(gamepads.pads[i].controller);
        gamepads.pads.erase(gamepads.pads.begin() + long(i));
        TellKeyboard();
        return;
    }
}

// SDL's whole community database is a few hundred kilobytes; a file far
// larger is not a mapping file, and is not read into memory at all.
constexpr size_t kLargestMappingsFile = 4 << 20;

// Read through files/, so a path with an umlaut in it (the player's own
// folder on Windows) is found, and handed to SDL from memory. How many
// mappings it gave is told, so a player sees the file was found.
void AddMappings(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string error;
    // On failure the reason is printed and no mappings are added.
    if (!ReadFileCapped(path, kLargestMappingsFile, bytes, error)) {
        std::fprintf(stderr, "Yulehop: %s\n", error.c_str());
        return;
    }
    // A file over the cap is refused whole rather than handed to SDL cut short.
    if (bytes.size() > kLargestMappingsFile) {
        std::fprintf(stderr,
                     "Yulehop: %s: larger than %zu bytes, far too large for controller mappings; it is not read\n",
                     path.c_str(), kLargestMappingsFile);
        return;
    }
    // An empty file adds nothing and prints nothing.
    if (bytes.empty()) return;
    // The final 1 lets SDL free the memory stream it reads from; a negative count is SDL's failure
    // and is reported with SDL's error text.
    int added = SDL_GameControllerAddMappingsFromRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    if (added < 0) std::fprintf(stderr, "Yulehop: %s: %s\n", path.c_str(), SDL_GetError());
    else std::fprintf(stderr, "Yulehop: %s: %d controller mappings read\n", path.c_str(), added);
}

}  // namespace

// Returns 1 when controllers are usable, including when they are already open, and 0 when SDL's
// controller subsystem fails to start. The mapping file is read before the scan, so joysticks it
// describes already count as controllers there.
int InitGamepads(const std::string& mappingsFile) {
    if (gamepads.open) return 1;
    // open stays false on this path, so a later call tries again.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return 0;
    std::error_code ec;
    // A missing or non-regular file is skipped without a message; the error_code overload keeps
    // the check from throwing.
    if (!mappingsFile.empty() && std::filesystem::is_regular_file(PathFromUtf8(mappingsFile), ec)) AddMappings(mappingsFile);
    gamepads.open = true;
    // These are the controllers plugged in before start-up; AddPad drops any that an event reports
    // a second time.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) AddPad(i);
    return 1;
}

// Does nothing unless InitGamepads succeeded. The reset below forgets pads and virtual pad
// handles, but padBindings is kept.
void ShutdownGamepads() {
    if (!gamepads.open) return;
    for (Pad& pad : gamepads.pads) SDL_GameControllerClose(pad.controller);
    // Detached before the reset, which would lose the handles.
    for (size_t i = 0; i < gamepads.virtualPads.size(); ++i) DetachVirtualPad(int(i));
    gamepads = Gamepads{};
    // Everything released, so a button held at shutdown does not stay held in the keyboard layer.
    bool none[kKeyCodeCount] = {};
    NoteControllerKeys(none);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int GamepadCount() { return int(gamepads.pads.size()); }

// True for each controller event type listed, even when its pad is unknown; false for any other
// event.
bool TakeGamepadEvent(const SDL_Event& event) {
    switch (event.type) {
        // ADDED carries a device index and REMOVED an instance id, which is what AddPad and
        // RemovePad each take.
        case SDL_CONTROLLERDEVICEADDED: AddPad(event.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: RemovePad(event.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad* pad = FindPad(event.cbutton.which);
            // The bound check keeps a button number past the table out of pad->button.
            if (pad && event.cbutton.button < SDL_CONTROLLER_BUTTON_MAX) {
                pad->button[event.cbutton.button] = event.type == SDL_CONTROLLERBUTTONDOWN;
                // Only presses note a name; releases only update the held state.
                if (event.type == SDL_CONTROLLERBUTTONDOWN)
                    NotePadButtonName(SDL_GameControllerGetStringForButton(SDL_GameControllerButton(event.cbutton.button)));
                TellKeyboard();
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Pad* pad = FindPad(event.caxis.which);
            // Only the left stick is kept; other axes still call TellKeyboard, which then reports
            // the same held set again.
            if (pad && event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad->stickX = event.caxis.value;
            if (pad && event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad->stickY = event.caxis.value;
            if (pad) TellKeyboard();
            return true;
        }
        default: return false;
    }
}

namespace {

// Each button's names by the four families of controllers, in SDL's order of
// buttons; the dpad has no marks of its own anywhere.
struct ButtonNames {
    const char* generic;
    const char* xbox;
    const char* playStation;
    const char* nintendo;  // by place: SDL's "a" is the lower button
};
// The buttons' own marks (A, L1, View) stay as printed; the names of buttons
// by their place, and the marks that are words, are the game's own and are
// translated where they are shown.
// Room: 290 panel
constexpr const char* kLowerButton = TrLater("untere Taste");
// Room: 290 panel
constexpr const char* kRightButton = TrLater("rechte Taste");
// Room: 290 panel
constexpr const char* kLeftButton = TrLater("linke Taste");
// Room: 290 panel
constexpr const char* kUpperButton = TrLater("obere Taste");
// Room: 290 panel
constexpr const char* kCross = TrLater("Kreuz");
// Room: 290 panel
constexpr const char* kCircle = TrLater("Kreis");
// Room: 290 panel
constexpr const char* kSquare = TrLater("Quadrat");
// Room: 290 panel
constexpr const char* kTriangle = TrLater("Dreieck");
// Room: 290 panel
constexpr const char* kMiddleLeft = TrLater("Mitteltaste links");
// Room: 290 panel
constexpr const char* kHomeButton = TrLater("Home-Taste");
// Room: 290 panel
constexpr const char* kXboxButton = TrLater("Xbox-Taste");
// Room: 290 panel
constexpr const char* kPsButton = TrLater("PS-Taste");
// Room: 290 panel
constexpr const char* kMiddleRight = TrLater("Mitteltaste rechts");
// Room: 290 panel
constexpr const char* kLeftStick = TrLater("linker Stick gedrückt");
// Room: 290 panel
constexpr const char* kRightStick = TrLater("rechter Stick gedrückt");
// Room: 290 panel
constexpr const char* kLeftShoulder = TrLater("Schultertaste links");
// Room: 290 panel
constexpr const char* kRightShoulder = TrLater("Schultertaste rechts");
// Room: 290 panel
constexpr const char* kDpadUp = TrLater("Steuerkreuz hoch");
// Room: 290 panel
constexpr const char* kDpadDown = TrLater("Steuerkreuz runter");
// Room: 290 panel
constexpr const char* kDpadLeft = TrLater("Steuerkreuz links");
// Room: 290 panel
constexpr const char* kDpadRight = TrLater("Steuerkreuz rechts");
// Room: 290 panel
constexpr const char* kExtraButton = TrLater("Zusatztaste");
// Room: 290 panel
constexpr const char* kMicrophoneButton = TrLater("Mikrofontaste");
// Room: 290 panel
constexpr const char* kCaptureButton = TrLater("Aufnahmetaste");
// Room: 290 panel
constexpr const char* kPaddle1 = TrLater("Paddel 1");
// Room: 290 panel
constexpr const char* kPaddle2 = TrLater("Paddel 2");
// Room: 290 panel
constexpr const char* kPaddle3 = TrLater("Paddel 3");
// Room: 290 panel
constexpr const char* kPaddle4 = TrLater("Paddel 4");
// Room: 290 panel
constexpr const char* kGuideButton = TrLater("Guide-Taste");
// Indexed by SDL's button number, one row per button, as the assert below checks; entries that are
// TrLater constants are translated where they are shown.
constexpr ButtonNames kButtonNames[] = {
    {kLowerButton, "A", kCross, "B"},
    {kRightButton, "B", kCircle, "A"},
    {kLeftButton, "X", kSquare, "Y"},
    {kUpperButton, "Y", kTriangle, "X"},
    {kMiddleLeft, "View", "Share", "Minus"},
    {kHomeButton, kXboxButton, kPsButton, "Home"},
    {kMiddleRight, "Menu", "Options", "Plus"},
    {kLeftStick, "LS", "L3", kLeftStick},
    {kRightStick, "RS", "R3", kRightStick},
    {kLeftShoulder, "LB", "L1", "L"},
    {kRightShoulder, "RB", "R1", "R"},
    {kDpadUp, kDpadUp, kDpadUp, kDpadUp},
    {kDpadDown, kDpadDown, kDpadDown, kDpadDown},
    {kDpadLeft, kDpadLeft, kDpadLeft, kDpadLeft},
    {kDpadRight, kDpadRight, kDpadRight, kDpadRight},
    {kExtraButton, "Share", kMicrophoneButton, kCaptureButton},
    {kPaddle1, "P1", kPaddle1, kPaddle1},
    {kPaddle2, "P2", kPaddle2, kPaddle2},
    {kPaddle3, "P3", kPaddle3, kPaddle3},
    {kPaddle4, "P4", kPaddle4, kPaddle4},
    {"Touchpad", "Touchpad", "Touchpad", "Touchpad"},
};
static_assert(std::size(kButtonNames) == SDL_CONTROLLER_BUTTON_MAX, "a name for every button SDL knows");

// Where a kind's marks differ from its family's.
struct OwnName {
    PadKind kind;
    SDL_GameControllerButton button;
    const char* name;
};
// Checked before kButtonNames, so these win for their kind; a kind with no entry for a button uses
// its family's column.
constexpr OwnName kOwnNames[] = {
    {PadKind::kXbox360, SDL_CONTROLLER_BUTTON_BACK, "Back"},
    {PadKind::kXbox360, SDL_CONTROLLER_BUTTON_START, "Start"},
    {PadKind::kXbox360, SDL_CONTROLLER_BUTTON_GUIDE, kGuideButton},
    {PadKind::kPlayStation3, SDL_CONTROLLER_BUTTON_BACK, "Select"},
    {PadKind::kPlayStation3, SDL_CONTROLLER_BUTTON_START, "Start"},
    {PadKind::kPlayStation5, SDL_CONTROLLER_BUTTON_BACK, "Create"},
    {PadKind::kSwitchByLabel, SDL_CONTROLLER_BUTTON_A, "A"},
    {PadKind::kSwitchByLabel, SDL_CONTROLLER_BUTTON_B, "B"},
    {PadKind::kSwitchByLabel, SDL_CONTROLLER_BUTTON_X, "X"},
    {PadKind::kSwitchByLabel, SDL_CONTROLLER_BUTTON_Y, "Y"},
};

// Maps the type SDL reports to a naming kind. The two types listed last share one answer, read
// from SDL's button-label hint on each call, with true as the default.
PadKind KindOfType(SDL_GameControllerType type) {
    switch (type) {
        case SDL_CONTROLLER_TYPE_XBOX360: return PadKind::kXbox360;
        case SDL_CONTROLLER_TYPE_XBOXONE: return PadKind::kXbox;
        case SDL_CONTROLLER_TYPE_PS3: return PadKind::kPlayStation3;
        case SDL_CONTROLLER_TYPE_PS4: return PadKind::kPlayStation4;
        case SDL_CONTROLLER_TYPE_PS5: return PadKind::kPlayStation5;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
            // SDL 2 gives Nintendo's buttons by their prints unless told otherwise.
            return SDL_GetHintBoolean(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, SDL_TRUE) ? PadKind::kSwitchByLabel
                                                                                          : PadKind::kSwitch;
        default: return PadKind::kGeneric;  // a single Joy-Con held sideways has no marks to go by
    }
}

// USB ids SDL knows each kind by, for the virtual controller.
void LookLike(PadKind kind, SDL_VirtualJoystickDesc& desc) {
    struct Ids {
        PadKind kind;
        Uint16 vendor, product;
    };
    // Two kinds share one id pair; they differ only in the label hint that KindOfType reads.
    constexpr Ids kIds[] = {
        {PadKind::kXbox360, 0x045e, 0x028e}, {PadKind::kXbox, 0x045e, 0x02ea},
        {PadKind::kPlayStation3, 0x054c, 0x0268}, {PadKind::kPlayStation4, 0x054c, 0x09cc},
        {PadKind::kPlayStation5, 0x054c, 0x0ce6}, {PadKind::kSwitch, 0x057e, 0x2009},
        {PadKind::kSwitchByLabel, 0x057e, 0x2009},
    };
    // A kind not in the table, such as kGeneric, leaves the ids at the zeros that SDL_zero set in
    // AttachVirtualPad.
    for (const Ids& ids : kIds) {
        if (ids.kind != kind) continue;
        desc.vendor_id = ids.vendor;
        desc.product_id = ids.product;
    }
}

}  // namespace

// Uses the first pad in the list, the earliest opened one still plugged; with no pads the generic
// names apply.
PadKind PluggedPadKind() {
    if (gamepads.pads.empty()) return PadKind::kGeneric;
    return KindOfType(SDL_GameControllerGetType(gamepads.pads.front().controller));
}

// An SDL name that SDL does not know comes back unchanged. For example, "back" with kGeneric has
// no own name, so row 4 of kButtonNames gives the translated kMiddleLeft.
std::string PadButtonLabel(const std::string& sdlName, PadKind kind) {
    SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(sdlName.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID || button >= SDL_CONTROLLER_BUTTON_MAX) return sdlName;
    for (const OwnName& own : kOwnNames)
        if (own.kind == kind && own.button == button) return Tr(own.name);
    const ButtonNames& names = kButtonNames[button];
    switch (kind) {
        case PadKind::kXbox360:
        case PadKind::kXbox: return Tr(names.xbox);
        case PadKind::kPlayStation3:
        case PadKind::kPlayStation4:
        case PadKind::kPlayStation5: return Tr(names.playStation);
        case PadKind::kSwitch:
        case PadKind::kSwitchByLabel: return Tr(names.nintendo);
        case PadKind::kGeneric: break;
    }
    return Tr(names.generic);
}

// Describes a virtual joystick with every controller axis and button, sets every bit of both
// masks, and opens it. Returns its handle, which is its index in virtualPads, or -1 with SDL's
// error text.
int AttachVirtualPad(std::string& error, PadKind looksLike) {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // Shifting by the count and subtracting one sets one bit per axis; three axes would give
    // binary 111.
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.name = "Yulehop test pad";
    LookLike(looksLike, desc);
    int deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
    // A failed attach and a failed open both end in the error branch with SDL's message.
    SDL_Joystick* joystick = deviceIndex >= 0 ? SDL_JoystickOpen(deviceIndex) : nullptr;
    if (!joystick) {
        error = SDL_GetError();
        return -1;
    }
    // Handles are never reused: a detach leaves a null slot, so later handles keep counting up.
    gamepads.virtualPads.push_back(joystick);
    return int(gamepads.virtualPads.size()) - 1;
}

// Ignores out-of-range or already detached handles. The device index is looked up by instance id
// before closing, because the detach needs it; the slot is then nulled so a second detach does
// nothing.
void DetachVirtualPad(int pad) {
    if (pad < 0 || size_t(pad) >= gamepads.virtualPads.size() || !gamepads.virtualPads[size_t(pad)]) return;
    SDL_Joystick* joystick = gamepads.virtualPads[size_t(pad)];
    int deviceIndex = -1;
    SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) deviceIndex = i;
    SDL_JoystickClose(joystick);
    if (deviceIndex >= 0) SDL_JoystickDetachVirtual(deviceIndex);
    gamepads.virtualPads[size_t(pad)] = nullptr;
}

// Ignored for a bad or detached handle; PadButton's value is passed on as SDL's button number.
void SetVirtualPadButton(int pad, PadButton button, bool down) {
    if (pad < 0 || size_t(pad) >= gamepads.virtualPads.size() || !gamepads.virtualPads[size_t(pad)]) return;
    SDL_JoystickSetVirtualButton(gamepads.virtualPads[size_t(pad)], int(button), down ? 1 : 0);
}

// Same handle checks as SetVirtualPadButton; value is converted to SDL's 16-bit axis type.
void SetVirtualPadAxis(int pad, PadAxis axis, int value) {
    if (pad < 0 || size_t(pad) >= gamepads.virtualPads.size() || !gamepads.virtualPads[size_t(pad)]) return;
    SDL_JoystickSetVirtualAxis(gamepads.virtualPads[size_t(pad)], int(axis), Sint16(value));
}

// Builds the whole button table anew from the lines and returns one message per rejected line. A
// rejected line changes nothing, and game keys that no accepted line named keep those of their
// usual buttons still free.
std::vector<std::string> BindPadButtons(const std::vector<KeyBindingLine>& lines) {
    std::vector<std::string> problems;
    std::array<int, SDL_CONTROLLER_BUTTON_MAX> keyOf;
    keyOf.fill(-1);
    bool rebound[std::size(kPadGameKeys)] = {};
    for (const KeyBindingLine& line : lines) {
        int key = FindPadGameKey(line.gameKey);
        std::vector<int> buttons;
        std::string error;
        // A later line naming a game key that an accepted line already bound is rejected, and the
        // first line stands.
        if (key < 0) error = "'" + line.gameKey + "' is not a game key a controller gives";
        else if (rebound[key]) error = "'" + line.gameKey + "' is bound twice";
        std::string_view rest = line.keyNames;
        // Walks the comma-separated names; the piece after the last comma is taken too, so "a,"
        // fails as a missing name.
        while (error.empty()) {
            size_t comma = rest.find(',');
            std::string name = TrimmedLower(rest.substr(0, comma));
            SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
            if (button == SDL_CONTROLLER_BUTTON_INVALID)
                error = name.empty() ? "a button name is missing" : "'" + name + "' is not a button name";
            else if (keyOf[size_t(button)] >= 0 || std::find(buttons.begin(), buttons.end(), button) != buttons.end())
                error = "'" + name + "' is bound twice";
            else buttons.push_back(button);
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
        // One bad name drops the whole line, so none of its buttons are bound.
        if (!error.empty()) {
            problems.push_back("line " + std::to_string(line.line) + ": " + error + "; the line is ignored");
            continue;
        }
        rebound[key] = true;
        for (int button : buttons) keyOf[size_t(button)] = key;
    }
    // What no line rebound keeps its usual buttons where no line took them.
    for (size_t k = 0; k < std::size(kPadGameKeys); ++k) {
        if (rebound[k]) continue;
        // For example, a line binding jump to b leaves up not rebound; up's dpup is still free and
        // is bound, but b is taken by jump, so up gets dpup only.
        for (SDL_GameControllerButton button : kPadGameKeys[k].usual)
            if (button != kNone && keyOf[size_t(button)] < 0) keyOf[size_t(button)] = int(k);
    }
    // The table is replaced as a whole, and the keyboard is told again so that held buttons follow
    // the new table at once.
    padBindings.keyOf = keyOf;
    padBindings.made = true;
    // Before InitGamepads there are no pads, so there is nothing to tell.
    if (gamepads.open) TellKeyboard();
    return problems;
}

// In table order: the names that a binding line may use.
std::vector<std::string> PadGameKeyNames() {
    std::vector<std::string> names;
    for (const PadGameKey& key : kPadGameKeys) names.push_back(key.name);
    return names;
}

// SDL's names for the buttons now bound to the key, in SDL's button order; an unknown key gives
// none.
std::vector<std::string> ButtonsOfGameKey(const std::string& gameKey) {
    if (!padBindings.made) BindPadButtons({});
    std::vector<std::string> names;
    int key = FindPadGameKey(gameKey);
    for (int button = 0; key >= 0 && button < SDL_CONTROLLER_BUTTON_MAX; ++button)
        if (padBindings.keyOf[size_t(button)] == key)
            names.push_back(SDL_GameControllerGetStringForButton(SDL_GameControllerButton(button)));
    return names;
}

// Taken from the table alone, ignoring any binding; sorted by SDL's button number, so up gives "b"
// before "dpup".
std::vector<std::string> UsualButtonsOf(const std::string& gameKey) {
    std::vector<std::string> names;
    int key = FindPadGameKey(gameKey);
    if (key >= 0)
        for (SDL_GameControllerButton button : kPadGameKeys[key].usual)
            if (button != kNone) names.push_back(SDL_GameControllerGetStringForButton(button));
    // Compares by button number, not by text.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return SDL_GameControllerGetButtonFromString(a.c_str()) < SDL_GameControllerGetButtonFromString(b.c_str());
    });
    return names;
}
