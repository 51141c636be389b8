/*
 * Takes the acute angle to the x axis, then places it in its quadrant by the signs of dx and dy.
 */
#include "game/root/MathEx.hpp"

#include <cmath>

namespace Alpha {

float MathEx::AngleForLine(platform::Vector2 from, platform::Vector2 to) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // A vertical line divides by zero, and atan of the infinity gives π/2.
    const float a = std::fabs(std::atan(dy / dx));
    if (dx >= 0.0f) {
        return dy < 0.0f ? M_PI_X_2 - a : a;
    }
    return dy >= 0.0f ? M_PI - a : M_PI + a;
}

}  // namespace Alpha
