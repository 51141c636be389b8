/*
 * Runs a stereo delay line sample by sample: Process feeds Run, whose two buffers share one
 * position and pass their sound across to each other.
 */
#include "tools/Echo.hpp"

#include <algorithm>

namespace tools {

// At least one slot, because Run indexes the buffers without a check.
Echo::Echo(double delay, float feedback, int rate)
    : _feedback(feedback),
      _left(std::max<std::size_t>(1, static_cast<std::size_t>(delay * rate)), 0.0f),
      _right(_left.size(), 0.0f) {}

void Echo::Run(float input, float& left, float& right) {
    // Read before being overwritten: the slot holds the sound of one delay ago.
    left = _left[_at];
    right = _right[_at];
    // A one-pole low-pass in the loop: each echo loses some treble.
    _duller += 0.45f * (right - _duller);
    _left[_at] = input + _feedback * _duller;
    _right[_at] = _feedback * left;
    _at = _at + 1 == _left.size() ? 0 : _at + 1;
}

void Echo::Process(const std::vector<float>& input, bool wrap, std::vector<float>& left, std::vector<float>& right) {
    float l = 0.0f;
    float r = 0.0f;
    // A first pass, not written out, fills the buffers so that the end of a loop rings into its
    // start.
    if (wrap) {
        for (const float sample : input) {
            Run(sample, l, r);
        }
    }
    for (std::size_t i = 0; i < input.size(); ++i) {
        Run(input[i], l, r);
        left[i] += l;
        right[i] += r;
    }
}

}  // namespace tools
