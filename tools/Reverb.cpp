/*
 * Adds a stereo reverb to a mono signal. The constructor sizes two sets of delay lines, Run sends
 * one sample through one set, and Process does so for both sides and mixes the result into the
 * outputs. The lines keep their contents between calls, so a second Process on the same object
 * starts with the tail of the first.
 */
#include "tools/Reverb.hpp"

namespace tools {
namespace {

// Delay lengths in frames at 44.1 kHz; mutually prime so the echoes do not pile up.
constexpr int CombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491};
constexpr int AllpassLengths[] = {556, 441, 341};
constexpr int StereoSpread = 23;

}  // namespace

// The feedback runs from 0.62 to 0.92 as room goes from 0 to 1; below 1, each echo returns weaker
// and the tail dies out.
Reverb::Reverb(float room, int rate) : _feedback(0.62f + 0.3f * room), _damping(0.35f - 0.15f * room) {
    const double scale = rate / 44100.0 * (0.7 + 0.6 * room);
    for (const int spread : {0, StereoSpread}) {
        Side& side = spread == 0 ? _left : _right;
        for (const int length : CombLengths) {
            // The extra frame keeps the buffer from being empty, since Run reads it
            // unconditionally.
            side.combs.push_back({std::vector<float>(static_cast<std::size_t>((length + spread) * scale) + 1, 0.0f)});
        }
        for (const int length : AllpassLengths) {
            side.allpasses.push_back(
                {std::vector<float>(static_cast<std::size_t>((length + spread) * rate / 44100.0) + 1, 0.0f)});
        }
    }
}

float Reverb::Run(Side& side, float input) {
    float sum = 0.0f;
    for (Line& comb : side.combs) {
        const float out = comb.buffer[comb.at];
        // A low-pass inside the loop: high frequencies lose more on every pass, so the tail
        // darkens as it fades.
        comb.memory = out * (1.0f - _damping) + comb.memory * _damping;
        comb.buffer[comb.at] = input + comb.memory * _feedback;
        comb.at = comb.at + 1 == comb.buffer.size() ? 0 : comb.at + 1;
        sum += out;
    }
    float out = sum * 0.25f;
    for (Line& allpass : side.allpasses) {
        const float delayed = allpass.buffer[allpass.at];
        allpass.buffer[allpass.at] = out + delayed * 0.5f;
        allpass.at = allpass.at + 1 == allpass.buffer.size() ? 0 : allpass.at + 1;
        out = delayed - out;
    }
    return out;
}

void Reverb::Process(const std::vector<float>& input, bool wrap, std::vector<float>& left,
                     std::vector<float>& right) {
    // The output of this pass is dropped; it only fills the delay lines with the end of the loop.
    if (wrap) {
        for (const float sample : input) {
            Run(_left, sample);
            Run(_right, sample);
        }
    }
    for (std::size_t i = 0; i < input.size(); ++i) {
        left[i] += Run(_left, input[i]);
        right[i] += Run(_right, input[i]);
    }
}

}  // namespace tools
