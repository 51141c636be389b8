/*
 * Draws the button body as a tinted sprite and keeps its colour, size, order and layer in step
 * with the label. Load makes the sprite, runs the common build, and then applies what depends on
 * both. The state picks between the normal and the pressed colour, and the latter is worked out
 * only when first needed.
 */
#include "ui/controls/KSimpleButton.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/BoxCollider.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KText.hpp"

namespace Alpha {

// Changes only the stored colour; a sprite already built keeps its tint until the next SetState.
void KSimpleButton::SetNormalColor(platform::Color color) {
    _normalColor = color;
    _pressedColor.reset();
}

// Derived on the first read and then cached: a channel of 0.4 becomes 0.5, while alpha stays as it
// is.
platform::Color KSimpleButton::PressedColor() const {
    if (!_pressedColor) {
        _pressedColor = platform::Color{_normalColor.r + COLOR_SHIFT, _normalColor.g + COLOR_SHIFT,
                                        _normalColor.b + COLOR_SHIFT, _normalColor.a};
    }
    return *_pressedColor;
}

void KSimpleButton::SetState(const States& state) {
    _state = &state;
    if (_sprite != nullptr) {
        _sprite->SetColor(state == States::Pressed() ? PressedColor() : _normalColor);
    }
}

void KSimpleButton::SetSize(platform::Vector2 size) {
    _size = size;
    if (_label != nullptr) {
        // The width is cut to a whole number: 205 gives 184.5, so 184.
        _label->SetMaxWidth(static_cast<float>(static_cast<int>(0.9f * size.x)));
    }
    if (_sprite != nullptr) {
        _sprite->SetSize(size);
    }
    if (auto* collider = Object().GetComponent<platform::BoxCollider>()) {
        collider->SetSize({size.x, size.y, collider->Size().z});
    }
}

// An override has to set _sprite, because Color and SetColor use it without a null test once the
// button is loaded.
void KSimpleButton::LoadSprite() {
    _sprite = &Object().AddComponent<KSlicedSprite>();
    _sprite->Load(Atlases::Gameplay, "Rect");
    _sprite->SetSize(_size);
    _sprite->SetColor(_normalColor);
}

void KSimpleButton::Load() {
    LoadSprite();
    BuildButton();
    if (!FontPath.empty() && _label != nullptr) {
        _label->SetMaxWidth(static_cast<float>(static_cast<int>(0.9f * _size.x)));
    }
    // Earlier calls could not reach the sprite because _isLoaded was false; BuildButton has just
    // set it, so the stored order gets through now.
    SetSortingOrder(_sortingOrder);
}

void KSimpleButton::SetSortingOrder(int order) {
    KButton::SetSortingOrder(order);
    if (_isLoaded && _sprite != nullptr) {
        _sprite->SetSortingOrder(order);
    }
}

void KSimpleButton::SetLayer(int layer) {
    KButton::SetLayer(layer);
    if (_isLoaded && _sprite != nullptr) {
        _sprite->Sprite()->Object().SetLayer(layer);
    }
}

platform::Color KSimpleButton::Color() const {
    if (!_isLoaded) {
        const_cast<KSimpleButton*>(this)->Load();
    }
    return _sprite->Sprite()->Color();
}

// The sprite takes the whole colour, the label only its alpha. _normalColor is not changed, so the
// next SetState paints over this tint, alpha included.
void KSimpleButton::SetColor(platform::Color color) {
    if (!_isLoaded) {
        Load();
    }
    _sprite->SetColor(color);
    if (_label != nullptr) {
        const platform::Color text = _label->Color();
        _label->SetColor({text.r, text.g, text.b, color.a});
    }
}

}  // namespace Alpha
