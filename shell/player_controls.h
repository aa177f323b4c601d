// The player's controls as the options have them.
#pragma once
#include "shell/program.h"

// The player's controls from the options: volumes, key bindings, controllers.
void ApplyPlayerControls(const ProgramOptions& options);
