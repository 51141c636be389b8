#pragma once

#include "map/MapIconCycle.hpp"

#include <vector>

namespace Alpha {

// The plague icon ("Prefabs/MapIconPlague"): a plague sign pops up with a ring spreading
// from it while spots break out around, in a 2.9 s cycle. The asset's map children "Icon1",
// "Icon2" (the ring) and the spots, named "Spot" and a number.
class MapIconPlague final : public MapIconCycle {
public:
    const std::vector<MapObject*>& Spots() const { return _spots; }

protected:
    void Awake() override;
    void PlayCycle() override;

private:
    MapObject* _icon1 = nullptr;
    MapObject* _icon2 = nullptr;
    std::vector<MapObject*> _spots;
};

}  // namespace Alpha
