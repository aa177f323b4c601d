// The options menu: loudness, window, keys, controller buttons, the aid, the
// language and the defaults, on the story panel over the dimmed picture it
// was opened from. Every change takes effect and is kept at once.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/gamepad.h"
#include "platform/key_bindings.h"
#include "platform/language.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "shell/options_menu.h"

#include "drawing/panel.h"
#include "levels/catalogue.h"
#include "shell/assets.h"
#include "shell/frame_input.h"
#include "shell/game_state.h"
#include "shell/program.h"
#include "shell/text_layout.h"

namespace {

constexpr int kVolumeStep = 10;
constexpr int kLabelX = 150;
constexpr int kValueX = 400;
constexpr int kBarWidth = 180;
constexpr int kBarHeight = 12;
constexpr int kRowLeft = 110;
constexpr int kRowRight = 690;

enum MainRow { kResume, kMusic, kSounds, kWindow, kKeys, kButtons, kAid, kLanguage, kDefaults, kTitle };
// The main page's rows: ten over the pause fit between the title and the
// two message lines above the hint.
constexpr int kMainTop = 126, kMainSpacing = 22;
constexpr int kMainMessageTop = kMainTop + kMainSpacing * kTitle + 21;

// Room: 560 panel 2 lines
constexpr const char* kAskDefaults = TrLater("Wirklich alles wie zu Anfang? Return: ja · Escape: nein");

// The game keys' names on the pages, in the order of GameKeyNames().
const char* GameKeyLabel(const std::string& name) {
    static const std::pair<const char*, const char*> kLabels[] = {
        // Room: 250 panel
        {"left", TrLater("Links")},
        // Room: 250 panel
        {"right", TrLater("Rechts")},
        // Room: 250 panel
        {"up", TrLater("Hoch")},
        // Room: 250 panel
        {"down", TrLater("Runter")},
        // Room: 250 panel
        {"jump", TrLater("Springen")},
        // Room: 250 panel
        {"enter", TrLater("Bestätigen")},
        // Room: 250 panel
        {"escape", TrLater("Verlassen")},
        // Room: 250 panel
        {"next_level", TrLater("Nächstes Level")},
        // Room: 250 panel
        {"previous_level", TrLater("Voriges Level")},
        // Room: 250 panel
        {"pause", TrLater("Pause")},
        // Room: 250 panel
        {"mute", TrLater("Ton aus/an")},
        // Room: 250 panel
        {"options", TrLater("Optionen")}};
    for (const auto& [key, label] : kLabels)
        if (name == key) return Tr(label);
    return "?";
}

// Each language by its own name, whatever language is spoken: the one the
// player reads is always there to be found.
const char* LanguageName(Language language) {
    switch (language) {
        case Language::kGerman: return "Deutsch";
        case Language::kEnglish: return "English";
        case Language::kFrench: return "Français";
    }
    return "";
}

std::vector<std::string> PageGameKeys(OptionsPage page) {
    return page == OptionsPage::kKeys ? GameKeyNames() : PadGameKeyNames();
}

// Over the pause the main page ends with "Zum Titel".
int RowCount(const Program& program) {
    const OptionsMenu& menu = program.optionsMenu;
    if (menu.page == OptionsPage::kMain) return PauseShowing(program.showing) ? kTitle + 1 : kTitle;
    return int(PageGameKeys(menu.page).size()) + 1;  // and "Zurück"
}

int RowTop(const OptionsMenu& menu, int row) {
    return menu.page == OptionsPage::kMain ? kMainTop + kMainSpacing * row : 130 + 17 * row;
}

int RowHeight(const OptionsMenu& menu) { return menu.page == OptionsPage::kMain ? kMainSpacing : 17; }

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

// Keys by the names the settings use; buttons as the controller plugged in marks them.
std::vector<std::string> ShownNames(const std::vector<std::string>& names, bool keys) {
    if (keys) return names;
    std::vector<std::string> shown;
    PadKind kind = PluggedPadKind();
    for (const std::string& name : names) shown.push_back(PadButtonLabel(name, kind));
    return shown;
}

void Say(OptionsMenu& menu, const std::string& utf8, bool error = false) {
    menu.message = Latin1FromUtf8(utf8);
    menu.messageIsError = error;
}

// Keeps the options; a failure is told in the menu and play goes on.
void Keep(Program& program) {
    std::string error;
    // Room: 560 panel 2 lines
    if (!KeepSettings(program, error)) Say(program.optionsMenu, FillIn(Tr("Nicht gespeichert: %s"), {error}), true);
}

void Tick(const Program& program) { PlayGameSample(program.assets, kMenuChannel, kSampleTick); }

void ChangeVolume(Program& program, int row, int to) {
    ProgramOptions& options = program.options;
    int& volume = row == kMusic ? options.choices.musicVolume : options.choices.soundVolume;
    to = std::clamp(to, 0, 100);
    if (to == volume) return;
    volume = to;
    SetSoundVolumes(options.choices.musicVolume, options.choices.soundVolume);
    Tick(program);  // heard at the new loudness
    Say(program.optionsMenu, "");
    Keep(program);
}

void SwitchWindow(Program& program) {
    if (!ToggleFullScreen()) {
        // Room: 560 panel 2 lines
        Say(program.optionsMenu, Tr("Hier schaltet F11 zwischen Vollbild und Fenster."));
        return;
    }
    program.options.choices.window.fullScreen = CurrentWindowChoice().fullScreen;
    program.options.windowChosen = true;
    Say(program.optionsMenu, "");
    Keep(program);
}

void SwitchAid(Program& program) {
    program.options.choices.presentsAid = !program.options.choices.presentsAid;
    Say(program.optionsMenu, "");
    Keep(program);
}

// The next language of kLanguages (step 1) or the one before (-1), spoken
// from the next text on, and kept as the player's choice.
void SwitchLanguage(Program& program, int step) {
    const int count = int(std::size(kLanguages));
    int now = 0;
    while (now < count && kLanguages[now] != SpokenLanguage()) ++now;
    const Language next = kLanguages[((now + step) % count + count) % count];
    SpeakLanguage(next);
    program.options.choices.language = next;
    Say(program.optionsMenu, "");
    Keep(program);
}

void RestoreDefaults(Program& program) {
    ProgramOptions& options = program.options;
    options.choices.musicVolume = 100;
    options.choices.soundVolume = 100;
    options.choices.muted = false;
    options.choices.presentsAid = false;
    options.choices.keyBindings.clear();
    options.choices.padBindings.clear();
    SetSoundVolumes(100, 100);
    SetSoundMuted(false);
    BindKeys({});
    BindPadButtons({});
    // Room: 560 panel 2 lines
    Say(program.optionsMenu, Tr("Alles wieder wie zu Anfang."));
    Keep(program);
}

// "Standard" undoes every choice at once, so it is taken twice: the first
// time asks.
void AskOrRestoreDefaults(Program& program) {
    OptionsMenu& menu = program.optionsMenu;
    if (!menu.askingDefaults) {
        menu.askingDefaults = true;
        Say(menu, Tr(kAskDefaults));
        return;
    }
    menu.askingDefaults = false;
    RestoreDefaults(program);
}

// What a change did, told as it is: name is the key or button, label the
// game key of the row, otherLabel the one it was taken from or would be.
std::string ChangeMessage(const KeyChange& change, bool keys, const std::string& name, const std::string& label,
                          const std::string& otherLabel, const std::string& nowHas) {
    switch (change.kind) {
        case KeyChangeKind::kAdded:
            // Room: 560 panel 2 lines
            return FillIn(Tr("»%s«: %s"), {label, nowHas});
        case KeyChangeKind::kMoved:
            // Room: 560 panel 2 lines
            return FillIn(Tr("%s gehört jetzt zu »%s«, nicht mehr zu »%s«."), {name, label, otherLabel});
        case KeyChangeKind::kTakenOff:
            // Room: 560 panel 2 lines
            return FillIn(Tr("%s abgenommen. »%s«: %s"), {name, label, nowHas});
        case KeyChangeKind::kLastOwn:
            return FillIn(keys
                              // Room: 560 panel 2 lines
                              ? Tr("%s ist die letzte Taste für »%s« und bleibt. Erst eine andere hinzufügen.")
                              // Room: 560 panel 2 lines
                              : Tr("%s ist der letzte Knopf für »%s« und bleibt. Erst einen anderen hinzufügen."),
                          {name, label});
        case KeyChangeKind::kLastOfOther:
            return FillIn(keys
                              // Room: 560 panel 2 lines
                              ? Tr("%1$s ist die letzte Taste für »%2$s«. Erst »%2$s« eine andere geben.")
                              // Room: 560 panel 2 lines
                              : Tr("%1$s ist der letzte Knopf für »%2$s«. Erst »%2$s« einen anderen geben."),
                          {name, otherLabel});
    }
    return "";
}

// Adds the key or button named to the game key of the menu's row, or takes
// it off again.
void Bind(Program& program, const std::string& settingsName) {
    OptionsMenu& menu = program.optionsMenu;
    bool keys = menu.page == OptionsPage::kKeys;
    std::string name = ShownNames({settingsName}, keys).front();
    std::vector<std::string> gameKeys = PageGameKeys(menu.page);
    std::vector<std::vector<std::string>> now, usual;
    for (const std::string& gameKey : gameKeys) {
        now.push_back(keys ? KeysOfGameKey(gameKey) : ButtonsOfGameKey(gameKey));
        usual.push_back(keys ? UsualKeysOf(gameKey) : UsualButtonsOf(gameKey));
    }
    size_t target = size_t(menu.row);
    KeyChange change = ChangeKeyOf(gameKeys, now, usual, target, settingsName);
    std::string label = GameKeyLabel(gameKeys[target]);
    std::string otherLabel = change.other >= 0 ? GameKeyLabel(gameKeys[size_t(change.other)]) : "";
    bool refused = change.kind == KeyChangeKind::kLastOwn || change.kind == KeyChangeKind::kLastOfOther;
    if (refused) {
        Say(menu, ChangeMessage(change, keys, name, label, otherLabel, ""), true);
        return;
    }
    PlayerChoices& choices = program.options.choices;
    std::vector<KeyBindingLine>& kept = keys ? choices.keyBindings : choices.padBindings;
    std::vector<std::string> problems = keys ? BindKeys(change.lines) : BindPadButtons(change.lines);
    if (!problems.empty()) {
        if (keys) BindKeys(kept);
        else BindPadButtons(kept);
        // Room: 560 panel 2 lines
        Say(menu, FillIn(Tr("%s lässt sich hier nicht belegen; alles bleibt, wie es war."), {name}), true);
        return;
    }
    kept = change.lines;
    std::vector<std::string> nowHas = keys ? KeysOfGameKey(gameKeys[target]) : ButtonsOfGameKey(gameKeys[target]);
    Say(menu, ChangeMessage(change, keys, name, label, otherLabel, Joined(ShownNames(nowHas, keys))));
    Keep(program);
}

OptionsStep TakeRow(Program& program) {
    OptionsMenu& menu = program.optionsMenu;
    if (menu.page != OptionsPage::kMain) {
        if (menu.row == RowCount(program) - 1) {
            menu.page = OptionsPage::kMain;
            menu.row = kKeys;
            Say(menu, "");
        } else {
            menu.choosing = true;
            std::string label = GameKeyLabel(PageGameKeys(menu.page)[size_t(menu.row)]);
            Say(menu, FillIn(menu.page == OptionsPage::kKeys
                                 // Room: 560 panel 2 lines
                                 ? Tr("Taste für »%s« drücken: eine neue kommt hinzu, eine schon belegte wird "
                                      "abgenommen (Escape: abbrechen)")
                                 // Room: 560 panel 2 lines
                                 : Tr("Knopf für »%s« drücken: ein neuer kommt hinzu, ein schon belegter wird "
                                      "abgenommen (Escape: abbrechen)"),
                             {label}));
        }
        return OptionsStep::kStay;
    }
    switch (menu.row) {
        case kResume: return OptionsStep::kResume;
        case kWindow: SwitchWindow(program); break;
        case kKeys:
        case kButtons:
            menu.page = menu.row == kKeys ? OptionsPage::kKeys : OptionsPage::kButtons;
            menu.row = 0;
            Say(menu, "");
            break;
        case kAid: SwitchAid(program); break;
        case kLanguage: SwitchLanguage(program, 1); break;
        case kDefaults: AskOrRestoreDefaults(program); break;
        case kTitle: return OptionsStep::kLeave;
        default: break;
    }
    return OptionsStep::kStay;
}

OptionsStep GoBack(OptionsMenu& menu) {
    if (menu.page == OptionsPage::kMain) return OptionsStep::kClose;
    menu.row = menu.page == OptionsPage::kKeys ? kKeys : kButtons;
    menu.page = OptionsPage::kMain;
    Say(menu, "");
    return OptionsStep::kStay;
}

bool OnBar(int x) { return x >= kValueX && x < kValueX + kBarWidth; }

// The row under the pointer, or -1.
int RowAt(const Program& program, int x, int y) {
    const OptionsMenu& menu = program.optionsMenu;
    if (x < kRowLeft || x >= kRowRight) return -1;
    for (int row = 0; row < RowCount(program); ++row) {
        int top = RowTop(menu, row) - 5;
        if (y >= top && y < top + RowHeight(menu)) return row;
    }
    return -1;
}

OptionsStep TakeMouse(Program& program, const MouseSnapshot& mouse) {
    OptionsMenu& menu = program.optionsMenu;
    // In the first frame the pointer's place is only learnt: it was there
    // before the menu. After that only the player's own move chooses a row: a
    // window switched under a resting pointer moves it on the picture alone.
    bool moved = menu.frame > 1 && mouse.moved && (mouse.x != menu.mouseX || mouse.y != menu.mouseY);
    unsigned letGo = menu.mouseButtons & ~mouse.buttons;
    menu.mouseX = mouse.x;
    menu.mouseY = mouse.y;
    menu.mouseButtons = mouse.buttons;
    if (!mouse.inside) return OptionsStep::kStay;
    int row = RowAt(program, mouse.x, mouse.y);
    if (moved && row >= 0) menu.row = row;
    if (letGo & kMouseRight) return GoBack(menu);
    bool volume = menu.page == OptionsPage::kMain && (row == kMusic || row == kSounds);
    if (volume && mouse.wheel != 0) {
        int& now = row == kMusic ? program.options.choices.musicVolume : program.options.choices.soundVolume;
        ChangeVolume(program, row, now + kVolumeStep * mouse.wheel);
    }
    if (!(letGo & kMouseLeft) || row < 0) return OptionsStep::kStay;
    menu.row = row;
    if (volume) {
        if (OnBar(mouse.x)) ChangeVolume(program, row, ((mouse.x - kValueX) * 100 / (kBarWidth - 1) + 2) / 5 * 5);
        return OptionsStep::kStay;
    }
    return TakeRow(program);
}

// While a key or button is being chosen: the first one pressed, Escape to
// stop choosing.
void Choose(Program& program, const FrameInput& input) {
    OptionsMenu& menu = program.optionsMenu;
    const std::string& name = menu.page == OptionsPage::kKeys ? input.keyName : input.padButtonName;
    if (input.keyName == "Escape") {
        // Room: 560 panel 2 lines
        Say(menu, Tr("Abgebrochen."));
    } else if (!name.empty()) {
        Bind(program, name);
    } else {
        return;
    }
    menu.choosing = false;
    menu.waitForLetGo = true;
}

bool AnythingHeld(const FrameInput& input) {
    for (bool held : input.keys.held)
        if (held) return true;
    return input.mouse.buttons != 0;
}

void DrawBar(int y, int percent) {
    FillBox(kValueX, y, kBarWidth, kBarHeight, Rgb565(kPanelPlain));
    FillBox(kValueX + 1, y + 1, kBarWidth - 2, kBarHeight - 2, Rgb565(60, 40, 40));
    FillBox(kValueX + 1, y + 1, (kBarWidth - 2) * percent / 100, kBarHeight - 2, Rgb565(kPanelChosen));
}

std::string OnOff(bool on) {
    return on
               // Room: 290 panel
               ? Tr("an")
               // Room: 290 panel
               : Tr("aus");
}

// A main page row: its label and what it is set to. The labels have the room
// up to the values' column, the values the rest of the row.
std::pair<std::string, std::string> MainRowText(const Program& program, int row) {
    const ProgramOptions& options = program.options;
    switch (row) {
        case kResume:
            return {PauseShowing(program.showing)
                        // Room: 250 panel
                        ? Tr("Weiterspielen")
                        // Room: 250 panel
                        : Tr("Zurück"),
                    ""};
        // Room: 250 panel
        case kMusic: return {Tr("Musik"), ""};
        // Room: 250 panel
        case kSounds: return {Tr("Geräusche"), ""};
        case kWindow:
            // Room: 250 panel
            return {Tr("Anzeige"),
                    CurrentWindowChoice().fullScreen
                        // Room: 290 panel
                        ? Tr("Vollbild")
                        // Room: 290 panel
                        : Tr("Fenster")};
        // Room: 250 panel
        case kKeys: return {Tr("Tasten ..."), ""};
        // Room: 250 panel
        case kButtons: return {Tr("Controller-Knöpfe ..."), ""};
        // Room: 250 panel
        case kAid: return {Tr("Hilfe: Geschenke zählen"), OnOff(options.choices.presentsAid)};
        // Room: 250 panel
        case kLanguage: return {Tr("Sprache"), LanguageName(SpokenLanguage())};
        // Room: 250 panel
        case kDefaults: return {Tr("Standard"), ""};
        // Room: 250 panel
        case kTitle: return {Tr("Zurück zum Titel"), ""};
        default: return {"", ""};
    }
}

void DrawRows(const Program& program) {
    const OptionsMenu& menu = program.optionsMenu;
    std::vector<std::string> gameKeys;
    if (menu.page != OptionsPage::kMain) gameKeys = PageGameKeys(menu.page);
    for (int row = 0; row < RowCount(program); ++row) {
        PanelColour colour = row == menu.row ? kPanelChosen : kPanelPlain;
        int y = RowTop(menu, row);
        std::string label, value;
        PanelColour valueColour = colour;
        if (menu.page == OptionsPage::kMain) {
            std::tie(label, value) = MainRowText(program, row);
            if (row == kMusic || row == kSounds)
                value = std::to_string(row == kMusic ? program.options.choices.musicVolume
                                                     : program.options.choices.soundVolume);
        } else if (row == RowCount(program) - 1) {
            // Room: 250 panel
            label = Tr("Zurück");
        } else {
            const std::string& gameKey = gameKeys[size_t(row)];
            label = GameKeyLabel(gameKey);
            bool keys = menu.page == OptionsPage::kKeys;
            std::vector<std::string> names = ShownNames(keys ? KeysOfGameKey(gameKey) : ButtonsOfGameKey(gameKey), keys);
            // Room: 290 panel
            value = names.empty() ? Tr("(keine)") : Joined(names);
            if (names.empty()) valueColour = kPanelWrong;
            if (row == menu.row && menu.choosing)
                value = menu.page == OptionsPage::kKeys
                            // Room: 290 panel
                            ? Tr("Taste ...?")
                            // Room: 290 panel
                            : Tr("Knopf ...?");
        }
        DrawPanelText(Latin1FromUtf8(label), kLabelX, y, colour);
        bool volume = menu.page == OptionsPage::kMain && (row == kMusic || row == kSounds);
        DrawPanelText(TextThatFits(Latin1FromUtf8(value), kRowRight - kValueX, TextWidth),
                 volume ? kValueX + kBarWidth + 12 : kValueX, y, valueColour);
    }
}

void DrawMessage(const OptionsMenu& menu) {
    if (menu.message.empty()) return;
    std::vector<std::string> lines =
        WrapText(menu.message, 560, [](const std::string& text) { return TextWidth(text); });
    int top = menu.page == OptionsPage::kMain ? kMainMessageTop : 353;
    for (size_t i = 0; i < lines.size() && i < 2; ++i)
        DrawCentredText(lines[i], top + 17 * int(i), menu.messageIsError ? kPanelWrong : kPanelChosen);
}

const char* PageTitle(OptionsPage page) {
    switch (page) {
        // Room: 580 options-title
        case OptionsPage::kMain: return Tr("Optionen");
        // Room: 580 options-title
        case OptionsPage::kKeys: return Tr("Tasten");
        // Room: 580 options-title
        case OptionsPage::kButtons: return Tr("Controller");
    }
    return "";
}

void DrawOptionsMenu(const Program& program) {
    const OptionsMenu& menu = program.optionsMenu;
    std::memcpy(BackBuffer(), menu.background.data(), menu.background.size() * sizeof(uint16_t));
    DrawPanelBox();
    // Santa walks on the spot beside the chosen row, as on the title.
    DrawWalkingFigure((menu.frame / 3) % 3, kLabelX - 38, RowTop(menu, menu.row) - 9);
    BeginPanelText(kFontOptionsTitle);
    DrawCentredText(Latin1FromUtf8(PageTitle(menu.page)), 94, kPanelChosen);
    SelectFont(kFontPanel);
    DrawRows(program);
    DrawMessage(menu);
    const char* hint = menu.page == OptionsPage::kMain
                           // Room: 580 panel
                           ? Tr("Pfeiltasten · Return: nehmen · Escape: zurück")
                           : menu.page == OptionsPage::kKeys
                                 // Room: 580 panel
                                 ? Tr("Return: Taste hinzu oder ab · Escape: zurück")
                                 // Room: 580 panel
                                 : Tr("Return: Knopf hinzu oder ab · Escape: zurück");
    DrawPanelHint(Latin1FromUtf8(hint));
    EndText();
    if (menu.page == OptionsPage::kMain) {
        DrawBar(RowTop(menu, kMusic) + 3, program.options.choices.musicVolume);
        DrawBar(RowTop(menu, kSounds) + 3, program.options.choices.soundVolume);
    }
}


}  // namespace

KeyChange ChangeKeyOf(const std::vector<std::string>& gameKeys, std::vector<std::vector<std::string>> now,
                      const std::vector<std::vector<std::string>>& usual, size_t target, const std::string& key) {
    KeyChange change;
    for (size_t k = 0; k < now.size(); ++k) {
        auto at = std::find(now[k].begin(), now[k].end(), key);
        if (at == now[k].end()) continue;
        bool own = k == target;
        change.other = own ? -1 : int(k);
        if (now[k].size() == 1) {
            change.kind = own ? KeyChangeKind::kLastOwn : KeyChangeKind::kLastOfOther;
            return change;
        }
        change.kind = own ? KeyChangeKind::kTakenOff : KeyChangeKind::kMoved;
        now[k].erase(at);
    }
    if (change.kind != KeyChangeKind::kTakenOff) now[target].push_back(key);
    for (size_t k = 0; k < gameKeys.size(); ++k) {
        std::vector<std::string> sortedNow = now[k], sortedUsual = usual[k];
        std::sort(sortedNow.begin(), sortedNow.end());
        std::sort(sortedUsual.begin(), sortedUsual.end());
        if (sortedNow != sortedUsual) change.lines.push_back(KeyBindingLine{gameKeys[k], Joined(now[k]), 0});
    }
    return change;
}

bool KeepSettings(Program& program, std::string& error) {
    if (!program.options.keepSettings) return true;
    return program.options.keepSettings(program.options, error);
}

void OpenOptionsMenu(Program& program) {
    OptionsMenu& menu = program.optionsMenu;
    menu = OptionsMenu{};
    const bool fromPause = PauseShowing(program.showing);
    program.showing = fromPause ? Showing::kOptionsOverPause : Showing::kOptionsOverTitle;
    // The pointer is where it is: it chooses a row only once it moves.
    // The pause keeps its own picture; the title's frame is still in the back buffer.
    const uint16_t* picture = fromPause ? program.pause.picture.data() : BackBuffer();
    menu.background.assign(picture, picture + kScreenWidth * kScreenHeight);
    if (!fromPause) DimPixels(menu.background.data(), menu.background.size());
    RegisterPanel();
    LoadFont(kFontOptionsTitle, "Arial", 22, kFontBold);
    ShowPointer(true);
    DrawOptionsMenu(program);
}

OptionsStep StepOptionsMenu(Program& program, const FrameInput& playInput) {
    const FrameInput input = ForMenus(playInput);
    OptionsMenu& menu = program.optionsMenu;
    ReleaseLatches& latches = program.releaseLatches;
    OptionsStep step = OptionsStep::kStay;
    menu.frame += 1;
    if (menu.waitForLetGo) {
        menu.waitForLetGo = AnythingHeld(input);
        menu.mouseButtons = input.mouse.buttons;
    } else if (menu.choosing) {
        Choose(program, input);
    } else {
        int rows = RowCount(program);
        if (input.pressed[kKeyUp] || input.pressed[kKeyDown]) {
            menu.row = (menu.row + (input.pressed[kKeyUp] ? rows - 1 : 1)) % rows;
            Tick(program);
        }
        bool volume = menu.page == OptionsPage::kMain && (menu.row == kMusic || menu.row == kSounds);
        int change = (input.pressed[kKeyRight] ? 1 : 0) - (input.pressed[kKeyLeft] ? 1 : 0);
        if (change != 0 && volume) {
            int now = menu.row == kMusic ? program.options.choices.musicVolume : program.options.choices.soundVolume;
            ChangeVolume(program, menu.row, now + change * kVolumeStep);
        } else if (change != 0 && menu.page == OptionsPage::kMain && menu.row == kLanguage) {
            SwitchLanguage(program, change);
        } else if (change != 0 && menu.page == OptionsPage::kMain && (menu.row == kWindow || menu.row == kAid)) {
            if (menu.row == kWindow) SwitchWindow(program);
            else SwitchAid(program);
        }
        // Escape answers "Standard"'s question with no; the menu stays.
        bool escape = KeyReleased(latches, input, kKeyEscape);
        if (escape && menu.askingDefaults) {
            menu.askingDefaults = false;
            // Room: 560 panel 2 lines
            Say(menu, Tr("Nichts geändert."));
        } else if (escape) {
            step = GoBack(menu);
        } else if (KeyReleased(latches, input, kKeyReturn)) {
            step = TakeRow(program);
        } else {
            step = TakeMouse(program, input.mouse);
        }
        // Anything else the player does instead answers no as well.
        if (menu.row != kDefaults || menu.page != OptionsPage::kMain ||
            menu.message != Latin1FromUtf8(Tr(kAskDefaults)))
            menu.askingDefaults = false;
    }
    if (step != OptionsStep::kStay) {
        menu.background.clear();
        ShowPointer(false);
        return step;
    }
    DrawOptionsMenu(program);
    DrawNotice(program.notice, 458);  // below the panel, clear of the page's title
    return step;
}
