// The files that make Yulehop an installed Linux game: they agree with the
// game and with each other, pass the freedesktop, AppStream and man page
// checks, install into the expected layout, and make a clean .deb. The checks
// that need a program skip when it is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "support.h"

namespace {

const std::string kDist = std::string(YULEHOP_SOURCE_DIR) + "/dist/";
// The menu entries and the metainfo as installed: the build merges each
// language's texts from po/desktop/ into the English of dist/*.in.
const std::string kBuiltDist = std::string(YULEHOP_BUILD_DIR) + "/dist/";
const std::string kDesktop = kBuiltDist + "org.yulehop.Yulehop.desktop";
const std::string kEditorDesktop = kBuiltDist + "org.yulehop.Yulehop.Editor.desktop";
const std::string kMetainfo = kBuiltDist + "org.yulehop.Yulehop.metainfo.xml";

bool Have(const char* program) {
    return RunCommand(std::string("command -v ") + program + " >/dev/null").status == 0;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(PackageFiles, AgreeWithTheGameAndEachOther) {
    std::string desktop = ReadText(kDesktop);
    for (const char* line : {"Exec=yulehop %f\n", "MimeType=application/x-yulehop;\n", "Icon=yulehop\n", "StartupWMClass=yulehop\n",
                             "Categories=Game;ArcadeGame;\n", "GenericName[de]=", "Comment[de]=", "Keywords="})
        EXPECT_TRUE(Contains(desktop, line)) << line;
    // The type the menu entry opens is the one the game installs, for the files it writes.
    std::string mime = ReadText(kDist + "org.yulehop.Yulehop.mime.xml");
    EXPECT_TRUE(Contains(mime, "<mime-type type=\"application/x-yulehop\">"));
    EXPECT_TRUE(Contains(mime, "<glob pattern=\"*.yulehop\"/>"));
    std::string metainfo = ReadText(kMetainfo);
    EXPECT_TRUE(Contains(metainfo, "<launchable type=\"desktop-id\">org.yulehop.Yulehop.desktop</launchable>"));
    EXPECT_TRUE(Contains(metainfo, "<release version=\"" YULEHOP_VERSION "\""));
    std::string man = ReadText(kDist + "yulehop.6");
    EXPECT_TRUE(Contains(man, "\"Yulehop " YULEHOP_VERSION "\""));
    // Every option the game takes is in the man page.
    std::string help = RunCommand(std::string(YULEHOP_GAME) + " --help").out;
    std::smatch option;
    for (auto at = help.cbegin(); std::regex_search(at, help.cend(), option, std::regex("--([a-z]+)")); at = option[0].second)
        EXPECT_TRUE(Contains(man, "\\-\\-" + option[1].str())) << option[0];
    // The editor: its own menu entry, in the programming tools rather than
    // among the games, and its own man page with every option it takes.
    std::string editorDesktop = ReadText(kEditorDesktop);
    for (const char* line : {"Name=Yulehop Level-Editor\n", "GenericName=Level-Editor\n", "Exec=yulehop-editor\n",
                             "Icon=yulehop\n", "StartupWMClass=yulehop-editor\n", "Categories=Development;\n"})
        EXPECT_TRUE(Contains(editorDesktop, line)) << line;
    EXPECT_FALSE(Contains(editorDesktop, "Game;"));
    man = ReadText(kDist + "yulehop-editor.6");
    EXPECT_TRUE(Contains(man, "\"Yulehop " YULEHOP_VERSION "\""));
    EXPECT_TRUE(Contains(man, ".BR \\-h \", \" \\-\\-help"));
    std::string editorHelp = RunCommand(std::string(YULEHOP_EDITOR) + " --help").out;
    for (auto at = editorHelp.cbegin();
         std::regex_search(at, editorHelp.cend(), option, std::regex("--([a-z][a-z-]*)")); at = option[0].second) {
        std::string escaped;
        for (char c : option[1].str()) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_TRUE(Contains(man, "\\-\\-" + escaped)) << option[0];
    }
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// The menus and the software centres show the game in the desktop's
// language: German as the menu entries always had it, French from its
// catalogue, and nothing of the English templates lost on the way.
TEST(PackageFiles, SpeakEnglishGermanAndFrenchInTheMenuAndTheSoftwareCentre) {
    const struct {
        std::string built;
        std::string lines;  // each line whole, as the built file must have it
    } entries[] = {
        {kDesktop,
         "Name=Yulehop\n"
         "GenericName=Christmas Platform Game\n"
         "GenericName[de]=Weihnachtliches Jump'n'Run\n"
         "GenericName[fr]=Jeu de plateforme de Noël\n"
         "Comment=Help Santa win back his stolen presents in ten snowy levels\n"
         "Comment[de]=Hilf dem Weihnachtsmann, in zehn verschneiten Levels seine gestohlenen Geschenke zurückzuholen\n"
         "Comment[fr]=Aide le Père Noël à retrouver ses cadeaux volés dans dix niveaux enneigés\n"
         "Keywords[de]=Jump'n'Run;springen;Weihnachten;Weihnachtsmann;Geschenke;Schnee;\n"
         "Keywords[fr]=plateforme;sauter;Noël;Père Noël;cadeaux;neige;\n"},
        {kEditorDesktop,
         "Name=Yulehop Level-Editor\n"
         "Name[fr]=Éditeur de niveaux Yulehop\n"
         "GenericName[de]=Level-Editor\n"
         "Comment[de]=Die Levels des Spiels Yulehop bearbeiten: mit seinen Kacheln malen, sofort spielen und beweisen, "
         "dass sie schaffbar sind\n"
         "Keywords[de]=Level;Editor;Spiel;Jump'n'Run;Weihnachten;Weihnachtsmann;\n"},
    };
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.built);
        std::string built = ReadText(entry.built);
        for (const std::string& line : SplitLines(entry.lines)) EXPECT_TRUE(Contains(built, line + "\n")) << line;
        // Every line of the template is still there, the keys that are not
        // translated (Exec, Icon, Categories, ...) among them.
        std::string in = ReadText(kDist + std::filesystem::path(entry.built).filename().string() + ".in");
        for (const std::string& line : SplitLines(in)) EXPECT_TRUE(Contains(built, line + "\n")) << line;
    }

    std::string metainfo = ReadText(kMetainfo);
    EXPECT_TRUE(Contains(metainfo, "<summary>Help Santa win back his stolen presents</summary>"));
    EXPECT_TRUE(Contains(metainfo, "<summary xml:lang=\"de\">"
                                   "Hilf dem Weihnachtsmann, seine Geschenke zurückzuholen</summary>"));
    EXPECT_TRUE(Contains(metainfo, "<summary xml:lang=\"fr\">Aide le Père Noël à retrouver ses cadeaux volés</summary>"));
    // The story panel is no longer German only.
    EXPECT_FALSE(Contains(metainfo, "in German"));
    EXPECT_TRUE(Contains(metainfo, "The game speaks German, English and French"));
    EXPECT_TRUE(Contains(metainfo, "Das Spiel spricht Deutsch, Englisch und Französisch"));
    EXPECT_TRUE(Contains(metainfo, "Le jeu parle allemand, anglais et français"));
    // The paragraphs German had before it came from a catalogue, word for word.
    EXPECT_TRUE(Contains(metainfo, "<p xml:lang=\"de\">Die Geschenke des Weihnachtsmanns sind gestohlen worden. "
                                   "Lauf und spring durch zehn verschneite Levels, sammle jedes Geschenk ein und "
                                   "erreiche das wirbelnde Tor, das sich dann öffnet.</p>"));
    EXPECT_TRUE(Contains(metainfo, "<p xml:lang=\"de\">Acht weitere Levels, „Im Winterwald“, liegen dem Spiel bei."));
    // Each language has every paragraph (the release notes' too), the
    // keywords and the screenshots' captions.
    size_t paragraphs = Count(metainfo, "<p>");
    EXPECT_GE(paragraphs, 4u);  // three of the description, one of the release
    for (const char* language : {"de", "fr"}) {
        SCOPED_TRACE(language);
        const std::string lang = std::string(" xml:lang=\"") + language + "\">";
        EXPECT_EQ(Count(metainfo, "<p" + lang), paragraphs);
        EXPECT_EQ(Count(metainfo, "<keyword" + lang), Count(metainfo, "<keyword>"));
        EXPECT_EQ(Count(metainfo, "<caption" + lang), Count(metainfo, "<caption>"));
    }
}

TEST(PackageFiles, PassTheDesktopAppStreamAndManPageChecks) {
    struct Check {
        const char* program;
        std::string command;
    };
    const Check checks[] = {
        {"desktop-file-validate", "desktop-file-validate " + kDesktop + " " + kEditorDesktop},
        {"appstreamcli", "appstreamcli validate --no-net --no-color " + kMetainfo},
        {"groff", "groff -man -Tutf8 -ww -z " + kDist + "yulehop.6"},
        {"update-mime-database", "mkdir -p " + TempPath("mime/packages") + " && cp " + kDist +
                                     "org.yulehop.Yulehop.mime.xml " + TempPath("mime/packages/yulehop.xml") +
                                     " && update-mime-database " + TempPath("mime") +
                                     " && grep -q 'application/x-yulehop:\\*.yulehop' " + TempPath("mime/globs")},
        {"groff", "groff -man -Tutf8 -ww -z " + kDist + "yulehop-editor.6"},
    };
    int skipped = 0;
    for (const Check& c : checks) {
        SCOPED_TRACE(c.command);
        if (!Have(c.program)) {
            ++skipped;
            continue;
        }
        CommandResult r = RunCommand(c.command);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(r.err, "");
    }
    if (skipped == int(std::size(checks)))
        GTEST_SKIP() << "desktop-file-validate, appstreamcli and groff are not installed";
}

TEST(Install, PutsTheGameItsLevelsAndItsDesktopFilesWhereLinuxLooks) {
    std::string prefix = TempPath("install_prefix");
    CommandResult r = RunCommand("cmake --install " YULEHOP_BUILD_DIR " --prefix " + prefix + " >/dev/null");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> expected = {"bin/yulehop",
                                         "bin/yulehop-editor",
                                         "share/applications/org.yulehop.Yulehop.desktop",
                                         "share/applications/org.yulehop.Yulehop.Editor.desktop",
                                         "share/metainfo/org.yulehop.Yulehop.metainfo.xml",
                                         "share/mime/packages/yulehop.xml",
                                         "share/man/man6/yulehop.6.gz",
                                         "share/man/man6/yulehop-editor.6.gz",
                                         "share/doc/yulehop/copyright",
                                         "share/doc/yulehop/changelog.gz"};
    for (int level = 0; level < 10; ++level) expected.push_back("share/yulehop/dat/Santa.map" + std::to_string(level));
    // The packs that ship with the game, beside dat/.
    const std::filesystem::path packs = std::filesystem::path(YULEHOP_LEVEL_DIR) / "packs";
    for (auto& entry : std::filesystem::recursive_directory_iterator(packs))
        if (entry.is_regular_file())
            expected.push_back("share/yulehop/packs/" + std::filesystem::relative(entry.path(), packs).string());
    EXPECT_TRUE(std::count(expected.begin(), expected.end(), "share/yulehop/packs/winterwald/pack.ini"));
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        expected.push_back("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/yulehop.png");
    // The game's catalogues, where it looks for them from bin/ (../share/locale).
    for (const char* language : {"de", "en", "fr"})
        expected.push_back("share/locale/" + std::string(language) + "/LC_MESSAGES/yulehop.mo");
    std::vector<std::string> found;
    for (auto& entry : std::filesystem::recursive_directory_iterator(prefix))
        if (!entry.is_directory()) found.push_back(std::filesystem::relative(entry.path(), prefix).string());
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);  // the test and level tools stay in the build tree
    EXPECT_EQ(RunCommand(prefix + "/bin/yulehop --version").out, "yulehop " YULEHOP_VERSION "\n");
    EXPECT_EQ(RunCommand(prefix + "/bin/yulehop-editor --version").out, "yulehop-editor " YULEHOP_VERSION "\n");
}

TEST(Install, MakesADebThatLintianPasses) {
    if (!Have("dpkg-deb") || !Have("dpkg-shlibdeps") || !Have("lintian")) GTEST_SKIP() << "dpkg-dev or lintian missing";
    std::string folder = TempPath("deb");
    CommandResult pack = RunCommand("cpack --config " YULEHOP_BUILD_DIR "/CPackConfig.cmake -G DEB -B " + folder);
    ASSERT_EQ(pack.status, 0) << pack.out << pack.err;
    std::string deb = folder + "/yulehop_" YULEHOP_VERSION "_" + RunCommand("dpkg --print-architecture").out;
    deb.pop_back();  // the newline
    deb += ".deb";
    CommandResult contents = RunCommand("dpkg-deb -c " + deb);
    ASSERT_EQ(contents.status, 0) << contents.err;
    for (const char* path : {"./usr/games/yulehop", "./usr/games/yulehop-editor", "./usr/share/games/yulehop/dat/Santa.map9",
                             "./usr/share/applications/org.yulehop.Yulehop.desktop",
                             "./usr/share/applications/org.yulehop.Yulehop.Editor.desktop",
                             "./usr/share/metainfo/org.yulehop.Yulehop.metainfo.xml",
                             "./usr/share/games/yulehop/packs/winterwald/pack.ini",
                             "./usr/share/games/yulehop/packs/winterwald/wald01.map",
                             "./usr/share/doc/yulehop/copyright", "./usr/share/man/man6/yulehop.6.gz",
                             "./usr/share/man/man6/yulehop-editor.6.gz"})
        EXPECT_TRUE(Contains(contents.out, path)) << path;
    EXPECT_FALSE(Contains(contents.out, "./usr/bin/"));
    // The package's menu entries and metainfo are the built ones, every language in.
    for (const std::string& built : {kDesktop, kEditorDesktop, kMetainfo}) {
        const std::string folder = Contains(built, ".metainfo.") ? "metainfo/" : "applications/";
        CommandResult packed = RunCommand("dpkg-deb --fsys-tarfile " + deb + " | tar -xOf - ./usr/share/" + folder +
                                          std::filesystem::path(built).filename().string());
        ASSERT_EQ(packed.status, 0) << packed.err;
        EXPECT_EQ(packed.out, ReadText(built));
    }
    CommandResult control = RunCommand("dpkg-deb -f " + deb + " Section Depends");
    EXPECT_TRUE(Contains(control.out, "Section: games")) << control.out;
    EXPECT_TRUE(Contains(control.out, "libsdl2")) << control.out;
    CommandResult lintian = RunCommand("lintian --fail-on error " + deb);
    EXPECT_EQ(lintian.status, 0) << lintian.out << lintian.err;  // as root it also warns about that, on stderr
    EXPECT_FALSE(Contains(lintian.out, "E: ")) << lintian.out;
}

}  // namespace
