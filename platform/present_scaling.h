// The software way of showing the 800 x 600 RGB565 picture: expanded to the
// 32-bit pixels of a window surface and scaled by whole source pixels, only
// where the picture changed since the last frame. No SDL here, so the tests
// check it on plain memory.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Where the picture lands on the output, in output pixels.
struct PictureArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// A 32-bit output: pitch counted in pixels.
struct OutputPixels {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
};

// A rectangle of output pixels that was rewritten and must reach the screen.
struct OutputRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Changes are found in pieces of this many source pixels of a row, and sent
// as rectangles over bands of this many source rows: falling snow touches
// small spots all over the picture, and converting or sending whole rows for
// them would cost most of a full frame.
constexpr int kChangeSpanWidth = 16;
constexpr int kChangeBandHeight = 8;

// Whether `length` pixels (a span, or less at a row's end) differ; a whole
// span in words, as a call to memcmp for each costs more than the compare.
bool SpanDiffers(const uint16_t* a, const uint16_t* b, int length);

struct ScaledPicture {
    std::vector<uint32_t> expand;     // output pixel of each of the 65536 RGB565 values
    // The same as two small tables, one per byte of the value, ORed; kept in
    // the cache where the large one would be fetched from memory colour by
    // colour after each frame's sleep. Empty when the table does not split.
    std::vector<uint32_t> expandHighByte, expandLowByte;
    // Set when expand is the usual widening to 8-bit channels in 0x00RRGGBB
    // (each channel's top bits repeated below), with these bits added: then
    // the colours are computed, many at a time, instead of looked up.
    bool expandIsWidening = false;
    uint32_t wideningExtraBits = 0;
    PictureArea area;
    std::vector<int> sourceColumn;       // per output column of the area
    std::vector<int> sourceRow;          // per output row of the area
    std::vector<int> firstOutputColumn;  // per source column, and one past the end
    std::vector<int> firstOutputRow;     // per source row, and one past the end
    std::vector<uint16_t> shown;      // the picture as last drawn, when shownValid
    bool shownValid = false;
};

// The largest picture of the game's aspect that fits the output: a whole
// multiple of the picture when one fits, else the aspect-kept fit, centred.
PictureArea FitPicture(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight);
// The black frame around the picture: the output's rectangles outside the
// area, the bands above and below across the whole width, then the sides.
std::vector<OutputRect> FrameAround(PictureArea area, int outputWidth, int outputHeight);
// Nearest sample of output position i in a span of outputSize showing
// sourceSize pixels, taken at the centre of the output pixel as a GPU does.
int NearestSource(int i, int outputSize, int sourceSize);
// Makes the byte tables from expand, when every value's pixel is the OR of
// its two bytes' (true for 8-bit channels); false, and none, otherwise. Also
// notes whether expand is the usual widening (expandIsWidening).
bool SplitColourTable(ScaledPicture& scaled);
// Sets the area (and forgets what was shown, so the next draw is whole).
void PlacePicture(ScaledPicture& scaled, PictureArea area, int pictureWidth, int pictureHeight);
// Draws the parts of the picture that differ from the last drawn one (all of
// it when wholeFrame) and returns the output rectangles touched, top to
// bottom and left to right. The output must contain the area. knownChanges,
// when given, says what changed instead of a comparison with the last drawn
// picture: a flag per span of each picture row, row by row, set for every
// span that differs (it may mark more).
std::vector<OutputRect> DrawChangedParts(ScaledPicture& scaled, const uint16_t* picture, int pictureWidth,
                                         int pictureHeight, OutputPixels output, bool wholeFrame,
                                         const uint8_t* knownChanges = nullptr);

// The rectangles DrawChangedParts would return, found the same way, with
// nothing drawn.
std::vector<OutputRect> FindChangedRects(ScaledPicture& scaled, const uint16_t* picture, int pictureWidth,
                                         int pictureHeight, bool wholeFrame, const uint8_t* knownChanges = nullptr);
// Converts the output rectangles (inside the area) from the picture into
// packed, one after another, each row after row with no gap; returns the
// pixels written. Written in one stream, the pixels cost far less than the
// same pixels scattered over a whole window's memory.
size_t PackRects(const ScaledPicture& scaled, const uint16_t* picture, int pictureWidth,
                 const std::vector<OutputRect>& rects, uint32_t* packed);

// The rectangles in order, cut into batches of at most `capacity` pixels; a
// rectangle too large for one batch is cut into strips of whole rows (one row
// at least, however wide). A picture sent whole then goes through a little
// memory used again and again rather than through as much fresh memory as
// the picture, which costs far more to touch the first time.
std::vector<std::vector<OutputRect>> BatchRects(const std::vector<OutputRect>& rects, size_t capacity);

// True for GL renderer strings of rasterisers that run on the CPU.
bool IsSoftwareRasteriser(const std::string& glRenderer);
