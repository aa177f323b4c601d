// The editing model: painting in strokes, fill, undo and redo of whole
// steps, one start and one exit, the header, and saving: every level of the
// game written back byte for byte, a save that fails before its rename
// leaving the old file whole, and the previous file kept as .bak.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "editor/edit_model.h"
#include "playfield/tile_codes.h"
#include "support.h"

namespace {

constexpr int kBlock = 150;

std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Count(const EditLevel& edit, int code) {
    int count = 0;
    for (uint8_t c : edit.level.tiles) count += c == code;
    return count;
}

TEST(EditModel, AStrokeOfPaintUndoesAndRedoesAsOneStep) {
    EditLevel edit = NewEditLevel();
    BeginStroke(edit);
    for (int column = 3; column <= 9; ++column) PaintCell(edit, column, 10, kBlock);
    PaintCell(edit, 3, 10, kBlock);  // painting over the same cell again in the stroke
    EndStroke(edit);
    PaintCell(edit, 0, 0, tile::kRedPresent);
    EXPECT_EQ(Count(edit, kBlock), 7);
    ASSERT_EQ(edit.undo.size(), 2u);
    EXPECT_TRUE(HasUnsavedChanges(edit));

    EXPECT_TRUE(Undo(edit));
    EXPECT_EQ(CodeAt(edit, 0, 0), tile::kEmpty);
    EXPECT_EQ(Count(edit, kBlock), 7);
    EXPECT_TRUE(Undo(edit));
    EXPECT_EQ(Count(edit, kBlock), 0);
    EXPECT_FALSE(Undo(edit));
    EXPECT_FALSE(HasUnsavedChanges(edit));

    EXPECT_TRUE(Redo(edit));
    EXPECT_EQ(Count(edit, kBlock), 7);
    // A new step forgets what could be redone.
    PaintCell(edit, 1, 1, kBlock);
    EXPECT_FALSE(Redo(edit));
    // Painting a cell with the code it has is no step.
    size_t steps = edit.undo.size();
    PaintCell(edit, 1, 1, kBlock);
    PaintCell(edit, -1, 99, kBlock);
    EXPECT_EQ(edit.undo.size(), steps);
}

TEST(EditModel, FillCoversTheRectangleBetweenEitherCornersAndClipsToTheLevel) {
    struct Case {
        int c0, r0, c1, r1;
        int cells;
    };
    for (const Case& c : {Case{2, 3, 5, 4, 8}, Case{5, 4, 2, 3, 8}, Case{7, 7, 7, 7, 1}, Case{-5, 17, 30, 40, 50}}) {
        EditLevel edit = NewEditLevel();
        FillRectangle(edit, c.c0, c.r0, c.c1, c.r1, kBlock);
        EXPECT_EQ(Count(edit, kBlock), c.cells) << c.c0 << "," << c.r0 << " " << c.c1 << "," << c.r1;
        ASSERT_EQ(edit.undo.size(), 1u);
        Undo(edit);
        EXPECT_EQ(Count(edit, kBlock), 0);
    }
}

// New gives the game's size with a row of ground at the bottom and nothing
// else: a start, an exit and a present painted on it make a level the game
// plays, which the proof finds finishable.
TEST(EditModel, ANewLevelHasTheGamesSizeAndAGroundRowToPaintOn) {
    EditLevel edit = NewLevelToPaint();
    ASSERT_TRUE(PlayableSize(edit));
    for (int row = 0; row < Height(edit); ++row)
        for (int column = 0; column < Width(edit); ++column)
            EXPECT_EQ(CodeAt(edit, column, row), row == Height(edit) - 1 ? kBlock : tile::kEmpty) << column << "," << row;
    EXPECT_FALSE(HasUnsavedChanges(edit));
    EXPECT_TRUE(edit.path.empty());
}

TEST(EditModel, OneStartAndOneExitPlacingMovesThemAndUndoPutsThemBack) {
    EditLevel edit = NewEditLevel();
    for (int code : {int(tile::kStartMarker), int(tile::kExitMarker)}) {
        PaintCell(edit, 2, 2, code);
        PaintCell(edit, 8, 5, code);
        EXPECT_EQ(Count(edit, code), 1);
        EXPECT_EQ(CodeAt(edit, 8, 5), code);
        // A drag with a marker leaves it where the drag ended.
        BeginStroke(edit);
        for (int column = 10; column < 15; ++column) PaintCell(edit, column, 1, code);
        EndStroke(edit);
        EXPECT_EQ(Count(edit, code), 1);
        EXPECT_EQ(CodeAt(edit, 14, 1), code);
        // A fill puts it at the first corner only.
        FillRectangle(edit, 3, 3, 6, 6, code);
        EXPECT_EQ(Count(edit, code), 1);
        EXPECT_EQ(CodeAt(edit, 3, 3), code);
        Undo(edit);
        Undo(edit);
        EXPECT_EQ(CodeAt(edit, 8, 5), code);
        EXPECT_EQ(Count(edit, code), 1);
    }
}

TEST(EditModel, KeepsAtLeastAHundredStepsAndTheHeaderUndoesToo) {
    EditLevel edit = NewEditLevel();
    for (int i = 0; i < kUndoSteps + 20; ++i) PaintCell(edit, i % 25, (i / 25) % 19, i % 2 ? kBlock : 100);
    EXPECT_EQ(edit.undo.size(), size_t(kUndoSteps));
    EXPECT_GE(kUndoSteps, 100);
    int undone = 0;
    while (Undo(edit)) ++undone;
    EXPECT_EQ(undone, kUndoSteps);

    SetLevelName(edit, "Eisberg mit einem sehr langen Namen");
    SetAuthor(edit, "Wichtel");
    EXPECT_EQ(edit.level.header.levelName, "Eisberg mit einem se");  // the field holds 20 characters
    Undo(edit);
    EXPECT_EQ(edit.level.header.author, "");
    Undo(edit);
    EXPECT_EQ(edit.level.header.levelName, "Neues Level");
    EXPECT_EQ(edit.level.header.tilesetName, "tiles.png");
}

TEST(EditModel, WarnsAboutWhatKeepsALevelFromBeingPlayed) {
    EditLevel edit = NewEditLevel();
    std::vector<std::string> warnings = LevelWarnings(edit);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Kein Start", "Kein Ausgang", "Keine Geschenke"}));
    PaintCell(edit, 5, 5, tile::kStartMarker);
    PaintCell(edit, 4, 5, kBlock);
    PaintCell(edit, 9, 9, tile::kExitMarker);
    FillRectangle(edit, 11, 11, 13, 13, kBlock);
    PaintCell(edit, 12, 12, tile::kHeart);
    warnings = LevelWarnings(edit);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Ein Geschenk steckt im Fels", "Santas Start steckt in einem Block"}));
    Undo(edit);
    Undo(edit);
    PaintCell(edit, 4, 5, tile::kEmpty);
    PaintCell(edit, 0, 0, tile::kHeart);
    EXPECT_TRUE(LevelWarnings(edit).empty());
}

// Closing (the window's button or Escape, both one request to the model) is
// held back while there is unsaved work the author was not yet warned about.
TEST(EditModel, ClosingAsksAgainAfterEveryChangeSinceTheWarning) {
    struct Case {
        // p paint, d paint in a stroke still held, f fill, h header, u undo, r redo, s save, c close
        const char* actions;
        const char* answers;  // for each c: h held back, x closes
    };
    const Case cases[] = {
        {"c", "x"},
        {"pc", "h"},
        {"pcc", "hx"},
        {"pcpc", "hh"},
        {"pcpcc", "hhx"},
        {"pcfc", "hh"},
        {"pchc", "hh"},
        {"hcc", "hx"},
        {"ppcuc", "hh"},
        {"ppcucrc", "hhh"},
        {"pcuc", "hx"},
        {"puc", "x"},
        {"psc", "x"},
        {"pcsc", "hx"},
        {"pcspc", "hh"},
        {"pcpsc", "hx"},
        {"dcc", "hx"},
        {"dcdc", "hh"},
        {"fcc", "hx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actions);
        std::string path = TempPath("closing.map");
        std::remove(path.c_str());
        EditLevel edit = NewEditLevel();
        std::string answers, error;
        int cell = 0;
        for (const char* action = c.actions; *action; ++action) {
            ++cell;
            switch (*action) {
                case 'p': PaintCell(edit, cell % 25, cell / 25, kBlock); break;
                case 'd':
                    if (!edit.stroking) BeginStroke(edit);
                    PaintCell(edit, cell % 25, cell / 25, kBlock);
                    break;
                case 'f': FillRectangle(edit, 0, cell, 24, cell, tile::kRedPresent); break;
                case 'h': SetAuthor(edit, "Wichtel " + std::to_string(cell)); break;
                case 'u': Undo(edit); break;
                case 'r': Redo(edit); break;
                case 's': ASSERT_TRUE(SaveEditLevel(edit, path, error)) << error; break;
                case 'c': answers += MayClose(edit) ? 'x' : 'h'; break;
            }
        }
        EXPECT_EQ(answers, c.answers);
    }
}

// A second press goes ahead only when the warning before it was about the
// same thing: a warning about New or Open never lets Escape quit at once.
TEST(EditModel, OnlyTheSameRequestRightAfterItsWarningDropsUnsavedWork) {
    struct Case {
        // p paint; c close, n new, o open another: each answers h held back or x goes ahead
        const char* actions;
        const char* answers;
    };
    const Case cases[] = {
        {"cno", "xxx"},   // nothing unsaved
        {"pnn", "hx"},
        {"poo", "hx"},
        {"pnc", "hh"},
        {"pncc", "hhx"},
        {"pcnc", "hhh"},
        {"pcncc", "hhhx"},
        {"pcoc", "hhh"},
        {"pocn", "hhh"},
        {"pcnn", "hhx"},
        {"pnpn", "hh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actions);
        EditLevel edit = NewEditLevel();
        std::string answers;
        int cell = 0;
        for (const char* action = c.actions; *action; ++action) {
            switch (*action) {
                case 'p': PaintCell(edit, ++cell, 3, kBlock); break;
                case 'c': answers += MayDiscard(edit, Discarding::kClosing) ? 'x' : 'h'; break;
                case 'n': answers += MayDiscard(edit, Discarding::kNewLevel) ? 'x' : 'h'; break;
                case 'o': answers += MayDiscard(edit, Discarding::kOpeningAnother) ? 'x' : 'h'; break;
            }
        }
        EXPECT_EQ(answers, c.answers);
    }
}

// Unsaved is the level unlike its file, whatever the undo stack holds: more
// strokes than it keeps, undone to its bottom, still differ from the file;
// a cell painted and painted back does not.
TEST(EditModel, UnsavedMeansTheLevelDiffersFromItsFile) {
    std::string error;
    EditLevel edit;
    ASSERT_TRUE(OpenEditLevel(YULEHOP_LEVEL_DIR "/Santa.map0", edit, error)) << error;
    const LevelFile file = edit.level;
    for (int i = 0; i < kUndoSteps + 20; ++i) PaintCell(edit, i % 25, i / 25, i % 2 ? kBlock : tile::kRedPresent);
    while (Undo(edit)) {
    }
    ASSERT_NE(edit.level.tiles, file.tiles);  // the oldest strokes are beyond undo
    EXPECT_TRUE(HasUnsavedChanges(edit));
    EXPECT_FALSE(TilesAsSaved(edit));
    EXPECT_FALSE(MayClose(edit));
    EXPECT_TRUE(MayClose(edit));

    // Back to the file's codes by painting, not by undo: nothing unsaved.
    EditLevel again;
    ASSERT_TRUE(OpenEditLevel(YULEHOP_LEVEL_DIR "/Santa.map0", again, error)) << error;
    const int code = CodeAt(again, 4, 4);
    PaintCell(again, 4, 4, code == kBlock ? tile::kRedPresent : kBlock);
    EXPECT_TRUE(HasUnsavedChanges(again));
    PaintCell(again, 4, 4, code);
    EXPECT_FALSE(HasUnsavedChanges(again));
    EXPECT_TRUE(MayClose(again));
    // The header counts as well, and so does a removed file.
    const std::string name = again.level.header.levelName;
    SetLevelName(again, "Anders");
    EXPECT_TRUE(HasUnsavedChanges(again));
    EXPECT_TRUE(TilesAsSaved(again));
    SetLevelName(again, name);
    EXPECT_FALSE(HasUnsavedChanges(again));
    ForgetSavedFile(again);
    EXPECT_TRUE(HasUnsavedChanges(again));
    EXPECT_FALSE(TilesAsSaved(again));
    std::string path = TempPath("unsaved.map");
    ASSERT_TRUE(SaveEditLevel(again, path, error)) << error;
    EXPECT_FALSE(HasUnsavedChanges(again));
    Undo(again);  // the header's step, saved over
    EXPECT_TRUE(HasUnsavedChanges(again));
}

TEST(EditModel, EveryChangeOfTheLevelIsCounted) {
    // What the window works out from the level again only when this count moved.
    EditLevel edit = NewEditLevel();
    std::string error;
    struct Step {
        const char* name;
        std::function<void(EditLevel&)> act;
        bool changes;
    };
    const Step steps[] = {
        {"paint", [](EditLevel& e) { PaintCell(e, 1, 1, kBlock); }, true},
        {"paint the same", [](EditLevel& e) { PaintCell(e, 1, 1, kBlock); }, false},
        {"a cell of a held stroke", [](EditLevel& e) {
             BeginStroke(e);
             PaintCell(e, 2, 2, kBlock);
         }, true},
        {"its end", [](EditLevel& e) { EndStroke(e); }, false},
        {"fill", [](EditLevel& e) { FillRectangle(e, 0, 5, 3, 5, kBlock); }, true},
        {"header", [](EditLevel& e) { SetLevelName(e, "Eisberg"); }, true},
        {"undo", [](EditLevel& e) { Undo(e); }, true},
        {"redo", [](EditLevel& e) { Redo(e); }, true},
        {"redo with nothing to redo", [](EditLevel& e) { Redo(e); }, false},
        {"open", [&](EditLevel& e) { ASSERT_TRUE(OpenEditLevel(YULEHOP_LEVEL_DIR "/Santa.map0", e, error)); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        int64_t before = edit.changes;
        step.act(edit);
        EXPECT_EQ(edit.changes != before, step.changes);
    }
}

TEST(EditSave, EveryLevelOfTheGameIsWrittenBackByteForByte) {
    for (int level = 0; level < 10; ++level) {
        std::string source = std::string(YULEHOP_LEVEL_DIR) + "/Santa.map" + std::to_string(level);
        EditLevel edit;
        std::string error;
        ASSERT_TRUE(OpenEditLevel(source, edit, error)) << error;
        EXPECT_FALSE(HasUnsavedChanges(edit));
        std::string copy = TempPath("roundtrip" + std::to_string(level));
        ASSERT_TRUE(SaveEditLevel(edit, copy, error)) << error;
        EXPECT_EQ(FileBytes(copy), FileBytes(source)) << source;
        // Freshly made header bytes match the game's too.
        EXPECT_EQ(LevelSaveBytes(edit.level, LevelOnDisk{}), FileBytes(source)) << source;
    }
}

TEST(EditSave, KeepsUnusualHeaderBytesAndTrailingBytesUntilTheHeaderIsEdited) {
    // Numbers with a leading space and zero, and a byte after the tiles.
    std::vector<uint8_t> odd;
    for (char c : std::string("YLE 10  25\r019\n")) odd.push_back(uint8_t(c));
    odd[7] = 32;
    odd.insert(odd.begin() + 8, ' ');
    odd.push_back(0);
    for (char c : std::string("tiles.png\n")) odd.push_back(uint8_t(c));
    odd.insert(odd.end(), 62, 0);
    ASSERT_EQ(LevelHeaderLength(odd), odd.size());
    odd.insert(odd.end(), 25 * 19, 3);
    odd.push_back('x');
    std::string path = TempPath("odd.map");
    WriteBytes(path, odd);
    EditLevel edit;
    std::string error;
    ASSERT_TRUE(OpenEditLevel(path, edit, error)) << error;
    EXPECT_EQ(edit.level.header.width, 25);
    PaintCell(edit, 4, 4, kBlock);
    ASSERT_TRUE(SaveEditLevel(edit, path, error)) << error;
    std::vector<uint8_t> saved = FileBytes(path);
    ASSERT_EQ(saved.size(), odd.size());
    EXPECT_EQ(saved.back(), 'x');
    EXPECT_TRUE(std::equal(odd.begin(), odd.begin() + 16, saved.begin()));
    SetAuthor(edit, "Elfe");
    ASSERT_TRUE(SaveEditLevel(edit, path, error)) << error;
    LevelFile reread;
    ASSERT_TRUE(LoadLevelFile(path, reread, error)) << error;
    EXPECT_EQ(reread.header.author, "Elfe");
    EXPECT_EQ(reread.tiles, edit.level.tiles);
    EXPECT_EQ(FileBytes(path).back(), 'x');
}

TEST(EditSave, AtomicSaveKeepsTheOldFileAsBakAndLosesNothingWhenItFails) {
    std::string path = TempPath("atomic.map");
    std::string error;
    EditLevel edit = NewEditLevel();
    ASSERT_TRUE(SaveEditLevel(edit, path, error)) << error;
    EXPECT_FALSE(HasUnsavedChanges(edit));
    EXPECT_NE(access((path + ".bak").c_str(), F_OK), 0);  // nothing was there before
    const std::vector<uint8_t> first = FileBytes(path);

    PaintCell(edit, 1, 1, kBlock);
    EXPECT_TRUE(HasUnsavedChanges(edit));
    SaveFileCalls failBeforeRename;
    failBeforeRename.afterStep = [](SaveStep step) { return step != SaveStep::kBackupInPlace; };
    EXPECT_FALSE(SaveEditLevel(edit, path, error, failBeforeRename));
    EXPECT_NE(error.find("atomic.map"), std::string::npos);
    EXPECT_EQ(FileBytes(path), first);
    for (const char* left : {".tmp", ".new"}) EXPECT_NE(access((path + left).c_str(), F_OK), 0) << left;
    EXPECT_TRUE(HasUnsavedChanges(edit));

    ASSERT_TRUE(SaveEditLevel(edit, path, error)) << error;
    EXPECT_EQ(FileBytes(path + ".bak"), first);
    LevelFile reread;
    ASSERT_TRUE(LoadLevelFile(path, reread, error)) << error;
    EXPECT_EQ(reread.tiles, edit.level.tiles);
    EXPECT_FALSE(HasUnsavedChanges(edit));

    // A folder that cannot be written: a clear error, the level still held.
    EXPECT_FALSE(SaveEditLevel(edit, "/proc/no-such-folder/level.map", error));
    EXPECT_NE(error.find("cannot be written"), std::string::npos);
    EXPECT_EQ(edit.path, path);
}

// A level opened through a link is saved into the file the link names: the
// link stays, so the other name sees the new level too.
TEST(EditSave, ALevelThatIsALinkIsSavedIntoTheFileItNames) {
    const std::string real = TempPath("linked-real.map"), link = TempPath("linked.map");
    std::string error;
    EditLevel edit = NewEditLevel();
    ASSERT_TRUE(SaveEditLevel(edit, real, error)) << error;
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    ASSERT_TRUE(OpenEditLevel(link, edit, error)) << error;
    PaintCell(edit, 3, 3, kBlock);
    ASSERT_TRUE(SaveEditLevel(edit, link, error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(edit.path, link);
    LevelFile reread;
    ASSERT_TRUE(LoadLevelFile(real, reread, error)) << error;
    EXPECT_EQ(reread.tiles, edit.level.tiles);
}

TEST(EditSave, ALevelThatCannotBeReadOpensNothingAndSaysWhy) {
    EditLevel edit = NewEditLevel();
    PaintCell(edit, 2, 2, kBlock);
    std::string broken = TempPath("broken.map");
    WriteBytes(broken, {'Y', 'L', 'E'});
    for (const std::string& path : {broken, TempPath("missing.map")}) {
        std::string error;
        EXPECT_FALSE(OpenEditLevel(path, edit, error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_EQ(CodeAt(edit, 2, 2), kBlock);
        EXPECT_TRUE(HasUnsavedChanges(edit));
    }
}

}  // namespace
