#pragma once

#include "platform/engine/RoutineHandle.hpp"
#include "platform/engine/Signal.hpp"
#include "ui/controls/KGUI.hpp"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {
class BoxCollider2D;
class PanGesture;
class SceneObject;
enum class GestureState;
}  // namespace platform

namespace Alpha {

enum class ScrollOrientation { Horizontal = 0, Vertical = 1 };
// Linear: items keep their spacing; Round: offsets shrink with the item's scale.
enum class ScrollStyle { Linear = 0, Round = 1 };

// A ring of controls along one axis that the player swipes through: the item nearest the
// centre is selected, the others are drawn smaller and fainter with their distance, and
// items scrolled far enough off one end come back at the other. A release keeps the ring
// moving with decaying momentum and then glides the selected item to the centre; a tap on
// the right (upper) half glides to the next item, on the left (lower) half to the previous
// one. The mouse wheel glides item by item as those taps do, a notch towards the user to the
// next item. The avatar editor, the army hall's faction picker and the card dialogs use it.
//
// Offsets P[k] are world units along the axis from the carousel's origin. Callers create the
// carousel on a new object, add the items with AddChilds and listen to SelectedChanged.
class CarrouselMenu : public KGUI {
public:
    // How fast the release momentum decays.
    float MomentumForce = 4.0f;
    // Units per second of the glide back to the selected item, and of a tap's glide.
    float SnapPerSecond = 100.0f;
    float TapSwitchSpeed = 500.0f;
    // A glide this close finishes in one step; momentum moving less than this per frame stops.
    float DeadZone = 1.0f;
    // Scale lost per step of distance from the centre.
    float ScaleStep = 0.1f;
    // Alpha is 1 - t * ScaleToAlpha^2, t being the scale lost.
    float ScaleToAlpha = 3.0f;
    float MaxScale = 1.0f;
    ScrollStyle Style = ScrollStyle::Linear;
    bool TapEnabled = true;
    bool UserInteractive = true;
    // Every item's local z is ChildsZMargin plus ChildsZOffset per step from the centre.
    float ChildsZMargin = 0.1f;
    float ChildsZOffset = 0.0f;
    // The selected control and its index.
    platform::Signal<KGUI&, int> SelectedChanged;

    ScrollOrientation Orientation() const { return _scrollOrientation; }
    // The swipe's axis follows at the next start step.
    void SetOrientation(ScrollOrientation orientation);
    platform::Vector2 ColliderSize() const { return _colliderSize; }
    void SetColliderSize(platform::Vector2 size);
    platform::Vector2 Size() const override { return _colliderSize; }
    float ColliderZOffset() const;
    void SetColliderZOffset(float z);
    float DistanceStep() const { return _distanceStep; }
    // Recomputes the wrap limit and the offsets; the items move at the next scroll or selection.
    void SetDistanceStep(float step);
    int Layer() const override;
    void SetLayer(int layer) override;

    // None while there are no items.
    KGUI* Selected() const;
    int SelectedId() const { return _selectedIndex; }
    int Count() const { return static_cast<int>(_childs.size()); }
    KGUI& Item(int index) const { return *_childs.at(static_cast<std::size_t>(index)); }
    float PositionAt(int index) const { return _positions.at(static_cast<std::size_t>(index)); }

    // Appends the controls in order, parented to the carousel, and lays the ring out again.
    void AddChilds(const std::vector<KGUI*>& childs);
    // Destroys the items, or hands them to `newParent` at scale 1 in opaque white; the
    // selected index is kept.
    void Clear(bool destroyChilds, platform::SceneObject* newParent = nullptr);
    // Lays the ring out around item `value` and reports it, also when it was selected
    // already. With no items it does nothing.
    void SetSelection(int value);
    // SetSelection, then the start step again (the swipe axis and the touch halves).
    void JumpTo(int index);
    // Glides the item to the centre so that it arrives in about `time` seconds (at once for 0
    // or less), then runs `callback`. A glide already running goes on. False when the element
    // is not an item.
    bool SnapTo(const KGUI& element, float time, std::function<void()> callback = {});
    // Nothing for an index outside the items.
    void SnapTo(int index, float time, std::function<void()> callback = {});
    // The carousel's world x plus the item's offset (the x, whatever the orientation); false
    // and 0 when it is not an item.
    bool GetPositionOf(const KGUI& element, float& position) const;
    bool GetPositionOf(int index, float& position) const;
    // A glide (a tap's, SnapTo's or the one ending a momentum) is under way; taps wait for it.
    bool IsGliding() const { return static_cast<bool>(_snaping); }

    // Moves every item by `delta` along the axis, re-sorts the ring and lays the items out.
    void Scroll(float delta);
    bool IsPositionInside(float position) const;
    // The selection follows the item nearest the centre (the lowest index among ties that
    // are not the selected one); a change is reported.
    void CheckSelectedIndex();
    void UpdateLimit();
    void UpdateCollider();

protected:
    void Awake() override;
    void Start() override;

    virtual void SetPositions();
    // How the start step places the items: from the selection.
    virtual void LayOutOnStart() { SetPositions(); }
    virtual void Sort();
    // What a swipe or the momentum may move; the carousel takes any delta.
    virtual float CorrectDelta(float delta) { return delta; }
    virtual void UpdateChilds();
    // A turn of the mouse wheel over the carousel, with items and the user's hand on it.
    virtual void Wheel(float notches);
    void StopRoutines();

    std::vector<KGUI*> _childs;
    std::vector<float> _positions;
    std::vector<std::int32_t> _indexes;
    int _selectedIndex = 0;

private:
    void RunStartStep();
    void OnPan(platform::GestureState state);
    void OnTap(bool next);
    float AxisDelta() const;
    int IndexOf(const KGUI& element) const;
    int IndexOfExtreme(bool largest) const;
    void StartGlide(int index, float speed, std::function<void()> callback);
    platform::Routine Momentum(float impulse);
    platform::Routine Glide(int index, float speed, std::function<void()> callback);

    platform::Vector2 _colliderSize;
    float _distanceStep = 100.0f;
    platform::PanGesture* _pan = nullptr;
    ScrollOrientation _scrollOrientation = ScrollOrientation::Horizontal;
    platform::BoxCollider2D* _rCollider = nullptr;
    platform::BoxCollider2D* _lCollider = nullptr;
    int _min = 0;
    int _max = 0;
    float _limit = 0.0f;
    platform::RoutineHandle _momentum;
    platform::RoutineHandle _snaping;
    // Where the glide under way goes.
    int _glideIndex = 0;
    // A drag of the row is under way.
    bool _dragging = false;
};

}  // namespace Alpha
