#pragma once

#include "map/MapIconCycle.hpp"
#include "platform/engine/Vector3.hpp"

#include <memory>
#include <vector>

namespace Alpha {

class ActionTransformTarget;

// The war icon ("Prefabs/MapIconWar"): bombs falling at a slant towards the region while
// an explosion blooms under them. Its first map child is the explosion, every further one a
// bomb; the bombs' parent drifts along their line during the 2.5 s cycle.
class MapIconWar final : public MapIconCycle {
public:
    static constexpr float BombAngleDegrees = -135.0f;
    static constexpr float BombDistance = 60.0f;

    // p moved by `distance` along the bombs' line: negative up and right, positive down
    // and left.
    static platform::Vector3 BombPosition(platform::Vector3 p, float distance);

    const std::vector<MapObject*>& Bombs() const { return _bombs; }
    MapObject* Explosion() const { return _explosion; }

protected:
    void Awake() override;
    void PlayCycle() override;
    void OnIconDestroyed() override;

private:
    MapObject* _explosion = nullptr;
    std::vector<MapObject*> _bombs;
    std::vector<float> _bombsOpacity;
    std::shared_ptr<ActionTransformTarget> _bombsParent;
};

}  // namespace Alpha
