/*
 * Holds touch ids and works out the two cluster centres from the touches still active. Each query
 * looks the ids up again through Live, so no touch pointer is kept between calls and a departed
 * touch needs no RemovePoints to stop counting.
 */
#include "platform/gestures/TouchClusters.hpp"

#include "platform/gestures/Touch.hpp"
#include "platform/gestures/TouchManager.hpp"

#include <algorithm>

namespace platform {

void TouchClusters::AddPoints(std::span<Touch* const> touches) {
    for (const Touch* touch : touches) {
        // Adding a touch twice keeps one entry, so it cannot weigh double in a centre.
        if (std::find(_ids.begin(), _ids.end(), touch->Id) == _ids.end()) {
            _ids.push_back(touch->Id);
        }
    }
}

void TouchClusters::RemovePoints(std::span<Touch* const> touches) {
    for (const Touch* touch : touches) {
        std::erase(_ids, touch->Id);
    }
}

std::vector<const Touch*> TouchClusters::Live() const {
    std::vector<const Touch*> live;
    // Without a current manager the list is empty, and the centres are then invalid.
    if (const TouchManager* manager = TouchManager::Current()) {
        for (int id : _ids) {
            if (const Touch* touch = manager->FindTouch(id)) {
                live.push_back(touch);
            }
        }
    }
    return live;
}

Vector2 TouchClusters::GetCenterPosition(int cluster) const {
    return Centre(cluster, false);
}

Vector2 TouchClusters::GetPreviousCenterPosition(int cluster) const {
    return Centre(cluster, true);
}

// Finds the widest pair, then averages the touches nearer to the asked seed. With touches at x 0,
// 30 and 100 on one line, 0 and 100 are the seeds and 30 joins 0, giving centres at 15 and 100.
Vector2 TouchClusters::Centre(int cluster, bool previous) const {
    const std::vector<const Touch*> touches = Live();
    if (touches.size() < 2 || (cluster != 0 && cluster != 1)) {
        return TouchManager::InvalidPosition();
    }
    std::size_t seedA = 0;
    std::size_t seedB = 1;
    float widest = -1.0f;
    for (std::size_t i = 0; i < touches.size(); ++i) {
        for (std::size_t j = i + 1; j < touches.size(); ++j) {
            const float distance = (touches[i]->Position - touches[j]->Position).SqrMagnitude();
            // Only a strictly wider pair replaces the seeds, so on a tie the earlier pair stays.
            // Seed A is the one of its pair added first, which fixes which cluster is 0.
            if (distance > widest) {
                widest = distance;
                seedA = i;
                seedB = j;
            }
        }
    }
    Vector2 sum;
    int count = 0;
    for (const Touch* touch : touches) {
        const float toA = (touch->Position - touches[seedA]->Position).SqrMagnitude();
        const float toB = (touch->Position - touches[seedB]->Position).SqrMagnitude();
        if ((toA <= toB ? 0 : 1) == cluster) {
            // Only the averaged position differs for the previous centre; membership still comes
            // from current positions, so the change between both centres reflects movement and not
            // regrouping.
            sum += previous ? touch->PreviousPosition : touch->Position;
            ++count;
        }
    }
    return sum / static_cast<float>(count);
}

}  // namespace platform
