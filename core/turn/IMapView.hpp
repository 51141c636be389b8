#pragma once

namespace Alpha {

// The world map as the turn rules see it. The world map implements it.
class IMapView {
public:
    virtual ~IMapView() = default;

    // When a map is open, redraws its regions, pins and icons from the world model.
    virtual void UpdateGameplayData() = 0;
};

}  // namespace Alpha
