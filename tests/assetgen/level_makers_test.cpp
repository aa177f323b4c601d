// The level makers remake the files that are checked in, byte for byte: the
// ten levels from assetgen/make_levels.py, each shipped pack from its own
// maker. A level changed by hand in dat/, or a maker changed without
// writing its levels again, shows up here.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support.h"

namespace {

struct Maker {
    const char* name;
    const char* script;  // under assetgen/
    const char* folder;  // what it writes, under dat/
};

const Maker kMakers[] = {
    {"TheTenLevels", "make_levels.py", ""},
    {"Winterwald", "make_winterwald.py", "packs/winterwald"},
};

void PrintTo(const Maker& maker, std::ostream* out) { *out << maker.script; }

class LevelMaker : public testing::TestWithParam<Maker> {};

TEST_P(LevelMaker, RemakesTheCheckedInFilesByteForByte) {
    if (RunCommand("python3 --version").status != 0) GTEST_SKIP() << "python3 is not installed";
    const Maker& maker = GetParam();
    const std::string out = TempPath(maker.name);
    std::filesystem::create_directories(out);
    CommandResult made = RunCommand("python3 '" YULEHOP_SOURCE_DIR "/assetgen/" + std::string(maker.script) +
                                    "' --out '" + out + "'");
    ASSERT_EQ(made.status, 0) << made.err;
    const std::filesystem::path checkedIn = std::filesystem::path(YULEHOP_LEVEL_DIR) / maker.folder;
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(out)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(ReadText(entry.path().string()), ReadText((checkedIn / name).string())) << name;
        ++compared;
    }
    EXPECT_GE(compared, 9);
    // And nothing checked in that the maker no longer makes.
    for (const auto& entry : std::filesystem::directory_iterator(checkedIn)) {
        if (entry.is_regular_file()) {
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(out) / entry.path().filename()))
                << entry.path().filename() << " is not made by " << maker.script;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Makers, LevelMaker, testing::ValuesIn(kMakers),
                         [](const testing::TestParamInfo<Maker>& info) { return std::string(info.param.name); });

}  // namespace
