/*
 * Reads and writes a level pack's folder. pack.ini is parsed line by line by IniReader into a
 * LevelPack; Finish then puts [levels] in order and checks [proofs] against them. PackIniText
 * writes the same three sections back. LoadPackFolder checks the folder name as the pack id, reads
 * pack.ini within a byte cap and parses it. It then loads up to kMaxPackCatalogues two-letter .po
 * files through ReadCatalogue, recording each one that fails as a problem instead of failing the
 * pack. The Is... functions hold the character rules for ids, level file names and texts.
 */
#include "levels/level_pack.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string_view>

#include "files/file_calls.h"
#include "files/paths.h"
#include "files/whole_file.h"

namespace {

bool IsLowerIdChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

bool IsLevelNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

// Also strips \r at both ends, so CRLF lines trim like LF lines.
std::string Trimmed(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t' || text[begin] == '\r')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r')) --end;
    return text.substr(begin, end - begin);
}

// "level" and 1 to 99 without a leading zero; 0 for any other key.
int LevelNumberOfKey(const std::string& key) {
    // The length limit allows 1 to 3 digits after "level". "level7" gives 7, while "level07",
    // "level0" and "level" give 0.
    if (key.size() < 6 || key.size() > 8 || key.compare(0, 5, "level") != 0 || key[5] == '0') return 0;
    int number = 0;
    for (size_t i = 5; i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9') return 0;
        number = number * 10 + (key[i] - '0');
    }
    return number;
}

// A proof's frames: 1 to 9 digits, not 0.
bool ParseFrames(const std::string& text, int& frames) {
    // Nine digits at most keep the value below 10^9, inside an int; "0" is refused.
    if (text.empty() || text.size() > 9) return false;
    frames = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        frames = frames * 10 + (c - '0');
    }
    return frames > 0;
}

// Holds the state shared by every line: the current section, the keys seen so far, and the levels
// and proofs collected until Finish checks them.
struct IniReader {
    LevelPack pack;
    std::string section;
    // Keyed by section as well, so the same key in two sections is allowed.
    std::set<std::string> keysSeen;  // "section/key"
    // Ordered by number, so Finish walks the levels from 1 upward.
    std::map<int, std::string> levels;
    std::map<std::string, int> proofs;
    // The line of each proof, for an error that Finish reports only after every line has been
    // read.
    std::map<std::string, int> proofLines;
    int line = 0;
    std::string error;

    bool Fail(const std::string& what) {
        // With line at 0, as Finish sets it, the message carries no line number.
        error = line > 0 ? "line " + std::to_string(line) + ": " + what : what;
        return false;
    }

    bool PackKey(const std::string& key, const std::string& value) {
        struct Field {
            const char* key;
            std::string* text;
            size_t limit;
        };
        // The three known keys, each with its byte limit.
        const Field fields[] = {{"name", &pack.name, kMaxPackNameBytes},
                                {"author", &pack.author, kMaxPackAuthorBytes},
                                {"description", &pack.description, kMaxPackDescriptionBytes}};
        for (const Field& field : fields) {
            if (key != field.key) continue;
            if (value.size() > field.limit)
                return Fail(key + " is longer than " + std::to_string(field.limit) + " bytes");
            *field.text = value;
            return true;
        }
        return Fail("unknown key '" + key + "' in [pack] (name, author and description are known)");
    }

    bool LevelKey(const std::string& key, const std::string& value) {
        int number = LevelNumberOfKey(key);
        if (number == 0) return Fail("'" + key + "' is no level key (level1 to level99)");
        // The number is checked again here because LevelNumberOfKey accepts up to three digits.
        if (number > kMaxPackLevels) return Fail("a pack holds at most " + std::to_string(kMaxPackLevels) + " levels");
        if (!IsPackLevelName(value))
            return Fail("'" + value +
                        "' is no plain level file name (1 to 64 of letters, digits, '.', '_' and '-')");
        levels[number] = value;
        return true;
    }

    // The key is a level file name and the value its frames; whether that file is one of the
    // levels is checked in Finish.
    bool ProofKey(const std::string& key, const std::string& value) {
        if (!IsPackLevelName(key)) return Fail("'" + key + "' is no plain level file name");
        int frames = 0;
        if (!ParseFrames(value, frames)) return Fail("the proof of " + key + " is no number of frames");
        proofs[key] = frames;
        proofLines[key] = line;
        return true;
    }

    bool Line(const std::string& raw) {
        std::string text = Trimmed(raw);
        // Lines starting with ';' or '#' are comments.
        if (text.empty() || text[0] == ';' || text[0] == '#') return true;
        if (text[0] == '[') {
            // "[pack" without ']' fails, and so does a lone "[".
            if (text.back() != ']') return Fail("a section's name ends with ']'");
            section = Trimmed(text.substr(1, text.size() - 2));
            if (section != "pack" && section != "levels" && section != "proofs")
                return Fail("unknown section [" + section + "] ([pack], [levels] and [proofs] are known)");
            return true;
        }
        size_t equals = text.find('=');
        if (equals == std::string::npos) return Fail("no '=' in the line");
        std::string key = Trimmed(text.substr(0, equals));
        std::string value = Trimmed(text.substr(equals + 1));
        if (section.empty()) return Fail("'" + key + "' stands before any section");
        if (key.empty()) return Fail("no key before '='");
        // A key repeated in the same section is refused, even when its value is the same.
        if (!keysSeen.insert(section + "/" + key).second) return Fail("'" + key + "' is given twice in [" + section + "]");
        if (section == "pack") return PackKey(key, value);
        if (section == "levels") return LevelKey(key, value);
        // Only [proofs] is left at this point.
        return ProofKey(key, value);
    }

    // What the whole file must hold, once every line has been read.
    bool Finish() {
        line = 0;
        if (pack.name.empty()) return Fail("the pack has no name ([pack] name = ...)");
        if (levels.empty()) return Fail("the pack has no levels ([levels] level1 = ...)");
        std::set<std::string> files;
        int expected = 1;
        for (const auto& [number, file] : levels) {
            // The numbers must run from 1 without gaps; level1 and level3 alone fail with "level2
            // is missing".
            if (number != expected) return Fail("level" + std::to_string(expected) + " is missing");
            // One file given as two levels is refused.
            if (!files.insert(file).second) return Fail(file + " is given as more than one level");
            pack.levelFiles.push_back(file);
            ++expected;
        }
        for (const auto& [file, frames] : proofs) {
            // A proof naming a file that is not a level fails, with the line where that proof
            // stood.
            if (!files.count(file)) {
                line = proofLines[file];
                return Fail("a proof of " + file + ", which is none of the pack's levels");
            }
        }
        pack.proofFrames = proofs;
        return true;
    }
};

}  // namespace

bool IsPackId(const std::string& id) {
    if (id.empty() || id.size() > kMaxPackIdLength) return false;
    for (char c : id)
        if (!IsLowerIdChar(c)) return false;
    return true;
}

// "." and ".." are refused because they name folders, not files.
bool IsPackLevelName(const std::string& name) {
    if (name.empty() || name.size() > kMaxPackLevelNameLength || name == "." || name == "..") return false;
    for (char c : name)
        if (!IsLevelNameChar(c)) return false;
    return true;
}

// The same UTF-8 checks as IsUtf8, and control characters are refused too.
bool IsPackText(const std::string& text) {
    static const unsigned kLeast[] = {0, 0x80, 0x800, 0x10000};
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = text[i];
        int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        // Fails when fewer bytes remain than the sequence needs.
        if (extra < 0 || text.size() - i <= size_t(extra)) return false;
        // 0x3F >> extra gives masks 0x1F, 0x0F and 0x07, the payload bits of 2-, 3- and 4-byte
        // lead bytes.
        unsigned code = extra == 0 ? c : c & (0x3Fu >> extra);
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = text[i + size_t(k)];
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates, beyond U+10FFFF, and the C0 and C1 controls.
        if (code < kLeast[extra] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
        // Refuses C0 controls, DEL and C1 controls; e.g. C2 85 decodes to 0x85 and fails.
        if (code < 0x20 || (code >= 0x7F && code < 0xA0)) return false;
        i += size_t(extra) + 1;
    }
    return true;
}

// Returns the message for a pack holding both "a.lev" and "a.lev.bak", and "" when no level has
// another's backup name.
std::string BackupNameProblem(const LevelPack& pack) {
    const std::set<std::string> levels(pack.levelFiles.begin(), pack.levelFiles.end());
    for (const std::string& file : pack.levelFiles)
        if (levels.count(file + ".bak"))
            return file + ".bak is the name of " + file + "'s backup; no level of a pack can have it";
    return "";
}

bool ParsePackIni(const std::string& text, LevelPack& pack, std::string& error) {
    if (text.size() > kMaxPackIniBytes) {
        error = "pack.ini is larger than " + std::to_string(kMaxPackIniBytes / 1024) + " KiB";
        return false;
    }
    IniReader reader;
    // The reader builds a fresh pack, so the id the caller set is carried over.
    reader.pack.id = pack.id;
    // Skips a leading UTF-8 byte order mark.
    size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        ++reader.line;
        std::string line = text.substr(at, end - at);
        // A tab is a space here; every other control and bad UTF-8 is refused.
        for (char& c : line)
            if (c == '\t') c = ' ';
        // The check runs on the trimmed line, so a trailing \r from CRLF passes. Fail only records
        // the error, and the test below stops the loop.
        if (!IsPackText(Trimmed(line))) reader.Fail("not UTF-8 text, or a control character");
        if (!reader.error.empty() || !reader.Line(line)) {
            error = reader.error;
            return false;
        }
        // After a final newline, at equals the size and the loop ends; an empty text gives no
        // lines, and Finish then fails for the missing name.
        at = end + 1;
    }
    if (!reader.Finish()) {
        error = reader.error;
        return false;
    }
    // pack is replaced only after Finish succeeds.
    pack = std::move(reader.pack);
    return true;
}

std::string PackIniText(const LevelPack& pack) {
    // A text with a line break would end its line early: the break becomes a space.
    auto oneLine = [](std::string text) {
        for (char& c : text)
            if (c == '\n' || c == '\r') c = ' ';
        return Trimmed(text);
    };
    std::string text = "[pack]\n";
    text.append("name = ").append(oneLine(pack.name)).append("\n");
    text.append("author = ").append(oneLine(pack.author)).append("\n");
    text.append("description = ").append(oneLine(pack.description)).append("\n\n[levels]\n");
    // Levels are renumbered by their position, from level1 upward.
    for (size_t i = 0; i < pack.levelFiles.size(); ++i)
        text.append("level").append(std::to_string(i + 1)).append(" = ").append(pack.levelFiles[i]).append("\n");
    text.append("\n[proofs]\n");
    // Proofs are written in level order, and only those above 0; proofs of files that are not
    // levels are not written.
    for (const std::string& file : pack.levelFiles) {
        int frames = ProofFrames(pack, file);
        if (frames > 0) text.append(file).append(" = ").append(std::to_string(frames)).append("\n");
    }
    return text;
}

namespace {

// Each LANG.po of the folder that pack.ini does not name as a level.
void LoadPackCatalogues(const std::string& folder, LevelPack& pack) {
    // With ec, a folder that cannot be listed gives no entries instead of throwing.
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(PathFromUtf8(folder), ec)) {
        std::string name = Utf8FromPath(entry.path().filename());
        // A .po file named as one of the levels is not read as a catalogue.
        if (IsPackCatalogueName(name) &&
            std::find(pack.levelFiles.begin(), pack.levelFiles.end(), name) == pack.levelFiles.end())
            names.push_back(name);
    }
    // Sorted so that the order is the same on every system and the cap keeps the first names
    // alphabetically.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (int(pack.catalogues.size()) >= kMaxPackCatalogues) break;
        const std::string path = JoinPath(folder, name);
        std::vector<uint8_t> bytes;
        std::string problem;
        // A catalogue that cannot be read is recorded as a problem, and the rest are still loaded.
        if (!ReadFileCapped(path, kMaxCatalogueBytes, bytes, problem)) {
            pack.catalogueProblems.push_back(problem);
            continue;
        }
        CatalogueReading reading = ReadCatalogue(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        if (!reading.catalogue) {
            pack.catalogueProblems.push_back(path + ": " + reading.reason);
            continue;
        }
        // The language code is the two letters of the name: "de.po" is stored under "de".
        pack.catalogues[name.substr(0, 2)] = std::move(*reading.catalogue);
    }
}

}  // namespace

// Exactly two lowercase letters followed by ".po".
bool IsPackCatalogueName(const std::string& name) {
    return name.size() == 5 && name[0] >= 'a' && name[0] <= 'z' && name[1] >= 'a' && name[1] <= 'z' &&
           name.compare(2, 3, ".po") == 0;
}

// Falls back to the German for an unknown language or a missing entry; the reference may be to the
// german argument.
const std::string& PackText(const LevelPack& pack, const std::string& languageCode, const std::string& german) {
    auto found = pack.catalogues.find(languageCode);
    return found == pack.catalogues.end() ? german : Translated(found->second, german);
}

bool LoadPackFolder(const std::string& folder, LevelPack& pack, std::string& error) {
    // Trailing separators are trimmed, so "packs/x/" gives the id x.
    const std::string base = TrimSeparatorsAtEnd(folder);
    const std::string id = LastNameOfPath(base);
    const std::string path = JoinPath(base, "pack.ini");
    if (!IsPackId(id)) {
        error = base + ": the folder's name is no pack id (1 to 40 of a-z, 0-9 and '-')";
        return false;
    }
    // A missing pack.ini is told as before; anything else as the reader finds it.
    struct stat info {};
    std::vector<uint8_t> bytes;
    // Checked before reading, so a missing pack.ini gets the short message.
    if (StatFile(path, info) != 0) {
        error = path + ": cannot be read";
        return false;
    }
    // ReadFileCapped fills error itself.
    if (!ReadFileCapped(path, kMaxPackIniBytes, bytes, error)) return false;
    const std::string text(bytes.begin(), bytes.end());
    LevelPack read;
    read.id = id;
    std::string problem;
    if (!ParsePackIni(text, read, problem)) {
        error = path + ": " + problem;
        return false;
    }
    // Catalogue failures are kept in catalogueProblems and never fail the load.
    LoadPackCatalogues(base, read);
    pack = std::move(read);
    return true;
}

bool SavePackIni(const std::string& folder, const LevelPack& pack, std::string& error) {
    std::string text = PackIniText(pack);
    return WriteFileAtomically(JoinPath(folder, "pack.ini"), text.data(), text.size(), error);
}

// Counts the levels whose proof is above 0; proofs of other files do not count.
int ProvenLevelCount(const LevelPack& pack) {
    int count = 0;
    for (const std::string& file : pack.levelFiles) count += ProofFrames(pack, file) > 0;
    return count;
}

// 0 means the level has no proof.
int ProofFrames(const LevelPack& pack, const std::string& levelFile) {
    auto found = pack.proofFrames.find(levelFile);
    return found == pack.proofFrames.end() ? 0 : found->second;
}
