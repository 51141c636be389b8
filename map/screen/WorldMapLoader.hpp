#pragma once

#include "core/world/IWorldMapLoader.hpp"

namespace Alpha {

// Instantiates a world's map scene asset at the scene's top level for World::Controller;
// the map screen then takes it under itself.
class WorldMapLoader final : public IWorldMapLoader {
public:
    // Null, logged, when the asset is missing or carries no map controller.
    MapController* InstantiateMap(const std::string& mapPath) override;
};

}  // namespace Alpha
