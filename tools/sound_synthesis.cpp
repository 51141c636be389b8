#include "tools/sound_synthesis.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools {
namespace {

// xorshift32: small, fast and the same on every machine.
class Noise {
public:
    explicit Noise(const std::string& seedText) {
        // FNV-1a of the text; never 0, which xorshift cannot leave.
        std::uint32_t hash = 2166136261U;
        for (const char c : seedText) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
        }
        _state = hash == 0 ? 1 : hash;
    }

    // Uniform in [-1, 1).
    double Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return _state / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t _state;
};

double WaveAt(SoundRecipe::Wave wave, double phase, Noise& noise) {
    // `phase` is in cycles, [0, 1).
    switch (wave) {
        case SoundRecipe::Wave::Sine:
            return std::sin(2.0 * std::numbers::pi * phase);
        case SoundRecipe::Wave::Square:
            return phase < 0.5 ? 1.0 : -1.0;
        case SoundRecipe::Wave::Triangle:
            return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        case SoundRecipe::Wave::Saw:
            return 2.0 * phase - 1.0;
        case SoundRecipe::Wave::Noise:
            return noise.Next();
    }
    return 0.0;
}

// 0 at the note's edges, 1 between its ramps; ramps longer than the note share it.
double Envelope(double t, double length, double attack, double release) {
    const double ramps = attack + release;
    if (ramps > length) {
        attack *= length / ramps;
        release *= length / ramps;
    }
    double level = 1.0;
    if (attack > 0.0 && t < attack) {
        level = t / attack;
    }
    if (release > 0.0 && length - t < release) {
        level = std::min(level, (length - t) / release);
    }
    return std::max(level, 0.0);
}

}  // namespace

std::vector<std::int16_t> Synthesize(const SoundRecipe& recipe) {
    const auto noteFrames = std::max<std::int64_t>(1, std::llround(recipe.seconds * SynthesisRate));
    std::vector<double> mix;
    mix.reserve(static_cast<std::size_t>(noteFrames) * recipe.notes.size());
    Noise noise(recipe.path);
    for (const float pitch : recipe.notes) {
        double phase = 0.0;
        // Frames of the note: the last one reaches the release's end, silence.
        for (std::int64_t i = 0; i < noteFrames; ++i) {
            const double progress = noteFrames > 1 ? static_cast<double>(i) / (noteFrames - 1) : 0.0;
            const double t = progress * recipe.seconds;
            const double tone = WaveAt(recipe.wave, phase, noise);
            const double sample =
                recipe.noise > 0.0f ? tone * (1.0 - recipe.noise) + noise.Next() * recipe.noise : tone;
            mix.push_back(sample * Envelope(t, recipe.seconds, recipe.attack, recipe.release));
            // The glide is exponential: even steps in pitch, as the ear hears them.
            const double frequency = recipe.to > 0.0f ? pitch * std::pow(recipe.to / pitch, progress) : pitch;
            phase = std::fmod(phase + frequency / SynthesisRate, 1.0);
        }
    }
    if (recipe.lowpass > 0.0f) {
        // One-pole low-pass; it keeps silent edges silent.
        const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * recipe.lowpass / SynthesisRate);
        double state = 0.0;
        for (double& sample : mix) {
            state += a * (sample - state);
            sample = state;
        }
    }
    std::vector<std::int16_t> samples;
    samples.reserve(mix.size());
    for (const double sample : mix) {
        samples.push_back(
            static_cast<std::int16_t>(std::lround(std::clamp(sample * recipe.gain, -1.0, 1.0) * 32767.0)));
    }
    return samples;
}

std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int rate) {
    std::vector<std::uint8_t> bytes;
    const auto put = [&bytes](std::uint32_t value, int width) {
        for (int i = 0; i < width; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    };
    const auto tag = [&bytes](const char* text) { bytes.insert(bytes.end(), text, text + 4); };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate) * 2, 4);  // bytes per second
    put(2, 2);                                     // bytes per frame
    put(16, 2);                                    // bits per sample
    tag("data");
    put(dataBytes, 4);
    for (const std::int16_t sample : samples) {
        put(static_cast<std::uint16_t>(sample), 2);
    }
    return bytes;
}

}  // namespace tools
