#include "shell/settings.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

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
        if (section == "sound" && (key == "music" || key == "sounds")) {
            if (!ParsePercent(value, key == "music" ? settings.musicVolume : settings.soundVolume)) {
                damaged();
                continue;
            }
        }
        if (section == "keys") settings.keyBindings.push_back(KeyBindingLine{key, std::string(value), number});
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
    std::string head = "# Yulehop's settings. The game writes this file when it ends.\n[window]\n" + window;
    if (!text.empty()) head += "\n";
    return head + text;
}

std::string SettingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    // The XDG rules say a relative path there is to be ignored.
    if (config && config[0] == '/') {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/') return "";
        folder = std::string(home) + "/.config";
    }
    return folder + "/yulehop/settings.ini";
}

Settings ReadSettings(const std::string& path, std::string& warning) {
    warning.clear();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return Settings{};
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || !std::filesystem::is_regular_file(path, ec)) {
        warning = path + ": not a readable file; the default settings are used";
        return Settings{};
    }
    if (size > kLargestFile) {
        warning = path + ": " + std::to_string(size) + " bytes is far too large for settings; the defaults are used";
        return Settings{};
    }
    std::ifstream in(path, std::ios::binary);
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

bool WriteSettings(const std::string& path, const Settings& settings, std::string& error) {
    std::filesystem::path target(path);
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) {
        error = target.parent_path().string() + ": " + ec.message();
        return false;
    }
    std::string temporary = path + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = temporary + ": " + std::strerror(errno);
        return false;
    }
    std::string text = SettingsText(settings);
    size_t written = 0;
    while (written < text.size()) {
        ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += size_t(n);
    }
    bool ok = written == text.size() && fsync(fd) == 0;
    int savedErrno = errno;
    ok = close(fd) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    error = path + ": " + std::strerror(ok ? errno : savedErrno);
    std::remove(temporary.c_str());
    return false;
}

void RememberWindow(Settings& settings, const WindowChoice& atStart, const WindowChoice& now) {
    if (now.fullScreen != atStart.fullScreen) settings.window.fullScreen = now.fullScreen;
    settings.window.width = now.width;
    settings.window.height = now.height;
}
