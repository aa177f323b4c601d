#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/language.h"
#include "support.h"

namespace {

// Which language the game speaks for what the system says: German where it
// asks for German or nothing at all (every headless run, trace and test
// keeps the game's own pictures), the first preferred one the game has,
// else English.
TEST(Language, TheSystemsPreferencesChooseOneOfTheGamesLanguages) {
    struct Case {
        LanguagePreferences preferences;
        Language chosen;
    };
    const Case cases[] = {
        {{{}, ""}, Language::kGerman},
        {{{"C"}, "C"}, Language::kGerman},
        {{{"fr"}, "C.UTF-8"}, Language::kGerman},  // gettext ignores LANGUAGE under C too
        {{{"POSIX"}, "POSIX"}, Language::kGerman},
        {{{"de_AT.UTF-8"}, "de_AT.UTF-8"}, Language::kGerman},
        {{{"en_GB.UTF-8"}, "en_GB.UTF-8"}, Language::kEnglish},
        {{{"fr_CA.UTF-8"}, "fr_CA.UTF-8"}, Language::kFrench},
        {{{"fr_FR@euro"}, "fr_FR@euro"}, Language::kFrench},
        {{{"es", "fr", "de"}, "es_ES.UTF-8"}, Language::kFrench},  // LANGUAGE's list, in order
        {{{"nl_NL.UTF-8"}, "nl_NL.UTF-8"}, Language::kEnglish},
        {{{"fr-FR", "en-US"}, "fr-FR"}, Language::kFrench},  // Windows and the browser name them so
        {{{"EN-us"}, "EN-us"}, Language::kEnglish},
        {{{"ja-JP", "de-CH"}, "ja-JP"}, Language::kGerman},
    };
    for (const Case& c : cases) {
        std::string named = c.preferences.locale;
        for (const std::string& name : c.preferences.list) named += " " + name;
        EXPECT_EQ(ChooseLanguage(c.preferences), c.chosen) << named;
    }
    for (Language language : kLanguages) EXPECT_EQ(LanguageFromCode(LanguageCode(language)), language);
    EXPECT_FALSE(LanguageFromCode("es"));
    EXPECT_FALSE(LanguageFromCode(""));
}

// The game sets LANGUAGE for gettext as it opens its catalogues; what the
// player's system asks for is still read from the player's own.
TEST(Language, TheGamesOwnLanguageVariableIsNotTakenForThePlayers) {
    KeptEnvironment kept({"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"});
    unsetenv("LANGUAGE");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    OpenCatalogues(YULEHOP_BUILD_DIR "/locale/");
    SpeakLanguage(Language::kGerman);
    EXPECT_EQ(ChooseLanguage(SystemLanguagePreferences()), Language::kFrench);
    SpeakLanguage(ChooseLanguage(SystemLanguagePreferences()));
    EXPECT_STREQ(Tr("Zurück"), "Retour");
    SpeakLanguage(Language::kGerman);
}

}  // namespace
