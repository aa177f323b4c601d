// The running game in English and French: what each screen says, read from
// the texts as they are drawn, and that they fit their panel; the options
// menu's "Sprache" switching the very next frame, kept in settings.ini and
// read back by the next run.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "drawing/panel.h"
#include "flow.h"
#include "levels/catalogue.h"
#include "levels/pack_archive.h"
#include "platform/language.h"
#include "shell/level_files.h"
#include "shell/settings.h"
#include "shell/text_layout.h"
#include "support.h"

namespace {

// The game speaks language while this lives, from the catalogues the build
// made; German again after.
struct Speaking {
    explicit Speaking(Language language) {
        OpenCatalogues(FindLocaleFolder(YULEHOP_BUILD_DIR "/"));
        SpeakLanguage(language);
    }
    ~Speaking() { SpeakLanguage(Language::kGerman); }
    KeptEnvironment environment{{"LANGUAGE", "LC_MESSAGES"}};
};

std::string CataloguePath(Language language) {
    return std::string(YULEHOP_BUILD_DIR "/locale/") + LanguageCode(language) + "/LC_MESSAGES/yulehop.mo";
}

const std::vector<std::string> kReturn = {"N", ""};
std::vector<std::string> Tap(const char* key) { return {key, ""}; }
std::vector<std::string> Taps(const char* key, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out = out + Tap(key);
    return out;
}

bool Says(const FlipRecord& flip, const std::string& latin1) {
    for (const DrawnText& text : flip.texts)
        if (text.latin1 == latin1) return true;
    return false;
}

bool AnySays(const FlowResult& r, const std::string& latin1) {
    for (const FlipRecord& flip : r.flips)
        if (Says(flip, latin1)) return true;
    return false;
}

// A pack of one of the simple levels, whose header names no level: its
// panel's chrome is the game's.
InstalledPack OneLevelPack() {
    InstalledPack pack;
    pack.place = PackPlace::kPlayer;
    pack.folder = TempPath("packs/eins/");
    std::filesystem::create_directories(pack.folder);
    WriteText(pack.folder + "pack.ini", "[pack]\nname = Eins\nauthor = Wichtel\n[levels]\nlevel1 = a.map\n");
    std::filesystem::copy_file(SimpleLevelFolder() + "dat/Santa.map0", pack.folder + "a.map",
                               std::filesystem::copy_options::overwrite_existing);
    std::string error;
    EXPECT_TRUE(LoadPackFolder(pack.folder, pack.pack, error)) << error;
    return pack;
}

std::string BrokenLevelFolder() {
    std::string base = TempPath("broken-levels/");
    std::filesystem::create_directories(base + "dat");
    WriteBytes(base + "dat/Santa.map0", LevelBytes(3, 2, {{3, 0, 254}, {225, 2, 2}}));
    return base;
}

// A screen and what it says: each text made in the language spoken, UTF-8.
struct ScreenCase {
    const char* what;
    std::vector<std::string> polls;
    std::function<std::string()> levelFolder;
    std::function<ProgramOptions()> options;
    std::vector<std::function<std::string()>> says;
};

ProgramOptions NoOptions() { return {}; }
std::string SimpleLevels() { return SimpleLevelFolder(); }

const std::vector<ScreenCase>& ScreenCases() {
    // Into the first level, its story panel open; paused; the options menu
    // over the pause, its keys' and buttons' pages; back to the pause.
    static const std::vector<ScreenCase> cases = {
        {"the story panel, the pause and the options menu",
         kReturn + Polls("", 3) + Tap("P") + Polls("", 2) + Tap("O") + Taps("D", 4) + kReturn + Tap("E") + Tap("D") +
             kReturn + Tap("E") + Tap("E") + Polls("", 2),
         SimpleLevels,
         NoOptions,
         {[] { return std::string(Tr("Bitte Return drücken.")); },
          [] { return std::string(Tr("P oder Start: weiterspielen")); },
          [] { return std::string(Tr("O oder Y: Optionen")); },
          [] { return std::string(Tr("Optionen")); },
          [] { return std::string(Tr("Weiterspielen")); },
          [] { return std::string(Tr("Geräusche")); },
          [] { return std::string(Tr("Hilfe: Geschenke zählen")); },
          [] { return std::string(Tr("Sprache")); },
          [] { return std::string(Tr("Zurück zum Titel")); },
          [] { return std::string(Tr("Pfeiltasten · Return: nehmen · Escape: zurück")); },
          [] { return std::string(Tr("Tasten")); },
          [] { return std::string(Tr("Nächstes Level")); },
          [] { return std::string(Tr("Return: Taste hinzu oder ab · Escape: zurück")); },
          [] { return std::string(Tr("Controller")); },
          [] { return std::string(Tr("Steuerkreuz links")); },
          [] { return FillIn(Tr("Punkte: %d"), {"0"}); }}},
        {"the pack choice and a pack's level panel",
         kReturn + Polls("", 3) + Tap("D") + Polls("", 2) + kReturn + Polls("", 3),
         SimpleLevels,
         [] {
             ProgramOptions options;
             options.packs = {BuiltInPack(), OneLevelPack()};
             return options;
         },
         {[] { return std::string(Tr("Levelpaket wählen")); },
          [] { return std::string(Tr("Pfeiltasten: auswählen     Return: spielen     Escape: zurück")); },
          // The ten levels' own row: their name and who made them in the game's catalogue.
          [] { return std::string(Tr("Weihnachten")); },
          [] {
              const LevelPack builtIn = BuiltInPack().pack;
              return FillIn(Tr("Autor: %s"), {Tr("Das Yulehop-Team")}) + "  -  " +
                     FillIn(TrCount("%d Level, %d bewiesen", "%d Level, %d bewiesen", 10),
                            {"10", std::to_string(ProvenLevelCount(builtIn))});
          },
          [] { return FillIn(Tr("Autor: %s"), {"Wichtel"}) + "  -  " +
                      FillIn(TrCount("%d Level, %d bewiesen", "%d Level, %d bewiesen", 1), {"1", "0"}); },
          [] { return FillIn(Tr("Level %d"), {"1"}); },
          [] { return FillIn(Tr("Levelpaket: %s"), {"Eins"}); },
          [] { return FillIn(Tr("von %s"), {"Wichtel"}); },
          [] { return std::string(Tr("Bitte Return drücken.")); }}},
        {"a level's error panel",
         kReturn + Polls("", 4),
         BrokenLevelFolder,
         NoOptions,
         {[] { return FillIn(Tr("Level %d kann nicht gespielt werden."), {"1"}); },
          [] { return std::string(Tr("Datei:")); },
          [] { return std::string(Tr("Fehler:")); },
          [] { return std::string(Tr("Bitte Return drücken.")); }}},
    };
    return cases;
}

// Every text drawn on the parchment stays inside it, and a row's label ends
// before the options menu's values begin.
void ExpectTextsFitThePanel(const FlowResult& r) {
    constexpr int kInnerLeft = kPanelX + 6, kInnerRight = kPanelX + kPanelWidth - 6;
    constexpr int kLabelX = 150, kValueX = 400;
    for (size_t i = 0; i < r.flips.size(); ++i)
        for (const DrawnText& text : r.flips[i].texts) {
            if (text.y < kPanelY || text.y >= kPanelY + 400) continue;  // the status line, a notice below
            EXPECT_GE(text.x, kInnerLeft) << "flip " << i << ": " << text.latin1;
            EXPECT_LE(text.x + text.width, kInnerRight) << "flip " << i << ": " << text.latin1;
            if (r.flips[i].paused && text.x == kLabelX) {
                EXPECT_LE(text.x + text.width, kValueX - 8) << "flip " << i << ": " << text.latin1;
            }
        }
}

TEST(Languages, EveryScreenSaysItsTextsInTheLanguageSpokenAndTheyFit) {
    for (Language language : {Language::kEnglish, Language::kFrench}) {
        SCOPED_TRACE(LanguageCode(language));
        ASSERT_TRUE(std::filesystem::exists(CataloguePath(language)))
            << CataloguePath(language) << " is made by the build from po/" << LanguageCode(language) << ".po";
        for (const ScreenCase& c : ScreenCases()) {
            SCOPED_TRACE(c.what);
            std::vector<std::string> german;
            for (const auto& says : c.says) german.push_back(Latin1FromUtf8(says()));
            Speaking speaking(language);
            FlowResult r = RunFlow(c.polls, c.levelFolder(), {}, c.options());
            ASSERT_EQ(r.ending, "end of input") << r.errors;
            for (size_t i = 0; i < c.says.size(); ++i) {
                const std::string spoken = Latin1FromUtf8(c.says[i]());
                EXPECT_TRUE(AnySays(r, spoken)) << spoken;
                // Where the language has its own words, the German ones are gone.
                if (spoken != german[i]) {
                    EXPECT_FALSE(AnySays(r, german[i])) << german[i];
                }
            }
            ExpectTextsFitThePanel(r);
        }
    }
}

// A line of level 1's story page, ISO 8859-1, in each language: the arrow
// keys and the Space bar, where the page teaches Santa to walk and jump.
struct StoryLine {
    Language language;
    const char* latin1;
};
const StoryLine kStoryLines[] = {
    {Language::kGerman, "Mit den Pfeiltasten l\xE4uft Santa nach links und rechts,"},
    {Language::kEnglish, "The arrow keys walk Santa left and right, and the Space bar"},
    {Language::kFrench, "Avec les fl\xE8" "ches, le p\xE8re No\xEBl marche \xE0 gauche et \xE0 droite\xA0;"},
};

// The story lines a frame shows, as indices into kStoryLines.
std::vector<size_t> StoryLinesShown(const FlipRecord& flip) {
    std::vector<size_t> shown;
    for (size_t i = 0; i < std::size(kStoryLines); ++i)
        if (Says(flip, kStoryLines[i].latin1)) shown.push_back(i);
    return shown;
}

// Level 1's story panel tells its page in the language spoken, line for
// line inside the parchment; and when the options menu over the pause
// switches the language while the panel is open, the panel tells the page
// anew in the new language the moment the game goes on.
TEST(Languages, TheStoryPanelTellsItsPageInTheLanguageSpoken) {
    for (size_t i = 0; i < std::size(kStoryLines); ++i) {
        const StoryLine& line = kStoryLines[i];
        SCOPED_TRACE(LanguageCode(line.language));
        Speaking speaking(line.language);
        FlowResult r = RunFlow(kReturn + Polls("", 3), SimpleLevelFolder());
        ASSERT_EQ(r.ending, "end of input") << r.errors;
        std::vector<size_t> seen;
        for (const FlipRecord& flip : r.flips)
            for (size_t shown : StoryLinesShown(flip)) seen.push_back(shown);
        ASSERT_FALSE(seen.empty()) << line.latin1;
        EXPECT_EQ(seen, std::vector<size_t>(seen.size(), i));
        ExpectTextsFitThePanel(r);
    }

    for (Language language : {Language::kEnglish, Language::kFrench})
        ASSERT_TRUE(std::filesystem::exists(CataloguePath(language))) << CataloguePath(language);
    Speaking speaking(Language::kGerman);
    // The panel open, P pauses, O opens the options; Sprache is the eighth
    // row: Right once for English, twice for French; Escape back to the
    // pause, P goes on.
    for (size_t i : {1, 2}) {
        SpeakLanguage(Language::kGerman);
        SCOPED_TRACE(LanguageCode(kStoryLines[i].language));
        const std::vector<std::string> polls = kReturn + Polls("", 3) + Tap("P") + Tap("O") + Taps("D", 7) +
                                               Taps("R", int(i)) + Tap("E") + Tap("P") + Polls("", 3);
        FlowResult r = RunFlow(polls, SimpleLevelFolder());
        ASSERT_EQ(r.ending, "end of input") << r.errors;
        std::vector<size_t> told;  // the page's language, one entry per change
        for (const FlipRecord& flip : r.flips) {
            std::vector<size_t> shown = StoryLinesShown(flip);
            EXPECT_LE(shown.size(), 1u);
            if (!shown.empty() && (told.empty() || told.back() != shown[0])) told.push_back(shown[0]);
        }
        EXPECT_EQ(told, (std::vector<size_t>{0, i}));
        EXPECT_FALSE(r.flips.back().panelClosed);
        ExpectTextsFitThePanel(r);
    }
}

// A pack opened with the game is named and described in the language spoken
// where its own catalogue has it: on the panel that installs it, and on the
// one that asks before it is replaced.
TEST(Languages, TheImportPanelsNameAPackInItsOwnWords) {
    KeptEnvironment environment({"XDG_DATA_HOME"});
    setenv("XDG_DATA_HOME", TempPath("language-import-data").c_str(), 1);
    const std::string folder = TempPath("language-import/wald/");
    std::filesystem::create_directories(folder);
    WriteText(folder + "pack.ini", "[pack]\nname = Wald\nauthor = Zo\xC3\xAB\ndescription = Ein kleiner Wald.\n"
                                   "[levels]\nlevel1 = a.map\n");
    WriteText(folder + "en.po", "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                                "msgid \"Wald\"\nmsgstr \"Woods\"\n\n"
                                "msgid \"Ein kleiner Wald.\"\nmsgstr \"A little wood.\"\n");
    std::filesystem::copy_file(SimpleLevelFolder() + "dat/Santa.map0", folder + "a.map",
                               std::filesystem::copy_options::overwrite_existing);
    LevelPack pack;
    std::string error;
    ASSERT_TRUE(LoadPackFolder(folder, pack, error)) << error;
    const std::string file = TempPath("language-import/wald.yulehop");
    ASSERT_TRUE(ExportPack(folder, pack, file, error)) << error;

    Speaking speaking(Language::kEnglish);
    ProgramOptions options;
    options.importFile = file;
    // Installed; then the same file again, asked about and kept: the pack
    // installed and the one in the file are both named.
    struct Case {
        std::vector<std::string> polls;
        int named;              // the lines in a frame that name the pack
        const char* described;  // a line of its own, ISO 8859-1
    };
    const Case cases[] = {{Polls("", 2), 1, "A little wood."}, {Tap("E") + Polls("", 2), 2, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        FlowResult r = RunFlow(c.polls, SimpleLevelFolder(), {}, options);
        ASSERT_EQ(r.ending, "end of input") << r.errors;
        ASSERT_FALSE(r.flips.empty());
        int named = 0;
        for (const DrawnText& text : r.flips[0].texts) {
            if (text.latin1.find("\"Woods\"") != std::string::npos) ++named;
            EXPECT_EQ(text.latin1.find("Wald"), std::string::npos) << text.latin1;
        }
        EXPECT_EQ(named, c.named);
        if (c.described) {
            EXPECT_TRUE(Says(r.flips[0], c.described));
        }
        ExpectTextsFitThePanel(r);
    }
}

// The Sprache row as the options menu over the pause shows it: the label
// and the language's own name, in the language that frame speaks.
struct LanguageRow {
    const char* label;
    const char* name;  // ISO 8859-1
};
const LanguageRow kRows[] = {{"Sprache", "Deutsch"}, {"Language", "English"}, {"Langue", "Fran\xE7" "ais"}};

int RowShown(const FlipRecord& flip) {
    int shown = -1;
    for (int row = 0; row < 3; ++row)
        if (Says(flip, kRows[row].label)) shown = row;
    return shown;
}

// Right goes to English, Right again to French, Left back to English: the
// frame of each key is drawn in the new language, label and name together;
// the pause the menu goes back to speaks it too. Standard, asked and taken,
// leaves it; the settings file keeps the choice and the next run reads it.
TEST(Languages, SpracheSwitchesTheNextFrameIsKeptAndReadBack) {
    for (Language language : {Language::kEnglish, Language::kFrench})
        ASSERT_TRUE(std::filesystem::exists(CataloguePath(language))) << CataloguePath(language);
    Speaking speaking(Language::kGerman);
    const std::string folder = TempPath("sprache");
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/settings.ini";
    WriteText(path, "[other]\nthing = 1\n");
    ProgramOptions options;
    std::vector<std::string> kept;
    options.keepSettings = [&](const ProgramOptions& chosen, std::string& error) {
        bool stored = StoreChoices(path, chosen, error);
        if (stored) kept.push_back(ReadText(path));
        return stored;
    };
    const std::vector<std::string> polls = kReturn + Polls("", 3) + kReturn + Polls("", 3) + Tap("P") + Tap("O") +
                                           Taps("D", 7) + Tap("R") + Tap("R") + Tap("L") + Tap("E") + Polls("", 2) +
                                           Tap("O") + Taps("D", 8) + kReturn + kReturn + Polls("", 2);
    FlowResult r = RunFlow(polls, SimpleLevelFolder(), {}, options);
    ASSERT_EQ(r.ending, "end of input") << r.errors;
    std::vector<int> rows;  // the languages shown, one entry per change
    for (const FlipRecord& flip : r.flips) {
        int row = RowShown(flip);
        if (row < 0) continue;
        // One language a frame: the label with its own language's name.
        EXPECT_TRUE(Says(flip, kRows[row].name)) << kRows[row].label;
        if (rows.empty() || rows.back() != row) rows.push_back(row);
    }
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 2, 1}));
    // The key's own frame shows it: Right's frame follows a German one.
    size_t first = 0;
    while (first < r.flips.size() && RowShown(r.flips[first]) != 1) ++first;
    ASSERT_LT(first, r.flips.size());
    EXPECT_EQ(RowShown(r.flips[first - 1]), 0);
    // Back on the pause, in English; Standard kept English.
    EXPECT_TRUE(AnySays(r, "P or Start: keep playing"));
    EXPECT_EQ(SpokenLanguage(), Language::kEnglish);
    ASSERT_EQ(kept.size(), 4u);
    const char* const codes[] = {"en", "fr", "en", "en"};
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_NE(kept[i].find(std::string("[game]\nlanguage = ") + codes[i] + "\n"), std::string::npos) << kept[i];
    EXPECT_NE(kept.back().find("[other]\nthing = 1\n"), std::string::npos) << kept.back();

    // The next run speaks what the file says, whatever the system says.
    std::string warning;
    Settings settings = ReadSettings(path, warning);
    EXPECT_EQ(warning, "");
    SpeakLanguage(LanguageToSpeak(std::nullopt, settings.choices, SystemLanguagePreferences()));
    FlowResult next = RunFlow(kReturn + Polls("", 3), SimpleLevelFolder());
    EXPECT_TRUE(AnySays(next, "Please press Return."));
}

}  // namespace
