/*
 * Orders draw items by comparing sorting order before depth: (0, z 5), (0, z 2), then (1, z 9).
 */
#include "platform/render/draw_order.hpp"

#include <algorithm>

namespace platform {

void SortForDrawing(std::vector<DrawItem>& items) {
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        return a.z > b.z;
    });
}

}  // namespace platform
