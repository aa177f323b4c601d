// Proving small levels as the editor does: one that can be finished, one
// whose present sits behind a wall (marked as unreached), one with a pit
// that holds Santa for good; on one thread and on two alike, and on a
// background job.
#include <gtest/gtest.h>

#include "editor/proof.h"
#include "playfield/tile_codes.h"

namespace {

constexpr int kBlock = 150;

// Ground along the bottom, Santa on the left, a present and the exit on the right.
EditLevel OpenField() {
    EditLevel edit = NewEditLevel();
    FillRectangle(edit, 0, 17, 24, 18, kBlock);
    PaintCell(edit, 2, 16, tile::kStartMarker);
    PaintCell(edit, 12, 16, tile::kRedPresent);
    PaintCell(edit, 20, 16, tile::kExitMarker);
    return edit;
}

EditLevel Walled() {
    EditLevel edit = OpenField();
    FillRectangle(edit, 8, 0, 9, 16, kBlock);
    return edit;
}

// High ground both sides of a narrow shaft that reaches down to the bottom.
EditLevel Pit() {
    EditLevel edit = NewEditLevel();
    FillRectangle(edit, 0, 8, 24, 18, kBlock);
    FillRectangle(edit, 11, 8, 11, 16, tile::kEmpty);
    PaintCell(edit, 2, 7, tile::kStartMarker);
    PaintCell(edit, 18, 7, tile::kRedPresent);
    PaintCell(edit, 22, 7, tile::kExitMarker);
    return edit;
}

TEST(EditorProof, TellsAFinishableLevelFromOneThatIsNotOnAnyThreads) {
    for (int threads : {1, 2}) {
        ProofReport open = ProveLevel(OpenField(), ProofKind::kRoute, EditorSolveOptions(threads));
        EXPECT_EQ(open.verdict, Verdict::kFinishable);
        EXPECT_FALSE(open.route.empty());
        EXPECT_TRUE(open.marked.empty());
        World world;
        std::string error;
        ASSERT_TRUE(PlayWorldFromEdit(OpenField(), 1, world, error)) << error;
        int frames = 0;
        EXPECT_EQ(PlayRoute(world, open.route, frames), StepEnd::kCompleted);

        ProofReport walled = ProveLevel(Walled(), ProofKind::kRoute, EditorSolveOptions(threads));
        EXPECT_EQ(walled.verdict, Verdict::kNotFinishable);
        EXPECT_TRUE(walled.route.empty());
        EXPECT_EQ(walled.marked, (std::vector<CellPosition>{{12, 16}}));
    }
}

TEST(EditorProof, MarksTheExitWhenEveryPresentCanBeTakenButTheExitNot) {
    EditLevel edit = OpenField();
    FillRectangle(edit, 16, 0, 17, 16, kBlock);
    ProofReport report = ProveLevel(edit, ProofKind::kRoute, EditorSolveOptions(2));
    EXPECT_EQ(report.verdict, Verdict::kNotFinishable);
    EXPECT_EQ(report.marked, (std::vector<CellPosition>{{20, 16}}));
}

// A present high above any jump is answered at once, named by its cell as
// the status bar names the cell under the pointer ("Feld 12, 10").
TEST(EditorProof, NamesAPresentOutOfReachAtOnceWithoutASearch) {
    EditLevel edit = OpenField();
    PaintCell(edit, 12, 10, tile::kYellowPresent);
    ProofReport report = ProveLevel(edit, ProofKind::kRoute, EditorSolveOptions(2));
    EXPECT_EQ(report.verdict, Verdict::kNotFinishable);
    EXPECT_TRUE(report.outOfReach);
    EXPECT_EQ(report.states, 0);
    EXPECT_EQ(report.marked, (std::vector<CellPosition>{{12, 10}}));
    EXPECT_EQ(NotFinishableText(report),
              "NICHT schaffbar: Geschenk auf Feld 12, 10 unerreichbar (sofort bewiesen)");
}

TEST(EditorProof, SaysWhichPresentOrExitWasNeverReachedAndHowManyMore) {
    EditLevel edit = OpenField();
    PaintCell(edit, 5, 16, tile::kHeart);
    struct Case {
        std::vector<CellPosition> marked;
        bool outOfReach;
        const char* text;
    };
    const Case cases[] = {
        {{{12, 16}}, false, "NICHT schaffbar: Geschenk auf Feld 12, 16 nie erreicht (1.5 s)"},
        {{{5, 16}, {12, 16}}, false,
         "NICHT schaffbar: Geschenk auf Feld 5, 16 und 1 weitere nie erreicht (1.5 s)"},
        {{{20, 16}}, true, "NICHT schaffbar: Ausgang auf Feld 20, 16 unerreichbar (sofort bewiesen)"},
    };
    for (const Case& c : cases) {
        ProofReport report;
        report.verdict = Verdict::kNotFinishable;
        report.tiles = edit.level.tiles;
        report.marked = c.marked;
        report.outOfReach = c.outOfReach;
        report.seconds = 1.5;
        EXPECT_EQ(NotFinishableText(report), c.text);
    }
}

TEST(EditorProof, TheTrapCheckMarksAShaftSantaCannotClimbOutOf) {
    ProofReport route = ProveLevel(Pit(), ProofKind::kRoute, EditorSolveOptions(2));
    EXPECT_EQ(route.verdict, Verdict::kFinishable);
    ProofReport traps = ProveLevel(Pit(), ProofKind::kTraps, EditorSolveOptions(2));
    EXPECT_EQ(traps.verdict, Verdict::kTraps);
    ASSERT_FALSE(traps.marked.empty());
    for (const CellPosition& cell : traps.marked) EXPECT_EQ(cell.column, 11) << cell.row;

    ProofReport none = ProveLevel(OpenField(), ProofKind::kTraps, EditorSolveOptions(2));
    EXPECT_EQ(none.verdict, Verdict::kNoTraps);
    EXPECT_TRUE(none.marked.empty());
}

TEST(EditorProof, ALevelTheGameCannotPlayIsSaidSo) {
    EditLevel edit = OpenField();
    edit.level.header.width = 24;
    edit.level.tiles.resize(24 * 19);
    ProofReport report = ProveLevel(edit, ProofKind::kRoute, EditorSolveOptions(1));
    EXPECT_EQ(report.verdict, Verdict::kCannotPlay);
    EXPECT_NE(report.error.find("25 x 19"), std::string::npos) << report.error;
}

TEST(EditorProof, RunsOnABackgroundJobOnACopyOfTheLevel) {
    ProofJob job;
    EditLevel edit = Walled();
    StartProof(job, edit, ProofKind::kRoute, EditorSolveOptions(2));
    Undo(edit);  // editing goes on; the proof is of the level as it stood
    ProofReport report;
    ASSERT_TRUE(CollectProof(job, report));
    EXPECT_EQ(report.verdict, Verdict::kNotFinishable);
    EXPECT_FALSE(ProofFitsLevel(report, edit));
    SetAuthor(edit, "Elfe");
    Redo(edit);
    EXPECT_FALSE(ProofFitsLevel(report, edit));  // the author's edit forgot the redo
    FillRectangle(edit, 8, 0, 9, 16, 150);
    EXPECT_TRUE(ProofFitsLevel(report, edit));
    EXPECT_FALSE(ProofRunning(job));
    EXPECT_FALSE(CollectProof(job, report));
}

}  // namespace
