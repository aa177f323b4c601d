// The editor's help (F1): the keys and the mouse, in a panel over
// everything until a key or a click.
#include "editor/editor_state.h"

#include "platform/language.h"
#include "platform/screen.h"

namespace {

// The keys and the mouse, in a panel over everything until a key or a click.
struct HelpLine {
    const char* keys;  // German, translated where drawn
    const char* deed;
};

const HelpLine kHelpLines[] = {
    // Room: 164 editor-small
    {TrLater("Linke Maustaste"),
     // Room: 450 editor-small
     TrLater("malt mit dem Pinsel; gezogen malt sie weiter")},
    // Room: 164 editor-small
    {TrLater("Umschalt + ziehen"),
     // Room: 450 editor-small
     TrLater("füllt ein Rechteck")},
    // Room: 164 editor-small
    {TrLater("Rechte/mittlere Taste"),
     // Room: 450 editor-small
     TrLater("nimmt das Feld unter dem Zeiger als Pinsel")},
    // Room: 164 editor-small
    {TrLater("Palette"),
     // Room: 450 editor-small
     TrLater("Klick wählt den Pinsel, Mausrad rollt, Zeigen nennt das Feld")},
    // Room: 164 editor-small
    {TrLater("E oder Entf"),
     // Room: 450 editor-small
     TrLater("Radierer")},
    {"G",  // a key's name, the same in every language
     // Room: 450 editor-small
     TrLater("Gitter an und aus")},
    // Room: 164 editor-small
    {TrLater("Strg+Z / Strg+Y"),
     // Room: 450 editor-small
     TrLater("rückgängig / wiederholen (auch Strg+Umschalt+Z)")},
    // Room: 164 editor-small
    {TrLater("Strg+N"),
     // Room: 450 editor-small
     TrLater("neues Level: leer, mit einer Bodenreihe")},
    // Room: 164 editor-small
    {TrLater("Strg+O"),
     // Room: 450 editor-small
     TrLater("öffnen: die Pakete und ihre Level")},
    // Room: 164 editor-small
    {TrLater("  in der Liste"),
     // Room: 450 editor-small
     TrLater("F6 Paket beweisen, F2 Name, Strg+E Export, Strg+I Import")},
    // Room: 164 editor-small
    {TrLater("Strg+S"),
     // Room: 450 editor-small
     TrLater("speichern (ein Level des Spiels: Speichern unter)")},
    // Room: 164 editor-small
    {TrLater("Strg+Umschalt+S"),
     // Room: 450 editor-small
     TrLater("speichern unter: in ein eigenes Paket, an eine Stelle")},
    {"F2",  // a key's name, the same in every language
     // Room: 450 editor-small
     TrLater("Name und Autor des Levels")},
    {"F5",  // a key's name, the same in every language
     // Room: 450 editor-small
     TrLater("Testspiel mit den Regeln des Spiels; Esc kehrt zurück")},
    {"F6 / F7",  // a key's name, the same in every language
     // Room: 450 editor-small
     TrLater("beweisen, dass das Level schaffbar ist / Fallen suchen")},
    {"F1",  // a key's name, the same in every language
     // Room: 450 editor-small
     TrLater("diese Hilfe")},
    // Room: 164 editor-small
    {TrLater("Esc"),
     // Room: 450 editor-small
     TrLater("beenden (ungespeicherte Arbeit: zweimal)")},
};

}  // namespace

void DrawHelp(const Editor& editor) {
    if (!editor.help) return;
    const int x = 70, y = 40, width = 660, height = 520;
    // Room: 628 editor-line
    DrawPanel(x, y, width, height, Tr("Hilfe: Tasten und Maus"));
    int lineY = y + 48;
    for (const HelpLine& line : kHelpLines) {
        Text(kFontSmall, x + 20, lineY, Tr(line.keys), 255, 255, 255);
        Text(kFontSmall, x + 190, lineY, Tr(line.deed), 200, 225, 255);
        lineY += 24;
    }
    // Room: 620 editor-small
    Text(kFontSmall, x + 20, y + height - 28, Tr("Eine Taste oder ein Klick schließt die Hilfe."), 170, 190, 220);
}

// Any key or click closes the help; the press does nothing else.
void HandleHelp(Editor& editor, const FrameInput& input) {
    bool any = (input.mouse.buttons & ~editor.buttonsBefore) != 0;
    for (int code = 0; code < kKeyCodeCount; ++code)
        if (input.plainPressed[code]) any = true;
    if (any) editor.help = false;
}
