#pragma once

#include "ui/controls/KSprite.hpp"

namespace Alpha {

class Faction;
class KSlicedSprite;
class KText;

// One faction of a reputation hint: its small emblem on a square coloured by the reputation
// the gain would bring it to, with the gain in the lower-right corner.
class ReputationIcon : public KSprite {
public:
    static constexpr float SIZE = 90.0f;

    // Raises NotSupportedError: an icon needs its faction and gain.
    void Load() override;
    // `isShade` lightens the square a little, so neighbours of one colour stand apart.
    void Load(const Faction& faction, int reputation, bool isShade);

    // The emblem's colour.
    platform::Color Color() const override;
    // The emblem turns white with the alpha; the square and the label keep their own colours
    // and take only the alpha.
    void SetColor(platform::Color color) override;
    platform::Vector2 Size() const override { return {SIZE, SIZE}; }

    KSlicedSprite* Back() const { return _mesh; }
    KText* Text() const { return _text; }

private:
    using KSprite::Load;

    KSlicedSprite* _mesh = nullptr;
    KText* _text = nullptr;
};

}  // namespace Alpha
