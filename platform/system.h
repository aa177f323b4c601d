// Odds and ends the game needs from the system.
#pragma once
#include <cstdint>
#include <string>

// A seed for the game's random numbers that differs from run to run.
uint64_t ClockSeed();
// Seconds field of the local time, 0..59.
int ClockSecond();
// For runs without a display: from now on the clock starts at second 0 and
// moves a sixtieth of a second with every CountFlipForClock, so that what
// the game shows of the time repeats from run to run.
void UseFlipClock();
void CountFlipForClock();
// Modal error box; the text also goes to stderr, with SDL's reason for the
// failure on a second line, so a headless run says why it ended.
void ShowMessageBox(const char* caption, const char* text);
// The system's version value; every system this game runs on reports 100.
int SystemVersion();
// Folder holding the executable, with a trailing slash.
const std::string& ProgramFolder();
// Folder holding the dat/ folder of levels, with a trailing slash: the
// program folder when dat/ is beside the executable (a build tree), else the
// game's folder under the install prefix.
const std::string& DataFolder();
// The data folder for an executable in programFolder (with a trailing slash).
std::string FindDataFolder(const std::string& programFolder);
// The player's own data folder, $XDG_DATA_HOME/yulehop/ (~/.local/share/yulehop/),
// with a trailing slash; empty when neither variable gives an absolute path.
std::string PlayerDataFolder();
// The player's settings folder, $XDG_CONFIG_HOME/yulehop/ (~/.config/yulehop/),
// with a trailing slash; empty when neither variable gives an absolute path.
// On Windows both folders are %APPDATA%\Yulehop\.
std::string PlayerConfigFolder();
// The player's home folder ($HOME, on Windows %USERPROFILE%), without a
// trailing slash; "." when there is none.
std::string PlayerHomeFolder();
// Every program calls this first with main's arguments. On Windows they are
// replaced by the command line in UTF-8 (Windows hands main the local code
// page), and output goes to the console the program was started from.
void TakeCommandLine(int& argc, char**& argv);
// The game and the editor read the player's own files before the installed
// ones; the tools and tests leave this off and never see them.
void UsePlayerFiles(bool on);
// The player's own copy of a file under the data folder, when UsePlayerFiles
// is on and a regular file is there; else empty.
std::string PlayerFileFor(const std::string& relative);
// Tests run the game on level files of their own: both folders become this one.
void OverrideProgramFolder(const std::string& folder);
// The processor time the program has used, in seconds.
double ProcessCpuSeconds();
// A run without a window or sound: SDL's dummy video and audio drivers.
void UseHeadlessDrivers();
// Prepares the platform (program folder, timers); call first.
void PreparePlatform();
// Ends every platform service: keyboard, mouse, screen, windows, sound.
void ShutdownPlatform();
