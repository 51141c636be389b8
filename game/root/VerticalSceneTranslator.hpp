#pragma once

#include "game/root/SceneTranslator.hpp"

namespace Alpha {

// Keeps the old scene still for the delay, then slides it down off the screen in 0.7 s
// (exponential in-out) with the shadow strip along its top edge, uncovering the new scene
// drawn behind it.
class VerticalSceneTranslator : public SceneTranslator {
public:
    // Puts the old scene in front of the new one.
    static constexpr float Z_OFFSET = -50.0f;
    // The height of the shadow strip ("SceneShadow"), which must leave the screen too.
    static constexpr float ShadowHeight = 62.0f;
    static constexpr float SlideSeconds = 0.7f;

    explicit VerticalSceneTranslator(float delaySeconds) : _delay(delaySeconds) {}

    void AnimateTranslation() override;

private:
    float _delay;
};

}  // namespace Alpha
