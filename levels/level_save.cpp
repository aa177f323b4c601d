#include "levels/level_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

void PutText(std::vector<uint8_t>& out, const std::string& text, size_t width) {
    for (size_t i = 0; i < width; ++i) out.push_back(i < text.size() ? uint8_t(text[i]) : 0);
}

void PutLine(std::vector<uint8_t>& out, const std::string& text, uint8_t terminator) {
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(terminator);
}

bool SameHeader(const LevelHeader& a, const LevelHeader& b) {
    return a.editorTag == b.editorTag && a.editorVersion == b.editorVersion && a.tileSize == b.tileSize &&
           a.width == b.width && a.height == b.height && a.itemLayerFlag == b.itemLayerFlag &&
           a.tilesetName == b.tilesetName && a.levelName == b.levelName && a.author == b.author &&
           a.comment == b.comment;
}

bool ReadBytes(const std::string& path, std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    uint8_t buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
    bool failed = std::ferror(file);
    std::fclose(file);
    return !failed;
}

std::string SystemProblem(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

std::vector<uint8_t> LevelHeaderBytes(const LevelHeader& header) {
    std::vector<uint8_t> out;
    PutText(out, header.editorTag, 3);
    PutText(out, header.editorVersion, 4);
    out.push_back(header.tileSize);
    PutLine(out, std::to_string(header.width), 13);
    PutLine(out, std::to_string(header.height), 10);
    out.push_back(header.itemLayerFlag);
    PutLine(out, header.tilesetName, 10);
    PutText(out, "", 2);
    PutText(out, header.levelName, 20);
    PutText(out, header.author, 20);
    PutText(out, header.comment, 20);
    return out;
}

size_t LevelHeaderLength(const std::vector<uint8_t>& bytes) {
    size_t at = 3 + 4 + 1;
    for (uint8_t terminator : {uint8_t(13), uint8_t(10)}) {
        while (at < bytes.size() && bytes[at] != terminator) ++at;
        if (at >= bytes.size()) return 0;
        ++at;
    }
    ++at;  // the item-layer flag
    while (at < bytes.size() && bytes[at] != 10) ++at;
    if (at >= bytes.size()) return 0;
    at += 1 + 2 + 3 * 20;
    return at <= bytes.size() ? at : 0;
}

bool LoadLevelForSaving(const std::string& path, LevelFile& level, LevelOnDisk& disk, std::string& error) {
    LevelFile read;
    if (!LoadLevelFile(path, read, error)) return false;
    std::vector<uint8_t> bytes;
    size_t headerLength = 0;
    if (!ReadBytes(path, bytes) || (headerLength = LevelHeaderLength(bytes)) == 0 ||
        bytes.size() < headerLength + read.tiles.size()) {
        error = path + ": the file changed while it was read";
        return false;
    }
    disk.header = read.header;
    disk.headerBytes.assign(bytes.begin(), bytes.begin() + long(headerLength));
    disk.trailer.assign(bytes.begin() + long(headerLength + read.tiles.size()), bytes.end());
    level = std::move(read);
    return true;
}

std::vector<uint8_t> LevelSaveBytes(const LevelFile& level, const LevelOnDisk& disk) {
    std::vector<uint8_t> out = !disk.headerBytes.empty() && SameHeader(level.header, disk.header)
                                   ? disk.headerBytes
                                   : LevelHeaderBytes(level.header);
    out.insert(out.end(), level.tiles.begin(), level.tiles.end());
    out.insert(out.end(), disk.trailer.begin(), disk.trailer.end());
    return out;
}

bool SaveFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error,
                        BeforeRenameHook beforeRename) {
    const std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = SystemProblem(temporary + " cannot be written");
        return false;
    }
    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += size_t(n);
    }
    bool ok = written == bytes.size();
    if (!ok) error = SystemProblem(temporary + " cannot be written");
    if (ok && ::fsync(fd) != 0) {
        error = SystemProblem(temporary + " cannot be flushed");
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = SystemProblem(temporary + " cannot be closed");
        ok = false;
    }
    if (ok && beforeRename && !beforeRename()) {
        error = path + ": the save was stopped before the new file took its place";
        ok = false;
    }
    // The old file stays whole under its .bak name; a hard link keeps the
    // level at its own name until the rename replaces it.
    if (ok && ::access(path.c_str(), F_OK) == 0) {
        const std::string backup = path + ".bak";
        ::unlink(backup.c_str());
        if (::link(path.c_str(), backup.c_str()) != 0) {
            error = SystemProblem(backup + " cannot be made");
            ok = false;
        }
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = SystemProblem(path + " cannot be replaced");
        ok = false;
    }
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}
