/*
 * Synthesises one note of a recipe and adds it to the mix buses. RenderNote works out pitch, pan
 * and filters once, then runs frame by frame: oscillator or noise, vowel filters, low-pass,
 * high-pass, envelope, buses. Slowly changing values are refreshed once per block of TuneEvery
 * frames. Filters and phases belong to the call, but the random source is the caller's and moves
 * on with each draw, so the order in which notes are rendered affects their sound.
 */
#include "tools/note_rendering.hpp"

#include "tools/StateVariableFilter.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tools {
namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;
// Filter settings are recomputed every this many frames, fast enough for any sweep.
constexpr int TuneEvery = 8;

// The correction that takes the corner off a jump in a naive wave (PolyBLEP), so saw and
// square waves do not alias into a hiss at the sample rate.
double Blep(double phase, double increment) {
    // Just after the jump the correction runs from -1 up to 0 over one frame's step, and just
    // before it from 0 up to 1. A saw thus meets itself at 0 on both sides of the wrap: -1 + 1 at
    // phase 0, and 1 - 1 at the cycle's end.
    if (phase < increment) {
        const double t = phase / increment;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - increment) {
        const double t = (phase - 1.0) / increment;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// One cycle at `phase` in [0, 1) of a wave stepping `increment` cycles a frame.
double Oscillate(SoundRecipe::Wave wave, double phase, double increment) {
    switch (wave) {
        case SoundRecipe::Wave::Sine:
            return std::sin(TwoPi * phase);
        case SoundRecipe::Wave::Triangle:
            // Its corners are bends, not jumps, so it needs no correction.
            return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        case SoundRecipe::Wave::Saw:
            return 2.0 * phase - 1.0 - Blep(phase, increment);
        case SoundRecipe::Wave::Square: {
            // The square also drops at mid-cycle; `half` is the phase counted from there, so the
            // same correction serves with its sign reversed.
            const double half = phase < 0.5 ? phase + 0.5 : phase - 0.5;
            return (phase < 0.5 ? 1.0 : -1.0) + Blep(phase, increment) - Blep(half, increment);
        }
        // RenderNote draws noise straight from the random source and does not call this for it.
        case SoundRecipe::Wave::Noise:
            break;
    }
    return 0.0;
}

// The first three formants of a vowel in Hz and their levels.
struct Formants {
    std::array<float, 3> hz;
    std::array<float, 3> level;
};

Formants VowelFormants(char vowel) {
    switch (vowel) {
        case 'a':
            return {{730, 1090, 2440}, {1.0f, 0.5f, 0.25f}};
        case 'e':
            return {{530, 1840, 2480}, {1.0f, 0.45f, 0.3f}};
        case 'i':
            return {{300, 2290, 3010}, {1.0f, 0.35f, 0.3f}};
        case 'o':
            return {{570, 840, 2410}, {1.0f, 0.6f, 0.15f}};
        // Takes any other letter, and also the blank that marks a note without a vowel, whose
        // result RenderNote does not use.
        default:
            return {{320, 870, 2240}, {1.0f, 0.4f, 0.1f}};
    }
}

// The amplitude envelope `t` seconds into a note held for `held` seconds.
class Envelope {
public:
    // `_heldLevel` must stay the last member: Holding reads the attack, decay and sustain, which
    // are set in order of declaration. The floor on the release keeps At from dividing by zero.
    Envelope(const SoundRecipe::Voice& voice, double held)
        : _attack(voice.attack), _decay(voice.decay), _sustain(voice.sustain),
          _release(std::max(0.001f, voice.release)), _held(held), _heldLevel(Holding(held)) {}

    double At(double t) const {
        if (t < _held) {
            return Holding(t);
        }
        // The release falls from the level reached when the note was let go, so one shorter than
        // its attack does not leap to full. The factor 1 - u brings it to exactly 0 at the end,
        // where the exponential alone would stop at about 2% and click.
        const double u = (t - _held) / _release;
        return u >= 1.0 ? 0.0 : _heldLevel * std::exp(-4.0 * u) * (1.0 - u);
    }

private:
    double Holding(double t) const {
        // With an attack of 0 this is skipped from the first frame, so nothing is divided by it.
        if (t < _attack) {
            return t / _attack;
        }
        // After one decay time under 1% of the way down to the sustain level is left.
        return _sustain + (1.0 - _sustain) * std::exp(-5.0 * (t - _attack) / _decay);
    }

    double _attack;
    double _decay;
    double _sustain;
    double _release;
    double _held;
    double _heldLevel;
};

}  // namespace

// Uses the same release floor as Envelope, so rendering ends as the envelope reaches 0.
double NoteSeconds(const SoundRecipe::Voice& voice, const SoundRecipe::Note& note) {
    return note.length + std::max(0.001f, voice.release);
}

void RenderNote(const SoundRecipe::Voice& voice, const SoundRecipe::Note& note, int rate, SeededRandom& random,
                MixBuses& buses) {
    // Jitter is in semitones, and the same factor moves both ends of a glide, so its interval is
    // kept. No random number is drawn when it is off.
    const double jitter = voice.jitter > 0.0f ? std::pow(2.0, random.Next() * voice.jitter / 12.0) : 1.0;
    const double pitch = note.pitch * jitter;
    const double pitchEnd = note.pitchEnd * jitter;
    const double glide = voice.glide > 0.0f ? voice.glide : note.length;
    const bool gliding = std::abs(pitchEnd - pitch) > 1e-3;
    // A steady note runs on in phase as if its oscillator had never stopped, so notes played
    // again later are not copies of each other; a glide (a drum's fall) starts its cycle.
    double phases[2] = {0.0, 0.37};
    // Taking off the floor leaves a phase in [0, 1) for a negative start too: -0.25 cycles becomes
    // 0.75.
    if (!gliding) {
        // A loop's humanised first note may start before 0.
        phases[0] = pitch * note.start - std::floor(pitch * note.start);
        phases[1] = phases[0] + 0.37 - std::floor(phases[0] + 0.37);
    }
    // Each oscillator moves by half the detune in cents, one down and one up, so the pair's centre
    // stays on the pitch.
    const double spread = voice.detune > 0.0f ? std::pow(2.0, voice.detune / 2400.0) : 1.0;
    const int oscillators = voice.detune > 0.0f ? 2 : 1;
    // A sweep set on the note replaces the voice's own.
    const SoundRecipe::Sweep lowpass = note.lowpass.IsOn() ? note.lowpass : voice.lowpass;
    const SoundRecipe::Sweep highpass = note.highpass.IsOn() ? note.highpass : voice.highpass;
    // Resonance 0 gives damping 2, no peak; 0.9 gives 0.2, a sharp one.
    const float damping = 2.0f - 2.0f * voice.resonance;
    StateVariableFilter low;
    StateVariableFilter high;
    std::array<StateVariableFilter, 3> formantFilters;
    const bool sings = note.vowel != ' ';
    const Formants formants = VowelFormants(note.vowel);
    if (sings) {
        for (std::size_t i = 0; i < 3; ++i) {
            formantFilters[i].Tune(formants.hz[i], 0.12f, static_cast<float>(rate));
        }
    }
    const Envelope envelope(voice, note.length);
    // Pan only turns down the far side: 0 leaves both at 1, and 0.5 gives left 0.5 and right 1.
    const double panLeft = std::min(1.0, 1.0 - voice.pan);
    const double panRight = std::min(1.0, 1.0 + voice.pan);
    const double level = note.velocity * voice.gain;
    const auto frames = static_cast<std::int64_t>(NoteSeconds(voice, note) * rate);
    const auto first = static_cast<std::int64_t>(std::llround(note.start * rate));
    const auto size = static_cast<std::int64_t>(buses.left.size());
    double frequency = pitch;
    double level0 = 0.0;
    double levelStep = 0.0;
    for (std::int64_t i = 0; i < frames; ++i) {
        std::int64_t at = first + i;
        if (buses.wrap) {
            // The remainder of a negative number is negative, hence the second step: frame -3 of
            // 1000 becomes 997. Tails past the end fold back onto the loop's start.
            at = (at % size + size) % size;
        } else if (at >= size) {
            break;
        }
        const double t = static_cast<double>(i) / rate;
        // What changes slowly is worked out once a block; the level runs in a straight line
        // across it, so it moves without steps.
        if (i % TuneEvery == 0) {
            // Glides by equal ratios, as pitch is heard: from 200 to 50 the midpoint is 100. After
            // `glide` seconds it stays at the end pitch.
            frequency = pitch * std::pow(pitchEnd / pitch, std::min(1.0, t / glide));
            if (voice.vibrato > 0.0f) {
                // Vibrato, in cents, fades in over the first 0.3 seconds. Its wave follows the
                // time in the piece, not in the note, so successive notes continue one sway.
                const double depth = voice.vibrato * std::min(1.0, t / 0.3);
                frequency *= std::pow(2.0, depth / 1200.0 * std::sin(TwoPi * voice.rate * (note.start + t)));
            }
            level0 = envelope.At(t) * level;
            levelStep = (envelope.At(t + static_cast<double>(TuneEvery) / rate) * level - level0) / TuneEvery;
            const double progress = t / note.length;
            if (lowpass.IsOn()) {
                // `filterenv` is in octaves: 2 opens the cutoff fourfold at the start, and it
                // falls back almost to the sweep's own value within one decay time.
                const double opening =
                    voice.filterenv > 0.0f ? std::exp2(voice.filterenv * std::exp(-5.0 * t / voice.decay)) : 1.0;
                low.Tune(static_cast<float>(lowpass.At(progress) * opening), damping, static_cast<float>(rate));
            }
            if (highpass.IsOn()) {
                high.Tune(highpass.At(progress), damping, static_cast<float>(rate));
            }
        }
        double sample = 0.0;
        if (voice.wave == SoundRecipe::Wave::Noise) {
            sample = random.Next();
        } else {
            for (int o = 0; o < oscillators; ++o) {
                const double increment = frequency * (o == 0 ? 1.0 / spread : spread) / rate;
                sample += Oscillate(voice.wave, phases[o], increment);
                // Wrapped after each step, since Oscillate needs a phase in [0, 1).
                phases[o] += increment;
                phases[o] -= std::floor(phases[o]);
            }
            // Averaged, so that a detuned pair peaks no higher than a single oscillator.
            sample /= oscillators;
            if (voice.noise > 0.0f) {
                sample = sample * (1.0 - voice.noise) + random.Next() * voice.noise;
            }
        }
        // The three formant filters work side by side on the same input and their band outputs are
        // summed; the two filters after them work in series.
        if (sings) {
            const auto in = static_cast<float>(sample);
            double sung = 0.0;
            for (std::size_t f = 0; f < 3; ++f) {
                sung += formantFilters[f].Process(in).band * formants.level[f];
            }
            sample = sung * 0.5;
        }
        if (lowpass.IsOn()) {
            sample = low.Process(static_cast<float>(sample)).low;
        }
        if (highpass.IsOn()) {
            sample = high.Process(static_cast<float>(sample)).high;
        }
        sample *= level0 + levelStep * static_cast<double>(i % TuneEvery);
        const auto index = static_cast<std::size_t>(at);
        // Added, not assigned, as notes overlap in the buses. The reverb and echo sends take the
        // enveloped sample before panning.
        buses.left[index] += static_cast<float>(sample * panLeft);
        buses.right[index] += static_cast<float>(sample * panRight);
        buses.reverb[index] += static_cast<float>(sample * voice.reverb);
        buses.echo[index] += static_cast<float>(sample * voice.echo);
    }
}

}  // namespace tools
