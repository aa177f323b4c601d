// The editor's help (F1): the keys and the mouse, in a panel over
// everything until a key or a click.
#include "editor/editor_state.h"

#include "platform/screen.h"

namespace {

// The keys and the mouse, in a panel over everything until a key or a click.
struct HelpLine {
    const char* keys;
    const char* deed;
};

const HelpLine kHelpLines[] = {
    {"Linke Maustaste", "malt mit dem Pinsel; gezogen malt sie weiter"},
    {"Umschalt + ziehen", "füllt ein Rechteck"},
    {"Rechte/mittlere Taste", "nimmt das Feld unter dem Zeiger als Pinsel"},
    {"Palette", "Klick wählt den Pinsel, Mausrad rollt, Zeigen nennt das Feld"},
    {"E oder Entf", "Radierer"},
    {"G", "Gitter an und aus"},
    {"Strg+Z / Strg+Y", "rückgängig / wiederholen (auch Strg+Umschalt+Z)"},
    {"Strg+N", "neues Level: leer, mit einer Bodenreihe"},
    {"Strg+O", "öffnen: die Pakete und ihre Level"},
    {"  in der Liste", "F6 Paket beweisen, F2 Name, Strg+E Export, Strg+I Import"},
    {"Strg+S", "speichern (ein Level des Spiels: Speichern unter)"},
    {"Strg+Umschalt+S", "speichern unter: in ein eigenes Paket, an eine Stelle"},
    {"F2", "Name und Autor des Levels"},
    {"F5", "Testspiel mit den Regeln des Spiels; Esc kehrt zurück"},
    {"F6 / F7", "beweisen, dass das Level schaffbar ist / Fallen suchen"},
    {"F1", "diese Hilfe"},
    {"Esc", "beenden (ungespeicherte Arbeit: zweimal)"},
};

}  // namespace

void DrawHelp(const Editor& editor) {
    if (!editor.help) return;
    const int x = 70, y = 40, width = 660, height = 520;
    DrawPanel(x, y, width, height, "Hilfe: Tasten und Maus");
    int lineY = y + 48;
    for (const HelpLine& line : kHelpLines) {
        Text(kFontSmall, x + 20, lineY, line.keys, 255, 255, 255);
        Text(kFontSmall, x + 190, lineY, line.deed, 200, 225, 255);
        lineY += 24;
    }
    Text(kFontSmall, x + 20, y + height - 28, "Eine Taste oder ein Klick schließt die Hilfe.", 170, 190, 220);
}

// Any key or click closes the help; the press does nothing else.
void HandleHelp(Editor& editor, const FrameInput& input) {
    bool any = (input.mouse.buttons & ~editor.buttonsBefore) != 0;
    for (int code = 0; code < kKeyCodeCount; ++code)
        if (input.plainPressed[code]) any = true;
    if (any) editor.help = false;
}
