// The level maker (assetgen/make_levels.py) writes its own codes into the
// level files: its legend, its rock materials, its runs of boards, islands,
// logs, ice and lava, its scenery pieces and the codes its checks name. Each
// is held here to what playfield/tile_codes.h says the code does in play,
// read from the maker's source as it stands.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "playfield/tile_codes.h"
#include "support.h"

namespace {

std::string MakerSource() { return ReadText(std::string(YULEHOP_SOURCE_DIR) + "/assetgen/make_levels.py"); }

// The text of a table "NAME = {...}" up to its closing brace at the start of
// a line, with the comments taken out ('#' is also a legend symbol, so only
// a '#' outside quotes starts a comment).
std::string TableText(const std::string& source, const std::string& name) {
    size_t start = source.find("\n" + name + " = {");
    if (start == std::string::npos) return "";
    size_t end = source.find("\n}", start + 1);
    std::string text;
    bool quoted = false, comment = false;
    for (size_t i = start; i < end; ++i) {
        char c = source[i];
        if (c == '\n') comment = false;
        if (comment) continue;
        if (c == '\'') quoted = !quoted;
        if (c == '#' && !quoted) {
            comment = true;
            continue;
        }
        text += c;
    }
    return text;
}

// Every whole number in the text.
std::vector<int> Numbers(const std::string& text) {
    std::vector<int> numbers;
    static const std::regex number(R"(\b\d+\b)");
    for (std::sregex_iterator it(text.begin(), text.end(), number), end; it != end; ++it)
        numbers.push_back(std::stoi(it->str()));
    return numbers;
}

// The entries of a table, each symbol with the codes of its value; `entry`
// matches one entry, the symbol its first group and the value its second.
std::map<char, std::vector<int>> Entries(const std::string& table, const std::regex& entry) {
    std::map<char, std::vector<int>> entries;
    for (std::sregex_iterator it(table.begin(), table.end(), entry), end; it != end; ++it)
        entries[(*it)[1].str()[0]] = Numbers((*it)[2].str());
    return entries;
}

// A tile that plays no part: neither floor, nor hazard, nor counted as a
// present, nor a bowl, nor a marker.
bool PlaysNoPart(int code) {
    return !IsFloor(code) && !IsHazard(code) && !CountsAsPresent(code) && !IsLauncher(code) &&
           code != tile::kStartMarker && code != tile::kExitMarker;
}
std::function<bool(int)> Is(int wanted) {
    return [wanted](int code) { return code == wanted; };
}

struct Symbol {
    char symbol;
    const char* meaning;
    std::function<bool(int)> is;
};

// What each symbol of the maker's levels must be in play. A run of boards,
// islands, logs, ice or lava and a rock material must keep that meaning in
// every piece it picks.
const Symbol kSymbols[] = {
    {'.', "air", Is(tile::kEmpty)},
    {'@', "Santa's start", Is(tile::kStartMarker)},
    {'X', "the exit marker", Is(tile::kExitMarker)},
    {'p', "the red present", Is(tile::kRedPresent)},
    {'q', "the yellow present", Is(tile::kYellowPresent)},
    {'h', "the heart", Is(tile::kHeart)},
    {'c', "the candy cane", Is(tile::kCandyCane)},
    {'=', "a platform", IsPlatform},
    {'g', "a platform", IsPlatform},
    {'w', "a platform", IsPlatform},
    {'W', "a platform", IsPlatform},
    {'G', "a platform", IsPlatform},
    {'#', "a block", IsBlock},
    {'S', "a block", IsBlock},
    {'b', "a whole snow bridge", Is(tile::kWholeBridge)},
    {'i', "ice", IsIce},
    {'^', "a hazard", IsHazard},
    {'v', "a hazard", IsHazard},
    {'V', "a hazard", IsHazard},
    {'<', "a hazard", IsHazard},
    {'>', "a hazard", IsHazard},
    {'~', "a hazard", IsHazard},
    {'%', "a hazard", IsHazard},
    {'*', "a hazard", IsHazard},
    {'L', "the fixed bowl to the left", Is(tile::kFixedBowlLeft)},
    {'U', "the fixed bowl upwards", Is(tile::kFixedBowlUp)},
    {'R', "the fixed bowl to the right", Is(tile::kFixedBowlRight)},
    {'l', "the turning bowl to the left", Is(tile::kTurningBowlLeft)},
    {'u', "the turning bowl upwards", Is(tile::kTurningBowlUp)},
    {'r', "the turning bowl to the right", Is(tile::kTurningBowlRight)},
    {'d', "scenery", PlaysNoPart},
    {'t', "scenery", PlaysNoPart},
    {'o', "scenery", PlaysNoPart},
    {'D', "scenery", PlaysNoPart},
};

const Symbol* Find(char symbol) {
    for (const Symbol& s : kSymbols)
        if (s.symbol == symbol) return &s;
    return nullptr;
}

TEST(LevelLegend, EverySymbolMeansWhatItsCodeDoesInPlay) {
    const std::string source = MakerSource();
    ASSERT_FALSE(source.empty());
    struct Table {
        const char* name;
        std::regex entry;  // a symbol and its value: a code, a dict or a tuple of codes
    };
    const Table tables[] = {{"LEGEND", std::regex(R"('(.)':\s*(\d+))")},
                            {"MATERIALS", std::regex(R"('(.)':\s*\{([^}]*)\})")},
                            {"RUNS", std::regex(R"('(.)':\s*\(([^)]*)\))")}};
    std::set<char> seen;
    for (const Table& table : tables) {
        std::map<char, std::vector<int>> entries = Entries(TableText(source, table.name), table.entry);
        EXPECT_FALSE(entries.empty()) << table.name;
        for (const auto& [symbol, codes] : entries) {
            seen.insert(symbol);
            const Symbol* meaning = Find(symbol);
            if (!meaning) {
                ADD_FAILURE() << table.name << " has '" << symbol << "', which this test does not know: add it";
                continue;
            }
            EXPECT_FALSE(codes.empty()) << table.name << " '" << symbol << "'";
            for (int code : codes)
                EXPECT_TRUE(meaning->is(code))
                    << table.name << " '" << symbol << "' writes " << code << ", not " << meaning->meaning;
        }
    }
    for (const Symbol& s : kSymbols)
        EXPECT_TRUE(seen.count(s.symbol)) << "the maker no longer has '" << s.symbol << "'";
}

TEST(LevelLegend, ScenePiecesPlayNoPart) {
    std::vector<int> codes = Numbers(TableText(MakerSource(), "PIECES"));
    EXPECT_GT(codes.size(), 50u);
    for (int code : codes) EXPECT_TRUE(code == tile::kEmpty || PlaysNoPart(code)) << code;
}

// The codes from 0 to 255 that are `is`.
std::vector<int> CodesThat(const std::function<bool(int)>& is) {
    std::vector<int> codes;
    for (int code = 0; code <= 255; ++code)
        if (is(code)) codes.push_back(code);
    return codes;
}

TEST(LevelLegend, TheChecksNameTheCodesOfTheRules) {
    const std::string source = MakerSource();
    struct Constant {
        const char* line;  // the start of the line in the maker
        std::vector<int> codes;
    };
    // Python ranges end one past their last code.
    const Constant constants[] = {
        {"START_MARKER = ", {tile::kStartMarker}},
        {"EXIT_MARKER = ", {tile::kExitMarker}},
        {"FLOOR = range(", {tile::kFirstFloor, tile::kLastFloor + 1}},
        {"PRESENTS = range(", {tile::kRedPresent, tile::kCandyCane + 1}},
        {"EXIT_SHUT = (", CodesThat([](int code) { return CountsAsPresent(code) && !IsCollectible(code); })},
    };
    for (const Constant& constant : constants) {
        size_t at = source.find(std::string("\n") + constant.line);
        ASSERT_NE(at, std::string::npos) << constant.line;
        std::string line = source.substr(at + 1, source.find('\n', at + 1) - at - 1);
        EXPECT_EQ(Numbers(line.substr(0, line.find('#'))), constant.codes) << line;
    }
}

}  // namespace
