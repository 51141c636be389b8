#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/WeakHandle.hpp"

namespace platform {
class BaseSprite;
}

namespace Ostra {

// Gives its sprite Color every frame, so an animation can drive the colour through it.
class SpriteColorChanger : public platform::Component {
public:
    platform::WeakHandle<platform::BaseSprite> Sprite;
    platform::Color Color = platform::Color::White();

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Ostra
