/*
 * Renders a recipe into 16-bit samples and packs such samples into a WAV. Synthesize moves the
 * notes, sizes the buses from the moved notes, adds each note into them and hands the send buses
 * to the effects together with the stereo pair. The mix is then folded to mono unless it is music,
 * driven, freed of DC, trimmed and scaled, in that order, because each step works on the levels
 * the one before it left. One generator serves both the note shifts and the rendering, so the
 * order of the draws is part of the result.
 */
#include "tools/sound_synthesis.hpp"

#include "tools/Echo.hpp"
#include "tools/Reverb.hpp"
#include "tools/SeededRandom.hpp"
#include "tools/note_rendering.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools {
namespace {

// The fade at the end of a sound that dies away by itself, and of one cut to its `seconds`.
constexpr double FadeSeconds = 0.008;
// Longer than the other fade, since a sound cut to a set length may still be loud there.
constexpr double CutFadeSeconds = 0.1;
// Below this share of the peak a sound's end counts as silence and is cut.
constexpr float SilenceLevel = 0.003f;

// `send` points to a member, so one test serves both reverb and echo; a single track with a
// positive send is enough.
bool Sends(const SoundRecipe& recipe, float SoundRecipe::Voice::*send) {
    return std::any_of(recipe.tracks.begin(), recipe.tracks.end(),
                       [send](const SoundRecipe::Track& track) { return track.voice.*send > 0.0f; });
}

// Seconds the effects ring on after the last note.
double Tail(const SoundRecipe& recipe) {
    double tail = 0.0;
    if (Sends(recipe, &SoundRecipe::Voice::reverb)) {
        tail = 0.4 + 1.4 * recipe.room;
    }
    if (Sends(recipe, &SoundRecipe::Voice::echo) && recipe.feedback > 0.0f) {
        // Counts repeats until the echo falls to 1 percent, taking each as `feedback` times the
        // last. A feedback of 0.5 needs about 6.6 repeats, so with a delay of 0.3 s the tail is
        // 0.3 * 7.6, about 2.3 s. The longer of the two tails wins, as both effects ring at once.
        tail = std::max(tail, recipe.delay * (1.0 + std::log(0.01) / std::log(recipe.feedback)));
    }
    return tail;
}

// Works on a copy of the tracks. With no humanize it returns before any draw, leaving the
// generator at its seed for the rendering.
std::vector<SoundRecipe::Track> Humanized(const SoundRecipe& recipe, SeededRandom& random) {
    std::vector<SoundRecipe::Track> tracks = recipe.tracks;
    if (recipe.humanize <= 0.0f) {
        return tracks;
    }
    for (SoundRecipe::Track& track : tracks) {
        for (SoundRecipe::Note& note : track.notes) {
            note.start += random.Next() * recipe.humanize;
            // A one-shot has nothing before its first frame, so early starts are held at 0; a loop
            // keeps a negative start.
            if (!recipe.loop) {
                note.start = std::max(0.0, note.start);
            }
            // A humanize of 0.01 scales the draw by 0.01 s for the start but by 0.1 for the
            // velocity.
            note.velocity *= static_cast<float>(1.0 + random.Next() * recipe.humanize * 10.0);
        }
    }
    return tracks;
}

// Needs the humanized tracks, since a moved start can push the end of the sound back. A positive
// `seconds` in the recipe overrides the notes and the tail.
std::size_t Frames(const SoundRecipe& recipe, const std::vector<SoundRecipe::Track>& tracks) {
    double seconds = recipe.seconds;
    if (seconds <= 0.0) {
        for (const SoundRecipe::Track& track : tracks) {
            for (const SoundRecipe::Note& note : track.notes) {
                seconds = std::max(seconds, note.start + NoteSeconds(track.voice, note));
            }
        }
        seconds += Tail(recipe);
    }
    // At least one frame, so the buses are not empty; 0.5 s gives 11025 frames.
    return std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(seconds * SynthesisRate)));
}

// A one-pole high-pass at 15 Hz; a loop runs through once beforehand, as the effects do.
void RemoveDc(std::vector<float>& samples, bool wrap) {
    const double pole = 1.0 - 2.0 * std::numbers::pi * 15.0 / SynthesisRate;
    double input = 0.0;
    double output = 0.0;
    const auto run = [&](float sample) {
        output = sample - input + pole * output;
        input = sample;
        return static_cast<float>(output);
    };
    // The first pass drops its results but leaves `input` and `output` as they stand at the loop's
    // end, so the first sample carries on from the last without a step.
    if (wrap) {
        for (const float sample : samples) {
            run(sample);
        }
    }
    for (float& sample : samples) {
        sample = run(sample);
    }
}

// One peak for both sides, so that scaling by it keeps the stereo balance.
float Peak(const MixBuses& buses) {
    float peak = 0.0f;
    for (std::size_t i = 0; i < buses.left.size(); ++i) {
        peak = std::max({peak, std::abs(buses.left[i]), std::abs(buses.right[i])});
    }
    return peak;
}

void Scale(MixBuses& buses, float by) {
    for (std::vector<float>* side : {&buses.left, &buses.right}) {
        for (float& sample : *side) {
            sample *= by;
        }
    }
}

// Cuts the silent end of a sound that does not loop and fades it out to silence.
void Finish(MixBuses& buses, const SoundRecipe& recipe) {
    std::size_t end = buses.left.size();
    if (recipe.seconds <= 0.0) {
        // The floor is relative to the peak, and both sides must be under it for a frame to go. A
        // silent sound has a floor of 0 and shrinks to one frame.
        const float floor = Peak(buses) * SilenceLevel;
        while (end > 1 && std::abs(buses.left[end - 1]) <= floor && std::abs(buses.right[end - 1]) <= floor) {
            --end;
        }
    }
    const double fadeSeconds = recipe.seconds > 0.0 ? CutFadeSeconds : FadeSeconds;
    // A cut sound fades over 0.1 * 22050 = 2205 frames, another over 176; a shorter sound fades
    // over its whole length.
    const auto fade = std::min<std::size_t>(end, static_cast<std::size_t>(fadeSeconds * SynthesisRate));
    for (std::vector<float>* side : {&buses.left, &buses.right}) {
        side->resize(end);
        // `i` counts back from the end, so the last frame is multiplied by 0 and earlier ones by
        // steadily more.
        for (std::size_t i = 0; i < fade; ++i) {
            (*side)[end - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        }
    }
}

}  // namespace

SynthesisedSound Synthesize(const SoundRecipe& recipe) {
    // The path is the seed, so renaming a sound changes its random draws.
    SeededRandom random(recipe.path);
    const std::vector<SoundRecipe::Track> tracks = Humanized(recipe, random);
    const std::size_t frames = Frames(recipe, tracks);
    MixBuses buses{std::vector<float>(frames, 0.0f), std::vector<float>(frames, 0.0f),
                   std::vector<float>(frames, 0.0f), std::vector<float>(frames, 0.0f), recipe.loop};
    for (const SoundRecipe::Track& track : tracks) {
        for (const SoundRecipe::Note& note : track.notes) {
            // All notes draw from the same generator in turn; reordering tracks or notes can
            // change the samples.
            RenderNote(track.voice, note, SynthesisRate, random, buses);
        }
    }
    if (Sends(recipe, &SoundRecipe::Voice::echo)) {
        Echo(recipe.delay, recipe.feedback, SynthesisRate).Process(buses.echo, recipe.loop, buses.left, buses.right);
    }
    if (Sends(recipe, &SoundRecipe::Voice::reverb)) {
        Reverb(recipe.room, SynthesisRate).Process(buses.reverb, recipe.loop, buses.left, buses.right);
    }
    // Both sides get the average, so the later steps need no mono case and the quantizing can read
    // the left side alone.
    if (!recipe.music) {
        for (std::size_t i = 0; i < frames; ++i) {
            buses.left[i] = buses.right[i] = 0.5f * (buses.left[i] + buses.right[i]);
        }
    }
    // Dividing by the peak makes the drive act alike on quiet and loud mixes, and dividing by
    // `norm` brings the peak back to 1. With a drive of 2, a sample at half the peak becomes
    // tanh(1) / tanh(2), about 0.79. The two conditions keep both divisors from being 0.
    if (const float peak = Peak(buses); peak > 0.0f && recipe.drive > 0.0f) {
        const double norm = std::tanh(recipe.drive);
        for (std::vector<float>* side : {&buses.left, &buses.right}) {
            for (float& sample : *side) {
                sample = static_cast<float>(std::tanh(recipe.drive * sample / peak) / norm);
            }
        }
    }
    // Comes after the drive, whose curve can shift the mean of an uneven wave.
    RemoveDc(buses.left, recipe.loop);
    RemoveDc(buses.right, recipe.loop);
    if (!recipe.loop) {
        Finish(buses, recipe);
    }
    // Measured again because the filter and the fade change the peak: a peak of 0.8 with a gain of
    // 0.4 scales by 0.5. Silence is left as it is.
    if (const float peak = Peak(buses); peak > 0.0f) {
        Scale(buses, recipe.gain / peak);
    }
    SynthesisedSound sound;
    sound.channels = recipe.music ? 2 : 1;
    // The clamp keeps rounding overshoot and gains above 1 from overflowing 16 bits; full scale is
    // 32767 either way.
    const auto quantize = [](double sample) {
        return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0, 1.0) * 32767.0));
    };
    for (std::size_t i = 0; i < buses.left.size(); ++i) {
        if (sound.channels == 2) {
            sound.samples.push_back(quantize(buses.left[i]));
            sound.samples.push_back(quantize(buses.right[i]));
        } else {
            sound.samples.push_back(quantize(buses.left[i]));
        }
    }
    return sound;
}

std::vector<std::uint8_t> EncodeWav(const SynthesisedSound& sound, int rate) {
    std::vector<std::uint8_t> bytes;
    // Writes the lowest byte first, as WAV requires, whatever the byte order of the machine.
    const auto put = [&bytes](std::uint32_t value, int width) {
        for (int i = 0; i < width; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    };
    // Copies exactly four characters, which is why "fmt " carries a blank.
    const auto tag = [&bytes](const char* text) { bytes.insert(bytes.end(), text, text + 4); };
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    const auto channels = static_cast<std::uint32_t>(sound.channels);
    tag("RIFF");
    // The RIFF size leaves out its own field and the tag before it: 44 header bytes less 8 is 36.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(channels, 2);
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate) * 2 * channels, 4);  // bytes per second
    put(2 * channels, 2);                                     // bytes per frame
    put(16, 2);                                               // bits per sample
    tag("data");
    put(dataBytes, 4);
    for (const std::int16_t sample : sound.samples) {
        put(static_cast<std::uint16_t>(sample), 2);
    }
    return bytes;
}

}  // namespace tools
