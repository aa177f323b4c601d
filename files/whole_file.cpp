/*
 * Reads whole files under a byte limit and writes them through a temporary of ours beside the
 * target. PrepareFile follows links, checks the target, takes the folder's shared lock and fills
 * the temporary. PlaceFile renames the temporary over the target, and KeepOldFile with
 * PutOldFileBack lets a caller undo that rename. EndPendingFile removes whichever of our files is
 * still named and lets the lock go, so it follows every PrepareFile, whether it succeeded or not;
 * each step clears the PendingFile name it used up.
 */
#include "files/whole_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

const char kOurPrefix[] = ".yulehop-writing.";
const char kOurSuffix[] = "~";
// Room for the prefix, the letters and the suffix in a name of 255 bytes.
constexpr size_t kLongestNamePart = 200;

std::string SystemProblem(const std::string& what) { return what + ": " + std::strerror(errno); }

// FOLDER/.yulehop-writing.NAME.XXXXXX~ for a file at path; a long name is
// cut, never inside a UTF-8 letter.
std::string OurTemporaryPattern(const std::string& path) {
    std::string name = LastNameOfPath(path);
    if (name.size() > kLongestNamePart) {
        size_t cut = kLongestNamePart;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    return JoinPath(FolderOfPath(path), kOurPrefix + name + ".XXXXXX" + kOurSuffix);
}

bool IsOurs(const struct stat& info) {
#ifdef _WIN32
    (void)info;
    return false;  // never reached: Windows has no folder locks, so nothing is cleared
#else
    // Only a regular file owned by this process's effective user is cleared; a link or another
    // user's file of that name stays.
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
#endif
}

// Run while the folder's lock is held alone: every temporary of ours there
// belongs to a writer that died.
void RemoveDeadWritersTemporaries(const std::string& folder) {
    std::error_code ec;
    // A folder that cannot be listed is left as it is, and StatLink keeps a link named like ours
    // from being followed.
    for (const auto& entry : std::filesystem::directory_iterator(PathFromUtf8(folder), ec)) {
        const std::string path = Utf8FromPath(entry.path());
        struct stat info {};
        if (IsOurTemporaryName(Utf8FromPath(entry.path().filename())) && StatLink(path, info) == 0 && IsOurs(info))
            RemoveFile(path);
    }
}

// The lock writers of the folder share, after clearing what dead writers
// left when no other writer is there.
FolderLock LockFolderToWrite(const std::string& folder) {
    FolderLock lock = LockFolderAlone(folder);
    // Alone means no live writer holds the shared lock, and each writer holds it while its
    // temporary exists, so any temporary found here belongs to no one.
    if (lock.held) RemoveDeadWritersTemporaries(folder);
    ShareFolderLock(lock, folder);
    return lock;
}

// A file just created exclusively as made, given the mode (when one is
// given) and the bytes, flushed and closed; removed again when it cannot be
// made whole, errno kept as the failing call left it. shown names the file
// in error.
bool FillNewFile(int fd, const std::string& made, const void* bytes, size_t size, const int* mode,
                 const std::string& shown, std::string& error) {
    // Nothing was created, so nothing is removed; errno is the create's, EEXIST for a taken name.
    if (fd < 0) return error = SystemProblem(shown + " cannot be written"), false;
    // The mode is set before any byte is written, and the first call that fails skips the ones
    // after it.
    bool ok = (!mode || SetFilePermissions(fd, *mode)) && WriteAllToFile(fd, bytes, size) && FlushFileToDisk(fd);
    if (!ok) error = SystemProblem(shown + " cannot be written");
    // The file is closed in every case; a failing close turns a success into a failure but does
    // not replace an earlier error.
    if (CloseFile(fd) != 0 && ok) {
        error = SystemProblem(shown + " cannot be closed");
        ok = false;
    }
    if (!ok) {
        const int failure = errno;
        RemoveFile(made);
        errno = failure;
    }
    return ok;
}

// A new temporary of ours beside `beside` with the bytes, flushed; removed
// again when it cannot be made whole.
bool WriteTemporary(const std::string& beside, const void* bytes, size_t size, int createMode, const int* mode,
                    std::string& name, std::string& error) {
    name = OurTemporaryPattern(beside);
    // The suffix is one byte, so the six letters before "~" are the ones made unique, and
    // MakeUniqueName tries again while the name is taken.
    int fd = MakeUniqueName(name, std::strlen(kOurSuffix),
                            [createMode](const std::string& made) { return CreateNewFile(made, createMode); });
    const bool ok = FillNewFile(fd, name, bytes, size, mode, beside, error);
    if (!ok) name.clear();
    return ok;
}

int SystemRename(const char* from, const char* to) { return RenameReplacing(from, to); }

}  // namespace

bool ReadFileCapped(const std::string& path, size_t limit, std::vector<uint8_t>& bytes, std::string& error) {
    int fd = OpenToRead(path);
    if (fd < 0) return error = SystemProblem(path), false;
    struct stat info {};
    // The check is made on the open descriptor, so the file checked is the one read; a folder or a
    // device is refused.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        CloseFile(fd);
        return error = path + ": not a regular file", false;
    }
    bytes.clear();
    // The size the file says it has, within the limit: one allocation for a
    // file that stays as it is.
    bytes.reserve(size_t(info.st_size) < limit ? size_t(info.st_size) + 1 : limit + 1);
    uint8_t buffer[65536];
    while (bytes.size() <= limit) {
        // The total never passes limit + 1. With limit 10, an 11th byte ends the loop, and the
        // caller sees the file as too large by its size.
        size_t wanted = std::min(sizeof buffer, limit + 1 - bytes.size());
        ssize_t got = ReadFromFile(fd, buffer, wanted);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = SystemProblem(path);
            CloseFile(fd);
            return false;
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    CloseFile(fd);
    return true;
}

std::string FollowLinks(const std::string& path) {
    std::filesystem::path at = PathFromUtf8(path);
    // At most 40 links are followed; a longer chain or a loop ends at the path reached by then.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec))) break;
        std::filesystem::path next = std::filesystem::read_symlink(at, ec);
        if (ec) break;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return Utf8FromPath(at);
}

bool WriteAllToFile(int fd, const void* bytes, size_t size) {
    const char* at = static_cast<const char*>(bytes);
    while (size > 0) {
        ssize_t n = WriteToFile(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of nothing for a nonzero size would loop forever, so it ends here as ENOSPC.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        at += n;
        size -= size_t(n);
    }
    return true;
}

bool LinksRefused(int error) {
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EXDEV || error == EMLINK ||
           error == ENOSYS;
}

bool IsOurTemporaryName(const std::string& name) {
    const size_t prefix = std::strlen(kOurPrefix), suffix = std::strlen(kOurSuffix);
    // The prefix, a name of at least one letter, '.', six letters or digits, the suffix.
    if (name.size() < prefix + 1 + 7 + suffix || name.compare(0, prefix, kOurPrefix) != 0 ||
        name.compare(name.size() - suffix, suffix, kOurSuffix) != 0)
        return false;
    // The size check keeps these indexes inside the name: at the shortest, 26 bytes, the letters
    // start at 19, and the '.' at 18 follows a one-letter name.
    const size_t letters = name.size() - suffix - 6;
    if (name[letters - 1] != '.') return false;
    for (size_t i = letters; i < letters + 6; ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

bool PrepareFile(const std::string& path, const void* bytes, size_t size, PendingFile& pending, std::string& error) {
    // Every field starts afresh, so EndPendingFile may run after any return below.
    pending = PendingFile{};
    pending.target = FollowLinks(path);
    struct stat info {};
    // ENOENT means a new name. A target that is still a link where FollowLinks stopped is no
    // regular file and is refused.
    if (StatLink(pending.target, info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            error = pending.target + ": not a regular file; it is left as it is";
            return false;
        }
        pending.replacing = true;
        pending.old = info;
    } else if (errno != ENOENT) {
        error = SystemProblem(pending.target + " cannot be written");
        return false;
    }
    // The lock is taken before the temporary exists, so no writer alone in the folder can clear
    // it.
    pending.lock = LockFolderToWrite(FolderOfPath(pending.target));
    const int mode = int(pending.old.st_mode & 07777);
    // A replacing temporary is created 0600 and then given the old file's mode bits; a new one is
    // created 0644 and keeps that mode.
    return WriteTemporary(pending.target, bytes, size, pending.replacing ? 0600 : 0644,
                          pending.replacing ? &mode : nullptr, pending.temporary, error);
}

bool WriteOurTemporary(const std::string& beside, const void* bytes, size_t size, int mode, std::string& name,
                       std::string& error) {
    return WriteTemporary(beside, bytes, size, 0600, &mode, name, error);
}

int LinkAsOurTemporary(const std::string& existing, const std::string& beside, std::string& name,
                       const std::function<int(const char*, const char*)>& link) {
    name = OurTemporaryPattern(beside);
    int made = MakeUniqueName(name, std::strlen(kOurSuffix), [&](const std::string& made) {
        // MakeUniqueName tries again while the link fails with EEXIST. On failure errno stays as
        // link left it, which KeepOldFile then tests.
        return link ? link(existing.c_str(), made.c_str()) : LinkFile(existing, made);
    });
    if (made != 0) name.clear();
    return made;
}

bool KeepOldFile(PendingFile& pending, std::string& error) {
    if (!pending.replacing) return true;
    // A hard link shares the old file, so its bytes stay under the kept name after PlaceFile
    // renames over the target.
    if (LinkAsOurTemporary(pending.target, pending.target, pending.kept) == 0) return true;
    if (!LinksRefused(errno)) return error = SystemProblem(pending.target + " cannot be kept"), false;
    std::vector<uint8_t> old;
    if (!ReadFileCapped(pending.target, size_t(pending.old.st_size), old, error)) return false;
    return WriteTemporary(pending.target, old.data(), old.size(), 0600, nullptr, pending.kept, error);
}

bool PlaceFile(PendingFile& pending, std::string& error, const RenameCall& rename) {
    if ((rename ? rename : SystemRename)(pending.temporary.c_str(), pending.target.c_str()) != 0) {
        error = SystemProblem(pending.target + " cannot be replaced");
        return false;
    }
    // The temporary's name no longer exists, and clearing it keeps EndPendingFile from removing a
    // file that might later take that name.
    pending.temporary.clear();
    FlushFolderToDisk(FolderOfPath(pending.target));
    return true;
}

bool PutOldFileBack(PendingFile& pending, std::string& error, const RenameCall& rename) {
    if (!pending.replacing) {
        if (RemoveFile(pending.target) == 0) return true;
        error = SystemProblem(pending.target + " cannot be removed again");
        return false;
    }
    // An empty kept means KeepOldFile was not run or failed, so there is nothing to put back.
    if (pending.kept.empty() || (rename ? rename : SystemRename)(pending.kept.c_str(), pending.target.c_str()) != 0) {
        error = SystemProblem(pending.target + " cannot be put back");
        return false;
    }
    pending.kept.clear();
    FlushFolderToDisk(FolderOfPath(pending.target));
    return true;
}

void EndPendingFile(PendingFile& pending) {
    if (!pending.temporary.empty()) RemoveFile(pending.temporary);
    if (!pending.kept.empty()) RemoveFile(pending.kept);
    pending.temporary.clear();
    pending.kept.clear();
    // Files are removed before the lock goes, since a writer alone in the folder clears
    // temporaries of ours.
    UnlockFolder(pending.lock);
}

bool WriteFileAtomically(const std::string& path, const void* bytes, size_t size, std::string& error) {
    PendingFile pending;
    // PlaceFile runs only after PrepareFile succeeds, and EndPendingFile runs either way.
    bool ok = PrepareFile(path, bytes, size, pending, error) && PlaceFile(pending, error);
    EndPendingFile(pending);
    return ok;
}

bool WriteNewFile(const std::string& path, const void* bytes, size_t size, int mode, std::string& error) {
    // The mode goes to the exclusive create, so FillNewFile sets none. path is both the file
    // removed on failure and the name shown in error.
    return FillNewFile(CreateNewFile(path, mode), path, bytes, size, nullptr, path, error);
}
