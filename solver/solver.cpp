#include "solver/solver.h"

#include <algorithm>
#include <array>
#include <barrier>
#include <functional>
#include <queue>
#include <thread>
#include <unordered_map>

#include "playfield/tile_codes.h"
#include "solver/reach.h"

namespace {

// ---------------------------------------------------------------------------
// The cells that play can change (ChangesInPlay in tile_codes.h). Everything
// else in the grid stays as loaded, so a state only has to carry these codes.

struct CellRef {
    int column;
    int row;
};

// One grid's worth of changing cells, interned: most states share a handful.
struct CellStates {
    std::vector<CellRef> cells;
    std::vector<std::string> codes;  // one byte per cell, by id
    std::vector<int> presentsLeft;   // by id
    std::unordered_map<std::string, int> ids;
    std::vector<int> presentSlots;   // indices into cells that hold presents at the start
};

std::string ReadChangingCells(const CellStates& states, const World& world) {
    std::string codes(states.cells.size(), '\0');
    for (size_t i = 0; i < states.cells.size(); ++i)
        codes[i] = char(uint8_t(CellCode(world.grid, states.cells[i].column, states.cells[i].row)));
    return codes;
}

bool SameChangingCells(const CellStates& states, const World& world, const std::string& codes) {
    for (size_t i = 0; i < states.cells.size(); ++i)
        if (char(uint8_t(CellCode(world.grid, states.cells[i].column, states.cells[i].row))) != codes[i])
            return false;
    return true;
}

int InternCells(CellStates& states, const std::string& codes, int presentsLeft) {
    auto found = states.ids.find(codes);
    if (found != states.ids.end()) return found->second;
    int id = int(states.codes.size());
    states.codes.push_back(codes);
    states.presentsLeft.push_back(presentsLeft);
    states.ids.emplace(codes, id);
    return id;
}

// ---------------------------------------------------------------------------
// A search state, packed into two words that are also its identity. The walk
// animation (walkFrame, frameX) is left out: it only chooses the picture.

struct PackedState {
    uint64_t a = 0;
    uint64_t b = 0;
    bool operator==(const PackedState& other) const { return a == other.a && b == other.b; }
};

enum : uint8_t { kRising = 1, kCanJump = 2, kFacingRight = 4, kDying = 8, kExitOpen = 16 };

PackedState Pack(const World& world, int cellsId) {
    const Player& player = world.player;
    const FrameCounters& counters = world.counters;
    PackedState s;
    s.a = uint64_t(uint16_t(player.x)) | uint64_t(uint16_t(player.y)) << 16 |
          uint64_t(uint16_t(player.prevX)) << 32 | uint64_t(uint16_t(player.prevY)) << 48;
    uint8_t flags = (player.rising ? kRising : 0) | (player.canJump ? kCanJump : 0) |
                    (player.facingRight ? kFacingRight : 0) | (player.dying ? kDying : 0) |
                    (world.progress.exitOpen ? kExitOpen : 0);
    uint8_t phase = uint8_t(counters.phase3 | counters.halfPhase << 2 | counters.iceTimer << 3);
    s.b = uint64_t(uint8_t(player.vy)) | uint64_t(uint8_t(player.slide)) << 8 |
          uint64_t(uint8_t(player.fling)) << 16 | uint64_t(flags) << 24 | uint64_t(phase) << 32 |
          uint64_t(uint32_t(cellsId)) << 40;
    return s;
}

int CellsIdOf(const PackedState& s) { return int(s.b >> 40); }
PackedState WithCellsId(PackedState s, int cellsId) {
    s.b = (s.b & ((uint64_t(1) << 40) - 1)) | uint64_t(uint32_t(cellsId)) << 40;
    return s;
}

void Unpack(const PackedState& s, const CellStates& states, World& world) {
    Player& player = world.player;
    FrameCounters& counters = world.counters;
    player.x = int16_t(s.a);
    player.y = int16_t(s.a >> 16);
    player.prevX = int16_t(s.a >> 32);
    player.prevY = int16_t(s.a >> 48);
    player.vy = int8_t(s.b);
    player.slide = int8_t(s.b >> 8);
    player.fling = int8_t(s.b >> 16);
    uint8_t flags = uint8_t(s.b >> 24);
    player.rising = flags & kRising;
    player.canJump = flags & kCanJump;
    player.facingRight = flags & kFacingRight;
    player.dying = flags & kDying;
    player.walkFrame = 0;
    player.frameX = 0;
    uint8_t phase = uint8_t(s.b >> 32);
    counters.phase3 = phase & 3;
    counters.halfPhase = (phase >> 2) & 1;
    counters.iceTimer = phase >> 3;
    int id = CellsIdOf(s);
    const std::string& codes = states.codes[size_t(id)];
    for (size_t i = 0; i < states.cells.size(); ++i)
        SetCell(world.grid, states.cells[i].column, states.cells[i].row, uint8_t(codes[i]));
    world.progress.presentsLeft = states.presentsLeft[size_t(id)];
    world.progress.exitOpen = flags & kExitOpen;
    // Sparkles and bursts never steer play; keeping their lists empty keeps
    // every step cheap.
    world.effects.sparkles.clear();
    world.effects.bursts.clear();
}

// Threads that live for one search and step a batch of states at a time:
// each takes every threads-th index of the batch; the thread that runs the
// search takes its share too. Small batches are stepped by it alone.
struct StepThreads {
    int threads = 1;
    size_t count = 0;
    std::function<void(size_t, int)> work;
    bool stop = false;
    std::barrier<> start;
    std::barrier<> done;
    std::vector<std::jthread> helpers;

    explicit StepThreads(int count) : threads(count), start(count), done(count) {
        for (int t = 1; t < threads; ++t)
            helpers.emplace_back([this, t] {
                for (;;) {
                    start.arrive_and_wait();
                    if (stop) return;
                    Share(t);
                    done.arrive_and_wait();
                }
            });
    }
    ~StepThreads() {
        stop = true;
        if (threads > 1) start.arrive_and_wait();
    }
    void Share(int thread) {
        for (size_t i = size_t(thread); i < count; i += size_t(threads)) work(i, thread);
    }
};

// Waking the helpers costs about as much as stepping a few dozen states.
constexpr size_t kWorthSharing = 48;

template <class Work>
void ForEachInParallel(StepThreads& pool, size_t count, const Work& work) {
    if (pool.threads <= 1 || count < kWorthSharing) {
        for (size_t i = 0; i < count; ++i) work(i, 0);
        return;
    }
    pool.count = count;
    pool.work = work;
    pool.start.arrive_and_wait();
    pool.Share(0);
    pool.done.arrive_and_wait();
}

// What one key choice from a state led to, worked out on a thread of its
// own and taken into the search afterwards in a fixed order.
struct Outcome {
    enum Kind : uint8_t { kChild, kCompleted, kEnded, kDropped } kind = kDropped;
    uint8_t keys = 0;
    bool cellsChanged = false;
    int presentsLeft = 0;
    int x = 0, y = 0;
    PackedState state;  // cells id still that of the state it came from
    std::string codes;  // the changing cells, when they changed
};

void NoteChild(Outcome& outcome, const CellStates& states, const World& world, const PackedState& from) {
    outcome.kind = Outcome::kChild;
    outcome.presentsLeft = world.progress.presentsLeft;
    outcome.x = world.player.x;
    outcome.y = world.player.y;
    outcome.state = Pack(world, CellsIdOf(from));
    const std::string& before = states.codes[size_t(CellsIdOf(from))];
    outcome.cellsChanged = !SameChangingCells(states, world, before);
    if (outcome.cellsChanged) outcome.codes = ReadChangingCells(states, world);
}

int CellsIdAfter(CellStates& states, const Outcome& outcome) {
    if (!outcome.cellsChanged) return CellsIdOf(outcome.state);
    return InternCells(states, outcome.codes, outcome.presentsLeft);
}

// Standing means floor right under Santa's middle now, not merely a landing
// last frame: walking into a block wall while falling also counts as a
// landing (the feet probe looks after the walk step), and the jump that
// follows is as much a mid-air jump as any other.
bool MayJump(const World& world, const SolveOptions& options) {
    const Player& player = world.player;
    const bool standing = player.vy == 0 && player.canJump && !player.rising && player.y >= 1 &&
                          IsFloor(TileAtPixel(world.grid, player.x - 16, player.y + 32, 0, 0));
    return player.canJump && !player.rising && (options.midairJump || standing);
}

// Open addressing over the packed states; the table holds node indices.
struct StateTable {
    std::vector<int32_t> slots;
    size_t used = 0;

    static uint64_t Hash(const PackedState& s) {
        uint64_t h = s.a * 0x9E3779B97F4A7C15ull ^ (s.b + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
        return h ^ (h >> 29);
    }
};

struct Node {
    PackedState state;
    int32_t parent;
    int32_t frames;
    uint8_t keys;  // bit 0 left, 1 right, 2 jump
};

PlayKeys KeysOf(uint8_t bits) {
    PlayKeys keys;
    keys.left = bits & 1;
    keys.right = bits & 2;
    keys.space = bits & 4;
    return keys;
}

// ---------------------------------------------------------------------------
// The guide: for every present and the exit, a rough cost in frames from
// each cell, found over the cells Santa can pass (no block, no hazard).
// Climbing and walking cost about a tile per eleven frames, dropping less.

constexpr int kColumns = 25;
constexpr int kRows = 19;
constexpr int kFar = 1 << 20;

using CostField = std::array<int, kColumns * kRows>;

bool Passable(int code) { return !IsBlock(code) && !IsHazard(code); }

CostField CostTo(const TileGrid& grid, CellRef target) {
    CostField cost;
    cost.fill(kFar);
    using Entry = std::pair<int, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    int start = target.row * kColumns + target.column;
    cost[size_t(start)] = 0;
    open.push({0, start});
    while (!open.empty()) {
        auto [c, cell] = open.top();
        open.pop();
        if (c != cost[size_t(cell)]) continue;
        int column = cell % kColumns, row = cell / kColumns;
        // Santa could step from the neighbour into this cell only if it is passable.
        if (cell != start && !Passable(CellCode(grid, column, row))) continue;
        const int dc[4] = {-1, 1, 0, 0};
        const int dr[4] = {0, 0, -1, 1};
        for (int k = 0; k < 4; ++k) {
            int nc = column + dc[k], nr = row + dr[k];
            if (nc < 0 || nr < 0 || nc >= kColumns || nr >= kRows) continue;
            // The neighbour moves into this cell: upward when it lies below.
            int step = dr[k] == 1 ? 11 : dr[k] == -1 ? 4 : 11;
            int next = nr * kColumns + nc;
            if (c + step < cost[size_t(next)]) {
                cost[size_t(next)] = c + step;
                open.push({c + step, next});
            }
        }
    }
    return cost;
}

struct Guide {
    std::vector<CellRef> targets;  // presents at the start, in cell-slot order, then the exit
    std::vector<CostField> fields;
    std::vector<std::vector<int>> between;  // between[i][j]: from target i to target j
};

int FieldAt(const CostField& field, int x, int y) {
    int column = std::clamp((x + 16) >> 5, 0, kColumns - 1);
    int row = std::clamp((y + 16) >> 5, 0, kRows - 1);
    return field[size_t(row * kColumns + column)];
}

// Frames still to go, guessed: the nearest present first, then always the
// nearest one left, then the exit.
int Estimate(const Guide& guide, const CellStates& states, int cellsId, int x, int y) {
    const std::string& codes = states.codes[size_t(cellsId)];
    int left[16];
    int count = 0;
    for (size_t p = 0; p < states.presentSlots.size() && count < 16; ++p)
        if (IsCollectible(uint8_t(codes[size_t(states.presentSlots[p])]))) left[count++] = int(p);
    int exitTarget = int(guide.targets.size()) - 1;
    if (count == 0) return FieldAt(guide.fields[size_t(exitTarget)], x, y);
    int best = 0, bestCost = kFar * 2;
    for (int i = 0; i < count; ++i) {
        int c = FieldAt(guide.fields[size_t(left[i])], x, y);
        if (c < bestCost) bestCost = c, best = i;
    }
    int total = bestCost;
    int at = left[best];
    left[best] = left[--count];
    while (count > 0) {
        int nearest = 0;
        for (int i = 1; i < count; ++i)
            if (guide.between[size_t(at)][size_t(left[i])] < guide.between[size_t(at)][size_t(left[nearest])])
                nearest = i;
        total += guide.between[size_t(at)][size_t(left[nearest])];
        at = left[nearest];
        left[nearest] = left[--count];
    }
    return total + guide.between[size_t(at)][size_t(exitTarget)];
}

}  // namespace

int SearchThreads(const SolveOptions& options) {
    if (options.threads > 0) return options.threads;
    return std::max(1, int(std::thread::hardware_concurrency()));
}

StepEnd PlayRoute(const World& start, const std::vector<PlayKeys>& route, int& framesRun) {
    World world = start;
    StepEnd end = StepEnd::kRunning;
    framesRun = 0;
    for (const PlayKeys& keys : route) {
        ++framesRun;
        end = StepWorld(world, keys).end;
        if (end != StepEnd::kRunning) break;
    }
    return end;
}

namespace {

// The cells that can change, from the world's grid; presents also become
// targets of the guide. The exit's cell is one of them even without a
// marker: a level that has none gets its star at cell (0, 0).
CellStates ChangingCellsOf(const World& world, std::vector<CellRef>* presents) {
    CellStates states;
    const CellPosition exit = world.progress.exitCell;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            int code = CellCode(world.grid, column, row);
            if (!ChangesInPlay(code) && !(column == exit.column && row == exit.row)) continue;
            if (IsCollectible(code)) {
                states.presentSlots.push_back(int(states.cells.size()));
                if (presents) presents->push_back({column, row});
            }
            states.cells.push_back({column, row});
        }
    return states;
}

// The presents whose cell kept its code in every cell state the search met;
// with every present taken somewhere, the exit is what was not reached.
std::vector<CellPosition> UnreachedTargets(const CellStates& states, int startCells, CellPosition exit) {
    std::vector<CellPosition> unreached;
    const std::string& first = states.codes[size_t(startCells)];
    for (int slot : states.presentSlots) {
        bool taken = false;
        for (const std::string& codes : states.codes)
            if (codes[size_t(slot)] != first[size_t(slot)]) {
                taken = true;
                break;
            }
        if (!taken) unreached.push_back({states.cells[size_t(slot)].column, states.cells[size_t(slot)].row});
    }
    if (unreached.empty()) unreached.push_back(exit);
    return unreached;
}

// A thread's own copy of the world, its effect lists emptied: sparkles and
// bursts never steer play, and empty lists keep every step cheap.
std::vector<World> WorldsForThreads(const World& start, int threads) {
    World quiet = start;
    quiet.effects.sparkles.clear();
    quiet.effects.bursts.clear();
    return std::vector<World>(size_t(threads), quiet);
}

// The most states stepped in parallel at once. A fixed number, whatever the
// threads, so a search runs the same on any machine. The walk of every
// state takes states in the order it found them whatever the batch, so it
// can take many more at a time.
constexpr size_t kBatch = 256;
constexpr size_t kWalkBatch = 8192;

}  // namespace

SolveResult SolveFromWorld(const World& start, const SolveOptions& options) {
    SolveResult result;
    // A present walled in or out of every jump's reach would otherwise cost
    // the whole bound of states to learn nothing more.
    result.unreached = TargetsOutOfReach(start);
    if (!result.unreached.empty()) {
        result.exhausted = true;
        result.outOfReach = true;
        return result;
    }
    const int threads = SearchThreads(options);
    std::vector<World> worlds = WorldsForThreads(start, threads);
    StepThreads pool(threads);

    Guide guide;
    CellStates states = ChangingCellsOf(start, &guide.targets);
    guide.targets.push_back({start.progress.exitCell.column, start.progress.exitCell.row});
    for (const CellRef& target : guide.targets) guide.fields.push_back(CostTo(start.grid, target));
    guide.between.assign(guide.targets.size(), std::vector<int>(guide.targets.size(), 0));
    for (size_t i = 0; i < guide.targets.size(); ++i)
        for (size_t j = 0; j < guide.targets.size(); ++j)
            guide.between[i][j] =
                guide.fields[j][size_t(guide.targets[i].row * kColumns + guide.targets[i].column)];

    std::vector<Node> nodes;
    StateTable table;
    table.slots.assign(size_t(1) << 20, -1);
    auto slotOf = [&](const PackedState& s) -> int32_t& {
        size_t mask = table.slots.size() - 1;
        size_t i = StateTable::Hash(s) & mask;
        while (table.slots[i] >= 0 && !(nodes[size_t(table.slots[i])].state == s)) i = (i + 1) & mask;
        return table.slots[i];
    };
    auto grow = [&]() {
        std::vector<int32_t> old;
        old.swap(table.slots);
        table.slots.assign(old.size() * 2, -1);
        for (int32_t index : old)
            if (index >= 0) slotOf(nodes[size_t(index)].state) = index;
    };

    // Best first on frames so far plus the weighted guess; ties go to the
    // state that looks closer, then to the older state.
    struct OpenEntry {
        int64_t priority;
        int32_t estimate;
        int32_t node;
        bool operator>(const OpenEntry& other) const {
            if (priority != other.priority) return priority > other.priority;
            if (estimate != other.estimate) return estimate > other.estimate;
            return node > other.node;
        }
    };
    std::priority_queue<OpenEntry, std::vector<OpenEntry>, std::greater<OpenEntry>> open;

    int startCells = InternCells(states, ReadChangingCells(states, start), start.progress.presentsLeft);
    Node first{Pack(start, startCells), -1, 0, 0};
    nodes.push_back(first);
    slotOf(first.state) = 0;
    table.used = 1;
    int startEstimate = Estimate(guide, states, startCells, start.player.x, start.player.y);
    open.push({int64_t(options.greed) * startEstimate, startEstimate, 0});

    int32_t goalParent = -1;
    uint8_t goalKeys = 0;
    bool capped = false;
    std::vector<int32_t> batch;
    std::vector<std::array<Outcome, 6>> outcomes;
    while (!open.empty() && goalParent < 0) {
        // The states that tie for best are expanded together; which of them
        // the search takes first was never a matter of priority.
        batch.clear();
        const int64_t best = open.top().priority;
        while (!open.empty() && open.top().priority == best && batch.size() < kBatch) {
            batch.push_back(open.top().node);
            open.pop();
        }
        outcomes.assign(batch.size(), {});
        ForEachInParallel(pool, batch.size(), [&](size_t b, int thread) {
            World& world = worlds[size_t(thread)];
            const PackedState from = nodes[size_t(batch[b])].state;
            Unpack(from, states, world);
            static const uint8_t kWithJump[] = {0, 1, 2, 4, 5, 6};
            static const uint8_t kWithoutJump[] = {0, 1, 2};
            const bool mayJump = MayJump(world, options);
            const uint8_t* choices = mayJump ? kWithJump : kWithoutJump;
            int choiceCount = mayJump ? 6 : 3;
            for (int k = 0; k < choiceCount; ++k) {
                if (k > 0) Unpack(from, states, world);
                Outcome& outcome = outcomes[b][size_t(k)];
                outcome.keys = choices[k];
                StepResult step = StepWorld(world, KeysOf(outcome.keys));
                if (step.end == StepEnd::kCompleted) {
                    outcome.kind = world.progress.presentsLeft <= 0 ? Outcome::kCompleted : Outcome::kDropped;
                    continue;
                }
                if (step.end == StepEnd::kFellOut || world.player.dying) continue;
                if (!options.bowls && world.player.vy <= -30) continue;  // a bowl fired this frame
                NoteChild(outcome, states, world, from);
            }
        });
        // Taken in the order the states left the open list, as one thread would.
        for (size_t b = 0; b < batch.size() && goalParent < 0; ++b) {
            ++result.statesExpanded;
            const int32_t current = batch[b];
            const int32_t frames = nodes[size_t(current)].frames;
            for (const Outcome& outcome : outcomes[b]) {
                if (outcome.kind == Outcome::kCompleted) {
                    goalParent = current;
                    goalKeys = outcome.keys;
                    break;
                }
                if (outcome.kind != Outcome::kChild) continue;
                int cellsId = CellsIdAfter(states, outcome);
                PackedState child = WithCellsId(outcome.state, cellsId);
                int32_t& slot = slotOf(child);
                if (slot >= 0) continue;
                if (int64_t(nodes.size()) >= options.maxStates) {
                    capped = true;
                    continue;
                }
                slot = int32_t(nodes.size());
                nodes.push_back(Node{child, current, frames + 1, outcome.keys});
                if (++table.used * 2 > table.slots.size()) grow();
                int estimate = Estimate(guide, states, cellsId, outcome.x, outcome.y);
                open.push({int64_t(frames + 1) + int64_t(options.greed) * estimate, estimate,
                           int32_t(nodes.size() - 1)});
            }
        }
    }
    result.statesSeen = int64_t(nodes.size());
    result.exhausted = goalParent < 0 && !capped;

    if (goalParent >= 0) {
        std::vector<PlayKeys> reversed{KeysOf(goalKeys)};
        for (int32_t at = goalParent; nodes[size_t(at)].parent >= 0; at = nodes[size_t(at)].parent)
            reversed.push_back(KeysOf(nodes[size_t(at)].keys));
        result.route.assign(reversed.rbegin(), reversed.rend());
    }

    if (goalParent < 0) result.unreached = UnreachedTargets(states, startCells, start.progress.exitCell);

    // The search restored states from their packed form; play the route once
    // more from the real start to be sure it holds.
    if (!result.route.empty()) {
        int frames = 0;
        StepEnd end = PlayRoute(start, result.route, frames);
        result.solved = end == StepEnd::kCompleted && frames == int(result.route.size());
        if (!result.solved) result.note = "the route found does not replay to the exit";
    }
    return result;
}

// ---------------------------------------------------------------------------
// The trap check. A breadth-first walk over every reachable state records
// each move; a walk backwards over those moves from the states that end the
// level (the exit, a fall, Santa starting to die) marks every state that can
// still get out. The rest are traps.

namespace {

// What a move from a state led to, when it was not another state.
constexpr int32_t kEnds = -1;       // completed, fell out or began dying: a way out
constexpr int32_t kNotKept = -2;    // a new state beyond maxStates: taken as a way out

struct TrapGraph {
    std::vector<PackedState> states;
    std::vector<int32_t> parent;
    std::vector<uint8_t> keys;
    std::vector<int64_t> firstMove;  // per expanded state, into moves; one extra at the end
    std::vector<int32_t> moves;      // target state, kEnds or kNotKept
};

int32_t FindRoot(std::vector<int32_t>& root, int32_t at) {
    while (root[size_t(at)] != at) {
        root[size_t(at)] = root[size_t(root[size_t(at)])];
        at = root[size_t(at)];
    }
    return at;
}

}  // namespace

TrapCheckResult CheckTrapsFromWorld(const World& start, const SolveOptions& options, int holdFrames, int maxTraps) {
    TrapCheckResult result;
    const int threads = SearchThreads(options);
    std::vector<World> worlds = WorldsForThreads(start, threads);
    StepThreads pool(threads);
    CellStates cells = ChangingCellsOf(start, nullptr);

    // Counters and pushes that nothing in this level reads are set to 0 in
    // every state, which folds states that can only play out alike: the ice
    // push and its timer without ice; the frame phases without snow bridges
    // and bowls (the half phase paces the bridges and is itself paced by the
    // third phase, which otherwise only paces the fling's decay and the walk
    // picture).
    bool ice = false, bridges = false, bowls = false;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            int code = CellCode(start.grid, column, row);
            ice = ice || IsIce(code);
            bridges = bridges || IsCrumbling(code);
            bowls = bowls || IsLauncher(code);
        }
    auto fold = [&](World& world) {
        if (!ice) world.player.slide = 0, world.counters.iceTimer = 0;
        if (!bridges && !bowls) world.counters.halfPhase = 0;
        if (!bridges && !bowls) world.counters.phase3 = 0;
    };
    holdFrames = std::max(holdFrames, 1);

    TrapGraph graph;
    std::vector<int32_t> slots(size_t(1) << 20, -1);
    auto slotOf = [&](const PackedState& s) -> int32_t& {
        size_t mask = slots.size() - 1;
        size_t i = StateTable::Hash(s) & mask;
        while (slots[i] >= 0 && !(graph.states[size_t(slots[i])] == s)) i = (i + 1) & mask;
        return slots[i];
    };
    auto grow = [&]() {
        std::vector<int32_t> old;
        old.swap(slots);
        slots.assign(old.size() * 2, -1);
        for (int32_t index : old)
            if (index >= 0) slotOf(graph.states[size_t(index)]) = index;
    };

    {
        World& first = worlds[0];
        fold(first);
        int startCells = InternCells(cells, ReadChangingCells(cells, first), first.progress.presentsLeft);
        graph.states.push_back(Pack(first, startCells));
    }
    graph.parent.push_back(-1);
    graph.keys.push_back(0);
    slotOf(graph.states[0]) = 0;

    // Every combination of the three keys, both arrows together included:
    // that turns Santa to the left without moving him. The jump key is left
    // out while it could not start a jump (the game ignores it then), and
    // without the mid-air jump it only counts in frames that begin on floor.
    static const uint8_t kWithJump[] = {0, 1, 2, 3, 4, 5, 6, 7};
    static const uint8_t kWithoutJump[] = {0, 1, 2, 3};
    bool capped = false;
    std::vector<std::array<Outcome, 8>> outcomes;
    // Breadth first, a batch of states at a time; the moves are taken in the
    // order one thread would make them, so the graph is the same on any machine.
    for (size_t begin = 0; begin < graph.states.size();) {
        const size_t end = std::min(graph.states.size(), begin + kWalkBatch);
        outcomes.assign(end - begin, {});
        ForEachInParallel(pool, end - begin, [&](size_t b, int thread) {
            World& world = worlds[size_t(thread)];
            const PackedState here = graph.states[begin + b];
            Unpack(here, cells, world);
            const bool mayJump = MayJump(world, options);
            const uint8_t* choices = mayJump ? kWithJump : kWithoutJump;
            int choiceCount = mayJump ? 8 : 4;
            for (int k = 0; k < choiceCount; ++k) {
                if (k > 0) Unpack(here, cells, world);
                Outcome& outcome = outcomes[b][size_t(k)];
                outcome.keys = choices[k];
                // The arrows are held for the whole move, the jump key
                // pressed in its first frame only.
                bool ended = false, fired = false;
                for (int frame = 0; frame < holdFrames && !ended; ++frame) {
                    StepResult step = StepWorld(world, KeysOf(frame == 0 ? outcome.keys : uint8_t(outcome.keys & 3)));
                    if (step.end != StepEnd::kRunning) {
                        if (step.end == StepEnd::kCompleted && world.progress.presentsLeft <= 0)
                            outcome.kind = Outcome::kCompleted;
                        ended = true;
                    } else if (world.player.dying) {
                        ended = true;
                    } else if (!options.bowls && world.player.vy <= -30) {
                        fired = true;  // a bowl fired: not a move we allow
                        break;
                    }
                }
                if (fired) continue;
                if (ended) {
                    if (outcome.kind != Outcome::kCompleted) outcome.kind = Outcome::kEnded;
                    continue;
                }
                fold(world);
                NoteChild(outcome, cells, world, here);
            }
        });
        for (size_t b = 0; b < end - begin; ++b) {
            const size_t current = begin + b;
            graph.firstMove.push_back(int64_t(graph.moves.size()));
            for (const Outcome& outcome : outcomes[b]) {
                if (outcome.kind == Outcome::kDropped) continue;
                if (outcome.kind == Outcome::kCompleted || outcome.kind == Outcome::kEnded) {
                    if (outcome.kind == Outcome::kCompleted) result.completable = true;
                    graph.moves.push_back(kEnds);
                    continue;
                }
                PackedState child = WithCellsId(outcome.state, CellsIdAfter(cells, outcome));
                int32_t& slot = slotOf(child);
                int32_t target = slot;
                if (target < 0) {
                    if (int64_t(graph.states.size()) >= options.maxStates) {
                        capped = true;
                        graph.moves.push_back(kNotKept);
                        continue;
                    }
                    target = slot = int32_t(graph.states.size());
                    graph.states.push_back(child);
                    graph.parent.push_back(int32_t(current));
                    graph.keys.push_back(outcome.keys);
                    if (graph.states.size() * 2 > slots.size()) grow();
                }
                graph.moves.push_back(target);
            }
        }
        begin = end;
    }
    graph.firstMove.push_back(int64_t(graph.moves.size()));
    slots.clear();
    slots.shrink_to_fit();
    const size_t count = graph.states.size();
    result.statesSeen = int64_t(count);
    result.moves = int64_t(graph.moves.size());
    result.exhausted = !capped;

    // Backwards: the moves into each state, then spread "can get out" from
    // every state with a move that ends the level or the life.
    std::vector<int64_t> firstIn(count + 1, 0);
    for (int32_t target : graph.moves)
        if (target >= 0) ++firstIn[size_t(target) + 1];
    for (size_t i = 0; i < count; ++i) firstIn[i + 1] += firstIn[i];
    std::vector<int32_t> from(static_cast<size_t>(firstIn[count]));
    {
        std::vector<int64_t> fill(firstIn.begin(), firstIn.end() - 1);
        for (size_t s = 0; s < count; ++s)
            for (int64_t m = graph.firstMove[s]; m < graph.firstMove[s + 1]; ++m)
                if (graph.moves[size_t(m)] >= 0) from[size_t(fill[size_t(graph.moves[size_t(m)])]++)] = int32_t(s);
    }
    std::vector<uint8_t> canLeave(count, 0);
    std::vector<int32_t> queue;
    queue.reserve(count);
    for (size_t s = 0; s < count; ++s)
        for (int64_t m = graph.firstMove[s]; m < graph.firstMove[s + 1]; ++m)
            if (graph.moves[size_t(m)] < 0) {
                canLeave[s] = 1;
                queue.push_back(int32_t(s));
                break;
            }
    for (size_t head = 0; head < queue.size(); ++head) {
        int32_t s = queue[head];
        for (int64_t i = firstIn[size_t(s)]; i < firstIn[size_t(s) + 1]; ++i) {
            int32_t before = from[size_t(i)];
            if (!canLeave[size_t(before)]) {
                canLeave[size_t(before)] = 1;
                queue.push_back(before);
            }
        }
    }
    from.clear();
    from.shrink_to_fit();

    // Group the trapped states by the moves between them; each group is told
    // by its state nearest the start (the walk was breadth first).
    std::vector<int32_t> root(count, -1);
    for (size_t s = 0; s < count; ++s)
        if (!canLeave[s]) root[s] = int32_t(s), ++result.trapStates;
    for (size_t s = 0; s < count; ++s) {
        if (canLeave[s]) continue;
        for (int64_t m = graph.firstMove[s]; m < graph.firstMove[s + 1]; ++m) {
            int32_t target = graph.moves[size_t(m)];
            if (target < 0 || canLeave[size_t(target)]) continue;
            int32_t a = FindRoot(root, int32_t(s)), b = FindRoot(root, target);
            if (a != b) root[size_t(std::max(a, b))] = std::min(a, b);
        }
    }
    std::vector<int64_t> groupSize(count, 0);
    for (size_t s = 0; s < count; ++s)
        if (!canLeave[s] && ++groupSize[size_t(FindRoot(root, int32_t(s)))] == 1) ++result.trapGroups;
    for (size_t s = 0; s < count && int(result.traps.size()) < maxTraps; ++s) {
        if (canLeave[s] || root[s] != int32_t(s)) continue;
        Trap trap;
        const PackedState& state = graph.states[s];
        trap.x = int16_t(state.a);
        trap.y = int16_t(state.a >> 16);
        trap.presentsCollected = start.progress.presentsLeft - cells.presentsLeft[size_t(CellsIdOf(state))];
        trap.states = groupSize[s];
        for (int32_t at = int32_t(s); graph.parent[size_t(at)] >= 0; at = graph.parent[size_t(at)])
            for (int frame = holdFrames - 1; frame >= 0; --frame)
                trap.route.push_back(KeysOf(frame == 0 ? graph.keys[size_t(at)] : uint8_t(graph.keys[size_t(at)] & 3)));
        std::reverse(trap.route.begin(), trap.route.end());
        result.traps.push_back(std::move(trap));
    }
    return result;
}
