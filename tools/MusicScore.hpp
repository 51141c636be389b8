#pragma once

#include "tools/SoundRecipe.hpp"

#include <map>
#include <string>
#include <vector>

namespace tools {

// The body of a `music` block of the sound recipes (see SoundRecipe): its instruments,
// patterns, sections and arrangement, read a line at a time, and the notes they make.
class MusicScore {
public:
    // Beats a minute, steps a beat, beats a bar, and the share of a step every second step
    // is late by.
    MusicScore(float tempo, int steps, int beats, float swing);

    // One line of the block below its header, as words: "instrument NAME settings...",
    // "pattern NAME steps...", "section NAME bars=N", "INSTRUMENT PATTERN... changes..."
    // (within a section) or "arrange SECTION...". Raises RecipeError.
    void Read(const std::vector<std::string>& words);

    // Every instrument with the notes the arrangement gives it, in the instruments' order.
    // Raises RecipeError when nothing is arranged.
    std::vector<SoundRecipe::Track> Tracks() const;
    // The arrangement's length in seconds.
    double Seconds() const;

private:
    // A pattern played in a section: "walk", or "walk+5" five semitones up.
    struct Call {
        std::string pattern;
        int transpose = 0;
    };
    struct Part {
        std::string instrument;
        std::vector<Call> patterns;
        int transpose = 0;
        float gain = 1.0f;
        SoundRecipe::Sweep lowpass;
        SoundRecipe::Sweep highpass;
    };
    struct Section {
        int bars = 0;
        std::vector<Part> parts;
    };

    void ReadInstrument(const std::vector<std::string>& words);
    void ReadPattern(const std::vector<std::string>& words);
    void ReadSection(const std::vector<std::string>& words);
    void ReadPart(const std::vector<std::string>& words);
    void ReadArrangement(const std::vector<std::string>& words);
    Call PatternCall(const std::string& word) const;
    double StepSeconds() const;
    double SectionSeconds(const Section& section) const;
    // Appends the notes of `part` in a section starting at `start` seconds.
    void Play(const Part& part, const Section& section, double start, std::vector<SoundRecipe::Note>& notes) const;

    float _tempo;
    int _steps;
    int _beats;
    float _swing;
    std::vector<std::string> _instrumentOrder;
    std::map<std::string, SoundRecipe::Voice> _instruments;
    std::map<std::string, std::vector<std::string>> _patterns;
    std::map<std::string, Section> _sections;
    std::string _openSection;
    std::vector<std::string> _arrangement;
};

}  // namespace tools
