/*
 * Hands the player's volumes, mute, key and button bindings and controller mappings to the
 * platform, reporting each binding problem on stderr.
 */
#include <cstdio>

#include "platform/gamepad.h"
#include "platform/key_bindings.h"
#include "platform/sound.h"
#include "shell/program.h"
#include "shell/player_controls.h"

void ApplyPlayerControls(const ProgramOptions& options) {
    SetSoundVolumes(options.choices.musicVolume, options.choices.soundVolume);
    // Each problem BindKeys returns becomes one stderr line naming the settings file and the
    // [keys] section.
    for (const std::string& problem : BindKeys(options.choices.keyBindings))
        std::fprintf(stderr, "yulehop: %s: [keys] %s\n", options.keyBindingsFile.c_str(), problem.c_str());
    SetSoundMuted(options.choices.muted);
    // Pad problems are reported the same way under [controller], with the same file name.
    for (const std::string& problem : BindPadButtons(options.choices.padBindings))
        std::fprintf(stderr, "yulehop: %s: [controller] %s\n", options.keyBindingsFile.c_str(), problem.c_str());
    // Without a controller system the keyboard still plays; nothing to tell.
    InitGamepads(options.controllerMappings);
}
