// The level solver: searches the keys, frame by frame, that take Santa from
// a world to the exit with every present collected. It steps copies of the
// world with the game's own StepWorld, so a route it finds plays back exactly
// in the game and in yulehop-trace, and the world it was given stays as it is.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "playfield/world.h"

struct SolveOptions {
    // The one extra jump after walking off a ledge. Without it a jump key is
    // only pressed in frames that begin with Santa standing on floor.
    bool midairJump = true;
    // Without bowls, touching any flame bowl ends that line of the search.
    bool bowls = true;
    // How strongly the search leans towards the nearest present, then the
    // exit: each frame of the guessed way still to go weighs this many frames
    // already spent. 0 is a plain breadth-first search (the shortest route,
    // but far too slow on the larger levels); 1 finds short routes in well
    // under a second on most levels; more finds longer routes faster.
    int greed = 1;
    // A bound on the states kept, so that a wrong level cannot eat the machine.
    int64_t maxStates = 40'000'000;
    // Threads that step the states; 0 uses every core. The result does not
    // depend on it.
    int threads = 0;
};

// The threads a search with these options runs on.
int SearchThreads(const SolveOptions& options);

struct SolveResult {
    bool solved = false;
    // True when the search saw every state reachable under the options, or
    // when the level was proven out of reach before it (outOfReach): then an
    // unsolved result proves that the level has no route.
    bool exhausted = false;
    // Proven without a search: the unreached targets lie where Santa can
    // never be (TargetsOutOfReach in solver/reach.h).
    bool outOfReach = false;
    std::vector<PlayKeys> route;
    int64_t statesSeen = 0;
    int64_t statesExpanded = 0;
    std::string note;  // why a found route was rejected, if it was
    // Without a route: the presents no state of the search collected, or the
    // exit when every present was collected somewhere but it was never reached.
    std::vector<CellPosition> unreached;
};

// Searches from the world as it stands; first, at once, whether every
// present and the exit are in Santa's reach at all.
SolveResult SolveFromWorld(const World& start, const SolveOptions& options);

// A place Santa can reach alive from which the level can no longer be
// completed and where nothing can kill him: the only way out is to quit.
struct Trap {
    int x = 0;  // Santa's pixel position in the first state of the trap found
    int y = 0;
    int presentsCollected = 0;
    int64_t states = 0;           // states in this trap, joined by moves between them
    std::vector<PlayKeys> route;  // keys from the start that lead into it
};

struct TrapCheckResult {
    // True when every state reachable from the start was expanded; otherwise
    // states the search did not get to are taken as fine, so a trap behind
    // them would be missed.
    bool exhausted = false;
    bool completable = false;  // some reachable state completes the level
    int64_t statesSeen = 0;
    int64_t moves = 0;
    int64_t trapStates = 0;
    int64_t trapGroups = 0;
    std::vector<Trap> traps;  // one per group of trap states, nearest to the start first
};

// Explores every state reachable from the world under the options
// (midairJump, bowls and maxStates; greed plays no part), with every key
// combination, and finds the states from which neither the
// exit nor a death can be reached. Losing a life restarts the level, which
// is fair; being stuck alive is not.
// holdFrames > 1 makes each move hold its arrows for that many frames (the
// jump key in the first only): a subset of what a player can do, for levels
// too big to walk frame by frame. At most maxTraps groups are reported with
// a route.
TrapCheckResult CheckTrapsFromWorld(const World& start, const SolveOptions& options, int holdFrames = 1,
                                    int maxTraps = 20);

// Plays keys on a copy of the world and reports how it ended.
StepEnd PlayRoute(const World& start, const std::vector<PlayKeys>& route, int& framesRun);
