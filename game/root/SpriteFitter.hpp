#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/sprites/SlicedSprite.hpp"
#include "platform/sprites/TiledSprite.hpp"

#include <optional>

namespace Alpha {

// Keeps a sized sprite (sliced or tiled) as large as a layout rectangle minus four insets,
// so a stretchable frame follows a layout-driven size without code. Placed on objects in
// scene assets (no code creates one); created, it takes the layout rectangle and the
// sprite of its own object. Changes of an inset or of the rectangle's size mark it, and
// the sprite is refitted once, late in the frame. Only the sprite's dimensions follow;
// insets larger than the rectangle give negative dimensions, passed on unchanged.
template <class Sprite>
class SpriteFitter : public platform::Component {
public:
    float Left() const { return _left; }
    void SetLeft(float value) { SetInset(_left, value); }
    float Top() const { return _top; }
    void SetTop(float value) { SetInset(_top, value); }
    float Right() const { return _right; }
    void SetRight(float value) { SetInset(_right, value); }
    float Bottom() const { return _bottom; }
    void SetBottom(float value) { SetInset(_bottom, value); }

    platform::RectTransform* Transform() const { return _transform.Get(); }
    void SetTransform(platform::RectTransform* transform) {
        Unsubscribe();
        _transform = transform;
        if (transform != nullptr) {
            _sizeToken = transform->SizeChanged.Add([this](platform::RectTransform&) { SetDity(); });
        }
        SetDity();
    }
    Sprite* Target() const { return _target.Get(); }
    void SetTarget(Sprite* target) {
        _target = target;
        SetDity();
    }

    void SetDity() { _dity = true; }
    bool IsDirty() const { return _dity; }

protected:
    void Awake() override {
        if (!_transform) {
            SetTransform(Object().template GetComponent<platform::RectTransform>());
        }
        if (!_target) {
            _target = Object().template GetComponent<Sprite>();
        }
        _left = _top = _right = _bottom = 0.0f;
        SetDity();
    }

    void LateUpdate() override {
        if (!_dity) {
            return;
        }
        _dity = false;
        platform::RectTransform* transform = _transform.Get();
        Sprite* target = _target.Get();
        if (transform == nullptr || target == nullptr) {
            return;
        }
        const platform::Vector2 size = transform->Size();
        target->SetDimensions({size.x - (_left + _right), size.y - (_top + _bottom)});
    }

    void OnDestroy() override { Unsubscribe(); }

private:
    void SetInset(float& inset, float value) {
        inset = value;
        SetDity();
    }
    void Unsubscribe() {
        if (platform::RectTransform* transform = _transform.Get(); transform != nullptr && _sizeToken) {
            transform->SizeChanged.Remove(*_sizeToken);
        }
        _sizeToken.reset();
    }

    float _left = 0.0f;
    float _top = 0.0f;
    float _right = 0.0f;
    float _bottom = 0.0f;
    platform::WeakHandle<platform::RectTransform> _transform;
    platform::WeakHandle<Sprite> _target;
    std::optional<typename platform::Signal<platform::RectTransform&>::Token> _sizeToken;
    bool _dity = true;
};

using SlicedSpriteFitter = SpriteFitter<platform::SlicedSprite>;
using TiledSpriteFitter = SpriteFitter<platform::TiledSprite>;

}  // namespace Alpha
