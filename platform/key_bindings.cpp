#include "key_bindings.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "event_pump.h"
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
    {"options", kKeyOptions, {SDL_SCANCODE_O}},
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

// SDL's scan code of a key named as the settings name it, or UNKNOWN.
SDL_Scancode ScancodeOfName(const std::string& name) {
    const std::string comma = "comma";
    std::string lower = name;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower.size() >= comma.size() && lower.compare(lower.size() - comma.size(), comma.size(), comma) == 0 &&
        (lower.size() == comma.size() || lower[lower.size() - comma.size() - 1] == ' '))
        return SDL_GetScancodeFromName((name.substr(0, name.size() - comma.size()) + ",").c_str());
    return SDL_GetScancodeFromName(name.c_str());
}

std::string NameOfScancode(SDL_Scancode scancode) { return SettingsKeyName(SDL_GetScancodeName(scancode)); }

// The scan codes of one line, or an error; nothing is bound here.
bool ResolveLine(const KeyBindingLine& line, const std::array<int, SDL_NUM_SCANCODES>& taken,
                 std::vector<SDL_Scancode>& scancodes, std::string& error) {
    std::string_view rest = line.keyNames;
    while (true) {
        size_t comma = rest.find(',');
        std::string name(Trim(rest.substr(0, comma)));
        SDL_Scancode scancode = name.empty() ? SDL_SCANCODE_UNKNOWN : ScancodeOfName(name);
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

namespace {

// A line that binds: its game key and its keys.
struct Binding {
    size_t gameKey;
    std::vector<SDL_Scancode> scancodes;
    int line;
};

// The game keys the player cannot do without: leaving the game, taking a
// menu item and closing the panel, and the arrows' walking and choosing.
bool MustKeepAKey(int code) {
    return code == kKeyEscape || code == kKeyReturn || code == kKeyLeft || code == kKeyRight || code == kKeyUp ||
           code == kKeyDown;
}

// Each key's game code from the bindings, and the usual keys of every game
// key not rebound where no binding took them.
std::array<int, SDL_NUM_SCANCODES> CodesOf(const std::vector<Binding>& bound) {
    std::array<int, SDL_NUM_SCANCODES> codeOf;
    codeOf.fill(-1);
    bool rebound[std::size(kGameKeys)] = {};
    for (const Binding& binding : bound) {
        rebound[binding.gameKey] = true;
        for (SDL_Scancode scancode : binding.scancodes) codeOf[scancode] = kGameKeys[binding.gameKey].code;
    }
    for (size_t k = 0; k < std::size(kGameKeys); ++k) {
        if (rebound[k]) continue;
        for (SDL_Scancode scancode : kGameKeys[k].usual)
            if (scancode != SDL_SCANCODE_UNKNOWN && codeOf[scancode] < 0) codeOf[scancode] = kGameKeys[k].code;
    }
    return codeOf;
}

// A game key that must keep a key and has none, or nullptr.
const GameKey* KeyLeftWithout(const std::array<int, SDL_NUM_SCANCODES>& codeOf) {
    for (const GameKey& key : kGameKeys) {
        if (!MustKeepAKey(key.code)) continue;
        bool has = false;
        for (int code : codeOf) has = has || code == key.code;
        if (!has) return &key;
    }
    return nullptr;
}

}  // namespace

std::vector<std::string> BindKeys(const std::vector<KeyBindingLine>& lines) {
    std::vector<std::pair<int, std::string>> problems;  // by line
    std::vector<Binding> bound;
    std::array<int, SDL_NUM_SCANCODES> taken;  // by the lines so far
    taken.fill(-1);
    for (const KeyBindingLine& line : lines) {
        const GameKey* key = FindGameKey(line.gameKey);
        std::vector<SDL_Scancode> scancodes;
        std::string error;
        bool rebound = false;
        for (const Binding& binding : bound) rebound = rebound || (key && binding.gameKey == size_t(key - kGameKeys));
        if (!key) {
            error = "'" + line.gameKey + "' is not a game key";
        } else if (rebound) {
            error = "'" + line.gameKey + "' is bound twice";
        } else if (ResolveLine(line, taken, scancodes, error)) {
            for (SDL_Scancode scancode : scancodes) taken[scancode] = key->code;
            bound.push_back(Binding{size_t(key - kGameKeys), scancodes, line.line});
            continue;
        }
        problems.emplace_back(line.line, error);
    }
    // A line that took the last key of a game key the player needs is left
    // out, the latest such line first, until every such game key has a key.
    std::array<int, SDL_NUM_SCANCODES> codeOf = CodesOf(bound);
    while (const GameKey* bare = KeyLeftWithout(codeOf)) {
        const size_t before = bound.size();
        for (size_t b = bound.size(); b-- > 0;) {
            bool tookIt = false;
            for (SDL_Scancode scancode : bound[b].scancodes)
                for (SDL_Scancode usual : bare->usual) tookIt = tookIt || (usual != SDL_SCANCODE_UNKNOWN && usual == scancode);
            if (!tookIt) continue;
            problems.emplace_back(bound[b].line, std::string("it would leave '") + bare->name + "' with no key");
            bound.erase(bound.begin() + long(b));
            break;
        }
        if (bound.size() == before) break;  // no line took its keys
        codeOf = CodesOf(bound);
    }
    std::stable_sort(problems.begin(), problems.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> messages;
    for (const auto& [line, error] : problems)
        messages.push_back("line " + std::to_string(line) + ": " + error + "; the line is ignored");
    bindings.codeOf = codeOf;
    bindings.made = true;
    // A key held now was noted under its old code and would be let go under
    // its new one: every key counts as let go, so none stays held for ever.
    NoteEveryKeyUp();
    return messages;
}

int GameCodeOfScancode(int scancode) {
    if (!bindings.made) BindKeys({});
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return -1;
    return bindings.codeOf[size_t(scancode)];
}

int MenuCodeOfScancode(int scancode) {
    switch (scancode) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return kKeyReturn;
        case SDL_SCANCODE_ESCAPE: return kKeyEscape;
        case SDL_SCANCODE_LEFT: return kKeyLeft;
        case SDL_SCANCODE_RIGHT: return kKeyRight;
        case SDL_SCANCODE_UP: return kKeyUp;
        case SDL_SCANCODE_DOWN: return kKeyDown;
        default: return GameCodeOfScancode(scancode);
    }
}

std::string SettingsKeyName(const std::string& sdlName) {
    if (sdlName.empty() || sdlName.back() != ',') return sdlName;
    return sdlName.substr(0, sdlName.size() - 1) + "Comma";
}

std::vector<std::string> GameKeyNames() {
    std::vector<std::string> names;
    for (const GameKey& key : kGameKeys) names.push_back(key.name);
    return names;
}

int GameCodeOfName(const std::string& gameKey) {
    const GameKey* key = FindGameKey(gameKey);
    return key ? key->code : -1;
}

std::vector<std::string> KeysOfGameKey(const std::string& gameKey) {
    if (!bindings.made) BindKeys({});
    std::vector<std::string> names;
    const GameKey* key = FindGameKey(gameKey);
    if (!key) return names;
    // The usual keys first, in their order, then the others by scan code.
    for (SDL_Scancode scancode : key->usual)
        if (scancode != SDL_SCANCODE_UNKNOWN && bindings.codeOf[scancode] == key->code)
            names.push_back(NameOfScancode(scancode));
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        bool usual = std::find(key->usual.begin(), key->usual.end(), SDL_Scancode(scancode)) != key->usual.end();
        if (!usual && bindings.codeOf[size_t(scancode)] == key->code)
            names.push_back(NameOfScancode(SDL_Scancode(scancode)));
    }
    return names;
}

std::vector<std::string> UsualKeysOf(const std::string& gameKey) {
    std::vector<std::string> names;
    if (const GameKey* key = FindGameKey(gameKey))
        for (SDL_Scancode scancode : key->usual)
            if (scancode != SDL_SCANCODE_UNKNOWN) names.push_back(NameOfScancode(scancode));
    return names;
}
