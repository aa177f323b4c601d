/*
 * Builds a playable World from the edited level and runs either the solver's route search or its
 * trap check on it, turning the result into a ProofReport with a verdict, marked cells and the
 * time taken. ProveLevel runs in the caller's thread. StartProof and StartPackProof run it on a
 * std::thread that writes the job's report or levels and only then sets finished, which the
 * Running calls poll; the Collect calls join the thread before moving the result out. The report
 * keeps a copy of the tile codes it proved, so ProofFitsLevel can tell whether the level has
 * changed since. NotFinishableText and DecimalText turn a report into status-bar words in the
 * spoken language.
 */
#include "editor/proof.h"

#include <chrono>
#include <cstdio>

#include "levels/catalogue.h"
#include "platform/language.h"
#include "playfield/tile_codes.h"

namespace {

// The cell under the middle of Santa's picture at a pixel position.
CellPosition CellOfPixel(int x, int y) { return {(x + 15) / kPlayTileSize, (y + 15) / kPlayTileSize}; }

}  // namespace

// The world is built in a local and moved into world only on success, so a level that cannot be
// entered leaves the caller's world untouched. The steps run in this order: a world from the seed,
// the game started, the player reset, and then the level entered.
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
    // A search that reaches this many states without solving or exhausting ends with neither flag
    // set, which ProveLevel reports as kUndecided. Every other field keeps SolveOptions' default.
    options.maxStates = 6'000'000;
    options.threads = threads;
    return options;
}

// Compares every tile code, so any change to the codes makes an older report not fit, even a
// change away from the route.
bool ProofFitsLevel(const ProofReport& report, const EditLevel& edit) { return report.tiles == edit.level.tiles; }

std::string NotFinishableText(const ProofReport& report) {
    // Short enough for the status bar beside the palette; the cells are
    // framed red in the level.
    if (report.marked.empty()) {
        // Room: 530 editor-small
        if (report.outOfReach) return Tr("NICHT schaffbar: unerreichbar (sofort bewiesen)");
        // Room: 530 editor-small
        return FillIn(Tr("NICHT schaffbar: nie erreicht (%s s)"), {DecimalText(report.seconds, 1)});
    }
    // Only the first marked cell is named. Its index is row-major: column 5, row 2 is at 2 *
    // kPlayColumns + 5. A cell past the end of the tiles counts as not collectible.
    const CellPosition first = report.marked.front();
    const size_t at = size_t(first.row) * kPlayColumns + size_t(first.column);
    const bool present = at < report.tiles.size() && IsCollectible(report.tiles[at]);
    const std::string column = std::to_string(first.column), row = std::to_string(first.row);
    // What was never reached, named as the sentences below take it.
    std::string what;
    // Route proofs mark only unreached presents or the exit, so a marked cell that is not
    // collectible is named as the exit.
    if (present)
        // Room: 300 editor-small
        what = FillIn(Tr("Geschenk auf Feld %d, %d"), {column, row});
    else
        // Room: 300 editor-small
        what = FillIn(Tr("Ausgang auf Feld %d, %d"), {column, row});
    // Three marked cells give the first one's name followed by "und 2 weitere".
    if (report.marked.size() > 1) {
        const size_t more = report.marked.size() - 1;
        // German says it alike for one and for more: "und 1 weitere", "und 2 weitere".
        // Room: 400 editor-small
        what = FillIn(TrCount("%s und %d weitere", "%s und %d weitere", more), {what, std::to_string(more)});
    }
    // Room: 530 editor-small
    if (report.outOfReach) return FillIn(Tr("NICHT schaffbar: %s unerreichbar (sofort bewiesen)"), {what});
    // Room: 530 editor-small
    return FillIn(Tr("NICHT schaffbar: %s nie erreicht (%s s)"), {what, DecimalText(report.seconds, 1)});
}

// "%.*f" rounds to the given number of decimals, so 12.46 with one decimal gives "12.5", which
// becomes "12,5" in French.
std::string DecimalText(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string written = text;
    // French writes a decimal comma; German and English keep the point the
    // editor has always shown.
    if (SpokenLanguage() == Language::kFrench)
        for (char& c : written)
            if (c == '.') c = ',';
    return written;
}

// The tiles are copied before anything can fail, so even a kCannotPlay report fits the level it
// was asked about. On that early return, seconds stays 0. The world is always built from seed 1.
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
        // A solve takes precedence over exhaustion. When the search stopped with neither flag set,
        // the result is kUndecided.
        report.verdict = result.solved      ? Verdict::kFinishable
                         : result.exhausted ? Verdict::kNotFinishable
                                            : Verdict::kUndecided;
        // A report keeps either a route or the unreached cells, never both.
        if (result.solved) report.route = std::move(result.route);
        else report.marked = std::move(result.unreached);
        report.outOfReach = result.outOfReach;
    } else {
        // Moves held for four frames: the whole walk frame by frame is too
        // big for a level of the game's size to check while its author waits.
        TrapCheckResult result = CheckTrapsFromWorld(world, options, kTrapCheckHoldFrames);
        report.states = result.statesSeen;
        // Traps decide the verdict only after an exhausted search. Traps found before the bound
        // are still marked below, even though the verdict is then kUndecided.
        report.verdict = !result.exhausted ? Verdict::kUndecided : result.traps.empty() ? Verdict::kNoTraps
                                                                                         : Verdict::kTraps;
        // CellOfPixel adds 15 before dividing, so a trap at x = kPlayTileSize - 15 already falls
        // in column 1.
        for (const Trap& trap : result.traps) report.marked.push_back(CellOfPixel(trap.x, trap.y));
    }
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return report;
}

void StartProof(ProofJob& job, const EditLevel& edit, ProofKind kind, const SolveOptions& options) {
    job.finished = false;
    // The level is copied into the lambda so editing can continue meanwhile. The job is captured
    // by reference, so it must outlive the thread. Assigning to a thread that is still joinable
    // calls std::terminate, so a finished job must be collected before it is started again.
    job.thread = std::thread([&job, copy = edit, kind, options]() {
        job.report = ProveLevel(copy, kind, options);
        // Set only after the report is written. CollectProof still reads the report only after
        // join.
        job.finished = true;
    });
}

// A job that was never started, or was already collected, is not joinable. A finished job that is
// waiting to be collected is not running either.
bool ProofRunning(const ProofJob& job) { return job.thread.joinable() && !job.finished; }

bool CollectProof(ProofJob& job, ProofReport& report) {
    if (!job.thread.joinable()) return false;
    // Blocks until the thread ends if it is still working.
    job.thread.join();
    report = std::move(job.report);
    // Leaves the job empty and its thread not joinable, ready for StartProof.
    job.report = ProofReport{};
    return true;
}

// files and paths are paired by index, so paths must have at least as many entries as files.
std::vector<PackProofLevel> ProvePack(const std::vector<std::string>& files, const std::vector<std::string>& paths,
                                      const SolveOptions& options, std::atomic<int>* done) {
    std::vector<PackProofLevel> levels;
    for (size_t i = 0; i < files.size(); ++i) {
        PackProofLevel level;
        level.file = files[i];
        EditLevel edit;
        if (!OpenEditLevel(paths[i], edit, level.error)) {
            level.verdict = Verdict::kCannotPlay;
        } else {
            level.levelName = edit.level.header.levelName;
            ProofReport report = ProveLevel(edit, ProofKind::kRoute, options);
            level.verdict = report.verdict;
            // The frame count is the route's length. Every verdict other than finishable records
            // 0.
            level.frames = report.verdict == Verdict::kFinishable ? int(report.route.size()) : 0;
            level.seconds = report.seconds;
            level.error = report.error;
        }
        levels.push_back(std::move(level));
        // Counted for each level, whether it opened or not, so done reaches files.size() when the
        // loop ends.
        if (done) ++*done;
    }
    return levels;
}

void StartPackProof(PackProofJob& job, const std::vector<std::string>& files, const std::vector<std::string>& paths,
                    const SolveOptions& options) {
    job.finished = false;
    // Reset before the thread starts, so a progress display starts again from 0.
    job.done = 0;
    job.thread = std::thread([&job, files, paths, options]() {
        job.levels = ProvePack(files, paths, options, &job.done);
        job.finished = true;
    });
}

bool PackProofRunning(const PackProofJob& job) { return job.thread.joinable() && !job.finished; }

bool CollectPackProof(PackProofJob& job, std::vector<PackProofLevel>& levels) {
    if (!job.thread.joinable()) return false;
    job.thread.join();
    levels = std::move(job.levels);
    job.levels.clear();
    return true;
}

void TakePackProofs(LevelPack& pack, const std::vector<PackProofLevel>& levels) {
    for (const PackProofLevel& level : levels) {
        // Every proven level's old entry is erased first, so a level that is now undecided or
        // unplayable loses its stale frame count. Levels not in the list keep their entries.
        pack.proofFrames.erase(level.file);
        if (level.verdict == Verdict::kFinishable && level.frames > 0) pack.proofFrames[level.file] = level.frames;
    }
}
