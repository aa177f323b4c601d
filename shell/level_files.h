// Where the game's level files are: the ten levels by number, in the data
// folder the platform found, or the player's own copy of one.
#pragma once
#include <string>

// "dat/Santa.map" and the index, in the data folder (beside the executable
// in a build tree, under the install prefix once installed); the player's
// own file of that name comes first when the program uses player files.
std::string LevelFilePath(int levelIndex);
