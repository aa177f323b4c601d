/*
 * Carries out the editor's changes to a pack the player owns. Each change builds a changed copy of
 * the LevelPack, writes the files for it, and only then moves the copy into the caller's pack, so
 * a failed write leaves the caller's pack as it was. The one exception is SetPackTexts with
 * translations, where pack.ini is saved and only the catalogues fail. Level saves go through
 * SaveLevelWithPackIni, which places the level file and pack.ini as a pair; reordering, removing
 * and renaming write only pack.ini through Commit. Translations are keyed by German UTF-8 text and
 * are written against the German texts PackGermanTexts collects from pack.ini's fields and the
 * level files on disk.
 */
#include "editor/pack_edit.h"

#include "files/file_calls.h"
#include "files/whole_file.h"
#include "levels/catalogue.h"
#include "levels/level_file.h"
#include "platform/text.h"
#include "platform/language.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// True when StatLink succeeds on the path, so any entry there counts, not just a level file;
// NewLevelFileName uses it to skip names already taken in the folder.
bool Exists(const std::string& path) {
    struct stat info;
    return StatLink(path, info) == 0;
}

// Exact match anywhere in the pack's level list; it is asked both with a plain name and with a
// name plus ".bak", to catch a backup that would land on another level.
bool IsLevelOf(const LevelPack& pack, const std::string& file) {
    return std::find(pack.levelFiles.begin(), pack.levelFiles.end(), file) != pack.levelFiles.end();
}

// Saves the level's bytes as folder/file and pack.ini for the changed pack
// together: both new files are written whole and the level backed up before
// either takes its place, and when pack.ini cannot take its place the old
// level is put back. error says what the files hold after a failure.
bool SaveLevelWithPackIni(const std::vector<uint8_t>& level, const std::string& folder, const std::string& file,
                          const LevelPack& changed, const SaveFileCalls& calls, std::string& error) {
    // The ini text is built before any file is touched, so both pending files can be written in
    // full before either replaces anything.
    const std::string ini = PackIniText(changed);
    PendingFile levelFile, iniFile;
    bool levelPlaced = false;
    // The chain stops at the first failure, in this order: write both new files whole, back up the
    // current level, keep the old one aside, place the level, and place pack.ini last. levelPlaced
    // is assigned inside the chain so the code below knows whether the level was already swapped
    // in when pack.ini failed.
    bool ok = PrepareFile(folder + file, level.data(), level.size(), levelFile, error) &&
              PrepareFile(folder + "pack.ini", ini.data(), ini.size(), iniFile, error) &&
              BackUpPendingFile(levelFile, error, calls) && KeepOldFile(levelFile, error) &&
              (levelPlaced = PlaceFile(levelFile, error, calls.rename)) && PlaceFile(iniFile, error, calls.rename);
    std::string putBack;
    // The old level is put back only when the new one is in place but pack.ini is not. If that
    // also fails, error says which file is new and, when a level was replaced, names its .bak. Any
    // other failure means neither file changed.
    if (!ok && levelPlaced && !PutOldFileBack(levelFile, putBack, calls.rename)) {
        error += "; " + putBack + ". ";
        if (levelFile.replacing)
            // Room: 584 editor-small 2 lines
            error += FillIn(Tr("%s ist schon das neue Level, pack.ini aber noch die alte (das alte Level liegt in "
                               "%s.bak)"),
                            {file, file});
        else
            // Room: 584 editor-small 2 lines
            error += FillIn(Tr("%s ist schon das neue Level, pack.ini aber noch die alte"), {file});
    } else if (!ok) {
        // Room: 584 editor-small 2 lines
        error += "; " + FillIn(Tr("%s und pack.ini sind unverändert"), {file});
    }
    // Both pending files are ended on every path, after the rollback above has used them.
    EndPendingFile(iniFile);
    EndPendingFile(levelFile);
    return ok;
}

// Writes pack.ini for the changed pack; on failure the pack is put back as it was.
bool Commit(const std::string& folder, LevelPack& pack, LevelPack changed, std::string& error) {
    // pack is replaced only after pack.ini is saved, so on failure the caller's pack is untouched.
    if (!SavePackIni(folder, changed, error)) return false;
    pack = std::move(changed);
    return true;
}

}  // namespace

// Adds a slash only to a nonempty folder lacking one. With id winter, "packs" and "packs/" both
// give "packs/winter/", and "" gives "winter/".
std::string PackFolderOf(const std::string& packsFolder, const std::string& id) {
    std::string folder = packsFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder.append(id).append("/");
}

std::string PackIdFromName(const std::string& utf8Name, const std::function<bool(const std::string&)>& taken) {
    struct Spelling {
        const char* utf8;
        const char* ascii;
    };
    // Each umlaut and ß is matched as its whole UTF-8 sequence; capitals map to the same lowercase
    // spelling, so "Über" starts the id with "ue".
    const Spelling spellings[] = {{"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"Ä", "ae"},
                                  {"Ö", "oe"}, {"Ü", "ue"}, {"ß", "ss"}};
    std::string id;
    bool gap = false;
    // Walks by bytes: a matched spelling consumes its whole sequence, any other byte consumes one.
    // ASCII letters and digits become pieces, and every other byte only marks a gap. A run of gaps
    // therefore gives at most one '-', and never one before the first piece or after the last.
    // "Über Eis!" gives "ueber-eis".
    for (size_t i = 0; i < utf8Name.size();) {
        std::string piece;
        size_t length = 1;
        for (const Spelling& s : spellings)
            if (utf8Name.compare(i, std::strlen(s.utf8), s.utf8) == 0) {
                piece = s.ascii;
                length = std::strlen(s.utf8);
            }
        const char c = utf8Name[i];
        if (piece.empty() && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) piece = std::string(1, c);
        if (piece.empty() && c >= 'A' && c <= 'Z') piece = std::string(1, char(c - 'A' + 'a'));
        if (piece.empty()) {
            gap = true;
        } else {
            if (gap && !id.empty()) id += '-';
            gap = false;
            id += piece;
        }
        i += length;
    }
    // Cutting to length can end on a '-', which the next line strips; a name with no usable
    // characters becomes "paket".
    if (id.size() > kMaxPackIdLength - 3) id.resize(kMaxPackIdLength - 3);
    while (!id.empty() && id.back() == '-') id.pop_back();
    if (id.empty()) id = "paket";
    std::string free = id;
    // Tries id, then id-2, id-3 and so on while taken() accepts the candidate, and stops at id-999
    // whatever taken() says.
    for (int n = 2; taken(free) && n < 1000; ++n) free = id + "-" + std::to_string(n);
    return free;
}

// Counts up from level01.map. %02d pads only below 10, so the hundredth name is level100.map. The
// loop has no bound and returns the first name passing all three tests.
std::string NewLevelFileName(const LevelPack& pack, const std::string& folder) {
    for (int n = 1;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "level%02d.map", n);
        // Nor a name whose backup would be a level of the pack.
        if (!IsLevelOf(pack, name) && !IsLevelOf(pack, std::string(name) + ".bak") && !Exists(folder + name))
            return name;
    }
}

// Checks run in this order and only the first problem is returned; the length limits compare UTF-8
// byte counts, not characters.
std::string PackTextsProblem(const std::string& name, const std::string& author, const std::string& description) {
    // Each shown on the pack's form under its fields.
    // Room: 548 editor-small
    if (name.empty()) return Tr("Das Paket braucht einen Namen.");
    if (!IsPackText(name) || !IsPackText(author) || !IsPackText(description))
        // Room: 548 editor-small
        return Tr("Nur Text ohne Steuerzeichen (UTF-8).");
    // Room: 548 editor-small
    if (name.size() > kMaxPackNameBytes) return Tr("Der Name ist zu lang.");
    // Room: 548 editor-small
    if (author.size() > kMaxPackAuthorBytes) return Tr("Der Autor ist zu lang.");
    // Room: 548 editor-small
    if (description.size() > kMaxPackDescriptionBytes) return Tr("Die Beschreibung ist zu lang.");
    return "";
}

bool SaveLevelInPack(EditLevel& edit, const std::string& folder, LevelPack& pack, int position, bool replace,
                     int proofFrames, std::string& error, const SaveFileCalls& calls) {
    // position is 0-based. With count 3, position 3 appends a new level but replacing at 3 is
    // refused, and the error shows the 1-based number, "no level 4".
    const int count = int(pack.levelFiles.size());
    if (position < 0 || position > count || (replace && position == count)) {
        error = "there is no level " + std::to_string(position + 1) + " in the pack";
        return false;
    }
    // Only an added level can pass the cap; a replacement keeps the count.
    if (!replace && count >= kMaxPackLevels) {
        error = "a pack holds at most " + std::to_string(kMaxPackLevels) + " levels";
        return false;
    }
    LevelPack changed = pack;
    // A replacement keeps the existing file name; an added level gets a fresh one.
    std::string file = replace ? pack.levelFiles[size_t(position)] : NewLevelFileName(pack, folder);
    // The backup of file is written as file.bak, so if that name is another level of the pack it
    // would be overwritten. The save stops before any file is written. Fresh names never meet
    // this, so it only arises when replacing.
    if (IsLevelOf(pack, file + ".bak")) {
        // Room: 584 editor-small 2 lines
        error = FillIn(Tr("%s.bak ist ein anderes Level des Pakets; es würde zur Sicherung von %s. Speichere das "
                          "Level unter einer neuen Nummer."),
                       {file, file});
        return false;
    }
    if (!replace) changed.levelFiles.insert(changed.levelFiles.begin() + position, file);
    // An old proof is for the bytes that were there before, so it is dropped; only a proof of
    // these bytes (proofFrames > 0) is recorded.
    changed.proofFrames.erase(file);
    if (proofFrames > 0) changed.proofFrames[file] = proofFrames;
    // The bytes are made once, so the ones written are the ones handed to TakeSavedLevel.
    const std::vector<uint8_t> bytes = EditLevelBytes(edit);
    if (!SaveLevelWithPackIni(bytes, folder, file, changed, calls, error)) return false;
    // edit and pack change only after both files are in place.
    TakeSavedLevel(edit, folder + file, bytes);
    pack = std::move(changed);
    return true;
}

bool CreatePackWithLevel(EditLevel& edit, const std::string& packsFolder, LevelPack& pack, int proofFrames,
                         std::string& error) {
    // Id and texts are checked before anything is created on disk.
    if (!IsPackId(pack.id)) {
        error = "'" + pack.id + "' is no pack id (1 to 40 of a-z, 0-9 and '-')";
        return false;
    }
    std::string problem = PackTextsProblem(pack.name, pack.author, pack.description);
    if (!problem.empty()) {
        error = problem;
        return false;
    }
    // The loop below makes each parent folder by cutting at every '/' from index 1, so the leading
    // '/' of an absolute path yields no empty name. Results are ignored because these folders may
    // exist already. The trailing slash ends the loop: "a/b/winter/" makes "a" and "a/b".
    const std::string folder = PackFolderOf(packsFolder, pack.id);
    // The folders above the pack's, however the packs' folder was written (with a slash or without).
    for (size_t slash = folder.find('/', 1); slash + 1 < folder.size(); slash = folder.find('/', slash + 1))
        MakeFolder(folder.substr(0, slash));
    // The pack's own folder must be new; EEXIST means a pack of this id is already there, and it
    // is not written into.
    if (MakeFolder(folder) != 0) {
        error = folder + ": " + (errno == EEXIST ? "there is a pack of this id already" : std::strerror(errno));
        return false;
    }
    // The new pack keeps the given texts but starts with no levels or proofs, so the saved level
    // is its only one.
    LevelPack made = pack;
    made.levelFiles.clear();
    made.proofFrames.clear();
    if (!SaveLevelInPack(edit, folder, made, 0, false, proofFrames, error)) {
        // The folder made above is removed again; parent folders made on the way stay.
        RemoveFolder(folder);
        return false;
    }
    pack = std::move(made);
    return true;
}

bool MovePackLevel(const std::string& folder, LevelPack& pack, int from, int to, std::string& error) {
    const int count = int(pack.levelFiles.size());
    if (from < 0 || to < 0 || from >= count || to >= count) {
        error = "no such level in the pack";
        return false;
    }
    LevelPack changed = pack;
    std::string file = changed.levelFiles[size_t(from)];
    // Erase, then insert at to. Moving a in [a,b,c,d] from 0 to 2 gives [b,c,a,d]. from == to
    // still rewrites pack.ini.
    changed.levelFiles.erase(changed.levelFiles.begin() + from);
    changed.levelFiles.insert(changed.levelFiles.begin() + to, file);
    return Commit(folder, pack, changed, error);
}

bool RemovePackLevel(const std::string& folder, LevelPack& pack, int index, std::string& error) {
    if (index < 0 || index >= int(pack.levelFiles.size())) {
        error = "no such level in the pack";
        return false;
    }
    // A one-level pack is refused here, so a pack never ends up with no levels.
    if (pack.levelFiles.size() == 1) {
        // Room: 584 editor-small 2 lines
        error = Tr("Ein Paket behält mindestens ein Level.");
        return false;
    }
    LevelPack changed = pack;
    const std::string file = changed.levelFiles[size_t(index)];
    changed.levelFiles.erase(changed.levelFiles.begin() + index);
    // Proofs are keyed by file name, so the removed level's proof goes with it.
    changed.proofFrames.erase(file);
    // pack.ini stops listing the level before its file is deleted; the deletion's result is
    // ignored, so a failure there leaves only an unlisted file.
    if (!Commit(folder, pack, changed, error)) return false;
    RemoveFile(folder + file);
    return true;
}

bool SetPackTexts(const std::string& folder, LevelPack& pack, const std::string& name, const std::string& author,
                  const std::string& description, std::string& error) {
    std::string problem = PackTextsProblem(name, author, description);
    if (!problem.empty()) {
        error = problem;
        return false;
    }
    LevelPack changed = pack;
    changed.name = name;
    changed.author = author;
    changed.description = description;
    // Catalogue entries keyed by the old name or description are not carried over to the new
    // texts.
    return Commit(folder, pack, changed, error);
}

std::vector<std::string> PackGermanTexts(const std::string& folder, const LevelPack& pack) {
    std::vector<std::string> texts;
    // Skips empty texts and keeps only the first of equal ones, so a level named like the pack is
    // listed once, at the pack's place.
    auto add = [&](const std::string& utf8) {
        if (!utf8.empty() && std::find(texts.begin(), texts.end(), utf8) == texts.end()) texts.push_back(utf8);
    };
    add(pack.name);
    add(pack.author);
    add(pack.description);
    for (const std::string& file : pack.levelFiles) {
        LevelFile level;
        std::string error;
        // A level that does not load has no texts to translate; the game refuses it anyway.
        if (!LoadLevelFile(folder + file, level, error)) continue;
        // Level headers hold ISO 8859-1 while catalogues key on UTF-8, so each text is converted
        // first.
        add(Utf8FromLatin1(level.header.levelName));
        add(Utf8FromLatin1(level.header.comment));
    }
    return texts;
}

// An empty translation means none and is always accepted. Otherwise, in order, it needs a German
// text, must be text a pack may hold, and must keep the German's blanks as SameBlanks compares
// them.
std::string TranslationProblem(const std::string& german, const std::string& translation) {
    // Each shown under the fields of the pack's form and the level's, the narrower.
    if (translation.empty()) return "";
    // Room: 408 editor-small
    if (german.empty()) return FillIn(Tr("»%s« übersetzt keinen deutschen Text."), {translation});
    // Room: 408 editor-small
    if (!IsPackText(translation)) return Tr("Übersetzungen: nur Text ohne Steuerzeichen (UTF-8).");
    if (!SameBlanks(german, translation))
        // Room: 408 editor-small
        return FillIn(Tr("»%s« braucht dieselben Lücken (%%s, %%d) wie »%s«."), {translation, german});
    return "";
}

void SetTranslation(LevelPack& pack, const std::string& code, const std::string& german,
                    const std::string& translation) {
    // An empty German text cannot be a catalogue key, so nothing is set.
    if (german.empty()) return;
    // operator[] creates an empty catalogue for the code when there is none, even when the call
    // only erases.
    Catalogue& catalogue = pack.catalogues[code];
    if (translation.empty()) catalogue.translations.erase(german);
    else catalogue.translations[german] = translation;
}

bool SavePackCatalogues(const std::string& folder, const LevelPack& pack, std::string& error) {
    // The German list is read from pack.ini's fields and the level files on disk, so only
    // translations of texts the pack holds now count below.
    const std::vector<std::string> german = PackGermanTexts(folder, pack);
    for (const char* code : kPackLanguages) {
        const auto catalogue = pack.catalogues.find(code);
        if (catalogue == pack.catalogues.end()) continue;
        // A language whose translations are all empty, or all of texts the pack no longer has,
        // gets no write.
        const bool any = std::any_of(german.begin(), german.end(), [&](const std::string& text) {
            const auto found = catalogue->second.translations.find(text);
            return found != catalogue->second.translations.end() && !found->second.empty();
        });
        if (!any) continue;
        const std::string text = CatalogueText(catalogue->second, german, code);
        // Stops at the first failed write; languages earlier in kPackLanguages may already have
        // their new file.
        if (!WriteFileAtomically(folder + code + ".po", text.data(), text.size(), error)) return false;
    }
    return true;
}

bool SetPackTexts(const std::string& folder, LevelPack& pack, const std::string& name, const std::string& author,
                  const std::string& description, const PackTranslations& translations, std::string& error) {
    std::string problem = PackTextsProblem(name, author, description);
    // Stops at the first problem. The pack's own texts come first, then, per language, the name
    // and description translations checked against the new German.
    for (int i = 0; i < kPackLanguageCount && problem.empty(); ++i) {
        problem = TranslationProblem(name, translations.names[i]);
        if (problem.empty()) problem = TranslationProblem(description, translations.descriptions[i]);
    }
    if (!problem.empty()) {
        error = problem;
        return false;
    }
    LevelPack changed = pack;
    changed.name = name;
    changed.author = author;
    changed.description = description;
    // Translations are keyed by the new name and description; the author gets none.
    for (int i = 0; i < kPackLanguageCount; ++i) {
        SetTranslation(changed, kPackLanguages[i], name, translations.names[i]);
        SetTranslation(changed, kPackLanguages[i], description, translations.descriptions[i]);
    }
    // After Commit, pack holds changed, so the catalogues are written from the new texts. If they
    // fail, pack.ini and pack are already updated while false is returned.
    if (!Commit(folder, pack, changed, error)) return false;
    // pack.ini holds the new texts already: say so should a catalogue fail.
    if (!SavePackCatalogues(folder, pack, error)) {
        error = "pack.ini saved, its translations not: " + error;
        return false;
    }
    return true;
}

LevelTranslations LevelTranslationsOf(const LevelPack& pack, const LevelHeader& header) {
    LevelTranslations translations;
    // Gives no translation for an empty header text or a language without a catalogue; the lookup
    // key is the UTF-8 form of the Latin-1 text.
    auto find = [&](const std::string& code, const std::string& latin1) -> std::string {
        const auto catalogue = pack.catalogues.find(code);
        if (latin1.empty() || catalogue == pack.catalogues.end()) return "";
        const auto found = catalogue->second.translations.find(Utf8FromLatin1(latin1));
        return found == catalogue->second.translations.end() ? "" : found->second;
    };
    for (int i = 0; i < kPackLanguageCount; ++i) {
        translations.names[i] = find(kPackLanguages[i], header.levelName);
        translations.comments[i] = find(kPackLanguages[i], header.comment);
    }
    return translations;
}

std::string LevelTranslationsProblem(const LevelHeader& header, const LevelTranslations& translations) {
    std::string problem;
    // Returns the first problem, going through languages in kPackLanguages order, name before
    // comment.
    for (int i = 0; i < kPackLanguageCount && problem.empty(); ++i) {
        problem = TranslationProblem(Utf8FromLatin1(header.levelName), translations.names[i]);
        if (problem.empty()) problem = TranslationProblem(Utf8FromLatin1(header.comment), translations.comments[i]);
    }
    return problem;
}

bool SetLevelTranslations(const std::string& folder, LevelPack& pack, const LevelHeader& header,
                          const LevelTranslations& translations, std::string& error) {
    std::string problem = LevelTranslationsProblem(header, translations);
    if (!problem.empty()) {
        error = problem;
        return false;
    }
    LevelPack changed = pack;
    for (int i = 0; i < kPackLanguageCount; ++i) {
        SetTranslation(changed, kPackLanguages[i], Utf8FromLatin1(header.levelName), translations.names[i]);
        SetTranslation(changed, kPackLanguages[i], Utf8FromLatin1(header.comment), translations.comments[i]);
    }
    // Only the catalogues are written, and pack takes the changes only if all of them are saved.
    // The German list comes from the level files, so translations count only when the header
    // matches the level as saved.
    if (!SavePackCatalogues(folder, changed, error)) return false;
    pack = std::move(changed);
    return true;
}
