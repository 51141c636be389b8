/*
 * Shows a button's state through the tint and name of one atlas sprite. Load creates the sprite,
 * lets BuildButton continue the build and applies the normal colour; SetState then picks a colour
 * and a sprite name for the state. Reading or setting the colour loads the button on demand, so
 * SetState can be the call that builds it.
 */
#include "ui/controls/KSpriteButton.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/errors.hpp"
#include "platform/sprites/Sprite.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "ui/controls/KText.hpp"

namespace Alpha {
namespace {

// Steps down where stepping up would pass 1, so bright channels still change: with a shift of 0.1,
// 0.5 becomes 0.6 and 1.0 becomes 0.9.
float Shifted(float channel, float shift) {
    return channel + shift > 1.0f ? channel - shift : channel + shift;
}

}  // namespace

void KSpriteButton::SetNormalColor(platform::Color color) {
    _normalColor = color;
    _pressedColor.reset();
}

// The derived colour is cached on first use and then looks like an explicit one; SetNormalColor
// clears both. Alpha is taken over unshifted.
platform::Color KSpriteButton::PressedColor() const {
    if (!_pressedColor) {
        _pressedColor = platform::Color{Shifted(_normalColor.r, COLOR_SHIFT), Shifted(_normalColor.g, COLOR_SHIFT),
                                        Shifted(_normalColor.b, COLOR_SHIFT), _normalColor.a};
    }
    return *_pressedColor;
}

std::string KSpriteButton::DisabledSpritePath() const {
    const std::string inactive = NormalSpritePath + "Inactive";
    return _data != nullptr && _data->HasSprite(inactive) ? inactive : NormalSpritePath;
}

void KSpriteButton::SetState(const States& state) {
    // Keeps the address, not a copy, so the object passed in must outlive its use here.
    _state = &state;
    if (state == States::Pressed()) {
        SetColor(PressedColor());
    } else if (state == States::Disabled()) {
        SetColor(DisabledColor);
    } else {
        SetColor(_normalColor);
    }
    // Checked after SetColor, which may have just loaded the button and created _sprite; it is
    // still null when NormalSpritePath is empty.
    if (_sprite != nullptr) {
        _sprite->SetSprite(_data, state == States::Disabled() ? DisabledSpritePath() : NormalSpritePath);
    }
}

platform::Vector2 KSpriteButton::Size() const {
    if (_sprite == nullptr) {
        return {};
    }
    const platform::Vector3 size = _sprite->GetBounds().size;
    return {size.x, size.y};
}

void KSpriteButton::SetSize(platform::Vector2 size) {
    (void)size;
    throw platform::NotImplementedError("You can not set a KSpriteButton size");
}

void KSpriteButton::SetInternalScale(float x, float y, float z) {
    if (_sprite != nullptr) {
        _sprite->SetScale({x, y, z});
    }
}

std::shared_ptr<platform::SpriteCollection> KSpriteButton::LoadCollection() const {
    return platform::Engine::Get().Resources().Load<platform::SpriteCollection>(CollectionPath);
}

void KSpriteButton::LoadSprite() {
    _data = LoadCollection();
    platform::Sprite& sprite = Object().AddComponent<platform::Sprite>();
    _sprite = &sprite;
    sprite.SetSprite(_data, NormalSpritePath);
    sprite.SetSortingOrder(_sortingOrder);
}

void KSpriteButton::Load() {
    if (NormalSpritePath.empty()) {
        return;
    }
    LoadSprite();
    BuildButton();
    // SetColor calls Load while _isLoaded is false, so the flag must be set by the time this runs,
    // or the two would call each other without end.
    SetColor(_normalColor);
}

void KSpriteButton::SetSortingOrder(int order) {
    KButton::SetSortingOrder(order);
    if (_sprite != nullptr) {
        _sprite->SetSortingOrder(order);
    }
}

void KSpriteButton::SetLayer(int layer) {
    KButton::SetLayer(layer);
    if (_sprite != nullptr) {
        _sprite->Object().SetLayer(layer);
    }
}

platform::Color KSpriteButton::Color() const {
    if (!_isLoaded) {
        const_cast<KSpriteButton*>(this)->Load();
    }
    return _sprite != nullptr ? _sprite->Color() : _normalColor;
}

void KSpriteButton::SetColor(platform::Color color) {
    if (!_isLoaded) {
        // Load applies the normal colour itself; the requested one is set below and replaces it.
        Load();
    }
    if (_sprite != nullptr) {
        _sprite->SetColor(color);
    }
    if (_label != nullptr) {
        const platform::Color text = _label->Color();
        _label->SetColor({text.r, text.g, text.b, color.a});
    }
}

}  // namespace Alpha
