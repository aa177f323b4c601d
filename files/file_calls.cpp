/*
 * Puts the file calls the game needs behind one set of functions taking UTF-8 paths. On Windows
 * they convert paths to wide strings and map Win32 errors to errno; elsewhere they pass straight
 * to POSIX calls. Failures return -1 with errno set, as the C and POSIX calls do. Temporary names
 * are made by filling six X's with random letters and retrying while the name exists. Folder locks
 * are flock on an open folder descriptor; on Windows the lock calls do nothing and folder exchange
 * fails with ENOSYS.
 */
#include "files/file_calls.h"

#include <cerrno>
#include <random>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

std::filesystem::path PathFromUtf8(const std::string& utf8) {
    // Going through char8_t makes std::filesystem read the bytes as UTF-8 rather than in the local
    // code page.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The six X's must sit just before the last suffixLength characters, as in "save.XXXXXX.tmp" with
// suffixLength 4; any other pattern fails with EINVAL. Any failure other than EEXIST is returned
// at once. After 100 taken names the call returns -1 with the last errno, and pattern holds the
// last name tried.
int MakeUniqueName(std::string& pattern, size_t suffixLength, const std::function<int(const std::string&)>& make) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    if (pattern.size() < 6 + suffixLength ||
        pattern.compare(pattern.size() - suffixLength - 6, 6, "XXXXXX") != 0) {
        errno = EINVAL;
        return -1;
    }
    const size_t first = pattern.size() - suffixLength - 6;
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        uint32_t bits = random();
        uint32_t more = random();
        // Each letter is the next base-62 digit, so three letters use 62^3 = 238328 of a 32-bit
        // value. The second value supplies the last three.
        for (size_t i = first; i < first + 6; ++i, bits /= 62) {
            if (i == first + 3) bits = more;
            pattern[i] = kLetters[bits % 62];
        }
        int made = make(pattern);
        if (made >= 0 || errno != EEXIST) return made;
    }
    return -1;
}

int CreateTemporaryFile(std::string& pattern) {
    // 0600 keeps the file to its owner. On Windows this maps to read-write.
    return MakeUniqueName(pattern, 0, [](const std::string& name) { return CreateNewFile(name, 0600); });
}

int CreateTemporaryFolder(std::string& pattern) {
    return MakeUniqueName(pattern, 0, [](const std::string& name) {
#ifdef _WIN32
        return _wmkdir(PathFromUtf8(name).wstring().c_str());
#else
        // 0700 keeps the folder to its owner.
        return ::mkdir(name.c_str(), 0700);
#endif
    });
}

#ifdef _WIN32

namespace {

std::wstring Wide(const std::string& utf8) { return PathFromUtf8(utf8).wstring(); }

// errno for the Windows errors a file call meets.
int ErrnoOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return EACCES;
        case ERROR_ALREADY_EXISTS:
        case ERROR_FILE_EXISTS: return EEXIST;
        case ERROR_NOT_SAME_DEVICE: return EXDEV;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return ENOSPC;
        case ERROR_INVALID_FUNCTION:
        case ERROR_NOT_SUPPORTED: return ENOSYS;
        case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
        default: return EIO;
    }
}

int Failed(DWORD error) {
    errno = ErrnoOf(error);
    return -1;
}

// Only mode, size, modification time and link count are carried over; every other field is zero.
void CopyInfo(const struct _stat64& wide, struct stat& info) {
    info = {};
    info.st_mode = wide.st_mode;
    info.st_size = decltype(info.st_size)(wide.st_size);
    info.st_mtime = decltype(info.st_mtime)(wide.st_mtime);
    info.st_nlink = wide.st_nlink;
}

}  // namespace

std::FILE* OpenFileStream(const std::string& path, const char* mode) {
    std::wstring wideMode;
    for (const char* c = mode; *c; ++c) wideMode += wchar_t(*c);
    // Adding 'b' stops Windows streams from translating line ends, so bytes read and written match
    // the POSIX build.
    if (wideMode.find(L'b') == std::wstring::npos) wideMode += L'b';
    return _wfopen(Wide(path).c_str(), wideMode.c_str());
}

int OpenToRead(const std::string& path) { return _wopen(Wide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT); }

int CreateNewFile(const std::string& path, int permissions) {
    // Windows has only read-only or read-write, chosen by the owner write bit: 0600 gives
    // read-write, 0400 gives read-only.
    int mode = (permissions & 0200) ? (_S_IREAD | _S_IWRITE) : _S_IREAD;
    return _wopen(Wide(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, mode);
}

ssize_t ReadFromFile(int fd, void* buffer, size_t size) {
    // _read takes an unsigned count and returns an int, so requests are capped at 0x40000000
    // bytes. A larger request returns fewer bytes, and the caller must read again for the rest.
    return _read(fd, buffer, unsigned(size > 0x40000000 ? 0x40000000 : size));
}

ssize_t WriteToFile(int fd, const void* bytes, size_t size) {
    return _write(fd, bytes, unsigned(size > 0x40000000 ? 0x40000000 : size));
}

int CloseFile(int fd) { return _close(fd); }

int StatFile(const std::string& path, struct stat& info) {
    struct _stat64 wide {};
    if (_wstat64(Wide(path).c_str(), &wide) != 0) return -1;
    CopyInfo(wide, info);
    return 0;
}

// Windows' links (reparse points) are followed by _wstat64 as well; the game
// makes none, and one made by hand is treated as what it points to.
int StatLink(const std::string& path, struct stat& info) { return StatFile(path, info); }

bool PathExists(const std::string& path) { return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

bool FlushFileToDisk(int fd) { return _commit(fd) == 0; }

// Windows files take their permissions only at creation, in CreateNewFile.
bool SetFilePermissions(int, int) { return true; }

int RenameReplacing(const std::string& from, const std::string& to) {
    // REPLACE_EXISTING gives the replacing rename that POSIX rename does; WRITE_THROUGH returns
    // only once the move is on disk.
    if (MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    return Failed(GetLastError());
}

int ExchangeFolders(const std::string&, const std::string&) {
    // Callers see the same ENOSYS as on systems without renameat2.
    errno = ENOSYS;
    return -1;
}

int LinkFile(const std::string& existing, const std::string& made) {
    // CreateHardLinkW takes the new name first and the existing file second.
    if (CreateHardLinkW(Wide(made).c_str(), Wide(existing).c_str(), nullptr)) return 0;
    return Failed(GetLastError());
}

int RemoveFile(const std::string& path) { return _wunlink(Wide(path).c_str()); }

int MakeFolder(const std::string& path) { return _wmkdir(Wide(path).c_str()); }

int RemoveFolder(const std::string& path) { return _wrmdir(Wide(path).c_str()); }

// NTFS writes a rename through with MOVEFILE_WRITE_THROUGH; a folder has no
// handle of its own to flush.
void FlushFolderToDisk(const std::string&) {}

// Windows has no advisory lock on a folder: writers do not take turns, and
// no temporary is taken for a dead writer's.
FolderLock LockFolder(const std::string&) { return FolderLock{}; }

FolderLock LockFolderAlone(const std::string&) { return FolderLock{}; }

void ShareFolderLock(FolderLock&, const std::string&) {}

void UnlockFolder(FolderLock& lock) { lock = FolderLock{}; }

#else

std::FILE* OpenFileStream(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

// O_NONBLOCK keeps opening a FIFO from blocking, and O_NOCTTY keeps a terminal from becoming the
// controlling one.
int OpenToRead(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY); }

int CreateNewFile(const std::string& path, int permissions) {
    // O_EXCL makes an existing name fail with EEXIST, which MakeUniqueName retries on. O_NOFOLLOW
    // refuses a symbolic link as the last part of the path.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_t(permissions));
}

ssize_t ReadFromFile(int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }

ssize_t WriteToFile(int fd, const void* bytes, size_t size) { return ::write(fd, bytes, size); }

int CloseFile(int fd) { return ::close(fd); }

int StatFile(const std::string& path, struct stat& info) { return ::stat(path.c_str(), &info); }

int StatLink(const std::string& path, struct stat& info) { return ::lstat(path.c_str(), &info); }

bool PathExists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

bool FlushFileToDisk(int fd) { return ::fsync(fd) == 0; }

bool SetFilePermissions(int fd, int permissions) { return ::fchmod(fd, mode_t(permissions)) == 0; }

int RenameReplacing(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()); }

int ExchangeFolders(const std::string& first, const std::string& second) {
#ifdef RENAME_EXCHANGE
    // Swaps the two paths in one step; both must exist.
    return ::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE);
#else
    (void)first, (void)second;
    errno = ENOSYS;
    return -1;
#endif
}

int LinkFile(const std::string& existing, const std::string& made) {
    // The file a link at `existing` points to, not the link itself.
    return ::linkat(AT_FDCWD, existing.c_str(), AT_FDCWD, made.c_str(), AT_SYMLINK_FOLLOW);
}

int RemoveFile(const std::string& path) { return ::unlink(path.c_str()); }

int MakeFolder(const std::string& path) { return ::mkdir(path.c_str(), 0755); }

int RemoveFolder(const std::string& path) { return ::rmdir(path.c_str()); }

// Syncing the folder's own descriptor makes the creation or rename of an entry in it durable. A
// folder that cannot be opened is skipped without an error.
void FlushFolderToDisk(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

FolderLock LockFolder(const std::string& folder) {
    FolderLock lock;
    lock.fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock.fd < 0) return lock;
    // Waits for the exclusive lock and tries again when a signal interrupts. held stays false when
    // open or flock fails in any other way.
    while (!(lock.held = ::flock(lock.fd, LOCK_EX) == 0) && errno == EINTR) {
    }
    return lock;
}

FolderLock LockFolderAlone(const std::string& folder) {
    FolderLock lock;
    lock.fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // LOCK_NB returns at once, with held false, when another process has the lock.
    if (lock.fd >= 0) lock.held = ::flock(lock.fd, LOCK_EX | LOCK_NB) == 0;
    return lock;
}

// flock may let the lock go for a moment as it turns exclusive into shared;
// a writer that takes it alone then finds no temporary of ours yet, as we
// make them only once the lock is shared.
void ShareFolderLock(FolderLock& lock, const std::string& folder) {
    // Reuses the descriptor of a lock already held, so the lock is converted on the same open
    // folder; one is opened only when there is none.
    if (lock.fd < 0) lock.fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock.fd < 0) return;
    while (!(lock.held = ::flock(lock.fd, LOCK_SH) == 0) && errno == EINTR) {
    }
}

void UnlockFolder(FolderLock& lock) {
    if (lock.fd >= 0) ::close(lock.fd);  // closing lets the lock go
    lock = FolderLock{};
}

#endif
