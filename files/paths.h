// Paths taken apart and put together as text, the one place that knows
// which letters separate names: '/' everywhere, and '\' as well on Windows,
// where the system hands out paths such as C:\users\Jürgen\AppData\ and a
// player may type either. Paths are UTF-8; a separator is one byte in it, so
// no letter of a name is ever cut.
#pragma once

#include <string>

enum class PathStyle { kPosix, kWindows };

#ifdef _WIN32
constexpr PathStyle kSystemPathStyle = PathStyle::kWindows;
#else
constexpr PathStyle kSystemPathStyle = PathStyle::kPosix;
#endif

// name in folder: "folder/name", with no second separator where folder ends
// in one (a Windows folder is joined with '\'); name alone for no folder.
std::string JoinPath(const std::string& folder, const std::string& name, PathStyle style = kSystemPathStyle);
// The folder a path lies in, without a separator at its end unless it is the
// root ("/", "C:\"); "." for a bare name. Separators ending the path are
// passed over: the folder of "a/b/" is "a".
std::string FolderOfPath(const std::string& path, PathStyle style = kSystemPathStyle);
// The path without the separators that end it ("a/b" of "a/b/"); a root
// stays as it is.
std::string TrimSeparatorsAtEnd(const std::string& path, PathStyle style = kSystemPathStyle);
// The last name in a path ("b" of "a/b" and of "a/b/"); "" for a root.
std::string LastNameOfPath(const std::string& path, PathStyle style = kSystemPathStyle);
