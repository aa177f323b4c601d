// Whole files the player owns, read and written: settings.ini, levels,
// pack.ini and exported packs all go through here.
//
// Reading opens as a level is opened: never waiting (a FIFO would block),
// regular files only, never more than a limit.
//
// Writing never leaves a half-written file: the new bytes go into a
// temporary of ours beside the file, are flushed and then renamed over it
// in one step, so the old file stays whole until the new one is. A link at
// the name is written through to the file it names (the link stays a
// link); what is neither a regular file nor a new name is refused.
//
// Our temporaries are named ".yulehop-writing." NAME ".XXXXXX~", a name no
// person gives a file and no pack level can have ('~'). Writers share their
// folder's lock while a temporary of theirs exists; one that finds itself
// alone there first removes the temporaries of ours that dead writers left,
// and nothing else: regular files of that exact name, owned by us.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "files/file_calls.h"
#include "files/paths.h"

// The file's bytes, at most limit + 1 of them (so a larger file is seen as
// too large without reading all of it). False with error ("PATH: ...") when
// it cannot be opened, is no regular file or cannot be read.
bool ReadFileCapped(const std::string& path, size_t limit, std::vector<uint8_t>& bytes, std::string& error);

// The file a link at path names, followed to its end (a relative link is
// taken from the link's folder); path itself when it is no link.
std::string FollowLinks(const std::string& path);

// Writes all of bytes to fd, going on after short writes; false with errno
// set (ENOSPC where the system wrote nothing and said nothing).
bool WriteAllToFile(int fd, const void* bytes, size_t size);

// What link() says on a file system that has no hard links, or none here.
bool LinksRefused(int error);

// Whether a name in a folder is a temporary of ours, by its name alone.
bool IsOurTemporaryName(const std::string& name);

// The system's rename, or a test's in its place.
using RenameCall = std::function<int(const char* from, const char* to)>;

// A file's new bytes, whole and flushed in a temporary of ours beside it,
// not yet in its place.
struct PendingFile {
    std::string target;      // the path written, links followed
    std::string temporary;   // ours, holding the new bytes; "" once placed
    std::string kept;        // ours, the old file under a second name (KeepOldFile); "" when none
    bool replacing = false;  // a regular file is at target
    struct stat old {};      // that file, when replacing
    FolderLock lock;         // the target folder's, shared while our files exist
};

// Writes the bytes into a temporary beside path's target, with the mode of
// the file there (a new one: 0644 less the umask). False with error when
// the target is neither a regular file nor a new name, or the temporary
// cannot be made whole; EndPendingFile tidies up either way.
bool PrepareFile(const std::string& path, const void* bytes, size_t size, PendingFile& pending, std::string& error);
// A temporary of ours beside `beside` holding bytes, with mode (created
// exclusively, flushed); name is its path. For a second file a write makes
// in the folder of a PendingFile, whose lock keeps it from being cleared.
bool WriteOurTemporary(const std::string& beside, const void* bytes, size_t size, int mode, std::string& name,
                       std::string& error);
// A second name of ours for a file (link(2) followed through a link at
// `existing`), or -1 with errno as link gives it; link replaces the system's.
int LinkAsOurTemporary(const std::string& existing, const std::string& beside, std::string& name,
                       const std::function<int(const char*, const char*)>& link = {});
// Keeps the file being replaced under a name of ours, so that
// PutOldFileBack can undo PlaceFile. A copy where hard links are refused.
bool KeepOldFile(PendingFile& pending, std::string& error);
// Renames the temporary over the target and flushes the folder.
bool PlaceFile(PendingFile& pending, std::string& error, const RenameCall& rename = {});
// Undoes PlaceFile: the kept old file takes the target's name again.
bool PutOldFileBack(PendingFile& pending, std::string& error, const RenameCall& rename = {});
// Removes what is left of ours and lets the folder go.
void EndPendingFile(PendingFile& pending);

// PrepareFile, PlaceFile and EndPendingFile: path holds its old bytes or
// the new ones in full at every moment.
bool WriteFileAtomically(const std::string& path, const void* bytes, size_t size, std::string& error);

// A file made where nothing was (never replacing, never through a link):
// created exclusively with mode (less the umask), written whole, flushed and
// closed. Where it cannot be, what was made of it is removed and it is false
// with error ("PATH cannot be written: ...") and errno as the failing call
// left it, EEXIST when the name is taken. For files in a folder no one sees
// yet (a pack being unpacked) and for copies that must not replace a file.
bool WriteNewFile(const std::string& path, const void* bytes, size_t size, int mode, std::string& error);
