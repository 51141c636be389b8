#pragma once

#include "map/MapObject.hpp"
#include "platform/engine/Vector3.hpp"

namespace Alpha {

// A group of waves rolling in towards a coast and out again, one after another from the
// same place, every IterationTime seconds. Its map children (taken over from the asset's
// children when created) are the waves; the first one's position is where they rest.
class MapWaves : public MapObject {
public:
    // From the resting place to where a wave ends its roll; it starts half way.
    platform::Vector3 Offset;
    float Duration = 2.8f;
    float IterationTime = 4.0f;
    float DelayBetweenWaves = 0.25f;
    float DeltaScale = 0.3f;

    float TimeToNextRoll() const { return _time; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Roll(MapObject& wave, float delay);

    float _time = 0.0f;
    platform::Vector3 _wavePos;
};

}  // namespace Alpha
