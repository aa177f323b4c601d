// The game shell: the title menu, the run of levels, the level panel and the
// status line.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "levels/level_file.h"
#include "levels/pack_archive.h"
#include "shell/program.h"

// How a screen ended: it goes on to what comes next, back to the title
// menu, the options menu opens over its picture, or the run is to end (the
// window was closed, the player chose to end, the input ran out). A screen
// never ends the process itself.
enum class ScreenEnd { kGoOn, kTitle, kOptions, kQuit };
using ScreenStep = std::optional<ScreenEnd>;

// A screen's step: one frame of it on that frame's input. It draws the
// frame's picture into the back buffer (drew) and never shows it: the frame
// loop flips once, after the step. end is empty while the screen goes on;
// else how it ended. Whatever follows an end up to the next frame's input
// (music, a level's entry, the next screen's set-up) is done by the flow once
// the picture was shown, so every frame's work stays between the same two
// inputs; only the options menu opens in the frame that asked for it, over
// its picture.
struct ScreenFrame {
    bool drew = false;
    ScreenStep end;
};

// The title menu: EnterTitleMenu sets it up (its pictures, music and the
// figures' beat); each step is a frame of it. kGoOn: Start Game was taken
// (the frame is drawn); kOptions: O was let go; kQuit: the run is to end.
void EnterTitleMenu(Program& program);
ScreenFrame StepTitleMenu(Program& program, const FrameInput& input);
// The menu's figures hand their beat back to play.
void LeaveTitleMenu(Program& program);

// The choice of a pack among program.options.packs, by keys, controller or
// mouse: kGoOn once one is taken (TakeChosenPack makes it program.playedPack
// when the frame was shown), kTitle on Escape, or kQuit.
struct PackChoice {
    int chosen = 0;
    // A click is a press and a release of the left button over the list.
    bool mouseWasDown = false;
    bool pressedOnList = false;
};
void OpenPackChoice(Program& program, PackChoice& choice);
ScreenFrame StepPackChoice(Program& program, PackChoice& choice, const FrameInput& input);
void TakeChosenPack(Program& program, const PackChoice& choice);

// A level that cannot be played: a panel saying which, the file and why,
// until Return or Escape (kTitle) or the run's end (kQuit). error is
// "path: problem" as level entry gives it.
struct LevelErrorPanel {
    std::vector<std::string> lines;  // ISO 8859-1
};
void OpenLevelError(Program& program, LevelErrorPanel& panel, const std::string& path, const std::string& error);
ScreenFrame StepLevelError(Program& program, LevelErrorPanel& panel, const FrameInput& input);

// One game of program.playedPack from its first level: level after level,
// the error panel in place of a level that cannot be entered. StartGame sets
// it up and enters the first level; it and EndGameFrame end with kTitle when
// the game is over, else kQuit. StepGame is a frame of play, the pause or
// the error panel; a frame that ends the options menu over the pause with
// Weiterspielen is played on by PlayGameFrame. EndGameFrame acts on a frame's
// end once it was shown: the next level's entry, or the game's end.
struct GameRun {
    LevelErrorPanel error;
};
ScreenStep StartGame(Program& program, GameRun& run);
ScreenFrame StepGame(Program& program, GameRun& run, const FrameInput& input);
ScreenFrame PlayGameFrame(Program& program, const FrameInput& input);
ScreenStep EndGameFrame(Program& program, GameRun& run, ScreenEnd end);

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

// The whole run after start-up: a pack opened from the file manager, the
// title, the pack choice, the games and the options menu over the title or
// the pause, one step per frame; program.showing says which.
struct ProgramFlow {
    PackImport packImport;
    PackChoice packChoice;
    GameRun game;
    // How this frame's screen ended, acted on once the frame was shown.
    ScreenStep ended;
};
void BeginProgramFlow(Program& program, ProgramFlow& flow);
// One frame of what is showing on the frame's input: true when it drew a
// picture, which the frame loop then shows.
bool StepProgram(Program& program, ProgramFlow& flow, const FrameInput& input);
// After the frame's picture was shown: a screen that ended hands over to what
// comes next. False once the run is over.
bool EndProgramFrame(Program& program, ProgramFlow& flow);
// The title's walking figures take their next step.
void AdvanceCursorAnimation(TitleMenu& menu);

// This frame's input, from the program's source: read once at the top of a
// screen's frame and handed to everything that frame does. A turn of the
// mute key is noticed here: a notice says so and the choice is kept.
FrameInput NextInput(Program& program);
// The notice over the frame while it lasts, its top at y; true when one was drawn.
bool DrawNotice(Notice& notice, int y = 40);
void ShowNotice(Notice& notice, const std::string& utf8);

// The options menu over the title or the pause (program.showing says which),
// opened on the picture in the back buffer. kStay: it stays open, and the
// step drew its frame; otherwise it has closed, drawing nothing: kResume
// (Weiterspielen) goes on with play, kClose (Escape) goes back to the pause,
// both back to the title menu when it was opened there; kLeave back to the
// title (from the pause). The flow sets program.showing on each.
enum class OptionsStep { kStay, kResume, kClose, kLeave };
void OpenOptionsMenu(Program& program);
OptionsStep StepOptionsMenu(Program& program, const FrameInput& input);
// Keeps the options through options.keepSettings; false with error saying
// why when they cannot be kept.
bool KeepSettings(Program& program, std::string& error);
// What a key (or button) pressed for a game key in the options menu does:
// one the game key has already comes off it, any other is added to it and
// taken from the game key that had it. No game key is ever left without a
// key: such a change is refused and nothing changes.
enum class KeyChangeKind {
    kAdded,        // the key was no game key's
    kMoved,        // taken from other
    kTakenOff,     // it was the game key's own, and it has others
    kLastOwn,      // refused: the game key's last key
    kLastOfOther,  // refused: other's last key
};
struct KeyChange {
    KeyChangeKind kind = KeyChangeKind::kAdded;
    int other = -1;                     // the game key it was taken from or would be
    std::vector<KeyBindingLine> lines;  // the section after the change; only game keys off their usual keys
};
// The change key makes to gameKeys[target], given the keys each game key has
// now and has usually.
KeyChange ChangeKeyOf(const std::vector<std::string>& gameKeys, std::vector<std::vector<std::string>> now,
                      const std::vector<std::vector<std::string>>& usual, size_t target, const std::string& key);
// True once, when code is up in input and the previous test of code saw it
// held; moves code's latch.
bool KeyReleased(ReleaseLatches& latches, const FrameInput& input, int code);

// The player's controls from the options: volumes, key bindings, controllers.
void ApplyPlayerControls(const ProgramOptions& options);

// Pause in play, run first in each play frame on its input: P, Pause or
// Guide pause and go on, Return (a controller's Start) goes on too, focus
// loss pauses; O (a controller's Y) asks for the options menu over it. kPlay:
// play the frame as ever (a frame that ends a pause is played at once, so the
// pause costs no frame); kPaused: the frame was drawn paused and nothing
// advanced; kOptions: the options menu is to open over the pause; kLeave:
// Escape while paused, back to the title as Escape in play.
enum class PauseStep { kPlay, kPaused, kOptions, kLeave };
PauseStep StepPause(Program& program, const FrameInput& input);
// Back from the options menu with Escape: the pause as it was, drawn again.
void ShowPauseAgain(Program& program);

// The level panel: the story of a level of the ten, and for a pack's level
// the texts of its header (name, author, comment) and on its first level the
// pack's name and description.
void FillLevelTexts(GameState& game, int levelIndex);
void FillPackLevelTexts(GameState& game, const LevelPack& pack, int levelIndex, const LevelHeader& header,
                        const std::function<int(const std::string&)>& measure);
void DrawLevelPanel(const GameState& game);
// Panel lines as the game stores them: ISO 8859-1.
std::string Latin1FromUtf8(const std::string& utf8);
// One line of ISO 8859-1 text in the middle of the screen, in the font and
// colour chosen, between BeginText and EndText.
void DrawCentredText(const std::string& latin1, int y);
// A picture under a panel or the pause: each colour channel at half strength.
void DimPixels(uint16_t* pixels, size_t count);

// How wide a text is drawn, in pixels.
using TextMeasure = std::function<int(const std::string&)>;
// The text, cut and ended with "..." where it is wider than width.
std::string TextThatFits(const std::string& text, int width, const TextMeasure& measure);
// The pack choice's line naming who made a pack (author in UTF-8), in ISO
// 8859-1; empty for a pack that names no one.
std::string PackAuthorLine(const std::string& author);
// Lines no wider than width as measure sees them, broken after a space or a
// slash where the text has one, else wherever the width ends.
std::vector<std::string> WrapText(const std::string& text, int width, const TextMeasure& measure);
// The error panel's lines, in ISO 8859-1, at most lineCount of them: what
// failed, the file and why. A path too long for its room is shortened in
// the middle, so the reason always shows.
std::vector<std::string> LevelErrorLines(int levelIndex, const std::string& path, const std::string& error,
                                         int width, int lineCount, const TextMeasure& measure);
// The first room of the lines (room at least 1), the last ended with "..."
// where any were left out.
void KeepFirstLines(std::vector<std::string>& lines, size_t room, int width, const TextMeasure& measure);
// The path kept to at most room lines of that width: a longer one loses
// characters from its middle, where "..." stands for them.
std::string PathThatFits(const std::string& path, size_t room, int width, const TextMeasure& measure);
// The lines of the panel that refuses the pack in file (UTF-8 in, ISO 8859-1
// out), at most lineCount of them: the reason whole where it can be (blank
// lines give way to it first), the file at least one line, shortened in the middle.
std::vector<std::string> ImportRefusalLines(const std::string& file, const std::string& reason, int width,
                                            int lineCount, const TextMeasure& measure);

// The status line and its frame counter.
std::string CountFrame(FrameCounter& counter);
// presentsLeft: shown beside the level number when not negative (the aid).
void DrawStatusLine(const GameState& game, FrameCounter& counter, int presentsLeft = -1);
