#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "levels/catalogue.h"

namespace {

std::string Po(const std::string& entries) {
    return "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n" + entries;
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a pack's catalogue may hold, and what refuses it whole: a
// translation with other blanks would put a name where a number goes, or
// read a value that is not there.
TEST(Catalogue, APacksCatalogueIsReadOrRefusedWithItsReason) {
    struct Case {
        const char* what;
        std::string text;
        const char* german;
        const char* translation;  // expected, or nullptr where it is refused
        const char* reason;       // part of the reason when refused
    };
    const Case cases[] = {
        {"plain", Po("msgid \"Im Winterwald\"\nmsgstr \"In the Winter Wood\"\n"), "Im Winterwald", "In the Winter Wood", ""},
        {"continued lines and escapes",
         Po("#. Room: 300 panel\nmsgid \"\"\n\"Zeile \\\"eins\\\"\\n\"\n\"zwei\"\nmsgstr \"Line \\\"one\\\"\\n\"\n\"two\"\n"),
         "Zeile \"eins\"\nzwei", "Line \"one\"\ntwo", ""},
        {"fuzzy left out", Po("#, fuzzy\nmsgid \"Schnee\"\nmsgstr \"Snow\"\n"), "Schnee", "Schnee", ""},
        {"empty left out", Po("msgid \"Schnee\"\nmsgstr \"\"\n"), "Schnee", "Schnee", ""},
        {"blanks reordered", Po("msgid \"%1$s hat %2$d\"\nmsgstr \"%2$d for %1$s\"\n"), "%1$s hat %2$d", "%2$d for %1$s", ""},
        {"CRLF and a BOM-less UTF-8 text", "msgid \"Eis\"\r\nmsgstr \"Glace é\"\r\n", "Eis", "Glace é", ""},
        {"a blank too many", Po("msgid \"Level %d\"\nmsgstr \"Level %d of %s\"\n"), "Level %d", nullptr, "blanks"},
        {"a blank of another kind", Po("msgid \"Level %d\"\nmsgstr \"Level %s\"\n"), "Level %d", nullptr, "blanks"},
        {"printf's other directives", Po("msgid \"Punkte\"\nmsgstr \"Points %n%x\"\n"), "Punkte", nullptr, "blanks"},
        {"not UTF-8", Po("msgid \"Eis\"\nmsgstr \"Glace \xE9\"\n"), "Eis", nullptr, "UTF-8"},
        {"an overlong form", Po("msgid \"Eis\"\nmsgstr \"\xC0\xAF\"\n"), "Eis", nullptr, "UTF-8"},
        {"an open quote", Po("msgid \"Eis\nmsgstr \"Ice\"\n"), "Eis", nullptr, "line 4"},
        {"an unknown escape", Po("msgid \"Eis\"\nmsgstr \"Ice\\x41\"\n"), "Eis", nullptr, "line 5"},
        {"a msgstr without msgid", Po("msgstr \"Ice\"\n"), "Eis", nullptr, "without its msgid"},
        {"a stray line", Po("Hallo Welt\n"), "Eis", nullptr, "not a line of a .po file"},
        {"too large", Po(std::string(kMaxCatalogueBytes, '#')), "Eis", nullptr, "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CatalogueReading reading = ReadCatalogue(c.text);
        if (!c.translation) {
            EXPECT_FALSE(reading.catalogue);
            EXPECT_NE(reading.reason.find(c.reason), std::string::npos) << reading.reason;
            continue;
        }
        ASSERT_TRUE(reading.catalogue) << reading.reason;
        EXPECT_EQ(Translated(*reading.catalogue, c.german), c.translation);
    }
}

TEST(Catalogue, TheEditorsCatalogueTextReadsBackAsItWasWritten) {
    Catalogue catalogue;
    catalogue.translations = {{"Im Winterwald", "Dans la forêt \"d'hiver\""}, {"Zeile\neins", "Line\tone\\"}};
    std::string text = CatalogueText(catalogue, {"Zeile\neins", "Im Winterwald", "Ohne Übersetzung"}, "fr");
    EXPECT_NE(text.find("\"Language: fr\\n\""), std::string::npos);
    EXPECT_NE(text.find("msgid \"Ohne Übersetzung\"\nmsgstr \"\""), std::string::npos);
    CatalogueReading reading = ReadCatalogue(text);
    ASSERT_TRUE(reading.catalogue) << reading.reason;
    EXPECT_EQ(reading.catalogue->translations, catalogue.translations);
}

// The game fills its texts' blanks itself: a translation can move them, and
// one it cannot fill stays as written instead of reading what is not there.
TEST(Catalogue, BlanksAreFilledInTheirNumbersOrder) {
    struct Case {
        const char* text;
        const char* filled;
    };
    const Case cases[] = {
        {"Level %d kann nicht gespielt werden.", "Level 7 kann nicht gespielt werden."},
        {"%s: %d", "7: Wald"},
        {"%2$s before %1$s", "Wald before 7"},
        {"100%% sicher", "100% sicher"},
        {"%s %s %s", "7 Wald %s"},
        {"ends with %", "ends with %"},
        {"%x and %n stay", "%x and %n stay"},
    };
    for (const Case& c : cases) EXPECT_EQ(FillIn(c.text, {"7", "Wald"}), c.filled) << c.text;
}

// German is the sources' own text: its catalogue gives every text back
// unchanged, so a German player sees the same with or without it.
TEST(Catalogue, TheGermanCatalogueIsTheSourcesOwnText) {
    std::string text = FileText(YULEHOP_SOURCE_DIR "/po/de.po");
    CatalogueReading reading = ReadCatalogue(text);
    ASSERT_TRUE(reading.catalogue) << reading.reason;
    for (const auto& [german, translation] : reading.catalogue->translations) EXPECT_EQ(translation, german);
}

}  // namespace
