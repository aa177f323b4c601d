// Start-up work done ahead on a second thread while the main thread waits on
// the window system: pictures decoded, modules read, samples converted. The
// usual calls given the same bytes (RegisterSprite, MusicLoad, SampleLoad)
// take the result, waiting for it while it is still being made (or making it
// themselves when the worker has not begun it), so what they do and report is
// the same as without it.
#pragma once
#include <cstddef>
#include <cstdint>

enum class AheadKind { kPicture, kModule, kSample, kFontLookup };

// Modules and samples only once the sound system is open, as they are made
// for its output.
void DecodeAhead(AheadKind kind, const uint8_t* data, size_t length);
// The font lookup's own set-up (reading the system's font configuration),
// which every font loaded later shares.
void PrepareFontLookupAhead();
