#include "shell/settings.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "files/file_calls.h"
#include "platform/system.h"

namespace {

// Far beyond any real settings file; a larger one is not read at all.
constexpr std::uintmax_t kLargestFile = 1 << 20;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// Text a person could have typed: UTF-8 with no control characters.
bool IsText(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t') || c == 0x7f) return false;
            ++i;
            continue;
        }
        size_t follow = c >= 0xc2 && c <= 0xdf ? 1 : c >= 0xe0 && c <= 0xef ? 2 : c >= 0xf0 && c <= 0xf4 ? 3 : 0;
        if (follow == 0 || s.size() - i <= follow) return false;
        for (size_t k = 1; k <= follow; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) return false;
        i += follow + 1;
    }
    return true;
}

// A line of settings before the first section header (comments and blank
// lines say nothing).
bool HasLinesOutsideSections(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        return line.front() != '[';
    }
    return false;
}

bool IsWindowHeader(std::string_view line) {
    return line.size() >= 2 && line.front() == '[' && line.back() == ']' &&
           Lower(Trim(line.substr(1, line.size() - 2))) == "window";
}

bool IsKeyName(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '.'))
            return false;
    return true;
}

bool ParseYesNo(std::string_view value, bool& out) {
    std::string v = Lower(value);
    if (v == "yes" || v == "true" || v == "on" || v == "1") return out = true, true;
    if (v == "no" || v == "false" || v == "off" || v == "0") return out = false, true;
    return false;
}

bool ParseEdge(std::string_view value, int smallest, int& out) {
    int number = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (ec != std::errc() || end != value.data() + value.size()) return false;
    if (number < smallest || number > kLargestWindowEdge) return false;
    out = number;
    return true;
}

// A key of the [window] section; false when the value is not one it takes.
bool TakeWindowKey(const std::string& key, std::string_view value, WindowChoice& window) {
    if (key == "fullscreen") return ParseYesNo(value, window.fullScreen);
    if (key == "width") return ParseEdge(value, kSmallestWindowWidth, window.width);
    if (key == "height") return ParseEdge(value, kSmallestWindowHeight, window.height);
    return false;
}

bool ParsePercent(std::string_view value, int& out) {
    int number = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (ec != std::errc() || end != value.data() + value.size() || number < 0 || number > 100) return false;
    out = number;
    return true;
}

bool IsWindowKey(const std::string& key) { return key == "fullscreen" || key == "width" || key == "height"; }

}  // namespace

Settings ParseSettings(std::string_view text) {
    Settings settings;
    // Some editors start a UTF-8 file with a byte-order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::string section;  // lines before any section header belong to none
    int number = 0;
    auto damaged = [&] {
        if (settings.damagedLines++ == 0) settings.firstDamagedLine = number;
    };
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        std::string_view line = Trim(raw);
        if (!IsText(line)) {
            damaged();
            continue;
        }
        if (line.empty() || line.front() == '#' || line.front() == ';') {
            settings.keptLines.emplace_back(line);
            continue;
        }
        if (line.front() == '[') {
            std::string_view name = line.size() >= 2 && line.back() == ']' ? Trim(line.substr(1, line.size() - 2))
                                                                            : std::string_view{};
            if (name.empty() || name.find_first_of("[]") != std::string_view::npos) {
                damaged();
                continue;
            }
            section = Lower(name);
            settings.keptLines.emplace_back(line);
            continue;
        }
        size_t equals = line.find('=');
        std::string_view keyText = Trim(line.substr(0, equals));
        if (equals == std::string_view::npos || !IsKeyName(keyText)) {
            damaged();
            continue;
        }
        std::string key = Lower(keyText);
        std::string_view value = Trim(line.substr(equals + 1));
        if (section == "window" && key == "renderer") {
            if (!ParseRenderer(Lower(value), settings.renderer)) {
                damaged();
                continue;
            }
            settings.keptLines.emplace_back(line);
            continue;
        }
        if (section == "window" && IsWindowKey(key)) {
            if (!TakeWindowKey(key, value, settings.window)) damaged();
            continue;
        }
        if ((section == "sound" && key == "muted") || (section == "aids" && key == "presents")) {
            if (!ParseYesNo(value, section == "sound" ? settings.muted : settings.presentsAid)) {
                damaged();
                continue;
            }
        }
        if (section == "sound" && (key == "music" || key == "sounds")) {
            if (!ParsePercent(value, key == "music" ? settings.musicVolume : settings.soundVolume)) {
                damaged();
                continue;
            }
        }
        if (section == "keys") settings.keyBindings.push_back(KeyBindingLine{key, std::string(value), number});
        if (section == "controller") settings.padBindings.push_back(KeyBindingLine{key, std::string(value), number});
        settings.keptLines.emplace_back(line);
    }
    return settings;
}

bool ParseRenderer(std::string_view text, PresentationPath& path) {
    if (text == "auto") path = PresentationPath::kAuto;
    else if (text == "software") path = PresentationPath::kSoftware;
    else if (text == "accelerated") path = PresentationPath::kAccelerated;
    else return false;
    return true;
}

std::string SettingsText(const Settings& settings) {
    std::string window = "fullscreen = ";
    window += settings.window.fullScreen ? "yes" : "no";
    window += "\nwidth = " + std::to_string(settings.window.width);
    window += "\nheight = " + std::to_string(settings.window.height) + "\n";
    std::string text;
    bool placed = false;
    for (const std::string& line : settings.keptLines) {
        text += line + "\n";
        if (!placed && IsWindowHeader(line)) {
            text += window;
            placed = true;
        }
    }
    if (placed) return text;
    std::string section = "[window]\n";
    section += window;
    // Lines that stand before any section would fall into a [window]
    // section put above them, so the section then goes last.
    if (HasLinesOutsideSections(settings.keptLines)) return text.append("\n").append(section);
    std::string head = "# Yulehop's settings. The game writes this file when it ends.\n" + section;
    if (!text.empty()) head += "\n";
    return head + text;
}

std::string SettingsPath() {
    std::string folder = PlayerConfigFolder();
    return folder.empty() ? "" : folder + "settings.ini";
}

Settings ReadSettings(const std::string& path, std::string& warning) {
    warning.clear();
    std::error_code ec;
    const std::filesystem::path file = PathFromUtf8(path);
    if (!std::filesystem::exists(file, ec)) return Settings{};
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || !std::filesystem::is_regular_file(file, ec)) {
        warning = path + ": not a readable file; the default settings are used";
        return Settings{};
    }
    if (size > kLargestFile) {
        warning = path + ": " + std::to_string(size) + " bytes is far too large for settings; the defaults are used";
        return Settings{};
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(size_t(size), '\0');
    if (!in || !in.read(text.data(), std::streamsize(size))) {
        warning = path + ": cannot be read; the default settings are used";
        return Settings{};
    }
    Settings settings = ParseSettings(text);
    if (settings.damagedLines == 1) {
        warning = path + ": line " + std::to_string(settings.firstDamagedLine) +
                  " is not understood and is ignored";
    } else if (settings.damagedLines > 1) {
        warning = path + ": " + std::to_string(settings.damagedLines) +
                  " lines are not understood and are ignored (the first is line " +
                  std::to_string(settings.firstDamagedLine) + ")";
    }
    return settings;
}

namespace {

// The file a link at path names, followed to the end (relative links are
// taken from the link's folder); path itself when it is no link.
std::string FollowLinks(const std::string& path) {
    std::filesystem::path at = PathFromUtf8(path);
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec))) break;
        std::filesystem::path next = std::filesystem::read_symlink(at, ec);
        if (ec) break;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return Utf8FromPath(at);
}

std::string FolderOf(const std::string& path) {
    std::string folder = Utf8FromPath(PathFromUtf8(path).parent_path());
    return folder.empty() ? "." : folder;
}

// The mode a new file gets from the player's umask (read from the kernel,
// as umask() cannot be asked without changing it).
mode_t NewFileMode() {
    mode_t mask = 022;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0) mask = mode_t(std::strtoul(line.c_str() + 6, nullptr, 8));
    return 0666 & ~mask;
}

// Writers of one folder take turns: while a writer holds the folder's lock
// every temporary of ours in it belongs to a writer that died, and may go.
// Where the file system has no such locks nothing is removed.
// (LockFolder in files/file_calls.h.)

// NAME.XXXXXX as mkstemp makes them.
bool IsTemporaryOf(const std::string& entry, const std::string& name) {
    if (entry.size() != name.size() + 7 || entry.compare(0, name.size() + 1, name + ".") != 0) return false;
    for (size_t i = name.size() + 1; i < entry.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(entry[i]))) return false;
    return true;
}

void RemoveStaleTemporaries(const FolderLock& lock, const std::string& path) {
    if (!lock.held) return;
    std::string folder = FolderOf(path);
    std::string name = Utf8FromPath(PathFromUtf8(path).filename());
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(PathFromUtf8(folder), ec)) {
        std::string entryName = Utf8FromPath(entry.path().filename());
        if (IsTemporaryOf(entryName, name)) RemoveFile(Utf8FromPath(entry.path()));
    }
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = WriteToFile(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        text.remove_prefix(size_t(n));
    }
    return true;
}

// A temporary file beside path holding text, flushed to the disk; empty
// with error set when it cannot be made whole (it is then removed).
std::string WriteTemporary(const std::string& path, std::string_view text, mode_t mode, std::string& error) {
    std::string temporary = path + ".XXXXXX";
    int fd = CreateTemporaryFile(temporary);
    if (fd < 0) {
        error = FolderOf(path) + ": " + std::strerror(errno);
        return "";
    }
    bool ok = SetFilePermissions(fd, int(mode)) && WriteAll(fd, text) && FlushFileToDisk(fd);
    int savedErrno = errno;
    ok = CloseFile(fd) == 0 && ok;
    if (ok) return temporary;
    error = path + ": " + std::strerror(savedErrno ? savedErrno : errno);
    RemoveFile(temporary);
    return "";
}

bool ReadWhole(const std::string& path, std::string& text, std::string& error) {
    int fd = OpenToRead(path);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = path + ": " + (fd < 0 ? std::strerror(errno) : "not a regular file");
        if (fd >= 0) CloseFile(fd);
        return false;
    }
    text.clear();
    char buffer[65536];
    for (;;) {
        ssize_t got = ReadFromFile(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = path + ": " + std::strerror(errno);
            CloseFile(fd);
            return false;
        }
        if (got == 0) break;
        text.append(buffer, size_t(got));
    }
    CloseFile(fd);
    return true;
}

// Where a file system refuses hard links, the copy is created in place instead.
bool LinksRefused(int error) {
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS || error == EXDEV ||
           error == EMLINK;
}

std::string DamagedName(const std::string& path, int number) {
    std::string name = path + ".damaged";
    if (number > 1) name.append(".").append(std::to_string(number));
    return name;
}

}  // namespace

bool WriteSettings(const std::string& path, const Settings& settings, std::string& error) {
    const std::string target = FollowLinks(path);
    const std::string folder = FolderOf(target);
    std::error_code ec;
    std::filesystem::create_directories(PathFromUtf8(folder), ec);
    if (ec) {
        error = folder + ": " + ec.message();
        return false;
    }
    mode_t mode = NewFileMode();
    struct stat old {};
    if (StatFile(target, old) == 0) {
        if (!S_ISREG(old.st_mode)) {
            error = target + ": not a regular file; it is left as it is";
            return false;
        }
        if (!(old.st_mode & S_IWUSR)) {
            error = target + ": the file is read-only; it is left as it is";
            return false;
        }
        mode = old.st_mode & 07777;
    }
    FolderLock lock = LockFolder(folder);
    RemoveStaleTemporaries(lock, target);
    std::string temporary = WriteTemporary(target, SettingsText(settings), mode, error);
    bool ok = !temporary.empty();
    if (ok && RenameReplacing(temporary, target) != 0) {
        error = target + ": " + std::strerror(errno);
        RemoveFile(temporary);
        ok = false;
    }
    // The rename itself reaches the disk with the folder.
    if (ok) FlushFolderToDisk(folder);
    UnlockFolder(lock);
    return ok;
}

bool KeepDamagedCopy(const std::string& path, std::string& copyPath, std::string& error) {
    const std::string source = FollowLinks(path);
    std::string text;
    if (!ReadWhole(source, text, error)) return false;
    struct stat info {};
    mode_t mode = StatFile(source, info) == 0 ? (info.st_mode & 07777) | S_IRUSR : NewFileMode();
    FolderLock lock = LockFolder(FolderOf(source));
    RemoveStaleTemporaries(lock, source);
    // The copy is made whole under a temporary name, then linked to its own
    // name, which fails rather than replace a file that is there already.
    std::string temporary = WriteTemporary(source, text, mode, error);
    bool kept = false;
    for (int number = 1; number <= 9 && !temporary.empty() && !kept; ++number) {
        std::string name = DamagedName(source, number);
        if (LinkFile(temporary, name) == 0) {
            kept = true;
        } else if (LinksRefused(errno)) {
            int fd = CreateNewFile(name, int(mode));
            if (fd < 0 && errno == EEXIST) continue;
            kept = fd >= 0 && WriteAll(fd, text) && FlushFileToDisk(fd);
            int savedErrno = errno;
            if (fd >= 0 && CloseFile(fd) != 0) kept = false;
            if (!kept) {
                error = name + ": " + std::strerror(savedErrno);
                if (fd >= 0) RemoveFile(name);
                break;
            }
        } else if (errno != EEXIST) {
            error = name + ": " + std::strerror(errno);
            break;
        }
        if (kept) copyPath = name;
    }
    if (!temporary.empty()) {
        RemoveFile(temporary);
        if (!kept && error.empty()) error = DamagedName(source, 9) + ": nine damaged copies are kept already";
    }
    UnlockFolder(lock);
    return kept;
}

bool StoreSettings(const std::string& path, const Settings& settings, bool damaged, std::string& note,
                   std::string& error) {
    note.clear();
    struct stat info {};
    if (damaged && StatFile(path, info) == 0) {
        std::string copyPath;
        if (!KeepDamagedCopy(path, copyPath, error)) {
            error += "; the damaged settings are left as they are";
            return false;
        }
        note = "what could not be read is kept in " + copyPath;
    }
    return WriteSettings(path, settings, error);
}

void RememberWindow(Settings& settings, const WindowChoice& atStart, const WindowChoice& now) {
    if (now.fullScreen != atStart.fullScreen) settings.window.fullScreen = now.fullScreen;
    settings.window.width = now.width;
    settings.window.height = now.height;
}

namespace {

// The section a header line opens ("" when the line is none).
std::string SectionOf(const std::string& line) {
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return "";
    return Lower(Trim(std::string_view(line).substr(1, line.size() - 2)));
}

std::string KeyOf(const std::string& line) {
    size_t equals = line.find('=');
    if (line.empty() || line.front() == '#' || line.front() == ';' || equals == std::string::npos) return "";
    return Lower(Trim(std::string_view(line).substr(0, equals)));
}

// Where a new setting of section goes: after the last setting of its first
// header, or after that header; a section not there yet is added at the end.
size_t SectionEnd(std::vector<std::string>& lines, const std::string& section) {
    size_t header = 0;
    while (header < lines.size() && SectionOf(lines[header]) != section) ++header;
    if (header == lines.size()) {
        if (!lines.empty() && !lines.back().empty()) lines.emplace_back();
        lines.push_back("[" + section + "]");
        return lines.size();
    }
    size_t end = header + 1;
    for (size_t i = header + 1; i < lines.size() && SectionOf(lines[i]).empty(); ++i)
        if (!KeyOf(lines[i]).empty()) end = i + 1;
    return end;
}

// Puts settings into section: a setting already there is rewritten in its
// place (a second line of it goes), the others follow the section's last
// setting. With replaceAll every other setting of the section goes too.
void PutSectionLines(std::vector<std::string>& lines, const std::string& section,
                     const std::vector<std::pair<std::string, std::string>>& settings, bool replaceAll) {
    std::vector<std::string> kept;
    std::vector<bool> placed(settings.size(), false);
    std::string at;
    for (const std::string& line : lines) {
        std::string opens = SectionOf(line);
        if (!opens.empty()) at = opens;
        std::string key = KeyOf(line);
        if (at != section || key.empty()) {
            kept.push_back(line);
            continue;
        }
        size_t named = 0;
        while (named < settings.size() && settings[named].first != key) ++named;
        if (replaceAll || named == settings.size()) {
            if (!replaceAll) kept.push_back(line);
            continue;
        }
        if (!placed[named]) kept.push_back(key + " = " + settings[named].second);
        placed[named] = true;
    }
    lines = kept;
    std::vector<std::string> added;
    for (size_t i = 0; i < settings.size(); ++i)
        if (!placed[i]) added.push_back(settings[i].first + " = " + settings[i].second);
    if (added.empty()) return;
    size_t end = SectionEnd(lines, section);
    lines.insert(lines.begin() + long(end), added.begin(), added.end());
}

std::vector<std::pair<std::string, std::string>> BindingSettings(const std::vector<KeyBindingLine>& bindings) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const KeyBindingLine& line : bindings) out.emplace_back(line.gameKey, line.keyNames);
    return out;
}

}  // namespace

void PutChoices(Settings& settings, const ProgramOptions& options) {
    // A mode given on the command line for one run is kept only once chosen here.
    if (options.windowChosen) settings.window.fullScreen = options.window.fullScreen;
    settings.musicVolume = options.musicVolume;
    settings.soundVolume = options.soundVolume;
    settings.muted = options.muted;
    settings.presentsAid = options.presentsAid;
    settings.keyBindings = options.keyBindings;
    settings.padBindings = options.padBindings;
    auto yesNo = [](bool yes) { return std::string(yes ? "yes" : "no"); };
    PutSectionLines(settings.keptLines, "sound",
                    {{"music", std::to_string(options.musicVolume)},
                     {"sounds", std::to_string(options.soundVolume)},
                     {"muted", yesNo(options.muted)}},
                    false);
    PutSectionLines(settings.keptLines, "keys", BindingSettings(options.keyBindings), true);
    PutSectionLines(settings.keptLines, "controller", BindingSettings(options.padBindings), true);
    PutSectionLines(settings.keptLines, "aids", {{"presents", yesNo(options.presentsAid)}}, false);
}

bool StoreChoices(const std::string& path, const ProgramOptions& options, std::string& error) {
    std::string warning, note;
    Settings settings = ReadSettings(path, warning);
    PutChoices(settings, options);
    return StoreSettings(path, settings, !warning.empty(), note, error);
}
