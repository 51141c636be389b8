#pragma once

#include <vector>

namespace tools {

// A ping-pong echo: the sound comes back after `delay`, on the left, then the right, and so
// on, each time softer by `feedback` and a little duller. Fed the mono sum of the voices'
// echo sends.
class Echo {
public:
    Echo(double delay, float feedback, int rate);

    // The echoes of `input` added into `left` and `right` (the same length); `wrap` as
    // Reverb::Process.
    void Process(const std::vector<float>& input, bool wrap, std::vector<float>& left, std::vector<float>& right);

private:
    void Run(float input, float& left, float& right);

    float _feedback;
    std::vector<float> _left;
    std::vector<float> _right;
    std::size_t _at = 0;
    float _duller = 0.0f;
};

}  // namespace tools
