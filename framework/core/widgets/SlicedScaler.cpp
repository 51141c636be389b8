/*
 * Resizes a sliced sprite from inside the rectangle's size signal, without any per-frame work.
 * Awake subscribes through Reset, and OnDestroy unsubscribes because the listener captures this.
 */
#include "framework/core/widgets/SlicedScaler.hpp"

#include "platform/engine/RectTransform.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/sprites/SlicedSprite.hpp"

namespace Ostra {

void SlicedScaler::Reset() {
    // Dropping the earlier subscription first keeps a repeated Reset from leaving two listeners.
    if (platform::RectTransform* old = Transform.Get()) {
        old->SizeChanged.Remove(_sizeToken);
    }
    Transform = Object().GetComponent<platform::RectTransform>();
    Sprite = Object().GetComponent<platform::SlicedSprite>();
    if (platform::RectTransform* rect = Transform.Get()) {
        _sizeToken = rect->SizeChanged.Add([this](platform::RectTransform&) { Fit(); });
    }
}

void SlicedScaler::Awake() {
    Reset();
}

void SlicedScaler::OnDestroy() {
    if (platform::RectTransform* rect = Transform.Get()) {
        rect->SizeChanged.Remove(_sizeToken);
    }
}

void SlicedScaler::Fit() {
    platform::RectTransform* rect = Transform.Get();
    platform::SlicedSprite* sprite = Sprite.Get();
    if (rect == nullptr || sprite == nullptr) {
        return;
    }
    const platform::Vector2 size = rect->Size();
    const platform::Vector3 scale = sprite->Scale();
    // Dividing cancels the sprite's own scale: a 200 by 100 rectangle at scale 2 needs dimensions
    // 100 by 50. Both scale components must be non-zero.
    sprite->SetDimensions({size.x / scale.x, size.y / scale.y});
}

}  // namespace Ostra
