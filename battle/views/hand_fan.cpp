/*
 * Computes card angles and the drop index for the hand from plain numbers, without touching any
 * view.
 */
#include "battle/views/hand_fan.hpp"

namespace Alpha {

std::vector<float> FanAngles(int count, float wheelAngle) {
    std::vector<float> angles;
    if (count < 1) {
        return angles;
    }
    const float start = count < 2 ? 90.0f : 90.0f + static_cast<float>(count);
    const float spread = count < 2 ? 0.0f : 2.0f * static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        // Three cards start at 93 with a spread of 6, giving 93, 90 and 87; a lone card skips the
        // division by zero.
        const float step = count < 2 ? 0.0f : static_cast<float>(i) * spread / static_cast<float>(count - 1);
        angles.push_back(wheelAngle + start - step);
    }
    return angles;
}

int InsertIndex(const std::vector<float>& cardXs, float x) {
    for (std::size_t i = 0; i < cardXs.size(); ++i) {
        // A drop exactly on a card's x goes after it.
        if (cardXs[i] > x) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace Alpha
