#include "shell/level_panel.h"

#include "drawing/panel.h"
#include "levels/catalogue.h"
#include "platform/language.h"
#include "platform/text.h"
#include "shell/game_state.h"
#include "shell/pack_texts.h"
#include "shell/text_layout.h"

namespace {

struct PanelLine {
    int slot;
    const char* text;  // UTF-8 here; stored as ISO 8859-1
};

struct LevelStory {
    PanelLine lines[16];
    int count;
};

// Each level's page of the story. The first lines of a page step in like a
// staircase; the closing credits of the last page sit further in.
const LevelStory kStories[kLevelCount] = {
    {{{0, "    Oh nein! Jemand hat alle Geschenke des Weihnachtsmanns"},
      {1, "   gestohlen, und der Heilige Abend steht vor der Tür."},
      {2, "  Santa macht sich sofort auf den Weg, um sie zu finden"},
      {3, " und rechtzeitig unter die Bäume der Kinder zu legen."},
      {4, "Jede Minute zählt!"},
      {6, "Die Reise beginnt an seinem Haus am Nordpol. Die ersten"},
      {7, "Geschenke liegen auf den verschneiten Hügeln ringsum."},
      {8, "Mit den Pfeiltasten läuft Santa nach links und rechts,"},
      {9, "mit der Leertaste springt er von Hügel zu Hügel. Sind alle"},
      {10, "Geschenke eingesammelt, erscheint der Ausgang."}},
     10},
    {{{0, "    Die Hügel sind jetzt viel höher und liegen weiter"},
      {1, "   auseinander. Mit einem gewöhnlichen Sprung kommt"},
      {2, "  Santa hier nicht immer hinüber."},
      {4, "Doch dank der Glitzersterne, die er bei jedem Schritt"},
      {5, "verliert, kann er manchmal sogar in der Luft noch"},
      {6, "einmal springen."},
      {8, "Dazu läuft er einfach über den Rand eines Hügels und"},
      {9, "drückt im Fallen einmal die Sprungtaste. Das klappt"},
      {10, "aber nur ein einziges Mal pro Fall."}},
     9},
    {{{0, "     Santa erreicht eine kleine, verlassene Burg aus"},
      {1, "    massivem Fels. Auch in ihrem Inneren liegen"},
      {2, "   Geschenke. Um sie zu holen, muss er durch die"},
      {3, "  dunklen Gänge der alten Mauern kriechen."},
      {4, " Unheimlich ist es hier!"},
      {7, "Zum Glück führt immer ein Weg zurück ans Tageslicht,"},
      {8, "und Santa ist froh, wenn er das gruselige Gemäuer"},
      {9, "endlich hinter sich lassen kann."}},
     8},
    {{{0, "    Zwischen kalten, feuchten Eisfelsen sind manche"},
      {1, "   Vorsprünge nur schwer zu erklimmen. Ein einfacher"},
      {2, "  Sprung reicht nicht, der Überhang ist im Weg."},
      {3, " Was nun?"},
      {5, "Santa muss unter dem Vorsprung hervorspringen und"},
      {6, "sofort wieder zurücklenken, um auf den Felsen darüber"},
      {7, "zu gelangen."},
      {9, "Mit ein wenig Übung gelingt ihm das bestimmt. Das"},
      {10, "kennt er schon von früheren Abenteuern."}},
     9},
    {{{0, "    Eine tiefe, eisige und rutschige Schlucht liegt vor"},
      {1, "   Santa. Auf ihrem Grund warten gefährliche"},
      {2, "  Eisspitzen auf jeden, der hinunterfällt."},
      {3, " Da darf er auf keinen Fall hinein!"},
      {5, "Das ist gar nicht so leicht, denn auf dem Eis rutscht"},
      {6, "er nach jedem Schritt noch ein Stück weiter, auch wenn"},
      {7, "er die Pfeiltaste längst losgelassen hat. Vorsicht"},
      {8, "also an jeder Kante!"},
      {10, "Santa muss behutsam gehen und rechtzeitig springen,"},
      {11, "wenn Gefahr droht."}},
     10},
    {{{0, "    Am Eingang einer großen Eishöhle muss Santa seinen"},
      {1, "   Sprung in der Luft geschickt einsetzen. Und er muss"},
      {2, "  sich vor den Schneebrücken in Acht nehmen: Sie lösen"},
      {3, " sich auf, sobald er auf sie tritt."},
      {4, "Ein falscher Schritt, und es geht abwärts."},
      {6, "Santa hat nur wenig Zeit. Er darf nicht lange auf einer"},
      {7, "Schneebrücke stehen bleiben, denn sie beginnt sofort zu"},
      {8, "zerfallen, wenn er sie betritt."}},
     8},
    {{{0, "    Ein großes Tal ist übersät mit riesigen Eisspitzen."},
      {1, "   Zu Fuß kommt hier niemand hinüber, so sehr Santa"},
      {2, "  auch sucht."},
      {4, "Doch dann entdeckt er die alten Feuerschalen der Elfen."},
      {5, "Mit ihnen reisen die Elfen schnell und bequem zum"},
      {6, "Nordpol."},
      {8, "Die Schalen schleudern jeden, der hineinspringt, genau"},
      {9, "in die Richtung, in die sie zeigen. Vielleicht kann"},
      {10, "Santa damit das Tal überqueren? Mit den Pfeiltasten"},
      {11, "lenkt er im Flug ein wenig nach."}},
     10},
    {{{0, "    Wieder ein gefährliches Tal. Hier steht das"},
      {1, "   Transportsystem der Elfen, das einen fast ganz von"},
      {2, "  allein ans Ziel bringt."},
      {3, " Aber eben nur fast ..."},
      {5, "Die goldenen Schalen sind alt und drehen sich nach"},
      {6, "jedem Flug ein Stück weiter: erst nach links, dann nach"},
      {7, "oben, dann nach rechts. So können sie Santa auch ins"},
      {8, "Verderben schicken. Er muss gut aufpassen und seine"},
      {9, "Richtung im Flug korrigieren, wenn es nötig ist."}},
     9},
    {{{0, "    Die Gegend wird wieder ländlich. Hier stehen hohe"},
      {1, "   Bäume, auf die Santa nur mit Hilfe der Elfen und"},
      {2, "  ihrer Feuerschalen klettern kann."},
      {4, "Irgendwie kommt ihm diese Gegend seltsam bekannt vor."},
      {5, "Er sollte die Augen offen halten, denn das Ziel ist"},
      {6, "vielleicht näher, als er denkt."}},
     6},
    {{{0, "    Geschafft! Santa ist zurück an seinem Haus am Nordpol"},
      {1, "   und hat alle verschwundenen Geschenke wieder. Nun"},
      {2, "  kann er sie endlich den Kindern bringen."},
      {4, "Vielen Dank fürs Spielen! Vielleicht folgt eines Tages"},
      {5, "eine größere Ausgabe dieses Spiels. Bis dahin kannst du"},
      {6, "eigene Level bauen: Die Leveldateien liegen im Ordner"},
      {7, "dat neben dem Spiel."},
      {9, "         Yulehop - ein Weihnachtsspiel"},
      {10, "          vom Yulehop-Team. Frohe Weihnachten!"},
      {12, "   Baue deine eigenen Level und teile sie mit Freunden,"},
      {13, "     wir freuen uns auf jede neue Idee!"}},
     11},
};

}  // namespace

void FillLevelTexts(GameState& game, int levelIndex) {
    std::string* levelTexts = game.levelTexts;
    for (int slot = 0; slot < kLevelTextSlots; ++slot) levelTexts[slot].clear();
    if (levelIndex < 0 || levelIndex >= kLevelCount) return;
    const LevelStory& story = kStories[levelIndex];
    for (int i = 0; i < story.count; ++i) levelTexts[story.lines[i].slot] = Latin1FromUtf8(story.lines[i].text);
}

void FillPackLevelTexts(GameState& game, const LevelPack& pack, int levelIndex, const LevelHeader& header,
                        const TextMeasure& measure) {
    std::string* texts = game.levelTexts;
    for (int slot = 0; slot < kLevelTextSlots; ++slot) texts[slot].clear();
    // The header's texts are ISO 8859-1, as the panel draws them; the pack's
    // catalogue has them as UTF-8.
    auto shown = [&](const std::string& latin1) { return Latin1FromUtf8(ShownPackText(pack, Utf8FromLatin1(latin1))); };
    texts[0] = header.levelName.empty()
                   // Room: 580 panel
                   ? Latin1FromUtf8(FillIn(Tr("Level %d"), {std::to_string(levelIndex + 1)}))
                   : shown(header.levelName);
    // Room: 580 panel
    if (!header.author.empty()) texts[1] = FillIn(Latin1FromUtf8(Tr("von %s")), {shown(header.author)});
    texts[3] = shown(header.comment);
    if (levelIndex != 0) return;
    // The pack's first level introduces the pack.
    int slot = 6;
    auto add = [&](const std::string& utf8) {
        for (const std::string& line : WrapText(Latin1FromUtf8(utf8), kStoryTextWidth, measure))
            if (slot < kLevelTextSlots - 2) texts[slot++] = line;
    };
    // Room: 580 panel
    add(FillIn(Tr("Levelpaket: %s"), {ShownPackText(pack, pack.name)}));
    // Room: 580 panel
    if (!pack.author.empty()) add(FillIn(Tr("von %s"), {ShownPackText(pack, pack.author)}));
    ++slot;
    add(ShownPackText(pack, pack.description));
}

void DrawStoryPanel(const std::vector<std::string>& lines) {
    DrawPanelBox();
    BeginPanelText(kFontPanel);
    DrawPanelLines(lines, kStoryLeft, kStoryTop, kStoryLineHeight, kPanelPlain);
    // Room: 206 panel
    DrawPanelText(Latin1FromUtf8(Tr("Bitte Return drücken.")), 480, 380, kPanelPlain);
    EndText();
}

void DrawLevelPanel(const GameState& game) {
    DrawStoryPanel(std::vector<std::string>(game.levelTexts, game.levelTexts + kLevelTextSlots));
}
