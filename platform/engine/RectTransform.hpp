#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Rect.hpp"
#include "platform/engine/Signal.hpp"
#include "platform/engine/Vector2.hpp"

#include <utility>
#include <vector>

namespace platform {

class DrivenRectTransformTracker;

// The parts of a layout rectangle that a component sets itself (a label sizing its
// rectangle to its text): a bit set, recorded through a DrivenRectTransformTracker.
enum class DrivenTransformProperties : unsigned {
    None = 0,
    AnchoredPositionX = 1u << 0,
    AnchoredPositionY = 1u << 1,
    SizeDeltaX = 1u << 2,
    SizeDeltaY = 1u << 3,
    SizeDelta = SizeDeltaX | SizeDeltaY,
};

// The layout rectangle of a user-interface object, kept beside its transform. The rectangle
// is placed in its parent's layout rectangle by two anchors (fractions of the parent's
// rectangle: equal anchors pin a point, different ones stretch), a pivot (a fraction of its
// own rectangle) and the offsets of its lower-left and upper-right corners from the
// anchors, all in the parent's local units. The anchored position (the pivot's offset from
// the anchors' reference point) and the size delta (the size beyond the anchors' span) are
// the same placement seen another way.
//
// The rectangle drives the x and y of the object's local position (the pivot's place); z,
// rotation and scale stay the transform's, and a local position written to the transform
// directly moves the anchored position with it. A parent without a layout rectangle counts
// as an empty rectangle at its origin. Every change lays out this rectangle and the layout
// rectangles below it at once, raising SizeChanged on each whose size changed.
class RectTransform final : public Component {
public:
    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 sizeDelta);
    // The lower-left corner's offset from the lower-left anchor.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 offset);
    // The upper-right corner's offset from the upper-right anchor.
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 offset);

    // In its own local space: the lower-left corner is minus the pivot times the size.
    platform::Rect Rect() const;
    Vector2 Size() const;

    // Lays the rectangle out again, after something it depends on changed behind its back
    // (a new parent, a parent's layout rectangle added or removed).
    void ForceUpdate() { Relayout(); }

    // What components drive of this rectangle at the moment (all trackers together).
    DrivenTransformProperties DrivenProperties() const;

    Signal<RectTransform&> SizeChanged;

protected:
    void Awake() override;

private:
    friend class DrivenRectTransformTracker;

    platform::Rect ParentRect() const;
    // The point of the parent's rectangle the anchored position counts from.
    Vector2 AnchorReference() const;
    void Relayout();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    // The reference point last written into the local position, so that the anchored
    // position survives a change of the parent's rectangle.
    Vector2 _appliedReference;
    Vector2 _lastSize;
    std::vector<std::pair<const DrivenRectTransformTracker*, DrivenTransformProperties>> _drivenBy;
};

}  // namespace platform
