#pragma once

#include "map/MapIconCycle.hpp"
#include "platform/engine/Vector3.hpp"

#include <vector>

namespace Alpha {

class MapSprite;

// The cataclysm icon ("Prefabs/MapIconCataclysm"): two clouds slide in from either side,
// lightning flickers between them and rain falls, in a 3 s cycle. The asset's map children
// "Cloud1", "Cloud2" and "Flash"; the 40 drops are made here.
class MapIconCataclysm final : public MapIconCycle {
public:
    static constexpr int DropCount = 40;

    const std::vector<MapSprite*>& Drops() const { return _drops; }

protected:
    void Awake() override;
    void PlayCycle() override;

private:
    void PlayCloud(MapObject& cloud, platform::Vector3 home, float side, bool endsCycle);

    MapObject* _cloud1 = nullptr;
    MapObject* _cloud2 = nullptr;
    MapObject* _flash = nullptr;
    platform::Vector3 _cloud1Pos;
    platform::Vector3 _cloud2Pos;
    std::vector<MapSprite*> _drops;
};

}  // namespace Alpha
