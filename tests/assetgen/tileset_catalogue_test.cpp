// The catalogue of tile codes at the head of the tileset's maker
// (assetgen/art/tileset_art.cpp) is what a level's author reads to find a
// tile; where it says what a code does in play, it must say what
// playfield/tile_codes.h says.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "playfield/tile_codes.h"
#include "support.h"

namespace {

TEST(TilesetCatalogue, SaysWhatTheRulesSayOfEachCode) {
    const std::string source = ReadText(std::string(YULEHOP_SOURCE_DIR) + "/assetgen/art/tileset_art.cpp");
    ASSERT_FALSE(source.empty());
    struct Entry {
        const char* pattern;  // each group a code the catalogue names
        std::vector<int> codes;
    };
    // The scenery range must end one below the first floor code, so a code moved between scenery
    // and floor in either place fails here.
    const Entry entries[] = {
        {R"(SCENERY \((\d+)\.\.(\d+), no effect in play\))", {tile::kFirstDrawn, tile::kFirstFloor - 1}},
        {R"(PLATFORMS \((\d+)\.\.(\d+): stand on top)", {tile::kFirstFloor, tile::kLastPlatform}},
        {R"(BLOCKS \((\d+)\.\.(\d+): solid\))", {tile::kFirstBlock, tile::kLastBlock}},
        {R"(HAZARDS \((\d+)\.\.(\d+): touching kills\))", {tile::kFirstHazard, tile::kLastHazard}},
        {R"((\d+)\.\.(\d+) snow bridge, whole \((\d+)\))",
         {tile::kWholeBridge, tile::kLastBridgeStage, tile::kWholeBridge}},
        {R"((\d+) +stone \(crumbles to)", {tile::kCrumblingStone}},
        {R"((\d+)/(\d+)/(\d+) ICE L/M/R \(slippery\))", {tile::kFirstIce, tile::kFirstIce + 1, tile::kLastIce}},
        {R"((\d+) red present +(\d+) yellow present +(\d+) heart +(\d+) candy cane)",
         {tile::kRedPresent, tile::kYellowPresent, tile::kHeart, tile::kCandyCane}},
        {R"((\d+) white star: the exit \(appears on (\d+))", {tile::kExit, tile::kExitMarker}},
        {R"((\d+)/(\d+)/(\d+) turning gold flame bowl)",
         {tile::kTurningBowlLeft, tile::kTurningBowlUp, tile::kTurningBowlRight}},
        {R"((\d+)/(\d+)/(\d+) fixed red flame bowl)",
         {tile::kFixedBowlLeft, tile::kFixedBowlUp, tile::kFixedBowlRight}},
        {R"((\d+) exit marker and (\d+) start marker)", {tile::kExitMarker, tile::kStartMarker}},
        {R"(Do not place (\d+): it counts as a present)", {tile::kCountedScenery}},
    };
    for (const Entry& entry : entries) {
        std::smatch found;
        // A phrase that no longer matches fails only its own entry; the loop goes on to check the
        // rest of the catalogue.
        if (!std::regex_search(source, found, std::regex(entry.pattern))) {
            ADD_FAILURE() << "the catalogue no longer says " << entry.pattern;
            continue;
        }
        std::vector<int> codes;
        // Group 0 is the whole match, so the captured codes start at group 1.
        for (size_t i = 1; i < found.size(); ++i) codes.push_back(std::stoi(found[i].str()));
        EXPECT_EQ(codes, entry.codes) << found[0].str();
    }
}

}  // namespace
