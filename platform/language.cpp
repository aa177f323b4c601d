#include "language.h"

#ifndef __EMSCRIPTEN__
#include <libintl.h>
#endif

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "compiled_catalogue.h"
#include "files/file_calls.h"
#include "files/whole_file.h"

namespace {

constexpr const char* kDomain = "yulehop";

// The one language setting: gettext keeps the rest of it.
Language spoken = Language::kGerman;
bool cataloguesOpen = false;
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// The player's own LANGUAGE, as it was before the game set its own: what the
// system asks for is read from it, whenever that is asked.
bool systemListKept = false;
std::string systemList;
#endif
#ifdef __EMSCRIPTEN__
// The page reads the spoken language's catalogue itself (compiled_catalogue.h).
std::string localeFolderOpen;
CompiledCatalogue spokenCatalogue;
#endif

std::string TwoLetters(const std::string& name) {
    std::string letters;
    for (char c : name) {
        if (c == '_' || c == '-' || c == '.' || c == '@' || c == ':') break;
        letters += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return letters;
}

#ifndef _WIN32
// Windows names its languages in a list of its own.
std::vector<std::string> SplitList(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}
#endif

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// Only Linux takes the languages from the environment.
std::string EnvironmentText(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
#endif

#ifdef _WIN32
// Windows' user interface languages, most preferred first ("en-GB", "fr-FR").
std::vector<std::string> WindowsLanguages() {
    ULONG count = 0, length = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &length) || length == 0) return {};
    std::wstring names(length, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &length)) return {};
    std::vector<std::string> list;
    std::string name;
    for (wchar_t c : names) {
        if (c == L'\0') {
            if (!name.empty()) list.push_back(name);
            name.clear();
        } else if (c < 128) {
            name += char(c);
        }
    }
    return list;
}
#endif

#ifdef __EMSCRIPTEN__
// navigator.languages, joined by commas.
std::string BrowserLanguages() {
    char* joined = reinterpret_cast<char*>(EM_ASM_INT({
        var list = (typeof navigator !== "undefined" && (navigator.languages || [navigator.language])) || [];
        return stringToNewUTF8(list.filter(function(name) { return !!name; }).join(","));
    }));
    std::string text = joined ? joined : "";
    std::free(joined);
    return text;
}
#endif

// Tells gettext the spoken language and makes it look its texts up afresh.
// On Linux and Windows that is the LANGUAGE variable, which the first call
// creates before any thread runs (OpenCatalogues comes before the window and
// the sound); a later switch only replaces its value, which glibc does by
// swapping one pointer, never moving the environment under another thread.
void TellGettext(Language language) {
    const char* code = LanguageCode(language);
#if defined(__EMSCRIPTEN__)
    // The page has one thread and reads the catalogue whole.
    std::vector<uint8_t> bytes;
    std::string error;
    const std::string path = localeFolderOpen + code + "/LC_MESSAGES/" + kDomain + ".mo";
    if (language == Language::kGerman || !ReadFileCapped(path, 4u << 20, bytes, error) ||
        !ReadCompiledCatalogue(bytes, spokenCatalogue))
        spokenCatalogue = CompiledCatalogue{};
#elif defined(_WIN32)
    // The gettext runtime reads the messages' locale and LANGUAGE from the
    // environment on Windows.
    _putenv_s("LANGUAGE", code);
    _putenv_s("LC_MESSAGES", code);
    textdomain(kDomain);
#else
    if (!systemListKept) systemList = EnvironmentText("LANGUAGE"), systemListKept = true;
    setenv("LANGUAGE", code, 1);
    // A new textdomain call drops what gettext had looked up before.
    textdomain(kDomain);
#endif
}

// glibc takes LANGUAGE's list before the locale, but not under the C
// locale: there it stays with the source's texts. C.UTF-8 is the locale
// every system has that is not C. Only the messages' category changes:
// numbers and letters are read and written as before.
void LeaveTheCLocaleForMessages() {
#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
    const char* messages = std::setlocale(LC_MESSAGES, "");
    if (!messages || std::string(messages) == "C" || std::string(messages) == "POSIX")
        std::setlocale(LC_MESSAGES, "C.UTF-8");
#endif
}

}  // namespace

const char* LanguageCode(Language language) {
    switch (language) {
        case Language::kGerman: return "de";
        case Language::kEnglish: return "en";
        case Language::kFrench: return "fr";
    }
    return "de";
}

std::optional<Language> LanguageFromCode(std::string_view code) {
    for (Language language : kLanguages)
        if (code == LanguageCode(language)) return language;
    return std::nullopt;
}

LanguagePreferences SystemLanguagePreferences() {
    LanguagePreferences preferences;
#if defined(_WIN32)
    preferences.list = WindowsLanguages();
    if (!preferences.list.empty()) preferences.locale = preferences.list.front();
#elif defined(__EMSCRIPTEN__)
    preferences.list = SplitList(BrowserLanguages(), ',');
    if (!preferences.list.empty()) preferences.locale = preferences.list.front();
#else
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        preferences.locale = EnvironmentText(name);
        if (!preferences.locale.empty()) break;
    }
    preferences.list = SplitList(systemListKept ? systemList : EnvironmentText("LANGUAGE"), ':');
    if (!preferences.locale.empty()) preferences.list.push_back(preferences.locale);
#endif
    return preferences;
}

Language ChooseLanguage(const LanguagePreferences& preferences) {
    std::string locale = TwoLetters(preferences.locale);
    // No locale, C or POSIX: the language is German, whatever LANGUAGE says
    // (gettext too ignores LANGUAGE there).
    if (locale.empty() || locale == "c" || locale == "posix") return Language::kGerman;
    for (const std::string& name : preferences.list)
        if (std::optional<Language> language = LanguageFromCode(TwoLetters(name))) return *language;
    return Language::kEnglish;
}

std::string FindLocaleFolder(const std::string& programFolder) {
    std::error_code ec;
    for (const char* relative : {"locale", "../share/locale"}) {
        std::filesystem::path folder = PathFromUtf8(programFolder + relative).lexically_normal();
        if (std::filesystem::is_directory(folder, ec)) return Utf8FromPath(folder / "");
    }
    return programFolder + "locale/";
}

void OpenCatalogues(const std::string& localeFolder) {
#if defined(__EMSCRIPTEN__)
    localeFolderOpen = localeFolder;
#elif defined(_WIN32)
    // The Windows runtime takes the folder in UTF-8 through its wide call.
    std::filesystem::path folder = PathFromUtf8(localeFolder);
    wbindtextdomain(kDomain, folder.c_str());
#else
    bindtextdomain(kDomain, localeFolder.c_str());
#endif
#ifndef __EMSCRIPTEN__
    bind_textdomain_codeset(kDomain, "UTF-8");
#endif
    LeaveTheCLocaleForMessages();
    cataloguesOpen = true;
    TellGettext(spoken);
}

void SpeakLanguage(Language language) {
    spoken = language;
    if (cataloguesOpen) TellGettext(language);
}

Language SpokenLanguage() { return spoken; }

const char* Tr(const char* german) {
    if (spoken == Language::kGerman || !cataloguesOpen || !*german) return german;
#ifdef __EMSCRIPTEN__
    const char* translated = LookUpText(spokenCatalogue, german);
    return translated ? translated : german;
#else
    return dgettext(kDomain, german);
#endif
}

const char* TrCount(const char* germanOne, const char* germanMany, unsigned long count) {
    if (spoken == Language::kGerman || !cataloguesOpen) return count == 1 ? germanOne : germanMany;
#ifdef __EMSCRIPTEN__
    // French counts 0 and 1 as one, English 1 alone (the catalogues' Plural-Forms).
    bool many = spoken == Language::kFrench ? count > 1 : count != 1;
    const char* translated = LookUpCount(spokenCatalogue, germanOne, germanMany, many);
    return translated ? translated : many ? germanMany : germanOne;
#else
    return dngettext(kDomain, germanOne, germanMany, count);
#endif
}
