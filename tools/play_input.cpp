/*
 * Reads and writes route files: one line per frame, holding the letters of the keys held in it (L,
 * R, S, U), with an empty line for no key. ParsePlayKeys reads any order, and PlayKeysLine writes
 * the fixed order L, R, S, U, which reads back as the same keys.
 */
#include "tools/play_input.h"

#include <fstream>

bool ParsePlayKeys(const std::string& line, PlayKeys& keys) {
    keys = PlayKeys{};
    for (size_t i = 0; i < line.size(); ++i) {
        switch (line[i]) {
            case 'L': keys.left = true; break;
            case 'R': keys.right = true; break;
            case 'S': keys.space = true; break;
            case 'U': keys.up = true; break;
            case '\r':
                // "LR\r" gives left and right; a carriage return anywhere else rejects the line.
                if (i + 1 == line.size()) break;  // a file written on Windows
                return false;
            default: return false;
        }
    }
    return true;
}

bool ReadPlayInput(const std::string& path, std::vector<PlayKeys>& frames, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": the file cannot be opened";
        return false;
    }
    std::string line;
    size_t number = 0;
    while (std::getline(in, line)) {
        ++number;
        PlayKeys keys;
        if (!ParsePlayKeys(line, keys)) {
            error = path + ": line " + std::to_string(number) + ": only the letters L, R, S and U are keys";
            return false;
        }
        // Frames are appended; on a bad line, those read before it stay in frames.
        frames.push_back(keys);
    }
    return true;
}

std::string PlayKeysLine(const PlayKeys& keys) {
    std::string line;
    if (keys.left) line += 'L';
    if (keys.right) line += 'R';
    if (keys.space) line += 'S';
    if (keys.up) line += 'U';
    return line;
}
