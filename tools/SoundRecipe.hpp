#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tools {

// One placeholder sound of the game, read from the recipe sources under assets/sounds/, one
// sound per line:
//
//   Audio/SFX/ui_click   wave=square freq=1400 to=900 seconds=0.06 release=0.04 gain=0.4
//
// The line starts with the sound's resource path; braces list alternatives, each making a
// sound of its own with the same settings ("Audio/SFX/ui_icon_fold{1,2,3}" makes three).
// Then settings as key=value, all optional:
//   wave      sine, square, triangle, saw or noise                        (sine)
//   freq      pitch in Hz                                                 (440)
//   to        end pitch in Hz: the pitch glides from freq to it
//   notes     pitches in Hz separated by commas, played one after another, each lasting
//             `seconds`; a music loop is a row of notes (excludes freq and to)
//   seconds   length of the sound, or of each note                        (0.2)
//   attack    seconds of fade-in at the start of each note                (0.005)
//   release   seconds of fade-out at the end of each note                 (0.05)
//   gain      peak level from 0 to 1                                      (0.5)
//   noise     share of white noise mixed into the tone, 0 to 1            (0)
//   lowpass   cutoff in Hz of a filter over the whole sound               (none)
// Blank lines and lines starting with '#' are skipped.
class SoundRecipe {
public:
    enum class Wave { Sine, Square, Triangle, Saw, Noise };

    // The sounds in source order, braces expanded. Raises platform::FormatError with
    // "{source}:{line}: ..." on the first malformed line or on a path made twice.
    static std::vector<SoundRecipe> Parse(std::string_view text, std::string_view source);

    std::string path;
    Wave wave = Wave::Sine;
    // One pitch per note, in Hz.
    std::vector<float> notes{440.0f};
    // The glide's end pitch in Hz; 0 for none.
    float to = 0.0f;
    float seconds = 0.2f;
    float attack = 0.005f;
    float release = 0.05f;
    float gain = 0.5f;
    float noise = 0.0f;
    // Hz; 0 for none.
    float lowpass = 0.0f;
};

}  // namespace tools
