#pragma once

#include "ui/controls/KButton.hpp"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class BaseSprite;
class SpriteCollection;
}  // namespace platform

namespace Alpha {

// A button drawn as a named atlas sprite. Pressed it is shifted by COLOR_SHIFT per channel
// (down where up would pass 1); disabled it is tinted DisabledColor and shows the sprite's
// "Inactive" variant when the atlas has one. Its size is the sprite's and cannot be set.
class KSpriteButton : public KButton {
public:
    static constexpr float COLOR_SHIFT = 0.1f;

    platform::Color DisabledColor = platform::Color::White();
    std::string NormalSpritePath;
    std::string CollectionPath;

    platform::Color NormalColor() const { return _normalColor; }
    // Forgets the pressed colour, which is then derived again.
    void SetNormalColor(platform::Color color);
    platform::Color PressedColor() const;
    void SetPressedColor(platform::Color color) { _pressedColor = color; }
    // NormalSpritePath + "Inactive" when the atlas has it, else NormalSpritePath.
    std::string DisabledSpritePath() const;
    platform::BaseSprite* Sprite() const { return _sprite; }

    void SetState(const States& state) override;
    platform::Vector2 Size() const override;
    void SetSize(platform::Vector2 size) override;
    // The drawn sprite's own scale, not the object's: (-1, 1, 1) mirrors it.
    void SetInternalScale(float scale) { SetInternalScale(scale, scale, scale); }
    void SetInternalScale(float x, float y, float z);
    // Does nothing while NormalSpritePath is empty (the button stays unloaded).
    void Load() override;
    void SetSortingOrder(int order) override;
    void SetLayer(int layer) override;
    // Both build the button first when it is not loaded; the label's alpha follows.
    platform::Color Color() const override;
    void SetColor(platform::Color color) override;

protected:
    virtual void LoadSprite();
    std::shared_ptr<platform::SpriteCollection> LoadCollection() const;

    platform::Color _normalColor = platform::Color::White();
    mutable std::optional<platform::Color> _pressedColor;
    std::shared_ptr<platform::SpriteCollection> _data;
    platform::BaseSprite* _sprite = nullptr;
};

}  // namespace Alpha
