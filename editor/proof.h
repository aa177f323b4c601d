// Proving a level as it stands in the editor: the game's own rules and the
// solver, run on a thread of its own so that editing goes on meanwhile.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "editor/edit_model.h"
#include "levels/level_pack.h"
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
    bool outOfReach = false;              // proven at once: the marked cells lie where Santa can never be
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
// The status bar's words for a level proven not finishable, in the spoken
// language: the first present (or the exit) never reached, by the cell the
// pointer's "Feld" names, and how many more.
std::string NotFinishableText(const ProofReport& report);
// A number of seconds or the like with that many decimals, as the spoken
// language writes it.
std::string DecimalText(double value, int decimals);

// Every level of a pack proven one after the other on a thread of its own.
struct PackProofLevel {
    std::string file;       // the level's file name in the pack
    std::string levelName;  // ISO 8859-1, from its header
    Verdict verdict = Verdict::kUndecided;
    int frames = 0;         // the route's frames when finishable
    double seconds = 0;     // how long the proof took
    std::string error;
};
struct PackProofJob {
    std::thread thread;
    std::atomic<int> done{0};  // levels proven so far
    std::atomic<bool> finished{false};
    std::vector<PackProofLevel> levels;
};
// Proves the pack's levels: files[i] is the name pack.ini gives, paths[i]
// where it is read (the built-in pack's files lie outside any pack folder).
std::vector<PackProofLevel> ProvePack(const std::vector<std::string>& files, const std::vector<std::string>& paths,
                                      const SolveOptions& options, std::atomic<int>* done = nullptr);
void StartPackProof(PackProofJob& job, const std::vector<std::string>& files, const std::vector<std::string>& paths,
                    const SolveOptions& options);
bool PackProofRunning(const PackProofJob& job);
// Waits for a started job and hands its levels over; false when none was started.
bool CollectPackProof(PackProofJob& job, std::vector<PackProofLevel>& levels);
// The proofs into the pack, for pack.ini: a finishable level's route frames,
// and no proof for every other level proven.
void TakePackProofs(LevelPack& pack, const std::vector<PackProofLevel>& levels);
