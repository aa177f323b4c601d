// Which keyboard keys give which game key. Each game key has a name for the
// settings file and a list of keys, by SDL's key names ("Left", "Page Up",
// "Keypad Enter"); what is not rebound keeps its usual keys.
#pragma once
#include <string>
#include <vector>

// One "name = Key, Key" line of the player's [keys] section.
struct KeyBindingLine {
    std::string gameKey;   // left, right, up, down, jump, enter, escape, next_level, previous_level, pause, mute, options
    std::string keyNames;  // comma-separated
    int line = 0;          // in the settings file, for messages
};

// Starts again from the usual keys, then applies the lines in order. A line
// naming an unknown game key or key, or a key that an earlier line (or the
// same one) already took, is left out whole; the returned list says why, one
// message per line left out. A usual key that a line gave to another game key
// stops giving its usual one.
std::vector<std::string> BindKeys(const std::vector<KeyBindingLine>& lines);
// The game code a key of the keyboard (by SDL scan code) gives, or -1.
int GameCodeOfScancode(int scancode);
// The game code a key gives in the menus: there Return and Keypad Enter
// take, Escape goes back and the arrows move whatever they are bound to in
// play, so no binding can shut the player in; any other key gives its game
// code. With the usual keys the same as GameCodeOfScancode.
int MenuCodeOfScancode(int scancode);

// A key's name as the settings write it: SDL's name, but a comma, which
// would split a line's list, is "Comma" ("Keypad Comma"). Lines take both.
std::string SettingsKeyName(const std::string& sdlName);

// The game keys by the names the settings use, in the options menu's order.
std::vector<std::string> GameKeyNames();
// The game code of a game key's name, or -1.
int GameCodeOfName(const std::string& gameKey);
// The keys that give a game key now, and the keys it has when nothing is
// rebound, by the names the settings use.
std::vector<std::string> KeysOfGameKey(const std::string& gameKey);
std::vector<std::string> UsualKeysOf(const std::string& gameKey);
