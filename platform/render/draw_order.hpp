#pragma once

#include <vector>

namespace platform {

class Renderer;

// One renderer's place in a camera's drawing order.
struct DrawItem {
    Renderer* renderer = nullptr;
    int sortingOrder = 0;
    // The object's world z: larger is farther and drawn first.
    float z = 0.0f;
};

// Sorts into drawing order: by sorting order (smaller first), then back to front by z;
// items equal in both keep their order (scene order).
void SortForDrawing(std::vector<DrawItem>& items);

}  // namespace platform
