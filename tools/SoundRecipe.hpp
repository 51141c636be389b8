#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tools {

// One sound of the game as the synthesiser plays it: voices (instruments) and the notes each
// plays, read from the recipe sources under assets/sounds/. The sources hold two kinds of
// block; a block starts at a line that begins with `sound` or `music`, and the lines below
// it, up to the next such line, belong to it. '#' starts a comment; blank lines are skipped.
//
//   sound Audio/SFX/ui_coin gain=0.6 room=0.3
//       layer wave=sine freq=2637 decay=0.12 sustain=0 reverb=0.2
//       layer wave=sine freq=3520 at=0.06 decay=0.2 sustain=0
//
// A sound is one or more layers, each a voice that plays either one tone (`freq`, gliding to
// `to`) or a row of notes (`notes=C5,E5,G5`, one each `step` seconds), from `at` seconds on
// and held for `seconds` each. Braces in the path make a sound per choice
// ("Audio/SFX/ui_icon_fold{1,2,3}"), each with a random generator seeded from its own path.
//
//   music Audio/BGM/map_theme tempo=84 gain=0.7 room=0.6 delay=0.75
//       instrument bass wave=saw lowpass=500 decay=0.3 sustain=0.5
//       pattern walk  A1 - . A1 | . . E2 . | F1 - . F1 | G1 . B1 .
//       section verse bars=8
//           bass walk walk transpose=5 lowpass=300>900
//       arrange verse verse
//
// A piece of music names its instruments (voice settings), writes patterns (one word per step,
// `steps` steps to the beat and `beats` beats to the bar): a note ("A1", "F#3", "Bb2"), a
// chord (root, ':' and a quality: "A3:m", "G2:7", "C3:maj7"), a hit at the instrument's own
// pitch ("x"; "X" loud, "o" soft), "-" holding the note before, "." a rest; "|" marks bars and
// is skipped; "word*N" stands for the word N times ("-*15"). A section lasts `bars` bars; each
// of its lines names an instrument and the patterns it plays one after another ("walk-2" two
// semitones down), again and again until the section ends, with optional
// changes: `transpose` (semitones), `gain`, `lowpass` and `highpass` (a sweep "from>to" runs
// over the section). `arrange` lists the sections in playing order; the piece loops: whatever
// rings past its end sounds again over its start.
//
// Voice settings (for layers and instruments):
//   wave      sine, triangle, square, saw or noise                              (sine)
//   freq      pitch in Hz of a tone or hit                                      (440)
//   to        pitch in Hz the tone or hit glides to
//   bend      semitones a note glides by (notes only; negative falls)
//   glide     seconds the glide takes; 0 the whole note                          (0)
//   detune    cents between the voice's two oscillators; 0 plays one            (0)
//   vibrato   depth in cents, fading in over the note's first 0.3 s             (0)
//   rate      vibrato rate in Hz                                                (5)
//   attack, decay, release   seconds; `decay` falls to `sustain` (0 to 1)       (0.005, 0.1, 0.05)
//   sustain   level held after the decay                                        (1)
//   gain      level, 0 to 1                                                     (1)
//   pan       -1 left to 1 right (music is stereo, sounds mono)                 (0)
//   noise     share of white noise mixed into the tone                          (0)
//   lowpass, highpass   cutoff in Hz; "from>to" sweeps over the note            (none)
//   resonance 0 to 0.95, the filters' peak at the cutoff                       (0)
//   filterenv octaves the low-pass opens at a note's start, closing with `decay` (0)
//   vowels    letters of a, e, i, o, u: each note (or chord) sings the next vowel through
//             formant filters, so a saw becomes a voice or a choir
//   jitter    semitones of random pitch wander per note                        (0)
//   reverb, echo   how much of the voice goes into the reverb and the echo     (0)
// Layer settings: at (seconds), seconds (each note's length, 0.2), step (seconds between
// notes; `seconds` when not given), notes, repeat (times the tone is played, `step` apart).
// Block settings: gain (the sound's peak, 0.01 to 0.85), seconds (the length; by default the
// last note's end and its effects' tail), room (reverb size 0 to 1, 0.5), delay (the echo's
// time: seconds for a sound, beats for music; 0.25), feedback (0 to 0.9, 0.35), drive (soft
// clipping, 0 none to 10), loop (1: the sound repeats, so its end wraps over its start).
// Music only: tempo (beats a minute), steps (4), beats (4), swing (0 to 0.5 of a step's
// length on every second step), humanize (seconds of random timing, 0.006).
class SoundRecipe {
public:
    enum class Wave { Sine, Square, Triangle, Saw, Noise };

    // A value that may move in a straight line on a log scale from `from` to `to`.
    struct Sweep {
        float from = 0.0f;
        float to = 0.0f;
        bool IsOn() const { return from > 0.0f; }
        // `progress` from 0 to 1.
        float At(double progress) const;
    };

    struct Voice {
        Wave wave = Wave::Sine;
        float freq = 440.0f;
        float to = 0.0f;
        float bend = 0.0f;
        float glide = 0.0f;
        float detune = 0.0f;
        float vibrato = 0.0f;
        float rate = 5.0f;
        float attack = 0.005f;
        float decay = 0.1f;
        float sustain = 1.0f;
        float release = 0.05f;
        float gain = 1.0f;
        float pan = 0.0f;
        float noise = 0.0f;
        Sweep lowpass;
        Sweep highpass;
        float resonance = 0.0f;
        float filterenv = 0.0f;
        std::string vowels;
        float jitter = 0.0f;
        float reverb = 0.0f;
        float echo = 0.0f;
    };

    struct Note {
        // Seconds from the sound's start; the note is held for `length`, then released.
        double start = 0.0;
        double length = 0.2;
        // Hz at the start and at the glide's end.
        float pitch = 440.0f;
        float pitchEnd = 440.0f;
        float velocity = 1.0f;
        // ' ' for none.
        char vowel = ' ';
        // Over the note; off: the voice's own.
        Sweep lowpass;
        Sweep highpass;
    };

    struct Track {
        Voice voice;
        std::vector<Note> notes;
    };

    // The sounds in source order, braces expanded. Raises platform::FormatError with
    // "{source}:{line}: ..." on the first malformed line or on a path made twice.
    static std::vector<SoundRecipe> Parse(std::string_view text, std::string_view source);

    std::string path;
    // Music is rendered in stereo.
    bool music = false;
    bool loop = false;
    // 0: the last note's end plus the effects' tail.
    double seconds = 0.0;
    float gain = 0.5f;
    float room = 0.5f;
    // Seconds.
    double delay = 0.25;
    float feedback = 0.35f;
    float drive = 0.0f;
    // Seconds of random timing of every note, and as much velocity in tenths.
    float humanize = 0.0f;
    std::vector<Track> tracks;
};

}  // namespace tools
