#pragma once

namespace Alpha {

class Building;

// A view of one building of a region: the small counter of the report and the map, or the
// large build-and-upgrade button of the region management.
class IBuildingCounter {
public:
    virtual ~IBuildingCounter() = default;
    // `regionId`: the region the building stands in; -1 where the view does not care.
    virtual void Load(Building& building, int regionId = -1) = 0;
};

}  // namespace Alpha
