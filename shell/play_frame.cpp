/*
 * Turns the frame's held keys into Santa's keys and steps the world once, adding the step's points
 * to the score and playing its sounds.
 */
#include "shell/play_frame.h"

#include "shell/assets.h"

namespace {

// Passed as the channel for every sample played here.
constexpr int kAnyChannel = -1;

}  // namespace

PlayKeys HeldPlayKeys(const FrameInput& input) {
    PlayKeys keys;
    keys.left = input.keys.held[kKeyLeft];
    keys.right = input.keys.held[kKeyRight];
    keys.space = input.keys.held[kKeySpace];
    keys.up = input.keys.held[kKeyUp];
    return keys;
}

StepResult PlayFrame(World& world, const PlayKeys& keys, const AssetHandles& sounds, int& score) {
    StepResult step = StepWorld(world, keys);
    score += step.points;
    // Each of slots 1 to 6 is tested against the step's sound bits, and a set bit plays the sample
    // of that slot number.
    for (int slot = 1; slot <= 6; ++slot)
        if (step.sounds & SoundBit(slot)) PlayGameSample(sounds, kAnyChannel, slot);
    // The fanfare comes only on the frame whose step ends the level completed.
    if (step.end == StepEnd::kCompleted) PlayGameSample(sounds, kAnyChannel, kSampleFanfare);
    return step;
}
