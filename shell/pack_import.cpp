// Packs from a .yulehop file: checked whole, then installed among the
// player's packs; in the window the player is asked before a pack is
// replaced, and offered to play the new one.
#include <cstdio>

#include "levels/pack_archive.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "playfield/world.h"
#include "shell/assets.h"
#include "shell/game_state.h"
#include "shell/level_files.h"
#include "shell/program.h"
#include "shell/shell.h"

namespace {

constexpr int kTextLeft = 120;
constexpr int kTextTop = 135;
constexpr int kLineHeight = 20;
constexpr int kTextWidth = 560;
constexpr int kTextLines = 12;
constexpr int kMenuChannel = 8;

enum class Answer { kYes, kNo, kQuit };

// A panel over the title's picture with lines of text (UTF-8) and the keys
// that answer it: Return (a controller's Start) says yes, Escape (Back) no.
Answer AskOnPanel(Program& program, const std::string& heading, const std::vector<std::string>& texts,
                  const std::string& keys) {
    RegisterTitleSet();
    RegisterPanel();
    BeginText();
    SelectFont(kFontPanel);
    std::vector<std::string> lines;
    for (const std::string& text : texts) {
        if (text.empty() && int(lines.size()) < kTextLines) lines.push_back("");  // a blank line between paragraphs
        for (const std::string& line :
             WrapText(Latin1FromUtf8(text), kTextWidth, [](const std::string& t) { return TextWidth(t); }))
            if (int(lines.size()) < kTextLines) lines.push_back(line);
    }
    EndText();
    program.shownScreen = ShownScreen::kPackChoice;
    ReleaseLatches& latches = program.releaseLatches;
    for (;;) {
        FrameInput input = NextInput(program);
        if (input.quitRequested) return Answer::kQuit;
        bool yes = KeyReleased(latches, input, kKeyReturn);
        bool no = KeyReleased(latches, input, kKeyEscape);
        DrawSprite(kSpriteTitle, 0, 0);
        DrawSpriteKeyed(kSpritePanel, 100, 50);
        BeginText();
        SetTextMode(1);
        SelectFont(kFontPauseTitle);
        SetTextColour(255, 245, 240);
        DrawCentredText(Latin1FromUtf8(heading), 84);
        SelectFont(kFontPanel);
        for (size_t i = 0; i < lines.size(); ++i) {
            SetTextPosition(kTextLeft, kTextTop + kLineHeight * int(i));
            DrawText(lines[i]);
        }
        SetTextColour(255, 200, 70);
        SetTextPosition(kTextLeft, 388);
        DrawText(Latin1FromUtf8(keys));
        EndText();
        FlipScreen();
        if (yes || no) {
            PlayGameSample(program.assets, kMenuChannel, yes ? kSampleFanfare : kSampleTick);
            return yes ? Answer::kYes : Answer::kNo;
        }
    }
}

std::string PackSummary(const LevelPack& pack) {
    std::string text = "\"" + pack.name + "\"";
    if (!pack.author.empty()) text.append(" von ").append(pack.author);
    text.append(", ").append(std::to_string(pack.levelFiles.size())).append(" Level, ");
    text.append(std::to_string(ProvenLevelCount(pack))).append(" bewiesen.");
    return text;
}

// Told in the window and on stderr; the window's answer only closes it.
Answer TellRefusal(Program& program, const std::string& file, const std::string& reason) {
    std::fprintf(stderr, "yulehop: %s: the pack is not installed: %s\n", file.c_str(), reason.c_str());
    return AskOnPanel(program, "Levelpaket abgelehnt",
                      {"Das Levelpaket aus dieser Datei wird nicht installiert:", file, "", "Grund:", reason, "",
                       "Es wurde nichts verändert."},
                      "Return: weiter");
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

bool InstallPlayerPack(const CheckedPackArchive& checked, bool replace, std::string& error) {
    const std::string folder = PlayerPacksFolder();
    if (folder.empty()) return error = "there is no folder for the player's packs (set HOME or XDG_DATA_HOME)", false;
    if (checked.pack.id == kBuiltInPackId) return error = "the id " + checked.pack.id + " is the built-in pack's", false;
    return InstallPackArchive(checked, folder, replace, CheckPackLevel, error);
}

ScreenEnd RunPackImport(Program& program, const std::string& file) {
    CheckedPackArchive checked;
    std::string error;
    if (!ReadPackFile(file, checked, error))
        return TellRefusal(program, file, error) == Answer::kQuit ? ScreenEnd::kQuit : ScreenEnd::kTitle;
    const LevelPack& pack = checked.pack;
    bool replace = false;
    if (PackFolderExists(PlayerPacksFolder(), pack.id)) {
        std::vector<std::string> problems;
        const std::vector<InstalledPack> packs = FindInstalledPacks(problems);
        const InstalledPack* installed = FindPack(packs, pack.id);
        Answer answer = AskOnPanel(
            program, "Levelpaket ersetzen?",
            {"Ein Levelpaket mit der Kennung \"" + pack.id + "\" ist schon installiert" +
                 (installed ? ": " + PackSummary(installed->pack) : "."),
             "", "Die Datei " + file + " enthält " + PackSummary(pack), "",
             "Soll das installierte Paket durch das neue ersetzt werden?"},
            "Return: ersetzen     Escape: behalten");
        if (answer == Answer::kQuit) return ScreenEnd::kQuit;
        if (answer == Answer::kNo) {
            std::fprintf(stderr, "yulehop: %s: the pack %s is kept as it was\n", file.c_str(), pack.id.c_str());
            return ScreenEnd::kTitle;
        }
        replace = true;
    }
    if (!InstallPlayerPack(checked, replace, error))
        return TellRefusal(program, file, error) == Answer::kQuit ? ScreenEnd::kQuit : ScreenEnd::kTitle;
    std::vector<std::string> problems;
    program.options.packs = FindInstalledPacks(problems);
    const InstalledPack* installed = FindPack(program.options.packs, pack.id);
    std::string description = pack.description.empty() ? "" : pack.description;
    Answer answer = AskOnPanel(program, "Levelpaket installiert",
                               {"Neu installiert: " + PackSummary(pack), "", description, "",
                                "Möchtest du es jetzt spielen?"},
                               "Return: spielen     Escape: zum Titel");
    if (answer == Answer::kQuit) return ScreenEnd::kQuit;
    if (answer == Answer::kNo || !installed) return ScreenEnd::kTitle;
    program.playedPack = *installed;
    return ScreenEnd::kGoOn;
}
