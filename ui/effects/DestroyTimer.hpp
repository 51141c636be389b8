#pragma once

#include "platform/engine/Component.hpp"

namespace Alpha {

// Destroys its object Time seconds of game time after it starts (on the next frame with
// 0); a time scale of 0 holds it. Placed on scene assets.
class DestroyTimer : public platform::Component {
public:
    float Time = 0.0f;

protected:
    void Start() override;
};

}  // namespace Alpha
