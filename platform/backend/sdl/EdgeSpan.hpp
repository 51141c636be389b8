#pragma once

#include "platform/backend/sdl/Divisor.hpp"
#include "platform/backend/sdl/Quotient.hpp"

#include <cstdint>
#include <cstdlib>

namespace platform {

// An edge function's test along the rows of `limit` pixels: from its value at a row's first
// pixel, the first x where value + x * step >= 0 holds (`limit` where none does) and the
// last (-1 where none does); the value grows by `rowStep` a row, and the quotient that tells
// where the test turns (floored, of either sign) is stepped with it rather than divided out
// again at every row: a particle's rows are a dozen pixels, and the divisions cost as much.
// The triangle painter keeps one for each of a triangle's edges.
class EdgeSpan {
public:
    EdgeSpan(std::int64_t step, std::int64_t rowStep, std::int64_t value)
        : _step(step), _rowStep(rowStep), _value(value), _by(step != 0 ? std::abs(step) : 1), _turn(rowStep, _by) {
        _turn.Start(value);
    }
    // The turn's quotient refers to _by.
    EdgeSpan(const EdgeSpan&) = delete;
    EdgeSpan& operator=(const EdgeSpan&) = delete;
    std::int64_t First(std::int64_t limit) const {
        if (_value >= 0) {
            return 0;
        }
        return _step <= 0 ? limit : -_turn.Value();
    }
    std::int64_t Last(std::int64_t limit) const {
        if (_step >= 0) {
            return _step > 0 || _value >= 0 ? limit - 1 : -1;
        }
        return _value < 0 ? -1 : _turn.Value();
    }
    void NextRow() {
        _value += _rowStep;
        _turn.Next();
    }

private:
    std::int64_t _step;
    std::int64_t _rowStep;
    std::int64_t _value;
    Divisor _by;
    // value / |step|, floored.
    Quotient _turn;
};

}  // namespace platform
