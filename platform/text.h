// Text drawn into the back buffer: fonts by face, points and weight, a text
// colour, an opaque or transparent background, and a position that moves on
// to the end of each drawn text. Texts are ISO 8859-1.
#pragma once
#include <functional>
#include <string>

constexpr int kFontBold = 256;

int LoadFont(int id, const char* face, int points, int flags);
void BeginText();  // black text, opaque background, system font
void SetTextMode(int mode);  // 1: transparent background
void SetTextColour(int r, int g, int b);
void SelectFont(int id);
void SetTextPosition(int x, int y);
void DrawText(const std::string& latin1);
void EndText();
int TextPositionX();
// How far DrawText would move the position for this text in the selected font.
int TextWidth(const std::string& latin1);
void ShutdownText();

// Told of each text as it is drawn: the text, where it starts and how wide
// it is; for tests that read what a screen says. Empty: no one is told.
using TextObserver = std::function<void(const std::string& latin1, int x, int y, int width)>;
void SetTextObserver(TextObserver observer);

// The game's ISO 8859-1 texts as UTF-8, for the font renderer and for the
// editor's own texts.
std::string Utf8FromLatin1(const std::string& latin1);
