#pragma once

#include <vector>

namespace platform {

class Renderer;
struct ImmediateDraw;

// One renderer's place in a camera's drawing order, or an immediate draw's (Graphics.hpp).
struct DrawItem {
    Renderer* renderer = nullptr;
    int sortingOrder = 0;
    // The object's world z: larger is farther and drawn first.
    float z = 0.0f;
    // Set instead of `renderer` for an immediate draw.
    const ImmediateDraw* immediate = nullptr;
};

// Sorts into drawing order: by sorting order (smaller first), then back to front by z;
// items equal in both keep their order (scene order).
void SortForDrawing(std::vector<DrawItem>& items);

}  // namespace platform
