/*
 * Turns queued input events into touches and carries each touch to the gestures that hold it. The
 * begin, move, end and wheel calls of the input sources only add to _queue; Update later pops the
 * events that are due and passes them through Handle. CancelTouch skips the queue and acts at
 * once. A live touch is owned by _active and, once it leaves, by _retired, which EndDelivery
 * empties when _deliveryDepth is back at zero, so references held further up the call stack stay
 * valid.
 */
#include "platform/gestures/TouchManager.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/InputSource.hpp"
#include "platform/gestures/TouchLayer.hpp"
#include "platform/gestures/WheelTarget.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// Stamps an event with the frame after the current one: queued during frame 7 it gets 8, so the
// Update of frame 7 leaves it waiting.
std::int64_t FrameToHandle() {
    Engine* engine = Engine::Current();
    return engine ? engine->Time().FrameCount() + 1 : 1;
}

// The gestures that a touch landing on `target` reaches, the target's own first.
std::vector<WeakHandle<Gesture>> GesturesFor(SceneObject* target) {
    std::vector<WeakHandle<Gesture>> result;
    for (SceneObject* object = target; object != nullptr; object = object->Parent()) {
        for (Gesture* gesture : object->GetComponents<Gesture>()) {
            result.emplace_back(gesture);
        }
    }
    return result;
}

}  // namespace

Vector2 TouchManager::InvalidPosition() {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    return {nan, nan};
}

// NaN compares unequal even to itself, so == against InvalidPosition() would never match; one NaN
// axis is enough here.
bool TouchManager::IsInvalidPosition(Vector2 position) {
    return std::isnan(position.x) || std::isnan(position.y);
}

void TouchManager::OnEnable() {
    s_current = this;
}

void TouchManager::OnDisable() {
    // A manager enabled later may already have taken s_current, and must keep it.
    if (s_current == this) {
        s_current = nullptr;
    }
    // A touch whose Begin is still waiting here never comes to exist, so no gesture hears a cancel
    // for it.
    _queue.clear();
    if (IsDestroying() || Object().IsDestroying()) {
        // Torn down (a quit, a scene unload): the gestures forget the touches unheard.
        for (const auto& touch : _active) {
            for (const WeakHandle<Gesture>& holder : touch->_gestures) {
                if (Gesture* gesture = holder.Get()) {
                    gesture->Forget(*touch);
                }
            }
        }
        _active.clear();
        return;
    }
    // CancelTouch takes the touch out of _active before it delivers, so each pass shrinks the
    // list. Reading the front afresh also copes with handlers that cancel further touches, which
    // would invalidate an iterator.
    while (!_active.empty()) {
        CancelTouch(_active.front()->Id);
    }
}

std::vector<TouchLayer*> TouchManager::Layers() const {
    std::vector<TouchLayer*> layers;
    for (const WeakHandle<TouchLayer>& layer : _layers) {
        if (TouchLayer* live = layer.Get()) {
            layers.push_back(live);
        }
    }
    return layers;
}

void TouchManager::AddLayer(TouchLayer& layer, int index) {
    // Removing the layer and the dead entries first makes `index` count only the other live
    // layers. With A, B, C in the list, adding A at 1 gives B, A, C.
    RemoveLayer(layer);
    std::erase_if(_layers, [](const WeakHandle<TouchLayer>& entry) { return entry.Get() == nullptr; });
    const auto size = static_cast<int>(_layers.size());
    const int at = index < 0 || index > size ? size : index;
    _layers.insert(_layers.begin() + at, WeakHandle<TouchLayer>(&layer));
}

void TouchManager::RemoveLayer(const TouchLayer& layer) {
    std::erase_if(_layers, [&layer](const WeakHandle<TouchLayer>& entry) { return entry.Get() == &layer; });
}

int TouchManager::GetLayerIndex(const TouchLayer& layer) const {
    const std::vector<TouchLayer*> layers = Layers();
    const auto found = std::find(layers.begin(), layers.end(), &layer);
    return found == layers.end() ? -1 : static_cast<int>(found - layers.begin());
}

std::optional<TouchHit> TouchManager::HitTest(Vector2 screen) {
    for (TouchLayer* layer : Layers()) {
        if (std::optional<TouchHit> hit = layer->Hit(screen)) {
            return hit;
        }
    }
    return std::nullopt;
}

std::vector<const Touch*> TouchManager::ActiveTouches() const {
    std::vector<const Touch*> touches;
    for (const auto& touch : _active) {
        touches.push_back(touch.get());
    }
    return touches;
}

const Touch* TouchManager::FindTouch(int id) const {
    return FindActive(id);
}

Touch* TouchManager::FindActive(int id) const {
    for (const auto& touch : _active) {
        if (touch->Id == id) {
            return touch.get();
        }
    }
    return nullptr;
}

int TouchManager::BeginTouch(InputSource& source, Vector2 position) {
    const int id = ++_lastId;
    Queue({EventKind::Begin, id, position, FrameToHandle(), &source});
    return id;
}

void TouchManager::MoveTouch(int id, Vector2 position) {
    const std::int64_t frame = FrameToHandle();
    // Only the newest event of this touch may absorb the move. If that is a Begin, an End or a
    // move for another frame, the search stops and a new event is queued, which keeps the touch's
    // events in order.
    for (auto it = _queue.rbegin(); it != _queue.rend(); ++it) {
        if (it->id == id) {
            if (it->kind == EventKind::Move && it->frame == frame) {
                it->position = position;
                return;
            }
            break;
        }
    }
    Queue({EventKind::Move, id, position, frame, {}});
}

void TouchManager::EndTouch(int id, Vector2 position) {
    Queue({EventKind::End, id, position, FrameToHandle(), {}});
}

void TouchManager::TurnWheel(Vector2 position, float notches) {
    // Touch ids start at 1, so a touch's cancel never takes a wheel turn with it.
    Queue({EventKind::Wheel, 0, position, FrameToHandle(), {}, notches});
}

void TouchManager::Queue(Event event) {
    _queue.push_back(std::move(event));
}

void TouchManager::Update() {
    const std::int64_t frame = Engine::Get().Time().FrameCount();
    // Events queued by the handlers below carry a later frame and wait for it.
    while (!_queue.empty() && _queue.front().frame <= frame) {
        // Copied and popped before handling, because a handler may call CancelTouch, which erases
        // from _queue and would invalidate a reference to the front.
        const Event event = _queue.front();
        _queue.pop_front();
        Handle(event);
    }
}

void TouchManager::Handle(const Event& event) {
    if (event.kind == EventKind::Begin) {
        Begin(event);
        return;
    }
    if (event.kind == EventKind::Wheel) {
        TurnWheelNow(event);
        return;
    }
    Touch* touch = FindActive(event.id);
    if (touch == nullptr) {
        return;
    }
    // Raised before the move, so that a touch cancelled by a handler meanwhile stays allocated and
    // `touch` can still be compared below.
    ++_deliveryDepth;
    Move(*touch, event.position);
    // A touch cancelled during the move is no longer active, so it does not hear Ended after
    // Cancelled.
    if (event.kind == EventKind::End && FindActive(event.id) == touch) {
        _retired.push_back(Retire(event.id));
        Deliver(*touch, Gesture::Delivery::Ended);
    }
    EndDelivery();
}

void TouchManager::Begin(const Event& event) {
    const InputSource* source = event.source.Get();
    // The source may have been destroyed or disabled since it queued the event.
    if (source == nullptr || !source->IsActiveAndEnabled() || (!_multiTouch && !_active.empty())) {
        return;
    }
    auto touch = std::make_unique<Touch>();
    touch->Id = event.id;
    touch->Position = touch->PreviousPosition = touch->StartPosition = event.position;
    touch->StartTime = Engine::Get().Time().UnscaledTime();
    touch->Source = event.source;
    // The hit is tested once, at the start; later moves do not look for new gestures. A touch that
    // hits nothing still becomes active, with no gestures, and blocks others while multi-touch is
    // off.
    if (std::optional<TouchHit> hit = HitTest(event.position)) {
        touch->Hit = *hit;
        for (WeakHandle<Gesture>& gesture : GesturesFor(hit->Target.Get())) {
            if (gesture->Accepts()) {
                touch->_gestures.push_back(gesture);
            }
        }
    }
    Touch& added = *touch;
    _active.push_back(std::move(touch));
    ++_deliveryDepth;
    Deliver(added, Gesture::Delivery::Began);
    EndDelivery();
}

void TouchManager::TurnWheelNow(const Event& event) {
    const std::optional<TouchHit> hit = HitTest(event.position);
    // The nearest enabled target wins, and a disabled one is passed over in favour of the
    // ancestors. Returning straight after the signal means the walk does not touch an object that
    // a handler has destroyed.
    for (SceneObject* object = hit ? hit->Target.Get() : nullptr; object != nullptr; object = object->Parent()) {
        if (WheelTarget* target = object->GetComponent<WheelTarget>(); target && target->IsActiveAndEnabled()) {
            target->Turned.Raise(event.notches);
            return;
        }
    }
}

void TouchManager::Move(Touch& touch, Vector2 position) {
    // A lift where the touch already rests therefore reports Ended without a Moved before it.
    if (position == touch.Position) {
        return;
    }
    touch.PreviousPosition = touch.Position;
    touch.Position = position;
    Deliver(touch, Gesture::Delivery::Moved);
}

void TouchManager::CancelTouch(int id) {
    // Done even when the id is not active: cancelling a touch whose Begin is still queued drops it
    // without any report.
    std::erase_if(_queue, [id](const Event& event) { return event.id == id; });
    std::unique_ptr<Touch> cancelled = Retire(id);
    if (cancelled == nullptr) {
        return;
    }
    ++_deliveryDepth;
    Touch& touch = *cancelled;
    // Moving the pointer leaves the Touch itself in place, so the reference taken above stays good
    // during the delivery.
    _retired.push_back(std::move(cancelled));
    Deliver(touch, Gesture::Delivery::Cancelled);
    EndDelivery();
}

std::unique_ptr<Touch> TouchManager::Retire(int id) {
    const auto found =
        std::find_if(_active.begin(), _active.end(), [id](const auto& touch) { return touch->Id == id; });
    if (found == _active.end()) {
        return nullptr;
    }
    std::unique_ptr<Touch> touch = std::move(*found);
    _active.erase(found);
    return touch;
}

void TouchManager::Deliver(Touch& touch, Gesture::Delivery delivery) {
    // Copied: gestures let go of the touch, and handlers may destroy gestures, as it goes.
    const std::vector<WeakHandle<Gesture>> holders = touch._gestures;
    for (const WeakHandle<Gesture>& holder : holders) {
        if (Gesture* gesture = holder.Get()) {
            gesture->Deliver(delivery, touch);
        }
    }
}

void TouchManager::EndDelivery() {
    // Deliveries nest: a handler of one delivery that cancels another touch raises the depth to 2,
    // the inner call brings it to 1 and frees nothing, and the outer call then frees both retired
    // touches.
    if (--_deliveryDepth == 0) {
        _retired.clear();
    }
}

}  // namespace platform
