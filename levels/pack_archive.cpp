#include "levels/pack_archive.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "files/file_calls.h"
#include "files/paths.h"
#include "files/whole_file.h"

namespace {

// The Unix file types a zip entry's attributes carry in their upper half, as
// zip tools everywhere write them (whatever the system reading the archive).
constexpr unsigned kUnixType = 0170000, kUnixFile = 0100000, kUnixFolder = 0040000, kUnixLink = 0120000;

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using OpenZip = std::unique_ptr<zip_t, ZipCloser>;

// The Unix file type in an entry's external attributes, where the archive
// was made on a system that keeps one; 0 where it did not.
unsigned UnixFileType(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return 0;
    if (system != ZIP_OPSYS_UNIX) return 0;
    return (attributes >> 16) & kUnixType;
}

// The MS-DOS directory bit, which every zip maker sets for a folder.
bool DosDirectory(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
    return (attributes & 0x10) != 0;
}

// One entry's name: "ID/" (the folder) or "ID/FILE". Refused: any other
// shape, so no '\', no "..", no absolute name and nothing nested deeper.
bool SplitEntryName(const std::string& name, std::string& id, std::string& file, std::string& error) {
    const std::string shown = "'" + name + "'";
    if (name.find('\\') != std::string::npos) return error = shown + " holds a '\\'", false;
    if (!name.empty() && name[0] == '/') return error = shown + " is an absolute name", false;
    if (name.find("..") != std::string::npos) return error = shown + " holds '..'", false;
    size_t slash = name.find('/');
    if (slash == std::string::npos) return error = shown + " is not inside the pack's folder", false;
    id = name.substr(0, slash);
    file = name.substr(slash + 1);
    if (!IsPackId(id)) return error = shown + ": '" + id + "' is no pack id", false;
    if (file.find('/') != std::string::npos) return error = shown + " lies in a folder inside the pack's", false;
    if (!file.empty() && file != "pack.ini" && !IsPackLevelName(file) && !IsPackCatalogueName(file))
        return error = shown + " is no plain level file name", false;
    return true;
}

// Reads an entry whole, but never more than limit bytes, and checks that it
// is exactly as long as the archive said.
bool ReadEntry(zip_t* archive, zip_uint64_t index, const std::string& name, zip_uint64_t declared, size_t limit,
               std::vector<uint8_t>& bytes, std::string& error) {
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (!file) return error = name + ": cannot be unpacked: " + zip_strerror(archive), false;
    bytes.assign(size_t(declared), 0);
    uint8_t spare = 0;
    zip_int64_t got = declared > 0 ? zip_fread(file, bytes.data(), declared) : 0;
    // One byte more than declared must not be there.
    zip_int64_t beyond = got >= 0 ? zip_fread(file, &spare, 1) : 0;
    std::string problem = got < 0 || beyond < 0 ? zip_file_strerror(file) : "";
    zip_fclose(file);
    if (!problem.empty()) return error = name + ": cannot be unpacked: " + problem, false;
    if (zip_uint64_t(got) != declared || beyond != 0 || bytes.size() > limit)
        return error = name + ": unpacks to another size than the archive declares", false;
    return true;
}

std::string SystemProblem(const std::string& what) { return what + ": " + std::strerror(errno); }

// The hidden folders of an install of pack ID, named as no player names a
// folder (and as no pack id can be): ".ID.KIND-XXXXXX", the Xs made unique
// when the unpacking one is made and kept by the other two.
constexpr char kUnpacking[] = "import";  // being written: never whole
constexpr char kWholeNew[] = "new";      // the new pack, written, flushed and checked
constexpr char kOldAside[] = "old";      // the installed pack, moved aside

std::string HiddenFolder(const std::string& packsFolder, const std::string& id, const char* kind,
                         const std::string& unique) {
    return JoinPath(packsFolder, "." + id + "." + kind + "-" + unique);
}

// The id and kind of a hidden folder an install leaves, from its name. Earlier
// versions moved the old pack to ".ID.import-XXXXXX.old": that is an old one.
bool ParseHiddenFolder(const std::string& name, std::string& id, std::string& kind) {
    std::string rest = name;
    const std::string earlierOld = ".old";
    bool earlier = rest.size() > earlierOld.size() &&
                   rest.compare(rest.size() - earlierOld.size(), earlierOld.size(), earlierOld) == 0;
    if (earlier) rest.resize(rest.size() - earlierOld.size());
    size_t dot = rest.rfind('.'), dash = rest.rfind('-');
    if (rest.size() < 2 || rest[0] != '.' || dot == 0 || dot == std::string::npos || dash == std::string::npos ||
        dash < dot || rest.size() - dash != 7)
        return false;
    for (size_t i = dash + 1; i < rest.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(rest[i]))) return false;
    id = rest.substr(1, dot - 1);
    kind = rest.substr(dot + 1, dash - dot - 1);
    if (earlier && kind != kUnpacking) return false;
    if (earlier) kind = kOldAside;
    return IsPackId(id) && (kind == kUnpacking || kind == kWholeNew || kind == kOldAside);
}

// A folder the player made read-only is left alone, even by a program whose
// rights would let it write there.
bool ReadOnlyFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(PathFromUtf8(folder), ec);
    return !ec && (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
}

void RemoveFolderTree(const std::string& folder) {
    std::error_code ec;
    std::filesystem::remove_all(PathFromUtf8(folder), ec);
}

// RecoverPackInstalls for the ids in only (every id when it is empty), the
// packs folder's lock held.
std::vector<std::string> RecoverLocked(const std::string& packsFolder, const std::string& only) {
    std::map<std::string, std::map<std::string, std::vector<std::string>>> hidden;  // id -> kind -> paths
    std::error_code ec;
    for (std::filesystem::directory_iterator it(PathFromUtf8(packsFolder), ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = Utf8FromPath(it->path().filename()), id, kind;
        if (ParseHiddenFolder(name, id, kind) && (only.empty() || id == only))
            hidden[id][kind].push_back(JoinPath(packsFolder, name));
    }
    std::vector<std::string> notes;
    for (auto& [id, kinds] : hidden) {
        for (auto& [kind, paths] : kinds) std::sort(paths.begin(), paths.end());
        const std::string target = JoinPath(packsFolder, id);
        // Without the pack, a whole one takes its place: the new one finishes
        // the install, else the old one undoes it.
        for (const char* kind : {kWholeNew, kOldAside}) {
            std::vector<std::string>& candidates = kinds[kind];
            if (PackFolderExists(packsFolder, id) || candidates.empty()) continue;
            if (RenameReplacing(candidates.front(), target) != 0) {
                notes.push_back(SystemProblem(target + " cannot be put back from " + candidates.front()));
                continue;
            }
            FlushFolderToDisk(packsFolder);
            notes.push_back(std::string("an install of the pack ") + id + " was cut short: " +
                            (kind == kWholeNew ? "the new pack is in place" : "the old pack is back"));
            candidates.erase(candidates.begin());
        }
        // A whole pack hidden is not removed while the pack is missing: it may
        // be all there is of it. A half-written one is never of use.
        const bool packThere = PackFolderExists(packsFolder, id);
        for (const auto& [kind, paths] : kinds)
            for (const std::string& path : paths) {
                if (!packThere && kind != kUnpacking) continue;
                RemoveFolderTree(path);
                if (PathExists(path)) notes.push_back(path + " cannot be removed");
            }
    }
    if (!hidden.empty()) FlushFolderToDisk(packsFolder);
    return notes;
}

// The whole new pack in `whole` takes the place of the one installed as
// target, which is then removed.
bool ReplacePack(const std::string& whole, const std::string& aside, const std::string& target, PackSwap swap,
                 std::string& error, const std::string& shown) {
    bool exchanged = false;
    if (swap == PackSwap::kOneStepWhereTheSystemCan) {
        exchanged = ExchangeFolders(whole, target) == 0;
        if (!exchanged && errno != EINVAL && errno != ENOSYS) {
            error = SystemProblem("the installed pack " + shown + " cannot be replaced");
            RemoveFolderTree(whole);
            return false;
        }
    }
    const std::string packsFolder = FolderOfPath(target);
    if (!exchanged) {
        if (RenameReplacing(target, aside) != 0) {
            error = SystemProblem("the installed pack " + shown + " cannot be moved aside");
            RemoveFolderTree(whole);
            return false;
        }
        FlushFolderToDisk(packsFolder);
        if (RenameReplacing(whole, target) != 0) {
            error = SystemProblem("the new pack cannot take the name " + shown);
            // Back as it was; if even that fails, the next start puts it back.
            if (RenameReplacing(aside, target) == 0) RemoveFolderTree(whole);
            FlushFolderToDisk(packsFolder);
            return false;
        }
    }
    FlushFolderToDisk(packsFolder);
    // Exchanged, `whole` now holds the old pack. What a failed removal leaves
    // is removed at the next start, the new pack being in place.
    RemoveFolderTree(exchanged ? whole : aside);
    return true;
}

// InstallPackArchive with the packs folder's lock held.
bool InstallLocked(const CheckedPackArchive& checked, const std::string& packsFolder, bool replace,
                   const LevelFileCheck& checkLevel, std::string& error, PackSwap swap) {
    const std::string& id = checked.pack.id;
    const std::string target = JoinPath(packsFolder, id);
    const bool exists = PackFolderExists(packsFolder, id);
    if (exists && !replace) return error = "a pack " + id + " is installed already", false;
    if (exists && ReadOnlyFolder(target))
        return error = "the installed pack " + id + " is in a read-only folder (" + target + "): it is kept", false;
    std::string unpacking = HiddenFolder(packsFolder, id, kUnpacking, "XXXXXX");
    if (CreateTemporaryFolder(unpacking) != 0)
        return error = SystemProblem("no folder can be made in " + packsFolder), false;
    bool ok = true;
    // A failure names the file as the pack has it, not by the hidden folder's path.
    for (const PackFileBytes& file : checked.files) {
        if (!ok) break;
        ok = WriteNewFile(JoinPath(unpacking, file.name), file.bytes.data(), file.bytes.size(), 0644, error);
        if (!ok) error = SystemProblem(id + "/" + file.name + " cannot be written");
    }
    for (const std::string& level : checked.pack.levelFiles) {
        std::string problem;
        const std::string unpacked = JoinPath(unpacking, level);
        if (ok && checkLevel && !checkLevel(unpacked, problem)) {
            for (size_t at; (at = problem.find(unpacked)) != std::string::npos;)
                problem.replace(at, unpacked.size(), id + "/" + level);
            error = problem;
            ok = false;
        }
    }
    if (ok) FlushFolderToDisk(unpacking);
    const std::string unique = unpacking.substr(unpacking.size() - 6);
    const std::string whole = HiddenFolder(packsFolder, id, kWholeNew, unique);
    // Only a whole pack is ever in a place the next start would put it back from.
    if (ok && RenameReplacing(unpacking, exists ? whole : target) != 0) {
        error = SystemProblem("the pack " + id + " cannot be put in " + packsFolder);
        ok = false;
    }
    if (!ok) {
        RemoveFolderTree(unpacking);
        return false;
    }
    FlushFolderToDisk(packsFolder);
    return !exists || ReplacePack(whole, HiddenFolder(packsFolder, id, kOldAside, unique), target, swap, error, id);
}

}  // namespace

bool ReadPackArchive(const std::vector<uint8_t>& archive, CheckedPackArchive& checked, std::string& error,
                     const PackArchiveLimits& limits) {
    if (archive.size() > limits.archiveBytes)
        return error = "the archive is larger than " + std::to_string(limits.archiveBytes >> 20) + " MiB", false;
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &zipError);
    OpenZip zip(source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError) : nullptr);
    if (!zip) {
        // libzip's own consistency check finds two entries of one name.
        error = zip_error_code_zip(&zipError) == ZIP_ER_EXISTS
                    ? "the archive holds two entries of one name"
                    : std::string("not a zip archive, or a damaged one: ") + zip_error_strerror(&zipError);
        if (source) zip_source_free(source);
        zip_error_fini(&zipError);
        return false;
    }
    zip_error_fini(&zipError);
    zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    if (count <= 0) return error = "the archive holds no files", false;
    if (count > limits.entries)
        return error = "the archive holds " + std::to_string(count) + " entries; a pack has at most " +
                       std::to_string(limits.entries),
               false;

    struct Entry {
        zip_uint64_t index;
        std::string file;
        zip_uint64_t size;
    };
    std::vector<Entry> files;
    std::set<std::string> names;
    std::string packId;
    zip_uint64_t declaredTotal = 0;
    for (zip_uint64_t index = 0; index < zip_uint64_t(count); ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip.get(), index, ZIP_FL_ENC_RAW, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
            !(stat.valid & ZIP_STAT_SIZE))
            return error = "entry " + std::to_string(index + 1) + " cannot be read", false;
        const std::string name = stat.name;
        std::string id, file;
        if (!SplitEntryName(name, id, file, error)) return false;
        if (!packId.empty() && id != packId)
            return error = "the archive holds more than one folder ('" + packId + "' and '" + id + "')", false;
        packId = id;
        if (!names.insert(name).second) return error = "'" + name + "' is in the archive twice", false;
        unsigned type = UnixFileType(zip.get(), index);
        if (file.empty()) {  // the folder ID/
            if (type != 0 && type != kUnixFolder) return error = "'" + name + "' is no folder", false;
            if (stat.size != 0) return error = "'" + name + "' is a folder with contents of its own", false;
            continue;
        }
        if (type == kUnixLink) return error = "'" + name + "' is a link", false;
        if ((type != 0 && type != kUnixFile) || DosDirectory(zip.get(), index))
            return error = "'" + name + "' is no plain file", false;
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
            return error = "'" + name + "' is encrypted", false;
        if (stat.size > limits.fileBytes)
            return error = "'" + name + "' declares " + std::to_string(stat.size) + " bytes; a file of a pack has at most " +
                           std::to_string(limits.fileBytes),
                   false;
        declaredTotal += stat.size;
        if (declaredTotal > limits.totalBytes)
            return error = "the files declare more than " + std::to_string(limits.totalBytes >> 20) + " MiB together",
                   false;
        files.push_back({index, file, stat.size});
    }

    CheckedPackArchive result;
    result.pack.id = packId;
    const Entry* ini = nullptr;
    for (const Entry& entry : files)
        if (entry.file == "pack.ini") ini = &entry;
    if (!ini) return error = "the archive has no " + packId + "/pack.ini", false;
    std::vector<uint8_t> iniBytes;
    if (!ReadEntry(zip.get(), ini->index, packId + "/pack.ini", ini->size, limits.fileBytes, iniBytes, error))
        return false;
    std::string problem;
    if (!ParsePackIni(std::string(iniBytes.begin(), iniBytes.end()), result.pack, problem))
        return error = packId + "/pack.ini: " + problem, false;
    problem = BackupNameProblem(result.pack);
    if (!problem.empty()) return error = packId + "/pack.ini: " + problem, false;
    const std::set<std::string> levels(result.pack.levelFiles.begin(), result.pack.levelFiles.end());
    std::vector<const Entry*> catalogues;
    for (const Entry& entry : files) {
        if (entry.file == "pack.ini" || levels.count(entry.file)) continue;
        if (!IsPackCatalogueName(entry.file))
            return error = "'" + packId + "/" + entry.file + "' is none of the files pack.ini names", false;
        catalogues.push_back(&entry);
    }
    if (int(catalogues.size()) > kMaxPackCatalogues)
        return error = "the archive holds " + std::to_string(catalogues.size()) + " catalogues; a pack has at most " +
                       std::to_string(kMaxPackCatalogues),
               false;
    for (const std::string& level : result.pack.levelFiles) {
        const Entry* found = nullptr;
        for (const Entry& entry : files)
            if (entry.file == level) found = &entry;
        if (!found) return error = "pack.ini names " + level + ", which the archive does not hold", false;
        PackFileBytes read{level, {}};
        if (!ReadEntry(zip.get(), found->index, packId + "/" + level, found->size, limits.fileBytes, read.bytes, error))
            return false;
        result.files.push_back(std::move(read));
    }
    // A catalogue is anyone's text: one that fails is left out, never trusted.
    for (const Entry* entry : catalogues) {
        const std::string shown = packId + "/" + entry->file;
        PackFileBytes read{entry->file, {}};
        if (entry->size > kMaxCatalogueBytes) {
            result.notes.push_back(shown + " is left out: it is larger than " +
                                   std::to_string(kMaxCatalogueBytes / 1024) + " KB; the pack shows its German there");
            continue;
        }
        if (!ReadEntry(zip.get(), entry->index, shown, entry->size, kMaxCatalogueBytes, read.bytes, error)) return false;
        CatalogueReading reading =
            ReadCatalogue(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
        if (!reading.catalogue) {
            result.notes.push_back(shown + " is left out: " + reading.reason + "; the pack shows its German there");
            continue;
        }
        result.pack.catalogues[entry->file.substr(0, 2)] = std::move(*reading.catalogue);
        result.files.push_back(std::move(read));
    }
    result.files.push_back({"pack.ini", std::move(iniBytes)});
    checked = std::move(result);
    return true;
}

bool PackFolderExists(const std::string& packsFolder, const std::string& id) {
    struct stat info {};
    // No folder is no folder: not the current one.
    return !packsFolder.empty() && StatLink(JoinPath(packsFolder, id), info) == 0;
}

bool InstallPackArchive(const CheckedPackArchive& checked, const std::string& packsFolder, bool replace,
                        const LevelFileCheck& checkLevel, std::string& error, PackSwap swap) {
    if (!IsPackId(checked.pack.id)) return error = "'" + checked.pack.id + "' is no pack id", false;
    if (packsFolder.empty()) return error = "there is no folder for the packs", false;
    std::error_code ec;
    std::filesystem::create_directories(PathFromUtf8(packsFolder), ec);
    if (ec) return error = packsFolder + ": " + ec.message(), false;
    if (ReadOnlyFolder(packsFolder)) return error = "the folder of the packs, " + packsFolder + ", is read-only", false;
    // Installs take turns, and none removes another's hidden folders.
    FolderLock lock = LockFolder(packsFolder);
    RecoverLocked(packsFolder, checked.pack.id);
    bool ok = InstallLocked(checked, packsFolder, replace, checkLevel, error, swap);
    UnlockFolder(lock);
    return ok;
}

std::vector<std::string> RecoverPackInstalls(const std::string& packsFolder) {
    std::error_code ec;
    if (packsFolder.empty() || !std::filesystem::is_directory(PathFromUtf8(packsFolder), ec)) return {};
    FolderLock lock = LockFolder(packsFolder);
    std::vector<std::string> notes = RecoverLocked(packsFolder, "");
    UnlockFolder(lock);
    return notes;
}

bool MakePackArchive(const std::string& folder, const LevelPack& pack, std::vector<uint8_t>& archive,
                     std::string& error) {
    std::vector<PackFileBytes> files;
    std::string ini = PackIniText(pack);
    files.push_back({"pack.ini", std::vector<uint8_t>(ini.begin(), ini.end())});
    for (const std::string& level : pack.levelFiles) {
        PackFileBytes file{level, {}};
        if (!IsPackLevelName(level)) return error = "'" + level + "' is no plain level file name", false;
        const std::string path = JoinPath(folder, level);
        if (!ReadFileCapped(path, PackArchiveLimits{}.fileBytes, file.bytes, error)) return false;
        if (file.bytes.size() > PackArchiveLimits{}.fileBytes) return error = path + ": too large for a pack", false;
        files.push_back(std::move(file));
    }
    // The catalogues as the folder has them now: only those that read.
    for (const auto& [code, catalogue] : pack.catalogues) {
        PackFileBytes file{code + ".po", {}};
        if (!IsPackCatalogueName(file.name)) continue;
        const std::string path = JoinPath(folder, file.name);
        if (!ReadFileCapped(path, kMaxCatalogueBytes, file.bytes, error)) return false;
        if (file.bytes.size() > kMaxCatalogueBytes) return error = path + ": too large for a pack", false;
        files.push_back(std::move(file));
    }
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &zipError);
    zip_t* zip = memory ? zip_open_from_source(memory, ZIP_TRUNCATE, &zipError) : nullptr;
    if (!zip) {
        error = std::string("the archive cannot be made: ") + zip_error_strerror(&zipError);
        if (memory) zip_source_free(memory);
        zip_error_fini(&zipError);
        return false;
    }
    zip_error_fini(&zipError);
    zip_source_keep(memory);  // read back after the archive is closed
    const zip_uint32_t fileMode = (kUnixFile | 0644u) << 16, folderMode = (kUnixFolder | 0755u) << 16;
    bool ok = true;
    zip_int64_t added = zip_dir_add(zip, (pack.id + "/").c_str(), ZIP_FL_ENC_UTF_8);
    ok = added >= 0 && zip_file_set_external_attributes(zip, zip_uint64_t(added), 0, ZIP_OPSYS_UNIX, folderMode) == 0;
    for (const PackFileBytes& file : files) {
        if (!ok) break;
        zip_source_t* data = zip_source_buffer(zip, file.bytes.data(), file.bytes.size(), 0);
        added = data ? zip_file_add(zip, (pack.id + "/" + file.name).c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
        if (data && added < 0) zip_source_free(data);
        ok = added >= 0 &&
             zip_file_set_external_attributes(zip, zip_uint64_t(added), 0, ZIP_OPSYS_UNIX, fileMode) == 0;
    }
    if (!ok) error = std::string("the archive cannot be made: ") + zip_strerror(zip);
    if (ok && zip_close(zip) != 0) {
        error = std::string("the archive cannot be made: ") + zip_strerror(zip);
        ok = false;
    }
    if (!ok) zip_discard(zip);
    if (ok && zip_source_open(memory) == 0) {
        zip_source_seek(memory, 0, SEEK_END);
        zip_int64_t size = zip_source_tell(memory);
        zip_source_seek(memory, 0, SEEK_SET);
        archive.assign(size > 0 ? size_t(size) : 0, 0);
        ok = size > 0 && zip_source_read(memory, archive.data(), zip_uint64_t(size)) == size;
        zip_source_close(memory);
        if (!ok) error = "the archive cannot be made";
    }
    zip_source_free(memory);
    return ok;
}

bool ExportPack(const std::string& folder, const LevelPack& pack, const std::string& path, std::string& error) {
    std::vector<uint8_t> archive;
    return MakePackArchive(folder, pack, archive, error) &&
           WriteFileAtomically(path, archive.data(), archive.size(), error);
}
