#pragma once

namespace platform {

// A rectangle of whole pixels: its corner (x, y) and its size. Which corner is meant (the
// lower left for the engine's screen points, the upper left for devices and images) is
// stated where it is used.
struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const RectInt&, const RectInt&) = default;
};

}  // namespace platform
