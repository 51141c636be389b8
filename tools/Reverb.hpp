#pragma once

#include <vector>

namespace tools {

// A small stereo room: parallel damped comb filters into all-pass diffusers, each side with
// its own delay lengths, after the classic Schroeder design. Fed the mono sum of the
// voices' reverb sends.
class Reverb {
public:
    // `room` 0 (a small room) to 1 (a hall).
    Reverb(float room, int rate);

    // The wet sound of `input` added into `left` and `right` (the same length). When `wrap`,
    // the input is a loop: it runs through once beforehand, so the tail of its end sounds
    // over its start.
    void Process(const std::vector<float>& input, bool wrap, std::vector<float>& left, std::vector<float>& right);

private:
    struct Line {
        std::vector<float> buffer;
        std::size_t at = 0;
        float memory = 0.0f;
    };
    struct Side {
        std::vector<Line> combs;
        std::vector<Line> allpasses;
    };

    float Run(Side& side, float input);

    float _feedback;
    float _damping;
    Side _left;
    Side _right;
};

}  // namespace tools
