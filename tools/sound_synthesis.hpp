#pragma once

#include "tools/SoundRecipe.hpp"

#include <cstdint>
#include <vector>

namespace tools {

// Sample frames per second of every synthesised sound (mono, 16-bit).
inline constexpr int SynthesisRate = 22050;

// The sound a recipe describes, as mono samples at SynthesisRate: its notes one after
// another, each shaped by the attack and release ramps, so each note starts and ends at
// silence and a row of notes repeats without a click. The noise is seeded from the path:
// the same recipe always gives the same samples.
std::vector<std::int16_t> Synthesize(const SoundRecipe& recipe);

// A canonical 44-byte-header PCM WAV file of mono 16-bit samples.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int rate);

}  // namespace tools
