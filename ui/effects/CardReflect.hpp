#pragma once

#include "platform/engine/Component.hpp"

namespace platform {
class Sprite;
class SpriteAnimator;
}  // namespace platform

namespace Alpha {

// One light sweep over a card view ("Prefabs/CardReflect"): plays the clip "Reflect" on its
// first frame and destroys its object once the clip no longer plays (on the second frame
// when the clip is missing).
class CardReflect : public platform::Component {
public:
    static constexpr const char* CLIP = "Reflect";

    platform::Sprite* Sprite = nullptr;
    platform::SpriteAnimator* Animator = nullptr;

protected:
    void Update() override;

private:
    bool _animated = false;
};

}  // namespace Alpha
