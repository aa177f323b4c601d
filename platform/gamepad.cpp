#include "gamepad.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "event_pump.h"
#include "keyboard.h"

namespace {

// About a quarter of the stick's travel: worn sticks rest well inside it.
constexpr int kDeadZone = 8000;

struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    bool button[SDL_CONTROLLER_BUTTON_MAX] = {};
    int stickX = 0;
    int stickY = 0;
};

struct Gamepads {
    bool open = false;
    std::vector<Pad> pads;
    std::vector<SDL_Joystick*> virtualPads;  // index is the handle; null once detached
};

Gamepads gamepads;

int CodeOfButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return kKeySpace;
        case SDL_CONTROLLER_BUTTON_B: return kKeyUp;
        case SDL_CONTROLLER_BUTTON_START: return kKeyReturn;
        case SDL_CONTROLLER_BUTTON_BACK: return kKeyEscape;
        case SDL_CONTROLLER_BUTTON_GUIDE: return kKeyPause;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return kKeyPageDown;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return kKeyPageUp;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return kKeyUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return kKeyDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return kKeyLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return kKeyRight;
        default: return -1;
    }
}

void TellKeyboard() {
    bool held[kKeyCodeCount] = {};
    for (const Pad& pad : gamepads.pads) {
        for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
            int code = CodeOfButton(button);
            if (pad.button[button] && code >= 0) held[code] = true;
        }
        if (pad.stickX < -kDeadZone) held[kKeyLeft] = true;
        if (pad.stickX > kDeadZone) held[kKeyRight] = true;
        if (pad.stickY < -kDeadZone) held[kKeyUp] = true;
        if (pad.stickY > kDeadZone) held[kKeyDown] = true;
    }
    NoteControllerKeys(held);
}

Pad* FindPad(SDL_JoystickID id) {
    for (Pad& pad : gamepads.pads)
        if (pad.id == id) return &pad;
    return nullptr;
}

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
    gamepads.pads.push_back(pad);
}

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

void AddMappings(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text;
    char chunk[65536];
    while (text.size() <= kLargestMappingsFile && in.read(chunk, sizeof chunk).gcount() > 0)
        text.append(chunk, size_t(in.gcount()));
    if (text.size() > kLargestMappingsFile) {
        SDL_Log("%s: larger than %zu bytes, far too large for controller mappings; it is not read", path.c_str(),
                kLargestMappingsFile);
        return;
    }
    if (SDL_GameControllerAddMappingsFromRW(SDL_RWFromConstMem(text.data(), int(text.size())), 1) < 0)
        SDL_Log("%s: %s", path.c_str(), SDL_GetError());
}

}  // namespace

int InitGamepads(const std::string& mappingsFile) {
    if (gamepads.open) return 1;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return 0;
    std::error_code ec;
    if (!mappingsFile.empty() && std::filesystem::is_regular_file(mappingsFile, ec)) AddMappings(mappingsFile);
    gamepads.open = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) AddPad(i);
    return 1;
}

void ShutdownGamepads() {
    if (!gamepads.open) return;
    for (Pad& pad : gamepads.pads) SDL_GameControllerClose(pad.controller);
    for (size_t i = 0; i < gamepads.virtualPads.size(); ++i) DetachVirtualPad(int(i));
    gamepads = Gamepads{};
    bool none[kKeyCodeCount] = {};
    NoteControllerKeys(none);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int GamepadCount() { return int(gamepads.pads.size()); }

bool TakeGamepadEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: AddPad(event.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: RemovePad(event.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad* pad = FindPad(event.cbutton.which);
            if (pad && event.cbutton.button < SDL_CONTROLLER_BUTTON_MAX) {
                pad->button[event.cbutton.button] = event.type == SDL_CONTROLLERBUTTONDOWN;
                TellKeyboard();
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Pad* pad = FindPad(event.caxis.which);
            if (pad && event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad->stickX = event.caxis.value;
            if (pad && event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad->stickY = event.caxis.value;
            if (pad) TellKeyboard();
            return true;
        }
        default: return false;
    }
}

int AttachVirtualPad(std::string& error) {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.name = "Yulehop test pad";
    int deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
    SDL_Joystick* joystick = deviceIndex >= 0 ? SDL_JoystickOpen(deviceIndex) : nullptr;
    if (!joystick) {
        error = SDL_GetError();
        return -1;
    }
    gamepads.virtualPads.push_back(joystick);
    return int(gamepads.virtualPads.size()) - 1;
}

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

void SetVirtualPadButton(int pad, PadButton button, bool down) {
    if (pad < 0 || size_t(pad) >= gamepads.virtualPads.size() || !gamepads.virtualPads[size_t(pad)]) return;
    SDL_JoystickSetVirtualButton(gamepads.virtualPads[size_t(pad)], int(button), down ? 1 : 0);
}

void SetVirtualPadAxis(int pad, PadAxis axis, int value) {
    if (pad < 0 || size_t(pad) >= gamepads.virtualPads.size() || !gamepads.virtualPads[size_t(pad)]) return;
    SDL_JoystickSetVirtualAxis(gamepads.virtualPads[size_t(pad)], int(axis), Sint16(value));
}
