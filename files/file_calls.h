// The file-system calls whose form differs between Linux and Windows, for
// every layer that reads or writes files. Paths are UTF-8 text everywhere in
// the game; on Windows they are turned into wide characters here, so a user
// name with umlauts works, and every file is opened in binary mode (a level
// file may hold byte 0x1A, which text mode takes for its end).
//
// The int-returning calls work like their POSIX namesakes: a descriptor or 0
// on success, -1 with errno set on failure.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

std::filesystem::path PathFromUtf8(const std::string& utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

// fopen with the path in UTF-8, always in binary mode.
std::FILE* OpenFileStream(const std::string& path, const char* mode);

// Opens for reading without waiting (a FIFO would block) and without the
// file becoming the program's terminal.
int OpenToRead(const std::string& path);
// Creates a file that was not there; a link in its place is not followed.
int CreateNewFile(const std::string& path, int permissions);
// A new file named pattern with its last six letters (XXXXXX) made unique, as mkstemp.
int CreateTemporaryFile(std::string& pattern);
// Makes the six letters XXXXXX that end pattern, or stand suffixLength
// letters before its end, random and calls make with it until make gives
// something new; make returns -1 with errno EEXIST when the name is taken.
int MakeUniqueName(std::string& pattern, size_t suffixLength, const std::function<int(const std::string&)>& make);
// A new folder named likewise, as mkdtemp; -1 with errno when none can be made.
int CreateTemporaryFolder(std::string& pattern);
ssize_t ReadFromFile(int fd, void* buffer, size_t size);
ssize_t WriteToFile(int fd, const void* bytes, size_t size);
int CloseFile(int fd);
int StatFile(const std::string& path, struct stat& info);
// As StatFile, but a link is described itself, not what it points to.
int StatLink(const std::string& path, struct stat& info);
bool PathExists(const std::string& path);

// What the file holds reaches the disk.
bool FlushFileToDisk(int fd);
// The owner's read and write bits where the system keeps permissions.
bool SetFilePermissions(int fd, int permissions);
// Renames, replacing a file that is already at `to`, in one step.
int RenameReplacing(const std::string& from, const std::string& to);
// Swaps two folders in one step; -1 with errno ENOSYS where the system cannot.
int ExchangeFolders(const std::string& first, const std::string& second);
// A second name for a file (a link at `existing` is followed); -1 with errno
// ENOSYS where the file system has no hard links.
int LinkFile(const std::string& existing, const std::string& made);
int RemoveFile(const std::string& path);
// A new folder (mode 0755 where the system keeps modes); an empty one removed.
int MakeFolder(const std::string& path);
int RemoveFolder(const std::string& path);
// The renames in a folder reach the disk; nothing where a folder cannot be flushed.
void FlushFolderToDisk(const std::string& folder);

// An exclusive lock on a folder, held until UnlockFolder; `held` stays false
// where the system has no such lock.
struct FolderLock {
    int fd = -1;
    bool held = false;
};
FolderLock LockFolder(const std::string& folder);
// The folder's lock taken only if no one else holds it in any way (not
// waiting); `held` false otherwise, the folder still open for ShareFolderLock.
FolderLock LockFolderAlone(const std::string& folder);
// The lock turned into (or taken as) one shared with other holders, waiting
// for one that holds it alone; `held` stays false where there are no locks.
void ShareFolderLock(FolderLock& lock, const std::string& folder);
void UnlockFolder(FolderLock& lock);
