/*
 * Reads one voice setting at a time from its key and text. ApplyVoiceSetting first looks the key
 * up in a table of plain numbers, then tries the keys with a parser of their own, and reports an
 * unknown key by returning false instead of raising. A bad value raises before the assignment, so
 * the field keeps what it had.
 */
#include "tools/voice_settings.hpp"

#include "tools/pitch_names.hpp"
#include "tools/recipe_words.hpp"

#include <utility>

namespace tools {
namespace {

// Names must match exactly, in lower case.
SoundRecipe::Wave WaveValue(const std::string& text) {
    static const std::pair<const char*, SoundRecipe::Wave> waves[] = {
        {"sine", SoundRecipe::Wave::Sine},         {"square", SoundRecipe::Wave::Square},
        {"triangle", SoundRecipe::Wave::Triangle}, {"saw", SoundRecipe::Wave::Saw},
        {"noise", SoundRecipe::Wave::Noise},
    };
    for (const auto& [name, wave] : waves) {
        if (text == name) {
            return wave;
        }
    }
    throw RecipeError("wave: unknown wave '" + text + "'");
}

// Order and repeats are free: "aoa" passes, while an empty row or a capital letter raises.
std::string VowelsValue(const std::string& text) {
    if (text.empty() || text.find_first_not_of("aeiou") != std::string::npos) {
        throw RecipeError("vowels: '" + text + "' is not a row of a, e, i, o and u");
    }
    return text;
}

}  // namespace

SoundRecipe::Sweep SweepValue(const std::string& key, const std::string& value) {
    // Without an arrow `arrow` is npos, so substr takes the whole text and both ends get the same
    // value: "800" is a steady cutoff, "300>2000" a sweep.
    const std::size_t arrow = value.find('>');
    SoundRecipe::Sweep sweep;
    sweep.from = Number(key, value.substr(0, arrow), 20.0f, 11000.0f);
    // What follows the first arrow must be one whole number, so "300>" and "300>600>900" both
    // raise.
    sweep.to = arrow == std::string::npos ? sweep.from : Number(key, value.substr(arrow + 1), 20.0f, 11000.0f);
    return sweep;
}

bool ApplyVoiceSetting(SoundRecipe::Voice& voice, const std::string& key, const std::string& value) {
    struct Range {
        const char* key;
        float SoundRecipe::Voice::*field;
        float low;
        float high;
    };
    // Each row ties a key to its field and its inclusive limits, so another plain number setting
    // needs just a row here. The lower limits of `rate` and `decay` lie above 0, which keeps zero
    // out of both.
    static constexpr Range ranges[] = {
        {"bend", &SoundRecipe::Voice::bend, -48.0f, 48.0f},
        {"glide", &SoundRecipe::Voice::glide, 0.0f, 30.0f},
        {"detune", &SoundRecipe::Voice::detune, 0.0f, 100.0f},
        {"vibrato", &SoundRecipe::Voice::vibrato, 0.0f, 200.0f},
        {"rate", &SoundRecipe::Voice::rate, 0.1f, 20.0f},
        {"attack", &SoundRecipe::Voice::attack, 0.0f, 30.0f},
        {"decay", &SoundRecipe::Voice::decay, 0.001f, 30.0f},
        {"sustain", &SoundRecipe::Voice::sustain, 0.0f, 1.0f},
        {"release", &SoundRecipe::Voice::release, 0.0f, 30.0f},
        {"gain", &SoundRecipe::Voice::gain, 0.0f, 1.0f},
        {"pan", &SoundRecipe::Voice::pan, -1.0f, 1.0f},
        {"noise", &SoundRecipe::Voice::noise, 0.0f, 1.0f},
        {"resonance", &SoundRecipe::Voice::resonance, 0.0f, 0.95f},
        {"filterenv", &SoundRecipe::Voice::filterenv, 0.0f, 8.0f},
        {"jitter", &SoundRecipe::Voice::jitter, 0.0f, 12.0f},
        {"reverb", &SoundRecipe::Voice::reverb, 0.0f, 1.0f},
        {"echo", &SoundRecipe::Voice::echo, 0.0f, 1.0f},
    };
    // A key found here returns at once, so a row would hide a branch below with the same key.
    for (const Range& range : ranges) {
        if (key == range.key) {
            voice.*range.field = Number(key, value, range.low, range.high);
            return true;
        }
    }
    if (key == "wave") {
        voice.wave = WaveValue(value);
    } else if (key == "freq") {
        // Takes a note name as well as Hz: "A4" stores 440, while a chord raises.
        voice.freq = PitchValue(key, value);
    } else if (key == "to") {
        voice.to = PitchValue(key, value);
    } else if (key == "lowpass") {
        voice.lowpass = SweepValue(key, value);
    } else if (key == "highpass") {
        voice.highpass = SweepValue(key, value);
    } else if (key == "vowels") {
        voice.vowels = VowelsValue(value);
    } else {
        // The voice is unchanged here, so the caller may still treat the key as something else.
        return false;
    }
    return true;
}

}  // namespace tools
