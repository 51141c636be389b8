#pragma once

#include "tools/SeededRandom.hpp"
#include "tools/SoundRecipe.hpp"

#include <vector>

namespace tools {

// Where the voices play into: the dry stereo mix and the mono sends to the reverb and the
// echo, all of one length in frames. When `wrap`, the sound loops and a note ringing past
// the end goes on at the start.
struct MixBuses {
    std::vector<float> left;
    std::vector<float> right;
    std::vector<float> reverb;
    std::vector<float> echo;
    bool wrap = false;
};

// Seconds a note sounds: held, then released.
double NoteSeconds(const SoundRecipe::Voice& voice, const SoundRecipe::Note& note);

// Adds one note of the voice into the buses: its oscillators (two when detuned), noise,
// pitch glide and vibrato, vowel formants, filters with their sweeps and envelope, the
// amplitude envelope (attack, decay to sustain while held, release), pan and sends.
// `random` gives the noise and the pitch jitter.
void RenderNote(const SoundRecipe::Voice& voice, const SoundRecipe::Note& note, int rate, SeededRandom& random,
                MixBuses& buses);

}  // namespace tools
