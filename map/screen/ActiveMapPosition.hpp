#pragma once

#include "game/root/root_neighbours.hpp"

namespace Alpha {

// The application delegate's pause save of the map's view: the open world map's position,
// anchor and scale into the session; nothing while no map is open.
class ActiveMapPosition final : public IWorldMapPosition {
public:
    void SaveMapPosition() override;
};

}  // namespace Alpha
