#pragma once

#include "platform/backend/sdl/Divisor.hpp"

#include <cstdint>

namespace platform {

// numerator / area at each pixel of a row, the numerator growing by `step` a pixel: SDL
// divides at every pixel; stepped here, to the same whole quotient (the numerator is never
// negative inside a triangle, where truncation and flooring agree). The triangle painter
// steps its interpolated colours with it, TriangleRows where an edge's test turns.
class Quotient {
public:
    Quotient(std::int64_t step, const Divisor& area)
        : _area(area), _divisor(area.Value()), _stepQ(area.Floor(step)), _stepR(step - _stepQ * _divisor) {}
    void Start(std::int64_t numerator) {
        _q = _area.Floor(numerator);
        _r = numerator - _q * _divisor;
    }
    int Value() const { return static_cast<int>(_q); }
    // Without a branch: whether the remainder passes the divisor is as good as random from
    // pixel to pixel, and a mispredicted jump costs more than the rest of the step.
    void Next() {
        _q += _stepQ;
        _r += _stepR;
        // All ones where the remainder reached the divisor (it is below twice the divisor).
        const std::int64_t carry = (_divisor - 1 - _r) >> 63;
        _r -= carry & _divisor;
        _q -= carry;
    }

private:
    const Divisor& _area;
    std::int64_t _divisor;
    std::int64_t _stepQ;
    std::int64_t _stepR;
    std::int64_t _q = 0;
    std::int64_t _r = 0;
};

}  // namespace platform
