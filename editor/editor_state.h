// What the files of the editor's window share: the editor's state
// (`Editor`, one per window, passed to every part), the layout of the
// window, and each part's calls to the others. The parts: the program and
// its frame (editor_window.cpp), the view (editor_view.cpp), the forms
// (editor_forms.cpp), the pack list (editor_pack_list.cpp), the help
// (editor_help.cpp).
#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "editor/edit_model.h"
#include "editor/editor_window.h"
#include "editor/pack_browser.h"
#include "editor/pack_edit.h"
#include "editor/palette.h"
#include "editor/proof.h"
#include "editor/text_field.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "playfield/art.h"
#include "playfield/world.h"
#include "shell/assets.h"

constexpr int kFontSmall = 10;
constexpr int kFontLine = 11;
// The level is shown whole at three quarters of its size (a cell is 24
// points), the palette to its right and the status bar under it, so that no
// cell hides under either.
constexpr int kViewCell = 24;
constexpr int kViewWidth = kPlayColumns * kViewCell;   // 600
constexpr int kViewHeight = kPlayRows * kViewCell;     // 456
constexpr int kLevelPixelsHigh = kPlayRows * kPlayTileSize;  // 608: taller than the screen
constexpr int kPaletteX = kViewWidth;
constexpr int kPaletteWidth = kScreenWidth - kPaletteX;
constexpr int kPaletteColumns = 5;
constexpr int kPaletteLeft = kPaletteX + (kPaletteWidth - kPaletteColumns * (kPaletteCell + kPaletteGap)) / 2;
constexpr int kPaletteTop = 22;
constexpr int kPaletteBottom = kScreenHeight - 2;
constexpr int kStatusY = kViewHeight;
constexpr int kStatusWidth = kViewWidth;
constexpr int kStatusHeight = kScreenHeight - kStatusY;
constexpr int kMessageFrames = 60 * 5;

// A rectangle being dragged out for a fill.
struct RectangleDrag {
    bool active = false;
    int column = 0, row = 0;
};

// The level's header texts. A level of the player's own pack also has its
// name and comment in English and French, kept in the pack's catalogues.
enum HeaderField {
    kHeaderName,
    kHeaderAuthor,
    kHeaderNameEnglish,
    kHeaderNameFrench,
    kHeaderComment,
    kHeaderCommentEnglish,
    kHeaderCommentFrench,
    kHeaderFieldCount
};
struct HeaderForm {
    bool open = false;
    int field = 0;
    TextField fields[kHeaderFieldCount];  // ISO 8859-1, as in the file and as typed
    bool translating = false;  // the level is in a pack of the player's: all fields, else name and author
    std::string problem;       // UTF-8
};

// Where the level being edited belongs: a level of a pack, or a file of its
// own (the command line's), or nowhere yet (a new level).
struct LevelPlace {
    std::string packId;  // empty when in no pack
    std::string file;    // the level's file name in the pack
};

// The pack's name, author and description, the name and description also
// in English and French: for a new pack or one of the player's.
enum PackField {
    kPackName,
    kPackNameEnglish,
    kPackNameFrench,
    kPackAuthor,
    kPackDescription,
    kPackDescriptionEnglish,
    kPackDescriptionFrench,
    kPackFieldCount
};
struct PackForm {
    bool open = false;
    bool creating = false;  // a new pack around the level being edited
    int field = 0;
    TextField fields[kPackFieldCount];  // as typed, ISO 8859-1
    std::string problem;                // UTF-8
};

// Import: the path of a .yulehop file, typed.
struct ImportForm {
    bool open = false;
    TextField path;       // as typed, ISO 8859-1
    std::string problem;  // UTF-8
    bool askedToReplace = false;
};

// The proof of a whole pack, while it runs and after.
struct PackProofShown {
    bool on = false;
    std::string packId, packName, folder;  // folder empty: no pack.ini to write (the installed packs)
    std::vector<PackProofLevel> levels;
};

struct Ghost {
    bool on = false;
    World start;
    World world;
    size_t frame = 0;
    std::vector<std::pair<int, int>> trail;  // Santa's middle every few frames of the route
};

// The status bar's warnings, worked out again only when the level changed:
// a scan of every cell each frame is too slow for a 4096 x 4096 level.
struct ShownWarnings {
    int64_t changes = -1;  // EditLevel::changes when worked out
    std::string joined;
};

// Test-play (F5): the level played from its start, a frame at a time.
struct TestPlayRun {
    bool on = false;
    World world;
    int score = 0;  // test-play shows no points
};

struct FrameStats {
    int64_t idleFrames = 0, proofFrames = 0;
    double idleWork = 0, proofWork = 0, idleWorst = 0, proofWorst = 0;
};

struct Editor {
    EditorOptions options;
    EditLevel edit;
    std::string savePath;
    int selected = 150;
    int hoverCode = -1;
    bool help = false;  // F1's panel of keys and mouse
    int paletteScroll = 0;
    bool grid = true;
    int lastColumn = -1, lastRow = -1;
    RectangleDrag drag;
    HeaderForm form;
    // The level's translations as last typed, written into its pack's
    // catalogues when it is saved there; dropped with the level.
    bool haveLevelTranslations = false;
    LevelTranslations levelTranslations;
    ProofJob job;
    ProofKind runningKind = ProofKind::kRoute;
    std::chrono::steady_clock::time_point proofStarted;
    bool haveRoute = false, haveTraps = false;
    ProofReport route, traps;
    ShownWarnings warnings;
    Ghost ghost;
    TestPlayRun testPlay;
    std::string message;
    int messageFrames = 0;
    unsigned buttonsBefore = 0;
    TilesetSize tileset;
    AssetHandles assets;
    World scenery;  // the clouds where a game starts them
    FrameStats stats;
    bool frameHadTestPlay = false;  // such a frame is left out of the figures
    std::string placeName;  // where the level is, as the status bar names it; empty for a new level
    LevelPlace place;
    // The route's frames the pack.ini of the level's file records (0: none):
    // a proof of the file's tiles, so it holds while the tiles are the file's.
    int recordedProofFrames = 0;
    PackBrowser browser;
    PackForm packForm;
    ImportForm importForm;
    PackProofJob packJob;
    PackProofShown packProof;
    std::vector<uint16_t> wholeLevel, narrowLevel;  // the level view's pictures, kept between frames
};

// --- The program (editor_window.cpp) ------------------------------------------

// The route or trap check found fits the level as it stands.
bool ProofFits(const Editor& editor, const ProofReport& report);
bool RecordedProofHolds(const Editor& editor);
// A line in the status bar for a few seconds.
void Say(Editor& editor, const std::string& message);

// --- The view (editor_view.cpp) -----------------------------------------------

// The whole window: the level, the palette, the status bar, and what is open over them.
void DrawEditor(Editor& editor, const MouseSnapshot& mouse);
void Frame(int x, int y, int width, int height, int thickness, uint16_t colour);
void Text(int font, int x, int y, const std::string& utf8, int r, int g, int b);
int TextWidth(int font, const std::string& utf8);
std::string FitText(int font, const std::string& utf8, int width);
void DrawPanel(int x, int y, int width, int height, const std::string& heading);

// --- The forms (editor_forms.cpp) ---------------------------------------------

void OpenForm(Editor& editor);
void HandleForm(Editor& editor, const FrameInput& input);
void DrawForm(const Editor& editor);
void OpenPackForm(Editor& editor);
void HandlePackForm(Editor& editor, const FrameInput& input);
void DrawPackForm(const Editor& editor);
void OpenImportForm(Editor& editor);
void HandleImportForm(Editor& editor, const FrameInput& input);
void DrawImportForm(const Editor& editor);

// --- The pack list: Open, Save As, saving and the pack's proof (editor_pack_list.cpp)

BrowserPack BrowserPackOf(const InstalledPack& installed);
void ReloadPacks(Editor& editor, const std::string& packId, int levelRow);
void OpenBrowser(Editor& editor, BrowserMode mode);
std::string PlaceName(const LevelPack& pack, int index);
void ShowPlace(Editor& editor, const BrowserPack& pack, int index);
int ProvenFrames(const Editor& editor);
void Save(Editor& editor);
// The level's translations as typed, into its pack's catalogues (the level saved there).
// False (and said) when they could not be written.
bool SaveLevelTranslations(Editor& editor, const std::string& folder, LevelPack& pack);
void TakeFinishedPackProof(Editor& editor);
void HandleBrowser(Editor& editor, const FrameInput& input);
void DrawBrowser(const Editor& editor);
void DrawPackProof(const Editor& editor);

// --- The help (editor_help.cpp) -----------------------------------------------

void HandleHelp(Editor& editor, const FrameInput& input);
void DrawHelp(const Editor& editor);
