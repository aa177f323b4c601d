/*
 * Gives the tests their helpers: running a shell command and capturing its output, exit status and
 * standard error; a temporary folder for each process; reading, writing and splitting text;
 * building a level file's bytes; and scoped guards over environment variables and file size.
 * TempPath makes the folder on its first call and keeps it in TempFolder's static string.
 * RunCommand and WritePlayLevel put their files there, and RemoveTempFolder deletes it, after
 * which the next TempPath makes a fresh one. KeptEnvironment and FullDisk put back in their
 * destructors what they recorded or changed.
 */
#include "support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

CommandResult RunCommand(const std::string& commandLine) {
    CommandResult result;
    // Standard error goes to a file because popen reads only standard output; the pid in the name
    // keeps side-by-side processes from sharing the file.
    std::string errPath = TempPath("stderr_" + std::to_string(getpid()) + ".txt");
    FILE* pipe = popen((commandLine + " 2>" + errPath).c_str(), "r");
    if (!pipe) return result;
    char buffer[65536];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, got);
    int status = pclose(pipe);
    // A command ended by a signal rather than an exit reports status -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = ReadText(errPath);
    std::remove(errPath.c_str());
    return result;
}

namespace {

// Made by the first TempPath of the process: each test runs in a process of
// its own, so tests run side by side never share a file.
std::string& TempFolder() {
    static std::string folder;
    return folder;
}

}  // namespace

std::string TempPath(const std::string& name) {
    std::string& folder = TempFolder();
    // If mkdtemp fails, files go straight into /tmp, which RemoveTempFolder then leaves alone.
    if (folder.empty()) {
        char pattern[] = "/tmp/yulehop-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        folder = made ? made : "/tmp";
    }
    return folder + "/" + name;
}

void RemoveTempFolder() {
    std::string& folder = TempFolder();
    if (folder.empty() || folder == "/tmp") return;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    folder.clear();
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::stringstream in(line);
    while (std::getline(in, field, ',')) fields.push_back(field);
    // getline drops an empty last field, so "a,b," would give two fields; this restores the third,
    // giving {"a","b",""}. An empty line gives no fields.
    if (!line.empty() && line.back() == ',') fields.push_back("");
    return fields;
}

std::vector<uint8_t> LevelBytes(int width, int height, const std::vector<std::vector<int>>& rows) {
    std::vector<uint8_t> bytes = {'T', 'S', 'T', ' ', '1', '0', ' ', 32};
    for (char c : std::to_string(width)) bytes.push_back(uint8_t(c));
    bytes.push_back(13);
    for (char c : std::to_string(height)) bytes.push_back(uint8_t(c));
    bytes.push_back(10);
    bytes.push_back(0);
    for (char c : std::string("t.png")) bytes.push_back(uint8_t(c));
    bytes.push_back(10);
    bytes.insert(bytes.end(), 2 + 60, 0);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            // Rows or columns missing from rows are written as 0, and each code is cut to its low
            // byte.
            int code = row < int(rows.size()) && column < int(rows[row].size()) ? rows[row][column] : 0;
            bytes.push_back(uint8_t(code));
        }
    return bytes;
}

std::string WritePlayLevel(const std::string& name, const std::vector<std::vector<int>>& rows) {
    std::string path = TempPath(name);
    WriteBytes(path, LevelBytes(25, 19, rows));
    return path;
}

std::string Repeat(const std::string& keys, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += keys + "\n";
    return text;
}

KeptEnvironment::KeptEnvironment(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const char* value = std::getenv(name.c_str());
        // Records whether the variable was set at all, so the destructor unsets an absent one
        // instead of setting it empty.
        kept.push_back(Variable{name, value != nullptr, value ? value : ""});
    }
}

KeptEnvironment::~KeptEnvironment() {
    for (const Variable& variable : kept) {
        if (variable.set) setenv(variable.name.c_str(), variable.value.c_str(), 1);
        else unsetenv(variable.name.c_str());
    }
}

FullDisk::FullDisk(rlim_t bytes) {
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the test
    // process.
    signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit is lowered; the destructor restores both saved limits.
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
}

FullDisk::~FullDisk() { setrlimit(RLIMIT_FSIZE, &saved); }
