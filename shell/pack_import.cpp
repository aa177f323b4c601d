// Packs from a .yulehop file: checked whole, then installed among the
// player's packs; in the window the player is asked before a pack is
// replaced, and offered to play the new one.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

#include "shell/pack_import.h"

#include "drawing/panel.h"
#include "levels/catalogue.h"
#include "levels/pack_archive.h"
#include "platform/language.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "playfield/world.h"
#include "shell/assets.h"
#include "shell/frame_input.h"
#include "shell/game_state.h"
#include "shell/level_files.h"
#include "shell/pack_texts.h"
#include "shell/program.h"
#include "shell/text_layout.h"

namespace {

constexpr int kTextLeft = 120;
constexpr int kTextTop = 135;
constexpr int kLineHeight = 20;
constexpr int kTextWidth = 560;
constexpr int kTextLines = 12;

int PanelTextWidth(const std::string& latin1) { return TextWidth(latin1); }

// The panel with its lines made by makeLines, measured in the panel's font.
void OpenAskPanel(Program& program, AskPanel& panel, const std::string& heading, const std::string& keys,
                  const std::function<std::vector<std::string>()>& makeLines) {
    RegisterTitleSet();
    RegisterPanel();
    BeginText();
    SelectFont(kFontPanel);
    panel = AskPanel{heading, keys, makeLines()};
    EndText();
    program.showing = Showing::kPackImport;
}

void OpenAskPanel(Program& program, AskPanel& panel, const std::string& heading,
                  const std::vector<std::string>& texts, const std::string& keys) {
    OpenAskPanel(program, panel, heading, keys, [&] {
        std::vector<std::string> lines;
        for (const std::string& text : texts) {
            if (text.empty() && int(lines.size()) < kTextLines) lines.push_back("");  // a blank line between paragraphs
            for (const std::string& line : WrapText(Latin1FromUtf8(text), kTextWidth, PanelTextWidth))
                if (int(lines.size()) < kTextLines) lines.push_back(line);
        }
        return lines;
    });
}

// A frame of the panel: drawn, with the player's answer if one was given.
PackImport::Answer StepAskPanel(Program& program, const AskPanel& panel, const FrameInput& input) {
    ReleaseLatches& latches = program.releaseLatches;
    bool yes = KeyReleased(latches, input, kKeyReturn);
    bool no = KeyReleased(latches, input, kKeyEscape);
    DrawSprite(kSpriteTitle, 0, 0);
    DrawPanelBox();
    BeginPanelText(kFontPauseTitle);
    DrawCentredText(Latin1FromUtf8(panel.heading), kPanelHeadingY, kPanelHeading);
    SelectFont(kFontPanel);
    DrawPanelLines(panel.lines, kTextLeft, kTextTop, kLineHeight, kPanelPlain);
    // The keys that answer, at the foot under the lines' left edge.
    DrawPanelText(Latin1FromUtf8(panel.keys), kTextLeft, kPanelHintY, kPanelChosen);
    EndText();
    if (!yes && !no) return PackImport::Answer::kNone;
    return yes ? PackImport::Answer::kYes : PackImport::Answer::kNo;
}

// The pack's name, who made it, its levels and how many are proven, UTF-8,
// the name and author in the language spoken where the pack has it.
std::string PackSummary(const LevelPack& pack) {
    const unsigned long levels = pack.levelFiles.size();
    const std::string count = std::to_string(levels), proven = std::to_string(ProvenLevelCount(pack));
    const std::string name = ShownPackText(pack, pack.name);
    if (pack.author.empty())
        // Room: 560 panel 12 lines
        return FillIn(TrCount("\"%s\", %d Level, %d bewiesen.", "\"%s\", %d Level, %d bewiesen.", levels),
                      {name, count, proven});
    return FillIn(
        // Room: 560 panel 12 lines
        TrCount("\"%s\" von %s, %d Level, %d bewiesen.", "\"%s\" von %s, %d Level, %d bewiesen.", levels),
        {name, ShownPackText(pack, pack.author), count, proven});
}

// Told in the window and on stderr; the window's answer only closes it.
void TellRefusal(Program& program, PackImport& importing, const std::string& reason) {
    std::fprintf(stderr, "yulehop: %s: the pack is not installed: %s\n", importing.file.c_str(), reason.c_str());
    importing.stage = PackImport::Stage::kRefused;
    OpenAskPanel(program, importing.panel,
                 // Room: 580 pause-title
                 Tr("Levelpaket abgelehnt"),
                 // Room: 566 panel
                 Tr("Return: weiter"),
                 [&] { return ImportRefusalLines(importing.file, reason, kTextWidth, kTextLines, PanelTextWidth); });
}

// Installs the checked pack, then offers to play it.
void InstallImport(Program& program, PackImport& importing, bool replace) {
    std::string error;
    if (!InstallPlayerPack(importing.checked, replace, error)) return TellRefusal(program, importing, error);
    const LevelPack& pack = importing.checked.pack;
    std::vector<std::string> problems;
    program.options.packs = FindInstalledPacks(problems);
    const InstalledPack* installed = FindPack(program.options.packs, pack.id);
    importing.installedFound = installed != nullptr;
    if (installed) importing.installed = *installed;
    // A catalogue that failed its checks was left out; the pack is there.
    for (const std::string& note : importing.checked.notes)
        std::fprintf(stderr, "yulehop: %s: %s\n", importing.file.c_str(), note.c_str());
    const std::string description = ShownPackText(pack, pack.description);
    importing.stage = PackImport::Stage::kInstalled;
    OpenAskPanel(program, importing.panel,
                 // Room: 580 pause-title
                 Tr("Levelpaket installiert"),
                 // Room: 560 panel 12 lines
                 {FillIn(Tr("Neu installiert: %s"), {PackSummary(pack)}), "", description, "",
                  // Room: 560 panel 12 lines
                  Tr("Möchtest du es jetzt spielen?")},
                 // Room: 566 panel
                 Tr("Return: spielen     Escape: zum Titel"));
}

}  // namespace

bool CheckPackLevel(const std::string& path, std::string& error) {
    World world = MakeWorld(0);
    return EnterLevel(world, path, error);
}

bool ReadPackFile(const std::string& path, CheckedPackArchive& checked, std::string& error) {
    const PackArchiveLimits limits;
    std::vector<uint8_t> bytes;
    if (!ReadFileCapped(path, limits.archiveBytes, bytes, error)) return false;
    return ReadPackArchive(bytes, checked, error, limits);
}

std::string PlayerPackRefusal(const LevelPack& pack) {
    if (PlayerPacksFolder().empty())
        return "there is no folder for your packs: neither XDG_DATA_HOME nor HOME names one";
    if (pack.id == kBuiltInPackId) return "the id " + pack.id + " is the built-in pack's";
    return "";
}

bool InstallPlayerPack(const CheckedPackArchive& checked, bool replace, std::string& error) {
    error = PlayerPackRefusal(checked.pack);
    if (!error.empty()) return false;
    // A shipped pack is never written: the player's of its id takes its place.
    if (!replace && PackIdInstalled(checked.pack.id))
        return error = "a pack " + checked.pack.id + " is installed already", false;
    return InstallPackArchive(checked, PlayerPacksFolder(), replace, CheckPackLevel, error);
}

std::vector<std::string> ImportRefusalLines(const std::string& file, const std::string& reason, int width,
                                            int lineCount, const TextMeasure& measure) {
    const std::vector<std::string> heading =
        // Room: 560 panel 2 lines
        WrapText(Latin1FromUtf8(Tr("Das Levelpaket aus dieser Datei wird nicht installiert:")), width, measure);
    // Room: 560 panel
    const std::string closing = Latin1FromUtf8(Tr("Es wurde nichts verändert."));
    // Room: 560 panel 8 lines
    std::vector<std::string> because = WrapText(Latin1FromUtf8(FillIn(Tr("Grund: %s"), {reason})), width, measure);
    // The heading, the file's one line and the closing stay; then the blank lines go.
    const size_t fixed = heading.size() + 2;
    const size_t room = std::max(size_t(lineCount), fixed + 1) - fixed;
    const bool blanks = because.size() + 2 <= room;
    KeepFirstLines(because, room, width, measure);
    const size_t fileRoom = size_t(lineCount) - heading.size() - because.size() - 1 - (blanks ? 2 : 0);
    std::vector<std::string> lines = heading;
    for (const std::string& line : WrapText(PathThatFits(Latin1FromUtf8(file), fileRoom, width, measure), width, measure))
        lines.push_back(line);
    if (blanks) lines.push_back("");
    lines.insert(lines.end(), because.begin(), because.end());
    if (blanks) lines.push_back("");
    lines.push_back(closing);
    return lines;
}

void BeginPackImport(Program& program, PackImport& importing, const std::string& file) {
    importing = PackImport{};
    importing.file = file;
    std::string error;
    if (!ReadPackFile(file, importing.checked, error)) return TellRefusal(program, importing, error);
    const LevelPack& pack = importing.checked.pack;
    const std::string refusal = PlayerPackRefusal(pack);
    if (!refusal.empty()) return TellRefusal(program, importing, refusal);
    if (!PackIdInstalled(pack.id)) return InstallImport(program, importing, false);
    std::vector<std::string> problems;
    const std::vector<InstalledPack> packs = FindInstalledPacks(problems);
    const InstalledPack* installed = FindPack(packs, pack.id);
    const bool shipped = installed && installed->place == PackPlace::kShipped;
    importing.stage = PackImport::Stage::kReplace;
    std::vector<std::string> texts = {
        installed
            // Room: 560 panel 12 lines
            ? FillIn(Tr("Ein Levelpaket mit der Kennung \"%s\" ist schon installiert: %s"),
                     {pack.id, PackSummary(installed->pack)})
            // Room: 560 panel 12 lines
            : FillIn(Tr("Ein Levelpaket mit der Kennung \"%s\" ist schon installiert."), {pack.id})};
    // The shipped files stay as they are: the player's pack is played in their place.
    if (shipped)
        // Room: 560 panel 12 lines
        texts.back().append(" ").append(Tr("Es kam mit dem Spiel und bleibt dort erhalten; gespielt wird dann das neue."));
    texts.insert(texts.end(), {"",
                               // Room: 560 panel 12 lines
                               FillIn(Tr("Die Datei %s enthält %s"), {file, PackSummary(pack)}), "",
                               // Room: 560 panel 12 lines
                               Tr("Soll das installierte Paket durch das neue ersetzt werden?")});
    OpenAskPanel(program, importing.panel,
                 // Room: 580 pause-title
                 Tr("Levelpaket ersetzen?"), texts,
                 // Room: 566 panel
                 Tr("Return: ersetzen     Escape: behalten"));
}

ScreenFrame StepPackImport(Program& program, PackImport& importing, const FrameInput& input) {
    if (input.quitRequested) return {false, ScreenEnd::kQuit};
    importing.answer = StepAskPanel(program, importing.panel, input);
    return {true, std::nullopt};
}

ScreenStep AnswerPackImport(Program& program, PackImport& importing) {
    const PackImport::Answer answer = std::exchange(importing.answer, PackImport::Answer::kNone);
    if (answer == PackImport::Answer::kNone) return std::nullopt;
    const bool yes = answer == PackImport::Answer::kYes;
    PlayGameSample(program.assets, kMenuChannel, yes ? kSampleFanfare : kSampleTick);
    switch (importing.stage) {
        case PackImport::Stage::kRefused: return ScreenEnd::kTitle;
        case PackImport::Stage::kReplace:
            if (!yes) {
                std::fprintf(stderr, "yulehop: %s: the pack %s is kept as it was\n", importing.file.c_str(),
                             importing.checked.pack.id.c_str());
                return ScreenEnd::kTitle;
            }
            InstallImport(program, importing, true);
            return std::nullopt;
        case PackImport::Stage::kInstalled:
            if (!yes || !importing.installedFound) return ScreenEnd::kTitle;
            program.playedPack = importing.installed;
            return ScreenEnd::kGoOn;
    }
    return ScreenEnd::kTitle;
}
