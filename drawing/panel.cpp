/*
 * Draws on the back buffer both through the sprite and text services and by writing its pixels
 * directly. DimBox and FillBox clip each box to the screen so that every index stays inside the
 * buffer.
 */
#include "drawing/panel.h"

#include <algorithm>

#include "platform/screen.h"
#include "platform/text.h"
#include "playfield/art.h"

void DrawPanelBox() { DrawSpriteKeyed(kSpritePanel, kPanelX, kPanelY); }

void DimPixels(uint16_t* pixels, size_t count) {
    for (size_t i = 0; i < count; ++i) pixels[i] = DimmedPixel(pixels[i]);
}

void DimBox(int x, int y, int width, int height) {
    uint16_t* pixels = BackBuffer();
    for (int j = std::max(0, y); j < std::min(kScreenHeight, y + height); ++j)
        for (int i = std::max(0, x); i < std::min(kScreenWidth, x + width); ++i) {
            uint16_t& pixel = pixels[j * kScreenWidth + i];
            pixel = DimmedPixel(pixel);
        }
}

void FillBox(int x, int y, int width, int height, uint16_t colour) {
    uint16_t* pixels = BackBuffer();
    const int left = std::max(0, x), right = std::min(kScreenWidth, x + width);
    // A box wholly off either side of the screen has no columns and fills nothing.
    if (left >= right) return;
    for (int row = std::max(0, y); row < std::min(kScreenHeight, y + height); ++row)
        std::fill(pixels + row * kScreenWidth + left, pixels + row * kScreenWidth + right, colour);
}

void BeginPanelText(int font) {
    BeginText();
    SetTextMode(1);
    SelectFont(font);
}

void DrawPanelText(const std::string& latin1, int x, int y, PanelColour colour) {
    SetTextColour(colour.r, colour.g, colour.b);
    SetTextPosition(x, y);
    DrawText(latin1);
}

void DrawCentredText(const std::string& latin1, int y, PanelColour colour) {
    // A line w wide starts at (kScreenWidth - w) / 2. A line wider than the screen starts left of
    // its edge.
    DrawPanelText(latin1, (kScreenWidth - TextWidth(latin1)) / 2, y, colour);
}

void DrawPanelLines(const std::vector<std::string>& lines, int x, int top, int lineHeight, PanelColour colour) {
    for (size_t i = 0; i < lines.size(); ++i) DrawPanelText(lines[i], x, top + lineHeight * int(i), colour);
}

void DrawPanelHint(const std::string& latin1) { DrawCentredText(latin1, kPanelHintY, kPanelPlain); }

void DrawWalkingFigure(int frame, int x, int y) {
    // Frame n is the 30 x 31 picture at 30 * n on the sheet's top row, the same size DrawWorld
    // uses for Santa.
    ClipSprite(kSpriteSheet, 30 * frame, 0, 30, 31);
    DrawSpriteKeyed(kSpriteSheet, x, y);
}
