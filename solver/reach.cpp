#include "solver/reach.h"

#include <algorithm>
#include <climits>

#include "playfield/tile_codes.h"

namespace {

// Santa's body is read at one point, one cell; in a frame that point moves
// less than a cell each way (falls at 15 pixels a frame, jumps at 16, walks,
// slides and drifts at most 23 sideways), so from frame to frame it goes
// to one of the eight cells around. Rock stops it; nothing else does here.

// A jump rises 16 + 14 + ... + 2 = 72 pixels: from standing on the floor of a
// row into the third row above.
constexpr int kJumpRows = 3;
// A flame bowl's throw rises 40 + 38 + ... + 2 = 420 pixels.
constexpr int kThrowRows = 14;
// Its first four frames rise more than a cell each (148 pixels in all) while
// drifting at most 4 x 23 pixels: through a ceiling of rock, into any cell
// of this box above the bowl.
constexpr int kThroughRockRows = 6;
constexpr int kThroughRockColumns = 4;
// Dying, Santa flies up at 26 pixels a frame, slowing by two, then falls
// through everything, walking 3 pixels a frame and drifting with a throw's
// fling, until he is out of the level.
constexpr int kDyingLeap = -26;

constexpr int kNotReached = INT_MAX;

int RowOfPixel(int y) { return y >> 5; }  // rounded down, above the top row too

struct Flood {
    Flood(const TileGrid& grid, CellPosition exit) : grid(grid), exit(exit) {}
    const TileGrid& grid;
    CellPosition exit;
    // By cell: the highest row Santa may still rise to from there, the
    // lowest number any way in gave; kNotReached where none came.
    std::vector<int> top = std::vector<int>(size_t(kPlayColumns * kReachRows), kNotReached);
    std::vector<int> work;
    std::vector<int> hit;  // cells from which Santa may be hit and die
    SantaReach reach;
};

int Code(const Flood& flood, int column, int row) { return CellCode(flood.grid, column, row); }

// Rock stops Santa's body. The exit's cell becomes the star when it opens,
// whatever it held.
bool BodyMayBe(const Flood& flood, int column, int row) {
    if (column == flood.exit.column && row == flood.exit.row) return true;
    return !IsBlock(Code(flood, column, row));
}

// Standing on floor, or pressing against a rock face while falling past it
// (which the rules count as landing), gives a new jump. The feet are read
// below the body, in its column or, mid-step, the next one.
bool MayLand(const Flood& flood, int column, int row) {
    for (int side = -1; side <= 1; ++side)
        if (IsFloor(Code(flood, column + side, row + 1))) return true;
    return false;
}

// Santa is hit where his body or feet are read: in his cell or the one
// below; or, when his body was read in rock beside him and put back, below
// that rock.
bool MayBeHit(const Flood& flood, int column, int row) {
    if (IsHazard(Code(flood, column, row)) || IsHazard(Code(flood, column, row + 1))) return true;
    for (int r = row - 1; r <= row + 1; ++r)
        for (int c = column - 1; c <= column + 1; ++c)
            if (IsBlock(Code(flood, c, r)) && IsHazard(Code(flood, c, r + 1))) return true;
    return false;
}

// Marks every cell a dying Santa's body can be read in, hit while in the
// cell (column, row): the flight of the box of places he can be in, moved
// frame by frame, widened by how far he can go sideways in one. The frame he
// is hit in still moves him first, by a throw's speed at most.
void DyingFlight(SantaReach& reach, const TileGrid& grid, int column, int row, int sideways, int hitRise) {
    int left = 32 * column - 16 - 16, right = 32 * column + 15 + 16;
    int top = 32 * row - hitRise, bottom = 32 * row + 31 + 15;
    for (int vy = kDyingLeap; top <= kFallOutY; vy = std::min(vy + (vy < 0 ? 2 : 1), 15)) {
        const int firstColumn = LookupColumn(grid, std::max(left, 0) - 16);
        const int lastColumn = std::min(LookupColumn(grid, std::min(right, 768) - 16), kPlayColumns - 1);
        for (int r = std::max(RowOfPixel(top), 0); r <= std::min(RowOfPixel(bottom), kReachRows - 1); ++r)
            for (int c = firstColumn; c <= lastColumn; ++c) reach.dying[size_t(r * kPlayColumns + c)] = 1;
        top += vy, bottom += vy;
        left -= sideways, right += sideways;
    }
}

void Visit(Flood& flood, int column, int row, int top);

// Above the top row nothing is read: Santa can cross it anywhere and come
// down into any column.
void EnterSky(Flood& flood) {
    if (flood.reach.sky) return;
    flood.reach.sky = true;
    for (int column = 0; column < kPlayColumns; ++column) Visit(flood, column, 0, -1);
}

void Visit(Flood& flood, int column, int row, int top) {
    if (column < 0 || column >= kPlayColumns || row >= kReachRows) return;
    if (row < 0) {
        EnterSky(flood);
        return;
    }
    if (!BodyMayBe(flood, column, row)) return;
    if (MayLand(flood, column, row)) top = std::min(top, row - kJumpRows);
    int& best = flood.top[size_t(row * kPlayColumns + column)];
    if (top >= best) return;
    best = top;
    flood.work.push_back(row * kPlayColumns + column);
}

// A throw from a bowl, or one under way: up through rock at first, then as
// high as the throw goes.
void Throw(Flood& flood, int column, int row) {
    for (int r = row - kThroughRockRows; r <= row; ++r)
        for (int c = column - kThroughRockColumns; c <= column + kThroughRockColumns; ++c)
            Visit(flood, c, r, row - kThrowRows);
}

void Spread(Flood& flood, int cell) {
    const int column = cell % kPlayColumns, row = cell / kPlayColumns;
    const int top = flood.top[size_t(cell)];
    if (MayBeHit(flood, column, row)) flood.hit.push_back(cell);
    if (IsLauncher(Code(flood, column, row))) Throw(flood, column, row);
    for (int down = -1; down <= 1; ++down) {
        if (down < 0 && row - 1 < top) continue;
        for (int side = -1; side <= 1; ++side)
            if (down != 0 || side != 0) Visit(flood, column + side, row + down, top);
    }
}

}  // namespace

SantaReach ReachOfSanta(const World& world) {
    const Player& player = world.player;
    Flood flood(world.grid, world.progress.exitCell);
    flood.reach.alive.assign(size_t(kPlayColumns * kReachRows), 0);
    flood.reach.dying = flood.reach.alive;
    if (player.dying) {
        // Already falling through everything: no proof from here.
        flood.reach.alive.assign(flood.reach.alive.size(), 1);
        flood.reach.dying = flood.reach.alive;
        flood.reach.sky = true;
        return flood.reach;
    }
    // How high Santa may still get from where he is: what is left of a rise
    // under way (less than vy squared pixels) and a jump he may have left.
    // Moving up but not rising, as he enters a level, he can land on the
    // floor under him a row up (landing puts him at the top of the row he
    // is in), and jump from there.
    int rise = player.vy < 0 ? player.vy * player.vy : 0;
    if (player.canJump || (player.vy < 0 && !player.rising)) rise += 32 + 72;
    const int top = RowOfPixel(player.y - rise);
    if (player.y < 1) {
        EnterSky(flood);
    } else {
        const int column = LookupColumn(world.grid, player.x - 16), row = RowOfPixel(player.y);
        if (column < kPlayColumns && row < kReachRows) {
            // His own cell counts whatever it holds: the rules put him there.
            flood.top[size_t(row * kPlayColumns + column)] = top;
            flood.work.push_back(row * kPlayColumns + column);
            if (player.vy < -16) Throw(flood, column, row);  // faster than any jump: a throw
        }
    }
    while (!flood.work.empty()) {
        int cell = flood.work.back();
        flood.work.pop_back();
        Spread(flood, cell);
    }
    for (size_t i = 0; i < flood.top.size(); ++i) flood.reach.alive[i] = flood.top[i] != kNotReached;
    // A throw's fling may still carry a dying Santa sideways.
    bool bowls = false;
    for (int row = 0; row < kPlayRows; ++row)
        for (int column = 0; column < kPlayColumns; ++column) bowls = bowls || IsLauncher(Code(flood, column, row));
    for (int cell : flood.hit)
        DyingFlight(flood.reach, world.grid, cell % kPlayColumns, cell / kPlayColumns, bowls ? 3 + 15 : 3,
                    bowls ? 40 : 16);
    return flood.reach;
}

bool ReachesCell(const SantaReach& reach, CellPosition cell) {
    if (cell.column < 0 || cell.column >= kPlayColumns || cell.row < 0 || cell.row >= kReachRows) return false;
    return reach.alive[size_t(cell.row * kPlayColumns + cell.column)] != 0;
}

bool MayTouchDying(const SantaReach& reach, CellPosition cell) {
    if (cell.column < 0 || cell.column >= kPlayColumns || cell.row < 0 || cell.row >= kReachRows) return false;
    return reach.dying[size_t(cell.row * kPlayColumns + cell.column)] != 0;
}

bool ReachesPixel(const SantaReach& reach, const TileGrid& grid, int x, int y) {
    if (y < 1) return reach.sky;
    return ReachesCell(reach, {LookupColumn(grid, x - 16), RowOfPixel(y)});
}

std::vector<CellPosition> TargetsOutOfReach(const World& world) {
    const SantaReach reach = ReachOfSanta(world);
    const CellPosition exit = world.progress.exitCell;
    // A present Santa only ever touches while dying finishes nothing, unless
    // the same fall also takes him through the exit.
    auto inDyingFall = [&](CellPosition cell) { return MayTouchDying(reach, cell); };
    const bool exitInDyingFall = inDyingFall(exit);
    std::vector<CellPosition> out;
    for (int row = 0; row < kPlayRows; ++row)
        for (int column = 0; column < kPlayColumns; ++column) {
            const CellPosition cell{column, row};
            if (!IsCollectible(CellCode(world.grid, column, row)) || ReachesCell(reach, cell)) continue;
            if (!(inDyingFall(cell) && exitInDyingFall)) out.push_back(cell);
        }
    if (out.empty() && !ReachesCell(reach, exit) && !exitInDyingFall) out.push_back(exit);
    return out;
}
