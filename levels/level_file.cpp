/*
 * Loads a level file. ReadWholeFile pulls a regular file's bytes into memory under a size cap.
 * ParseLevel walks those bytes with a Reader cursor through fixed-width texts, single bytes and
 * terminated number texts, then checks the dimensions and copies width × height tile bytes.
 * LoadLevelFile runs both steps and replaces the caller's LevelFile only when both succeed.
 * TileCodeAt indexes the tiles row by row and relies on the caller to stay inside the level.
 */
#include "levels/level_file.h"

#include "files/file_calls.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// A level file is tiny; anything far larger is not a level file.
constexpr long kMaxFileBytes = 64L * 1024 * 1024;

// A cursor over the file's bytes. offset never passes bytes.size(), because each read checks the
// remaining bytes first; bytes must outlive the Reader.
struct Reader {
    const std::vector<uint8_t>& bytes;
    size_t offset = 0;
    // The first failure, naming the field where reading stopped.
    std::string problem;

    bool Fail(const std::string& what) {
        // Later failures keep the first message.
        if (problem.empty()) problem = what;
        return false;
    }

    // Character text of a fixed width: zero bytes add nothing but still count.
    bool Text(size_t width, std::string& out, const char* field) {
        // Compares the remaining bytes with width, so the subtraction cannot go below zero; e.g. 5
        // bytes left for a 20-byte name fails.
        if (bytes.size() - offset < width) return Fail(std::string("the file ends inside the ") + field);
        out.clear();
        for (size_t i = 0; i < width; ++i)
            if (bytes[offset + i] != 0) out += char(bytes[offset + i]);
        offset += width;
        return true;
    }

    bool Byte(uint8_t& out, const char* field) {
        if (offset >= bytes.size()) return Fail(std::string("the file ends before the ") + field);
        out = bytes[offset++];
        return true;
    }

    // Every byte up to and including the terminator; out excludes the terminator.
    bool UpTo(uint8_t terminator, std::string& out, const char* field) {
        out.clear();
        // On failure offset stays put, and out holds the bytes scanned so far.
        for (size_t i = offset; i < bytes.size(); ++i) {
            if (bytes[i] == terminator) {
                offset = i + 1;
                return true;
            }
            out += char(bytes[i]);
        }
        // E.g. a width text with no byte 13 after it reports "terminating byte 13".
        return Fail(std::string("the ") + field + " has no terminating byte " + std::to_string(terminator));
    }
};

// Leading spaces, an optional sign, then digits up to the first non-digit.
bool NumberText(const std::string& text, int32_t& value) {
    // Text with no digits gives 0 and still succeeds; ParseLevel then refuses 0 as less than 1.
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long number = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        number = number * 10 + (text[i] - '0');
        // The cap keeps the number inside int32 before the cast below; "  -42x" gives -42.
        if (number > 1000000000LL) return false;
    }
    value = int32_t(negative ? -number : number);
    return true;
}

// What the player can do something about, in words.
std::string WhyNotOpened(int error) {
    // Common errno values in the player's words; any other through strerror.
    switch (error) {
        case ENOENT: return "there is no such file";
        case EACCES:
        case EPERM: return "permission is denied";
        case ENOTDIR: return "a part of its path is not a folder";
        case ELOOP: return "its path has too many symbolic links";
        case ENAMETOOLONG: return "its name is too long";
        default: return std::strerror(error);
    }
}

// Only a regular file is read: a FIFO or a device could block the game
// forever in open() or read(), so it is opened without waiting and refused.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& problem) {
    int fd = OpenToRead(path);
    // errno is read right after the failed open, before any other call can change it.
    if (fd < 0) {
        problem = "the file cannot be opened: " + WhyNotOpened(errno);
        return false;
    }
    struct stat info {};
    // If fstat fails, info stays zeroed, so the message says "not a regular file" rather than
    // "folder".
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        CloseFile(fd);
        problem = S_ISDIR(info.st_mode) ? "it is a folder, not a level file" : "it is not a regular file";
        return false;
    }
    uint8_t buffer[65536];
    for (;;) {
        ssize_t got = ReadFromFile(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is retried.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            CloseFile(fd);
            problem = "the file cannot be read";
            return false;
        }
        if (got == 0) break;
        // The cap is checked before appending, so bytes never exceeds kMaxFileBytes.
        if (bytes.size() + size_t(got) > size_t(kMaxFileBytes)) {
            CloseFile(fd);
            problem = "the file is far too large to be a level";
            return false;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    CloseFile(fd);
    return true;
}

// The field order is fixed: a 3-byte tag and a 4-byte version, then the tile size byte. The width
// digits end at byte 13 and the height digits at byte 10. Next come the item-layer flag, the
// tileset name up to byte 10 and 2 reserved bytes, then three 20-byte texts, with the tiles after
// them.
bool ParseLevel(const std::vector<uint8_t>& bytes, LevelHeader& header, std::vector<uint8_t>& tiles,
                std::string& problem) {
    Reader in{bytes, 0, {}};
    std::string widthText, heightText, reserved;
    // `&&` stops at the first field that fails, and in.problem names it.
    bool ok = in.Text(3, header.editorTag, "editor tag") && in.Text(4, header.editorVersion, "editor version") &&
              in.Byte(header.tileSize, "tile size") && in.UpTo(13, widthText, "width") &&
              in.UpTo(10, heightText, "height") && in.Byte(header.itemLayerFlag, "item-layer flag") &&
              in.UpTo(10, header.tilesetName, "tileset name") && in.Text(2, reserved, "reserved bytes") &&
              in.Text(20, header.levelName, "level name") && in.Text(20, header.author, "author") &&
              in.Text(20, header.comment, "comment");
    if (!ok) {
        problem = in.problem;
        return false;
    }
    if (!NumberText(widthText, header.width) || !NumberText(heightText, header.height)) {
        problem = "the width or height is too large";
        return false;
    }
    if (header.tileSize == 0) {
        problem = "the tile size is 0";
        return false;
    }
    if (header.width < 1 || header.height < 1) {
        problem = "the level is " + std::to_string(header.width) + " x " + std::to_string(header.height) +
                  " tiles; width and height must be at least 1";
        return false;
    }
    // With both edges at most 4096, count stays at most 16,777,216.
    if (header.width > kMaxLevelEdge || header.height > kMaxLevelEdge) {
        problem = "the level is " + std::to_string(header.width) + " x " + std::to_string(header.height) +
                  " tiles, larger than any level can be";
        return false;
    }
    size_t count = size_t(header.width) * size_t(header.height);
    // Bytes after the tiles are ignored.
    if (bytes.size() - in.offset < count) {
        problem = "the file ends inside the tile data (" + std::to_string(bytes.size() - in.offset) + " of " +
                  std::to_string(count) + " tiles)";
        return false;
    }
    tiles.assign(bytes.begin() + long(in.offset), bytes.begin() + long(in.offset + count));
    return true;
}

}  // namespace

// Parses into a local LevelFile, so a failure leaves level as it was.
bool LoadLevelFile(const std::string& path, LevelFile& level, std::string& error) {
    error.clear();
    std::vector<uint8_t> bytes;
    std::string problem;
    LevelFile read;
    if (!ReadWholeFile(path, bytes, problem) || !ParseLevel(bytes, read.header, read.tiles, problem)) {
        error = path + ": " + problem;
        return false;
    }
    level = std::move(read);
    return true;
}

// Row-major: in a level 25 wide, column 3 of row 2 is tile 2 × 25 + 3 = 53.
int TileCodeAt(const LevelFile& level, int column, int row) {
    return level.tiles[size_t(row) * size_t(level.header.width) + size_t(column)];
}
