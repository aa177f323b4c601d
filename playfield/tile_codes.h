// Every tile code that means something in play, named once. The level files
// hold these codes; the rules, the solver, the tools and the tests all read
// them from here.
#pragma once

namespace tile {

constexpr int kEmpty = 0;
constexpr int kFirstDrawn = 2;  // 0 and 1 are never drawn

// Floor: Santa lands on it and stands on top.
constexpr int kFirstFloor = 97;
constexpr int kLastFloor = 192;
// Platforms (floor only): passable sideways and from below.
constexpr int kLastPlatform = 144;
// Snow bridges crumble a stage at a time while stood on; the last stage
// crumbles to nothing. The rule also moves the stone after it on by one.
constexpr int kWholeBridge = 105;
constexpr int kLastBridgeStage = 112;
constexpr int kCrumblingStone = 113;
// Blocks (floor too): stop Santa sideways and push him back out.
constexpr int kFirstBlock = 145;
constexpr int kLastBlock = 192;
constexpr int kFirstIce = 167;  // a block Santa slides on
constexpr int kLastIce = 169;
// Hazards: touching one kills.
constexpr int kFirstHazard = 193;
constexpr int kLastHazard = 208;
// Scenery that is still counted among the presents at level entry.
constexpr int kCountedScenery = 224;
// Presents: 10 points each.
constexpr int kRedPresent = 225;
constexpr int kYellowPresent = 226;
constexpr int kHeart = 227;
constexpr int kCandyCane = 228;
// The exit star: placed on the exit marker once every present is taken.
constexpr int kExit = 229;
// Flame bowls. The gold ones turn left, up, right, left... after each throw.
constexpr int kTurningBowlLeft = 233;
constexpr int kTurningBowlUp = 234;
constexpr int kTurningBowlRight = 235;
constexpr int kFixedBowlLeft = 236;
constexpr int kFixedBowlUp = 237;
constexpr int kFixedBowlRight = 238;
// Invisible markers: where the exit will appear, where Santa starts.
constexpr int kExitMarker = 252;
constexpr int kStartMarker = 254;

}  // namespace tile

constexpr bool IsFloor(int code) { return code >= tile::kFirstFloor && code <= tile::kLastFloor; }
constexpr bool IsPlatform(int code) { return code >= tile::kFirstFloor && code <= tile::kLastPlatform; }
constexpr bool IsBlock(int code) { return code >= tile::kFirstBlock && code <= tile::kLastBlock; }
constexpr bool IsIce(int code) { return code >= tile::kFirstIce && code <= tile::kLastIce; }
constexpr bool IsCrumbling(int code) { return code >= tile::kWholeBridge && code <= tile::kCrumblingStone; }
constexpr bool IsHazard(int code) { return code >= tile::kFirstHazard && code <= tile::kLastHazard; }
constexpr bool IsCollectible(int code) { return code >= tile::kRedPresent && code <= tile::kCandyCane; }
constexpr bool IsLauncher(int code) { return code >= tile::kTurningBowlLeft && code <= tile::kFixedBowlRight; }
constexpr bool IsTurningBowl(int code) {
    return code >= tile::kTurningBowlLeft && code <= tile::kTurningBowlRight;
}
// Counted into the presents left at level entry: the presents, the exit
// star and the one piece of scenery that shares their row of the tileset.
constexpr bool CountsAsPresent(int code) { return code >= tile::kCountedScenery && code <= tile::kExit; }
// The codes play replaces; every other cell keeps the code it was loaded
// with. A bridge crumbles a stage at a time, a present is taken, a turning
// bowl turns, and the exit marker becomes the star. The solver keeps only
// the cells that hold these in each state it searches, so a tile that play
// changes must be named here or the solver goes wrong without a word.
constexpr bool ChangesInPlay(int code) {
    return IsCrumbling(code) || IsCollectible(code) || IsTurningBowl(code) || code == tile::kExitMarker;
}
