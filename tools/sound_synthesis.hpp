#pragma once

#include "tools/SoundRecipe.hpp"

#include <cstdint>
#include <vector>

namespace tools {

// Sample frames per second of every synthesised sound, 16-bit; music is stereo, the rest mono.
inline constexpr int SynthesisRate = 22050;

struct SynthesisedSound {
    int channels = 1;
    // Interleaved when stereo.
    std::vector<std::int16_t> samples;
};

// The sound a recipe describes: every track's notes mixed, through the reverb and the echo,
// soft-clipped by `drive`, rid of any DC, and scaled so its peak is the recipe's gain. A loop
// is exactly its length and wraps: notes, reverb and echo ringing past its end sound over
// its start, so it repeats without a click. A sound that does not loop lasts its `seconds`
// or until it has died away, fading out over its last few milliseconds. Every random draw
// comes from a generator seeded from the path: the same recipe always gives the same samples.
SynthesisedSound Synthesize(const SoundRecipe& recipe);

// A canonical 44-byte-header PCM WAV file of 16-bit samples.
std::vector<std::uint8_t> EncodeWav(const SynthesisedSound& sound, int rate);

}  // namespace tools
