// Packs from .yulehop files, checked and installed among the player's, and
// the window's panels that ask about them.
#pragma once
#include <string>
#include <vector>

#include "levels/pack_archive.h"
#include "shell/program.h"
#include "shell/screen_step.h"
#include "shell/text_layout.h"

// Packs from .yulehop files. CheckPackLevel is the game's own check of a
// level: it must enter as play enters it. ReadPackFile reads the file (at
// most the archive limit's bytes) and checks it; InstallPlayerPack puts a
// checked pack among the player's, replacing one of its id only when asked.
bool CheckPackLevel(const std::string& path, std::string& error);
bool ReadPackFile(const std::string& path, CheckedPackArchive& checked, std::string& error);
bool InstallPlayerPack(const CheckedPackArchive& checked, bool replace, std::string& error);
// Why the pack cannot be among the player's at all (there is no folder for
// them, or it has the built-in pack's id); empty when it can.
std::string PlayerPackRefusal(const LevelPack& pack);
// A panel over the title's picture with lines of text and the keys that
// answer it: Return (a controller's Start) says yes, Escape (Back) no.
struct AskPanel {
    std::string heading, keys;       // UTF-8
    std::vector<std::string> lines;  // ISO 8859-1, wrapped
};
// The window's import of file: refused with its reason on a panel (and on
// stderr), or installed after asking before replacing a pack, then offered
// to play: kGoOn with program.playedPack the new pack, kTitle, or kQuit.
// BeginPackImport reads the file and shows the first panel; a step draws the
// panel and keeps the player's answer, which AnswerPackImport acts on once
// the frame was shown (installing, the next panel, or the import's end).
struct PackImport {
    enum class Stage { kRefused, kReplace, kInstalled };
    Stage stage = Stage::kRefused;
    std::string file;
    CheckedPackArchive checked;
    AskPanel panel;
    bool installedFound = false;  // the new pack was found among the installed ones
    InstalledPack installed;
    enum class Answer { kNone, kYes, kNo };
    Answer answer = Answer::kNone;
};
void BeginPackImport(Program& program, PackImport& importing, const std::string& file);
ScreenFrame StepPackImport(Program& program, PackImport& importing, const FrameInput& input);
ScreenStep AnswerPackImport(Program& program, PackImport& importing);

// The lines of the panel that refuses the pack in file (UTF-8 in, ISO 8859-1
// out), at most lineCount of them: the reason whole where it can be (blank
// lines give way to it first), the file at least one line, shortened in the middle.
std::vector<std::string> ImportRefusalLines(const std::string& file, const std::string& reason, int width,
                                            int lineCount, const TextMeasure& measure);
