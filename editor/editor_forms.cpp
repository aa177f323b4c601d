// The editor's forms and their text fields: the level's name and author
// (F2), a pack's name, author and description (a new pack, or F2 in the pack
// list), and the path of a pack to import (Ctrl+I).
#include "editor/editor_state.h"

#include <filesystem>
#include <string>
#include <vector>

#include "files/file_calls.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "platform/text.h"
#include "shell/level_files.h"
#include "shell/shell.h"

namespace {

// A field of typed text, ISO 8859-1 as the text service takes it, showing the end where the typing is.
void DrawTypedField(int x, int y, int width, const std::string& latin1, bool focused) {
    Fill(x, y, width, 24, focused ? Rgb565(250, 250, 250) : Rgb565(190, 190, 200));
    std::string shown = latin1 + (focused ? "_" : "");
    while (shown.size() > 1 && TextWidth(kFontSmall, Utf8FromLatin1(shown)) > width - 12) shown.erase(0, 1);
    BeginText();
    SetTextMode(1);
    SelectFont(kFontSmall);
    SetTextPosition(x + 6, y + 4);
    DrawText(shown);
    EndText();
}

void FinishPackForm(Editor& editor) {
    PackForm& form = editor.packForm;
    const std::string name = Utf8FromLatin1(form.texts[0]), author = Utf8FromLatin1(form.texts[1]),
                      description = Utf8FromLatin1(form.texts[2]);
    std::string error;
    if (form.creating) {
        std::vector<std::string> problems;
        const std::vector<InstalledPack> packs = FindInstalledPacks(problems);
        const std::string packsFolder = PlayerPacksFolder();
        LevelPack pack;
        pack.id = PackIdFromName(name, [&](const std::string& id) {
            std::error_code ec;
            return FindPack(packs, id) || id == kBuiltInPackId ||
                   std::filesystem::exists(PathFromUtf8(PackFolderOf(packsFolder, id)), ec);
        });
        pack.name = name;
        pack.author = author;
        pack.description = description;
        if (packsFolder.empty()) error = "neither XDG_DATA_HOME nor HOME gives a folder for your packs";
        const int frames = ProvenFrames(editor);
        if (!error.empty() || !CreatePackWithLevel(editor.edit, packsFolder, pack, frames, error)) {
            form.problem = error;
            return;
        }
        editor.recordedProofFrames = frames;
        form.open = false;
        editor.browser.open = false;
        editor.place = LevelPlace{pack.id, pack.levelFiles[0]};
        editor.savePath = PackFolderOf(packsFolder, pack.id) + pack.levelFiles[0];
        editor.placeName = PlaceName(pack, 0);
        Say(editor, "Neues Paket " + PackTitle(pack) + " (" + PackFolderOf(packsFolder, pack.id) + ") mit diesem Level.");
        return;
    }
    BrowserPack pack = *ChosenPack(editor.browser);
    if (!SetPackTexts(pack.folder, pack.pack, name, author, description, error)) {
        form.problem = error;
        return;
    }
    form.open = false;
    ReloadPacks(editor, pack.pack.id, editor.browser.level);
}

// Checks the file whole before anything is installed; a pack of the same id is replaced only when asked twice.
void ImportPackFile(Editor& editor) {
    ImportForm& form = editor.importForm;
    const std::string path = Utf8FromLatin1(form.path);
    CheckedPackArchive checked;
    std::string error;
    if (!ReadPackFile(path, checked, error)) {
        form.problem = "Abgelehnt: " + error;
        std::fprintf(stderr, "yulehop-editor: %s: %s\n", path.c_str(), error.c_str());
        return;
    }
    // A shipped pack of the id counts as installed: the player's would take its place.
    const bool exists = PackIdInstalled(checked.pack.id);
    if (exists && !form.askedToReplace) {
        form.askedToReplace = true;
        form.problem = "Es gibt schon ein Paket »" + checked.pack.id + "«: noch einmal Enter ersetzt es.";
        return;
    }
    if (!InstallPlayerPack(checked, exists, error)) {
        form.problem = "Nicht eingespielt: " + error;
        std::fprintf(stderr, "yulehop-editor: %s: %s\n", path.c_str(), error.c_str());
        return;
    }
    form.open = false;
    ReloadPacks(editor, checked.pack.id, 0);
    editor.browser.inLevels = false;
    editor.browser.note = "Eingespielt: Paket »" + checked.pack.name + "«.";
}

}  // namespace

void DrawForm(const Editor& editor) {
    if (!editor.form.open) return;
    const int x = 180, y = 200, width = 440, height = 150;
    DrawPanel(x, y, width, height, "Kopfdaten des Levels");
    const char* labels[2] = {"Levelname", "Autor"};
    for (int i = 0; i < 2; ++i) {
        int fy = y + 44 + i * 34;
        Text(kFontSmall, x + 16, fy + 4, labels[i], 255, 255, 255);
        // The header's texts are ISO 8859-1, as in the file and as typed.
        DrawTypedField(x + 110, fy, 300, editor.form.texts[i], editor.form.field == i);
    }
    Text(kFontSmall, x + 16, y + height - 24, "Hoch/Runter wählt, Enter übernimmt, Esc verwirft", 200, 210, 230);
}

void HandleForm(Editor& editor, const KeySnapshot& keys, const std::string& typed) {
    HeaderForm& form = editor.form;
    std::string& text = form.texts[form.field];
    for (char c : typed)
        if (text.size() < 20 && uint8_t(c) >= 32) text += c;
    if (Pressed(editor, keys, kKeyBackspace) && !text.empty()) text.pop_back();
    if (Pressed(editor, keys, kKeyUp) || Pressed(editor, keys, kKeyDown) || Pressed(editor, keys, kKeyTab))
        form.field = 1 - form.field;
    if (Pressed(editor, keys, kKeyReturn)) {
        SetLevelName(editor.edit, form.texts[0]);
        SetAuthor(editor.edit, form.texts[1]);
        form.open = false;
    }
    if (Pressed(editor, keys, kKeyEscape)) form.open = false;
}

void OpenPackForm(Editor& editor) {
    const BrowserPack* pack = ChosenPack(editor.browser);
    if (!pack || !pack->own) {
        editor.browser.note = "Nur eigene Pakete lassen sich ändern.";
        return;
    }
    editor.packForm = PackForm{true, false, 0,
                               {Latin1FromUtf8(pack->pack.name), Latin1FromUtf8(pack->pack.author),
                                Latin1FromUtf8(pack->pack.description)},
                               ""};
}

void HandlePackForm(Editor& editor, const KeySnapshot& keys, const std::string& typed) {
    PackForm& form = editor.packForm;
    std::string& text = form.texts[form.field];
    const size_t most = form.field == 2 ? 200 : 60;
    for (char c : typed)
        if (text.size() < most && uint8_t(c) >= 32 && uint8_t(c) != 127) text += c;
    if (Pressed(editor, keys, kKeyBackspace) && !text.empty()) text.pop_back();
    if (Pressed(editor, keys, kKeyUp)) form.field = (form.field + 2) % 3;
    if (Pressed(editor, keys, kKeyDown) || Pressed(editor, keys, kKeyTab)) form.field = (form.field + 1) % 3;
    if (Pressed(editor, keys, kKeyReturn)) FinishPackForm(editor);
    if (Pressed(editor, keys, kKeyEscape)) form.open = false;
}

void DrawPackForm(const Editor& editor) {
    const PackForm& form = editor.packForm;
    if (!form.open) return;
    const int x = 110, y = 180, width = 580, height = 200;
    DrawPanel(x, y, width, height, form.creating ? "Neues Paket mit diesem Level" : "Das Paket");
    const char* labels[3] = {"Name", "Autor", "Beschreibung"};
    for (int i = 0; i < 3; ++i) {
        const int fy = y + 44 + i * 34;
        Text(kFontSmall, x + 16, fy + 4, labels[i], 255, 255, 255);
        DrawTypedField(x + 120, fy, 440, form.texts[i], form.field == i);
    }
    Text(kFontSmall, x + 16, y + height - 44, "Hoch/Runter wählt, Enter übernimmt, Esc bricht ab", 200, 210, 230);
    if (!form.problem.empty())
        Text(kFontSmall, x + 16, y + height - 24, FitText(kFontSmall, form.problem, width - 32), 255, 150, 80);
}

void OpenImportForm(Editor& editor) {
    editor.importForm = ImportForm{true, Latin1FromUtf8(PlayerHomeFolder() + "/"), "", false};
}

void HandleImportForm(Editor& editor, const KeySnapshot& keys, const std::string& typed) {
    ImportForm& form = editor.importForm;
    const size_t before = form.path.size();
    for (char c : typed)
        if (form.path.size() < 400 && uint8_t(c) >= 32 && uint8_t(c) != 127) form.path += c;
    if (Pressed(editor, keys, kKeyBackspace) && !form.path.empty()) form.path.pop_back();
    if (form.path.size() != before) form.askedToReplace = false;
    if (Pressed(editor, keys, kKeyReturn)) ImportPackFile(editor);
    if (Pressed(editor, keys, kKeyEscape)) form.open = false;
}

void DrawImportForm(const Editor& editor) {
    const ImportForm& form = editor.importForm;
    if (!form.open) return;
    const int x = 80, y = 220, width = 640, height = 130;
    DrawPanel(x, y, width, height, "Paket einspielen: der Pfad einer .yulehop-Datei");
    DrawTypedField(x + 16, y + 42, width - 32, form.path, true);
    Text(kFontSmall, x + 16, y + 76, "Enter prüft die Datei ganz und spielt das Paket ein, Esc bricht ab", 200, 210, 230);
    if (!form.problem.empty()) Text(kFontSmall, x + 16, y + 98, FitText(kFontSmall, form.problem, width - 32), 255, 150, 80);
}
