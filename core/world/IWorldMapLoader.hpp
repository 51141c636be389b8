#pragma once

#include <string>

namespace Alpha {

// The root component of a map scene asset; the world map defines it.
class MapController;

// Places an instance of a map scene asset in the scene and hands back its controller, which
// the caller then owns. The world map implements it; the rules core never sees the engine.
class IWorldMapLoader {
public:
    virtual ~IWorldMapLoader() = default;
    virtual MapController* InstantiateMap(const std::string& mapPath) = 0;
};

}  // namespace Alpha
