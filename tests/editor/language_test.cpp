// The editor speaks German, English and French: what its model hands the
// window (warnings, the proof's words, the palette's names, a pack's
// problems) comes out in the spoken language, German as it always was. The
// catalogues are compiled here from po/ with msgfmt, so the test needs
// nothing the build makes of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/edit_model.h"
#include "editor/pack_edit.h"
#include "editor/palette.h"
#include "editor/proof.h"
#include "levels/catalogue.h"
#include "platform/language.h"
#include "platform/text.h"
#include "playfield/tile_codes.h"
#include "shell/text_layout.h"
#include "support.h"

namespace {

const char* const kParts[] = {"en.po", "fr.po"};

std::string PartPath(const std::string& name) { return std::string(YULEHOP_SOURCE_DIR) + "/po/" + name; }

// The editor's catalogues compiled once into a folder of the test's own,
// laid out as FindLocaleFolder's.
const std::string& CompiledCatalogues() {
    static const std::string folder = [] {
        const std::string locale = TempPath("editor-locale") + "/";
        for (const char* code : {"en", "fr"}) {
            const std::string messages = locale + code + "/LC_MESSAGES";
            CommandResult made = RunCommand("mkdir -p '" + messages + "' && msgfmt --check -o '" + messages +
                                            "/yulehop.mo' '" + PartPath(std::string(code) + ".po") + "'");
            EXPECT_EQ(made.status, 0) << made.err;
        }
        return locale;
    }();
    return folder;
}

// Speaks a language for the test's length; German again at its end. gettext
// is told through LANGUAGE, which the next test must find as it was.
struct Speaking {
    explicit Speaking(Language language) {
        OpenCatalogues(CompiledCatalogues());
        SpeakLanguage(language);
    }
    ~Speaking() { SpeakLanguage(Language::kGerman); }
    KeptEnvironment environment{{"LANGUAGE", "LC_MESSAGES"}};
};

ProofReport UnreachedPresents(size_t count) {
    ProofReport report;
    report.verdict = Verdict::kNotFinishable;
    report.tiles.assign(size_t(kPlayColumns * kPlayRows), tile::kEmpty);
    report.tiles[size_t(16 * kPlayColumns + 5)] = tile::kRedPresent;
    for (size_t i = 0; i < count; ++i) report.marked.push_back({int(5 + i), 16});
    report.seconds = 1.5;
    return report;
}

// What the window shows of the model, one text per case, in each language.
struct Shown {
    const char* what;
    std::string (*text)();
    std::string german, english, french;
};

const std::string kNbsp = "\xC2\xA0";  // French keeps its space before a colon on the colon's line

const Shown kShown[] = {
    {"the first warning of a new level", [] { return LevelWarnings(NewEditLevel()).front(); }, "Kein Start",
     "No start", "Pas de d\xC3\xA9part"},
    {"a new level's name, ISO 8859-1 as the file keeps it",
     [] { return NewEditLevel().level.header.levelName; }, "Neues Level", "New level", "Nouveau niveau"},
    {"a tile's name", [] { return CodeName(97); }, "Code 97: Steg", "Code 97: Ledge", "Code 97" + kNbsp + ": Passerelle"},
    {"a palette heading", [] { return std::string(GroupName(TileGroup::kSnowBridges)); }, "Schneebr\xC3\xBC" "cken",
     "Snow bridges", "Ponts de neige"},
    {"what a tile does", [] { return std::string(CodeBehaviour(tile::kFirstHazard)); },
     "T\xC3\xB6" "dlich: Ber\xC3\xBChren kostet ein Leben.", "Deadly: touching it costs a life.",
     "Mortel" + kNbsp + ": le toucher co\xC3\xBBte une vie."},
    {"one present never reached", [] { return NotFinishableText(UnreachedPresents(1)); },
     "NICHT schaffbar: Geschenk auf Feld 5, 16 nie erreicht (1.5 s)",
     "CANNOT be finished: present at cell 5, 16 never reached (1.5 s)",
     "IMPOSSIBLE" + kNbsp + ": le P\xC3\xA8re No\xC3\xABl n'atteint jamais le cadeau en case 5, 16 (1,5 s)"},
    {"one more present never reached", [] { return NotFinishableText(UnreachedPresents(2)); },
     "NICHT schaffbar: Geschenk auf Feld 5, 16 und 1 weitere nie erreicht (1.5 s)",
     "CANNOT be finished: present at cell 5, 16 and 1 more never reached (1.5 s)",
     "IMPOSSIBLE" + kNbsp + ": le P\xC3\xA8re No\xC3\xABl n'atteint jamais le cadeau en case 5, 16 et 1 autre (1,5 s)"},
    {"more presents never reached", [] { return NotFinishableText(UnreachedPresents(3)); },
     "NICHT schaffbar: Geschenk auf Feld 5, 16 und 2 weitere nie erreicht (1.5 s)",
     "CANNOT be finished: present at cell 5, 16 and 2 more never reached (1.5 s)",
     "IMPOSSIBLE" + kNbsp + ": le P\xC3\xA8re No\xC3\xABl n'atteint jamais le cadeau en case 5, 16 et 2 autres (1,5 s)"},
    {"a pack without a name", [] { return PackTextsProblem("", "", ""); }, "Das Paket braucht einen Namen.",
     "The pack needs a name.", "Le pack a besoin d'un nom."},
    {"seconds", [] { return DecimalText(12.34, 1); }, "12.3", "12.3", "12,3"},
};

TEST(EditorLanguage, TheModelsTextsComeOutInTheSpokenLanguage) {
    for (Language language : kLanguages) {
        Speaking speaking(language);
        for (const Shown& shown : kShown) {
            SCOPED_TRACE(std::string(LanguageCode(language)) + ": " + shown.what);
            const std::string expected = language == Language::kGerman    ? shown.german
                                         : language == Language::kEnglish ? shown.english
                                                                          : shown.french;
            // The level's own texts are ISO 8859-1; all else is UTF-8.
            const bool latin1 = std::string(shown.what).find("ISO 8859-1") != std::string::npos;
            EXPECT_EQ(shown.text(), latin1 ? Latin1FromUtf8(expected) : expected);
        }
    }
}

// German is the texts in the source: no catalogue changes a byte of it, nor
// does having spoken another language first.
TEST(EditorLanguage, GermanStaysAsWrittenWithTheCataloguesOpen) {
    std::vector<std::string> before;
    for (const Shown& shown : kShown) before.push_back(shown.text());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(before[i], i == 1 ? Latin1FromUtf8(kShown[i].german) : kShown[i].german) << kShown[i].what;
    for (Language other : {Language::kFrench, Language::kEnglish}) {
        {
            Speaking speaking(other);
            EXPECT_NE(kShown[0].text(), before[0]);
        }
        Speaking german(Language::kGerman);
        for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(kShown[i].text(), before[i]) << kShown[i].what;
    }
}

// Every text translated, each with its German's blanks, and each drawable:
// the window draws ISO 8859-1, so a character beyond it would be lost.
TEST(EditorLanguage, EveryTranslationIsWholeAndDrawable) {
    for (const char* part : kParts) {
        SCOPED_TRACE(part);
        const std::string text = ReadText(PartPath(part));
        CatalogueReading reading = ReadCatalogue(text);
        ASSERT_TRUE(reading.catalogue) << reading.reason;
        CommandResult counted = RunCommand("msgfmt --statistics -o /dev/null '" + PartPath(part) + "'");
        EXPECT_EQ(counted.err.find("untranslated"), std::string::npos) << counted.err;
        EXPECT_EQ(counted.err.find("fuzzy"), std::string::npos) << counted.err;
        EXPECT_GT(reading.catalogue->translations.size(), 150u);
        for (const auto& [german, translation] : reading.catalogue->translations) {
            EXPECT_FALSE(translation.empty()) << german;
            EXPECT_EQ(Utf8FromLatin1(Latin1FromUtf8(translation)), translation) << german;
        }
    }
}

}  // namespace
