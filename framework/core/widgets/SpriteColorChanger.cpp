/*
 * Pushes a colour field into a sprite every frame; a Sprite assigned before Awake takes precedence
 * over the object's own.
 */
#include "framework/core/widgets/SpriteColorChanger.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/sprites/BaseSprite.hpp"

namespace Ostra {

void SpriteColorChanger::Awake() {
    if (!Sprite) {
        Sprite = Object().GetComponent<platform::BaseSprite>();
    }
}

void SpriteColorChanger::Update() {
    if (platform::BaseSprite* sprite = Sprite.Get()) {
        sprite->SetColor(Color);
    }
}

}  // namespace Ostra
