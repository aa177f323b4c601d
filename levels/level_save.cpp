/*
 * Builds the bytes of a level file and saves them without ever leaving a half-written file.
 * LoadLevelForSaving keeps the file's own header bytes and whatever follows the tiles.
 * LevelSaveBytes reuses those header bytes while the header fields are unchanged and otherwise
 * rebuilds them with LevelHeaderBytes. SaveFileAtomically writes the new bytes to a file of their
 * own, keeps the file being replaced as NAME.bak, and only then puts the new file in place, with
 * SaveFileCalls able to stop it after each step.
 */
#include "levels/level_save.h"

#include "files/file_calls.h"
#include "files/whole_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

// Zero-pads to width and cuts longer text: "ab" at width 4 gives 'a', 'b', 0, 0.
void PutText(std::vector<uint8_t>& out, const std::string& text, size_t width) {
    for (size_t i = 0; i < width; ++i) out.push_back(i < text.size() ? uint8_t(text[i]) : 0);
}

void PutLine(std::vector<uint8_t>& out, const std::string& text, uint8_t terminator) {
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(terminator);
}

// Compares each field LevelHeaderBytes writes; any difference makes LevelSaveBytes rebuild the
// header instead of reusing the file's bytes.
bool SameHeader(const LevelHeader& a, const LevelHeader& b) {
    return a.editorTag == b.editorTag && a.editorVersion == b.editorVersion && a.tileSize == b.tileSize &&
           a.width == b.width && a.height == b.height && a.itemLayerFlag == b.itemLayerFlag &&
           a.tilesetName == b.tilesetName && a.levelName == b.levelName && a.author == b.author &&
           a.comment == b.comment;
}

// The level files the game reads are no larger (LoadLevelFile).
constexpr size_t kLargestLevelFile = size_t(64) << 20;

// Reads errno, so it must be called straight after the failing call, before anything else can
// change it.
std::string SystemProblem(const std::string& what) { return what + ": " + std::strerror(errno); }

// With no afterStep hook, or one that returns true, the save goes on.
bool GoOn(const SaveFileCalls& calls, SaveStep step, const std::string& path, std::string& error) {
    if (!calls.afterStep || calls.afterStep(step)) return true;
    error = path + ": the save was stopped before the new file took its place";
    return false;
}

// The file being replaced under a new name of ours beside its backup: a
// hard link where the file system has them, else a copy with its permissions.
bool WriteBackup(const PendingFile& pending, const SaveFileCalls& calls, std::string& name, std::string& error) {
    const std::string backup = pending.target + ".bak";
    if (LinkAsOurTemporary(pending.target, backup, name, calls.link) == 0) return true;
    // Only a file system that refuses hard links falls back to a copy; any other link failure ends
    // the save.
    if (!LinksRefused(errno)) {
        error = SystemProblem(backup + " cannot be made");
        return false;
    }
    std::vector<uint8_t> old;
    // A target larger than kLargestLevelFile is not copied, so the save fails before anything is
    // replaced.
    if (!ReadFileCapped(pending.target, kLargestLevelFile, old, error) || old.size() > kLargestLevelFile) {
        error = pending.target + " cannot be read for " + backup;
        return false;
    }
    // The copy takes the replaced file's permission bits, including setuid, setgid and sticky
    // (07777).
    return WriteOurTemporary(backup, old.data(), old.size(), int(pending.old.st_mode & 07777), name, error);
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

// Walks the layout: 8 fixed bytes, width to byte 13, height to byte 10, a flag byte, tileset to
// byte 10, then 62 bytes. Width "32\r", height "20\n", tileset "abc\n" give 81.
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
    // The 1 steps over the tileset's terminator, where the loop above stopped; then come 2 pad
    // bytes and three 20-byte texts.
    at += 1 + 2 + 3 * 20;
    return at <= bytes.size() ? at : 0;
}

bool LoadLevelForSaving(const std::string& path, LevelFile& level, LevelOnDisk& disk, std::string& error) {
    LevelFile read;
    // The game's reader checks the level and yields its tiles; the raw bytes read next must agree
    // with it, or the file changed in between.
    if (!LoadLevelFile(path, read, error)) return false;
    std::vector<uint8_t> bytes;
    size_t headerLength = 0;
    if (!ReadFileCapped(path, kLargestLevelFile, bytes, error) || (headerLength = LevelHeaderLength(bytes)) == 0 ||
        bytes.size() < headerLength + read.tiles.size()) {
        error = path + ": the file changed while it was read";
        return false;
    }
    disk.header = read.header;
    disk.headerBytes.assign(bytes.begin(), bytes.begin() + long(headerLength));
    // Everything after the tiles becomes the trailer, written back unchanged.
    disk.trailer.assign(bytes.begin() + long(headerLength + read.tiles.size()), bytes.end());
    level = std::move(read);
    return true;
}

std::vector<uint8_t> LevelSaveBytes(const LevelFile& level, const LevelOnDisk& disk) {
    // Empty headerBytes, as for a level never read from disk, always gets a freshly made header.
    std::vector<uint8_t> out = !disk.headerBytes.empty() && SameHeader(level.header, disk.header)
                                   ? disk.headerBytes
                                   : LevelHeaderBytes(level.header);
    out.insert(out.end(), level.tiles.begin(), level.tiles.end());
    out.insert(out.end(), disk.trailer.begin(), disk.trailer.end());
    return out;
}

bool BackUpPendingFile(PendingFile& pending, std::string& error, const SaveFileCalls& calls) {
    if (!pending.replacing) return true;
    std::string backup;
    bool ok = WriteBackup(pending, calls, backup, error) && GoOn(calls, SaveStep::kBackupWritten, pending.target, error);
    // The previous backup goes only when the new one is whole: a rename
    // replaces it in one step.
    RenameCall rename = calls.rename;
    if (!rename) rename = [](const char* from, const char* to) { return RenameReplacing(from, to); };
    if (ok && rename(backup.c_str(), (pending.target + ".bak").c_str()) != 0) {
        error = SystemProblem(pending.target + ".bak cannot be replaced");
        ok = false;
    }
    // After the rename the temporary name is gone; on any failure it is removed, so no file of the
    // save is left.
    if (ok) backup.clear();
    if (!backup.empty()) RemoveFile(backup);
    // A stop here leaves NAME.bak replaced but the target itself untouched.
    return ok && GoOn(calls, SaveStep::kBackupInPlace, pending.target, error);
}

bool SaveFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error,
                        const SaveFileCalls& calls) {
    PendingFile pending;
    // The new file is written before the backup, and the backup is in place before the new file
    // takes path, so a stop at any step leaves path's old bytes.
    bool ok = PrepareFile(path, bytes.data(), bytes.size(), pending, error) &&
              GoOn(calls, SaveStep::kNewFileWritten, path, error) && BackUpPendingFile(pending, error, calls) &&
              PlaceFile(pending, error, calls.rename);
    // Runs whether or not a step failed.
    EndPendingFile(pending);
    return ok;
}
