// Panels over the picture: the story's parchment and the texts laid out on
// it, the dimmed picture under a panel or the pause, filled boxes and the
// walking figure beside a chosen row. Every screen draws its panel with these,
// so a new screen or a longer text is laid out in one place. Texts are ISO
// 8859-1, as the text service takes them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen_format.h"

// A colour of the panels' texts and boxes.
struct PanelColour {
    int r, g, b;
};
constexpr uint16_t Rgb565(PanelColour colour) { return Rgb565(colour.r, colour.g, colour.b); }

constexpr PanelColour kPanelPlain{255, 245, 240};  // the panels' lines and the hint at their foot
constexpr PanelColour kPanelHeading = kPanelPlain;  // a panel's title
constexpr PanelColour kPanelChosen{255, 200, 70};  // the chosen row, the keys that answer, what was done
constexpr PanelColour kPanelWrong{255, 130, 110};  // what went wrong or is missing
constexpr PanelColour kPanelNote{200, 210, 235};   // a row's second line, about the first

// The parchment's place on the screen, its headings' line and the hint's at its foot.
constexpr int kPanelX = 100, kPanelY = 50, kPanelWidth = 600;
constexpr int kPanelHeadingY = 84;
constexpr int kPanelHintY = 388;

// The story's parchment at its place, over what is drawn.
void DrawPanelBox();

// A pixel at half strength in each colour channel.
constexpr uint16_t DimmedPixel(uint16_t pixel) { return uint16_t((pixel >> 1) & 0x7BEF); }
// A picture under a panel or the pause: each colour channel at half strength.
void DimPixels(uint16_t* pixels, size_t count);
// The back buffer's pixels in the box dimmed, as far as it is on the screen.
void DimBox(int x, int y, int width, int height);
// The box filled with colour in the back buffer, as far as it is on the screen.
void FillBox(int x, int y, int width, int height, uint16_t colour);

// Panel text: BeginPanelText sets the text service for it (transparent, in
// font); the lines drawn after it until EndText.
void BeginPanelText(int font);
void DrawPanelText(const std::string& latin1, int x, int y, PanelColour colour);
// One line in the middle of the screen.
void DrawCentredText(const std::string& latin1, int y, PanelColour colour);
// Lines one under the other from top, lineHeight apart.
void DrawPanelLines(const std::vector<std::string>& lines, int x, int top, int lineHeight, PanelColour colour);
// The keys the panel answers to, centred at its foot.
void DrawPanelHint(const std::string& latin1);

// Santa walking on the spot at (x, y), the mark beside a chosen row: frame
// is the walk's picture in the sprite sheet (0-2 to the right, 5-7 to the left).
void DrawWalkingFigure(int frame, int x, int y);
