/*
 * Reads and writes key scripts. ReadKeyScriptLines splits a file into lines for a callback,
 * ParsePlayKeys turns a line into PlayKeys, ReadPlayInput joins the two into a list of frames, and
 * PlayKeysLine writes a line back.
 */
#include "playfield/play_keys.h"

#include "files/file_calls.h"

#include <cstdio>
#include <filesystem>

bool ReadKeyScriptLines(const std::string& path, const std::function<bool(const std::string&)>& take,
                        const char* refusal, std::string& error) {
    std::error_code ec;
    // A folder is refused with its own message before any open is tried.
    if (std::filesystem::is_directory(PathFromUtf8(path), ec)) {
        error = path + ": is a folder, not a key script";
        return false;
    }
    std::FILE* file = OpenFileStream(path, "rb");
    if (!file) {
        error = path + ": the file cannot be opened";
        return false;
    }
    std::string line;
    size_t number = 0;
    bool ok = true;
    for (int c = std::getc(file); ok; c = std::getc(file)) {
        // End of file on an empty line stops without a call, so a trailing newline adds no frame.
        // An empty line elsewhere becomes a frame with no keys.
        if (c == EOF && line.empty()) break;
        if (c != '\n' && c != EOF) {
            line += char(c);
            continue;
        }
        ++number;
        // Reading stops at the first refused line; line numbers count from 1.
        if (!take(line)) {
            error = path + ": line " + std::to_string(number) + ": " + refusal;
            ok = false;
        }
        line.clear();
        if (c == EOF) break;
    }
    if (ok && std::ferror(file)) {
        error = path + ": the file cannot be read";
        ok = false;
    }
    std::fclose(file);
    return ok;
}

bool IsKeyScriptLineEnd(const std::string& line, size_t i) { return line[i] == '\r' && i + 1 == line.size(); }

bool ParsePlayKeys(const std::string& line, PlayKeys& keys) {
    // Letters may repeat and come in any order. A carriage return is accepted only as the last
    // character.
    keys = PlayKeys{};
    for (size_t i = 0; i < line.size(); ++i) {
        switch (line[i]) {
            case 'L': keys.left = true; break;
            case 'R': keys.right = true; break;
            case 'S': keys.space = true; break;
            case 'U': keys.up = true; break;
            default:
                if (IsKeyScriptLineEnd(line, i)) break;
                return false;
        }
    }
    return true;
}

bool ReadPlayInput(const std::string& path, std::vector<PlayKeys>& frames, std::string& error) {
    auto take = [&frames](const std::string& line) {
        PlayKeys keys;
        if (!ParsePlayKeys(line, keys)) return false;
        frames.push_back(keys);
        return true;
    };
    return ReadKeyScriptLines(path, take, "only the letters L, R, S and U are keys", error);
}

std::string PlayKeysLine(const PlayKeys& keys) {
    std::string line;
    if (keys.left) line += 'L';
    if (keys.right) line += 'R';
    if (keys.space) line += 'S';
    if (keys.up) line += 'U';
    // The letters come out in L, R, S, U order, which ParsePlayKeys reads back; no keys gives an
    // empty line.
    return line;
}

