/*
 * Checks the page's own reader of compiled gettext catalogues against gettext itself, using the
 * .mo files in the build directory. The first test reads each language's bytes with
 * ReadCompiledCatalogue, switches the language, and compares every lookup with Tr or TrCount. The
 * second feeds damaged copies of the English bytes and requires them to be refused.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/whole_file.h"
#include "platform/compiled_catalogue.h"
#include "platform/language.h"

namespace {

// A failed read records a test failure but still returns whatever was read, so the caller's
// ReadCompiledCatalogue assertion then fails as well.
std::vector<uint8_t> CompiledBytes(const char* code) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(ReadFileCapped(std::string(YULEHOP_BUILD_DIR "/locale/") + code + "/LC_MESSAGES/yulehop.mo", 4u << 20,
                               bytes, error))
        << error;
    return bytes;
}

// The page's own reading of the compiled catalogues gives every text as
// gettext itself gives it on Linux, counts in each form included.
TEST(CompiledCatalogue, GivesEveryTextAsGettextDoes) {
    // Points gettext at the same locale directory the bytes come from, so both sides read the same
    // files.
    OpenCatalogues(YULEHOP_BUILD_DIR "/locale/");
    for (Language language : {Language::kEnglish, Language::kFrench}) {
        SCOPED_TRACE(LanguageCode(language));
        CompiledCatalogue catalogue;
        ASSERT_TRUE(ReadCompiledCatalogue(CompiledBytes(LanguageCode(language)), catalogue));
        ASSERT_GT(catalogue.texts.size(), 100u);
        SpeakLanguage(language);
        int counts = 0;
        for (const auto& [german, translated] : catalogue.texts) {
            // A NUL inside a key marks a plural entry: the singular comes before it and the plural
            // after, as .mo files store them.
            size_t nul = german.find('\0');
            if (nul == std::string::npos) {
                ASSERT_NE(LookUpText(catalogue, german.c_str()), nullptr);
                EXPECT_STREQ(LookUpText(catalogue, german.c_str()), Tr(german.c_str())) << german;
                continue;
            }
            const std::string one = german.substr(0, nul), many = german.substr(nul + 1);
            for (unsigned long n : {0ul, 1ul, 2ul, 7ul}) {
                // French takes the plural form for n above 1, English for every n except 1; for
                // example, n=0 is singular in French and plural in English.
                bool manyForm = language == Language::kFrench ? n > 1 : n != 1;
                EXPECT_STREQ(LookUpCount(catalogue, one.c_str(), many.c_str(), manyForm),
                             TrCount(one.c_str(), many.c_str(), n))
                    << one << " " << n;
            }
            ++counts;
        }
        EXPECT_GT(counts, 0);
        EXPECT_EQ(LookUpText(catalogue, "Kein solcher Text"), nullptr);
    }
    // Restores German so later tests start with it.
    SpeakLanguage(Language::kGerman);
}

// A damaged file is no catalogue, and nothing is read outside its bytes.
TEST(CompiledCatalogue, ADamagedFileIsRefusedWhole) {
    const std::vector<uint8_t> good = CompiledBytes("en");
    // 28 bytes is the .mo header: magic, revision, string count, the two table offsets, and the
    // hash size and offset.
    ASSERT_GT(good.size(), 28u);
    auto withWord = [&](size_t at, uint32_t value) {
        std::vector<uint8_t> bytes = good;
        std::memcpy(bytes.data() + at, &value, 4);
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"cut inside the header", std::vector<uint8_t>(good.begin(), good.begin() + 10)},
        {"cut inside the strings", std::vector<uint8_t>(good.begin(), good.end() - 40)},
        {"another magic number", withWord(0, 0x12345678)},
        {"a count beyond the file", withWord(8, 0x7fffffff)},
        {"a table beyond the file", withWord(12, 0xfffffff0)},
        {"a string beyond the file", withWord(good[12] | good[13] << 8 | good[14] << 16, 0x7fffffff)},
    };
    for (const Case& c : cases) {
        CompiledCatalogue catalogue;
        EXPECT_FALSE(ReadCompiledCatalogue(c.bytes, catalogue)) << c.what;
        // A refused file must also leave the catalogue empty, not partly filled.
        EXPECT_TRUE(catalogue.texts.empty()) << c.what;
    }
}

}  // namespace
