#include "tools/solver.h"

#include <algorithm>
#include <array>
#include <queue>
#include <unordered_map>

namespace {

// ---------------------------------------------------------------------------
// The cells that play can change: snow bridges, presents, turning bowls and
// the exit marker. Everything else in the grid stays as loaded, so a state
// only has to carry these codes.

struct CellRef {
    int column;
    int row;
};

bool ChangesInPlay(int code) {
    return IsCrumbling(code) || IsCollectible(code) || (code >= 233 && code <= 235) || code == kExitCode;
}

// One grid's worth of changing cells, interned: most states share a handful.
struct CellStates {
    std::vector<CellRef> cells;
    std::vector<std::string> codes;  // one byte per cell, by id
    std::vector<int> presentsLeft;   // by id
    std::unordered_map<std::string, int> ids;
    std::vector<int> presentSlots;   // indices into cells that hold presents at the start
};

std::string ReadChangingCells(const CellStates& states) {
    std::string codes(states.cells.size(), '\0');
    for (size_t i = 0; i < states.cells.size(); ++i)
        codes[i] = char(uint8_t(CellCode(states.cells[i].column, states.cells[i].row)));
    return codes;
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

PackedState Pack(int cellsId) {
    PackedState s;
    s.a = uint64_t(uint16_t(player.x)) | uint64_t(uint16_t(player.y)) << 16 |
          uint64_t(uint16_t(player.prevX)) << 32 | uint64_t(uint16_t(player.prevY)) << 48;
    uint8_t flags = (player.rising ? kRising : 0) | (player.canJump ? kCanJump : 0) |
                    (player.facingRight ? kFacingRight : 0) | (player.dying ? kDying : 0) |
                    (gameState.exitOpen ? kExitOpen : 0);
    uint8_t phase = uint8_t(counters.phase3 | counters.halfPhase << 2 | counters.iceTimer << 3);
    s.b = uint64_t(uint8_t(player.vy)) | uint64_t(uint8_t(player.slide)) << 8 |
          uint64_t(uint8_t(player.fling)) << 16 | uint64_t(flags) << 24 | uint64_t(phase) << 32 |
          uint64_t(uint32_t(cellsId)) << 40;
    return s;
}

int CellsIdOf(const PackedState& s) { return int(s.b >> 40); }

void Unpack(const PackedState& s, const CellStates& states, const WorldSnapshot& start) {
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
        SetTile(states.cells[i].column, states.cells[i].row - 1, uint8_t(codes[i]));
    int collected = start.gameState.presentsLeft - states.presentsLeft[size_t(id)];
    gameState.presentsLeft = states.presentsLeft[size_t(id)];
    gameState.score = start.gameState.score + 10 * collected;
    gameState.exitOpen = flags & kExitOpen;
    // Sparkles and bursts never steer play; keeping their lists empty keeps
    // every step cheap.
    effects.sparkles.clear();
    effects.bursts.clear();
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

CostField CostTo(CellRef target) {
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
        if (cell != start && !Passable(CellCode(column, row))) continue;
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

WorldSnapshot TakeWorldSnapshot() { return WorldSnapshot{player, counters, gameState, effects, tileGrid}; }

void RestoreWorldSnapshot(const WorldSnapshot& snapshot) {
    player = snapshot.player;
    counters = snapshot.counters;
    gameState = snapshot.gameState;
    effects = snapshot.effects;
    tileGrid = snapshot.tileGrid;
}

StepEnd PlayRoute(const std::vector<PlayKeys>& route, int& framesRun) {
    WorldSnapshot start = TakeWorldSnapshot();
    StepEnd end = StepEnd::kRunning;
    framesRun = 0;
    for (const PlayKeys& keys : route) {
        ++framesRun;
        end = StepWorld(keys, false).end;
        if (end != StepEnd::kRunning) break;
    }
    RestoreWorldSnapshot(start);
    return end;
}

SolveResult SolveFromCurrentWorld(const SolveOptions& options) {
    SolveResult result;
    const WorldSnapshot start = TakeWorldSnapshot();

    CellStates states;
    Guide guide;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            int code = CellCode(column, row);
            if (!ChangesInPlay(code) && !(column == gameState.exitCell.column && row == gameState.exitCell.row))
                continue;
            if (IsCollectible(code)) {
                states.presentSlots.push_back(int(states.cells.size()));
                guide.targets.push_back({column, row});
            }
            states.cells.push_back({column, row});
        }
    guide.targets.push_back({gameState.exitCell.column, gameState.exitCell.row});
    for (const CellRef& target : guide.targets) guide.fields.push_back(CostTo(target));
    guide.between.assign(guide.targets.size(), std::vector<int>(guide.targets.size(), 0));
    for (size_t i = 0; i < guide.targets.size(); ++i)
        for (size_t j = 0; j < guide.targets.size(); ++j)
            guide.between[i][j] =
                guide.fields[j][size_t(guide.targets[i].row * kColumns + guide.targets[i].column)];

    effects.sparkles.clear();
    effects.bursts.clear();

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
    // state that looks closer.
    struct OpenEntry {
        int64_t priority;
        int32_t estimate;
        int32_t node;
        bool operator>(const OpenEntry& other) const {
            if (priority != other.priority) return priority > other.priority;
            return estimate > other.estimate;
        }
    };
    std::priority_queue<OpenEntry, std::vector<OpenEntry>, std::greater<OpenEntry>> open;

    int startCells = InternCells(states, ReadChangingCells(states), gameState.presentsLeft);
    Node first{Pack(startCells), -1, 0, 0};
    nodes.push_back(first);
    slotOf(first.state) = 0;
    table.used = 1;
    int startEstimate = Estimate(guide, states, startCells, player.x, player.y);
    open.push({int64_t(options.greed) * startEstimate, startEstimate, 0});

    int32_t goalParent = -1;
    uint8_t goalKeys = 0;
    bool capped = false;
    while (!open.empty() && goalParent < 0) {
        int32_t current = open.top().node;
        open.pop();
        ++result.statesExpanded;
        const Node node = nodes[size_t(current)];
        Unpack(node.state, states, start);
        // Standing means floor right under Santa's middle now, not merely a
        // landing last frame: walking into a block wall while falling also
        // counts as a landing (the feet probe looks after the walk step), and
        // the jump that follows is as much a mid-air jump as any other.
        const bool standing = player.vy == 0 && player.canJump && !player.rising && player.y >= 1 &&
                              IsFloor(TileAtPixel(player.x - 16, player.y + 32, 0, 0));
        const bool mayJump = player.canJump && !player.rising && (options.midairJump || standing);
        static const uint8_t kWithJump[] = {0, 1, 2, 4, 5, 6};
        static const uint8_t kWithoutJump[] = {0, 1, 2};
        const uint8_t* choices = mayJump ? kWithJump : kWithoutJump;
        int choiceCount = mayJump ? 6 : 3;
        for (int k = 0; k < choiceCount; ++k) {
            if (k > 0) Unpack(node.state, states, start);
            uint8_t keys = choices[k];
            StepResult step = StepWorld(KeysOf(keys), false);
            if (step.end == StepEnd::kCompleted) {
                if (gameState.presentsLeft <= 0) {
                    goalParent = current;
                    goalKeys = keys;
                    break;
                }
                continue;
            }
            if (step.end == StepEnd::kFellOut || player.dying) continue;
            if (!options.bowls && player.vy <= -30) continue;  // a bowl fired this frame

            int cellsId = CellsIdOf(node.state);
            std::string codes = ReadChangingCells(states);
            if (codes != states.codes[size_t(cellsId)]) cellsId = InternCells(states, codes, gameState.presentsLeft);
            PackedState child = Pack(cellsId);
            int32_t& slot = slotOf(child);
            if (slot >= 0) continue;
            if (int64_t(nodes.size()) >= options.maxStates) {
                capped = true;
                continue;
            }
            slot = int32_t(nodes.size());
            nodes.push_back(Node{child, current, node.frames + 1, keys});
            if (++table.used * 2 > table.slots.size()) grow();
            int estimate = Estimate(guide, states, cellsId, player.x, player.y);
            open.push({int64_t(node.frames + 1) + int64_t(options.greed) * estimate, estimate,
                       int32_t(nodes.size() - 1)});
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
    RestoreWorldSnapshot(start);

    // The search restored states from their packed form; play the route once
    // more from the real start to be sure it holds.
    if (!result.route.empty()) {
        int frames = 0;
        StepEnd end = PlayRoute(result.route, frames);
        result.solved = end == StepEnd::kCompleted && frames == int(result.route.size());
        if (!result.solved) result.note = "the route found does not replay to the exit";
    }
    return result;
}
