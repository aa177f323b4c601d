// Proving a level as it stands in the editor: the game's own rules and the
// solver, run on a thread of its own so that editing goes on meanwhile.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "editor/edit_model.h"
#include "playfield/world.h"
#include "solver/solver.h"

// The world a play-through of the edited level starts with, placed as the
// game enters a level. False, with error, when the game cannot play it.
bool PlayWorldFromEdit(const EditLevel& edit, uint64_t seed, World& world, std::string& error);

enum class ProofKind { kRoute, kTraps };
enum class Verdict { kFinishable, kNotFinishable, kUndecided, kNoTraps, kTraps, kCannotPlay };

struct ProofReport {
    ProofKind kind = ProofKind::kRoute;
    Verdict verdict = Verdict::kUndecided;
    std::vector<PlayKeys> route;          // when finishable
    std::vector<CellPosition> marked;     // unreached presents or exit; cells of traps
    int64_t states = 0;
    double seconds = 0;                   // how long the proof took
    std::string error;
    std::vector<uint8_t> tiles;           // the codes of the level proven
};

// The search the editor runs: the solver's defaults with a bound on its
// states that keeps a wrong level from running for minutes.
SolveOptions EditorSolveOptions(int threads);
// The trap check moves in steps of this many frames (see CheckTrapsFromWorld).
constexpr int kTrapCheckHoldFrames = 4;
// Runs in the calling thread.
ProofReport ProveLevel(const EditLevel& edit, ProofKind kind, const SolveOptions& options);

// A proof under way on a background thread.
struct ProofJob {
    std::thread thread;
    std::atomic<bool> finished{false};
    ProofReport report;
};

// The job must not be running (see ProofRunning).
void StartProof(ProofJob& job, const EditLevel& edit, ProofKind kind, const SolveOptions& options);
bool ProofRunning(const ProofJob& job);
// Waits for a started job and hands its report over; false when none was started.
bool CollectProof(ProofJob& job, ProofReport& report);
// Whether a report is of the level's codes as they stand (the header plays no part).
bool ProofFitsLevel(const ProofReport& report, const EditLevel& edit);
