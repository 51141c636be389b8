#pragma once

#include "game/root/SceneTranslator.hpp"

namespace Alpha {

// Slides both scenes sideways together by one visible width in 0.5 s (exponential
// in-out): with Left the scenes move to the left, with Right to the right.
class LinearSceneTranslator : public SceneTranslator {
public:
    enum class Type { Left = 0, Right = 1 };
    static constexpr float SlideSeconds = 0.5f;

    explicit LinearSceneTranslator(Type type) : _type(type) {}

    void AnimateTranslation() override;

private:
    Type _type;
};

}  // namespace Alpha
