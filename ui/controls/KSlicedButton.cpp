/*
 * Draws a button as a nine-slice by replacing the sprite the base class would create, and lets its
 * size and borders change afterwards. The size is kept in the button, so it may be set before
 * loading and is applied when LoadSprite builds the component. The borders live in the drawn
 * sprite alone: before loading they read as 0 and setting them has no effect.
 */
#include "ui/controls/KSlicedButton.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/BoxCollider.hpp"
#include "platform/sprites/SlicedSprite.hpp"
#include "platform/sprites/SpriteCollection.hpp"

namespace Alpha {

// The cast is unchecked; it holds because LoadSprite below puts a SlicedSprite in _sprite.
platform::SlicedSprite* KSlicedButton::Sliced() const {
    return static_cast<platform::SlicedSprite*>(_sprite);
}

void KSlicedButton::LoadSprite() {
    _data = LoadCollection();
    platform::SlicedSprite& sprite = Object().AddComponent<platform::SlicedSprite>();
    _sprite = &sprite;
    sprite.SetSprite(_data, NormalSpritePath);
    sprite.SetSortingOrder(_sortingOrder);
    sprite.SetAnchor(platform::SpriteAnchor::MiddleCenter);
    sprite.SetDimensions(_size);
}

void KSlicedButton::SetSize(platform::Vector2 size) {
    _size = size;
    if (_sprite != nullptr) {
        Sliced()->SetDimensions(size);
        // The collider takes the new width and height but keeps its own depth.
        if (_collider != nullptr) {
            _collider->SetSize({size.x, size.y, _collider->Size().z});
        }
    }
}

void KSlicedButton::SetBorders(float left, float bottom, float right, float top) {
    if (_sprite != nullptr) {
        Sliced()->SetBorder(left, bottom, right, top);
    }
}

float KSlicedButton::BorderTop() const {
    return _sprite != nullptr ? Sliced()->BorderTop() : 0.0f;
}

// The sprite takes four borders at once, so a single-side setter reads the other three back and
// passes them unchanged.
void KSlicedButton::SetBorderTop(float value) {
    SetBorders(BorderLeft(), BorderBottom(), BorderRight(), value);
}

float KSlicedButton::BorderBottom() const {
    return _sprite != nullptr ? Sliced()->BorderBottom() : 0.0f;
}

void KSlicedButton::SetBorderBottom(float value) {
    SetBorders(BorderLeft(), value, BorderRight(), BorderTop());
}

float KSlicedButton::BorderLeft() const {
    return _sprite != nullptr ? Sliced()->BorderLeft() : 0.0f;
}

void KSlicedButton::SetBorderLeft(float value) {
    SetBorders(value, BorderBottom(), BorderRight(), BorderTop());
}

float KSlicedButton::BorderRight() const {
    return _sprite != nullptr ? Sliced()->BorderRight() : 0.0f;
}

void KSlicedButton::SetBorderRight(float value) {
    SetBorders(BorderLeft(), BorderBottom(), value, BorderTop());
}

void KSlicedButtonEx::SetState(const States& state) {
    KSlicedButton::SetState(state);
    const float scale = state == States::Pressed() ? 0.95f : 1.0f;
    transform().SetLocalScale({scale, scale, scale});
}

}  // namespace Alpha
