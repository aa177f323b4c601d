#include "shell/level_files.h"

#include "platform/system.h"

std::string LevelFilePath(int levelIndex) {
    const std::string name = "dat/Santa.map" + std::to_string(levelIndex);
    std::string own = PlayerFileFor(name);
    return own.empty() ? DataFolder() + name : own;
}
