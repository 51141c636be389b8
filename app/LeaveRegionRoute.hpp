#pragma once

#include "screens/turn/ILeaveRegionRoute.hpp"

namespace app {

// The region management's way back to the map once a region is given up: the gameplay
// root's way to the map, without ending the turn.
class LeaveRegionRoute final : public Alpha::ILeaveRegionRoute {
public:
    void LeaveToMap() override;
};

}  // namespace app
