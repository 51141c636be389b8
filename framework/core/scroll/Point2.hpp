#pragma once

#include "platform/io/errors.hpp"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Ostra {

// A point of two 32-bit integers. Products and quotients by an int work per component; a
// quotient truncates toward zero; a zero divisor raises std::domain_error and the one
// quotient that does not fit (the smallest int by -1) OverflowError, as the runtime's
// integer division does.
struct Point2 {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Point2() = default;
    constexpr Point2(std::int32_t px, std::int32_t py) : x(px), y(py) {}

    // Sums wrap like the runtime's unchecked int arithmetic instead of overflowing.
    friend constexpr Point2 operator+(Point2 a, Point2 b) { return {Wrap(std::int64_t{a.x} + b.x), Wrap(std::int64_t{a.y} + b.y)}; }
    friend constexpr Point2 operator-(Point2 a, Point2 b) { return {Wrap(std::int64_t{a.x} - b.x), Wrap(std::int64_t{a.y} - b.y)}; }
    friend constexpr Point2 operator*(Point2 a, std::int32_t k) { return {Wrap(std::int64_t{a.x} * k), Wrap(std::int64_t{a.y} * k)}; }
    friend Point2 operator/(Point2 a, std::int32_t k) {
        if (k == 0) {
            throw std::domain_error("Attempted to divide by zero.");
        }
        if (k == -1 && (a.x == INT32_MIN || a.y == INT32_MIN)) {
            throw platform::OverflowError();
        }
        return {a.x / k, a.y / k};
    }
    friend constexpr bool operator==(Point2 a, Point2 b) = default;

    bool Equals(const Point2& other) const { return *this == other; }
    std::int32_t GetHashCode() const { return Wrap(std::int64_t{x} + y); }
    // "(x, y)".
    std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

private:
    static constexpr std::int32_t Wrap(std::int64_t value) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
    }
};

}  // namespace Ostra
