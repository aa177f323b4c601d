// Helpers shared by the tests: temporary files, running the game's tools,
// and small level files built byte by byte.
#pragma once
#include <sys/resource.h>

#include <cstdint>
#include <string>
#include <vector>

struct CommandResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a shell command line; stdout and stderr are captured separately.
CommandResult RunCommand(const std::string& commandLine);
// A path in a temporary folder of the process's own.
std::string TempPath(const std::string& name);
// Removes that folder and everything in it, once the process's tests are over.
void RemoveTempFolder();
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
void WriteText(const std::string& path, const std::string& text);
std::string ReadText(const std::string& path);
std::vector<std::string> SplitLines(const std::string& text);
std::vector<std::string> SplitFields(const std::string& line);

// A level file of width x height (tile size 32) with the given tile rows,
// each row a vector of width codes.
std::vector<uint8_t> LevelBytes(int width, int height, const std::vector<std::vector<int>>& rows);
// A 25 x 19 level from text rows; each cell is a code separated by spaces,
// "." meaning 0. Missing rows and cells are 0.
std::string WritePlayLevel(const std::string& name, const std::vector<std::vector<int>>& rows);
// Input lines for the trace tool: repeat "keys" count times.
std::string Repeat(const std::string& keys, int count);

// Environment variables a test changes, as they were when it began (set or
// unset): put back when it ends, however it ends, so the next test in the
// same process starts from the same environment.
struct KeptEnvironment {
    explicit KeptEnvironment(const std::vector<std::string>& names);
    ~KeptEnvironment();
    KeptEnvironment(const KeptEnvironment&) = delete;
    KeptEnvironment& operator=(const KeptEnvironment&) = delete;
    struct Variable {
        std::string name;
        bool set = false;
        std::string value;
    };
    std::vector<Variable> kept;
};

// A disk that takes only so many bytes of any one file while it lives (the
// file size limit; the signal it would send is ignored).
struct FullDisk {
    explicit FullDisk(rlim_t bytes);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    rlimit saved{};
};
