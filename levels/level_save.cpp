#include "levels/level_save.h"

#include "files/file_calls.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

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
    FILE* file = OpenFileStream(path, "rb");
    if (!file) return false;
    uint8_t buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
    bool failed = std::ferror(file);
    std::fclose(file);
    return !failed;
}

std::string SystemProblem(const std::string& what) { return what + ": " + std::strerror(errno); }

// Random letters for the names of a save's own files: the folder may be
// shared, and a name that can be guessed can be taken first.
std::string UniqueSuffix() {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::string suffix;
    for (int word = 0; word < 3; ++word) {
        uint32_t bits = random();
        for (int i = 0; i < 4; ++i, bits /= 62) suffix += kLetters[bits % 62];
    }
    return suffix;
}

// A file that did not exist, named prefix and random letters. O_EXCL makes
// the open fail on anything already there, a symbolic link included, rather
// than write through it.
int CreateUniqueFile(const std::string& prefix, mode_t mode, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = prefix + UniqueSuffix();
        int fd = CreateNewFile(name, int(mode));
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = WriteToFile(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += size_t(n);
    }
    return true;
}

// Writes bytes to a new file named prefix and random letters, flushed to the
// disk, with the permissions of `like` when given (else the usual 0644 less
// the umask). On failure nothing is left and error names `what`.
bool WriteNewFile(const std::string& prefix, const std::vector<uint8_t>& bytes, const struct stat* like,
                  const std::string& what, std::string& name, std::string& error) {
    int fd = CreateUniqueFile(prefix, like ? 0600 : 0644, name);
    if (fd < 0) {
        error = SystemProblem(what + " cannot be written");
        name.clear();
        return false;
    }
    bool ok = (!like || SetFilePermissions(fd, int(like->st_mode & 0777))) && WriteAll(fd, bytes) && FlushFileToDisk(fd);
    if (!ok) error = SystemProblem(what + " cannot be written");
    if (CloseFile(fd) != 0 && ok) {
        error = SystemProblem(what + " cannot be closed");
        ok = false;
    }
    if (!ok) {
        RemoveFile(name);
        name.clear();
    }
    return ok;
}

int SystemLink(const char* existing, const char* made) {
    // The file a link at the level's name points to, not the link itself.
    return LinkFile(existing, made);
}

// What link() says on a file system that has no hard links, or none here.
bool LinkRefused(int error) {
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EXDEV || error == EMLINK ||
           error == ENOSYS;
}

// The file at path under a new name of its own beside it: a hard link where
// the file system has them, else a copy with the same permissions.
bool WriteBackup(const std::string& path, const struct stat& info, const SaveFileCalls& calls, std::string& name,
                 std::string& error) {
    const std::string prefix = path + ".bak.";
    const std::string backup = path + ".bak";
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = prefix + UniqueSuffix();
        if ((calls.link ? calls.link : SystemLink)(path.c_str(), name.c_str()) == 0) return true;
        if (errno == EEXIST) continue;
        if (!LinkRefused(errno)) break;
        std::vector<uint8_t> old;
        if (!ReadBytes(path, old)) {
            error = SystemProblem(path + " cannot be read for " + backup);
            name.clear();
            return false;
        }
        return WriteNewFile(prefix, old, &info, backup, name, error);
    }
    error = SystemProblem(backup + " cannot be made");
    name.clear();
    return false;
}

bool RenameOver(const std::string& from, const std::string& to, std::string& error) {
    if (RenameReplacing(from, to) == 0) return true;
    error = SystemProblem(to + " cannot be replaced");
    return false;
}

bool GoOn(const SaveFileCalls& calls, SaveStep step, const std::string& path, std::string& error) {
    if (!calls.afterStep || calls.afterStep(step)) return true;
    error = path + ": the save was stopped before the new file took its place";
    return false;
}

// Makes the renames in the folder last through a power cut; a file system
// that cannot flush a folder has nothing more to lose by it.
void FlushFolder(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    FlushFolderToDisk(folder);
}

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
                        const SaveFileCalls& calls) {
    struct stat info {};
    const bool replacing = StatFile(path, info) == 0;
    std::string fresh, backup;
    bool ok = WriteNewFile(path + ".", bytes, replacing ? &info : nullptr, path, fresh, error) &&
              GoOn(calls, SaveStep::kNewFileWritten, path, error);
    // The previous backup goes only when the new one is whole: a rename
    // replaces it in one step.
    if (ok && replacing) {
        ok = WriteBackup(path, info, calls, backup, error) && GoOn(calls, SaveStep::kBackupWritten, path, error) &&
             RenameOver(backup, path + ".bak", error);
        if (ok) backup.clear();
        ok = ok && GoOn(calls, SaveStep::kBackupInPlace, path, error);
    }
    ok = ok && RenameOver(fresh, path, error);
    if (ok) {
        FlushFolder(path);
        return true;
    }
    if (!fresh.empty()) RemoveFile(fresh);
    if (!backup.empty()) RemoveFile(backup);
    return false;
}
