// The player's choices, one record for the two places that hold them:
// Settings (settings.ini, read and written) and ProgramOptions (the run that
// uses them, where the options menu and M change them). Loading hands the
// record over whole, and keeping the menu's choices takes it back whole, so
// a choice added later is added here alone.
#pragma once
#include <optional>
#include <vector>

#include "platform/key_bindings.h"
#include "platform/language.h"
#include "platform/screen.h"

struct PlayerChoices {
    WindowChoice window;  // [window] fullscreen = yes/no, width, height
    // [window] renderer = auto/software/accelerated: how frames reach the
    // window. The game never writes the line itself.
    PresentationPath presentation = PresentationPath::kAuto;
    // [sound] music = 0..100, sounds = 0..100 (100 is the game's own loudness)
    int musicVolume = 100;
    int soundVolume = 100;
    bool muted = false;  // [sound] muted = yes/no: M's choice
    // [keys] one line per game key, "jump = Space, X"; the key names are only
    // checked when the game binds them, so these lines are kept as written.
    std::vector<KeyBindingLine> keyBindings;
    // [controller] one line per game key, "jump = a, x", by SDL's button names.
    std::vector<KeyBindingLine> padBindings;
    // [aids] presents = yes/no: the presents still to find beside the level
    // number. Off, the status line is the game's own.
    bool presentsAid = false;
    // [game] language = de/en/fr: the language the player chose in the
    // options menu. None: the system's choice (no line, or a language this
    // game does not speak, whose line is kept as written).
    std::optional<Language> language;
};
