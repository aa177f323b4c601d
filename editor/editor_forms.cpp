// The editor's forms and their text fields: the level's name and author
// (F2; in a pack of the player's also its comment, and the name and comment in
// English and French), a pack's name, author and description with the name
// and description in English and French (a new pack, or F2 in the pack
// list), and the path of a pack to import (Ctrl+I).
#include "editor/editor_state.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "files/file_calls.h"
#include "drawing/panel.h"
#include "levels/catalogue.h"
#include "platform/language.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "platform/text.h"
#include "shell/level_files.h"
#include "shell/pack_import.h"
#include "shell/text_layout.h"

namespace {

// A field of typed text, ISO 8859-1 as the text service takes it. The
// focused one shows its caret; a text too long for the field shows the part
// around the caret.
void DrawTypedField(int x, int y, int width, const TextField& field, bool focused) {
    FillBox(x, y, width, 24, focused ? Rgb565(250, 250, 250) : Rgb565(190, 190, 200));
    const std::string& text = field.text;
    const size_t caret = std::min(field.caret, text.size());
    auto wide = [&](size_t from, size_t to) {
        return TextWidth(kFontSmall, Utf8FromLatin1(text.substr(from, to - from)));
    };
    const int room = width - 12, caretWidth = 2;
    size_t first = 0, last = text.size();
    while (first < caret && wide(first, caret) + caretWidth > room) ++first;
    while (last > caret && wide(first, last) > room) --last;
    BeginText();
    SetTextMode(1);
    SelectFont(kFontSmall);
    SetTextPosition(x + 6, y + 4);
    DrawText(text.substr(first, last - first));
    EndText();
    if (focused) FillBox(x + 6 + wide(first, caret), y + 4, caretWidth, 16, Rgb565(20, 30, 60));
}

// The frame's typing as a form takes it. Return counts only as pressed: its
// repeats, while the key that opened a form is still held, would finish it.
std::vector<FieldStep> FormSteps(const FrameInput& input) {
    std::vector<FieldStep> steps;
    for (const TypingStep& typed : input.typing) {
        FieldKey key = FieldKey::kNone;
        switch (typed.key) {
            case 0: key = FieldKey::kText; break;
            case kKeyBackspace: key = FieldKey::kBackspace; break;
            case kKeyDelete: key = FieldKey::kDelete; break;
            case kKeyLeft: key = FieldKey::kLeft; break;
            case kKeyRight: key = FieldKey::kRight; break;
            case kKeyHome: key = FieldKey::kHome; break;
            case kKeyEnd: key = FieldKey::kEnd; break;
            case kKeyUp: key = FieldKey::kPrevious; break;
            case kKeyDown:
            case kKeyTab: key = FieldKey::kNext; break;
            case kKeyReturn: key = typed.repeat ? FieldKey::kNone : FieldKey::kFinish; break;
            default: break;
        }
        steps.push_back(FieldStep{key, typed.text});
    }
    return steps;
}

void FinishPackForm(Editor& editor) {
    PackForm& form = editor.packForm;
    auto typed = [&](int field) { return Utf8FromLatin1(form.fields[field].text); };
    const std::string name = typed(kPackName), author = typed(kPackAuthor), description = typed(kPackDescription);
    PackTranslations translations;
    translations.names[0] = typed(kPackNameEnglish);
    translations.names[1] = typed(kPackNameFrench);
    translations.descriptions[0] = typed(kPackDescriptionEnglish);
    translations.descriptions[1] = typed(kPackDescriptionFrench);
    std::string error;
    if (form.creating) {
        // The translations are checked before the pack's folder is made.
        for (int i = 0; i < kPackLanguageCount && error.empty(); ++i) {
            error = TranslationProblem(name, translations.names[i]);
            if (error.empty()) error = TranslationProblem(description, translations.descriptions[i]);
        }
        if (!error.empty()) {
            form.problem = error;
            return;
        }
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
        for (int i = 0; i < kPackLanguageCount; ++i) {
            SetTranslation(pack, kPackLanguages[i], name, translations.names[i]);
            SetTranslation(pack, kPackLanguages[i], description, translations.descriptions[i]);
        }
        // The pack is made and holds the level: a catalogue that fails is said, the pack stays.
        if (!SavePackCatalogues(PackFolderOf(packsFolder, pack.id), pack, error))
            std::fprintf(stderr, "yulehop-editor: %s\n", error.c_str());
        form.open = false;
        editor.browser.open = false;
        editor.place = LevelPlace{pack.id, pack.levelFiles[0]};
        editor.savePath = PackFolderOf(packsFolder, pack.id) + pack.levelFiles[0];
        editor.placeName = PlaceName(pack, 0);
        // Room: 584 editor-small 2 lines
        Say(editor, FillIn(Tr("Neues Paket »%s« (%s) mit diesem Level."), {pack.name, PackFolderOf(packsFolder, pack.id)}));
        return;
    }
    BrowserPack pack = *ChosenPack(editor.browser);
    if (!SetPackTexts(pack.folder, pack.pack, name, author, description, translations, error)) {
        form.problem = error;
        return;
    }
    form.open = false;
    ReloadPacks(editor, pack.pack.id, editor.browser.level);
}

// Checks the file whole before anything is installed; a pack of the same id is replaced only when asked twice.
void ImportPackFile(Editor& editor) {
    ImportForm& form = editor.importForm;
    const std::string path = Utf8FromLatin1(form.path.text);
    CheckedPackArchive checked;
    std::string error;
    if (!ReadPackFile(path, checked, error)) {
        // Room: 608 editor-small
        form.problem = FillIn(Tr("Abgelehnt: %s"), {error});
        std::fprintf(stderr, "yulehop-editor: %s: %s\n", path.c_str(), error.c_str());
        return;
    }
    // A shipped pack of the id counts as installed: the player's would take its place.
    const bool exists = PackIdInstalled(checked.pack.id);
    if (exists && !form.askedToReplace) {
        form.askedToReplace = true;
        // Room: 608 editor-small
        form.problem = FillIn(Tr("Es gibt schon ein Paket »%s«: noch einmal Enter ersetzt es."), {checked.pack.id});
        return;
    }
    if (!InstallPlayerPack(checked, exists, error)) {
        // Room: 608 editor-small
        form.problem = FillIn(Tr("Nicht eingespielt: %s"), {error});
        std::fprintf(stderr, "yulehop-editor: %s: %s\n", path.c_str(), error.c_str());
        return;
    }
    form.open = false;
    ReloadPacks(editor, checked.pack.id, 0);
    editor.browser.inLevels = false;
    // Room: 708 editor-small
    editor.browser.note = FillIn(Tr("Eingespielt: Paket »%s«."), {checked.pack.name});
}

}  // namespace

// The level's header texts; in a pack of the player's also its name's and
// comment's translations, in rows under the German as on the pack's form.
void DrawTranslatingForm(const Editor& editor) {
    const HeaderForm& form = editor.form;
    constexpr int kRows = kHeaderFieldCount, kRowHeight = 34;
    const int width = 450, height = 44 + kRows * kRowHeight + 54;
    const int x = 180, y = (kScreenHeight - height) / 2;
    // Room: 408 editor-line
    DrawPanel(x, y, width, height, Tr("Kopfdaten des Levels"));
    // Room: 88 editor-small
    const char* labels[kRows] = {TrLater("Levelname"),
                                 // Room: 88 editor-small
                                 TrLater("Autor"),
                                 // Room: 86 editor-small
                                 TrLater("englisch"),
                                 // Room: 86 editor-small
                                 TrLater("französisch"),
                                 // Room: 88 editor-small
                                 TrLater("Kommentar"),
                                 // Room: 86 editor-small
                                 TrLater("englisch"),
                                 // Room: 86 editor-small
                                 TrLater("französisch")};
    // The rows in the order they are shown: each translation under its German.
    const int shown[kRows] = {kHeaderName,    kHeaderNameEnglish,    kHeaderNameFrench, kHeaderAuthor,
                              kHeaderComment, kHeaderCommentEnglish, kHeaderCommentFrench};
    for (int row = 0; row < kRows; ++row) {
        const int i = shown[row], fy = y + 44 + row * kRowHeight;
        const bool translation = i == kHeaderNameEnglish || i == kHeaderNameFrench || i == kHeaderCommentEnglish ||
                                 i == kHeaderCommentFrench;
        if (translation) Text(kFontSmall, x + 28, fy + 4, Tr(labels[i]), 200, 210, 230);
        else Text(kFontSmall, x + 16, fy + 4, Tr(labels[i]), 255, 255, 255);
        DrawTypedField(x + 124, fy, 300, form.fields[i], form.field == i);
    }
    // Room: 408 editor-small
    Text(kFontSmall, x + 16, y + height - 44, Tr("Hoch/Runter wählt, Enter übernimmt, Esc verwirft"), 200, 210, 230);
    if (!form.problem.empty())
        Text(kFontSmall, x + 16, y + height - 24, FitText(kFontSmall, form.problem, width - 32), 255, 150, 80);
}

void DrawForm(const Editor& editor) {
    if (!editor.form.open) return;
    if (editor.form.translating) {
        DrawTranslatingForm(editor);
        return;
    }
    const int x = 180, y = 200, width = 440, height = 150;
    // Room: 408 editor-line
    DrawPanel(x, y, width, height, Tr("Kopfdaten des Levels"));
    // Room: 88 editor-small
    const char* labels[2] = {TrLater("Levelname"),
                             // Room: 88 editor-small
                             TrLater("Autor")};
    for (int i = 0; i < 2; ++i) {
        int fy = y + 44 + i * 34;
        Text(kFontSmall, x + 16, fy + 4, Tr(labels[i]), 255, 255, 255);
        // The header's texts are ISO 8859-1, as in the file and as typed.
        DrawTypedField(x + 110, fy, 300, editor.form.fields[i], editor.form.field == i);
    }
    // Room: 408 editor-small
    Text(kFontSmall, x + 16, y + height - 24, Tr("Hoch/Runter wählt, Enter übernimmt, Esc verwirft"), 200, 210, 230);
}

void OpenForm(Editor& editor) {
    const LevelHeader& header = editor.edit.level.header;
    HeaderForm form;
    form.open = true;
    form.fields[kHeaderName] = FieldWith(header.levelName);
    form.fields[kHeaderAuthor] = FieldWith(header.author);
    form.fields[kHeaderComment] = FieldWith(header.comment);
    if (!editor.place.packId.empty()) {
        std::vector<std::string> problems;
        const std::vector<InstalledPack> packs = FindInstalledPacks(problems);
        const InstalledPack* pack = FindPack(packs, editor.place.packId);
        form.translating = pack && pack->place == PackPlace::kPlayer;
        if (form.translating) {
            const LevelTranslations translations =
                editor.haveLevelTranslations ? editor.levelTranslations : LevelTranslationsOf(pack->pack, header);
            form.fields[kHeaderNameEnglish] = FieldWith(Latin1FromUtf8(translations.names[0]));
            form.fields[kHeaderNameFrench] = FieldWith(Latin1FromUtf8(translations.names[1]));
            form.fields[kHeaderCommentEnglish] = FieldWith(Latin1FromUtf8(translations.comments[0]));
            form.fields[kHeaderCommentFrench] = FieldWith(Latin1FromUtf8(translations.comments[1]));
        }
    }
    editor.form = form;
}

// Every step typed in the frame, in order; Escape throws the form away.
void HandleForm(Editor& editor, const FrameInput& input) {
    HeaderForm& form = editor.form;
    // The header's texts are at most 20 bytes in the file; a translation is the pack's, in UTF-8.
    const size_t most[kHeaderFieldCount] = {20, 20, 60, 60, 20, 60, 60};
    // Up and Down go through the fields in the order they are shown.
    const int order[kHeaderFieldCount] = {kHeaderName,    kHeaderNameEnglish,    kHeaderNameFrench, kHeaderAuthor,
                                          kHeaderComment, kHeaderCommentEnglish, kHeaderCommentFrench};
    bool finished = false;
    if (form.translating) {
        TextField shown[kHeaderFieldCount];
        size_t shownMost[kHeaderFieldCount];
        int focus = 0;
        for (int row = 0; row < kHeaderFieldCount; ++row) {
            shown[row] = form.fields[order[row]];
            shownMost[row] = most[order[row]];
            if (order[row] == form.field) focus = row;
        }
        finished = TypeIntoForm(shown, kHeaderFieldCount, focus, shownMost, FormSteps(input));
        for (int row = 0; row < kHeaderFieldCount; ++row) form.fields[order[row]] = shown[row];
        form.field = order[focus];
    } else {
        finished = TypeIntoForm(form.fields, 2, form.field, most, FormSteps(input));
    }
    if (finished && form.translating) {
        LevelHeader typed = editor.edit.level.header;
        typed.levelName = form.fields[kHeaderName].text;
        typed.comment = form.fields[kHeaderComment].text;
        LevelTranslations translations;
        translations.names[0] = Utf8FromLatin1(form.fields[kHeaderNameEnglish].text);
        translations.names[1] = Utf8FromLatin1(form.fields[kHeaderNameFrench].text);
        translations.comments[0] = Utf8FromLatin1(form.fields[kHeaderCommentEnglish].text);
        translations.comments[1] = Utf8FromLatin1(form.fields[kHeaderCommentFrench].text);
        form.problem = LevelTranslationsProblem(typed, translations);
        if (!form.problem.empty()) return;
        SetComment(editor.edit, form.fields[kHeaderComment].text);
        editor.levelTranslations = translations;
        editor.haveLevelTranslations = true;
    }
    if (finished) {
        SetLevelName(editor.edit, form.fields[kHeaderName].text);
        SetAuthor(editor.edit, form.fields[kHeaderAuthor].text);
        form.open = false;
    }
    if (input.plainPressed[kKeyEscape]) form.open = false;
}

void OpenPackForm(Editor& editor) {
    const BrowserPack* pack = ChosenPack(editor.browser);
    if (!pack || !pack->own) {
        // Room: 708 editor-small
        editor.browser.note = Tr("Nur eigene Pakete lassen sich ändern.");
        return;
    }
    const LevelPack& shown = pack->pack;
    PackForm form;
    form.open = true;
    auto set = [&](int field, const std::string& utf8) { form.fields[field] = FieldWith(Latin1FromUtf8(utf8)); };
    // A translation shows only where the pack has one: an empty field is none.
    auto translation = [&](int language, const std::string& german) {
        const auto catalogue = shown.catalogues.find(kPackLanguages[language]);
        if (catalogue == shown.catalogues.end()) return std::string();
        const auto found = catalogue->second.translations.find(german);
        return found == catalogue->second.translations.end() ? std::string() : found->second;
    };
    set(kPackName, shown.name);
    set(kPackAuthor, shown.author);
    set(kPackDescription, shown.description);
    set(kPackNameEnglish, translation(0, shown.name));
    set(kPackNameFrench, translation(1, shown.name));
    set(kPackDescriptionEnglish, translation(0, shown.description));
    set(kPackDescriptionFrench, translation(1, shown.description));
    editor.packForm = form;
}

void HandlePackForm(Editor& editor, const FrameInput& input) {
    PackForm& form = editor.packForm;
    const size_t most[kPackFieldCount] = {60, 60, 60, 60, 200, 200, 200};
    if (TypeIntoForm(form.fields, kPackFieldCount, form.field, most, FormSteps(input))) FinishPackForm(editor);
    if (input.plainPressed[kKeyEscape]) form.open = false;
}

void DrawPackForm(const Editor& editor) {
    const PackForm& form = editor.packForm;
    if (!form.open) return;
    // A row for each field: the form grows with them, its hint and problem under the last.
    constexpr int kRows = kPackFieldCount, kRowHeight = 34;
    const int width = 580, height = 44 + kRows * kRowHeight + 54;
    const int x = 110, y = (kScreenHeight - height) / 2;
    DrawPanel(x, y, width, height,
              // Room: 548 editor-line
              form.creating ? Tr("Neues Paket mit diesem Level")
                            // Room: 548 editor-line
                            : Tr("Das Paket"));
    // Room: 98 editor-small
    const char* labels[kRows] = {TrLater("Name"),
                                 // A translation's row under its German: the language's name, set in.
                                 // Room: 86 editor-small
                                 TrLater("englisch"),
                                 // Room: 86 editor-small
                                 TrLater("französisch"),
                                 // Room: 98 editor-small
                                 TrLater("Autor"),
                                 // Room: 98 editor-small
                                 TrLater("Beschreibung"),
                                 // Room: 86 editor-small
                                 TrLater("englisch"),
                                 // Room: 86 editor-small
                                 TrLater("französisch")};
    for (int i = 0; i < kRows; ++i) {
        const int fy = y + 44 + i * kRowHeight;
        const bool translation = i == kPackNameEnglish || i == kPackNameFrench || i == kPackDescriptionEnglish ||
                                 i == kPackDescriptionFrench;
        if (translation) Text(kFontSmall, x + 28, fy + 4, Tr(labels[i]), 200, 210, 230);
        else Text(kFontSmall, x + 16, fy + 4, Tr(labels[i]), 255, 255, 255);
        DrawTypedField(x + 120, fy, 440, form.fields[i], form.field == i);
    }
    // Room: 548 editor-small
    Text(kFontSmall, x + 16, y + height - 44, Tr("Hoch/Runter wählt, Enter übernimmt, Esc bricht ab"), 200, 210, 230);
    if (!form.problem.empty())
        Text(kFontSmall, x + 16, y + height - 24, FitText(kFontSmall, form.problem, width - 32), 255, 150, 80);
}

void OpenImportForm(Editor& editor) {
    editor.importForm = ImportForm{true, FieldWith(Latin1FromUtf8(PlayerHomeFolder() + "/")), "", false};
}

void HandleImportForm(Editor& editor, const FrameInput& input) {
    ImportForm& form = editor.importForm;
    const std::string before = form.path.text;
    const size_t most[1] = {400};
    int focus = 0;
    const bool finished = TypeIntoForm(&form.path, 1, focus, most, FormSteps(input));
    // Another path is another file: its pack is asked about afresh.
    if (form.path.text != before) form.askedToReplace = false;
    if (finished) ImportPackFile(editor);
    if (input.plainPressed[kKeyEscape]) form.open = false;
}

void DrawImportForm(const Editor& editor) {
    const ImportForm& form = editor.importForm;
    if (!form.open) return;
    const int x = 80, y = 220, width = 640, height = 130;
    // Room: 608 editor-line
    DrawPanel(x, y, width, height, Tr("Paket einspielen: der Pfad einer .yulehop-Datei"));
    DrawTypedField(x + 16, y + 42, width - 32, form.path, true);
    Text(kFontSmall, x + 16, y + 76,
         // Room: 608 editor-small
         Tr("Enter prüft die Datei ganz und spielt das Paket ein, Esc bricht ab"), 200, 210, 230);
    if (!form.problem.empty()) Text(kFontSmall, x + 16, y + 98, FitText(kFontSmall, form.problem, width - 32), 255, 150, 80);
}
