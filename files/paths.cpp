/*
 * Takes path text apart by byte positions. RootLength measures the root, EndOfNames steps back
 * over the separators that end the path, and StartOfLastName steps back to the separator before
 * the last name. The public calls cut substrings at those positions and never go below the root.
 */
#include "files/paths.h"

namespace {

bool IsSeparator(char c, PathStyle style) { return c == '/' || (style == PathStyle::kWindows && c == '\\'); }

// How much of the path is its root: "/" (or "\" on Windows), "C:" and "C:\".
size_t RootLength(const std::string& path, PathStyle style) {
    size_t drive = 0;
    if (style == PathStyle::kWindows && path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')))
        drive = 2;
    // A separator right after the drive, or at the start, belongs to the root: "C:\x" gives 3,
    // "C:x" gives 2, "/x" gives 1 and "" gives 0.
    return drive < path.size() && IsSeparator(path[drive], style) ? drive + 1 : drive;
}

// The path without the separators that end it, a root kept whole.
size_t EndOfNames(const std::string& path, PathStyle style) {
    const size_t root = RootLength(path, style);
    size_t end = path.size();
    while (end > root && IsSeparator(path[end - 1], style)) --end;
    return end;
}

// Where the last name starts, after the root and the separator before it.
size_t StartOfLastName(const std::string& path, size_t end, PathStyle style) {
    const size_t root = RootLength(path, style);
    size_t start = end;
    while (start > root && !IsSeparator(path[start - 1], style)) --start;
    return start;
}

}  // namespace

std::string JoinPath(const std::string& folder, const std::string& name, PathStyle style) {
    if (folder.empty()) return name;
    // A bare drive takes no separator, so "C:" and "x" make the drive-relative "C:x".
    if (IsSeparator(folder.back(), style) || (style == PathStyle::kWindows && folder.size() == 2 && folder[1] == ':'))
        return folder + name;
    return folder + (style == PathStyle::kWindows ? '\\' : '/') + name;
}

std::string FolderOfPath(const std::string& path, PathStyle style) {
    const size_t root = RootLength(path, style);
    const size_t start = StartOfLastName(path, EndOfNames(path, style), style);
    // Worked through: in "a//b/" the names end at 4 and the last name starts at 3, so the loop
    // below passes over "//" and "a" remains. For "C:b" the root is 2 and the start is 2, which
    // gives "C:".
    if (start <= root) return root > 0 ? path.substr(0, root) : ".";
    size_t end = start;
    while (end > root && IsSeparator(path[end - 1], style)) --end;
    return path.substr(0, end);
}

std::string TrimSeparatorsAtEnd(const std::string& path, PathStyle style) {
    return path.substr(0, EndOfNames(path, style));
}

std::string LastNameOfPath(const std::string& path, PathStyle style) {
    const size_t end = EndOfNames(path, style);
    const size_t start = StartOfLastName(path, end, style);
    return path.substr(start, end - start);
}
