// Text through FreeType (SDL_ttf), fonts found by fontconfig (in the browser
// and on Windows, the Liberation files packaged with the page or the zip).
// SDL_ttf shapes with HarfBuzz on every system, so the lines come out alike. Each distinct
// (font, colour, text) is rendered once and kept, so a frame only blits.
#include <SDL.h>
#include <SDL_ttf.h>
#if defined(__EMSCRIPTEN__) || defined(_WIN32)
#define YULEHOP_PACKAGED_FONTS 1
#else
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "ahead_results.h"
#include "back_buffer.h"
#include "frame_drawing.h"
#include "screen_format.h"
#include "system.h"
#include "text.h"

namespace {

constexpr int kSystemFont = -1;
constexpr int kDpi = 96;  // the desktop the game's point sizes were chosen on
constexpr size_t kMaxCachedTexts = 1024;

using TextKey = std::tuple<int, uint32_t, std::string>;

struct RenderedText {
    SDL_Surface* surface = nullptr;
    uint64_t source = 0;  // names it in the frame's paints
};

struct TextService {
    bool ready = false;
    std::map<int, TTF_Font*> fonts;
    std::map<TextKey, RenderedText> rendered;
    SDL_Surface* target = nullptr;  // wraps the back buffer
    int mode = 0;
    SDL_Color colour{0, 0, 0, 255};
    int font = kSystemFont;
    int x = 0, y = 0;
};

TextService text;
TextObserver textObserver;
// Set by the decoding thread, read once it has been stopped.
std::atomic<bool> fontLookupPrepared{false};

#ifdef YULEHOP_PACKAGED_FONTS
// The page's data file has them at /fonts; the zip beside the programs.
std::string PackagedFontFolder() {
#ifdef __EMSCRIPTEN__
    return "/";
#else
    return ProgramFolder();
#endif
}

// The faces fontconfig picks for these names on the desktop, as packaged.
std::string FontFile(const char* face, bool bold) {
    struct Packaged {
        const char* face;
        bool bold;
        const char* file;
    };
    static const Packaged kPackaged[] = {
        {"Arial", true, "fonts/LiberationSans-Bold.ttf"},
        {"Liberation Mono", false, "fonts/LiberationMono-Regular.ttf"},
    };
    for (const Packaged& packaged : kPackaged)
        if (std::string(face) == packaged.face && bold == packaged.bold) return PackagedFontFolder() + packaged.file;
    return "";
}

void FcInit() {}
void FcFini() {}
#else
std::string FontFile(const char* face, bool bold) {
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(face));
    if (!pattern) return file;
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
        file = reinterpret_cast<const char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}
#endif

bool EnsureReady() {
    if (text.ready) return true;
    if (!TTF_WasInit() && TTF_Init() != 0) return false;
    // The set-up begun on the decoding thread is waited for through its job,
    // so everything it made is plainly seen here (fontconfig's own guard is
    // atomics a thread checker cannot follow).
    TakeAhead(AheadKind::kFontLookup, nullptr);
    FcInit();
    text.target = SDL_CreateRGBSurfaceWithFormatFrom(BackBufferMemory(), kScreenWidth, kScreenHeight, 16,
                                                     kScreenWidth * 2, SDL_PIXELFORMAT_RGB565);
    text.ready = text.target != nullptr;
    return text.ready;
}

TTF_Font* OpenFont(const char* face, int points, bool bold) {
    std::string file = FontFile(face, bold);
    if (file.empty()) {
        std::fprintf(stderr, "Yulehop: no font found for %s\n", face);
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFontDPI(file.c_str(), points, kDpi, kDpi);
    if (!font) std::fprintf(stderr, "Yulehop: cannot open font %s: %s\n", file.c_str(), TTF_GetError());
    return font;
}

TTF_Font* CurrentFont() {
    auto it = text.fonts.find(text.font);
    if (it != text.fonts.end()) return it->second;
    if (text.font != kSystemFont) return nullptr;
    // The system font: a plain fixed-width face, clearly unlike the game's own fonts.
    TTF_Font* system = OpenFont("Liberation Mono", 10, false);
    text.fonts[kSystemFont] = system;
    return system;
}

void ForgetRenderedTexts() {
    // Paints asked for may still name these surfaces.
    PaintAskedBeforeChange();
    for (auto& entry : text.rendered) SDL_FreeSurface(entry.second.surface);
    text.rendered.clear();
}

RenderedText Rendered(TTF_Font* font, const std::string& latin1) {
    uint32_t colour = (uint32_t(text.colour.r) << 16) | (uint32_t(text.colour.g) << 8) | text.colour.b;
    TextKey key{text.font, colour, latin1};
    auto it = text.rendered.find(key);
    if (it != text.rendered.end()) return it->second;
    if (text.rendered.size() >= kMaxCachedTexts) ForgetRenderedTexts();
    RenderedText rendered;
    rendered.surface = TTF_RenderUTF8_Blended(font, Utf8FromLatin1(latin1).c_str(), text.colour);
    rendered.source = NewPaintSource();
    text.rendered[key] = rendered;
    return rendered;
}

// Blends a part of a rendered text into the back buffer, each pixel by its
// own alpha, exactly as a blit of the whole text does there.
void PaintTextPart(const void* overlay, int sourceX, int sourceY, int x, int y, int width, int height) {
    SDL_Surface* surface = const_cast<SDL_Surface*>(static_cast<const SDL_Surface*>(overlay));
    SDL_Rect from{sourceX, sourceY, width, height}, to{x, y, width, height};
    SDL_BlitSurface(surface, &from, text.target, &to);
}

}  // namespace

std::string Utf8FromLatin1(const std::string& latin1) {
    std::string out;
    out.reserve(latin1.size() * 2);
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            out += char(c);
        } else {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}


// Safe on any thread: fontconfig guards its own set-up.
void PrepareFontLookup() {
    FcInit();
    fontLookupPrepared = true;
}

int LoadFont(int id, const char* face, int points, int flags) {
    if (!EnsureReady()) return 0;
    TTF_Font* font = OpenFont(face, points, flags & kFontBold);
    if (!font) return 0;
    auto it = text.fonts.find(id);
    if (it != text.fonts.end() && it->second) TTF_CloseFont(it->second);
    text.fonts[id] = font;
    return 1;
}

void BeginText() {
    EnsureReady();
    text.mode = 0;
    text.colour = SDL_Color{0, 0, 0, 255};
    text.font = kSystemFont;
}

void SetTextMode(int mode) { text.mode = mode; }
void SetTextColour(int r, int g, int b) { text.colour = SDL_Color{Uint8(r), Uint8(g), Uint8(b), 255}; }
void SelectFont(int id) { text.font = id; }

void SetTextPosition(int x, int y) {
    text.x = x;
    text.y = y;
}

int TextPositionX() { return text.x; }

void DrawText(const std::string& latin1) {
    if (!text.ready || latin1.empty()) return;
    TTF_Font* font = CurrentFont();
    if (!font) return;
    RenderedText rendered = Rendered(font, latin1);
    SDL_Surface* surface = rendered.surface;
    if (!surface) return;
    if (text.mode != 1) {
        // Opaque background, white as on a fresh desktop drawing context.
        Paint white;
        white.kind = PaintKind::kFill;
        white.source = SDL_MapRGB(text.target->format, 255, 255, 255);
        if (CutToScreen(white, text.x, text.y, surface->w, surface->h)) AskBackBufferPaint(white);
    }
    Paint blend;
    blend.kind = PaintKind::kOverlay;
    blend.source = rendered.source;
    blend.painter = PaintTextPart;
    blend.overlay = surface;
    if (CutToScreen(blend, text.x, text.y, surface->w, surface->h)) AskBackBufferPaint(blend);
    if (textObserver) textObserver(latin1, text.x, text.y, surface->w);
    text.x += surface->w;
}

void SetTextObserver(TextObserver observer) { textObserver = std::move(observer); }

int TextWidth(const std::string& latin1) {
    if (!text.ready || latin1.empty()) return 0;
    TTF_Font* font = CurrentFont();
    SDL_Surface* surface = font ? Rendered(font, latin1).surface : nullptr;
    return surface ? surface->w : 0;
}

void EndText() {}

void ShutdownText() {
    ForgetRenderedTexts();
    for (auto& entry : text.fonts)
        if (entry.second) TTF_CloseFont(entry.second);
    text.fonts.clear();
    if (text.target) SDL_FreeSurface(text.target);
    text.target = nullptr;
    if (text.ready) TTF_Quit();
    // Also when the lookup was only prepared ahead and no font was opened, as
    // when the game ends at a start-up error.
    if (text.ready || fontLookupPrepared) FcFini();
    fontLookupPrepared = false;
    text.ready = false;
}
