/*
 * Turns anchors, pivot and size delta into a size and a local position. The anchored position is
 * not stored: it is the local position minus _appliedReference, so that field must match what was
 * last written to the transform. Setters change their value and end in Relayout, which moves this
 * rectangle, reports a new size and then descends into the children. Sizes are computed on demand
 * by walking up through the parents.
 */
#include "platform/engine/RectTransform.hpp"

#include "platform/engine/SceneObject.hpp"

namespace platform {

namespace {

Vector2 Scale(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

void RectTransform::Awake() {
    // Taking over the current reference and size leaves the object where it stands, and the first
    // Relayout does not report its initial size as a change.
    _appliedReference = AnchorReference();
    _lastSize = Size();
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    _anchorMin = anchor;
    Relayout();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    _anchorMax = anchor;
    Relayout();
}

void RectTransform::SetPivot(Vector2 pivot) {
    _pivot = pivot;
    Relayout();
}

Vector2 RectTransform::AnchoredPosition() const {
    return Object().transform().LocalPosition().XY() - _appliedReference;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Transform& transform = Object().transform();
    const Vector3 local = transform.LocalPosition();
    transform.SetLocalPosition({_appliedReference.x + position.x, _appliedReference.y + position.y, local.z});
    Relayout();
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    _sizeDelta = sizeDelta;
    Relayout();
}

Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Scale(_sizeDelta, _pivot);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 shift = offset - OffsetMin();
    _sizeDelta -= shift;
    // Moving the pivot by this share keeps the opposite corner still. With width 100, pivot 0.5
    // and anchored x 0, raising the left offset from -50 to -30 gives width 80 and anchored x 10,
    // so the right offset stays 50.
    SetAnchoredPosition(AnchoredPosition() + Scale(shift, Vector2::One() - _pivot));
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Scale(_sizeDelta, Vector2::One() - _pivot);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 shift = offset - OffsetMax();
    _sizeDelta += shift;
    SetAnchoredPosition(AnchoredPosition() + Scale(shift, _pivot));
}

DrivenTransformProperties RectTransform::DrivenProperties() const {
    unsigned bits = 0;
    for (const auto& [tracker, properties] : _drivenBy) {
        bits |= static_cast<unsigned>(properties);
    }
    return static_cast<DrivenTransformProperties>(bits);
}

Vector2 RectTransform::Size() const {
    // The type needs its namespace here because the member function Rect hides it inside the
    // class.
    const platform::Rect parent = ParentRect();
    // In a parent 400 wide, anchors 0 and 1 with a size delta of -20 give 380; with equal anchors
    // the size delta is the whole size.
    return {parent.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
            parent.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
}

Rect RectTransform::Rect() const {
    const Vector2 size = Size();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::ParentRect() const {
    const SceneObject* parent = Object().Parent();
    const RectTransform* layout = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
    return layout != nullptr ? layout->Rect() : platform::Rect{};
}

Vector2 RectTransform::AnchorReference() const {
    const platform::Rect parent = ParentRect();
    return {parent.x + parent.width * Lerp(_anchorMin.x, _anchorMax.x, _pivot.x),
            parent.y + parent.height * Lerp(_anchorMin.y, _anchorMax.y, _pivot.y)};
}

void RectTransform::Relayout() {
    // Must be read before _appliedReference changes, or the old offset from the anchors would be
    // lost.
    const Vector2 anchored = AnchoredPosition();
    _appliedReference = AnchorReference();
    Transform& transform = Object().transform();
    const Vector3 local = transform.LocalPosition();
    transform.SetLocalPosition({_appliedReference.x + anchored.x, _appliedReference.y + anchored.y, local.z});

    const Vector2 size = Size();
    const bool resized = !(size == _lastSize);
    // Stored before the signal, so a handler that causes another layout at the same size does not
    // raise it again.
    _lastSize = size;
    if (resized) {
        SizeChanged.Raise(*this);
    }
    // Children are laid out even when the size is unchanged, since a new pivot alone moves the
    // corner their anchors count from.
    for (SceneObject* child : Object().Children()) {
        if (RectTransform* layout = child->GetComponent<RectTransform>()) {
            layout->Relayout();
        }
    }
}

}  // namespace platform
