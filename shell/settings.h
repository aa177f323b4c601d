// The player's settings, kept between runs in settings.ini in the XDG config
// folder: the window in a [window] section, the loudness and mute in [sound],
// the keys in [keys], the controller's buttons in [controller], the aids in
// [aids] and the language in [game]; the game rewrites [window] as it ends
// and the others as the options menu changes them. Sections and lines the
// game does not know are written back as they were read, so settings added
// later (or by hand) survive a run of this game.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/language.h"
#include "shell/player_choices.h"
#include "shell/program.h"

struct Settings {
    PlayerChoices choices;               // the sections' settings the game understands
    std::vector<std::string> keptLines;  // every other understood line, in file order
    int damagedLines = 0;                // lines left out because they are not understood
    int firstDamagedLine = 0;            // 1-based; 0 when there are none
};

// Window sizes outside these bounds are treated as damaged lines.
constexpr int kLargestWindowEdge = 16384;

Settings ParseSettings(std::string_view text);
// "auto", "software" or "accelerated"; false for anything else.
bool ParseRenderer(std::string_view text, PresentationPath& path);
std::string SettingsText(const Settings& settings);

// $XDG_CONFIG_HOME/yulehop/settings.ini, else ~/.config/yulehop/settings.ini;
// empty when neither folder is known.
std::string SettingsPath();
// A missing file gives the defaults silently. A file that cannot be read,
// is larger than a settings file may be (read no further) or holds damaged
// lines gives the defaults for what is lost, and one line in warning saying so.
Settings ReadSettings(const std::string& path, std::string& warning);
// Writes the settings with WriteFileAtomically (files/whole_file.h), so the
// file is always either the old or the new one; creates the folder. A
// settings.ini that is a link is written through to the file it names, the
// file keeps its mode, and one the player made read-only is left alone.
// Temporaries of ours that a killed writer left behind are removed on the
// way, and never a file of the player's.
bool WriteSettings(const std::string& path, const Settings& settings, std::string& error);
// Keeps the file as it is now under the first free name of NAME.damaged,
// NAME.damaged.2 ... NAME.damaged.9, never replacing one; copyPath names it.
// Of a file larger than a settings file may be, only as much is read and
// kept (the first MiB).
bool KeepDamagedCopy(const std::string& path, std::string& copyPath, std::string& error);
// What the game does at the end of a run: writes the settings over the file,
// first keeping a damaged file aside when reading it gave a warning. On any
// failure the file is left as it was and error says why.
bool StoreSettings(const std::string& path, const Settings& settings, bool damaged, std::string& note,
                   std::string& error);

// At the end of a run: the window's size as it is now, and its mode if the
// player switched it during the run. A mode chosen on the command line for
// this one run is not remembered unless the player then switched away from it.
void RememberWindow(Settings& settings, const WindowChoice& atStart, const WindowChoice& now);

// What the options menu chooses, put into settings read from the file: the
// player's choices whole, but for the window's size (the file's) and mode
// (the file's unless the menu switched it) and the renderer (never written).
// The lines of [keys] and [controller] become the options' own; other lines stay.
void PutChoices(Settings& settings, const ProgramOptions& options);
// Reads the file afresh, puts the choices in and stores it (StoreSettings).
bool StoreChoices(const std::string& path, const ProgramOptions& options, std::string& error);

// The language a run speaks: forThisRun (--language) if given, else the
// player's choice from the settings, else what the system says the player reads.
Language LanguageToSpeak(std::optional<Language> forThisRun, const PlayerChoices& choices,
                         const LanguagePreferences& system);
