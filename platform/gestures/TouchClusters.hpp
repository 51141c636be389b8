#pragma once

#include "platform/engine/Vector2.hpp"

#include <span>
#include <vector>

namespace platform {

class Touch;

// Splits a set of touches into two clusters for two-finger gestures (pinch, two-finger
// pan): the two touches farthest apart seed the clusters and every other touch joins the
// nearer seed (the first on a tie). The split is made afresh from the touches' current
// positions at every question, and the previous centres use the same split. Touches are
// kept by id and read from the current touch manager, so a touch that has left simply
// drops out.
class TouchClusters {
public:
    void AddPoints(std::span<Touch* const> touches);
    void RemovePoints(std::span<Touch* const> touches);
    void RemoveAllPoints() { _ids.clear(); }

    // The touches kept that are still active.
    std::size_t PointsCount() const { return Live().size(); }
    // Two or more touches: both clusters have a centre.
    bool HasClusters() const { return PointsCount() >= 2; }
    // The centre of cluster 0 or 1 in screen pixels; TouchManager::InvalidPosition()
    // without clusters or for another index.
    Vector2 GetCenterPosition(int cluster) const;
    Vector2 GetPreviousCenterPosition(int cluster) const;

private:
    std::vector<const Touch*> Live() const;
    Vector2 Centre(int cluster, bool previous) const;

    std::vector<int> _ids;
};

}  // namespace platform
