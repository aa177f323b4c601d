/*
 * Reads, rewrites and stores the player's settings file, a line-based text of sections and key =
 * value lines. ParseSettings fills PlayerChoices from the keys it knows, keeps every other
 * understood line in keptLines in file order, and only counts the damaged lines it drops.
 * SettingsText puts the kept lines back and inserts freshly built window lines under the first
 * [window] header. PutChoices edits keptLines in place through PutSectionLines, so comments and
 * unknown keys survive. ReadSettings and StoreSettings add the file access: a read that gave any
 * warning leads to a capped damaged copy before WriteSettings replaces the file atomically.
 */
#include "shell/settings.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "files/file_calls.h"
#include "files/whole_file.h"
#include "platform/system.h"

namespace {

// Far beyond any real settings file; a larger one is read no further.
constexpr std::uintmax_t kLargestFile = 1 << 20;

// Strips spaces and tabs at both ends and a trailing carriage return, so CRLF files parse like LF
// ones; a carriage return inside a line stays and later fails IsText.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Lowers ASCII letters only; bytes of UTF-8 sequences pass unchanged, so section and key matching
// is case-insensitive for ASCII alone.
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
        // The lead byte gives the count of continuation bytes: 0xC2–0xDF one, 0xE0–0xEF two,
        // 0xF0–0xF4 three, anything else none and so rejected. For é, C3 A9: follow is 1, two
        // bytes remain, A9 & 0xC0 is 0x80, and i moves on by 2.
        size_t follow = c >= 0xc2 && c <= 0xdf ? 1 : c >= 0xe0 && c <= 0xef ? 2 : c >= 0xf0 && c <= 0xf4 ? 3 : 0;
        // More than follow bytes must remain from i, the lead byte and all its continuations, so a
        // sequence cut off at the line's end fails.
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
        // Only the first line that is neither blank nor a comment decides: true when it is a
        // setting rather than a section header.
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        return line.front() != '[';
    }
    return false;
}

// Matches the header however it is spaced or cased, such as [ Window ]; kept lines are already
// trimmed, so the brackets are the line's ends.
bool IsWindowHeader(std::string_view line) {
    return line.size() >= 2 && line.front() == '[' && line.back() == ']' &&
           Lower(Trim(line.substr(1, line.size() - 2))) == "window";
}

// At least one character, each an ASCII letter, digit, underscore, hyphen or dot; any other key
// makes its line damaged.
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
    // The comma expression stores the value, then reports success; on an unknown word out is
    // untouched, so the default or an earlier line's value stands.
    if (v == "yes" || v == "true" || v == "on" || v == "1") return out = true, true;
    if (v == "no" || v == "false" || v == "off" || v == "0") return out = false, true;
    return false;
}

bool ParseEdge(std::string_view value, int smallest, int& out) {
    int number = 0;
    // from_chars takes no leading plus or spaces and the end check rejects trailing text, so 800px
    // fails; out changes only for a number within smallest..kLargestWindowEdge.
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

// The same whole-string rule as ParseEdge, with 0 and 100 both taken.
bool ParsePercent(std::string_view value, int& out) {
    int number = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (ec != std::errc() || end != value.data() + value.size() || number < 0 || number > 100) return false;
    out = number;
    return true;
}

// These three are never kept as lines: SettingsText writes them afresh from choices.window under
// the [window] header.
bool IsWindowKey(const std::string& key) { return key == "fullscreen" || key == "width" || key == "height"; }

}  // namespace

Settings ParseSettings(std::string_view text) {
    Settings settings;
    // Some editors start a UTF-8 file with a byte-order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::string section;  // lines before any section header belong to none
    int number = 0;
    // Counts a dropped line and records the number of the first only; number counts every line
    // from 1, blank and comment lines included.
    auto damaged = [&] {
        if (settings.damagedLines++ == 0) settings.firstDamagedLine = number;
    };
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        // The last line may lack its newline; a text ending in a newline yields no extra empty
        // line, since the loop stops once text is empty.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        std::string_view line = Trim(raw);
        // Damaged lines are counted but not kept, so writing the settings back loses them;
        // StoreSettings keeps a copy aside first.
        if (!IsText(line)) {
            damaged();
            continue;
        }
        if (line.empty() || line.front() == '#' || line.front() == ';') {
            settings.keptLines.emplace_back(line);
            continue;
        }
        if (line.front() == '[') {
            // A header with no closing bracket, nothing inside, or another bracket inside is
            // damaged and leaves the current section as it was.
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
        // A valid renderer line is kept as read, not rebuilt; PutChoices puts the file's renderer
        // back into the choices.
        if (section == "window" && key == "renderer") {
            if (!ParseRenderer(Lower(value), settings.choices.presentation)) {
                damaged();
                continue;
            }
            settings.keptLines.emplace_back(line);
            continue;
        }
        // A bad window value counts as damaged; a good one is dropped from keptLines as well,
        // since SettingsText rebuilds it.
        if (section == "window" && IsWindowKey(key)) {
            if (!TakeWindowKey(key, value, settings.choices.window)) damaged();
            continue;
        }
        // Here and below, a line whose value parses falls through to be kept; a bad value skips it
        // as damaged and leaves the choice's default.
        if ((section == "sound" && key == "muted") || (section == "aids" && key == "presents")) {
            if (!ParseYesNo(value, section == "sound" ? settings.choices.muted : settings.choices.presentsAid)) {
                damaged();
                continue;
            }
        }
        if (section == "sound" && (key == "music" || key == "sounds")) {
            if (!ParsePercent(value, key == "music" ? settings.choices.musicVolume : settings.choices.soundVolume)) {
                damaged();
                continue;
            }
        }
        // A language this game does not speak (one a later version added)
        // is no damage: its line is kept and the system's choice holds.
        if (section == "game" && key == "language")
            if (std::optional<Language> language = LanguageFromCode(Lower(value))) settings.choices.language = language;
        // Binding lines pass on unparsed with their line number, whatever the key, and are kept as
        // lines too.
        if (section == "keys" || section == "controller")
            (section == "keys" ? settings.choices.keyBindings : settings.choices.padBindings)
                .push_back(KeyBindingLine{key, std::string(value), number});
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
    // The three window lines go right after the first [window] header, ahead of that section's
    // kept lines such as renderer.
    std::string window = "fullscreen = ";
    window += settings.choices.window.fullScreen ? "yes" : "no";
    window += "\nwidth = " + std::to_string(settings.choices.window.width);
    window += "\nheight = " + std::to_string(settings.choices.window.height) + "\n";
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
    // No [window] header yet. For kept lines [sound], music = 40 the result is the head comment,
    // [window] with its three lines, a blank line, then the sound section.
    std::string section = "[window]\n";
    section += window;
    // Lines that stand before any section would fall into a [window]
    // section put above them, so the section then goes last.
    if (HasLinesOutsideSections(settings.keptLines)) return text.append("\n").append(section);
    // Read back, the head comment is a kept line and the [window] header exists, so neither is
    // added a second time.
    std::string head = "# Yulehop's settings. The game writes this file when it ends.\n" + section;
    if (!text.empty()) head += "\n";
    return head + text;
}

std::string SettingsPath() {
    std::string folder = PlayerConfigFolder();
    // An empty path tells callers that no config folder is known.
    return folder.empty() ? "" : JoinPath(folder, "settings.ini");
}

Settings ReadSettings(const std::string& path, std::string& warning) {
    warning.clear();
    struct stat info {};
    // Any stat failure, a missing file above all, gives the defaults without a warning.
    if (StatFile(path, info) != 0) return Settings{};
    std::vector<uint8_t> bytes;
    std::string problem;
    if (!ReadFileCapped(path, kLargestFile, bytes, problem)) {
        warning = path + ": not a readable file; the default settings are used";
        return Settings{};
    }
    // A read of more than kLargestFile, 1048576 bytes, is refused whole; the message gives the
    // size stat reported.
    if (bytes.size() > kLargestFile) {
        warning = path + ": " + std::to_string(info.st_size) +
                  " bytes is far too large for settings; the defaults are used";
        return Settings{};
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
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

std::string DamagedName(const std::string& path, int number) {
    // Number 1 gives NAME.damaged, 2 gives NAME.damaged.2, and so on up to 9.
    std::string name = path + ".damaged";
    if (number > 1) name.append(".").append(std::to_string(number));
    return name;
}

}  // namespace

bool WriteSettings(const std::string& path, const Settings& settings, std::string& error) {
    // The write goes to the file a link names, and that file's folder is created when missing.
    const std::string target = FollowLinks(path);
    const std::string folder = FolderOfPath(target);
    std::error_code ec;
    std::filesystem::create_directories(PathFromUtf8(folder), ec);
    if (ec) {
        error = folder + ": " + ec.message();
        return false;
    }
    struct stat old {};
    // Only a regular file with the owner's write bit cleared is refused; a missing file, or one
    // stat cannot read, goes on to the write.
    if (StatFile(target, old) == 0 && S_ISREG(old.st_mode) && !(old.st_mode & S_IWUSR)) {
        error = target + ": the file is read-only; it is left as it is";
        return false;
    }
    const std::string text = SettingsText(settings);
    return WriteFileAtomically(target, text.data(), text.size(), error);
}

bool KeepDamagedCopy(const std::string& path, std::string& copyPath, std::string& error) {
    const std::string source = FollowLinks(path);
    // No more is read, and so kept, than a settings file may hold: a huge
    // file costs neither its size in memory nor a copy of its size.
    std::vector<uint8_t> bytes;
    if (!ReadFileCapped(source, kLargestFile, bytes, error)) return false;
    // The copy holds at most 1 MiB even when the read returned more.
    if (bytes.size() > kLargestFile) bytes.resize(kLargestFile);
    // The copy is made whole under a temporary name beside the file (as if
    // to replace it, which it never does), then linked to its own name,
    // which fails rather than replace a file that is there already.
    PendingFile copy;
    bool kept = false;
    const bool made = PrepareFile(source, bytes.data(), bytes.size(), copy, error);
    // Names are tried in order; one already there (EEXIST) moves on to the next number, and any
    // other failure stops the loop with error set.
    for (int number = 1; made && number <= 9 && !kept; ++number) {
        std::string name = DamagedName(source, number);
        if (LinkFile(copy.temporary, name) == 0) {
            kept = true;
        } else if (LinksRefused(errno)) {
            // Where links are refused, the copy is written as a new file with the source's
            // permission bits plus owner-read; an existing name again moves on.
            kept = WriteNewFile(name, bytes.data(), bytes.size(), int(copy.old.st_mode & 07777) | S_IRUSR, error);
            if (!kept && errno == EEXIST) {
                error.clear();
                continue;
            }
            if (!kept) break;
        } else if (errno != EEXIST) {
            error = name + ": " + std::strerror(errno);
            break;
        }
        if (kept) copyPath = name;
    }
    // Reached with error empty only when each of the nine names was already taken.
    if (made && !kept && error.empty()) error = DamagedName(source, 9) + ": nine damaged copies are kept already";
    // EndPendingFile is called on every outcome, including when PrepareFile failed.
    EndPendingFile(copy);
    return kept;
}

bool StoreSettings(const std::string& path, const Settings& settings, bool damaged, std::string& note,
                   std::string& error) {
    note.clear();
    struct stat info {};
    // A damaged file that is gone by now needs no copy; when the copy cannot be made nothing is
    // written, so what could not be read stays on disk.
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
    // Example: started fullscreen from the command line while the file says windowed, and still
    // fullscreen at the end, the file keeps windowed. The size is always the current one.
    if (now.fullScreen != atStart.fullScreen) settings.choices.window.fullScreen = now.fullScreen;
    settings.choices.window.width = now.width;
    settings.choices.window.height = now.height;
}

namespace {

// The section a header line opens ("" when the line is none).
std::string SectionOf(const std::string& line) {
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return "";
    return Lower(Trim(std::string_view(line).substr(1, line.size() - 2)));
}

std::string KeyOf(const std::string& line) {
    size_t equals = line.find('=');
    // Comment, blank and equals-less lines give an empty key, so they never match a setting and
    // always stay.
    if (line.empty() || line.front() == '#' || line.front() == ';' || equals == std::string::npos) return "";
    return Lower(Trim(std::string_view(line).substr(0, equals)));
}

// Where a new setting of section goes: after the last setting of its first
// header, or after that header; a section not there yet is added at the end.
size_t SectionEnd(std::vector<std::string>& lines, const std::string& section) {
    // Example: for sound in [sound], music = 50, a blank line, # x, [keys], the result is 2, so
    // new settings go before the blank and the comment. A missing section is appended after a
    // blank line, unless the last line is already blank, and its end returned.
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
    // at tracks the section each line is in, so settings under every header of the section are
    // matched; lines before any header are in section "".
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
        // With replaceAll each key line of the section goes and placed stays false, so all
        // settings are added anew at SectionEnd; otherwise a key not given stays.
        if (replaceAll || named == settings.size()) {
            if (!replaceAll) kept.push_back(line);
            continue;
        }
        // The first line of a given key becomes key = value in its place; later lines of that key
        // are dropped.
        if (!placed[named]) kept.push_back(key + " = " + settings[named].second);
        placed[named] = true;
    }
    lines = kept;
    std::vector<std::string> added;
    for (size_t i = 0; i < settings.size(); ++i)
        if (!placed[i]) added.push_back(settings[i].first + " = " + settings[i].second);
    if (added.empty()) return;
    // Example, replaceAll on [keys], up = w, # note with up=Up and down=s: the old line goes,
    // SectionEnd returns 1, giving [keys], up = Up, down = s, # note.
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
    // The file's values are saved before the options overwrite the choices, so the renderer and
    // window size can be put back.
    const PlayerChoices inFile = settings.choices;
    settings.choices = options.choices;
    PlayerChoices& chosen = settings.choices;
    chosen.presentation = inFile.presentation;
    chosen.window.width = inFile.window.width;
    chosen.window.height = inFile.window.height;
    // A mode given on the command line for one run is kept only once chosen here.
    if (!options.windowChosen) chosen.window.fullScreen = inFile.window.fullScreen;
    auto yesNo = [](bool yes) { return std::string(yes ? "yes" : "no"); };
    // Sound and aids keys are rewritten in place and other keys there stay; keys and controller
    // get exactly the bindings. Window lines come later from SettingsText.
    PutSectionLines(settings.keptLines, "sound",
                    {{"music", std::to_string(chosen.musicVolume)},
                     {"sounds", std::to_string(chosen.soundVolume)},
                     {"muted", yesNo(chosen.muted)}},
                    false);
    PutSectionLines(settings.keptLines, "keys", BindingSettings(chosen.keyBindings), true);
    PutSectionLines(settings.keptLines, "controller", BindingSettings(chosen.padBindings), true);
    PutSectionLines(settings.keptLines, "aids", {{"presents", yesNo(chosen.presentsAid)}}, false);
    // Only a language the player chose is written; without one, the file's
    // line (if any) stays as it is.
    if (chosen.language)
        PutSectionLines(settings.keptLines, "game", {{"language", LanguageCode(*chosen.language)}}, false);
}

bool StoreChoices(const std::string& path, const ProgramOptions& options, std::string& error) {
    std::string warning, note;
    // Any warning, an unreadable or too large file included, counts as damage, so a copy is kept
    // before rewriting; the note is not passed on.
    Settings settings = ReadSettings(path, warning);
    PutChoices(settings, options);
    return StoreSettings(path, settings, !warning.empty(), note, error);
}

Language LanguageToSpeak(std::optional<Language> forThisRun, const PlayerChoices& choices,
                         const LanguagePreferences& system) {
    // The run's own choice wins, then the settings file's, then the system's.
    if (forThisRun) return *forThisRun;
    if (choices.language) return *choices.language;
    return ChooseLanguage(system);
}
