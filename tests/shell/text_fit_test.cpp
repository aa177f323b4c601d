// Every translation fits the room the game gives its text: drawn with the
// game's fonts at their sizes, no wider than its "Room:" note says (on no
// more lines than it says), and in the fonts' ISO 8859-1. The German is
// checked too, so a note that is wrong shows up as well.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "levels/catalogue.h"
#include "platform/text.h"
#include "shell/level_panel.h"
#include "shell/text_layout.h"

namespace {

struct RoomFont {
    const char* name;
    int points;
};
// The game's fonts, all Arial bold, by the names the notes use.
const RoomFont kRoomFonts[] = {{"panel", 14},        {"status", 16},       {"pause-title", 32},
                               {"options-title", 22}, {"editor-small", 11}, {"editor-line", 13}};
constexpr int kFirstFontId = 40;

struct Room {
    int width = 0;
    int font = -1;  // in kRoomFonts
    int lines = 1;
    bool wrapped = false;
};

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// "Room: 520 panel" or "Room: 560 panel 3 lines"; false for a note that is not one.
bool ParseRoom(const std::string& note, Room& room) {
    size_t at = note.find("Room:");
    if (at == std::string::npos) return false;
    std::istringstream words(note.substr(at + 5));
    std::string font, linesWord;
    if (!(words >> room.width >> font)) return false;
    for (int i = 0; i < int(std::size(kRoomFonts)); ++i)
        if (font == kRoomFonts[i].name) room.font = i;
    if (words >> room.lines >> linesWord) room.wrapped = true;
    return room.font >= 0 && room.width > 0 && room.lines > 0;
}

// Whether each character of the UTF-8 text is one of ISO 8859-1's.
bool InLatin1(const std::string& utf8) {
    for (size_t i = 0; i < utf8.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x80 && c != 0xC2 && c != 0xC3) return false;  // the lead bytes of U+0080..U+00FF
        if (c >= 0x80) ++i;
    }
    return true;
}

// The text as drawn: blanks hold a number of three digits; a name in a blank
// is cut to its room by the code that fills it, so it counts as nothing.
std::string AsDrawn(const std::string& text) {
    std::string drawn;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%' || i + 1 >= text.size()) {
            drawn += text[i];
            continue;
        }
        size_t j = i + 1;
        if (text[j] == '%') {
            drawn += '%';
            i = j;
            continue;
        }
        if (j + 1 < text.size() && text[j] >= '1' && text[j] <= '9' && text[j + 1] == '$') j += 2;
        if (text[j] == 'd') drawn += "888";
        else if (text[j] != 's') drawn += text.substr(i, j - i + 1);
        i = j;
    }
    return drawn;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') lines.push_back(line), line.clear();
        else line += c;
    }
    lines.push_back(line);
    return lines;
}

// What of the text does not fit the room; empty when it fits.
std::string Overflow(const std::string& utf8, const Room& room) {
    SelectFont(kFirstFontId + room.font);
    auto measure = [](const std::string& latin1) { return TextWidth(latin1); };
    std::string latin1 = Latin1FromUtf8(AsDrawn(utf8));
    if (room.wrapped) {
        size_t count = 0;
        for (const std::string& paragraph : Lines(latin1)) count += WrapText(paragraph, room.width, measure).size();
        if (int(count) > room.lines)
            return std::to_string(count) + " lines of " + std::to_string(room.width) + " px, room for " +
                   std::to_string(room.lines);
        return "";
    }
    for (const std::string& line : Lines(latin1)) {
        int width = measure(line);
        if (width > room.width)
            return "\"" + Utf8FromLatin1(line) + "\" is " + std::to_string(width) + " px wide, room for " +
                   std::to_string(room.width);
    }
    return "";
}

class TextFit : public testing::Test {
protected:
    static void SetUpTestSuite() {
        for (int i = 0; i < int(std::size(kRoomFonts)); ++i)
            ASSERT_EQ(LoadFont(kFirstFontId + i, "Arial", kRoomFonts[i].points, kFontBold), 1);
    }
};

TEST_F(TextFit, EveryTranslationFitsItsRoom) {
    // The notes come from the template through msgmerge into each language.
    for (const char* language : {"de", "en", "fr"}) {
        SCOPED_TRACE(language);
        CatalogueReading reading = ReadCatalogue(FileText(std::string(YULEHOP_SOURCE_DIR "/po/") + language + ".po"));
        ASSERT_TRUE(reading.catalogue) << reading.reason;
        const Catalogue& catalogue = *reading.catalogue;
        int checked = 0;
        for (const auto& [german, notes] : catalogue.notes) {
            // A text drawn in several places has a room for each.
            for (const std::string& note : Lines(notes)) {
                if (note.find("Room:") == std::string::npos) continue;
                Room room;
                ASSERT_TRUE(ParseRoom(note, room)) << "\"" << german << "\": the note \"" << note << "\" is no room";
                const std::string& shown = Translated(catalogue, german);
                EXPECT_TRUE(InLatin1(shown)) << "\"" << shown << "\" has a letter the game's fonts do not have";
                EXPECT_EQ(Overflow(shown, room), "") << "\"" << german << "\" in " << language << ", " << note;
                ++checked;
            }
        }
        // Every text the game draws in a room has a note: most of them.
        EXPECT_GE(checked * 2, int(catalogue.translations.size())) << checked << " of " << catalogue.translations.size();
    }
}

// A shipped pack's texts: a level's name and comment each take one line of
// the story panel, the pack's description the lines below them.
TEST_F(TextFit, TheShippedPacksTextsFitTheStoryPanel) {
    const Room line{kStoryTextWidth, 0, 1, false};
    const Room description{kStoryTextWidth, 0, 5, true};
    for (const char* language : {"en", "fr"}) {
        SCOPED_TRACE(language);
        CatalogueReading reading =
            ReadCatalogue(FileText(std::string(YULEHOP_LEVEL_DIR "/packs/winterwald/") + language + ".po"));
        ASSERT_TRUE(reading.catalogue) << reading.reason;
        ASSERT_GE(reading.catalogue->translations.size(), 19u);
        for (const auto& [german, shown] : reading.catalogue->translations) {
            EXPECT_TRUE(InLatin1(shown)) << shown;
            EXPECT_EQ(Overflow(shown, german.size() > 60 ? description : line), "") << german;
        }
    }
}

}  // namespace
