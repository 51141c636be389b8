#pragma once

namespace Alpha {

// Which scale components a scale action drives.
enum class Axes : int { None = 0, X = 1, Y = 2, Z = 4, All = 7 };

constexpr bool HasAxis(Axes axes, Axes axis) {
    return (static_cast<int>(axes) & static_cast<int>(axis)) != 0;
}

}  // namespace Alpha
