// The languages the game speaks: German, its own, and English and French
// from gettext catalogues. Which one is spoken is the process's one setting
// (gettext keeps it), switched at once by SpeakLanguage.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class Language { kGerman, kEnglish, kFrench };
constexpr Language kLanguages[] = {Language::kGerman, Language::kEnglish, Language::kFrench};

// "de", "en", "fr": the catalogues' names, settings.ini's and --language's.
const char* LanguageCode(Language language);
std::optional<Language> LanguageFromCode(std::string_view code);

// What the system says the player reads: the languages in the order the
// player prefers them (LANGUAGE's list on Linux, the interface languages on
// Windows, navigator.languages in the browser), and the locale that names
// the messages' language (LC_ALL, LC_MESSAGES or LANG), empty when none is set.
struct LanguagePreferences {
    std::vector<std::string> list;
    std::string locale;
};
LanguagePreferences SystemLanguagePreferences();
// German where the system asks for German or asks for nothing (no locale, C
// or POSIX: every headless run speaks German without being told); else the
// first preferred language the game has; else English.
Language ChooseLanguage(const LanguagePreferences& preferences);

// The folder the compiled catalogues are under (FOLDER/LANG/LC_MESSAGES/
// yulehop.mo), with a trailing slash: locale/ beside the program (a build,
// the Windows zip, the browser's files), else ../share/locale/ from it.
std::string FindLocaleFolder(const std::string& programFolder);
// Makes the catalogues under this folder the game's. Called once, before
// the window and the sound start their threads.
void OpenCatalogues(const std::string& localeFolder);
// From the next text on, the game speaks this language. German needs no
// catalogue: it is the text in the source.
void SpeakLanguage(Language language);
Language SpokenLanguage();

// A text of the game in the spoken language, UTF-8. The German text is the
// key; it comes back unchanged in German, or where a catalogue lacks it.
const char* Tr(const char* german);
// The text for a count: German's one or many, the spoken language's rule.
const char* TrCount(const char* germanOne, const char* germanMany, unsigned long count);
// Marks a text kept in a table for the catalogue; Tr translates it where it
// is shown.
constexpr const char* TrLater(const char* german) { return german; }
