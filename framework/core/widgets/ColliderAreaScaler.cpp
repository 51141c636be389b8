/*
 * Fits a box collider to an inset rectangle, recomputing only when a flag says something changed.
 * The inset setters and the rectangle's size signal just set that flag, and LateUpdate does the
 * work, so several changes in one frame cost one update.
 */
#include "framework/core/widgets/ColliderAreaScaler.hpp"

#include "platform/engine/RectTransform.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/BoxCollider2D.hpp"

namespace Ostra {

void ColliderAreaScaler::Reset() {
    Transform = Object().GetComponent<platform::RectTransform>();
    Collider = Object().GetComponent<platform::BoxCollider2D>();
    _left = _top = _right = _bottom = 0.0f;
    _dity = true;
    Watch();
}

void ColliderAreaScaler::Awake() {
    if (!Transform && !Collider) {
        Reset();
    }
}

void ColliderAreaScaler::Watch() {
    // The token belongs to the old rectangle, so it is removed before _watched and _sizeToken are
    // overwritten.
    if (platform::RectTransform* old = _watched.Get()) {
        old->SizeChanged.Remove(_sizeToken);
    }
    _watched = Transform;
    if (platform::RectTransform* rect = _watched.Get()) {
        _sizeToken = rect->SizeChanged.Add([this](platform::RectTransform&) { _dity = true; });
    }
}

void ColliderAreaScaler::OnDestroy() {
    // The listener captures this and must not outlive the component.
    if (platform::RectTransform* rect = _watched.Get()) {
        rect->SizeChanged.Remove(_sizeToken);
    }
}

void ColliderAreaScaler::LateUpdate() {
    if (_watched.Get() != Transform.Get()) {
        Watch();
    }
    if (!_dity) {
        return;
    }
    _dity = false;
    platform::RectTransform* rect = Transform.Get();
    platform::BoxCollider2D* collider = Collider.Get();
    if (rect == nullptr || collider == nullptr) {
        return;
    }
    platform::Rect area = rect->Rect();
    area.x += _left;
    area.y += _bottom;
    area.width -= _right + _left;
    area.height -= _top + _bottom;
    collider->SetSize({area.width, area.height});
    // The offset is the box's centre. A rectangle at (-50, -20) sized 100 by 40, with left 10,
    // right 20, top 5 and bottom 5, becomes (-40, -15) sized 70 by 30, centred on (-5, 0).
    collider->SetOffset({area.x + area.width / 2.0f, area.y + area.height / 2.0f});
}

}  // namespace Ostra
