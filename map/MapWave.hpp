#pragma once

#include "map/MapObject.hpp"

namespace Alpha {

class PolygonMesh;

// One wave line near a coast: a filled polygon in the wave's displayed colour.
class MapWave : public MapObject {
public:
    platform::WeakHandle<PolygonMesh> WaveMesh;

protected:
    void OnColorChanged() override;
};

}  // namespace Alpha
