/*
 * Fills the game's fixed array of level-text slots with the panel's lines before a level, then
 * draws those slots on the parchment. For the built-in levels, FillLevelTexts splits the page of
 * that level's story, as Tr returns it, at its newlines, one line a slot. For a pack's level,
 * FillPackLevelTexts puts the header's name, author and comment into fixed slots and, on the
 * pack's first level only, wraps the pack's name, author and description into later slots. Both
 * clear every slot first, so a slot they do not fill draws as an empty line. DrawLevelPanel then
 * hands all slots to DrawStoryPanel, which draws the box, the lines and the Return prompt.
 */
#include "shell/level_panel.h"

#include <string>
#include <string_view>

#include "drawing/panel.h"
#include "levels/catalogue.h"
#include "platform/language.h"
#include "platform/text.h"
#include "shell/game_state.h"
#include "shell/pack_texts.h"
#include "shell/text_layout.h"

namespace {

// Each level's page of the story, UTF-8: one line a slot of the panel from
// the first on, an empty line for a slot left empty. A page is one text, so
// its translator writes the page as a whole. The first lines of a page step
// in like a staircase; the closing credits of the last page sit further in.
constexpr const char* kStories[kLevelCount] = {
    // Room: 580 panel
    TrLater("    Oh nein! Jemand hat alle Geschenke des Weihnachtsmanns\n"
            "   gestohlen, und der Heilige Abend steht vor der Tür.\n"
            "  Santa macht sich sofort auf den Weg, um sie zu finden\n"
            " und rechtzeitig unter die Bäume der Kinder zu legen.\n"
            "Jede Minute zählt!\n"
            "\n"
            "Die Reise beginnt an seinem Haus am Nordpol. Die ersten\n"
            "Geschenke liegen auf den verschneiten Hügeln ringsum.\n"
            "Mit den Pfeiltasten läuft Santa nach links und rechts,\n"
            "mit der Leertaste springt er von Hügel zu Hügel. Sind alle\n"
            "Geschenke eingesammelt, erscheint der Ausgang."),
    // Room: 580 panel
    TrLater("    Die Hügel sind jetzt viel höher und liegen weiter\n"
            "   auseinander. Mit einem gewöhnlichen Sprung kommt\n"
            "  Santa hier nicht immer hinüber.\n"
            "\n"
            "Doch dank der Glitzersterne, die er bei jedem Schritt\n"
            "verliert, kann er manchmal sogar in der Luft noch\n"
            "einmal springen.\n"
            "\n"
            "Dazu läuft er einfach über den Rand eines Hügels und\n"
            "drückt im Fallen einmal die Sprungtaste. Das klappt\n"
            "aber nur ein einziges Mal pro Fall."),
    // Room: 580 panel
    TrLater("     Santa erreicht eine kleine, verlassene Burg aus\n"
            "    massivem Fels. Auch in ihrem Inneren liegen\n"
            "   Geschenke. Um sie zu holen, muss er durch die\n"
            "  dunklen Gänge der alten Mauern kriechen.\n"
            " Unheimlich ist es hier!\n"
            "\n"
            "\n"
            "Zum Glück führt immer ein Weg zurück ans Tageslicht,\n"
            "und Santa ist froh, wenn er das gruselige Gemäuer\n"
            "endlich hinter sich lassen kann."),
    // Room: 580 panel
    TrLater("    Zwischen kalten, feuchten Eisfelsen sind manche\n"
            "   Vorsprünge nur schwer zu erklimmen. Ein einfacher\n"
            "  Sprung reicht nicht, der Überhang ist im Weg.\n"
            " Was nun?\n"
            "\n"
            "Santa muss unter dem Vorsprung hervorspringen und\n"
            "sofort wieder zurücklenken, um auf den Felsen darüber\n"
            "zu gelangen.\n"
            "\n"
            "Mit ein wenig Übung gelingt ihm das bestimmt. Das\n"
            "kennt er schon von früheren Abenteuern."),
    // Room: 580 panel
    TrLater("    Eine tiefe, eisige und rutschige Schlucht liegt vor\n"
            "   Santa. Auf ihrem Grund warten gefährliche\n"
            "  Eisspitzen auf jeden, der hinunterfällt.\n"
            " Da darf er auf keinen Fall hinein!\n"
            "\n"
            "Das ist gar nicht so leicht, denn auf dem Eis rutscht\n"
            "er nach jedem Schritt noch ein Stück weiter, auch wenn\n"
            "er die Pfeiltaste längst losgelassen hat. Vorsicht\n"
            "also an jeder Kante!\n"
            "\n"
            "Santa muss behutsam gehen und rechtzeitig springen,\n"
            "wenn Gefahr droht."),
    // Room: 580 panel
    TrLater("    Am Eingang einer großen Eishöhle muss Santa seinen\n"
            "   Sprung in der Luft geschickt einsetzen. Und er muss\n"
            "  sich vor den Schneebrücken in Acht nehmen: Sie lösen\n"
            " sich auf, sobald er auf sie tritt.\n"
            "Ein falscher Schritt, und es geht abwärts.\n"
            "\n"
            "Santa hat nur wenig Zeit. Er darf nicht lange auf einer\n"
            "Schneebrücke stehen bleiben, denn sie beginnt sofort zu\n"
            "zerfallen, wenn er sie betritt."),
    // Room: 580 panel
    TrLater("    Ein großes Tal ist übersät mit riesigen Eisspitzen.\n"
            "   Zu Fuß kommt hier niemand hinüber, so sehr Santa\n"
            "  auch sucht.\n"
            "\n"
            "Doch dann entdeckt er die alten Feuerschalen der Elfen.\n"
            "Mit ihnen reisen die Elfen schnell und bequem zum\n"
            "Nordpol.\n"
            "\n"
            "Die Schalen schleudern jeden, der hineinspringt, genau\n"
            "in die Richtung, in die sie zeigen. Vielleicht kann\n"
            "Santa damit das Tal überqueren? Mit den Pfeiltasten\n"
            "lenkt er im Flug ein wenig nach."),
    // Room: 580 panel
    TrLater("    Wieder ein gefährliches Tal. Hier steht das\n"
            "   Transportsystem der Elfen, das einen fast ganz von\n"
            "  allein ans Ziel bringt.\n"
            " Aber eben nur fast ...\n"
            "\n"
            "Die goldenen Schalen sind alt und drehen sich nach\n"
            "jedem Flug ein Stück weiter: erst nach links, dann nach\n"
            "oben, dann nach rechts. So können sie Santa auch ins\n"
            "Verderben schicken. Er muss gut aufpassen und seine\n"
            "Richtung im Flug korrigieren, wenn es nötig ist."),
    // Room: 580 panel
    TrLater("    Die Gegend wird wieder ländlich. Hier stehen hohe\n"
            "   Bäume, auf die Santa nur mit Hilfe der Elfen und\n"
            "  ihrer Feuerschalen klettern kann.\n"
            "\n"
            "Irgendwie kommt ihm diese Gegend seltsam bekannt vor.\n"
            "Er sollte die Augen offen halten, denn das Ziel ist\n"
            "vielleicht näher, als er denkt."),
    // Room: 580 panel
    TrLater("    Geschafft! Santa ist zurück an seinem Haus am Nordpol\n"
            "   und hat alle verschwundenen Geschenke wieder. Nun\n"
            "  kann er sie endlich den Kindern bringen.\n"
            "\n"
            "Vielen Dank fürs Spielen! Vielleicht folgt eines Tages\n"
            "eine größere Ausgabe dieses Spiels. Bis dahin kannst du\n"
            "eigene Level bauen: Die Leveldateien liegen im Ordner\n"
            "dat neben dem Spiel.\n"
            "\n"
            "         Yulehop - ein Weihnachtsspiel\n"
            "          vom Yulehop-Team. Frohe Weihnachten!\n"
            "\n"
            "   Baue deine eigenen Level und teile sie mit Freunden,\n"
            "     wir freuen uns auf jede neue Idee!"),
};

}  // namespace

// Each slot receives one line of the page, converted from UTF-8 to ISO 8859-1 on its own, so the
// panel needs no further splitting or conversion.
void FillLevelTexts(GameState& game, int levelIndex) {
    std::string* levelTexts = game.levelTexts;
    for (int slot = 0; slot < kLevelTextSlots; ++slot) levelTexts[slot].clear();
    // The slots are cleared before this check, so an index outside 0 to kLevelCount-1 gives a
    // blank panel rather than the previous level's lines.
    if (levelIndex < 0 || levelIndex >= kLevelCount) return;
    // A page of more lines than the panel has loses the last ones.
    std::string_view page = Tr(kStories[levelIndex]);
    for (int slot = 0; slot < kLevelTextSlots; ++slot) {
        // For the page "A\n\nB", slot 0 takes "A" and the view moves past the newline, slot 1
        // takes the empty text between the two newlines, and slot 2 finds no newline and takes
        // "B".
        const size_t end = page.find('\n');
        // With end at npos, substr(0, npos) takes the whole remainder, which is how the last line
        // of a page is read.
        levelTexts[slot] = Latin1FromUtf8(std::string(page.substr(0, end)));
        // A page's last line has no trailing newline, so npos marks it and ends the loop; the
        // slots after it stay cleared.
        if (end == std::string_view::npos) break;
        page.remove_prefix(end + 1);
    }
}

// Slot 0 holds the level's name, slot 1 the author line and slot 3 the comment; slots 2, 4 and 5
// stay empty. From slot 6 on, the pack's first level also holds the pack's own texts.
void FillPackLevelTexts(GameState& game, const LevelPack& pack, int levelIndex, const LevelHeader& header,
                        const TextMeasure& measure) {
    std::string* texts = game.levelTexts;
    for (int slot = 0; slot < kLevelTextSlots; ++slot) texts[slot].clear();
    // The header's texts are ISO 8859-1, as the panel draws them; the pack's
    // catalogue has them as UTF-8.
    auto shown = [&](const std::string& latin1) { return Latin1FromUtf8(ShownPackText(pack, Utf8FromLatin1(latin1))); };
    // A header without a name gets a numbered title counted from 1: levelIndex 0 shows "Level 1".
    texts[0] = header.levelName.empty()
                   // Room: 580 panel
                   ? Latin1FromUtf8(FillIn(Tr("Level %d"), {std::to_string(levelIndex + 1)}))
                   : shown(header.levelName);
    // Room: 580 panel
    if (!header.author.empty()) texts[1] = FillIn(Latin1FromUtf8(Tr("von %s")), {shown(header.author)});
    // The comment is assigned even when empty, which leaves slot 3 blank.
    texts[3] = shown(header.comment);
    // Only the pack's level at index 0 shows the pack's introduction; every other level returns
    // with the slots from 4 on empty.
    if (levelIndex != 0) return;
    // The pack's first level introduces the pack.
    int slot = 6;
    // Each text is wrapped to the story's width as the caller's measure reports it. Filling stops
    // before the last two slots, so those are never used, and wrapped lines past the limit are
    // dropped without notice.
    auto add = [&](const std::string& utf8) {
        // The text is converted to ISO 8859-1 before wrapping, so the widths are measured on the
        // same bytes the panel draws.
        for (const std::string& line : WrapText(Latin1FromUtf8(utf8), kStoryTextWidth, measure))
            if (slot < kLevelTextSlots - 2) texts[slot++] = line;
    };
    // Room: 580 panel
    add(FillIn(Tr("Levelpaket: %s"), {ShownPackText(pack, pack.name)}));
    // Room: 580 panel
    if (!pack.author.empty()) add(FillIn(Tr("von %s"), {ShownPackText(pack, pack.author)}));
    // Skipping a slot leaves one empty line between the name and author lines and the description.
    // Only the counter moves, so the bound check in add still holds.
    ++slot;
    // The description is added last, so it is the text that gets cut when the slots run out.
    add(ShownPackText(pack, pack.description));
}

// The box is drawn before the text, and the lines start at kStoryLeft and kStoryTop and are spaced
// kStoryLineHeight apart. An empty string therefore still takes up its line's place.
void DrawStoryPanel(const std::vector<std::string>& lines) {
    DrawPanelBox();
    BeginPanelText(kFontPanel);
    DrawPanelLines(lines, kStoryLeft, kStoryTop, kStoryLineHeight, kPanelPlain);
    // Room: 206 panel
    DrawPanelText(Latin1FromUtf8(Tr("Bitte Return drücken.")), 480, 380, kPanelPlain);
    // Closes the text drawing that BeginPanelText opened above; both the story lines and the
    // prompt are drawn between the two calls.
    EndText();
}

void DrawLevelPanel(const GameState& game) {
    // Every slot is copied, empty ones included, so each line keeps its slot's position on the
    // panel.
    DrawStoryPanel(std::vector<std::string>(game.levelTexts, game.levelTexts + kLevelTextSlots));
}
