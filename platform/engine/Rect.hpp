#pragma once

namespace platform {

// An axis-aligned rectangle from its lower-left corner (x, y) and its size, in whatever
// unit the caller states (screen pixels for the safe area and screenshots).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
