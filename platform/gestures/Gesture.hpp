#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Signal.hpp"
#include "platform/engine/Vector2.hpp"

#include <span>
#include <string_view>
#include <vector>

namespace platform {

class Touch;

// Discrete gestures (press, release, tap) go Possible -> Recognized; continuous ones (pan)
// go Possible -> Began -> Changed... -> Ended. Recognized and Ended are the same state.
// Failed and Cancelled end a gesture without success. Every end state returns to Possible
// once the gesture holds no touch, and that return is reported too.
enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed, Recognized = Ended };

std::string_view GestureStateName(GestureState state);
// Began or Changed: a continuous gesture in progress.
inline bool IsUnderWay(GestureState state) {
    return state == GestureState::Began || state == GestureState::Changed;
}
// Ended (Recognized), Cancelled or Failed.
inline bool IsEndState(GestureState state) {
    return state == GestureState::Ended || state == GestureState::Cancelled || state == GestureState::Failed;
}

class Gesture;

// What a gesture's StateChanged reports: the gesture, the state it left and the new one.
struct GestureStateChange {
    Gesture& Sender;
    GestureState Previous;
    GestureState State;
};

// Base of the gestures: a component that recognises a pattern in the touches reaching its
// object. A touch reaches the gestures of the object it landed on and of that object's
// ancestors (the touch manager delivers to the hit object's gestures first, then upwards),
// as long as the gesture is enabled on an active object, not in an end state, and holds
// fewer than MaxTouches touches (1 unless set).
//
// Exclusive gestures (tap, pan) compete for the touches they share: when one begins or is
// recognised, every other exclusive gesture in Possible that holds one of its touches
// fails, and one that would begin or be recognised while a rival holding a shared touch
// is under way (Began, Changed) fails instead. So a pan that starts moving makes the taps
// under the finger fail, and a child's tap, which hears the lift first, wins over its
// parent's. Press and release gestures take no part.
//
// Disabling a gesture, or its object leaving the active hierarchy, lets go of its touches:
// an under-way gesture is Cancelled, one in Possible with touches Failed, both then
// return to Possible. A gesture being destroyed lets go silently.
class Gesture : public Component {
public:
    GestureState State() const { return _state; }
    GestureState PreviousState() const { return _previousState; }
    // Raised on every state change, Changed -> Changed included.
    Signal<const GestureStateChange&> StateChanged;

    int MaxTouches() const { return _maxTouches; }
    // Values below 1 count as 1.
    void SetMaxTouches(int count) { _maxTouches = count < 1 ? 1 : count; }

    const std::vector<Touch*>& ActiveTouches() const { return _touches; }
    int NumTouches() const { return static_cast<int>(_touches.size()); }
    // The centre of the active touches in screen pixels; while there are none, where they
    // were when the last one left; TouchManager::InvalidPosition() before any touch.
    Vector2 ScreenPosition() const;
    // The same centre from the touches' positions before their latest move.
    Vector2 PreviousScreenPosition() const;

protected:
    Gesture();

    // The touch hooks, called only while the gesture is Possible, Began or Changed. A
    // touch that began is already in ActiveTouches; one that ended or was cancelled has
    // already left it (so NumTouches() counts those that remain).
    virtual void TouchesBegan(std::span<Touch* const> touches) { (void)touches; }
    virtual void TouchesMoved(std::span<Touch* const> touches) { (void)touches; }
    virtual void TouchesEnded(std::span<Touch* const> touches) { (void)touches; }
    virtual void TouchesCancelled(std::span<Touch* const> touches) { (void)touches; }
    // Runs as the gesture returns to Possible; clears what one attempt gathered.
    virtual void Reset() {}
    virtual bool IsExclusive() const { return true; }

    // Changes the state and reports it (see the class comment for the exclusive rule);
    // answers the state the gesture is in afterwards.
    GestureState SetState(GestureState state);

    void OnDisable() override;

private:
    friend class TouchManager;
    enum class Delivery { Began, Moved, Ended, Cancelled };

    bool Accepts() const;
    // Called by the touch manager for a touch this gesture holds (Began: just taken).
    void Deliver(Delivery delivery, Touch& touch);
    void RunHook(Delivery delivery, Touch& touch, bool listening);
    void Report();
    void RememberPosition();
    // After the outermost delivery: with no touch left, a gesture still in Possible fails
    // and one in an end state returns to Possible.
    void Settle();
    void ReturnToPossible();
    void LetGo();
    // Drops a touch of a touch manager being torn down, reporting nothing.
    void Forget(Touch& touch);
    std::vector<Touch*> SharedTouches() const;
    bool RivalUnderWay() const;
    void FailRivals();

    GestureState _state = GestureState::Possible;
    GestureState _previousState = GestureState::Possible;
    int _maxTouches = 1;
    std::vector<Touch*> _touches;
    // Touches leaving during the current hook; they still count as shared with rivals.
    std::vector<Touch*> _leaving;
    int _deliveryDepth = 0;
    Vector2 _screenPosition;
    Vector2 _previousScreenPosition;
};

}  // namespace platform
