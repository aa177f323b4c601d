#include "editor/proof.h"

#include <chrono>

namespace {

// The cell under the middle of Santa's picture at a pixel position.
CellPosition CellOfPixel(int x, int y) { return {(x + 15) / kPlayTileSize, (y + 15) / kPlayTileSize}; }

}  // namespace

bool PlayWorldFromEdit(const EditLevel& edit, uint64_t seed, World& world, std::string& error) {
    World entered = MakeWorld(seed);
    StartGameWorld(entered);
    ResetPlayerForLevel(entered);
    if (!EnterLoadedLevel(entered, edit.level, "the level", error)) return false;
    world = std::move(entered);
    return true;
}

SolveOptions EditorSolveOptions(int threads) {
    SolveOptions options;
    options.maxStates = 6'000'000;
    options.threads = threads;
    return options;
}

bool ProofFitsLevel(const ProofReport& report, const EditLevel& edit) { return report.tiles == edit.level.tiles; }

ProofReport ProveLevel(const EditLevel& edit, ProofKind kind, const SolveOptions& options) {
    ProofReport report;
    report.kind = kind;
    report.tiles = edit.level.tiles;
    auto began = std::chrono::steady_clock::now();
    World world;
    if (!PlayWorldFromEdit(edit, 1, world, report.error)) {
        report.verdict = Verdict::kCannotPlay;
        return report;
    }
    if (kind == ProofKind::kRoute) {
        SolveResult result = SolveFromWorld(world, options);
        report.states = result.statesSeen;
        report.verdict = result.solved      ? Verdict::kFinishable
                         : result.exhausted ? Verdict::kNotFinishable
                                            : Verdict::kUndecided;
        if (result.solved) report.route = std::move(result.route);
        else report.marked = std::move(result.unreached);
    } else {
        // Moves held for four frames: the whole walk frame by frame is too
        // big for a level of the game's size to check while its author waits.
        TrapCheckResult result = CheckTrapsFromWorld(world, options, kTrapCheckHoldFrames);
        report.states = result.statesSeen;
        report.verdict = !result.exhausted ? Verdict::kUndecided : result.traps.empty() ? Verdict::kNoTraps
                                                                                         : Verdict::kTraps;
        for (const Trap& trap : result.traps) report.marked.push_back(CellOfPixel(trap.x, trap.y));
    }
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return report;
}

void StartProof(ProofJob& job, const EditLevel& edit, ProofKind kind, const SolveOptions& options) {
    job.finished = false;
    job.thread = std::thread([&job, copy = edit, kind, options]() {
        job.report = ProveLevel(copy, kind, options);
        job.finished = true;
    });
}

bool ProofRunning(const ProofJob& job) { return job.thread.joinable() && !job.finished; }

bool CollectProof(ProofJob& job, ProofReport& report) {
    if (!job.thread.joinable()) return false;
    job.thread.join();
    report = std::move(job.report);
    job.report = ProofReport{};
    return true;
}
