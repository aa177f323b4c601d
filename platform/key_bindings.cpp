#include "key_bindings.h"

#include <SDL.h>

#include <array>
#include <string_view>

#include "keyboard.h"

namespace {

struct GameKey {
    const char* name;
    int code;
    std::array<SDL_Scancode, 2> usual;
};

constexpr GameKey kGameKeys[] = {
    {"left", kKeyLeft, {SDL_SCANCODE_LEFT}},
    {"right", kKeyRight, {SDL_SCANCODE_RIGHT}},
    {"up", kKeyUp, {SDL_SCANCODE_UP}},
    {"down", kKeyDown, {SDL_SCANCODE_DOWN}},
    {"jump", kKeySpace, {SDL_SCANCODE_SPACE}},
    {"enter", kKeyReturn, {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}},
    {"escape", kKeyEscape, {SDL_SCANCODE_ESCAPE}},
    {"next_level", kKeyPageUp, {SDL_SCANCODE_PAGEUP}},
    {"previous_level", kKeyPageDown, {SDL_SCANCODE_PAGEDOWN}},
    {"pause", kKeyPause, {SDL_SCANCODE_P, SDL_SCANCODE_PAUSE}},
    {"mute", kKeyMute, {SDL_SCANCODE_M}},
};

struct Bindings {
    bool made = false;
    std::array<int, SDL_NUM_SCANCODES> codeOf{};
};

Bindings bindings;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

const GameKey* FindGameKey(const std::string& name) {
    for (const GameKey& key : kGameKeys)
        if (name == key.name) return &key;
    return nullptr;
}

// The scan codes of one line, or an error; nothing is bound here.
bool ResolveLine(const KeyBindingLine& line, const std::array<int, SDL_NUM_SCANCODES>& taken,
                 std::vector<SDL_Scancode>& scancodes, std::string& error) {
    std::string_view rest = line.keyNames;
    while (true) {
        size_t comma = rest.find(',');
        std::string name(Trim(rest.substr(0, comma)));
        SDL_Scancode scancode = name.empty() ? SDL_SCANCODE_UNKNOWN : SDL_GetScancodeFromName(name.c_str());
        if (scancode == SDL_SCANCODE_UNKNOWN) {
            error = name.empty() ? "a key name is missing" : "'" + name + "' is not a key name";
            return false;
        }
        bool twice = taken[scancode] >= 0;
        for (SDL_Scancode earlier : scancodes) twice = twice || earlier == scancode;
        if (twice) {
            error = "'" + name + "' is bound twice";
            return false;
        }
        scancodes.push_back(scancode);
        if (comma == std::string_view::npos) return true;
        rest.remove_prefix(comma + 1);
    }
}

}  // namespace

std::vector<std::string> BindKeys(const std::vector<KeyBindingLine>& lines) {
    std::vector<std::string> problems;
    std::array<int, SDL_NUM_SCANCODES> codeOf;
    codeOf.fill(-1);
    bool rebound[std::size(kGameKeys)] = {};
    for (const KeyBindingLine& line : lines) {
        const GameKey* key = FindGameKey(line.gameKey);
        std::vector<SDL_Scancode> scancodes;
        std::string error;
        if (!key) {
            error = "'" + line.gameKey + "' is not a game key";
        } else if (rebound[key - kGameKeys]) {
            error = "'" + line.gameKey + "' is bound twice";
        } else if (ResolveLine(line, codeOf, scancodes, error)) {
            rebound[key - kGameKeys] = true;
            for (SDL_Scancode scancode : scancodes) codeOf[scancode] = key->code;
            continue;
        }
        problems.push_back("line " + std::to_string(line.line) + ": " + error + "; the line is ignored");
    }
    for (size_t k = 0; k < std::size(kGameKeys); ++k) {
        if (rebound[k]) continue;
        for (SDL_Scancode scancode : kGameKeys[k].usual)
            if (scancode != SDL_SCANCODE_UNKNOWN && codeOf[scancode] < 0) codeOf[scancode] = kGameKeys[k].code;
    }
    bindings.codeOf = codeOf;
    bindings.made = true;
    return problems;
}

int GameCodeOfScancode(int scancode) {
    if (!bindings.made) BindKeys({});
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return -1;
    return bindings.codeOf[size_t(scancode)];
}
