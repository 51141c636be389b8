#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Signal.hpp"
#include "platform/engine/WeakHandle.hpp"

namespace platform {
class BoxCollider2D;
class RectTransform;
}  // namespace platform

namespace Ostra {

// Keeps a box collider on a layout rectangle inset by Left, Top, Right and Bottom (local
// units): late in a frame after an inset or the rectangle's size changed, the collider takes
// the inset rectangle's size and centre.
class ColliderAreaScaler : public platform::Component {
public:
    platform::WeakHandle<platform::RectTransform> Transform;
    platform::WeakHandle<platform::BoxCollider2D> Collider;

    float Left() const { return _left; }
    void SetLeft(float inset) { _left = inset, _dity = true; }
    float Top() const { return _top; }
    void SetTop(float inset) { _top = inset, _dity = true; }
    float Right() const { return _right; }
    void SetRight(float inset) { _right = inset, _dity = true; }
    float Bottom() const { return _bottom; }
    void SetBottom(float inset) { _bottom = inset, _dity = true; }

    // The authoring defaults: the object's rectangle and collider, no insets.
    void Reset();

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void Watch();

    float _left = 0.0f;
    float _top = 0.0f;
    float _right = 0.0f;
    float _bottom = 0.0f;
    bool _dity = true;
    platform::WeakHandle<platform::RectTransform> _watched;
    platform::Signal<platform::RectTransform&>::Token _sizeToken = 0;
};

}  // namespace Ostra
