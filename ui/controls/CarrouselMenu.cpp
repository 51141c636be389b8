/*
 * Moves a row of controls along one axis by keeping an offset for each and redrawing them after
 * every change. Pan, tap and wheel input, and the Momentum and Glide routines they start, all end
 * in Scroll, which shifts the offsets, lets Sort wrap them and choose the selection, and has
 * UpdateChilds place the items. _childs, _positions and _indexes run in parallel and must keep the
 * same length. Awake creates the colliders and the pan gesture that the setters and the start step
 * use, so it has to run first.
 */
#include "ui/controls/CarrouselMenu.hpp"

#include "game/root/screen_metrics.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/gestures/BoxCollider2D.hpp"
#include "platform/gestures/PanGesture.hpp"
#include "platform/gestures/TapGesture.hpp"
#include "platform/gestures/WheelTarget.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Alpha {
namespace {

float FrameTime() {
    return platform::Engine::Get().Time().DeltaTime();
}

// A touch half in front of the items (towards the camera), with a tap of its own.
platform::BoxCollider2D& MakeHalf(platform::SceneObject& owner, const char* name) {
    platform::SceneObject& half = platform::SceneObject::Create(name, &owner);
    half.SetLayer(owner.Layer());
    half.transform().SetLocalPosition({0.0f, 0.0f, -0.2f});
    return half.AddComponent<platform::BoxCollider2D>();
}

}  // namespace

void CarrouselMenu::Awake() {
    const platform::Vector3 screen = Help::TargetScreenSize();
    // The view covers the whole target screen until SetColliderSize is called; the halves get
    // their own sizes from UpdateCollider.
    _colliderSize = {screen.x, screen.y};
    // Placed in the carousel's own frame, so a carousel made away from the origin still
    // has its halves over itself.
    _rCollider = &MakeHalf(Object(), "Right");
    _lCollider = &MakeHalf(Object(), "Left");
    _pan = &Object().AddComponent<platform::PanGesture>();
    _pan->StateChanged.Add([this](const platform::GestureStateChange& change) { OnPan(change.State); });
    Object().AddComponent<platform::WheelTarget>().Turned.Add([this](float notches) {
        // Wheel takes remainders by the item count, so it must not be reached with no items.
        if (UserInteractive && !_childs.empty()) {
            Wheel(notches);
        }
    });
    for (const bool next : {true, false}) {
        platform::SceneObject& half = (next ? _rCollider : _lCollider)->Object();
        half.AddComponent<platform::TapGesture>().StateChanged.Add(
            [this, next](const platform::GestureStateChange& change) {
                if (change.State == platform::GestureState::Recognized) {
                    OnTap(next);
                }
            });
    }
}

void CarrouselMenu::Start() {
    RunStartStep();
}

// Runs once, guarded by _isLoaded. JumpTo clears the flag to run it again; if that happens before
// Start, Start finds the work done and returns.
void CarrouselMenu::RunStartStep() {
    if (_isLoaded) {
        return;
    }
    _pan->SetThresholdAxis(_scrollOrientation == ScrollOrientation::Horizontal ? platform::PanAxis::X
                                                                                 : platform::PanAxis::Y);
    LayOutOnStart();
    Sort();
    UpdateChilds();
    UpdateCollider();
    _isLoaded = true;
}

void CarrouselMenu::SetOrientation(ScrollOrientation orientation) {
    _scrollOrientation = orientation;
    UpdateCollider();
}

void CarrouselMenu::SetColliderSize(platform::Vector2 size) {
    _colliderSize = size;
    UpdateCollider();
}

float CarrouselMenu::ColliderZOffset() const {
    return _rCollider->Object().transform().LocalPosition().z;
}

void CarrouselMenu::SetColliderZOffset(float z) {
    for (platform::BoxCollider2D* half : {_rCollider, _lCollider}) {
        platform::Transform& transform = half->Object().transform();
        const platform::Vector3 local = transform.LocalPosition();
        transform.SetLocalPosition({local.x, local.y, z});
    }
}

// The step must not be zero, since Sort, AddChilds and UpdateChilds divide by it.
void CarrouselMenu::SetDistanceStep(float step) {
    _distanceStep = step;
    UpdateLimit();
    SetPositions();
}

int CarrouselMenu::Layer() const {
    return Object().Layer();
}

void CarrouselMenu::SetLayer(int layer) {
    Object().SetLayer(layer);
    _rCollider->Object().SetLayer(layer);
    _lCollider->Object().SetLayer(layer);
}

KGUI* CarrouselMenu::Selected() const {
    return _childs.empty() ? nullptr : _childs[static_cast<std::size_t>(_selectedIndex)];
}

void CarrouselMenu::AddChilds(const std::vector<KGUI*>& childs) {
    for (KGUI* child : childs) {
        child->Object().SetParent(&Object(), false);
        // These values only keep the three vectors equally long; SetPositions below lays out every
        // offset again from the selection.
        const float next = _positions.empty() ? 0.0f : _positions.back() + _distanceStep;
        _childs.push_back(child);
        _positions.push_back(next);
        _indexes.push_back(static_cast<std::int32_t>(std::nearbyint(next / _distanceStep)));
    }
    // Sort compares offsets with the limit, so the limit must match the new count before Sort
    // runs.
    UpdateLimit();
    SetPositions();
    Sort();
    UpdateChilds();
}

void CarrouselMenu::Clear(bool destroyChilds, platform::SceneObject* newParent) {
    for (KGUI* child : _childs) {
        if (destroyChilds) {
            platform::Destroy(&child->Object());
            continue;
        }
        child->Object().SetParent(newParent);
        child->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        child->SetColor(platform::Color::White());
    }
    // The routines are not stopped here; a glide under way finds its index past the end and
    // finishes.
    _childs.clear();
    _positions.clear();
    _indexes.clear();
}

void CarrouselMenu::SetSelection(int value) {
    if (_childs.empty()) {
        return;
    }
    _selectedIndex = value;
    UpdateLimit();
    SetPositions();
    Sort();
    UpdateChilds();
    // The index is read again rather than taken from value: SetPositions turns one out of range
    // into 0, and Sort may select another item nearer the centre.
    SelectedChanged.Raise(*Selected(), _selectedIndex);
}

void CarrouselMenu::JumpTo(int index) {
    SetSelection(index);
    // Without this the start step would return at once after the first time.
    _isLoaded = false;
    RunStartStep();
}

bool CarrouselMenu::SnapTo(const KGUI& element, float time, std::function<void()> callback) {
    const int index = IndexOf(element);
    if (index < 0) {
        return false;
    }
    SnapTo(index, time, std::move(callback));
    return true;
}

// The speed is fixed from the distance at the time of the call: an item 300 away with a time of
// 0.5 glides at 600 units per second.
void CarrouselMenu::SnapTo(int index, float time, std::function<void()> callback) {
    if (index < 0 || index >= Count()) {
        return;
    }
    // Infinite speed: the glide's first step covers the whole distance.
    const float speed =
        time > 0.0f ? std::abs(_positions[static_cast<std::size_t>(index)]) / time : std::numeric_limits<float>::infinity();
    StartGlide(index, speed, std::move(callback));
}

bool CarrouselMenu::GetPositionOf(const KGUI& element, float& position) const {
    return GetPositionOf(IndexOf(element), position);
}

bool CarrouselMenu::GetPositionOf(int index, float& position) const {
    if (index < 0 || index >= Count()) {
        position = 0.0f;
        return false;
    }
    position = transform().Position().x + _positions[static_cast<std::size_t>(index)];
    return true;
}

// Applies delta as given; callers that must respect bounds pass it through CorrectDelta first.
// Sort has to come before UpdateChilds, which reads the offsets and _indexes that Sort may change.
void CarrouselMenu::Scroll(float delta) {
    for (float& position : _positions) {
        position += delta;
    }
    Sort();
    UpdateChilds();
}

bool CarrouselMenu::IsPositionInside(float position) const {
    const float extent = _scrollOrientation == ScrollOrientation::Horizontal ? _colliderSize.x : _colliderSize.y;
    // Treats an item as one step long and counts it inside while part of it overlaps the view:
    // with an extent of 500 and a step of 100, offsets below 300 either way pass.
    return std::abs(position) * 2.0f - _distanceStep < extent;
}

void CarrouselMenu::CheckSelectedIndex() {
    if (_childs.empty()) {
        return;
    }
    // Clear keeps the old index, which may lie past the end of a shorter list.
    const int previous = _selectedIndex < Count() ? _selectedIndex : 0;
    int selected = previous;
    for (int k = 0; k < Count(); ++k) {
        // The strict comparison keeps the current selection on a tie: with items at 50 and -50,
        // whichever is selected stays so and no change is reported.
        if (std::abs(_positions[static_cast<std::size_t>(k)]) < std::abs(_positions[static_cast<std::size_t>(selected)])) {
            selected = k;
        }
    }
    _selectedIndex = selected;
    if (selected != previous) {
        SelectedChanged.Raise(*Selected(), _selectedIndex);
    }
}

void CarrouselMenu::UpdateLimit() {
    // Five items give 2.5, which the default rounding to even makes 2, so with a step of 100 the
    // limit is 300. Seven items give 3.5, then 4, and a limit of 500.
    const float half = std::nearbyint(static_cast<float>(Count()) / 2.0f);
    _limit = _distanceStep * (half + 1.0f);
}

void CarrouselMenu::UpdateCollider() {
    const float w = _colliderSize.x;
    const float h = _colliderSize.y;
    const bool horizontal = _scrollOrientation == ScrollOrientation::Horizontal;
    // For a horizontal view 400 wide, each half is 200 wide with its centre 100 to one side, so
    // the two meet at the origin without overlapping.
    const platform::Vector2 size = horizontal ? platform::Vector2{w / 2.0f, h} : platform::Vector2{w, h / 2.0f};
    const platform::Vector2 offset = horizontal ? platform::Vector2{w / 4.0f, 0.0f} : platform::Vector2{0.0f, h / 4.0f};
    _rCollider->SetSize(size);
    _rCollider->SetOffset(offset);
    _lCollider->SetSize(size);
    _lCollider->SetOffset({-offset.x, -offset.y});
}

void CarrouselMenu::SetPositions() {
    if (_selectedIndex < 0 || _selectedIndex >= Count()) {
        _selectedIndex = 0;
    }
    _min = 0;
    _max = Count() - 1;
    const bool horizontal = _scrollOrientation == ScrollOrientation::Horizontal;
    for (int k = 0; k < Count(); ++k) {
        const int steps = k - _selectedIndex;
        _indexes[static_cast<std::size_t>(k)] = steps;
        // Later items lie to the right in a horizontal row and further down in a vertical one.
        _positions[static_cast<std::size_t>(k)] = static_cast<float>(horizontal ? steps : -steps) * _distanceStep;
    }
}

int CarrouselMenu::IndexOfExtreme(bool largest) const {
    int found = 0;
    for (int k = 0; k < Count(); ++k) {
        const float position = _positions[static_cast<std::size_t>(k)];
        const float best = _positions[static_cast<std::size_t>(found)];
        if (largest ? position > best : position < best) {
            found = k;
        }
    }
    return found;
}

// Works inwards from both ends, n / 2 rounds per call. In a horizontal row of five with a step of
// 100 and item 0 selected, the offsets start as 0, 100, 200, 300, 400 and the limit is 300. Item 4
// is beyond it and moves to -100, one step before item 0; item 3, exactly on the limit, stays.
void CarrouselMenu::Sort() {
    const int n = Count();
    if (n == 0) {
        return;
    }
    const auto at = [this](int index) -> float& { return _positions[static_cast<std::size_t>(index)]; };
    int a = _min;
    int b = _max;
    for (int round = 0; round < n / 2; ++round) {
        if (a >= n) {
            a = 0;
        }
        if (b < 0) {
            b = n - 1;
        }
        if (at(a) < -_limit) {
            at(a) = at(_max) + _distanceStep;
            // The item has already been given its new offset, so the scan finds the end that
            // remains without it.
            if (a == _min) {
                _min = IndexOfExtreme(false);
            }
            _max = a;
        }
        if (at(b) > _limit) {
            at(b) = at(_min) - _distanceStep;
            if (b == _max) {
                _max = IndexOfExtreme(true);
            }
            _min = b;
        }
        ++a;
        --b;
    }
    // The wrapped offsets no longer match the steps set by SetPositions; UpdateChilds takes each
    // item's depth from these.
    for (int k = 0; k < n; ++k) {
        _indexes[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(std::nearbyint(at(k) / _distanceStep));
    }
    CheckSelectedIndex();
}

void CarrouselMenu::UpdateChilds() {
    const bool horizontal = _scrollOrientation == ScrollOrientation::Horizontal;
    for (int k = 0; k < Count(); ++k) {
        KGUI& item = *_childs[static_cast<std::size_t>(k)];
        const float offset = _positions[static_cast<std::size_t>(k)];
        // With the defaults and a step of 100, an item at 100 has t = 0.1: scale 0.9, alpha 0.1,
        // and in the Round style an offset of 90. At 200 the alpha would be -0.8 and is held at 0.
        const float t = std::abs(offset) / _distanceStep * ScaleStep;
        const float scale = MaxScale * (t > 1.0f ? 0.0f : 1.0f - t);
        const float p = Style == ScrollStyle::Round ? offset * scale : offset;
        const bool shown = scale > 0.0f && IsPositionInside(p);
        item.Object().SetActive(shown);
        // A hidden item keeps its last position, scale and colour until it is shown again.
        if (!shown) {
            continue;
        }
        const float z = ChildsZMargin + std::abs(static_cast<float>(_indexes[static_cast<std::size_t>(k)]) * ChildsZOffset);
        platform::Transform& node = item.transform();
        node.SetLocalPosition(horizontal ? platform::Vector3{p, 0.0f, z} : platform::Vector3{0.0f, p, z});
        node.SetLocalScale({scale, scale, node.LocalScale().z});
        platform::Color color = item.Color();
        // Far items would go below transparent; they are simply invisible.
        color.a = std::max(0.0f, 1.0f - t * ScaleToAlpha * ScaleToAlpha);
        item.SetColor(color);
    }
}

float CarrouselMenu::AxisDelta() const {
    const platform::Vector3 delta = _pan->LocalDeltaPosition();
    return _scrollOrientation == ScrollOrientation::Horizontal ? delta.x : delta.y;
}

void CarrouselMenu::StopRoutines() {
    // Cleared as well as stopped: a handle left behind would read as a glide in progress and
    // keep the taps dead.
    for (platform::RoutineHandle* handle : {&_momentum, &_snaping}) {
        StopRoutine(*handle);
        handle->Reset();
    }
}

void CarrouselMenu::OnPan(platform::GestureState state) {
    if (!UserInteractive) {
        // Locked in the middle of a drag (by a handler of the selection the drag made): the
        // row still comes to rest on an item, without the throw.
        if (_dragging && platform::IsEndState(state)) {
            _dragging = false;
            StopRoutines();
            // With no impulse the momentum loop is skipped and the glide to the selected item
            // follows directly.
            StartRoutine(Momentum(0.0f), _momentum);
        }
        return;
    }
    _dragging = platform::IsUnderWay(state);
    switch (state) {
        case platform::GestureState::Began:
            // A new drag takes over from a throw or glide still moving the row.
            StopRoutines();
            break;
        case platform::GestureState::Changed:
            Scroll(CorrectDelta(AxisDelta()));
            break;
        case platform::GestureState::Ended: {
            StopRoutines();
            const float dt = FrameTime();
            // A frame of no time gives no speed rather than an infinite one.
            const float impulse = dt > 0.0f ? CorrectDelta(AxisDelta()) / dt : 0.0f;
            StartRoutine(Momentum(impulse), _momentum);
            break;
        }
        default:
            break;
    }
}

void CarrouselMenu::OnTap(bool next) {
    if (!UserInteractive || !TapEnabled || _snaping || _childs.empty()) {
        return;
    }
    const int n = Count();
    // The remainder joins the ends: of five items, next after 4 is 0, and adding n before
    // subtracting 1 makes the one before 0 item 4 rather than -1.
    StartGlide(next ? (_selectedIndex + 1) % n : (_selectedIndex + n - 1) % n, TapSwitchSpeed, {});
}

void CarrouselMenu::Wheel(float notches) {
    const int n = Count();
    // Partial turns still count as one step: 0.3 gives 1, 2.4 gives 2.
    const int steps = std::max(1, static_cast<int>(std::lround(std::abs(notches))));
    // Quick turns add up: each notch goes on from where the glide under way is going.
    const int from = IsGliding() ? _glideIndex : _selectedIndex;
    const int to = notches < 0.0f ? from + steps : from - steps;
    // Must follow the reading of IsGliding above, as it clears the handle that tells a glide is
    // under way.
    StopRoutines();
    // In C++ the remainder of a negative number is not positive, so n is added: with five items,
    // -1 becomes 4.
    StartGlide(((to % n) + n) % n, TapSwitchSpeed, {});
}

int CarrouselMenu::IndexOf(const KGUI& element) const {
    // Matches by address, not by content; callers treat the -1 as an index out of range.
    const auto found = std::find(_childs.begin(), _childs.end(), &element);
    return found == _childs.end() ? -1 : static_cast<int>(found - _childs.begin());
}

void CarrouselMenu::StartGlide(int index, float speed, std::function<void()> callback) {
    _glideIndex = index;
    StartRoutine(Glide(index, speed, std::move(callback)), _snaping);
}

platform::Routine CarrouselMenu::Momentum(float impulse) {
    const float sign = impulse > 0.0f ? 1.0f : -1.0f;
    while (impulse * sign > 0.0f) {
        const float d = CorrectDelta(impulse * FrameTime());
        // An impulse of 500 over a frame of 0.02 moves the row 10 and, at a MomentumForce of 4,
        // drops to 460. Over a frame of 0.3 it would fall to -100.
        const float decayed = impulse - d * MomentumForce;
        // A long frame would turn the impulse round; it stops instead.
        impulse = decayed * sign > 0.0f ? decayed : 0.0f;
        Scroll(d);
        co_await platform::EndOfFrame();
        // Also ends the throw when CorrectDelta has cut the movement to nothing at the end of a
        // list.
        if (d * sign < DeadZone) {
            break;
        }
    }
    // Every momentum ends on an item.
    _momentum.Reset();
    // Each Scroll has kept _selectedIndex on the item nearest the centre, so this last glide is
    // short.
    StartGlide(_selectedIndex, SnapPerSecond, {});
}

// The callback is taken by value so that it lives in the routine across frames. The offset is read
// anew each frame, because other calls may move the row meanwhile; the loop ends once it reaches
// or crosses the centre.
platform::Routine CarrouselMenu::Glide(int index, float speed, std::function<void()> callback) {
    const auto offset = [this, index] {
        return index < Count() ? _positions[static_cast<std::size_t>(index)] : 0.0f;
    };
    const float sign = offset() > 0.0f ? 1.0f : -1.0f;
    while (offset() * sign > 0.0f) {
        const float distance = offset() * sign;
        // The last step covers only what is left, so the glide ends on the item; an infinite
        // speed (a glide of no time) covers it all at once.
        const float travel = speed * FrameTime();
        // An infinite speed over a frame of no time is not a number; the comparison is then false
        // and the whole distance is still taken.
        const float step = distance > DeadZone && travel < distance ? travel : distance;
        Scroll(-step * sign);
        co_await platform::NextFrame();
    }
    // Cleared before the callback, which therefore sees no glide in progress and can start another
    // without its handle being reset here.
    _snaping.Reset();
    if (callback) {
        callback();
    }
}

}  // namespace Alpha
