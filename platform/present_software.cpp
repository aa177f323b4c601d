/*
 * Tracks which spans of picture rows may differ from the window's pixels, and builds the RGB565
 * colour table for the software presenters. A frame calls BeginFrameChanges, then reads
 * KnownChanges while drawing, NoteChangesDrawn once drawn, then EndFrameChanges. An undrawn
 * frame's spans are copied and later frames' spans are merged in.
 */
#include "present_software.h"

#include <SDL.h>

#include "frame_drawing.h"
#include "screen_format.h"

namespace {

// One flag per block column of each picture row.
constexpr size_t kSpanFlags = size_t(kScreenHeight) * kBlockColumns;

// The frame's changes did not reach the window: kept for the next frame.
void KeepChangesUndrawn(SoftwarePicture& software) {
    if (!software.changesKnown || !software.knownChanges) return;  // compared whole anyway
    // Copied only when still pointing at the caller's spans; when it already points at
    // undrawnChanges, the gathered spans are there.
    if (software.knownChanges != software.undrawnChanges.data())
        software.undrawnChanges.assign(software.knownChanges, software.knownChanges + kSpanFlags);
    software.knownChanges = software.undrawnChanges.data();
    software.changesUndrawn = true;
}

}  // namespace

bool MakeExpandTable(SoftwarePicture& software, uint32_t format) {
    std::vector<uint16_t> values(65536);
    for (size_t i = 0; i < values.size(); ++i) values[i] = uint16_t(i);
    software.scaled.expand.resize(65536);
    // All 65536 values as a 256 x 256 image: 512 bytes per row in, 1024 out, so entry i is RGB565
    // value i's pixel.
    if (SDL_ConvertPixels(256, 256, SDL_PIXELFORMAT_RGB565, values.data(), 512, format,
                          software.scaled.expand.data(), 1024) != 0)
        return false;
    SplitColourTable(software.scaled);
    software.expandFormat = format;
    return true;
}

void BeginFrameChanges(SoftwarePicture& software, const uint8_t* changedSpans) {
    software.changesDrawn = false;
    if (!changedSpans) {
        software.changesKnown = false;
        software.knownChanges = nullptr;
        return;
    }
    if (!software.changesUndrawn) {
        software.knownChanges = changedSpans;
        return;
    }
    // OR keeps every span any undrawn frame changed.
    for (size_t span = 0; span < kSpanFlags; ++span) software.undrawnChanges[span] |= changedSpans[span];
    software.knownChanges = software.undrawnChanges.data();
}

const uint8_t* KnownChanges(const SoftwarePicture& software) {
    return software.changesKnown ? software.knownChanges : nullptr;
}

void NoteChangesDrawn(SoftwarePicture& software) {
    software.changesKnown = true;
    software.changesUndrawn = false;
    software.knownChanges = nullptr;
    software.changesDrawn = true;
}

void EndFrameChanges(SoftwarePicture& software) {
    if (!software.changesDrawn) KeepChangesUndrawn(software);
}

bool PictureIsBlack(const uint16_t* picture) {
    const uint16_t* end = picture + size_t(kScreenWidth) * kScreenHeight;
    for (const uint16_t* pixel = picture; pixel != end; ++pixel)
        if (*pixel != 0) return false;
    return true;
}
