/*
 * Runs a gesture's state machine over the touches it holds. Deliver() updates the touch list,
 * calls the hook for the phase, and lets Settle() finish the round once no touch is left;
 * SetState() moves the gesture on and reports through StateChanged. Exclusive gestures that share
 * a touch compete: one that begins or is recognised fails those still at Possible, and one that
 * tries while a rival is under way fails itself. An end state lasts while touches are held, then
 * the gesture goes back to Possible.
 */
#include "platform/gestures/Gesture.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/Touch.hpp"
#include "platform/gestures/TouchManager.hpp"
#include "platform/io/Log.hpp"

#include <algorithm>

namespace platform {

namespace {

// Needs at least one touch, as it divides by the count; callers check for an empty list first. The
// member pointer selects the current or the previous position.
Vector2 Centre(const std::vector<Touch*>& touches, Vector2 Touch::*position) {
    Vector2 sum;
    for (const Touch* touch : touches) {
        sum += touch->*position;
    }
    return sum / static_cast<float>(touches.size());
}

}  // namespace

std::string_view GestureStateName(GestureState state) {
    switch (state) {
        case GestureState::Possible:
            return "Possible";
        case GestureState::Began:
            return "Began";
        case GestureState::Changed:
            return "Changed";
        case GestureState::Ended:
            return "Ended";
        case GestureState::Cancelled:
            return "Cancelled";
        case GestureState::Failed:
            return "Failed";
    }
    return "Unknown";
}

Gesture::Gesture()
    : _screenPosition(TouchManager::InvalidPosition()),
      _previousScreenPosition(TouchManager::InvalidPosition()) {}

Vector2 Gesture::ScreenPosition() const {
    return _touches.empty() ? _screenPosition : Centre(_touches, &Touch::Position);
}

Vector2 Gesture::PreviousScreenPosition() const {
    return _touches.empty() ? _previousScreenPosition : Centre(_touches, &Touch::PreviousPosition);
}

bool Gesture::Accepts() const {
    return IsActiveAndEnabled() && !IsEndState(_state) && NumTouches() < _maxTouches;
}

void Gesture::RememberPosition() {
    if (!_touches.empty()) {
        _screenPosition = Centre(_touches, &Touch::Position);
        _previousScreenPosition = Centre(_touches, &Touch::PreviousPosition);
    }
}

void Gesture::Deliver(Delivery delivery, Touch& touch) {
    const bool held = std::find(_touches.begin(), _touches.end(), &touch) != _touches.end();
    // Drops a Began for a touch already held, and any other phase for a touch not held, so the
    // list gains no duplicates.
    if (!IsActiveAndEnabled() || (delivery == Delivery::Began) == held) {
        return;
    }
    ++_deliveryDepth;
    // Read before the hook runs: a gesture already in an end state still has its touches tracked,
    // but its hooks are not called.
    const bool listening = !IsEndState(_state);
    try {
        RunHook(delivery, touch, listening);
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
    std::erase(_leaving, &touch);
    --_deliveryDepth;
    // Only the outermost delivery settles, so the gesture is not reset beneath a hook that is
    // still running.
    if (_deliveryDepth == 0 && IsActiveAndEnabled()) {
        Settle();
    }
}

void Gesture::RunHook(Delivery delivery, Touch& touch, bool listening) {
    Touch* const one[] = {&touch};
    switch (delivery) {
        case Delivery::Began:
            _touches.push_back(&touch);
            RememberPosition();
            if (listening) {
                TouchesBegan(one);
            }
            break;
        case Delivery::Moved:
            RememberPosition();
            if (listening) {
                TouchesMoved(one);
            }
            break;
        case Delivery::Ended:
        case Delivery::Cancelled:
            // Positions are stored before the touch is removed, so ScreenPosition() still has an
            // answer after the last one lifts.
            RememberPosition();
            std::erase(_touches, &touch);
            // Keeps the touch visible to SharedTouches() during the hook, so a gesture recognised
            // as its finger lifts still finds its rivals.
            _leaving.push_back(&touch);
            if (listening) {
                delivery == Delivery::Ended ? TouchesEnded(one) : TouchesCancelled(one);
            }
            break;
    }
}

void Gesture::Settle() {
    if (!_touches.empty()) {
        return;
    }
    // An undecided gesture fails and one under way is cancelled. With no delivery running,
    // SetState() then returns to Possible by itself; the check below serves gestures that had
    // already ended, for example inside a hook.
    if (_state == GestureState::Possible || IsUnderWay(_state)) {
        SetState(IsUnderWay(_state) ? GestureState::Cancelled : GestureState::Failed);
    }
    if (IsEndState(_state)) {
        ReturnToPossible();
    }
}

// Reset() runs before the report, so handlers hear of Possible only after the old round's data has
// been cleared.
void Gesture::ReturnToPossible() {
    _previousState = _state;
    _state = GestureState::Possible;
    Reset();
    Report();
}

void Gesture::Report() {
    // A handler that throws is logged; the touch bookkeeping must go on regardless.
    try {
        StateChanged.Raise({*this, _previousState, _state});
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

GestureState Gesture::SetState(GestureState state) {
    // Changed may repeat and is reported each time; asking again for any other current state does
    // nothing.
    if (state == _state && state != GestureState::Changed) {
        return _state;
    }
    // Only the step out of Possible is contested. A rival under way turns the request into Failed,
    // so the returned state can differ from the one asked for.
    if (IsExclusive() && _state == GestureState::Possible &&
        (state == GestureState::Began || state == GestureState::Recognized)) {
        if (RivalUnderWay()) {
            state = GestureState::Failed;
        } else {
            FailRivals();
        }
    }
    _previousState = _state;
    _state = state;
    Report();
    // With no touch held and no delivery running, no Settle() is due to end the round, so it ends
    // here.
    if (_deliveryDepth == 0 && _touches.empty() && IsEndState(_state)) {
        ReturnToPossible();
    }
    return _state;
}

std::vector<Touch*> Gesture::SharedTouches() const {
    std::vector<Touch*> touches = _touches;
    touches.insert(touches.end(), _leaving.begin(), _leaving.end());
    return touches;
}

bool Gesture::RivalUnderWay() const {
    for (const Touch* touch : SharedTouches()) {
        for (const WeakHandle<Gesture>& handle : touch->_gestures) {
            const Gesture* rival = handle.Get();
            if (rival != nullptr && rival != this && rival->IsExclusive() && IsUnderWay(rival->_state)) {
                return true;
            }
        }
    }
    return false;
}

void Gesture::FailRivals() {
    for (const Touch* touch : SharedTouches()) {
        // Copied: a rival's handlers may let go of touches.
        const std::vector<WeakHandle<Gesture>> holders = touch->_gestures;
        for (const WeakHandle<Gesture>& handle : holders) {
            Gesture* rival = handle.Get();
            if (rival != nullptr && rival != this && rival->IsExclusive() &&
                rival->_state == GestureState::Possible) {
                rival->SetState(GestureState::Failed);
            }
        }
    }
}

// Clears both sides of the link, so the touches stop listing this gesture as a holder.
void Gesture::LetGo() {
    for (Touch* touch : _touches) {
        std::erase_if(touch->_gestures,
                      [this](const WeakHandle<Gesture>& handle) { return handle.Get() == this; });
    }
    _touches.clear();
}

// Drops one touch without calling a touch hook or raising StateChanged; losing the last one resets
// the gesture silently.
void Gesture::Forget(Touch& touch) {
    std::erase(_touches, &touch);
    if (_touches.empty()) {
        _state = GestureState::Possible;
        Reset();
    }
}

void Gesture::OnDisable() {
    const bool hadTouches = !_touches.empty();
    LetGo();
    if (IsDestroying() || Object().IsDestroying()) {
        // Owners are being torn down with the object: nothing is reported.
        _state = GestureState::Possible;
        Reset();
        return;
    }
    if (IsUnderWay(_state)) {
        SetState(GestureState::Cancelled);
    } else if (_state == GestureState::Possible && hadTouches) {
        SetState(GestureState::Failed);
    }
    // When a hook disables its own gesture, SetState() leaves the end state in place because a
    // delivery is running, and Deliver() does not settle a disabled gesture, so the return to
    // Possible happens here.
    if (IsEndState(_state)) {
        ReturnToPossible();
    }
}

}  // namespace platform
