#pragma once

#include <cstdint>

namespace platform {

// Division by a positive integer, floored, through its reciprocal and a correction: an
// integer division costs as much as the rest of a short row. The triangle painter's steppers
// divide by a triangle's area with it.
class Divisor {
public:
    explicit Divisor(std::int64_t divisor) : _divisor(divisor), _inverse(1.0 / static_cast<double>(divisor)) {}
    std::int64_t Floor(std::int64_t a) const {
        // The estimate is within one of the quotient for any dividend below 2^50 (the
        // painter's stay below 2^45): one step each way, without a branch (which way it goes
        // is as good as random from row to row).
        auto q = static_cast<std::int64_t>(static_cast<double>(a) * _inverse);
        q -= q * _divisor > a ? 1 : 0;
        q += (q + 1) * _divisor <= a ? 1 : 0;
        return q;
    }
    std::int64_t Value() const { return _divisor; }

private:
    std::int64_t _divisor;
    double _inverse;
};

}  // namespace platform
