#pragma once

namespace Alpha {

// The gameplay root's way out of a region the player has given up: it stops every weather
// effect, closes the open screen and, once that has closed, opens the world map without
// ending the turn, without an audience region, animated in, cards not skipped. The region
// management calls it after the region is lost; the gameplay root installs it.
class ILeaveRegionRoute {
public:
    virtual ~ILeaveRegionRoute() = default;
    virtual void LeaveToMap() = 0;
};

}  // namespace Alpha
